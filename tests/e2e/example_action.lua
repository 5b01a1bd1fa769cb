-- examples/action_loop.lua, headless on the stepped clock: at the end every ball
-- that nothing overlaps shows at its place with its render type, the hero is
-- in front, and the balls the hero touched came to the front of their plane.
-- In a window the hero stands at the mouse, wherever that is; the checks of the
-- hero and of what it touched need the headless path. Arguments: the example,
-- its frame count.
local t = require "e2e"
local example, frames = arg[1], arg[2]
local HEADLESS = host.backend() == "headless"

local checked = { plain = 0, blend = 0, add = 0 }
function SCENE_CHECK(name, L)
  t.eq(name, "end", "stage")
  local S = L.SIZE
  local function overlaps(a, b) return a.x < b.x + S and b.x < a.x + S and a.y < b.y + S and b.y < a.y + S end
  local heroBox = { x = L.hero.x, y = L.hero.y }
  local function under_hero(b)
    return b.x < heroBox.x + 32 and heroBox.x < b.x + S and b.y < heroBox.y + 32 and heroBox.y < b.y + S
  end
  for i = 0, #L.balls do
    local b = L.balls[i]
    -- The module puts each ball where the script moved it.
    spCurrent(1)
    t.results("ball " .. i .. " x", { 0, b.x }, spGetPositionX(i))
    t.results("ball " .. i .. " y", { 0, b.y }, spGetPositionY(i))
    local alone = not under_hero(b)
    for j = 0, #L.balls do
      if j ~= i and overlaps(b, L.balls[j]) then alone = false; break end
    end
    if alone then
      local c = L.PALETTE[b.chip + 1]
      local r, g, bl = host.pixel(b.x + S // 2, b.y + S // 2)
      local what = string.format("ball %d (type %d) at (%d, %d)", i, b.render[1], b.x, b.y)
      if b.render[1] == 0 or b.render[1] == 4 then
        -- A plain copy, and an addition to the dark background, clipped at 255.
        local add = b.render[1] == 4 and L.BACK or { 0, 0, 0 }
        t.results(what, { math.min(255, c[1] + add[1]), math.min(255, c[2] + add[2]), math.min(255, c[3] + add[3]) }, r, g, bl)
        checked[b.render[1] == 0 and "plain" or "add"] = checked[b.render[1] == 0 and "plain" or "add"] + 1
      else
        -- Half the ball, half the background.
        local want = { (c[1] + L.BACK[1]) / 2, (c[2] + L.BACK[2]) / 2, (c[3] + L.BACK[3]) / 2 }
        t.eq(math.abs(r - want[1]) <= 2 and math.abs(g - want[2]) <= 2 and math.abs(bl - want[3]) <= 2, true,
          string.format("%s: got (%d, %d, %d), a 50 %% blend is about (%d, %d, %d)", what, r, g, bl, want[1], want[2], want[3]))
        checked.blend = checked.blend + 1
      end
      -- The key colour round the ball leaves the background.
      t.results(what .. " corner", L.BACK, host.pixel(b.x, b.y))
    end
  end
  if not HEADLESS then return end
  -- The hero is on the plane in front: its white edge wherever it stands.
  t.results("the hero", { 255, 255, 255 }, host.pixel(L.hero.x + 1, L.hero.y + 1))
  -- The last ball touched is at the front of plane 1.
  t.eq(#L.touched > 0, true, "the hero touched balls")
  spCurrent(1)
  t.results("the last ball touched is in front", { 0, #L.balls }, spGetZOrder(L.touched[#L.touched]))
end

arg = { [0] = example, frames }
dofile(example)
for kind, n in pairs(checked) do t.eq(n > 0, true, "balls of kind " .. kind .. " checked") end
t.eq(#host.messages(), 0, "the loop makes no reports")
