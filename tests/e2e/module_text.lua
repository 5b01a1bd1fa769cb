-- vsText, vsGetTextWidth, vsGetTextHeight and vwFont on a 32-bit view:
-- statuses, reports, measures and where the text lands.
local t = require "e2e"
local s = require "colour_support"

local SAMPLE = require("module_texts").SAMPLE
local SJIS_GOTHIC, SJIS_MINCHO = SAMPLE.GOTHIC, SAMPLE.MINCHO -- ＭＳ ゴシック, ＭＳ 明朝
local NIHONGO, HELLO_WORLD = SAMPLE.NIHONGO, SAMPLE.HELLO_WORLD -- 日本語, こんにちは、世界

s.open_view(32, 400, 200)
local _, WHITE = calcRGB(255, 255, 255)

-- Index checks: outside the table both reports, an empty entry the second.
for _, index in ipairs { 1024, -1 } do
  t.results("vsText " .. index, { 1 }, vsText(index, 0, 0, 10, 10, "x", 0, 0))
  s.texts("vsText " .. index, { s.INDEX_OUT, s.NOT_VALID })
  t.results("vsGetTextWidth " .. index, { 1, 0 }, vsGetTextWidth(index, "x"))
  s.texts("vsGetTextWidth " .. index, { s.INDEX_OUT, s.NOT_VALID })
  t.results("vsGetTextHeight " .. index, { 1, 0 }, vsGetTextHeight(index, "x"))
  s.texts("vsGetTextHeight " .. index, { s.INDEX_OUT, s.NOT_VALID })
end
t.results("vsText on an empty entry", { 1 }, vsText(3, 0, 0, 10, 10, "x", 0, 0))
s.texts("vsText on an empty entry", { s.NOT_VALID })
t.results("vsGetTextWidth on an empty entry", { 1, 0 }, vsGetTextWidth(3, "x"))
t.results("vsGetTextHeight on an empty entry", { 1, 0 }, vsGetTextHeight(3, "x"))
s.texts("measures on an empty entry", { s.NOT_VALID, s.NOT_VALID })

local function width(text) local st, w = vsGetTextWidth(1, text); t.eq(st, 0, "width status"); return w end
local function height(text) local st, h = vsGetTextHeight(1, text); t.eq(st, 0, "height status"); return h end
local function font(face, h, weight, italic)
  t.results("vwFont", { 0 }, vwFont(face, h, weight, italic))
end

-- Without vwFont the device context's own font draws and measures.
t.results("vsCreate", { 0 }, vsCreate(1, 200, 40))
t.eq(width("Hello") > 0, true, "default font width")
t.results("vsText, default font", { 0 }, vsText(1, 0, 0, 200, 40, "Hello", WHITE, 0))
t.eq(s.ink(s.pixels(1, 0, 0, 200, 40), 0) ~= nil, true, "default font draws")

font("DejaVu Sans", -16, 0, 0)
local line = height("A")
t.eq(height(""), line, "the empty string has the line height")
t.eq(line >= 16 and line <= 24, true, "line height of a 16-pixel font: " .. line)
t.eq(width(""), 0, "empty width")
local hello = width("Hello")
t.eq(hello > 20 and hello < 60, true, "width of Hello: " .. hello)
-- One line, however long, even where vsText would wrap it.
local long = string.rep("Hello ", 20)
t.eq(width(long) > 400, true, "one-line width of a long text: " .. width(long))
t.eq(height(long), line, "one-line height of a long text")

-- Height: negative for the character height, positive for the cell height.
font("DejaVu Sans", -32, 0, 0)
local char32 = height("A")
font("DejaVu Sans", 32, 0, 0)
local cell32 = height("A")
t.eq(char32 > line, true, "a 32-pixel font is taller than a 16-pixel one")
t.eq(cell32 < char32, true, string.format("cell height 32 (%d) below character height 32 (%d)", cell32, char32))
t.eq(math.abs(cell32 - 32) <= 1, true, "cell height 32 measures " .. cell32)

-- Bold is wider than regular.
font("DejaVu Sans", -16, 0, 0)
local regular = width("Hello world")
font("DejaVu Sans", -16, 700, 1)
t.eq(width("Hello world") > regular, true, "bold italic is wider")

