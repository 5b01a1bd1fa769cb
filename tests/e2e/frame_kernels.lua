-- The frame through the real module, at one depth: the exact pixel values of
-- every render type of the blit dispatcher (blend, colour blend, add,
-- subtract, mask blend, zoom) and of the negative copy, worked out here from
-- the kernels' formulas; clipping of rectangles half outside; composition of
-- only the changed rectangle, the display area, a lost back surface on a
-- repaint; and the four background functions.
--
--   kgr run frame_kernels.lua --display 1024x768xBITS -- OUT BITS
local t = require "e2e"

local out, bits = arg[1], tonumber(arg[2] or "32")
assert(os.execute("mkdir -p '" .. out .. "'"))

local TEXTS = require "module_texts"
local OUTSIDE = TEXTS.report_utf8(0, 4)
local READ_FAILED = TEXTS.report_utf8(0, 6)
local function has(list, text)
  for _, m in ipairs(list) do if m == text then return true end end
  return false
end

-- ---- before the view ------------------------------------------------------------
t.results("vwSetBackImage before the view", { 0 }, vwSetBackImage(out .. "/none.bmp"))
t.results("vwSetBackCol before the view", { 0 }, vwSetBackCol(1))
t.results("vwSetBackVs(0) before the view", { 1 }, vwSetBackVs(0))
t.list(host.messages(), "reports before the view", { OUTSIDE })
t.results("vwDisplay before the view", { 0 }, vwDisplay())

local W, H = 320, 240
local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
t.results("vwCreate", { 0 }, vwCreate("frame", W, H, depthBit))
host.idle()
host.messages()

local BACK, SRC, TMP, SHOT, SMALL, BIG, EMPTY = 0, 1, 2, 3, 4, 5, 6
t.results("vsCreate back", { 0 }, vsCreate(BACK, W, H))
t.results("vsCreate source", { 0 }, vsCreate(SRC, 64, 16))
t.results("vsCreate cell", { 0 }, vsCreate(TMP, 4, 4))
t.results("vsCreate shot", { 0 }, vsCreate(SHOT, W, H))

-- The composed back surface, read pixel by pixel.
-- (Made again each time: another program taking the display loses it too.)
local function shot()
  vsCreate(SHOT, W, H)
  vsCopyScreen(SHOT)
end
local function back(x, y) return select(2, vsGetPixel(SHOT, x, y)) end

-- ---- 8 bits: the kernels refuse, plain copies work ---------------------------------
if bits == 8 then
  vsClear(SRC, 7)
  vsClear(BACK, 3)
  t.results("vsCopyBlend at 8 bits", { 1 }, vsCopyBlend(BACK, 0, 0, SRC, 0, 0, 8, 8, 50))
  t.results("vsCopyBrightness at 8 bits", { 1 }, vsCopyBrightness(BACK, 0, 0, SRC, 0, 0, 8, 8))
  t.results("vsCopyNega at 8 bits", { 1 }, vsCopyNega(BACK, 0, 0, SRC, 0, 0, 8, 8))
  t.results("unchanged by the kernels", { 0, 3 }, vsGetPixel(BACK, 1, 1))
  -- A blended sprite draws nothing; the background stays.
  vwSetBackVs(BACK)
  spCurrent(0)
  spCreate(4)
  spEntry(0, SRC, 0, 0, 64, 16, 0)
  spRenderType(0, 1, 50, 0, 0)
  spShow(0, 1)
  vwDisplay()
  shot()
  t.eq(back(2, 2), 3, "blended sprite at 8 bits")
  spRenderType(0, 0, 0, 0, 0)
  spShow(0, 1)
  vwDisplay()
  shot()
  t.eq(back(2, 2), 7, "plain sprite at 8 bits")
  host.exit(0)
end

-- ---- the pixel layout and the formulas ---------------------------------------------
local RM, GM, BM = select(2, calcRGB(255, 0, 0)), select(2, calcRGB(0, 255, 0)), select(2, calcRGB(0, 0, 255))
local MASKS = { RM, GM, BM }
local ALL = RM | GM | BM
local U32 = 0xFFFFFFFF

