-- Drawing, copies, colour values, text, palette and font of the real module,
-- checked against what a script is promised: the report sequence of every
-- index check (which index is checked first, which twice), statuses, the
-- drawn pixels, the wave copy's row shifts, the capture of the frame, the
-- colour round trip and pixel (0, 0) of the back surface, text placement and
-- measures, and the 8-bit palette.
--
--   kgr run vs_draw_text_palette.lua --display 1024x768xBITS -- OUT BITS
local t = require "e2e"

local out, bits = assert(arg[1], "output folder"), tonumber(arg[2] or "32")
assert(os.execute("mkdir -p '" .. out .. "'"))

local VS = "VisualStock::"
local TEXT = {}
for _, n in ipairs { 1, 4, 5 } do TEXT[n] = require("module_texts").report_utf8(0, n) end
local function texts(what, expected)
  local want = {}
  for i, e in ipairs(expected) do want[i] = type(e) == "number" and TEXT[e] or e end
  t.list(host.messages(), what .. ": texts", want)
end

local function write(path, bytes)
  local f = assert(io.open(path, "wb"))
  f:write(bytes)
  f:close()
  return path
end

-- An 8-bit bitmap (colours: index -> 0x00RRGGBB) or a 24-bit one of one colour.
local function bitmap(path, depth, colours, colour)
  local w, h = 4, 2
  local stride = ((w * depth + 31) // 32) * 4
  local palette, row = "", nil
  if depth == 8 then
    local parts = {}
    for i = 0, 255 do parts[#parts + 1] = string.pack("<I4", colours[i] or 0) end
    palette = table.concat(parts)
    row = string.rep("\0", stride)
  else
    row = string.rep(string.char(colour & 0xFF, (colour >> 8) & 0xFF, colour >> 16), w) .. string.rep("\0", stride - 3 * w)
  end
  local pixels = string.rep(row, h)
  local off = 54 + #palette
  return write(path, "BM" .. string.pack("<I4I2I2I4", off + #pixels, 0, 0, off)
    .. string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, w, h, 1, depth, 0, #pixels, 0, 0, depth == 8 and 256 or 0, 0)
    .. palette .. pixels)
end

local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
t.results("vwCreate", { 0 }, vwCreate("checks", 320, 240, 1 | depthBit))
host.messages()

local function px(index, x, y)
  local status, v = vsGetPixel(index, x, y)
  t.eq(status, 0, "vsGetPixel status")
  return v
end
local function screen(index, w, h, value)
  t.results("vsCreate " .. index, { 0 }, vsCreate(index, w, h))
  t.results("vsClear " .. index, { 0 }, vsClear(index, value))
end
local function expect_rect(what, index, x0, y0, w, h, value)
  for y = y0, y0 + h - 1 do
    for x = x0, x0 + w - 1 do t.eq(px(index, x, y), value, string.format("%s (%d, %d)", what, x, y)) end
  end
end

-- ---- colour values ------------------------------------------------------------------
local function rgb(r, g, b)
  local status, v = calcRGB(r, g, b)
  t.eq(status, 0, "calcRGB status")
  return v
end
if bits == 8 then
  t.results("calcRGB in the palette mode", { 0, 0 }, calcRGB(255, 255, 255))
else
  t.eq(rgb(256 + 255, 0, 0), rgb(255, 0, 0), "only the low 8 bits count")
  t.eq(rgb(0, -256 + 255, 512), rgb(0, 255, 0), "negative and large components")
  t.eq(rgb(0, 0, 0), 0, "black")
end
-- Palette indices stand for colours in the 8-bit mode (no palette: all black).
local A, B, C = 1, 2, 3
if bits ~= 8 then A, B, C = rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 255, 0) end

-- vsClear takes the value unchanged and ignores the clip.
screen(1, 16, 16, 0)
t.results("vsClip", { 0 }, vsClip(1, 2, 2, 4, 4))
t.results("vsClear with a clip", { 0 }, vsClear(1, A))
expect_rect("vsClear fills the whole surface", 1, 0, 0, 16, 16, A)

-- ---- index checks -------------------------------------------------------------------
local OUT, EMPTY = 1024, 900
screen(2, 16, 16, B)
texts("set-up", {})
local cases = {
  { "vsClear out", { 1 }, { 4, 5 }, function() return vsClear(OUT, 0) end },
  { "vsClear empty", { 1 }, { 5 }, function() return vsClear(EMPTY, 0) end },
  { "vsLine out", { 1 }, { 4, 5 }, function() return vsLine(-1, 0, 0, 5, 5, 0) end },
  { "vsBox empty", { 1 }, { 5 }, function() return vsBox(EMPTY, 0, 0, 5, 5, 0, 1) end },
  -- Source first, then destination.
  { "vsCopy", { 1 }, { 5, 4, 5 }, function() return vsCopy(OUT, 0, 0, 4, 4, EMPTY, 0, 0, 4, 4, 0) end },
  { "vsCopyChip", { 1 }, { 5, 4, 5 }, function() return vsCopyChip(OUT, 0, 0, EMPTY, 0, 0) end },
  { "vsCopyRaster", { 1 }, { 5, 4, 5 }, function() return vsCopyRaster(OUT, 0, 0, EMPTY, 0, 0, 4, 4, 1, 1, 0) end },
  { "vsCopyFormat", { 1 }, { 5, 4, 5 }, function() return vsCopyFormat(OUT, 0, 0, EMPTY, 0, 0, out .. "/none") end },
  { "vsCopyFormatPack", { 1 }, { 5, 4, 5 },
    function() return vsCopyFormatPack(OUT, 0, 0, EMPTY, 0, 0, "m", out .. "/none.pak") end },
  -- The destination a second time.
  { "vsCopyBlend", { 1 }, { 5, 4, 5, 4, 5 }, function() return vsCopyBlend(OUT, 0, 0, EMPTY, 0, 0, 4, 4, 50) end },
  -- The destination first, and again after the source.
  { "vsCopyBrightness", { 1 }, { 4, 5, 5, 4, 5 }, function() return vsCopyBrightness(OUT, 0, 0, EMPTY, 0, 0, 4, 4) end },
  { "vsCopyNega", { 1 }, { 5, 4, 5 }, function() return vsCopyNega(OUT, 0, 0, EMPTY, 0, 0, 4, 4) end },
  { "vsCopyBlend bad destination", { 1 }, { 4, 5, 4, 5 }, function() return vsCopyBlend(OUT, 0, 0, 2, 0, 0, 4, 4, 50) end },
  { "vsCopyBrightness empty destination", { 1 }, { 5, 5 },
    function() return vsCopyBrightness(EMPTY, 0, 0, 2, 0, 0, 4, 4) end },
  { "vsCopyNega bad source", { 1 }, { 4, 5 }, function() return vsCopyNega(1, 0, 0, -5, 0, 0, 4, 4) end },
  { "vsCopy bad source", { 1 }, { 4, 5 }, function() return vsCopy(1, 0, 0, 4, 4, OUT, 0, 0, 4, 4, 0) end },
  { "vsCopyScreen out", { 0 }, { 4, 5 }, function() return vsCopyScreen(OUT) end },
  { "vsCopyScreen empty", { 0 }, { 5 }, function() return vsCopyScreen(EMPTY) end },
  { "vsText out", { 1 }, { 4, 5 }, function() return vsText(OUT, 0, 0, 9, 9, "x", 0, 0) end },
  { "vsText empty", { 1 }, { 5 }, function() return vsText(EMPTY, 0, 0, 9, 9, "x", 0, 0) end },
  { "vsGetTextWidth out", { 1, 0 }, { 4, 5 }, function() return vsGetTextWidth(-1, "x") end },
  { "vsGetTextHeight empty", { 1, 0 }, { 5 }, function() return vsGetTextHeight(EMPTY, "x") end },
}
for _, c in ipairs(cases) do
  t.results(c[1], c[2], c[4]())
  texts(c[1], c[3])
end
expect_rect("nothing drawn by failed copies", 1, 0, 0, 16, 16, A)

-- The network loader runs before the index checks; a refusal is silent.
host.loader(function() return false end)
t.results("vsCopyFormat refused", { 2 }, vsCopyFormat(OUT, 0, 0, OUT, 0, 0, "m"))
t.results("vsCopyFormatPack refused", { 2 }, vsCopyFormatPack(OUT, 0, 0, OUT, 0, 0, "m", "p"))
t.results("vwPalette refused", { 1 }, vwPalette("p.bmp"))
host.loader(nil)
texts("refusals", {})

-- A missing mask file: only the loader's message.
local missing = out .. "/no_mask.bin"
t.results("vsCopyFormat missing file", { 1 }, vsCopyFormat(1, 0, 0, 2, 0, 0, missing))
texts("vsCopyFormat missing file", { "[ File Open Err] : " .. missing })

-- ---- 8 bits: the kernels refuse, the palette decides colours --------------------------
if bits == 8 then
  local mask = write(out .. "/m8.bin", string.pack("<i4i4", 2, 1) .. "\xFF\xFF")
  t.results("vsCopyBlend 8 bits", { 1 }, vsCopyBlend(1, 0, 0, 2, 0, 0, 4, 4, 0))
  t.results("vsCopyBrightness 8 bits", { 1 }, vsCopyBrightness(1, 0, 0, 2, 0, 0, 4, 4))
  t.results("vsCopyNega 8 bits", { 1 }, vsCopyNega(1, 0, 0, 2, 0, 0, 4, 4))
  t.results("vsCopyFormat 8 bits", { 1 }, vsCopyFormat(1, 0, 0, 2, 0, 0, mask))
  expect_rect("kernels draw nothing in 8 bits", 1, 0, 0, 4, 4, A)
  texts("8-bit kernels", {})
  -- Plain copies still work on palette indices, inside the destination's clip (2, 2, 6, 6).
  t.results("vsCopy 8 bits", { 0 }, vsCopy(1, 1, 1, 2, 2, 2, 0, 0, 2, 2, 0))
  t.eq(px(1, 2, 2), B, "vsCopy 8 bits")
  t.eq(px(1, 1, 1), A, "vsCopy 8 bits: the destination's clip")

  local colour = 0x123456
  local eight = bitmap(out .. "/pal8.bmp", 8, { [5] = colour, [100] = colour, [101] = 0x654321 })
  local deep = bitmap(out .. "/pal24.bmp", 24, nil, 0x123456)
  local function boxed(value)
    screen(3, 8, 8, 200)
    t.results("vsBox", { 0 }, vsBox(3, 0, 0, 8, 8, value, 1))
    return px(3, 4, 4)
  end
  t.eq(boxed(100), 0, "no palette: every colour is black")
  t.results("vwPalette", { 0 }, vwPalette(eight))
  texts("vwPalette", {})
  t.eq(boxed(100), 100, "entry 100 from the bitmap")
  t.eq(boxed(101), 101, "entry 101 from the bitmap")
  t.eq(boxed(5), 5, "entry 5 stays the system's")
  t.eq(boxed(300), 0, "a value outside 0-255 is black")
  t.eq(boxed(-1), 0, "-1 is black")
  -- A 24-bit bitmap fails quietly and leaves no palette.
  t.results("vwPalette 24-bit bitmap", { 0 }, vwPalette(deep))
  texts("vwPalette 24-bit bitmap", {})
  t.eq(boxed(100), 0, "no palette after a failed load")
  t.results("vwPalette again", { 0 }, vwPalette(eight))
  t.eq(boxed(101), 101, "palette back")
  t.results("vwFont 8 bits", { 0 }, vwFont("DejaVu Sans", -16, 700, 1))
  t.results("vsText 8 bits", { 0 }, vsText(3, 0, 0, 8, 8, "x", 101, 0))
  texts("8 bits", {})
  print("drawing, text and palette checks passed in 8 bits")
  return
end

-- ---- 16, 24, 32 bits ------------------------------------------------------------------
t.results("vwPalette outside the palette mode", { 0 }, vwPalette(bitmap(out .. "/p8.bmp", 8, {})))
texts("vwPalette outside the palette mode", {})

-- The colour round trip: what a line or box is drawn with reads back unchanged.
for _, c in ipairs { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 255 }, { 128, 64, 32 }, { 8, 4, 248 } } do
  local v = rgb(c[1], c[2], c[3])
  screen(3, 4, 4, 0)
  t.results("vsBox", { 0 }, vsBox(3, 0, 0, 4, 4, v, 1))
  t.eq(px(3, 1, 1), v, string.format("round trip of (%d, %d, %d)", c[1], c[2], c[3]))
  t.results("vsClear", { 0 }, vsClear(3, v))
  t.eq(px(3, 2, 2), v, "vsClear value")
end

-- Lines leave the end point out.
screen(3, 16, 4, 0)
t.results("vsLine", { 0 }, vsLine(3, 0, 0, 10, 0, A))
expect_rect("vsLine", 3, 0, 0, 10, 1, A)
t.eq(px(3, 10, 0), 0, "end point left out")
expect_rect("vsLine row 1", 3, 0, 1, 16, 1, 0)

-- Boxes: a one-pixel frame inside the rectangle, or filled.
screen(3, 10, 10, 0)
t.results("vsBox frame", { 0 }, vsBox(3, 2, 2, 5, 4, B, 0))
for y = 0, 9 do
  for x = 0, 9 do
    local inside = x >= 2 and x <= 6 and y >= 2 and y <= 5
    local edge = inside and (x == 2 or x == 6 or y == 2 or y == 5)
    t.eq(px(3, x, y), edge and B or 0, string.format("frame (%d, %d)", x, y))
  end
end
t.results("vsBox filled", { 0 }, vsBox(3, 2, 2, 5, 4, C, 1))
expect_rect("filled", 3, 2, 2, 5, 4, C)
t.eq(px(3, 7, 2), 0, "right of the box")
t.eq(px(3, 2, 6), 0, "below the box")

-- ---- plain copies ---------------------------------------------------------------------
-- Screen 4: 4 x 4, left half A, right half B.
screen(4, 4, 4, A)
vsBox(4, 2, 0, 2, 4, B, 1)
screen(5, 8, 8, C)
t.results("vsCopy stretched", { 0 }, vsCopy(5, 0, 0, 8, 8, 4, 0, 0, 4, 4, 0))
expect_rect("stretched left", 5, 0, 0, 4, 8, A)
expect_rect("stretched right", 5, 4, 0, 4, 8, B)
-- The source's clip: only the pixels inside it, to the same place.
screen(6, 100, 100, A)
t.results("vsClip 6", { 0 }, vsClip(6, 10, 10, 40, 40))
screen(7, 100, 100, B)
t.results("vsCopy clipped", { 0 }, vsCopy(7, 0, 0, 100, 100, 6, 0, 0, 100, 100, 0))
for _, p in ipairs { { 5, 5, B }, { 9, 10, B }, { 10, 10, A }, { 49, 49, A }, { 50, 49, B }, { 30, 50, B }, { 99, 99, B } } do
  t.eq(px(7, p[1], p[2]), p[3], string.format("clipped copy (%d, %d)", p[1], p[2]))
end
-- Keyed without a transparent colour copies every pixel; with one, those stay.
screen(5, 4, 4, C)
t.results("vsCopy keyed, no key", { 0 }, vsCopy(5, 0, 0, 4, 4, 4, 0, 0, 4, 4, 1))
t.eq(px(5, 0, 0), A, "keyed, no key: left")
t.eq(px(5, 3, 0), B, "keyed, no key: right")
t.results("vsMask", { 0 }, vsMask(4, A))
screen(5, 4, 4, C)
t.results("vsCopy keyed", { 0 }, vsCopy(5, 0, 0, 4, 4, 4, 0, 0, 4, 4, 1))
t.eq(px(5, 0, 0), C, "keyed: transparent pixel stays")
t.eq(px(5, 3, 0), B, "keyed: other pixel copied")
t.results("vsCopy unkeyed", { 0 }, vsCopy(5, 0, 0, 4, 4, 4, 0, 0, 4, 4, 0))
t.eq(px(5, 0, 0), A, "unkeyed ignores the key")
t.results("vsMask off", { 0 }, vsMask(4, -1))
-- Entirely outside: nothing drawn, status 0.
t.results("vsCopy outside", { 0 }, vsCopy(5, 100, 100, 4, 4, 4, 0, 0, 4, 4, 0))
texts("plain copies", {})

-- Chips.
t.results("vsCopyChip without chips", { 1 }, vsCopyChip(5, 0, 0, 4, 0, 0))
texts("vsCopyChip without chips", { 5 })
t.results("vsChip", { 0 }, vsChip(4, 2, 2))
for _, chip in ipairs { 4, -1 } do
  t.results("vsCopyChip outside the grid " .. chip, { 1 }, vsCopyChip(5, 0, 0, 4, chip, 0))
  texts("vsCopyChip outside the grid", { 1 })
end
screen(5, 4, 4, C)
t.results("vsCopyChip 3", { 0 }, vsCopyChip(5, 1, 1, 4, 3, 0))
expect_rect("chip 3 (right half)", 5, 1, 1, 2, 2, B)
t.eq(px(5, 0, 0), C, "beside the chip")
t.eq(px(5, 3, 3), C, "beside the chip")
t.results("vsCopyChip 0", { 0 }, vsCopyChip(5, 2, 0, 4, 0, 0))
expect_rect("chip 0 (left half)", 5, 2, 0, 2, 2, A)

-- ---- the wave copy ----------------------------------------------------------------------
local function trunc(x) return x >= 0 and math.floor(x) or math.ceil(x) end
local function tdiv(a, b) return trunc(a / b) end
local function tmod(a, b) return a - tdiv(a, b) * b end
local PI = 3.141592654
local function shift(k, h, amplitude, waves, phase)
  if waves == 0 then return amplitude end
  local p = tdiv(h, waves)
  if p == 0 then return amplitude end
  local r = tmod(phase + k, p)
  local angle = r == 0 and PI or r * PI / tdiv(p, 2)
  return amplitude + trunc(math.sin(angle) * amplitude)
end
-- Screen 8: 3 x 100, column 0 is the marker B, the rest A.
screen(8, 3, 100, A)
vsBox(8, 0, 0, 1, 100, B, 1)
local function marker(y)
  for x = 0, 39 do if px(9, x, y) == B then return x end end
end
local function wave(what, amplitude, waves, phase, expected)
  screen(9, 40, 100, C)
  t.results(what, { 0 }, vsCopyRaster(9, 2, 0, 8, 0, 0, 3, 100, amplitude, waves, phase))
  for k = 0, 99 do
    local want = expected and expected[k] or (2 + shift(k, 100, amplitude, waves, phase))
    t.eq(marker(k), want, string.format("%s: row %d", what, k))
  end
end
wave("amplitude 0", 0, 3, 7)
wave("waves 1", 8, 1, 0)
t.eq(shift(0, 100, 8, 1, 0), 8, "row 0 by the amplitude")
t.eq(shift(25, 100, 8, 1, 0), 16, "row 25 by twice the amplitude")
t.eq(shift(50, 100, 8, 1, 0), 8, "row 50 by the amplitude")
t.eq(shift(75, 100, 8, 1, 0), 0, "row 75 not moved")
local same = {}
for k = 0, 99 do same[k] = 2 + shift(k, 100, 8, 1, 0) end
wave("phase 100 as phase 0", 8, 1, 100, same)
wave("waves 3 phase 5", 6, 3, 5)
wave("negative waves", 6, -2, -9)
-- No period fits: no division by zero, status 0.
screen(9, 40, 100, C)
t.results("waves 0", { 0 }, vsCopyRaster(9, 2, 0, 8, 0, 0, 3, 100, 4, 0, 0))
t.results("waves above h", { 0 }, vsCopyRaster(9, 2, 0, 8, 0, 0, 3, 100, 4, 101, 0))
t.results("h 0", { 0 }, vsCopyRaster(9, 2, 0, 8, 0, 0, 3, 0, 4, 1, 0))
t.results("rows outside", { 0 }, vsCopyRaster(9, 38, 90, 8, 0, 0, 3, 100, 4, 1, 0))
texts("wave copy", {})

-- ---- kernel copies -------------------------------------------------------------------------
local ALL = bits == 16 and 0xFFFF or 0xFFFFFF
local function pair()
  screen(10, 4, 4, A)
  screen(11, 4, 4, B)
end
pair()
t.results("vsCopyBlend 100", { 0 }, vsCopyBlend(11, 0, 0, 10, 0, 0, 4, 4, 100))
expect_rect("percent 100 leaves the destination", 11, 0, 0, 4, 4, B)
t.results("vsCopyBlend 0", { 0 }, vsCopyBlend(11, 0, 0, 10, 0, 0, 2, 2, 0))
expect_rect("percent 0 gives the source", 11, 0, 0, 2, 2, A)
t.eq(px(11, 2, 2), B, "outside the rectangle")
pair()
t.results("vsMask 10", { 0 }, vsMask(10, A))
t.results("vsCopyBlend keyed", { 0 }, vsCopyBlend(11, 0, 0, 10, 0, 0, 4, 4, 0))
expect_rect("transparent source pixels leave the destination", 11, 0, 0, 4, 4, B)
t.results("vsMask 10 off", { 0 }, vsMask(10, -1))
pair()
t.results("vsCopyBrightness", { 0 }, vsCopyBrightness(11, 1, 1, 10, 0, 0, 2, 2))
expect_rect("red + blue", 11, 1, 1, 2, 2, rgb(255, 0, 255))
t.eq(px(11, 0, 0), B, "outside the added rectangle")
pair()
t.results("vsCopyNega", { 0 }, vsCopyNega(11, 0, 0, 10, 0, 0, 3, 3))
-- Read back through GDI: the spare bit of 5-5-5 does not show.
expect_rect("negative", 11, 0, 0, 3, 3, (~A) & ALL & rgb(255, 255, 255))
t.eq(px(11, 3, 3), B, "outside the negative")
-- Half outside the destination: only the inside part.
pair()
t.results("vsCopyBlend half outside", { 0 }, vsCopyBlend(11, 2, 2, 10, 0, 0, 4, 4, 0))
expect_rect("half outside", 11, 2, 2, 2, 2, A)
t.eq(px(11, 1, 1), B, "before the half outside")
-- A mask file: 255 gives the source, 0 keeps the destination.
local mask = write(out .. "/m.bin", string.pack("<i4i4", 2, 2) .. "\xFF\x00\x00\xFF")
pair()
t.results("vsCopyFormat", { 0 }, vsCopyFormat(11, 1, 1, 10, 0, 0, mask))
t.eq(px(11, 1, 1), A, "mask 255")
t.eq(px(11, 2, 1), B, "mask 0")
t.eq(px(11, 1, 2), B, "mask 0")
t.eq(px(11, 2, 2), A, "mask 255")
t.eq(px(11, 0, 0), B, "outside the mask")
texts("kernel copies", {})

-- ---- text ----------------------------------------------------------------------------------
local WHITE = rgb(255, 255, 255)
t.results("vwFont", { 0 }, vwFont("DejaVu Sans", -16, 0, 0))
screen(12, 200, 60, 0)
local function measure(fn, text)
  local status, v = fn(12, text)
  t.eq(status, 0, "measure status")
  return v
end
local line = measure(vsGetTextHeight, "A")
t.eq(measure(vsGetTextHeight, ""), line, "the empty string has the line height")
t.eq(line >= 16 and line <= 24, true, "line height " .. line)
t.eq(measure(vsGetTextWidth, ""), 0, "empty width")
local word = measure(vsGetTextWidth, "Hello")
local long = string.rep("Hello ", 12)
t.eq(measure(vsGetTextWidth, long) > 200, true, "one-line width of a long text")
t.eq(measure(vsGetTextHeight, long), line, "one line high")
local function ink(x, y, w, h, text, alignment)
  screen(12, 200, 60, 0)
  t.results("vsText", { 0 }, vsText(12, x, y, w, h, text, WHITE, alignment))
  local l, tp, r, b, exact = math.huge, math.huge, -1, -1, 0
  for yy = 0, 59 do
    for xx = 0, 199 do
      local v = px(12, xx, yy)
      if v ~= 0 then
        l, r, tp, b = math.min(l, xx), math.max(r, xx), math.min(tp, yy), math.max(b, yy)
        if v == WHITE then exact = exact + 1 end
      end
    end
  end
  return l, tp, r, b, exact
end
local l, top, r, b, exact = ink(0, 0, 200, 60, "Hello", 0)
t.eq(l <= 3 and top <= 6 and exact > 0, true, string.format("left: ink (%d, %d), %d exact", l, top, exact))
t.eq(r - l + 1 <= word and r - l + 1 >= word - 6, true, "ink as wide as the measure")
local l3 = ink(0, 0, 200, 60, "Hello", 3)
t.eq(l3, l, "alignment 3 is left")
l, _, r = ink(0, 0, 200, 60, "Hello", 1)
t.eq(r >= 194 and r <= 199, true, "right: ink to " .. r)
l, _, r = ink(0, 0, 200, 60, "Hello", 2)
t.eq(math.abs((l + r) / 2 - 100) <= 3, true, string.format("centre: ink %d..%d", l, r))
l, top = ink(40, 20, 100, 30, "Hello", 0)
t.eq(l >= 40 and l <= 43 and top >= 20, true, "inside the rectangle")
-- Wider than the rectangle: wrapped at the spaces.
local _, _, _, one = ink(0, 0, 200, 60, "ab cd ef", 0)
local _, _, wr, two = ink(0, 0, 40, 60, "ab cd ef", 0)
t.eq(one < line and two >= line and wr < 40, true, string.format("wrapped: %d, %d, %d", one, two, wr))
-- Far-off rectangle: no failure.
t.results("vsText far off", { 0 }, vsText(12, 0x7FFFFFF0, 0, 0x7FFFFFF0, 10, "x", WHITE, 2))
-- Bold, italic and a replaced font.
t.results("vwFont bold italic", { 0 }, vwFont("DejaVu Sans", -16, 700, 1))
t.eq(measure(vsGetTextWidth, "Hello") > word, true, "bold is wider")
t.results("vwFont larger", { 0 }, vwFont("DejaVu Sans", -32, 0, 0))
t.eq(measure(vsGetTextHeight, "A") > line, true, "a larger font replaces the first")
t.results("vwFont unknown", { 0 }, vwFont("No Such Face At All", 12, 0, 0))
t.eq(measure(vsGetTextWidth, "Hello") > 0, true, "nearest match measures")
texts("text", {})

-- ---- the capture of the frame, and pixel (0, 0) of the back surface ------------------------
screen(13, 320, 240, A)
vsBox(13, 160, 0, 160, 240, B, 1)
t.results("vwSetBackVs", { 0 }, vwSetBackVs(13))
t.results("vwDisplay", { 0 }, vwDisplay())
screen(14, 160, 120, C)
t.results("vsCopyScreen", { 0 }, vsCopyScreen(14))
for _, p in ipairs { { 0, 0, A }, { 78, 60, A }, { 82, 60, B }, { 159, 119, B }, { 10, 110, A } } do
  t.eq(px(14, p[1], p[2]), p[3], string.format("captured frame (%d, %d)", p[1], p[2]))
end
-- Conversions put pixel (0, 0) of the back surface back.
rgb(1, 2, 3)
rgb(200, 100, 50)
vsLine(12, 0, 0, 5, 5, C)
vsText(12, 0, 0, 50, 20, "x", B, 0)
vsGetPixel(12, 1, 1)
screen(15, 320, 240, C)
t.results("vsCopyScreen whole", { 0 }, vsCopyScreen(15))
t.eq(px(15, 0, 0), A, "pixel (0, 0) of the back surface kept")
t.eq(px(15, 319, 0), B, "the frame's right edge")
texts("capture", {})

-- ---- lost surfaces ---------------------------------------------------------------------------
pair()
host.lose_surfaces()
-- The kernel copies do not restore: their locks fail, quietly.
t.results("vsCopyBlend lost", { 1 }, vsCopyBlend(11, 0, 0, 10, 0, 0, 4, 4, 0))
t.results("vsCopyNega lost", { 1 }, vsCopyNega(11, 0, 0, 10, 0, 0, 4, 4))
t.results("vsCopyBrightness lost", { 1 }, vsCopyBrightness(11, 0, 0, 10, 0, 0, 4, 4))
t.results("vsGetTextWidth lost", { 0, 0 }, vsGetTextWidth(11, "Hello"))
t.results("vsText lost", { 0 }, vsText(11, 0, 0, 4, 4, "x", WHITE, 0))
texts("lost", {})
-- Operations that make their screen ready restore it (system memory keeps its
-- pixels). The back surface stays lost: colour values convert to black.
t.results("vsLine restores", { 0 }, vsLine(11, 0, 0, 1, 0, C))
t.eq(px(11, 0, 0), 0, "line after the restore, black")
t.eq(px(11, 1, 0), B, "pixels kept")
t.results("vsCopy restores", { 0 }, vsCopy(11, 0, 1, 4, 1, 10, 0, 0, 4, 1, 0))
expect_rect("copy after the restore", 11, 0, 1, 4, 1, A)
t.results("vsCopyBlend after the restore", { 0 }, vsCopyBlend(11, 0, 2, 10, 0, 0, 4, 1, 0))
expect_rect("blend after the restore", 11, 0, 2, 4, 1, A)
texts("restored", {})
print("drawing, text and palette checks passed in " .. bits .. " bits")
