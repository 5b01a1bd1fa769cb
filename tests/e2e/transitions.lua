-- The eleven screen transitions through the real module, at one depth: the
-- exact present sequences (tiles in order, sweep rows, slide offsets, turn
-- bands, cross strips, melt waves, format levels), what the window shows
-- between the presents, the minimum durations the delays give, the
-- DirtyRegion empty afterwards, mask names the loader refuses, and hostile
-- arguments ending with the new frame shown. Run with the stepped clock.
--
--   KGR_CLOCK=stepped kgr run transitions.lua --display 1024x768xBITS -- OUT BITS KGR
local t = require "e2e"
local scene = require "transition_scene"

local out, bits, kgr = arg[1], tonumber(arg[2]), arg[3]
assert(os.execute("mkdir -p '" .. out .. "'"))
local W, H = scene.W, scene.H
local OLD, NEW, PART, FILL = scene.OLD, scene.NEW, scene.PART, 4
local exact = bits ~= 8  -- the blend kernels draw nothing in 8 bits

t.needs { "vwDisplayFade", "vwDisplayBlend", "vwDisplayMelt", "vwDisplayLine", "vwDisplayRandom",
  "vwDisplaySlide", "vwDisplayTurn", "vwDisplayFormat", "vwDisplayFormatPack", "vwDisplayOpen",
  "vwDisplayCross" }

local function timed(fn)
  local start = host.time()
  local frames = scene.capture(nil, fn)
  return host.time() - start, frames
end

