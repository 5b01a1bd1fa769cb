-- examples/vn_scene.lua, played headless: at each stage the screen shows what
-- the scene means to show. Arguments: the examples' assets folder, the example.
local t = require "e2e"
local assets, example = arg[1], arg[2]

local function at(x, y, rgb, what)
  local r, g, b = host.pixel(x, y)
  t.results(what .. string.format(" at (%d, %d)", x, y), rgb, r, g, b)
end

-- Rows of the client rectangle holding pixels of the colour.
local function rows_with(x0, y0, x1, y1, rgb)
  local rows = {}
  for y = y0, y1 - 1 do
    for x = x0, x1 - 1, 2 do
      local r, g, b = host.pixel(x, y)
      if r == rgb[1] and g == rgb[2] and b == rgb[3] then
        rows[#rows + 1] = y
        break
      end
    end
  end
  return rows
end

local seen = {}
function SCENE_CHECK(name, L)
  seen[#seen + 1] = name
  if name == "choice" then
    local C = L.COLOURS
    at(10, 10, C.wall, "the café wall")
    at(100, 100, C.window, "the window")
    at(10, 320, C.floor, "the floor")
    -- The girl stands keyed over the wall: her dress, and the wall beside her head.
    at(L.GIRL.x + 64, L.GIRL.y + 200, { 200, 60, 80 }, "her dress")
    at(L.GIRL.x + 4, L.GIRL.y + 4, C.wall, "the magenta key left out")
    -- Eyes open: the dark pupil of the first animation cell.
    at(L.GIRL.x + 48 + 7, L.GIRL.y + 56 + 6, { 40, 30, 30 }, "an open eye")
    -- The text box, its frame, and text on more than one line: the long line wraps.
    at(L.BOX.x + 300, L.BOX.y + L.BOX.h - 4, C.box, "the text box")
    at(L.BOX.x, L.BOX.y + 50, C.ink, "the box's frame")
    local ink = rows_with(L.BOX.x + 16, L.BOX.y + 12, L.BOX.x + L.BOX.w - 16, L.BOX.y + L.BOX.h - 12, C.ink)
    t.eq(#ink > 0, true, "text in the box")
    t.eq(ink[#ink] - ink[1] > 30, true, string.format("the text wraps onto a second line (ink rows %d..%d)", ink[1], ink[#ink]))
    -- Both choices, with their labels.
    for i = 1, 2 do
      local y = L.CHOICE.y[i]
      at(L.CHOICE.x + 6, y + 6, C.button, "choice " .. i)
      t.eq(#rows_with(L.CHOICE.x + 40, y + 8, L.CHOICE.x + L.CHOICE.w - 40, y + L.CHOICE.h - 4, C.ink) > 0, true,
        "choice " .. i .. " has its label")
    end
    local _, hit = spSearch(L.CHOICE.x + 10, L.CHOICE.y[1] + 10, 0)
    t.eq(hit, 1, "the hit test finds the first choice")
    _, hit = spSearch(L.CHOICE.x - 10, L.CHOICE.y[1] + 10, 0)
    t.eq(hit, -1, "and nothing beside it")
    -- She blinks: over three seconds the pupil turns to skin (the shut cell) and back, and back again.
    local changes, last, t0 = 0, nil, host.time()
    while host.time() - t0 < 3000 do
      host.sleep(20)
      local r, g, b = host.pixel(L.GIRL.x + 48 + 7, L.GIRL.y + 56 + 6)
      local state = (r == 40 and g == 30 and b == 30) and "open" or (r == 250 and g == 214 and b == 180) and "shut" or
        string.format("(%d, %d, %d)", r, g, b)
      t.eq(state == "open" or state == "shut", true, "the eye is open or shut, not " .. state)
      if state ~= last then changes, last = changes + 1, state end
    end
    t.eq(changes >= 4, true, "she blinks, opening and shutting her eyes: " .. changes .. " changes")
  elseif name == "chosen" then
    t.eq(L.choice, 2, "the click on the second choice chose it")
  elseif name == "street" then
    local C = L.COLOURS
    at(10, 10, C.sky, "the evening sky")
    at(10, 300, C.street, "the street")
    at(L.CHOICE.x + 6, L.CHOICE.y[2] + 6, C.sky, "the choices are gone")
    at(L.GIRL.x + 64, L.GIRL.y + 200, { 200, 60, 80 }, "she is still there")
    local ink = rows_with(L.BOX.x + 16, L.BOX.y + 12, L.BOX.x + L.BOX.w - 16, L.BOX.y + L.BOX.h - 12, C.ink)
    t.eq(#ink > 0 and ink[#ink] - ink[1] > 30, true, "the new line wraps too")
  end
end

arg = { [0] = example, assets }
dofile(example)
t.list(seen, "stages", { "choice", "blinked", "chosen", "street" })
t.eq(#host.messages(), 0, "the scene makes no reports")
