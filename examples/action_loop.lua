-- An action loop: a few hundred sprites bounce round the view, drawn with
-- different render types; a hero sprite follows the mouse (or a path when
-- nobody is there), and every ball it touches, found by the hit test, jumps to
-- the front of its plane. Each second of frames prints the frame time.
--
--   kgr run examples/action_loop.lua --window            play (move the mouse; close to end)
--   kgr run examples/action_loop.lua --clock stepped     headless, 180 frames, as CI runs it
--   kgr run examples/action_loop.lua -- 600              headless, 600 frames (in a window: at most 600)
local FRAMES = tonumber(arg[1]) or (host.backend() == "headless" and 180 or math.huge)
local WINDOW = host.backend() ~= "headless"

local function stage(name, info) if SCENE_CHECK then SCENE_CHECK(name, info) end end

local function must(name, ...)
  local status, result = _G[name](...)
  if status ~= 0 then
    local texts = host.messages()
    error(string.format("%s failed (status %d)%s", name, status, #texts > 0 and (": " .. texts[#texts]) or ""), 2)
  end
  return result
end

local W, H, BALLS, SIZE = 640, 480, 300, 16
must("vwCreate", "KroGr12: action", W, H, 0x81)

-- One virtual screen of eight 16 x 16 ball chips on a black key, and one for the hero.
local PALETTE = { { 240, 80, 80 }, { 80, 240, 80 }, { 80, 120, 250 }, { 240, 220, 60 },
  { 240, 120, 240 }, { 60, 230, 230 }, { 250, 160, 60 }, { 200, 200, 200 } }
local BALL_VS, HERO_VS = 1, 2
must("vsCreate", BALL_VS, SIZE * #PALETTE, SIZE)
must("vsClear", BALL_VS, 0)
for i, c in ipairs(PALETTE) do
  must("vsBox", BALL_VS, (i - 1) * SIZE + 2, 2, SIZE - 4, SIZE - 4, must("calcRGB", c[1], c[2], c[3]), 1)
end
must("vsMask", BALL_VS, 0)
must("vsChip", BALL_VS, SIZE, SIZE)
must("vsCreate", HERO_VS, 32, 32)
must("vsClear", HERO_VS, must("calcRGB", 255, 255, 255))
must("vsBox", HERO_VS, 8, 8, 16, 16, 0, 1)

-- The background: a dark blue fill, which the whole first composition shows.
local BACK = { 10, 10, 40 }
must("vwSetBackCol", must("calcRGB", BACK[1], BACK[2], BACK[3]))

-- A generator of our own, so every run is the same.
local seed = 12345
local function random(n)
  seed = (seed * 1103515245 + 12345) % 2147483648
  return seed % n
end

-- Plane 1: the balls. Render types: every fifth one blends at 50 %, every fifth but one adds.
local RENDER = { [0] = { 1, 50 }, [1] = { 4, 0 } }
must("spCurrent", 1)
must("spCreate", BALLS)
local balls = {}
for i = 0, BALLS - 1 do
  local b = { x = random(W - SIZE), y = random(H - SIZE), dx = random(5) - 2, dy = random(5) - 2,
    chip = i % #PALETTE, render = RENDER[i % 5] or { 0, 0 } }
  if b.dx == 0 then b.dx = 1 end
  must("spEntryChip", i, BALL_VS, b.chip, 1)
  must("spRenderType", i, b.render[1], b.render[2], 0, 0)
  must("spPosition", i, b.x, b.y)
  balls[i] = b
end

-- Plane 2: the hero.
must("spCurrent", 2)
must("spCreate", 1)
must("spEntry", 0, HERO_VS, 0, 0, 32, 32, 0)
must("vwDisplay")

local hero = { x = 0, y = 0 }
local touched, frameTimes = {}, {}
local frame = 0
while frame < FRAMES and not host.closed() do
  frame = frame + 1
  local t0 = host.time()
  must("spCurrent", 1)
  for i = 0, BALLS - 1 do
    local b = balls[i]
    b.x, b.y = b.x + b.dx, b.y + b.dy
    if b.x < 0 or b.x > W - SIZE then b.dx = -b.dx; b.x = b.x + 2 * b.dx end
    if b.y < 0 or b.y > H - SIZE then b.dy = -b.dy; b.y = b.y + 2 * b.dy end
    must("spPosition", i, b.x, b.y)
  end
  -- The hero: at the mouse in a window, along a figure of eight otherwise.
  if WINDOW then
    local mx, my = host.mouse()
    hero.x, hero.y = mx - 16, my - 16
  else
    hero.x = W // 2 - 16 + math.floor(250 * math.sin(frame / 20))
    hero.y = H // 2 - 16 + math.floor(180 * math.sin(frame / 10))
  end
  -- The ball under the hero's centre (its opaque pixels only) comes to the front.
  local hit = must("spSearch", hero.x + 16, hero.y + 16, 1)
  if hit >= 0 then
    must("spTop", hit)
    touched[#touched + 1] = hit
  end
  must("spCurrent", 2)
  must("spPosition", 0, hero.x, hero.y)
  must("vwDisplay")
  host.idle()
  frameTimes[#frameTimes + 1] = host.time() - t0
  if frame % 60 == 0 then
    local sum = 0
    for _, ms in ipairs(frameTimes) do sum = sum + ms end
    print(string.format("frame %d: %.1f ms a frame, %d balls touched so far", frame, sum / #frameTimes, #touched))
    frameTimes = {}
  end
end

stage("end", { balls = balls, hero = hero, touched = touched, SIZE = SIZE, PALETTE = PALETTE, BACK = BACK, W = W, H = H })