local function perChannel(a, s, rule)
  local r = 0
  for _, m in ipairs(MASKS) do r = r | (rule(s & m, a & m, m) & U32) end
  return r
end
local function blend(a, s, k)
  if s == a then return s end
  if k == 255 then return a end
  if k == 0 then return s end
  return perChannel(a, s, function(sc, ac, m) return (((sc * (255 - k) + ac * k) & U32) >> 8) & m end)
end
local function maskBlend(a, s, m)
  if m == 255 then return s end
  if m == 0 then return a end
  return perChannel(a, s, function(sc, ac, mm) return ((ac * (255 - m) + sc * m) >> 8) & mm end)
end
local function add(a, s) return perChannel(a, s, function(sc, ac, m) return math.min(sc + ac, m) end) end
local function sub(a, s) return perChannel(a, s, function(sc, ac) return math.max(sc - ac, 0) end) end
local function nega(s)
  -- (The spare bit of 5-5-5 is set too, but no reading through GDI shows it.)
  if bits == 16 then return ~s & 0xFFFF & (ALL | (ALL == 0x7FFF and 0 or 0xFFFF)) end
  return ~s & 0xFFFFFF
end

-- The worked examples of the kernels' formulas, in this layout.
if bits ~= 16 then
  t.eq(blend(100, 200, 127), 149, "blend example")
else
  t.eq(add(20 * (RM & -RM), 20 * (RM & -RM)), RM, "add example: red 20 + 20 = 31")
end
t.eq(sub(20 * (RM & -RM), 5 * (RM & -RM)), 0, "subtract example")

-- ---- the cells: first picture a[i] under the sprite, source s[i] ---------------------
math.randomseed(bits * 7 + (os.getenv("KGR_RGB555") and 1 or 0))
local function randomPixel()
  local v = 0
  for _, m in ipairs(MASKS) do v = v | (math.random(0, U32) & m) end
  return v
end
local KEY = randomPixel()
local N, X, Y = 64, 24, 40   -- 16 x 4 cells of 4 x 4 pixels, the sprite at (X, Y)
local a, s, m = {}, {}, {}
for i = 0, N - 1 do
  a[i], s[i] = randomPixel(), randomPixel()
  if i % 8 == 1 then s[i] = a[i] end                  -- equal pixels
  if i % 8 == 3 then s[i] = KEY end                   -- the transparent colour
  if i == 4 then a[i], s[i] = 0, ALL end              -- extremes
  if i == 5 then a[i], s[i] = ALL, ALL end
  if i == 6 then a[i], s[i] = ALL, 0 end
  m[i] = ({ 0, 255, 1, 128, 254 })[i % 5 + 1]
  if i >= 40 then m[i] = math.random(0, 255) end
