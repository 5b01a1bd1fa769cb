-- calcRGB and the colour values of vsText and vsGetPixel in one display depth.
--   kgr run module_colour.lua -- BITS     (KGR_RGB555=1: the 16-bit display is 5-5-5)
local t = require "e2e"
local s = require "colour_support"

local bits = tonumber(arg[1])
local rgb555 = os.getenv("KGR_RGB555") == "1"

-- Nothing to convert before the view exists.
t.results("calcRGB before vwCreate", { 0, 0 }, calcRGB(255, 255, 255))

s.open_view(bits)

if bits == 8 then
  -- Scripts use palette indices in the 8-bit mode: calcRGB has nothing to give.
  t.results("calcRGB in 8 bits", { 0, 0 }, calcRGB(255, 0, 0))
  t.results("calcRGB in 8 bits, white", { 0, 0 }, calcRGB(255, 255, 255))
  s.texts("calcRGB in 8 bits", {})
  return
end

-- Expected pixel values: { colour, 5-6-5, 5-5-5, 24 and 32 bits }.
local cases = {
  { { 0, 0, 0 }, 0x0000, 0x0000, 0x000000 },
  { { 255, 0, 0 }, 0xF800, 0x7C00, 0xFF0000 },
  { { 0, 255, 0 }, 0x07E0, 0x03E0, 0x00FF00 },
  { { 0, 0, 255 }, 0x001F, 0x001F, 0x0000FF },
  { { 255, 255, 255 }, 0xFFFF, 0x7FFF, 0xFFFFFF },
  { { 0x12, 0x34, 0x56 }, 0x11AA, 0x08CA, 0x123456 },
  -- Only the low 8 bits of each component count.
  { { 256 + 255, 0, 0 }, 0xF800, 0x7C00, 0xFF0000 },
  { { -1, 256, 0x1FF }, 0xF81F, 0x7C1F, 0xFF00FF },
}
for _, c in ipairs(cases) do
  local want = bits == 16 and (rgb555 and c[3] or c[2]) or c[4]
  local r, g, b = table.unpack(c[1])
  t.results(string.format("calcRGB(%d, %d, %d)", r, g, b), { 0, want }, calcRGB(r, g, b))
end
s.texts("calcRGB", {})

-- A colour value drawn through GDI reads back as the same value.
t.results("vsCreate", { 0 }, vsCreate(1, 120, 40))
vwFont("DejaVu Sans", -32, 700, 0)
for _, c in ipairs { { 255, 255, 255 }, { 200, 40, 16 }, { 8, 160, 248 } } do
  local _, value = calcRGB(table.unpack(c))
  t.results("vsCreate again", { 0 }, vsCreate(1, 120, 40))
  t.results("vsText", { 0 }, vsText(1, 0, 0, 120, 40, "HHHH", value, 0))
  local l, _, _, _, exact = s.ink(s.pixels(1, 0, 0, 60, 40), 0, value)
  t.eq(l ~= nil, true, "text drawn in " .. value)
  t.eq(exact > 20, true, "pixels of exactly the value " .. value .. ": " .. exact)
end

-- The back surface's pixel (0, 0) lends itself to every conversion and comes
-- back as it was: a capture of the composed frame shows it.
if vwSetBackCol and vwDisplay and vsCopyScreen then
  local _, back = calcRGB(10, 200, 30)
  vwSetBackCol(back)
  vwDisplay()
  for i = 1, 20 do calcRGB(i, 255 - i, 7 * i) end
  vsText(1, 0, 0, 10, 10, "x", back, 0)
  t.results("vsCreate for the capture", { 0 }, vsCreate(2, 320, 240))
  t.results("vsCopyScreen", { 0 }, vsCopyScreen(2))
  t.results("pixel (0, 0) of the frame", { 0, back }, vsGetPixel(2, 0, 0))
end
s.texts("colour values", {})
