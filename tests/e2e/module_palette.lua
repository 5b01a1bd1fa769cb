-- vwPalette: the 8-bit palette from a bitmap, seen through the colour values
-- of vsText and vsGetPixel; vwFont's statuses. Run with --display 1024x768x8.
--   kgr run module_palette.lua -- OUTPUT_FOLDER
local t = require "e2e"
local s = require "colour_support"

local out = assert(arg[1], "output folder")
os.execute("mkdir -p '" .. out .. "'")
local red = { [100] = 0xFF0000, [5] = 0xFF0000, [120] = 0x00FF00 }
local eight = s.write_bitmap(out .. "/palette8.bmp", 8, 4, 2, red, 100)
local deep = s.write_bitmap(out .. "/palette24.bmp", 24, 4, 2, 0x123456)

s.open_view(8)
vwFont("DejaVu Sans", -32, 700, 0)

-- The index text is drawn in ends up where the palette puts its colour.
local function drawn_index(index)
  t.results("vsCreate", { 0 }, vsCreate(1, 60, 40))
  t.results("vsText", { 0 }, vsText(1, 0, 0, 60, 40, "HH", index, 0))
  local counts, best, bestCount = {}, nil, 0
  for _, row in ipairs(s.pixels(1, 0, 0, 60, 40)) do
    for _, v in ipairs(row) do
      if v ~= 0 then
        counts[v] = (counts[v] or 0) + 1
        if counts[v] > bestCount then best, bestCount = v, counts[v] end
      end
    end
  end
  return best
end

-- Without a palette every colour value is black: nothing shows on black.
t.eq(drawn_index(100), nil, "no palette: colour 100 is black")

host.loader(function() return false end)
t.results("vwPalette refused", { 1 }, vwPalette(eight))
host.loader(nil)
s.texts("refusal", {})

t.results("vwPalette", { 0 }, vwPalette(eight))
s.texts("vwPalette", {})
-- Entry 100 is the bitmap's red; the first match for red is entry 100 itself.
t.eq(drawn_index(100), 100, "colour 100 draws as index 100")
t.eq(drawn_index(120), 120, "colour 120 draws as index 120")
-- Entry 5 stays a system colour (dark), whatever the bitmap says there.
t.eq(drawn_index(5), 5, "entry 5 is the system's")
-- Values outside 0-255 are black.
t.eq(drawn_index(300), nil, "colour 300 is black")

-- A bitmap without a colour table fails quietly and leaves no palette.
t.results("vwPalette of a 24-bit bitmap", { 0 }, vwPalette(deep))
t.eq(drawn_index(100), nil, "no palette after a failed load")
t.results("vwPalette", { 0 }, vwPalette(eight))
t.results("vwPalette of a missing file", { 0 }, vwPalette(out .. "/missing.bmp"))
host.messages()
t.eq(drawn_index(100), nil, "no palette after a missing file")

-- A name that does not fit the loader's buffer cannot be opened.
local long = out .. "/" .. string.rep("n", 300) .. ".bmp"
t.results("vwPalette with a name too long", { 1 }, vwPalette(long))
s.texts("name too long", { "[ File Open Err] : " .. long })

t.results("vwFont", { 0 }, vwFont("DejaVu Sans", -16, 700, 1))
t.results("vwFont, unknown face", { 0 }, vwFont("No Such Face", 12, 0, 0))
s.texts("end", {})
