-- examples/opening.lua, headless: the movie from the pack shows its two colours
-- in the middle of the view, its sound reaches the output, and the title
-- screen follows. Arguments: the assets folder, the example.
local t = require "e2e"
local assets, example = arg[1], arg[2]

local seen, stages = "", {}
local function colour(x, y)
  local r, g, b = host.pixel(x, y)
  if b > 70 and r < 50 and g < 60 then return "N" end -- night blue (16, 32, 96)
  if r > 200 and g > 160 and b < 80 then return "G" end -- gold (240, 192, 32)
  return "?"
end
function SCENE_CHECK(name, L)
  if stages[#stages] ~= name then stages[#stages + 1] = name end
  if name == "playing" then
    local c = colour(L.W // 2, L.H // 2)
    if c ~= "?" and seen:sub(-1) ~= c then seen = seen .. c end
  elseif name == "played" then
    t.eq(seen, "NG", "the movie shows night blue, then gold, in the middle of the view")
    t.eq(L.sound > 44100, true, "a second of its sound reached the output: " .. L.sound .. " sample frames")
    t.eq(select(2, movIsExist()), 1, "the movie is still open")
  elseif name == "title" then
    local C = L.COLOURS
    t.results("the title's background", C.title_back, host.pixel(10, 10))
    t.results("where the movie was", C.title_back, host.pixel(L.W // 2 - 150, L.H // 2 + 100))
    local inked = 0
    for x = 200, 440, 2 do
      local r, g, b = host.pixel(x, 200)
      if r == C.title_ink[1] and g == C.title_ink[2] and b == C.title_ink[3] then inked = inked + 1 end
    end
    t.eq(inked > 5, true, "the title's text: " .. inked .. " inked points")
    t.results("the movie is closed", { 0, 0 }, movIsExist())
  end
end

arg = { [0] = example, assets }
dofile(example)
t.list(stages, "stages", { "playing", "played", "title" })
t.eq(#host.messages(), 0, "the opening makes no reports")
