-- Drawing and copies between virtual screens through the real module: the
-- index checks of every function with the bytes of their reports, statuses,
-- fills, lines, boxes, plain, clipped, stretched, keyed and chip copies, the
-- wave copy, the kernel copies with their exact values, mask files (short,
-- corrupt, missing, in a pack) and the capture of the frame.
--
--   kgr run module_drawing.lua --display 1024x768xBITS -- OUT BITS KGR
-- (KGR: the kgr program, to make a pack archive)
local t = require "e2e"

local out, bits, kgr = arg[1], tonumber(arg[2] or "32"), arg[3] or "kgr"
t.needs { "vsCopyBlend", "vsLine" }
assert(os.execute("mkdir -p '" .. out .. "'"))

local reports = t.reporter(0) -- VisualStock

local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
t.results("vwCreate", { 0 }, vwCreate("drawing", 320, 240, 1 | depthBit))
host.raw_messages()

-- ---- colours and the kernels' arithmetic, per channel --------------------------
local function rgb(r, g, b)
  local _, v = calcRGB(r, g, b)
  return v
end
-- Palette indices stand for colours in the 8-bit mode.
local BLACK, A, B, C = 0, 1, 2, 3
local MASKS = {}
if bits ~= 8 then
  BLACK, A, B, C = rgb(0, 0, 0), rgb(255, 0, 0), rgb(0, 0, 255), rgb(0, 255, 0)
  MASKS = { rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255) }
end
local kernels = require("kernel_formulas").new(MASKS)
local per_channel, blend, masked, add, nega = kernels.per_channel, kernels.blend, kernels.masked, kernels.add, kernels.nega

-- ---- helpers --------------------------------------------------------------------------
local function px(index, x, y)
  local status, v = vsGetPixel(index, x, y)
  t.eq(status, 0, "vsGetPixel(" .. index .. ", " .. x .. ", " .. y .. ") status")
  return v
end
local function expect_row(what, index, y, x0, values)
  for i, v in ipairs(values) do t.eq(px(index, x0 + i - 1, y), v, what .. " at " .. (x0 + i - 1) .. "," .. y) end
end
local function expect_all(what, index, x0, y0, w, h, value)
  for y = y0, y0 + h - 1 do
    for x = x0, x0 + w - 1 do t.eq(px(index, x, y), value, what .. " at " .. x .. "," .. y) end
  end
end
-- A screen of this size in one colour.
local function screen(index, w, h, value)
  t.results("vsCreate " .. index, { 0 }, vsCreate(index, w, h))
  t.results("vsClear " .. index, { 0 }, vsClear(index, value))
end
-- A rectangle of a screen set to one value, in every depth (through screen 99).
local function fill(index, x, y, w, h, value)
  screen(99, w, h, value)
  t.results("fill", { 0 }, vsCopy(index, x, y, w, h, 99, 0, 0, w, h, 0))
end
local function file(path, bytes)
  local f = assert(io.open(path, "wb"))
  f:write(bytes)
  f:close()
  return path
end

-- ---- index checks ---------------------------------------------------------------------
local GOOD, EMPTY = 1, 9
screen(GOOD, 40, 30, C)
local maskFile = file(out .. "/mask.bin", string.pack("<i4i4", 2, 2) .. "\xFF\xFF\xFF\xFF")
local packFile = out .. "/masks.pak"
assert(os.execute(string.format("cd '%s' && '%s' pack create masks.pak mask.bin >/dev/null", out, kgr)))

local single = {
  { "vsClear", function(i) return vsClear(i, A) end, 1 },
  { "vsLine", function(i) return vsLine(i, 0, 0, 5, 5, A) end, 1 },
  { "vsBox", function(i) return vsBox(i, 0, 0, 5, 5, A, 1) end, 1 },
  { "vsCopyScreen", function(i) return vsCopyScreen(i) end, 0 },
}
for _, c in ipairs(single) do
  for _, index in ipairs { -1, 1024 } do
    t.results(c[1] .. "(" .. index .. ")", { c[3] }, c[2](index))
    reports(c[1] .. "(" .. index .. ")", { 4, 5 })
  end
  t.results(c[1] .. "(empty)", { c[3] }, c[2](EMPTY))
  reports(c[1] .. "(empty)", { 5 })
end