-- ---- before the view: status 0, nothing presented, no wait ----------------------
local mask0 = out .. "/zero.msk"
scene.mask_file(mask0, W, H, function() return 0 end)
local before = {
  { "vwDisplayFade", function() return vwDisplayFade(4, 0, 1000) end },
  { "vwDisplayBlend", function() return vwDisplayBlend(4, 1000) end },
  { "vwDisplayMelt", function() return vwDisplayMelt(8, 8, 0x20, 0, 0, 1000) end },
  { "vwDisplayFormat", function() return vwDisplayFormat(0, 1000, mask0) end },
  { "vwDisplayFormatPack", function() return vwDisplayFormatPack(0, 1000, "zero.msk", out .. "/none.pak") end },
  { "vwDisplayLine", function() return vwDisplayLine(0, 1000) end },
  { "vwDisplayRandom", function() return vwDisplayRandom(4, 4, 1000) end },
  { "vwDisplaySlide", function() return vwDisplaySlide(4, 0, 1000) end },
  { "vwDisplayTurn", function() return vwDisplayTurn(4, 0, 1000) end },
  { "vwDisplayOpen", function() return vwDisplayOpen(4, 1, 0, 0, 1000) end },
  { "vwDisplayCross", function() return vwDisplayCross(3, 1000) end },
}
for _, case in ipairs(before) do
  local elapsed, frames = timed(function() t.results(case[1] .. " before the view", { 0 }, case[2]()) end)
  t.eq(#frames, 0, case[1] .. " before the view: presents")
  t.eq(elapsed < 100, true, case[1] .. " before the view: no wait")
end
host.messages()

-- ---- the scene --------------------------------------------------------------------
scene.open(bits)
spCurrent(0)
t.results("spCreate", { 0 }, spCreate(4))
scene.picture(OLD, 200, 40, 0)
scene.picture(NEW, 0, 100, 250)
scene.picture(PART, 90, 200, 60, 64, 64)
scene.picture(FILL, 240, 220, 20)
vwSetBackCol(scene.colour(30, 30, 30))
scene.settle(FILL)
local FILL_RGB = scene.rgb(1, 1)
scene.settle(PART)
local PART_RGB = scene.rgb(1, 1)
scene.settle(NEW)
local NEW_RGB = scene.rgb(1, 1)
scene.settle(OLD)
local OLD_RGB = scene.rgb(1, 1)
t.eq(scene.rgb_text(OLD_RGB) ~= scene.rgb_text(NEW_RGB), true, "two different pictures")

-- The old picture on the window, the new one pending over the whole view.
local function old_then_new()
  scene.settle(OLD)
  scene.show(NEW)
end
local FULL = { 0, 0, W, H }
local function full(n)
  local list = {}
  for i = 1, n do list[i] = FULL end
  return list
end
local function column(x) local p = {} for y = 0, H - 1 do p[#p + 1] = { x, y } end return p end
local function row(y) local p = {} for x = 0, W - 1 do p[#p + 1] = { x, y } end return p end
local function is(c, rgb) return scene.rgb_text(c) == scene.rgb_text(rgb) end

-- ---- vwDisplayRandom: 256 passes of one tile per block ------------------------------
local function tile_sequence(blocks)
  local seq, seed = {}, 0
  for _ = 1, 256 do
    seed = (seed * 109 + 1021) % 256
    local v = (seed * 109 + 1021) % 256
    for b = 0, blocks - 1 do
      v = (v + 17) % 256
      seq[#seq + 1] = { v % 16, v // 16, b }
    end
  end
  return seq
end
do
  scene.settle(OLD)
  scene.show(PART, 1, 64, 64)
  local frames = scene.capture(nil, function() t.results("vwDisplayRandom", { 0 }, vwDisplayRandom(4, 4, 0)) end)
  local expected, seen = {}, {}
  for i, s in ipairs(tile_sequence(1)) do expected[i] = { s[1] * 4, s[2] * 4, 4, 4 } end
  scene.rects(frames, expected, "vwDisplayRandom 4x4 over 64x64")
  for _, f in ipairs(frames) do
    local key = scene.rect_text(f.rect)
    t.eq(seen[key], nil, "every tile once: " .. key)
    seen[key] = true
  end
  t.eq(scene.rect_text(frames[1].rect), "28,48 4x4", "the first tile is 199 (column 7, row 12)")
  scene.ended_on(PART_RGB, "vwDisplayRandom", { { 0, 0 }, { 63, 63 }, { 31, 17 } })
  scene.same_rgb(scene.rgb(64, 0), OLD_RGB, "vwDisplayRandom reveals only the changed rectangle")
  spDelete(1)
end
do
  -- Two blocks of 64 x 32 side by side: consecutive blocks 17 tiles apart,
  -- tiles of the second block past the changed rectangle still presented.
  scene.settle(OLD)
  scene.show(NEW, 1, 96, 32)
  local frames = scene.capture(nil, function() vwDisplayRandom(4, 2, 0) end)
  local expected = {}
  for i, s in ipairs(tile_sequence(2)) do expected[i] = { s[3] * 64 + s[1] * 4, s[2] * 2, 4, 2 } end
  scene.rects(frames, expected, "vwDisplayRandom over two blocks")
  t.eq(scene.rect_text(frames[2].rect), "96,26 4x2", "the second block shows tile 216")
  spDelete(1)
end
do
  -- Nothing changed: no present and no wait, whatever the delay.
  scene.settle(OLD)
  local elapsed, frames = timed(function() vwDisplayRandom(4, 4, 1000) end)
  t.eq(#frames, 0, "vwDisplayRandom with nothing changed: presents")
  t.eq(elapsed < 100, true, "vwDisplayRandom with nothing changed: no wait")
  -- One block, one tile per pass: 256 presents, each a full period of the delay.
  scene.show(PART, 1, 16, 16)
  elapsed, frames = timed(function() vwDisplayRandom(4, 4, 3) end)
  t.eq(#frames, 256, "a changed area smaller than a block: 256 presents")
  t.eq(elapsed >= 256 * 3, true, "256 tiles of 3 ms take at least 768 ms, took " .. elapsed)
  t.eq(elapsed <= 256 * 4 + 20, true, "the delay is a minimum period, not a pause after it: " .. elapsed)
  spDelete(1)
  for _, size in ipairs { { 0, 4 }, { 4, -1 }, { -2147483648, 2147483647 } } do
    scene.settle(OLD)
    scene.show(NEW)
    frames = scene.capture(nil, function() t.results("vwDisplayRandom hostile", { 0 }, vwDisplayRandom(size[1], size[2], 0)) end)
    scene.rects(frames, { FULL }, "vwDisplayRandom(" .. size[1] .. ", " .. size[2] .. ")")
    scene.ended_on(NEW_RGB, "vwDisplayRandom(" .. size[1] .. ", " .. size[2] .. ")")
  end
  do
    -- Large tiles: one block reaching far past the view, every present clipped to it.
    scene.settle(OLD)
    scene.show(NEW)
    frames = scene.capture(nil, function() vwDisplayRandom(1000000, 1000000, 0) end)
    t.eq(#frames <= 256, true, "huge tiles: at most one present per pass")
    t.eq(scene.rect_text(frames[#frames].rect) ~= nil, true, "huge tiles: presents made")
    host.idle()
    host.presents()
  end
end

-- ---- vwDisplayLine: one row or column per step, over the changed rectangle ------------
for direction = 0, 3 do
  scene.settle(OLD)
  scene.show(NEW, 1, 40, 30)
  local points = direction < 2 and column(5) or row(5)
  local frames = scene.capture(points, function() t.results("vwDisplayLine", { 0 }, vwDisplayLine(direction, 0)) end)
  local expected = {}
  local n = direction < 2 and 30 or 40
  for i = 1, n do
    local k = (direction % 2 == 0) and (i - 1) or (n - i)
    expected[i] = direction < 2 and { 0, k, 40, 1 } or { k, 0, 1, 30 }
  end
  scene.rects(frames, expected, "vwDisplayLine " .. direction)
  -- After present i exactly the lines presented so far show the new picture.
  local mid = frames[n // 2]
  for j = 0, n - 1 do
    local shown
    if direction % 2 == 0 then shown = j < n // 2 else shown = j >= n - n // 2 end
    local want = shown and NEW_RGB or OLD_RGB
    scene.same_rgb(mid.px[j + 1], want, "vwDisplayLine " .. direction .. " halfway, line " .. j)
  end
  scene.ended_on(NEW_RGB, "vwDisplayLine " .. direction, { { 0, 0 }, { 39, 29 } })
  scene.same_rgb(scene.rgb(40, 0), OLD_RGB, "vwDisplayLine reveals only the changed rectangle")
  spDelete(1)
end
do
  scene.settle(OLD)
  local elapsed, frames = timed(function() vwDisplayLine(0, 1000) end)
  t.eq(#frames, 0, "vwDisplayLine with nothing changed: presents")
  t.eq(elapsed < 100, true, "vwDisplayLine with nothing changed: no wait")
  scene.show(NEW, 1, 40, 30)
  elapsed, frames = timed(function() vwDisplayLine(2, 5) end)
  t.eq(#frames, 40, "vwDisplayLine 2: one step per column")
  t.eq(elapsed >= 200 and elapsed <= 40 * 6 + 20, true, "40 steps of 5 ms: " .. elapsed)
  spDelete(1)
  for _, direction in ipairs { 4, -1, 2147483647 } do
    old_then_new()
    frames = scene.capture(nil, function() vwDisplayLine(direction, 0) end)
    scene.rects(frames, { FULL }, "vwDisplayLine(" .. direction .. ")")
    scene.ended_on(NEW_RGB, "vwDisplayLine(" .. direction .. ")")
  end
end

-- ---- vwDisplaySlide: offsets (i x distance x 256 / steps) >> 8 ---------------------------
local function slide_new(direction, d, p)
  local x, y = p[1], p[2]
  if direction == 0 then return y >= H - d end
  if direction == 1 then return x < d end
  if direction == 2 then return y < d end
  if direction == 3 then return x >= W - d end
  return true
end
for _, direction in ipairs { 0, 1, 2, 3, 7 } do
  old_then_new()
  local vertical = direction == 0 or direction == 2
  local points = vertical and column(5) or row(5)
  local frames = scene.capture(points, function() t.results("vwDisplaySlide", { 0 }, vwDisplaySlide(4, direction, 0)) end)
  scene.rects(frames, full(4), "vwDisplaySlide " .. direction)
  local distance = vertical and H or W
  for i = 1, 3 do
    local d = (i * (distance * 256 // 4)) >> 8
    for j, p in ipairs(points) do
      local want = slide_new(direction, d, p) and NEW_RGB or OLD_RGB
      scene.same_rgb(frames[i].px[j], want, "vwDisplaySlide " .. direction .. " step " .. i .. " at " .. p[1] .. ", " .. p[2])
    end
  end
  for j in ipairs(points) do scene.same_rgb(frames[4].px[j], NEW_RGB, "vwDisplaySlide last step") end
  scene.ended_on(NEW_RGB, "vwDisplaySlide " .. direction)
end
do
  old_then_new()
  local elapsed, frames = timed(function() vwDisplaySlide(5, 7, 3) end)
  t.eq(#frames, 5, "vwDisplaySlide direction 7: every step presents")
  t.eq(elapsed >= 15, true, "vwDisplaySlide direction 7 still lasts steps x delay: " .. elapsed)
  host.idle()
  for _, steps in ipairs { 0, -5, -2147483648 } do
    old_then_new()
    frames = scene.capture(nil, function() vwDisplaySlide(steps, 0, 0) end)
    scene.rects(frames, { FULL }, "vwDisplaySlide(" .. steps .. ")")
    scene.ended_on(NEW_RGB, "vwDisplaySlide(" .. steps .. ")")
  end
end

-- ---- vwDisplayTurn: bands squeezed to the centre, a background frame, bands widened ------
local BG_RGB
local function turn(steps, direction)
  old_then_new()
  local vertical = (direction & 2) ~= 0
  local points = vertical and column(5) or row(5)
  local frames = scene.capture(points, function() t.results("vwDisplayTurn", { 0 }, vwDisplayTurn(steps, direction, 0)) end)
  local half = steps // 2
  local extent = vertical and H or W
  local stp = extent // half
  local mid = stp * half // 2
  t.eq(#frames, 2 * half + 1, "vwDisplayTurn(" .. steps .. ") frames")
  BG_RGB = BG_RGB or frames[half + 1].px[1]
  local sizes = {}
  for k = half, 0, -1 do sizes[#sizes + 1] = { stp * k, OLD_RGB } end
  for k = 1, half do sizes[#sizes + 1] = { stp * k, NEW_RGB } end
  for f, frame in ipairs(frames) do
    t.eq(scene.rect_text(frame.rect), scene.rect_text { x = 0, y = 0, w = W, h = H }, "vwDisplayTurn presents the area")
    local s, inside = sizes[f][1], sizes[f][2]
    local from = mid - s // 2
    for j, p in ipairs(points) do
      local c = vertical and p[2] or p[1]
      local want = (c >= from and c < from + s) and inside or BG_RGB
      if f == #frames then want = NEW_RGB end
      scene.same_rgb(frame.px[j], want, "vwDisplayTurn(" .. steps .. ", " .. direction .. ") frame " .. f .. " at " .. c)
    end
  end
  scene.ended_on(NEW_RGB, "vwDisplayTurn(" .. steps .. ", " .. direction .. ")")
end
turn(8, 2)
t.eq(is(BG_RGB, OLD_RGB) or is(BG_RGB, NEW_RGB), false, "the middle frame shows the background")
turn(8, 0)
turn(10, 2)  -- 96 is not a multiple of 5: the last frame still shows the whole new frame
turn(11, 3)
turn(6, 0)   -- 128 / 3 = 42: two columns beyond the last band
for _, steps in ipairs { 1, 0, -7 } do
  old_then_new()
  local frames = scene.capture(nil, function() vwDisplayTurn(steps, 2, 0) end)
  scene.rects(frames, { FULL }, "vwDisplayTurn(" .. steps .. ")")
  scene.ended_on(NEW_RGB, "vwDisplayTurn(" .. steps .. ")")
end
do
  -- More steps than pixels: every band is 0, the new frame still ends it.
  old_then_new()
  local frames = scene.capture(nil, function() vwDisplayTurn(400, 2, 0) end)
  t.eq(#frames, 401, "vwDisplayTurn(400) frames")
  scene.ended_on(NEW_RGB, "vwDisplayTurn(400)")
end

-- ---- vwDisplayOpen ---------------------------------------------------------------------
do
  old_then_new()
  local points = { { 64, 48 }, { 47, 48 }, { 48, 36 }, { 0, 0 }, { 127, 95 } }
  local frames = scene.capture(points, function() t.results("vwDisplayOpen", { 0 }, vwDisplayOpen(4, 1, 64, 48, 0)) end)
  scene.rects(frames, { { 48, 36, 32, 24 }, { 32, 24, 64, 48 }, { 16, 12, 96, 72 }, FULL }, "vwDisplayOpen from the centre")
  scene.same_rgb(frames[1].px[1], NEW_RGB, "vwDisplayOpen step 1 at the centre")
  scene.same_rgb(frames[1].px[2], OLD_RGB, "vwDisplayOpen step 1 left of its rectangle")
  scene.same_rgb(frames[1].px[3], NEW_RGB, "vwDisplayOpen step 1 at its corner")
  scene.same_rgb(frames[3].px[4], OLD_RGB, "vwDisplayOpen step 3 at the view's corner")
  for j = 1, #points do scene.same_rgb(frames[4].px[j], NEW_RGB, "vwDisplayOpen last step") end
  scene.ended_on(NEW_RGB, "vwDisplayOpen from the centre")
  -- The display area is back: a change anywhere is presented by vwDisplay.
  scene.settle(OLD)
  t.eq(scene.rect_text(host.presents()[1] or { x = 0, y = 0, w = 0, h = 0 }), "0,0 0x0", "nothing left over")
end
do
  old_then_new()
  local points = { { 0, 0 }, { 95, 71 }, { 96, 0 }, { 0, 72 }, { 127, 95 } }
  local frames = scene.capture(points, function() vwDisplayOpen(4, 0, 0, 0, 0) end)
  scene.rects(frames, full(4), "vwDisplayOpen closing")
  local keep = { { 96, 72 }, { 64, 48 }, { 32, 24 } }
  for i = 1, 3 do
    for j, p in ipairs(points) do
      local want = (p[1] < keep[i][1] and p[2] < keep[i][2]) and OLD_RGB or NEW_RGB
      scene.same_rgb(frames[i].px[j], want, "vwDisplayOpen closing step " .. i .. " at " .. p[1] .. ", " .. p[2])
    end
  end
  scene.ended_on(NEW_RGB, "vwDisplayOpen closing")
end
do
  -- No step: nothing composed, the change stays pending for vwDisplay.
  old_then_new()
  local frames = scene.capture(nil, function() vwDisplayOpen(0, 1, 10, 10, 0) end)
  t.eq(#frames, 0, "vwDisplayOpen(0): presents")
  scene.same_rgb(scene.rgb(5, 5), OLD_RGB, "vwDisplayOpen(0) shows nothing")
  vwDisplay()
  host.presents()
  scene.ended_on(NEW_RGB, "vwDisplay after vwDisplayOpen(0)")
  for _, case in ipairs { { 3, 1, 2147483647, -2147483648 }, { 3, 0, -2147483648, 2147483647 }, { 5, 7, 1000, 1000 },
                          { 2147483647 // 100000000, 0, 64, 48 } } do
    old_then_new()
    vwDisplayOpen(case[1], case[2], case[3], case[4], 0)
    host.presents()
    scene.ended_on(NEW_RGB, "vwDisplayOpen(" .. table.concat(case, ", ") .. ")")
  end
end

-- ---- vwDisplayCross: strips two pixels apart from opposite edges -------------------------
local function cross(mode, w, h, frames_expected)
  old_then_new()
  local points = { { 0, 5 }, { 1, 5 }, { w - 1, 5 }, { w - 2, 5 }, { 5, 0 }, { 5, 1 }, { 5, h - 1 }, { 5, h - 2 } }
  local frames = scene.capture(points, function() t.results("vwDisplayCross", { 0 }, vwDisplayCross(mode, 0)) end)
  local list = {}
  for i = 1, frames_expected do list[i] = { 0, 0, w, h } end
  scene.rects(frames, list, "vwDisplayCross(" .. mode .. ") on " .. w .. "x" .. h)
  return frames
end
do
  local frames = cross(2, W, H, W // 2 + 1)
  scene.same_rgb(frames[1].px[1], NEW_RGB, "cross frame 1: the left column")
  scene.same_rgb(frames[1].px[2], OLD_RGB, "cross frame 1: the column after it")
  scene.same_rgb(frames[1].px[3], NEW_RGB, "cross frame 1: the right column")
  scene.same_rgb(frames[1].px[4], OLD_RGB, "cross frame 1: the column before it")
  scene.same_rgb(frames[2].px[2], OLD_RGB, "cross frame 2: column 1 waits for the right strip")
  scene.ended_on(NEW_RGB, "vwDisplayCross(2)")
  frames = cross(1, W, H, H // 2 + 1)
  scene.same_rgb(frames[1].px[5], NEW_RGB, "cross rows frame 1: the top row")
  scene.same_rgb(frames[1].px[6], OLD_RGB, "cross rows frame 1: the row below it")
  scene.same_rgb(frames[1].px[1], OLD_RGB, "cross rows: no column drawn")
  scene.ended_on(NEW_RGB, "vwDisplayCross(1)")
  cross(3, W, H, W // 2 + 1)
  scene.ended_on(NEW_RGB, "vwDisplayCross(3)")
  -- An odd width: both strips draw the even columns; the last frame shows the rest.
  vwSetDisplayArea(0, 0, W - 1, H - 1)
  frames = cross(3, W - 1, H - 1, (W - 1 + 1) // 2 + 1)
  scene.same_rgb(frames[#frames - 1].px[2], OLD_RGB, "odd width: column 1 is never drawn by a strip")
  scene.same_rgb(frames[#frames].px[2], NEW_RGB, "odd width: the last frame shows it")
  scene.ended_on(NEW_RGB, "vwDisplayCross on an odd area", { { 0, 0 }, { 1, 1 }, { 125, 93 }, { 126, 94 } })
  vwSetDisplayArea(0, 0, W, H)
  -- Mode 0: nothing composed or shown; the change stays pending.
  old_then_new()
  frames = scene.capture(nil, function() t.results("vwDisplayCross(0)", { 0 }, vwDisplayCross(0, 0)) end)
  t.eq(#frames, 0, "vwDisplayCross(0) presents nothing")
  vwDisplay()
  host.presents()
  scene.ended_on(NEW_RGB, "vwDisplay after vwDisplayCross(0)")
  -- No strip bit: the new frame at once.
  old_then_new()
  frames = scene.capture(nil, function() vwDisplayCross(4, 0) end)
  scene.rects(frames, { FULL }, "vwDisplayCross(4)")
  scene.ended_on(NEW_RGB, "vwDisplayCross(4)")
end

-- ---- vwDisplayMelt: a wave of cells -----------------------------------------------------
do
  -- 5 x 5 cells of 25 x 19 pixels; strips of 3 columns and 1 row lie beyond them.
  old_then_new()
  local points = { { 62, 47 }, { 87, 47 }, { 112, 47 }, { 12, 9 }, { 126, 47 }, { 60, 95 } }
  local dist = { 0, 1, 2, 4 }
  local frames = scene.capture(points, function() t.results("vwDisplayMelt", { 0 }, vwDisplayMelt(25, 19, 0x20, 0, 0, 0)) end)
  scene.rects(frames, full(9), "vwDisplayMelt from the centre of 5 x 5")
  if exact then
    for f = 1, 9 do
      for j, d in ipairs(dist) do
        local c = frames[f].px[j]
        local changed = not is(c, OLD_RGB)
        t.eq(changed, f - 1 >= d, "melt frame " .. f .. ", a cell " .. d .. " away: changed")
        t.eq(is(c, NEW_RGB), f - 1 >= d + 3, "melt frame " .. f .. ", a cell " .. d .. " away: new")
      end
    end
  end
  for f = 1, 8 do
    scene.same_rgb(frames[f].px[5], OLD_RGB, "melt frame " .. f .. ": the strip beyond the last column")
    scene.same_rgb(frames[f].px[6], OLD_RGB, "melt frame " .. f .. ": the strip below the last row")
  end
  for j = 1, #points do scene.same_rgb(frames[9].px[j], NEW_RGB, "melt: the last frame shows the new frame") end
  scene.ended_on(NEW_RGB, "vwDisplayMelt")
  old_then_new()
  frames = scene.capture(nil, function() vwDisplayMelt(25, 19, 0x80, 0, 0, 0) end)
  t.eq(#frames, 13, "melt from the top left: 8 cells to the far corner, 13 frames")
  scene.ended_on(NEW_RGB, "vwDisplayMelt 0x80")
  old_then_new()
  frames = scene.capture(nil, function() vwDisplayMelt(25, 19, 0x1, 110, 90, 0) end)
  t.eq(#frames, 13, "melt from the point's cell (the bottom right): 13 frames")
  -- Seeds 0: nothing composed or shown.
  old_then_new()
  frames = scene.capture(nil, function() t.results("vwDisplayMelt seeds 0", { 0 }, vwDisplayMelt(25, 19, 0, 0, 0, 0)) end)
  t.eq(#frames, 0, "vwDisplayMelt seeds 0 presents nothing")
  vwDisplay()
  host.presents()
  scene.ended_on(NEW_RGB, "vwDisplay after vwDisplayMelt seeds 0")
  for _, case in ipairs { { 25, 19, 0x400, 0, 0 }, { 0, 19, 0x20, 0, 0 }, { 25, -1, 0x20, 0, 0 },
                          { 25, 19, 0x1, 10000, -5 }, { 200, 200, 0x3FF, 0, 0 },
                          { -2147483648, -2147483648, -1, -2147483648, -2147483648 } } do
    old_then_new()
    frames = scene.capture(nil, function() vwDisplayMelt(case[1], case[2], case[3], case[4], case[5], 0) end)
    scene.rects(frames, { FULL }, "vwDisplayMelt(" .. table.concat(case, ", ") .. ")")
    scene.ended_on(NEW_RGB, "vwDisplayMelt(" .. table.concat(case, ", ") .. ")")
  end
end

-- ---- vwDisplayFormat and vwDisplayFormatPack: levels of a mask -----------------------------
local half = out .. "/half.msk"
scene.mask_file(half, W, H, function(x) return x < 64 and 255 or 0 end)
local gradient = out .. "/gradient.msk"
scene.mask_file(gradient, W, H, function(x, y) return (x + y * 3) % 256 end)
do
  for n = 0, 3 do
    old_then_new()
    local frames = scene.capture(nil, function() t.results("vwDisplayFormat", { 0 }, vwDisplayFormat(n, 0, gradient)) end)
    scene.rects(frames, full((1 << (n + 1)) + 4), "vwDisplayFormat mode " .. n)
    scene.ended_on(NEW_RGB, "vwDisplayFormat mode " .. n)
  end
  -- Inverted: the white half changes first.
  old_then_new()
  local frames = scene.capture({ { 10, 10 }, { 100, 10 } }, function() vwDisplayFormat(0x20, 0, half) end)
  scene.rects(frames, full(6), "vwDisplayFormat inverted")
  if exact then
    t.eq(is(frames[1].px[1], OLD_RGB), false, "inverted: white pixels start in frame 1")
    scene.same_rgb(frames[1].px[2], OLD_RGB, "inverted: black pixels wait")
    scene.same_rgb(frames[5].px[1], NEW_RGB, "inverted: white pixels new in frame 5")
    t.eq(is(frames[5].px[2], NEW_RGB), false, "inverted: black pixels not yet new in frame 5")
  end
  scene.ended_on(NEW_RGB, "vwDisplayFormat inverted")
  old_then_new()
  local elapsed
  elapsed, frames = timed(function() vwDisplayFormat(0x27, 2, mask0) end)
  t.eq(#frames, 260, "mode 7: 260 frames")
  t.eq(elapsed >= 520, true, "260 frames of 2 ms: " .. elapsed)
  scene.ended_on(NEW_RGB, "vwDisplayFormat mode 7")
  -- A mask smaller than the display area: its pixels go last, the end is the new frame.
  local small = out .. "/small.msk"
  scene.mask_file(small, 64, 48, function() return 0 end)
  old_then_new()
  frames = scene.capture({ { 10, 10 }, { 100, 80 } }, function() vwDisplayFormat(1, 0, small) end)
  t.eq(#frames, 8, "a small mask: 8 frames")
  if exact then
    scene.same_rgb(frames[5].px[1], NEW_RGB, "a small mask: its own pixels new in frame 5")
    t.eq(is(frames[5].px[2], NEW_RGB), false, "a small mask: the rest goes last")
  end
  scene.ended_on(NEW_RGB, "vwDisplayFormat with a small mask")
end
do
  -- Masks that cannot be used: nothing composed or shown, a report, status 0.
  local short = out .. "/short.msk"
  local f = assert(io.open(short, "wb"))
  f:write(string.pack("<i4i4", W, H), "0123456789")
  f:close()
  local header = out .. "/header.msk"
  f = assert(io.open(header, "wb"))
  f:write("\1\0\0")
  f:close()
  local empty = out .. "/empty.msk"
  scene.mask_file(empty, 0, 0, function() return 0 end)
  for _, name in ipairs { out .. "/missing.msk", short, header, empty, out } do
    old_then_new()
    local frames = scene.capture(nil, function() t.results("vwDisplayFormat " .. name, { 0 }, vwDisplayFormat(0, 0, name)) end)
    t.eq(#frames, 0, "vwDisplayFormat " .. name .. ": presents")
    t.eq(#host.messages() >= 1, true, "vwDisplayFormat " .. name .. ": reported")
    scene.same_rgb(scene.rgb(5, 5), OLD_RGB, "vwDisplayFormat " .. name .. ": the old picture stays")
    vwDisplay()
    host.presents()
    scene.ended_on(NEW_RGB, "vwDisplay after vwDisplayFormat " .. name)
  end
  old_then_new()
  local frames = scene.capture(nil, function() vwDisplayFormat(0, 0, string.rep("m", 300)) end)
  t.eq(#frames, 0, "a name too long: presents")
  host.messages()
  vwDisplay()
  host.presents()
end
do
  -- The network loader: offered the file name, or the pack's name; a refusal is status 2.
  local offered = {}
  host.loader(function(name)
    offered[#offered + 1] = name
    return false
  end)
  old_then_new()
  local frames = scene.capture(nil, function() t.results("vwDisplayFormat refused", { 2 }, vwDisplayFormat(0, 0, half)) end)
  t.eq(#frames, 0, "refused: presents")
  frames = scene.capture(nil, function()
    t.results("vwDisplayFormatPack refused", { 2 }, vwDisplayFormatPack(0, 0, "half.msk", out .. "/masks.pak"))
  end)
  t.eq(#frames, 0, "refused pack: presents")
  t.list(offered, "names offered", { half, out .. "/masks.pak" })
  host.loader(nil)
  vwDisplay()
  host.presents()
  host.messages()
  -- A pack archive holding the mask.
  local pack = out .. "/masks.pak"
  os.remove(pack)
  assert(os.execute("cd '" .. out .. "' && '" .. kgr .. "' pack create masks.pak half.msk > /dev/null"))
  old_then_new()
  frames = scene.capture(nil, function() t.results("vwDisplayFormatPack", { 0 }, vwDisplayFormatPack(0x20, 0, "half.msk", pack)) end)
  scene.rects(frames, full(6), "vwDisplayFormatPack")
  scene.ended_on(NEW_RGB, "vwDisplayFormatPack")
  old_then_new()
  frames = scene.capture(nil, function() vwDisplayFormatPack(0, 0, "none.msk", pack) end)
  t.eq(#frames, 0, "an entry the pack lacks: presents")
  t.eq(#host.messages() >= 1, true, "an entry the pack lacks: reported")
  vwDisplay()
  host.presents()
end

-- ---- vwDisplayFade and vwDisplayBlend ------------------------------------------------------
do
  scene.settle(OLD)
  local frames = scene.capture({ { 5, 5 } }, function() t.results("vwDisplayFade", { 0 }, vwDisplayFade(10, scene.colour(240, 220, 20), 0)) end)
  scene.rects(frames, full(10), "vwDisplayFade 10 steps")
  scene.same_rgb(frames[10].px[1], FILL_RGB, "vwDisplayFade ends on the colour")
  scene.ended_on(FILL_RGB, "vwDisplayFade")
  -- The whole view is marked again: the next composition repaints it.
  vwDisplay()
  scene.rects({ { rect = host.presents()[1] } }, { FULL }, "vwDisplay after a fade")
  scene.ended_on(OLD_RGB, "vwDisplay after a fade")
  for _, steps in ipairs { 1, 0, -3 } do
    scene.settle(OLD)
    frames = scene.capture(nil, function() vwDisplayFade(steps, scene.colour(240, 220, 20), 0) end)
    scene.rects(frames, { FULL }, "vwDisplayFade(" .. steps .. ")")
    scene.ended_on(FILL_RGB, "vwDisplayFade(" .. steps .. ")")
  end
  vwDisplay()
  host.presents()
end
do
  old_then_new()
  local frames = scene.capture({ { 5, 5 } }, function() t.results("vwDisplayBlend", { 0 }, vwDisplayBlend(150, 0)) end)
  scene.rects(frames, full(150), "vwDisplayBlend 150 steps")
  if exact then scene.same_rgb(frames[149].px[1], OLD_RGB, "150 steps: every step but the last at 0 %") end
  scene.same_rgb(frames[150].px[1], NEW_RGB, "150 steps: the last at 100 %")
  scene.ended_on(NEW_RGB, "vwDisplayBlend 150")
  old_then_new()
  local elapsed
  elapsed, frames = timed(function() vwDisplayBlend(5, 20) end)
  t.eq(#frames, 5, "vwDisplayBlend 5 steps")
  t.eq(elapsed >= 100 and elapsed <= 5 * 21 + 20, true, "5 steps of 20 ms: " .. elapsed)
  old_then_new()
  elapsed = timed(function() vwDisplayBlend(50, 0) end)
  t.eq(elapsed < 200, true, "a delay of 0 never waits: " .. elapsed)
  host.idle()
  host.presents()
  for _, steps in ipairs { 0, -1, -2147483648 } do
    old_then_new()
    frames = scene.capture(nil, function() vwDisplayBlend(steps, 0) end)
    scene.rects(frames, { FULL }, "vwDisplayBlend(" .. steps .. ")")
    scene.ended_on(NEW_RGB, "vwDisplayBlend(" .. steps .. ")")
  end
end

-- ---- a display area reaching outside the back surface --------------------------------------
do
  vwSetDisplayArea(-40, -30, W + 80, H + 60)
  local calls = {
    function() vwDisplayBlend(3, 0) end, function() vwDisplayMelt(16, 16, 0x3FF, 0, 0, 0) end,
    function() vwDisplayFormat(2, 0, gradient) end, function() vwDisplaySlide(3, 1, 0) end,
    function() vwDisplayTurn(4, 2, 0) end, function() vwDisplayOpen(3, 1, 5, 5, 0) end,
    function() vwDisplayOpen(3, 0, 5, 5, 0) end, function() vwDisplayCross(3, 0) end,
    function() vwDisplayRandom(8, 8, 0) end, function() vwDisplayLine(1, 0) end,
  }
  for i, call in ipairs(calls) do
    old_then_new()
    call()
    host.presents()
    scene.ended_on(NEW_RGB, "display area past the back surface, case " .. i)
  end
  scene.settle(OLD)
  vwDisplayFade(3, scene.colour(240, 220, 20), 0)
  host.presents()
  scene.ended_on(FILL_RGB, "display area past the back surface: fade")
  vwSetDisplayArea(0, 0, W, H)
  vwDisplay()
  host.presents()
end
-- ---- an animation frame due: the reveals widen the changed area by what it draws ---------
do
  local A = require "anim_support"
  scene.settle(OLD)
  A.cells(5, function(c) return scene.colour(c[1], c[2], c[3]) end)
  local file = A.write(out .. "/still.anm", A.file(32, 32, { { 1, 0 }, { 2, 100000 } }))
  t.results("anmEntry", { 0 }, anmEntry(0, 5, file))
  t.results("anmPosition", { 0 }, anmPosition(0, 40, 30))
  t.results("anmPlay", { 0 }, anmPlay(0))
  local frames = scene.capture(nil, function() vwDisplayLine(0, 0) end)
  local expected = {}
  for i = 1, 32 do expected[i] = { 40, 29 + i, 32, 1 } end
  scene.rects(frames, expected, "vwDisplayLine over the animation drawn")
  anmDelete(0)
  host.idle()
  host.presents()
  host.messages()
end
t.list(host.messages(), "no reports left unchecked", {})
host.screenshot(out .. "/end.png")