end
local function cellPos(i) return (i % 16) * 4, (i // 16) * 4 end

vsClear(BACK, 0)
for i = 0, N - 1 do
  local cx, cy = cellPos(i)
  vsClear(TMP, a[i]); vsCopy(BACK, X + cx, Y + cy, 4, 4, TMP, 0, 0, 4, 4, 0)
  vsClear(TMP, s[i]); vsCopy(SRC, cx, cy, 4, 4, TMP, 0, 0, 4, 4, 0)
end
-- vsGetPixel gives back what vsClear set (the reading itself is exact).
for _, i in ipairs { 0, 4, 5, 7 } do
  local cx, cy = cellPos(i)
  t.eq(select(2, vsGetPixel(BACK, X + cx + 1, Y + cy + 2)), a[i], "cell " .. i .. " of the background")
  t.eq(select(2, vsGetPixel(SRC, cx + 3, cy)), s[i], "cell " .. i .. " of the source")
end
t.results("vwSetBackVs", { 0 }, vwSetBackVs(BACK))
vsMask(SRC, KEY)

spCurrent(0)
t.results("spCreate", { 0 }, spCreate(4))
t.results("spEntry", { 0 }, spEntry(0, SRC, 0, 0, 64, 16, 1))
spPosition(0, X, Y)

local function drawWith(type, p1, p2, keyed)
  spDelete(0)
  spEntry(0, SRC, 0, 0, 64, 16, keyed)
  spPosition(0, X, Y)
  t.results("spRenderType " .. type, { 0 }, spRenderType(0, type, p1, p2, 0))
  spShow(0, 1)
  vwDisplay()
  shot()
end

local function checkCells(what, expect)
  for i = 0, N - 1 do
    local cx, cy = cellPos(i)
    for _, d in ipairs { { 0, 0 }, { 3, 3 } } do
      local got = back(X + cx + d[1], Y + cy + d[2])
      local want = expect(i)
      if got ~= want then
        error(string.format("%s, %d bits: cell %d (a 0x%X, s 0x%X, m %d) gives 0x%X, expected 0x%X", what, bits, i,
          a[i], s[i], m[i], got, want), 2)
      end
    end
  end
end

-- Plain copy, keyed and not.
drawWith(0, 0, 0, 1)
checkCells("keyed copy", function(i) return s[i] == KEY and a[i] or s[i] end)
drawWith(0, 0, 0, 0)
checkCells("copy", function(i) return s[i] end)

-- Percentage blend: param1 is the destination's weight.
for _, p in ipairs { 0, 1, 33, 50, 99, 100 } do
  local k = p * 255 // 100
  drawWith(1, p, 0, 1)
  checkCells("blend " .. p .. "% keyed", function(i) return s[i] == KEY and a[i] or blend(a[i], s[i], k) end)
end
drawWith(1, 50, 0, 0)
checkCells("blend 50% unkeyed", function(i) return blend(a[i], s[i], 127) end)
-- A weight over 100 % is not clamped.
drawWith(1, 150, 0, 0)
checkCells("blend 150%", function(i) return blend(a[i], s[i], 150 * 255 // 100) end)

-- Additive and subtractive: the source is the minuend.
drawWith(4, 0, 0, 1)
checkCells("add keyed", function(i) return s[i] == KEY and a[i] or add(a[i], s[i]) end)
drawWith(4, 0, 0, 0)
checkCells("add", function(i) return add(a[i], s[i]) end)
drawWith(5, 0, 0, 1)
checkCells("subtract keyed", function(i) return s[i] == KEY and a[i] or sub(a[i], s[i]) end)
drawWith(5, 0, 0, 0)
checkCells("subtract", function(i) return sub(a[i], s[i]) end)

-- Colour blend toward a solid colour; param1 is the colour's weight. Source
-- pixels equal to the transparent colour stay out even with the key off.
local C = randomPixel()
for _, p in ipairs { 25, 50, 100, 0 } do
  drawWith(2, p, C, 0)
  checkCells("colour blend " .. p .. "%", function(i) return s[i] == KEY and a[i] or blend(C, s[i], p * 255 // 100) end)
end
vsMask(SRC, -1)   -- the flag goes, the value stays
drawWith(2, 40, C, 1)
checkCells("colour blend without a transparent colour",
  function(i) return s[i] == KEY and a[i] or blend(C, s[i], 40 * 255 // 100) end)
vsMask(SRC, KEY)

-- Mask blend: one byte per source pixel, the mask's (0, 0) at the source's (0, 0).
local maskPath = out .. "/cells.msk"
local function writeMask(path, mw, mh, cell)
  local rows = {}
  for y = 0, mh - 1 do
    local row = {}
    for x = 0, mw - 1 do row[#row + 1] = string.char(cell(x, y)) end
    rows[#rows + 1] = table.concat(row)
  end
  local f = assert(io.open(path, "wb"))
  f:write(string.pack("<i4i4", mw, mh) .. table.concat(rows))
  f:close()
end
writeMask(maskPath, 64, 16, function(x, y) return m[(y // 4) * 16 + x // 4] end)
local function drawMask(path, sx, sy, sw, sh)
  spDelete(0)
  spEntry(0, SRC, sx, sy, sw, sh, 1)
  spPosition(0, X + sx, Y + sy)
  t.results("spRenderFormat", { 0 }, spRenderFormat(0, path))
  spShow(0, 1)
  vwDisplay()
  shot()
end
drawMask(maskPath, 0, 0, 64, 16)
checkCells("mask blend (no key)", function(i) return maskBlend(a[i], s[i], m[i]) end)
-- A source rectangle at (8, 4): the mask is read from row 4, column 8 on.
drawMask(maskPath, 8, 4, 40, 8)
checkCells("mask blend of a part", function(i)
  local cx, cy = cellPos(i)
  if cx < 8 or cx >= 48 or cy < 4 or cy >= 12 then return a[i] end  -- outside the sprite
  return maskBlend(a[i], s[i], m[i])
end)

-- ---- zoom: half size centred, 0 % is 1 % --------------------------------------------------
drawWith(3, 50, 0, 0)
for i = 0, N - 1 do
  local cx, cy = cellPos(i)
  -- 32 x 8 centred on the 64 x 16 rectangle: from (X + 16, Y + 4), cells of 2 x 2.
  t.eq(back(X + 16 + cx // 2, Y + 4 + cy // 2), s[i], "zoom 50 %: cell " .. i)
end
t.eq(back(X, Y), a[0], "zoom 50 % leaves the corner")
t.eq(back(X + 63, Y + 15), a[N - 1], "zoom 50 % leaves the far corner")
drawWith(3, 0, 0, 0)
checkCells("zoom 0 % (1 %: nothing at this size)", function(i) return a[i] end)
-- Enlarged past the view's edge: the part inside is drawn, not the whole refused.
spDelete(0)
spEntry(0, SRC, 0, 0, 64, 16, 0)
spPosition(0, W - 40, H - 10)
spRenderType(0, 3, 200, 0, 0)
spShow(0, 1)
vwDisplay()
shot()
-- 128 x 32 from (W - 72, H - 18): view pixel (W - 1, H - 1) takes source (35, 8).
t.eq(back(W - 1, H - 1), s[2 * 16 + 8], "zoom past the edge: last pixel")
t.eq(back(W - 72, H - 18), s[0], "zoom past the edge: first pixel")
spDelete(0)
vwDisplay()

-- ---- negative copy ---------------------------------------------------------------------------
vsCreate(7, 64, 16)
vsClear(7, 0)
t.results("vsCopyNega", { 0 }, vsCopyNega(7, 0, 0, SRC, 0, 0, 64, 16))
for i = 0, N - 1 do
  local cx, cy = cellPos(i)
  t.eq(select(2, vsGetPixel(7, cx + 2, cy + 1)), nega(s[i]), "negative of cell " .. i)
end
if bits == 32 then
  vsClear(TMP, 0x00302010)
  vsCopyNega(7, 0, 0, TMP, 0, 0, 1, 1)
  t.eq(select(2, vsGetPixel(7, 0, 0)), 0xCFDFEF, "negative of bytes 16, 32, 48")
end

-- ---- clipping: rectangles half outside --------------------------------------------------------
vsClear(TMP, ALL)
vsClear(7, 0)
-- Source (-2, -2, 2, 2): only its inside quarter lands, where it would have landed.
t.results("vsCopy half outside the source", { 0 }, vsCopy(7, 10, 10, 4, 4, TMP, -2, -2, 4, 4, 0))
t.eq(select(2, vsGetPixel(7, 11, 11)), 0, "the outside part is not drawn")
t.eq(select(2, vsGetPixel(7, 12, 12)), ALL, "the inside part lands at its own place")
t.eq(select(2, vsGetPixel(7, 13, 13)), ALL, "the inside part lands at its own place (corner)")
t.eq(select(2, vsGetPixel(7, 14, 14)), 0, "nothing past it")
-- Destination half outside: the rest is cut.
t.results("vsCopy half outside the destination", { 0 }, vsCopy(7, 62, 14, 4, 4, TMP, 0, 0, 4, 4, 0))
t.eq(select(2, vsGetPixel(7, 63, 15)), ALL, "the part inside the destination")
-- The source's clip cuts too.
vsClear(7, 0)
vsClip(TMP, 1, 1, 2, 2)
vsCopy(7, 0, 0, 4, 4, TMP, 0, 0, 4, 4, 0)
t.eq(select(2, vsGetPixel(7, 0, 0)), 0, "outside the source clip")
t.eq(select(2, vsGetPixel(7, 1, 1)), ALL, "inside the source clip")
t.eq(select(2, vsGetPixel(7, 3, 3)), 0, "past the source clip")
vsClip(TMP, 0, 0, 4, 4)
-- A sprite half off the view's left edge draws its right half in place.
spEntry(1, SRC, 0, 0, 64, 16, 0)
spPosition(1, -32, 100)
vwDisplay()
shot()
t.eq(back(0, 100), s[8], "sprite half off the edge: cell 8 at x 0")
t.eq(back(31, 115), s[63], "sprite half off the edge: cell 63")
spDelete(1)
vwDisplay()

-- ---- composition: only what changed --------------------------------------------------------------
local red, green, blue = select(2, calcRGB(255, 0, 0)), select(2, calcRGB(0, 255, 0)), select(2, calcRGB(0, 0, 255))
vsClear(BACK, blue)
vwSetBackVs(BACK)        -- marks nothing
t.results("vwDisplay with nothing pending", { 0 }, vwDisplay())
shot()
t.eq(back(200, 200), 0, "nothing pending: the old background stays")
vsCreate(8, 10, 10)
vsClear(8, green)
spEntry(2, 8, 0, 0, 10, 10, 0)   -- at (0, 0)
spEntry(3, 8, 0, 0, 10, 10, 0)
spPosition(3, 300, 200)
vwDisplay()
shot()
-- The two sprites' rectangles span (0, 0, 310, 210): all of it is recomposed.
t.eq(back(5, 5), green, "first sprite")
t.eq(back(305, 205), green, "second sprite")
t.eq(back(150, 150), blue, "between the two: recomposed")
t.eq(back(315, 230), 0, "outside the span: not recomposed")
local r, g, b = host.pixel(150, 150)
t.eq(b > 200 and r < 50 and g < 50, true, "between the two: presented")
r, g, b = host.pixel(315, 230)
t.eq(r + g + b, 0, "outside the span: not presented")

-- The display area: a change outside it is neither composed nor presented.
vsClear(BACK, red)
vwSetBackVs(BACK)
t.results("vwSetDisplayArea", { 0 }, vwSetDisplayArea(0, 0, 160, 240))
spPosition(2, 200, 20)     -- old (0, 0, 10, 10) inside, new (200, 20, 210, 30) outside
vwDisplay()
shot()
t.eq(back(5, 5), red, "inside the display area")
t.eq(back(205, 25), blue, "outside the display area: not composed")
t.eq(back(150, 15), red, "the union is cut to the display area")
r = host.pixel(205, 25)
t.eq(r, 0, "outside the display area: not presented")
-- A repaint presents the whole view from the back surface.
-- The lost back surface is recomposed whole (the planes also outside the
-- display area), and the repaint shows all of the view.
host.lose_surfaces()
host.send(0x0006, 1, 0)    -- WM_ACTIVATE: the whole window invalidated
host.idle()
shot()
t.eq(back(205, 25), green, "the sprite outside the display area, recomposed")
r, g, b = host.pixel(205, 25)
t.eq(g > 200 and r < 50 and b < 50, true, "the repaint presents outside the display area too")
t.results("vwSetDisplayArea(0, 0, 0, 0)", { 0 }, vwSetDisplayArea(0, 0, 0, 0))
spPosition(3, 100, 100)
vwDisplay()
shot()
t.eq(back(105, 105), red, "an empty display area composes nothing")
vwSetDisplayArea(0, 0, W, H)

-- A lost back surface found on WM_PAINT: everything is recomposed, then shown.
vsClear(BACK, green)
vwSetBackVs(BACK)
host.lose_surfaces()
host.send(0x000F, 0, 0)
host.idle()
shot()
t.eq(back(315, 235), green, "recomposed after the loss")
r, g, b = host.pixel(315, 235)
t.eq(g > 200 and r < 50 and b < 50, true, "presented after the loss")

-- ---- the background functions ------------------------------------------------------------------------
host.messages()
t.results("vwSetBackVs(-1)", { 1 }, vwSetBackVs(-1))
t.results("vwSetBackVs(1024)", { 1 }, vwSetBackVs(1024))
t.list(host.messages(), "bad background indexes", { OUTSIDE, OUTSIDE })
t.results("vwSetBackVs of an empty entry", { 0 }, vwSetBackVs(EMPTY))
t.list(host.messages(), "empty entry", {})

local function recomposeAll()
  host.lose_surfaces()
  host.send(0x000F, 0, 0)
  host.idle()
  shot()
end
t.results("vwSetBackCol red", { 0 }, vwSetBackCol(red))
spDelete(2); spDelete(3)
recomposeAll()
t.eq(back(160, 120), red, "vwSetBackCol red after a full recomposition")
-- Smaller than the view: the rest stays; larger: cut at the edges.
vsCreate(SMALL, 50, 40); vsClear(SMALL, blue)
t.results("vwSetBackVs small", { 0 }, vwSetBackVs(SMALL))
recomposeAll()
t.eq(back(49, 39), blue, "small background picture")
t.eq(back(50, 39), red, "the rest keeps its pixels")
vsCreate(BIG, W + 40, H + 40); vsClear(BIG, green)
t.results("vwSetBackVs big", { 0 }, vwSetBackVs(BIG))
recomposeAll()
t.eq(back(W - 1, H - 1), green, "big background picture, cut")

-- Picture files, the loader and a missing file.
local function bitmap(path, width, height, rr, gg, bb)
  local row = string.rep(string.char(bb, gg, rr), width) .. string.rep("\0", (4 - (width * 3) % 4) % 4)
  local pixels = string.rep(row, height)
  local f = assert(io.open(path, "wb"))
  f:write("BM" .. string.pack("<I4I2I2I4", 54 + #pixels, 0, 0, 54)
    .. string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, width, height, 1, 24, 0, #pixels, 0, 0, 0, 0) .. pixels)
  f:close()
end
local white = out .. "/white.bmp"
bitmap(white, 30, 20, 255, 255, 255)
host.loader(function() return false end)
t.results("vwSetBackImage refused", { 2 }, vwSetBackImage(white))
t.results("vwSetBackImagePack refused", { 2 }, vwSetBackImagePack(white, ""))
host.loader(nil)
recomposeAll()
t.eq(back(5, 5), green, "refused: the background unchanged")
host.messages()
t.results("vwSetBackImage missing", { 0 }, vwSetBackImage(out .. "/missing.bmp"))
t.eq(has(host.messages(), READ_FAILED), true, "a missing picture is reported")
recomposeAll()
t.eq(back(5, 5), green, "missing: the background unchanged")
local asked = {}
host.loader(function(name) asked[#asked + 1] = name; return true end)
t.results("vwSetBackImagePack from disk", { 0 }, vwSetBackImagePack(white, ""))
host.loader(nil)
t.list(asked, "the loader is asked about the empty pack name, then the file", { "", white })
recomposeAll()
local whitePixel = select(2, calcRGB(255, 255, 255))
t.eq(back(29, 19), whitePixel, "the picture at (0, 0)")
t.eq(back(30, 19), green, "past the picture: the old background")
t.results("vwSetBackImage", { 0 }, vwSetBackImage(white))
print("frame kernels at " .. bits .. " bits: all checks passed")