-- Placement in the rectangle: left, right, centre; any other value is left.
font("DejaVu Sans", -16, 0, 0)
local function draw(x, y, w, h, text, alignment)
  t.results("vsCreate", { 0 }, vsCreate(1, 200, 80))
  t.results("vsText", { 0 }, vsText(1, x, y, w, h, text, WHITE, alignment))
  return s.ink(s.pixels(1, 0, 0, 200, 80), 0, WHITE)
end
local l, top, r, b = draw(0, 0, 200, 40, "Hello", 0)
t.eq(l <= 3 and top < 8, true, string.format("left: ink from (%d, %d)", l, top))
t.eq(r - l + 1 <= hello and r - l + 1 >= hello - 6, true, "ink width matches the measure")
l, _, r = draw(0, 0, 200, 40, "Hello", 1)
t.eq(r >= 195, true, "right: ink ends at " .. r)
l, _, r = draw(0, 0, 200, 40, "Hello", 2)
t.eq(math.abs((l + r) / 2 - 100) <= 3, true, string.format("centre: ink %d..%d", l, r))
local l3 = draw(0, 0, 200, 40, "Hello", 3)
local l0 = draw(0, 0, 200, 40, "Hello", 0)
t.eq(l3, l0, "alignment 3 is left")
l, top = draw(50, 20, 100, 40, "Hello", 0)
t.eq(l >= 50 and l <= 53 and top >= 20, true, string.format("offset rectangle: ink from (%d, %d)", l, top))

-- Text wider than the rectangle wraps at spaces.
local _, _, _, oneLine = draw(0, 0, 200, 80, "alpha beta gamma", 0)
t.eq(oneLine < line, true, "fits on one line")
local _, _, wr, wrapped = draw(0, 0, 70, 80, "alpha beta gamma", 0)
t.eq(wrapped >= line and wr < 70, true, string.format("wrapped: ink to (%d, %d)", wr, wrapped))

-- Japanese: Shift-JIS face names and text.
font(SJIS_GOTHIC, -24, 0, 0)
local jp = width(NIHONGO)
t.eq(jp >= 60 and jp <= 80, true, "three full-width characters of 24 pixels: " .. jp)
t.eq(width(HELLO_WORLD) > jp, true, "a longer Japanese text is wider")
local jl, _, jr = draw(0, 0, 200, 40, NIHONGO, 0)
t.eq(jl ~= nil and jr - jl > 50, true, "Japanese text is drawn")
-- Japanese wraps between characters.
local _, _, _, jb = draw(0, 0, 60, 80, HELLO_WORLD, 0)
t.eq(jb >= height(NIHONGO), true, "Japanese text wraps: ink to row " .. jb)
font(SJIS_MINCHO, -24, 0, 0)
t.eq(width(NIHONGO) >= 60, true, "a Mincho face is found")

-- Bytes that are no Shift-JIS text are drawn as marks, never a failure.
t.results("vsText with a cut character", { 0 }, vsText(1, 0, 0, 200, 40, "ab\x81", WHITE, 0))
t.results("vsText with stray bytes", { 0 }, vsText(1, 0, 0, 200, 40, "\xFF\xFE\x80\xA0", WHITE, 2))
t.eq(select(1, vsGetTextWidth(1, "\x81")), 0, "measure of a cut character")

-- A lost surface is not restored by the text functions: nothing is drawn or
-- measured, and the status is still 0. Reading a pixel restores it.
font("DejaVu Sans", -16, 0, 0)
t.results("vsCreate", { 0 }, vsCreate(1, 200, 40))
host.lose_surfaces()
t.results("vsText on a lost surface", { 0 }, vsText(1, 0, 0, 200, 40, "Hello", WHITE, 0))
t.results("vsGetTextWidth on a lost surface", { 0, 0 }, vsGetTextWidth(1, "Hello"))
t.results("vsGetTextHeight on a lost surface", { 0, 0 }, vsGetTextHeight(1, "Hello"))
vsGetPixel(1, 0, 0)
t.results("vsGetTextWidth after the restore", { 0, hello }, vsGetTextWidth(1, "Hello"))

-- vwFont never fails the script.
t.results("vwFont with an empty face", { 0 }, vwFont("", 0, 0, 0))
t.eq(width("Hello") > 0, true, "default face still measures")
s.texts("text", {})