-- Copies: fn(dst, src), the order its indexes are checked in.
local copies = {
  { "vsCopy", function(d, s) return vsCopy(d, 0, 0, 4, 4, s, 0, 0, 4, 4, 0) end, { "s", "d" } },
  { "vsCopyChip", function(d, s) return vsCopyChip(d, 0, 0, s, 0, 0) end, { "s", "d" } },
  { "vsCopyRaster", function(d, s) return vsCopyRaster(d, 0, 0, s, 0, 0, 4, 4, 2, 1, 0) end, { "s", "d" } },
  { "vsCopyFormat", function(d, s) return vsCopyFormat(d, 0, 0, s, 0, 0, maskFile) end, { "s", "d" } },
  { "vsCopyFormatPack", function(d, s) return vsCopyFormatPack(d, 0, 0, s, 0, 0, "mask.bin", packFile) end,
    { "s", "d" } },
  { "vsCopyBlend", function(d, s) return vsCopyBlend(d, 0, 0, s, 0, 0, 4, 4, 50) end, { "s", "d", "d" } },
  { "vsCopyBrightness", function(d, s) return vsCopyBrightness(d, 0, 0, s, 0, 0, 4, 4) end, { "d", "s", "d" } },
  { "vsCopyNega", function(d, s) return vsCopyNega(d, 0, 0, s, 0, 0, 4, 4) end, { "s", "d" } },
}
local REPORTS_OF = { [GOOD] = {}, [EMPTY] = { 5 }, [-1] = { 4, 5 }, [1024] = { 4, 5 } }
for _, c in ipairs(copies) do
  for _, pair in ipairs { { GOOD, -1 }, { GOOD, 1024 }, { GOOD, EMPTY }, { -1, GOOD }, { EMPTY, GOOD },
    { 1024, EMPTY }, { EMPTY, -1 } } do
    local d, s = pair[1], pair[2]
    local what = string.format("%s(dst %d, src %d)", c[1], d, s)
    local want = {}
    for _, who in ipairs(c[3]) do
      for _, m in ipairs(REPORTS_OF[who == "d" and d or s]) do want[#want + 1] = m end
    end
    t.results(what, { 1 }, c[2](d, s))
    reports(what, want)
  end
end
expect_all("nothing drawn by failed checks", GOOD, 0, 0, 6, 6, C)

-- ---- vsClear: the value unchanged, the whole surface whatever the clip ------------------
t.results("vsClip", { 0 }, vsClip(GOOD, 10, 10, 5, 5))
t.results("vsClear", { 0 }, vsClear(GOOD, B))
expect_all("vsClear", GOOD, 0, 0, 2, 2, B)
t.eq(px(GOOD, 39, 29), B, "vsClear corner")
t.results("vsClip back", { 0 }, vsClip(GOOD, 0, 0, 40, 30))
reports("vsClear", {})

-- ---- lines and boxes ----------------------------------------------------------------------
if bits ~= 8 then
  screen(1, 40, 30, BLACK)
  t.results("vsLine", { 0 }, vsLine(1, 0, 0, 10, 0, A))
  expect_row("vsLine", 1, 0, 0, { A, A, A, A, A, A, A, A, A, A, BLACK })
  t.results("vsLine down", { 0 }, vsLine(1, 20, 5, 20, 8, B))
  for y, v in pairs { [4] = BLACK, [5] = B, [6] = B, [7] = B, [8] = BLACK } do
    t.eq(px(1, 20, y), v, "vsLine down at row " .. y)
  end
  -- GDI ignores the clip; a line leaving the surface is cut at its edge.
  t.results("vsClip", { 0 }, vsClip(1, 0, 0, 1, 1))
  t.results("vsLine through the clip", { 0 }, vsLine(1, 30, 20, 60, 20, C))
  expect_row("vsLine through the clip", 1, 20, 29, { BLACK, C, C, C, C, C, C, C, C, C, C })
  t.results("vsClip back", { 0 }, vsClip(1, 0, 0, 40, 30))

  screen(1, 40, 30, BLACK)
  t.results("vsBox frame", { 0 }, vsBox(1, 2, 2, 6, 4, C, 0))
  expect_row("vsBox frame top", 1, 2, 1, { BLACK, C, C, C, C, C, C, BLACK })
  expect_row("vsBox frame middle", 1, 3, 1, { BLACK, C, BLACK, BLACK, BLACK, BLACK, C, BLACK })
  expect_row("vsBox frame bottom", 1, 5, 1, { BLACK, C, C, C, C, C, C, BLACK })
  expect_row("vsBox frame below", 1, 6, 1, { BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, BLACK })
  t.results("vsBox fill", { 0 }, vsBox(1, 10, 2, 3, 2, A, 1))
  expect_row("vsBox fill", 1, 2, 9, { BLACK, A, A, A, BLACK })
  expect_row("vsBox fill", 1, 3, 9, { BLACK, A, A, A, BLACK })
  expect_row("vsBox fill below", 1, 4, 9, { BLACK, BLACK, BLACK, BLACK, BLACK })
  -- Half outside: the inside part.
  t.results("vsBox half outside", { 0 }, vsBox(1, 38, -2, 10, 4, B, 1))
  expect_row("vsBox half outside", 1, 0, 37, { BLACK, B, B })
  expect_row("vsBox half outside", 1, 2, 37, { BLACK, BLACK, BLACK })
  reports("lines and boxes", {})
else
  screen(1, 40, 30, BLACK)
  t.results("vsLine in 8 bits", { 0 }, vsLine(1, 0, 0, 10, 0, A))
  t.results("vsBox in 8 bits", { 0 }, vsBox(1, 0, 0, 10, 10, A, 1))
end

-- ---- plain copies -----------------------------------------------------------------------------
-- Screen 2: 8 x 8, left half A, right half B.
local function source2()
  screen(2, 8, 8, A)
  fill(2, 4, 0, 4, 8, B)
end
source2()
screen(1, 40, 30, BLACK)
t.results("vsCopy", { 0 }, vsCopy(1, 5, 5, 8, 8, 2, 0, 0, 8, 8, 0))
expect_row("vsCopy", 1, 5, 4, { BLACK, A, A, A, A, B, B, B, B, BLACK })
expect_row("vsCopy last row", 1, 12, 4, { BLACK, A, A, A, A, B, B, B, B, BLACK })
t.eq(px(1, 5, 13), BLACK, "vsCopy below")

-- Half outside the source: only the inside half, where it would have landed.
screen(1, 40, 30, BLACK)
t.results("vsCopy source half outside", { 0 }, vsCopy(1, 0, 0, 8, 8, 2, 4, 0, 8, 8, 0))
expect_row("vsCopy source half outside", 1, 0, 0, { B, B, B, B, BLACK, BLACK, BLACK, BLACK })
screen(1, 40, 30, BLACK)
t.results("vsCopy source half above", { 0 }, vsCopy(1, 0, 0, 8, 8, 2, 0, -4, 8, 8, 0))
t.eq(px(1, 0, 3), BLACK, "vsCopy source half above: row 3")
t.eq(px(1, 0, 4), A, "vsCopy source half above: row 4")
-- Half outside the destination, on the right and on the left.
t.results("vsCopy destination right", { 0 }, vsCopy(1, 36, 20, 8, 8, 2, 0, 0, 8, 8, 0))
expect_row("vsCopy destination right", 1, 20, 35, { BLACK, A, A, A, A })
t.results("vsCopy destination left", { 0 }, vsCopy(1, -4, 10, 8, 8, 2, 0, 0, 8, 8, 0))
expect_row("vsCopy destination left", 1, 10, 0, { B, B, B, B, BLACK })
-- Entirely outside: nothing, and no failure.
t.results("vsCopy outside", { 0 }, vsCopy(1, 100, 100, 8, 8, 2, 0, 0, 8, 8, 0))
t.results("vsCopy outside the source", { 0 }, vsCopy(1, 0, 0, 8, 8, 2, 50, 50, 8, 8, 0))
-- The source's clip: only the pixels inside it, at the same place.
screen(1, 40, 30, BLACK)
t.results("vsClip source", { 0 }, vsClip(2, 2, 2, 4, 4))
t.results("vsCopy through the source clip", { 0 }, vsCopy(1, 0, 0, 8, 8, 2, 0, 0, 8, 8, 0))
expect_row("vsCopy through the source clip", 1, 1, 0, { BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, BLACK })
expect_row("vsCopy through the source clip", 1, 2, 0, { BLACK, BLACK, A, A, B, B, BLACK })
expect_row("vsCopy through the source clip", 1, 6, 0, { BLACK, BLACK, BLACK, BLACK, BLACK, BLACK, BLACK })
t.results("vsClip source back", { 0 }, vsClip(2, 0, 0, 8, 8))
-- The destination's clip.
screen(1, 40, 30, BLACK)
t.results("vsClip destination", { 0 }, vsClip(1, 0, 0, 6, 30))
t.results("vsCopy into the clip", { 0 }, vsCopy(1, 2, 0, 8, 8, 2, 0, 0, 8, 8, 0))
expect_row("vsCopy into the clip", 1, 0, 1, { BLACK, A, A, A, A, BLACK })
t.results("vsClip destination back", { 0 }, vsClip(1, 0, 0, 40, 30))
-- Stretched to twice the size.
screen(1, 40, 30, BLACK)
t.results("vsCopy stretched", { 0 }, vsCopy(1, 0, 0, 16, 16, 2, 0, 0, 8, 8, 0))
expect_row("vsCopy stretched", 1, 0, 6, { A, A, B, B })
expect_row("vsCopy stretched", 1, 15, 14, { B, B, BLACK })
t.eq(px(1, 0, 16), BLACK, "vsCopy stretched: below")
-- Keyed: pixels of the transparent colour stay; without one, all are copied.
screen(1, 40, 30, C)
t.results("vsCopy keyed without a colour", { 0 }, vsCopy(1, 0, 0, 8, 8, 2, 0, 0, 8, 8, 1))
expect_row("vsCopy keyed without a colour", 1, 0, 0, { A, A, A, A, B, B, B, B })
t.results("vsMask", { 0 }, vsMask(2, A))
screen(1, 40, 30, C)
t.results("vsCopy keyed", { 0 }, vsCopy(1, 0, 0, 8, 8, 2, 0, 0, 8, 8, 1))
expect_row("vsCopy keyed", 1, 0, 0, { C, C, C, C, B, B, B, B })
t.results("vsCopy not keyed", { 0 }, vsCopy(1, 0, 1, 8, 8, 2, 0, 0, 8, 8, 0))
expect_row("vsCopy not keyed", 1, 1, 0, { A, A, A, A, B, B, B, B })
t.results("vsMask off", { 0 }, vsMask(2, -1))
t.results("vsCopy keyed, colour off", { 0 }, vsCopy(1, 0, 9, 8, 8, 2, 0, 0, 8, 8, 1))
expect_row("vsCopy keyed, colour off", 1, 9, 0, { A, A, A, A, B, B, B, B })
reports("plain copies", {})

-- ---- chips ----------------------------------------------------------------------------------
t.results("vsChip", { 0 }, vsChip(2, 4, 4))
screen(1, 40, 30, BLACK)
t.results("vsCopyChip", { 0 }, vsCopyChip(1, 10, 10, 2, 3, 0))
expect_row("vsCopyChip", 1, 10, 9, { BLACK, B, B, B, B, BLACK })
expect_row("vsCopyChip", 1, 13, 9, { BLACK, B, B, B, B, BLACK })
t.eq(px(1, 10, 14), BLACK, "vsCopyChip below")
t.results("vsCopyChip half outside", { 0 }, vsCopyChip(1, 38, 0, 2, 0, 0))
expect_row("vsCopyChip half outside", 1, 0, 37, { BLACK, A, A })
for _, chip in ipairs { -1, 4 } do
  t.results("vsCopyChip(" .. chip .. ")", { 1 }, vsCopyChip(1, 0, 0, 2, chip, 0))
  reports("vsCopyChip(" .. chip .. ")", { 1 })
end
screen(3, 8, 8, A)
t.results("vsCopyChip without chips", { 1 }, vsCopyChip(1, 0, 0, 3, 0, 0))
reports("vsCopyChip without chips", { 5 })

-- ---- the wave copy ------------------------------------------------------------------------
local PI = 3.141592654
local function tdiv(a, b)
  local q = a // b
  if q < 0 and q * b ~= a then q = q + 1 end
  return q
end
-- Where row k of the source lands: dx + amplitude + offset (nil: p = 0, no wave).
local function raster_shift(k, h, amplitude, waves, phase)
  if waves == 0 then return amplitude end
  local p = tdiv(h, waves)
  if p == 0 then return amplitude end
  local r = math.fmod(phase + k, p)
  local angle = r == 0 and PI or r * PI / tdiv(p, 2)
  local offset = math.sin(angle) * amplitude
  offset = offset < 0 and math.ceil(offset) or math.floor(offset)
  return amplitude + offset
end
-- Screen 4: 4 x 100, column 0 is B, the rest A: the marker of each row.
screen(4, 4, 100, A)
fill(4, 0, 0, 1, 100, B)
local function marker(index, y, width)
  for x = 0, width - 1 do
    if px(index, x, y) == B then return x end
  end
  return nil
end
local function expect_wave(what, dx, amplitude, waves, phase, rows)
  screen(5, 40, 100, BLACK)
  t.results(what, { 0 }, vsCopyRaster(5, dx, 0, 4, 0, 0, 4, 100, amplitude, waves, phase))
  for _, k in ipairs(rows) do
    t.eq(marker(5, k, 40), dx + raster_shift(k, 100, amplitude, waves, phase), what .. ": row " .. k)
  end
end
local ALL_ROWS = {}
for k = 0, 99, 3 do ALL_ROWS[#ALL_ROWS + 1] = k end
expect_wave("vsCopyRaster amplitude 0", 3, 0, 1, 0, ALL_ROWS)
expect_wave("vsCopyRaster one wave", 0, 8, 1, 0, ALL_ROWS)
for k, shift in pairs { [0] = 8, [25] = 16, [50] = 8, [75] = 0 } do
  t.eq(marker(5, k, 40), shift, "one wave: row " .. k)
end
expect_wave("vsCopyRaster phase 100", 0, 8, 1, 100, { 0, 25, 50, 75 })
for k, shift in pairs { [0] = 8, [25] = 16, [50] = 8, [75] = 0 } do
  t.eq(marker(5, k, 40), shift, "phase 100: row " .. k)
end
expect_wave("vsCopyRaster three waves, phase 7", 2, 6, 3, 7, ALL_ROWS)
expect_wave("vsCopyRaster negative waves", 2, 6, -2, 3, ALL_ROWS)
expect_wave("vsCopyRaster negative phase", 2, 6, 2, -31, ALL_ROWS)
-- No period fits: the rows move by the amplitude alone.
expect_wave("vsCopyRaster waves 0", 1, 5, 0, 0, ALL_ROWS)
expect_wave("vsCopyRaster waves above h", 1, 5, 1000, 0, ALL_ROWS)
expect_wave("vsCopyRaster waves below -h", 1, 5, -101, 9, ALL_ROWS)
t.eq(marker(5, 40, 40), 6, "no period: row 40")
-- A row that would reach past the edge is not drawn at all; rows inside are.
screen(5, 40, 100, BLACK)
t.results("vsCopyRaster at the edge", { 0 }, vsCopyRaster(5, 36, 0, 4, 0, 0, 4, 100, 0, 1, 0))
t.eq(marker(5, 0, 40), 36, "vsCopyRaster at the edge")
screen(5, 40, 100, BLACK)
t.results("vsCopyRaster past the edge", { 0 }, vsCopyRaster(5, 37, 0, 4, 0, 0, 4, 100, 0, 1, 0))
expect_row("vsCopyRaster past the edge", 5, 0, 36, { BLACK, BLACK, BLACK, BLACK })
-- No clip and no transparent colour apply.
t.results("vsMask", { 0 }, vsMask(4, A))
t.results("vsClip", { 0 }, vsClip(4, 0, 0, 1, 1))
screen(5, 40, 100, BLACK)
t.results("vsCopyRaster ignores clip and key", { 0 }, vsCopyRaster(5, 0, 0, 4, 0, 0, 4, 100, 0, 1, 0))
expect_row("vsCopyRaster ignores clip and key", 5, 50, 0, { B, A, A, A })
t.results("vsMask off", { 0 }, vsMask(4, -1))
-- Far-off arguments: no hang, nothing wrong drawn.
for _, a in ipairs {
  { 0, 0, 4, 0, 0, 4, 0x7FFFFFFF, 3, 7, 0 },
  { 0, 0, 4, 0, 0, 4, 100, 0x7FFFFFFF, 1, 0x7FFFFFFF },
  { -0x80000000, -0x80000000, 4, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, -0x80000000, -0x80000000,
    0x7FFFFFFF },
  { 0, 0, 4, 0, 0, 4, 100, -0x80000000, -0x80000000, -0x80000000 },
} do
  t.results("vsCopyRaster far off", { 0 }, vsCopyRaster(5, table.unpack(a)))
end
t.results("vsCopyRaster h 0", { 0 }, vsCopyRaster(5, 0, 0, 4, 0, 0, 4, 0, 3, 1, 0))
reports("wave copies", {})

-- ---- the capture of the frame -----------------------------------------------------------------
if vwSetBackCol and vwDisplay then
  t.results("vwSetBackCol", { 0 }, vwSetBackCol(C))
  t.results("vwDisplay", { 0 }, vwDisplay())
  screen(6, 160, 120, BLACK)
  t.results("vsCopyScreen", { 0 }, vsCopyScreen(6))
  t.eq(px(6, 0, 0), C, "vsCopyScreen top left")
  t.eq(px(6, 159, 119), C, "vsCopyScreen bottom right")
  reports("vsCopyScreen", {})
end

-- ---- the kernel copies --------------------------------------------------------------------
if bits == 8 then
  -- The kernels refuse 8 bits: nothing drawn, status 1, nothing reported.
  screen(6, 8, 4, A)
  screen(7, 8, 4, B)
  t.results("vsCopyBlend in 8 bits", { 1 }, vsCopyBlend(7, 0, 0, 6, 0, 0, 4, 4, 0))
  t.results("vsCopyBrightness in 8 bits", { 1 }, vsCopyBrightness(7, 0, 0, 6, 0, 0, 4, 4))
  t.results("vsCopyNega in 8 bits", { 1 }, vsCopyNega(7, 0, 0, 6, 0, 0, 4, 4))
  t.results("vsCopyFormat in 8 bits", { 1 }, vsCopyFormat(7, 0, 0, 6, 0, 0, maskFile))
  expect_all("8 bits", 7, 0, 0, 8, 4, B)
  reports("kernel copies in 8 bits", {})
  return
end

local S, D = rgb(200, 100, 20), rgb(100, 180, 60)
local function pair()
  screen(6, 8, 4, S)
  screen(7, 8, 4, D)
end

-- Percentage blend: the percent is the destination's weight.
for _, percent in ipairs { 0, 30, 50, 100 } do
  pair()
  t.results("vsCopyBlend " .. percent, { 0 }, vsCopyBlend(7, 0, 0, 6, 0, 0, 4, 4, percent))
  local v = blend(S, D, percent)
  expect_row("vsCopyBlend " .. percent, 7, 0, 0, { v, v, v, v, D })
  expect_row("vsCopyBlend " .. percent, 7, 3, 0, { v, v, v, v, D })
end
t.eq(blend(S, D, 0), S, "percent 0 gives the source")
t.eq(blend(S, D, 100), D, "percent 100 leaves the destination")
pair()
t.results("vsCopyBlend equal pixels", { 0 }, vsCopyBlend(7, 0, 0, 7, 4, 0, 4, 4, 50))
expect_row("vsCopyBlend equal pixels", 7, 0, 0, { D, D, D, D })
-- Half outside the destination, then the source.
pair()
t.results("vsCopyBlend destination half outside", { 0 }, vsCopyBlend(7, 6, 0, 6, 0, 0, 4, 4, 0))
expect_row("vsCopyBlend destination half outside", 7, 0, 4, { D, D, S, S })
pair()
t.results("vsCopyBlend source half outside", { 0 }, vsCopyBlend(7, 0, -2, 6, 6, 0, 4, 4, 0))
expect_row("vsCopyBlend source half outside", 7, 0, 0, { S, S, D })
expect_row("vsCopyBlend source half outside", 7, 1, 0, { S, S, D })
expect_row("vsCopyBlend source half outside", 7, 2, 0, { D, D, D })
-- The destination's clip and the source's.
pair()
t.results("vsClip", { 0 }, vsClip(7, 1, 0, 2, 4))
t.results("vsCopyBlend into the clip", { 0 }, vsCopyBlend(7, 0, 0, 6, 0, 0, 4, 4, 0))
expect_row("vsCopyBlend into the clip", 7, 0, 0, { D, S, S, D })
pair()
t.results("vsClip", { 0 }, vsClip(6, 2, 0, 1, 4))
t.results("vsCopyBlend from the clip", { 0 }, vsCopyBlend(7, 0, 0, 6, 0, 0, 4, 4, 0))
expect_row("vsCopyBlend from the clip", 7, 0, 0, { D, D, S, D })
-- The source's transparent colour leaves the destination.
pair()
fill(6, 0, 0, 2, 4, C)
t.results("vsMask", { 0 }, vsMask(6, C))
t.results("vsCopyBlend keyed", { 0 }, vsCopyBlend(7, 0, 0, 6, 0, 0, 4, 4, 0))
expect_row("vsCopyBlend keyed", 7, 0, 0, { D, D, S, S })
-- Source and destination the same screen, overlapping: as from a copy of it.
screen(8, 8, 1, A)
for x = 1, 7, 2 do fill(8, x, 0, 1, 1, B) end
t.results("vsCopyBlend within one screen", { 0 }, vsCopyBlend(8, 1, 0, 8, 0, 0, 4, 1, 0))
expect_row("vsCopyBlend within one screen", 8, 0, 0, { A, A, B, A, B, B, A, B })
reports("vsCopyBlend", {})

-- Additive: saturating per channel; the transparent colour leaves the destination.
pair()
t.results("vsCopyBrightness", { 0 }, vsCopyBrightness(7, 2, 1, 6, 0, 0, 4, 2))
local sum = add(S, D)
expect_row("vsCopyBrightness", 7, 1, 1, { D, sum, sum, sum, sum, D })
expect_row("vsCopyBrightness below", 7, 3, 2, { D })
t.eq(add(rgb(255, 255, 255), D), rgb(255, 255, 255), "white stays white")
pair()
t.results("vsMask", { 0 }, vsMask(6, S))
t.results("vsCopyBrightness keyed", { 0 }, vsCopyBrightness(7, 0, 0, 6, 0, 0, 4, 4))
expect_row("vsCopyBrightness keyed", 7, 0, 0, { D, D, D, D })
pair()
t.results("vsCopyBrightness half outside", { 0 }, vsCopyBrightness(7, -2, 0, 6, 0, 0, 4, 4))
expect_row("vsCopyBrightness half outside", 7, 0, 0, { sum, sum, D })
screen(8, 4, 1, A)
t.results("vsCopyBrightness within one screen", { 0 }, vsCopyBrightness(8, 1, 0, 8, 0, 0, 2, 1))
expect_row("vsCopyBrightness within one screen", 8, 0, 0, { A, add(A, A), add(A, A), A })
reports("vsCopyBrightness", {})

-- Negative: no colour key.
pair()
t.results("vsMask", { 0 }, vsMask(6, S))
t.results("vsCopyNega", { 0 }, vsCopyNega(7, 1, 0, 6, 0, 0, 2, 4))
expect_row("vsCopyNega", 7, 0, 0, { D, nega(S), nega(S), D })
pair()
t.results("vsCopyNega half outside", { 0 }, vsCopyNega(7, 6, 2, 6, 0, 0, 4, 4))
expect_row("vsCopyNega half outside", 7, 1, 5, { D, D, D })
expect_row("vsCopyNega half outside", 7, 2, 5, { D, nega(S), nega(S) })
screen(8, 4, 1, S)
t.results("vsCopyNega within one screen", { 0 }, vsCopyNega(8, 0, 0, 8, 0, 0, 4, 1))
expect_row("vsCopyNega within one screen", 8, 0, 0, { nega(S), nega(S), nega(S), nega(S) })
reports("vsCopyNega", {})

-- ---- mask files ---------------------------------------------------------------------------
local function mask(name, w, h, cells) return file(out .. "/" .. name, string.pack("<i4i4", w, h) .. cells) end
local m4x2 = mask("m4x2.bin", 4, 2, "\xFF\x00\x80\xFF" .. "\x00\x40\xFF\x00")
pair()
t.results("vsCopyFormat", { 0 }, vsCopyFormat(7, 0, 0, 6, 0, 0, m4x2))
expect_row("vsCopyFormat row 0", 7, 0, 0, { S, D, masked(S, D, 0x80), S, D })
expect_row("vsCopyFormat row 1", 7, 1, 0, { D, masked(S, D, 0x40), S, D, D })
expect_row("vsCopyFormat row 2", 7, 2, 0, { D, D, D, D })
-- The mask lies over the source from its corner: from sx 2 on, cells 2 and 3
-- of each row, then nothing (the destination stays).
pair()
t.results("vsCopyFormat from sx 2", { 0 }, vsCopyFormat(7, 1, 0, 6, 2, 0, m4x2))
expect_row("vsCopyFormat from sx 2", 7, 0, 0, { D, masked(S, D, 0x80), S, D, D })
expect_row("vsCopyFormat from sx 2", 7, 1, 0, { D, S, D, D, D })
pair()
t.results("vsCopyFormat from sy 1", { 0 }, vsCopyFormat(7, 0, 0, 6, 0, 1, m4x2))
expect_row("vsCopyFormat from sy 1", 7, 0, 0, { D, masked(S, D, 0x40), S, D })
expect_row("vsCopyFormat from sy 1", 7, 1, 0, { D, D, D, D })
-- Half outside the destination.
pair()
t.results("vsCopyFormat half outside", { 0 }, vsCopyFormat(7, 6, 0, 6, 0, 0, m4x2))
expect_row("vsCopyFormat half outside", 7, 0, 5, { D, S, D })
-- A file that ends before the cells its header promises, a huge claim, no
-- cells at all, a cut header, a negative size: refused and reported, nothing drawn.
for name, bytes in pairs {
  ["short.bin"] = string.pack("<i4i4", 4, 2) .. "\xFF\xFF\xFF\xFF\xFF",
  ["huge.bin"] = string.pack("<i4i4", 0x7FFFFFFF, 0x7FFFFFFF) .. "\xFF\x00\xFF",
  ["empty.bin"] = string.pack("<i4i4", 0, 0),
  ["cut.bin"] = string.pack("<i4", 4) .. "\1\2",
  ["negative.bin"] = string.pack("<i4i4", -4, 2) .. string.rep("\xFF", 8),
  ["negative_h.bin"] = string.pack("<i4i4", 4, -2) .. string.rep("\xFF", 8),
} do
  pair()
  t.results("vsCopyFormat " .. name, { 1 }, vsCopyFormat(7, 0, 0, 6, 0, 0, file(out .. "/" .. name, bytes)))
  reports("vsCopyFormat " .. name, { 6 })
  expect_all("vsCopyFormat " .. name, 7, 0, 0, 8, 4, D)
end
-- A missing file: only the loader's message.
local missing = out .. "/no_such_mask.bin"
t.results("vsCopyFormat missing", { 1 }, vsCopyFormat(7, 0, 0, 6, 0, 0, missing))
reports("vsCopyFormat missing", { "[ File Open Err] : " .. missing })
-- The network loader: refused before any index check; a rewritten name is used.
host.loader(function() return false end)
t.results("vsCopyFormat refused", { 2 }, vsCopyFormat(1024, 0, 0, -1, 0, 0, m4x2))
t.results("vsCopyFormatPack refused", { 2 }, vsCopyFormatPack(1024, 0, 0, -1, 0, 0, "mask.bin", packFile))
reports("refused", {})
local offered = {}
host.loader(function(name)
  offered[#offered + 1] = name
  return name == "rewrite-me" and m4x2 or true
end)
pair()
t.results("vsCopyFormat rewritten", { 0 }, vsCopyFormat(7, 0, 0, 6, 0, 0, "rewrite-me"))
expect_row("vsCopyFormat rewritten", 7, 0, 0, { S, D })
t.results("vsCopyFormatPack offered", { 0 }, vsCopyFormatPack(7, 0, 0, 6, 0, 0, "mask.bin", packFile))
t.list(offered, "names offered", { "rewrite-me", packFile })
host.loader(nil)
-- From a pack: the entry name inside the archive.
pair()
t.results("vsCopyFormatPack", { 0 }, vsCopyFormatPack(7, 0, 0, 6, 0, 0, "mask.bin", packFile))
expect_row("vsCopyFormatPack", 7, 0, 0, { S, S, D })
expect_row("vsCopyFormatPack", 7, 1, 0, { S, S, D })
t.results("vsCopyFormatPack no entry", { 1 }, vsCopyFormatPack(7, 0, 0, 6, 0, 0, "nope.bin", packFile))
reports("vsCopyFormatPack", { "[ File Open Err ] : nope.bin in " .. packFile })
-- Within one screen.
screen(8, 4, 1, A)
fill(8, 0, 0, 1, 1, B)
local m2 = mask("m2.bin", 2, 1, "\xFF\xFF")
t.results("vsCopyFormat within one screen", { 0 }, vsCopyFormat(8, 1, 0, 8, 0, 0, m2))
expect_row("vsCopyFormat within one screen", 8, 0, 0, { B, B, A, A })
reports("mask files", {})
print("drawing and copies: all checks passed in " .. bits .. " bits")
