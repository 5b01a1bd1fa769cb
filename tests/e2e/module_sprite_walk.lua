-- A second walk over the sprite script functions, case by case: the plane
-- check and each function's failure result, the report sequences of every
-- check, z-order walks and inserts, which areas a change marks (seen through
-- what vwDisplay composes), hit tests through transparent pixels and chips,
-- render settings read back, short mask files, and mask patterns with their
-- restore on move and after a partner is deleted.
--
--   kgr run module_sprite_walk.lua --display 1024x768xBITS -- OUT BITS
local t = require "e2e"

local out, bits = arg[1], tonumber(arg[2] or "32")
t.needs { "vwCreate", "spCreate", "spEntry", "spMaskPattern", "spRenderFormat", "vsCopyScreen" }
assert(os.execute("mkdir -p '" .. out .. "'"))

local MSG = require("module_texts").MESSAGE
local function SP(n) return "Sprite::" .. MSG[n] end
local function VS(n) return "VisualStock::" .. MSG[n] end
local texts = t.texts
local function reports(what, expected) t.list(texts(), what .. ": reports", expected) end
local function silent(what) reports(what, {}) end

local W, H = 320, 240
local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
local eight = bits == 8
local function colour(i, r, g, b)
  if eight then return i end
  return select(2, calcRGB(r, g, b))
end

-- ---- the plane check, before and after the view --------------------------------
t.results("spCurrent(5)", { 0 }, spCurrent(5))
t.results("spGetCurrent", { 0, 5 }, spGetCurrent())
t.results("vwCreate", { 0 }, vwCreate("sprite walk", W, H, 1 | depthBit))
host.idle()
texts()
t.results("spGetCurrent after vwCreate", { 0, 5 }, spGetCurrent())
-- Colour values are known once the view exists.
local OLD, NEW = colour(3, 0, 0, 128), colour(4, 0, 128, 0)
local RED, GREEN, BLUE, WHITE = colour(9, 255, 0, 0), colour(10, 0, 255, 0), colour(12, 0, 0, 255),
    colour(15, 255, 255, 255)
local RED2 = colour(13, 128, 0, 0)
local failing = {
  { "spCreate", { 1 }, spCreate, 4 }, { "spRelease", { 1 }, spRelease },
  { "spEntry", { 1 }, spEntry, 0, 1, 0, 0, 8, 8, 1 }, { "spEntryChip", { 1 }, spEntryChip, 0, 1, 0, 1 },
  { "spDelete", { 1 }, spDelete, 0 }, { "spIsExist", { 1, 0 }, spIsExist, 0 },
  { "spGetVisualStock", { 1, -1 }, spGetVisualStock, 0 }, { "spClip", { 1 }, spClip, 0, 0, 8, 8 },
  { "spTop", { 1 }, spTop, 0 }, { "spBottom", { 1 }, spBottom, 0 }, { "spNext", { 1 }, spNext, 0 },
  { "spPrevious", { 1 }, spPrevious, 0 }, { "spInsert", { 1 }, spInsert, 0, 0 },
  { "spGetZOrder", { 1, -1 }, spGetZOrder, 0 }, { "spPosition", { 1 }, spPosition, 0, 1, 1 },
  { "spGetPositionX", { 1, 0 }, spGetPositionX, 0 }, { "spGetPositionY", { 1, 0 }, spGetPositionY, 0 },
  { "spGetWidth", { 1, 0 }, spGetWidth, 0 }, { "spGetHeight", { 1, 0 }, spGetHeight, 0 },
  { "spShow", { 1 }, spShow, 0, 1 }, { "spIsShow", { 1, 0 }, spIsShow, 0 }, { "spShowAll", { 1 }, spShowAll, 1 },
  { "spShowZone", { 1 }, spShowZone, 1 }, { "spSearch", { 1, -1 }, spSearch, 0, 0, 0 },
  { "spChip", { 1 }, spChip, 0, 0 }, { "spGetChip", { 1, 0 }, spGetChip, 0 },
  { "spRenderType", { 1 }, spRenderType, 0, 1, 50, 0, 0 }, { "spRenderFormat", { 1 }, spRenderFormat, 0, "x.msk" },
  { "spRenderFormatPack", { 1 }, spRenderFormatPack, 0, "x.msk", "x.pak" },
  { "spGetRenderType", { 1, 0 }, spGetRenderType, 0, 0 }, { "spGetRenderFormat", { 1, "" }, spGetRenderFormat, 0, 3 },
  { "spMaskPattern", { 1 }, spMaskPattern, 0, 1, -1, 0, 0, 8, 8 },
}
local offered = 0
host.loader(function() offered = offered + 1; return true end)
for _, plane in ipairs { 5, -1, 3 } do
  spCurrent(plane)
  for _, c in ipairs(failing) do
    t.results(c[1] .. " on plane " .. plane, c[2], c[3](table.unpack(c, 4)))
    reports(c[1] .. " on plane " .. plane, { SP(4) })
  end
end
host.loader(nil)
t.eq(offered, 0, "the loader is not consulted before the plane check passes")

-- ---- virtual screens and the probe that shows what is composed -----------------
-- Plane 0 holds sprite 0 over the whole view, showing screen 50. arm()
-- composes the whole view with screen 50 OLD and screen 1 RED, then switches
-- them to NEW and RED2, which marks nothing: the next vwDisplay shows NEW or
-- RED2 exactly where something was marked.
local PROBE, FRAME = 50, 51
vsCreate(PROBE, W, H); vsClear(PROBE, OLD)
vsCreate(FRAME, W, H)
spCurrent(0)
t.results("spCreate plane 0", { 0 }, spCreate(1))
t.results("probe", { 0 }, spEntry(0, PROBE, 0, 0, W, H, 0))
local function arm()
  spCurrent(0)
  vsClear(PROBE, OLD)
  vsClear(1, RED)
  spPosition(0, 0, 0) -- marks the whole view
  vwDisplay()
  vsClear(PROBE, NEW)
  vsClear(1, RED2)
  spCurrent(1)
  texts()
end
local function at(x, y)
  vsCopyScreen(FRAME)
  return select(2, vsGetPixel(FRAME, x, y))
end
local function composed(x, y)
  local v = at(x, y)
  return v == NEW or v == RED2
end
local function marked(what, inside, outside)
  vwDisplay()
  for _, p in ipairs(inside or {}) do
    if not composed(p[1], p[2]) then error(string.format("%s: (%d, %d) was not composed", what, p[1], p[2]), 2) end
  end
  for _, p in ipairs(outside or {}) do
    if composed(p[1], p[2]) then error(string.format("%s: (%d, %d) was composed", what, p[1], p[2]), 2) end
  end
end
local function pixel_is(what, x, y, want)
  local got = at(x, y)
  if got ~= want then error(string.format("%s: (%d, %d) is 0x%X, expected 0x%X", what, x, y, got, want), 2) end
end

-- Screen 1: 128 x 64 red. Screen 2: 32 x 32 blue, its transparent colour, with a
-- white left half. Screen 3: a row of four 32 x 32 chips; pixel (98, 5) of chip 3
-- is the transparent colour blue, the rest of chip 3 green.
vsCreate(1, 128, 64); vsClear(1, RED)
vsCreate(2, 32, 32); vsClear(2, BLUE); vsBox(2, 0, 0, 16, 32, WHITE, 1); vsMask(2, BLUE)
vsCreate(3, 128, 32); vsClear(3, GREEN)
vsBox(3, 98, 5, 1, 1, BLUE, 1)
vsMask(3, select(2, vsGetPixel(3, 98, 5))) -- the value GDI drew (8 bits: the nearest palette entry)
t.results("vsChip", { 0 }, vsChip(3, 32, 32))
texts()

-- ---- tables ------------------------------------------------------------------
spCurrent(1)
t.results("spCreate(-1)", { 1 }, spCreate(-1))
reports("spCreate(-1)", { SP(2) })
t.results("no table: spIsExist(0)", { 0, 0 }, spIsExist(0))
reports("no table: spIsExist(0)", { SP(4) })
t.results("spCreate huge", { 1 }, spCreate(0x7FFFFFFF))
reports("spCreate huge", { SP(2) })
t.results("spCreate(0)", { 0 }, spCreate(0))
silent("spCreate(0)")
t.results("spEntry into an empty table", { 1 }, spEntry(0, 1, 0, 0, 8, 8, 1))
reports("spEntry into an empty table", { SP(4) })
t.results("spCreate(16)", { 0 }, spCreate(16))
t.results("spRelease with free slots", { 0 }, spRelease())
silent("spRelease with free slots")
t.results("spCreate(16) again", { 0 }, spCreate(16))

-- ---- entries -----------------------------------------------------------------
arm()
t.results("spEntry", { 0 }, spEntry(0, 1, 32, 16, 64, 48, 1))
marked("spEntry marks its screen rectangle", { { 0, 0 }, { 63, 47 } }, { { 64, 0 }, { 0, 48 } })
pixel_is("the sprite's last pixel", 63, 47, RED2)
pixel_is("the sprite stands at (0, 0)", 10, 10, RED2)
t.results("position x", { 0, 0 }, spGetPositionX(0))
t.results("width", { 0, 64 }, spGetWidth(0))
t.results("height", { 0, 48 }, spGetHeight(0))
t.results("shown", { 0, 1 }, spIsShow(0))
t.results("visual stock", { 0, 1 }, spGetVisualStock(0))
t.results("no chip", { 1, 0 }, spGetChip(0))
silent("the queries")
t.results("spEntry in use", { 1 }, spEntry(0, 2, 0, 0, 32, 32, 0))
reports("spEntry in use", { SP(3), SP(9) })
t.results("untouched", { 0, 64 }, spGetWidth(0))
t.results("untouched visual", { 0, 1 }, spGetVisualStock(0))
t.results("spEntry visual = table size", { 1 }, spEntry(1, 1024, 0, 0, 8, 8, 1))
reports("spEntry visual = table size", { VS(4), VS(5) })
t.results("spEntry visual -1", { 1 }, spEntry(1, -1, 0, 0, 8, 8, 1))
reports("spEntry visual -1", { VS(4), VS(5) })
t.results("spEntry empty visual", { 1 }, spEntry(1, 77, 0, 0, 8, 8, 1))
reports("spEntry empty visual", { VS(5) })
t.results("spEntry sprite 16, bad visual", { 1 }, spEntry(16, 77, 0, 0, 8, 8, 1))
reports("spEntry sprite 16, bad visual: the visual first", { VS(5) })
t.results("spEntry sprite 16", { 1 }, spEntry(16, 1, 0, 0, 8, 8, 1))
reports("spEntry sprite 16", { SP(4) })
t.results("spEntryChip without chips", { 1 }, spEntryChip(1, 1, 0, 1))
reports("spEntryChip without chips", { SP(9) })
t.results("spEntryChip chip 4 of 4", { 1 }, spEntryChip(1, 3, 4, 1))
reports("spEntryChip chip 4 of 4", { VS(1), SP(9) })
t.results("spEntryChip chip -1", { 1 }, spEntryChip(1, 3, -1, 1))
reports("spEntryChip chip -1", { VS(1), SP(9) })
t.results("nothing left behind", { 0, 0 }, spIsExist(1))
t.results("spEntryChip in use", { 1 }, spEntryChip(0, 3, 1, 1))
reports("spEntryChip in use", { SP(3), SP(9) })
t.results("spEntryChip out of table", { 1 }, spEntryChip(-1, 3, 1, 1))
reports("spEntryChip out of table", { SP(4) })
t.results("spIsExist(-1)", { 0, 0 }, spIsExist(-1))
reports("spIsExist(-1)", { SP(4) })
t.results("spIsExist free", { 0, 0 }, spIsExist(5))
silent("spIsExist free")
t.results("spGetVisualStock free", { 1, -1 }, spGetVisualStock(5))
reports("spGetVisualStock free", { SP(5) })
t.results("spGetVisualStock 16", { 1, -1 }, spGetVisualStock(16))
reports("spGetVisualStock 16", { SP(4), SP(5) })
t.results("spDelete free", { 1 }, spDelete(5))
reports("spDelete free", { SP(5) })
t.results("spDelete 99", { 1 }, spDelete(99))
reports("spDelete 99", { SP(4), SP(5) })

-- A hidden sprite deleted marks nothing; a shown one its rectangle.
spEntry(1, 1, 0, 0, 20, 20, 1)
spPosition(1, 200, 100)
t.results("hide", { 0 }, spShow(1, 0))
arm()
t.results("spDelete hidden", { 0 }, spDelete(1))
marked("spDelete of a hidden sprite", {}, { { 205, 105 } })
spEntry(1, 1, 0, 0, 20, 20, 1)
spPosition(1, 200, 100)
arm()
t.results("spDelete shown", { 0 }, spDelete(1))
marked("spDelete of a shown sprite", { { 205, 105 } }, { { 10, 10 } })
t.results("spIsExist after delete", { 0, 0 }, spIsExist(1))

-- spCreate over sprites marks each shown one.
spEntry(1, 1, 0, 0, 20, 20, 1)
spPosition(1, 200, 100)
arm()
t.results("spCreate over sprites", { 0 }, spCreate(16))
silent("spCreate over sprites")
marked("spCreate over sprites", { { 10, 10 }, { 205, 105 }, { 100, 60 } }, { { 250, 200 } })
t.results("gone", { 0, 0 }, spIsExist(0))

-- ---- z-order -----------------------------------------------------------------
local function order(what, expected)
  local got = {}
  for s = 0, 15 do
    local st, pos = spGetZOrder(s)
    if st == 0 then got[pos + 1] = s end
  end
  texts()
  t.list(got, what, expected)
end
local P, Q, R, T = 4, 5, 6, 7
for i, s in ipairs { P, Q, R } do
  spEntry(s, 1, 0, 0, 16, 16, 1)
  spPosition(s, 100 + 20 * i, 150)
end
order("entered", { P, Q, R })
t.results("spNext(R)", { 0 }, spNext(R))
order("after spNext(R)", { P, R, Q })
t.results("spPrevious(P)", { 0 }, spPrevious(P))
order("after spPrevious(P)", { R, P, Q })
t.results("spNext on the back-most", { 1 }, spNext(R))
t.results("spPrevious on the front-most", { 1 }, spPrevious(Q))
silent("moves without a reference")
order("unchanged", { R, P, Q })
arm()
t.results("spTop on the front-most", { 0 }, spTop(Q))
marked("spTop on the front-most", { { 145, 155 } }, { { 125, 155 }, { 165, 155 } })
arm()
t.results("spBottom on the back-most", { 0 }, spBottom(R))
marked("spBottom on the back-most", {}, { { 165, 155 }, { 125, 155 }, { 145, 155 } })
t.results("spBottom(Q)", { 0 }, spBottom(Q))
order("after spBottom(Q)", { Q, R, P })
t.results("spTop(Q)", { 0 }, spTop(Q))
order("after spTop(Q)", { R, P, Q })
t.results("spTop free", { 1 }, spTop(9))
reports("spTop free", { SP(5) })
t.results("spNext 99", { 1 }, spNext(99))
reports("spNext 99", { SP(4), SP(5) })

local function reset_pqrt()
  for _, s in ipairs { P, Q, R, T } do spDelete(s) end
  for _, s in ipairs { P, Q, R, T } do spEntry(s, 1, 0, 0, 16, 16, 1) end
  texts()
end
reset_pqrt()
order("P Q R T", { P, Q, R, T })
t.results("spInsert(T, 1)", { 0 }, spInsert(T, 1))
order("after spInsert(T, 1)", { P, T, Q, R })
reset_pqrt()
t.results("spInsert(P, 2)", { 0 }, spInsert(P, 2))
order("after spInsert(P, 2)", { Q, P, R, T })
t.results("P's position", { 0, 1 }, spGetZOrder(P))
reset_pqrt()
t.results("spInsert(Q, 1)", { 0 }, spInsert(Q, 1))
order("after spInsert(Q, 1)", { P, Q, R, T })
t.results("spInsert(P, 0)", { 0 }, spInsert(P, 0))
t.results("spInsert(s, -1)", { 1 }, spInsert(P, -1))
t.results("spInsert(s, 99)", { 1 }, spInsert(P, 99))
t.results("spInsert(s, 4)", { 1 }, spInsert(P, 4))
silent("spInsert at no position")
t.results("spInsert(99, 99)", { 1 }, spInsert(99, 99))
silent("spInsert with both bad: the position first")
t.results("spInsert(99, 0)", { 1 }, spInsert(99, 0))
reports("spInsert(99, 0)", { SP(4) })
t.results("spInsert(free, 0)", { 1 }, spInsert(9, 0))
reports("spInsert(free, 0)", { SP(5) })
order("after the failed inserts", { P, Q, R, T })
spCreate(16)
t.results("spInsert on an empty plane", { 1 }, spInsert(0, 0))
silent("spInsert on an empty plane")

-- ---- placement and queries -----------------------------------------------------
spEntry(0, 1, 0, 0, 64, 48, 1)
arm()
t.results("spPosition", { 0 }, spPosition(0, 100, 20))
marked("spPosition marks old and new", { { 0, 0 }, { 163, 67 }, { 120, 5 } }, { { 164, 5 }, { 5, 68 } })
t.results("spGetPositionX", { 0, 100 }, spGetPositionX(0))
t.results("spGetPositionY", { 0, 20 }, spGetPositionY(0))
t.results("spShow 0", { 0 }, spShow(0, 0))
arm()
t.results("spPosition hidden", { 0 }, spPosition(0, 200, 150))
marked("a hidden sprite moves unmarked", {}, { { 110, 30 }, { 210, 160 } })
t.results("spPosition -5", { 0 }, spPosition(0, -5, -7))
t.results("spGetPositionX -5", { 0, -5 }, spGetPositionX(0))
t.results("spGetPositionY -7", { 0, -7 }, spGetPositionY(0))
t.results("spGetPositionX free", { 1, 0 }, spGetPositionX(3))
reports("spGetPositionX free", { SP(5) })
t.results("spGetHeight -1", { 1, 0 }, spGetHeight(-1))
reports("spGetHeight -1", { SP(4), SP(5) })
arm()
t.results("spShow 7", { 0 }, spShow(0, 7))
marked("spShow marks", { { 0, 0 }, { 58, 40 } }, { { 60, 42 } })
t.results("spIsShow 7", { 0, 7 }, spIsShow(0))
t.results("spIsShow free", { 0, 0 }, spIsShow(3))
reports("spIsShow free", { SP(5) })
t.results("spIsShow 99", { 0, 0 }, spIsShow(99))
reports("spIsShow 99", { SP(4), SP(5) })
-- A negative width: the extent fails silently.
spEntry(2, 1, 50, 10, -10, 5, 1)
t.results("negative width", { 1, 0 }, spGetWidth(2))
t.results("height 5", { 0, 5 }, spGetHeight(2))
silent("negative width")
spDelete(2)
texts()

-- spShowAll: every sprite in use, each marked.
spEntry(1, 1, 0, 0, 10, 10, 1)
spPosition(1, 250, 200)
spShow(1, 0)
arm()
t.results("spShowAll(1)", { 0 }, spShowAll(1))
marked("spShowAll marks every sprite", { { 0, 0 }, { 255, 205 } })
t.results("shown again", { 0, 1 }, spIsShow(1))
spDelete(1)

-- spShowZone hides the plane at the next composition, marks nothing, and the
-- hit test still finds its sprites.
arm()
t.results("spShowZone(0)", { 0 }, spShowZone(0))
marked("spShowZone marks nothing", {}, { { 10, 10 } })
pixel_is("the plane still shows until composed", 10, 10, RED)
t.results("spSearch on a hidden plane", { 0, 0 }, spSearch(10, 10, 0))
arm()
pixel_is("the plane is hidden once composed", 10, 10, OLD)
spShowZone(1)
arm()
pixel_is("the plane shows again", 10, 10, RED)

-- spClip: nothing marked by itself; the next composition draws only inside it.
arm()
t.results("spClip", { 0 }, spClip(0, 0, 20, 20))
marked("spClip marks nothing", {}, { { 10, 10 }, { 30, 30 } })
spCurrent(0); spPosition(0, 0, 0); spCurrent(1)
vwDisplay()
pixel_is("inside the clip", 10, 10, RED2)
pixel_is("outside the clip", 30, 30, NEW)
spClip(0, 0, W, H)

-- ---- hit test ----------------------------------------------------------------
spCreate(16)
-- Sprite 0 behind: the red screen 1 at (0, 0) 64 x 48. Sprite 1 in front:
-- screen 2 (white left half, blue transparent right half) at (0, 0), drawn
-- without transparency.
spEntry(0, 1, 0, 0, 64, 48, 1)
spEntry(1, 2, 0, 0, 32, 32, 0)
t.results("hit front", { 0, 1 }, spSearch(5, 5, 0))
t.results("hit front, tested", { 0, 1 }, spSearch(5, 5, 1))
t.results("transparent falls through", { 0, 0 }, spSearch(20, 5, 1))
t.results("untested hits the front", { 0, 1 }, spSearch(20, 5, 0))
t.results("right edge excluded", { 0, 0 }, spSearch(32, 5, 0))
t.results("nothing", { 0, -1 }, spSearch(64, 5, 0))
t.results("negative", { 0, -1 }, spSearch(-1, 0, 0))
spShow(1, 0)
t.results("hidden is passed over", { 0, 0 }, spSearch(5, 5, 0))
spShow(1, 1)
-- A source rectangle reaching past its virtual screen: outside is never opaque.
spEntry(2, 1, 120, 0, 16, 16, 1)
spPosition(2, 200, 200)
t.results("inside the screen", { 0, 2 }, spSearch(207, 205, 1))
t.results("past the screen", { 0, -1 }, spSearch(208, 205, 1))
t.results("past the screen, untested", { 0, 2 }, spSearch(208, 205, 0))
silent("hit tests")
-- Chip 3 of screen 3 at (10, 10): (12, 15) tests pixel (98, 5).
spDelete(0); spDelete(1); spDelete(2)
t.results("spEntryChip", { 0 }, spEntryChip(3, 3, 3, 1))
t.results("spGetChip", { 0, 3 }, spGetChip(3))
spPosition(3, 10, 10)
t.results("chip pixel (98, 5) is transparent", { 0, -1 }, spSearch(12, 15, 1))
t.results("chip pixel (99, 5) is opaque", { 0, 3 }, spSearch(13, 15, 1))
silent("chip hit tests")

-- ---- chips -------------------------------------------------------------------
spEntry(4, 3, 0, 0, 32, 32, 1)
t.results("spGetChip of spEntry", { 1, 0 }, spGetChip(4))
silent("spGetChip of spEntry")
spPosition(4, 150, 100)
spShow(4, 0) -- not drawn, so the probe shows what spChip marks
arm()
t.results("spChip(4, 2)", { 0 }, spChip(4, 2))
marked("spChip marks", { { 150, 100 } }, { { 190, 100 } })
t.results("spGetChip after spChip", { 0, 2 }, spGetChip(4))
arm()
t.results("spChip outside the chips", { 1 }, spChip(4, 9))
reports("spChip outside the chips", { VS(1) })
marked("a failed spChip has marked", { { 150, 100 } })
t.results("chip kept", { 0, 2 }, spGetChip(4))
spShow(4, 1)
spEntry(5, 1, 0, 0, 32, 32, 1)
t.results("spChip without chips", { 1 }, spChip(5, 0))
silent("spChip without chips")
t.results("spChip free", { 1 }, spChip(6, 0))
reports("spChip free", { SP(5) })

-- ---- render settings -----------------------------------------------------------
spCreate(16)
spEntry(0, 1, 0, 0, 32, 32, 1)
t.results("type after entry", { 0, 0 }, spGetRenderType(0, 0))
t.results("param1 after entry", { 0, 100 }, spGetRenderType(0, 1))
t.results("param2 after entry", { 0, 0 }, spGetRenderType(0, 2))
t.results("file after entry", { 0, "" }, spGetRenderFormat(0, 3))
arm()
t.results("spRenderType zoom 50", { 0 }, spRenderType(0, 3, 50, 0, 0))
marked("spRenderType marks", { { 0, 0 }, { 31, 31 } }, { { 33, 33 } })
t.results("type 3", { 0, 3 }, spGetRenderType(0, 0))
t.results("param1 50", { 0, 50 }, spGetRenderType(0, 1))
pixel_is("zoom 50: the corner is background", 2, 2, NEW)
pixel_is("zoom 50: the centre is the sprite", 16, 16, RED2)
t.results("which 3", { 1, 0 }, spGetRenderType(0, 3))
t.results("which -1", { 1, 0 }, spGetRenderType(0, -1))
silent("which outside 0..2")
t.results("spRenderType -1", { 0 }, spRenderType(0, -1, 100, 0, 0))
t.results("stored -1 reads as failure", { 1, 0 }, spGetRenderType(0, 0))
t.results("spRenderType 9", { 0 }, spRenderType(0, 9, 0, 0, 0))
t.results("type 9 stored", { 0, 9 }, spGetRenderType(0, 0))
arm()
pixel_is("type 9 draws as a copy", 2, 2, RED)
if bits == 32 or bits == 24 then
  spRenderType(0, 2, 40, colour(0, 10, 20, 30), 0)
  t.results("param2 is the GDI colour", { 0, 0x1E140A }, spGetRenderType(0, 2))
end
t.results("spRenderType free", { 1 }, spRenderType(1, 1, 50, 0, 0))
reports("spRenderType free", { SP(5) })
t.results("spRenderType 16", { 1 }, spRenderType(16, 1, 50, 0, 0))
reports("spRenderType 16", { SP(4), SP(5) })
t.results("spGetRenderType free", { 1, 0 }, spGetRenderType(1, 0))
reports("spGetRenderType free", { SP(5) })
t.results("spGetRenderFormat free", { 0, "" }, spGetRenderFormat(1, 3))
reports("spGetRenderFormat free", { SP(5) })
t.results("spGetRenderFormat 16", { 0, "" }, spGetRenderFormat(16, 4))
reports("spGetRenderFormat 16", { SP(4), SP(5) })

-- Mask files: a readable one sets type 6; a missing one drops the format data.
local function mask_file(name, content)
  local f = assert(io.open(out .. "/" .. name, "wb"))
  f:write(content)
  f:close()
  return out .. "/" .. name
end
local full = mask_file("full.msk", string.pack("<i4i4", 32, 32) .. string.rep("\255", 32 * 32))
spRenderType(0, 0, 100, 0, 0)
texts()
local names = {}
host.loader(function(name) names[#names + 1] = name; return true end)
t.results("spRenderFormat", { 0 }, spRenderFormat(0, full))
host.loader(nil)
t.list(names, "the loader is offered the mask file", { full })
silent("spRenderFormat")
t.results("type 6", { 0, 6 }, spGetRenderType(0, 0))
t.results("param1 kept", { 0, 100 }, spGetRenderType(0, 1))
t.results("format file", { 0, full }, spGetRenderFormat(0, 3))
t.results("format pack", { 0, "" }, spGetRenderFormat(0, 0))
arm()
pixel_is("a full mask draws the sprite", 5, 5, eight and OLD or RED)
host.loader(function() return false end)
t.results("refused by the loader", { 2 }, spRenderFormat(0, out .. "/none.msk"))
host.loader(nil)
silent("refused by the loader")
t.results("refusal keeps the name", { 0, full }, spGetRenderFormat(0, 3))
arm()
pixel_is("refusal keeps the format data", 5, 5, eight and OLD or RED)
t.results("missing file", { 1 }, spRenderFormat(0, out .. "/none.msk"))
texts()
t.results("type 6 kept", { 0, 6 }, spGetRenderType(0, 0))
arm()
pixel_is("type 6 without format data draws nothing", 5, 5, OLD)
names = {}
host.loader(function(name) names[#names + 1] = name; return true end)
t.results("spRenderFormatPack missing pack", { 1 }, spRenderFormatPack(0, "E.msk", out .. "/K.pak"))
host.loader(nil)
texts()
t.list(names, "the loader is offered the pack", { out .. "/K.pak" })
host.loader(function() return false end)
t.results("spRenderFormatPack refused", { 2 }, spRenderFormatPack(0, "E.msk", out .. "/K.pak"))
host.loader(nil)
silent("spRenderFormatPack refused")
-- An empty pack name is still a pack: the mask file on disk is not read.
t.results("spRenderFormatPack empty pack", { 1 }, spRenderFormatPack(0, full, ""))
reports("spRenderFormatPack empty pack", { "[ File Open Err ] : " })
t.results("spRenderFormat free sprite", { 1 }, spRenderFormat(3, full))
reports("spRenderFormat free sprite", { SP(5) })
-- Short and odd mask files never take the module past their end.
for _, c in ipairs {
  { "empty.msk", "" }, { "four.msk", "\32\0\0\0" }, { "header.msk", string.pack("<i4i4", 32, 32) },
  { "short.msk", string.pack("<i4i4", 32, 32) .. string.rep("\255", 100) },
  { "huge.msk", string.pack("<i4i4", 0x7FFFFFFF, 0x7FFFFFFF) .. "\255\255" },
  { "negative.msk", string.pack("<i4i4", -32, 32) .. string.rep("\255", 64) },
} do
  spRenderFormat(0, mask_file(c[1], c[2]))
  texts()
  arm()
  vwDisplay()
end
spRenderType(0, 0, 100, 0, 0)

-- ---- mask patterns -------------------------------------------------------------
-- Master m (sprite 10) shows screen 20, G everywhere; pattern p (sprite 11) is
-- 32 x 32 and shows (32, 0, 64, 32) of screen 21: KEY with a P square inside.
local G, PC, KEY = colour(20, 40, 40, 40), colour(21, 255, 0, 0), colour(22, 255, 0, 255)
local MASTER_SCREEN, PATTERN_SCREEN = 20, 21
-- Drawn with raw pixel values (plain fills and copies), so that every depth,
-- 8 bits included, holds exactly these values.
local INK = 30
local function paint(index, x, y, w, h, value)
  vsCreate(INK, w, h); vsClear(INK, value)
  vsCopy(index, x, y, w, h, INK, 0, 0, w, h, 0)
  vsRelease(INK)
end
vsCreate(MASTER_SCREEN, 200, 120); vsClear(MASTER_SCREEN, G)
paint(MASTER_SCREEN, 100, 50, 1, 1, WHITE) -- a mark that must come back
vsCreate(PATTERN_SCREEN, 64, 32); vsClear(PATTERN_SCREEN, BLUE)
paint(PATTERN_SCREEN, 32, 0, 32, 32, KEY); paint(PATTERN_SCREEN, 40, 8, 16, 16, PC)
local function vs_is(what, index, x, y, want)
  local got = select(2, vsGetPixel(index, x, y))
  if got ~= want then
    error(string.format("%s: screen %d (%d, %d) is 0x%X, expected 0x%X", what, index, x, y, got, want), 2)
  end
end
spCreate(16)
local m, p = 10, 11
spEntry(m, MASTER_SCREEN, 0, 0, 200, 120, 0)
spEntry(p, PATTERN_SCREEN, 32, 0, 32, 32, 1)
spPosition(p, 100, 50)
texts()
t.results("spMaskPattern", { 0 }, spMaskPattern(p, m, KEY, 0, 0, 32, 32))
silent("spMaskPattern")
vs_is("saved under the stamp", PATTERN_SCREEN, 0, 0, WHITE)
vs_is("saved under the stamp", PATTERN_SCREEN, 5, 5, G)
vs_is("the key is left out", MASTER_SCREEN, 100, 50, WHITE)
vs_is("the stamp", MASTER_SCREEN, 110, 60, PC)
vs_is("the pattern's own picture", PATTERN_SCREEN, 45, 12, PC)
-- The pattern's screen has its own setting back (none): its KEY pixel under
-- (100, 50) is opaque to the hit test, so p is hit rather than m behind it.
t.results("the pattern screen keeps no transparent colour", { 0, p }, spSearch(100, 50, 1))
arm()
-- p is not drawn: over the master at (110, 60) shows the stamp through m.
pixel_is("the master shows the stamp", 110, 60, PC)
t.results("spPosition p", { 0 }, spPosition(p, 120, 50))
vs_is("old pixels back", MASTER_SCREEN, 100, 50, WHITE)
vs_is("old pixels back", MASTER_SCREEN, 110, 60, G)
vs_is("stamp moved", MASTER_SCREEN, 130, 60, PC)
vs_is("saved again", PATTERN_SCREEN, 0, 0, G)
t.results("spPosition m", { 0 }, spPosition(m, 5, 5))
vs_is("moving the master changes nothing", MASTER_SCREEN, 130, 60, PC)
spPosition(m, 0, 0)
t.results("pattern sprite is hit", { 0, p }, spSearch(130, 60, 0))
-- Bad indices: master first, then pattern.
t.results("spMaskPattern bad master", { 1 }, spMaskPattern(3, 99, KEY, 0, 0, 32, 32))
reports("spMaskPattern bad master", { SP(4), SP(5), SP(5) })
t.results("spMaskPattern bad pattern", { 1 }, spMaskPattern(99, 3, KEY, 0, 0, 32, 32))
reports("spMaskPattern bad pattern", { SP(5), SP(4), SP(5) })
vs_is("failed links change nothing", MASTER_SCREEN, 130, 60, PC)
-- Relinking takes the old stamp back first; a pattern screen with a
-- transparent colour of its own gets that colour back after the stamp.
vsMask(PATTERN_SCREEN, BLUE)
t.results("spMaskPattern again", { 0 }, spMaskPattern(p, m, KEY, 0, 0, 32, 32))
silent("spMaskPattern again")
t.results("own transparent colour kept", { 0, BLUE }, vsGetMask(PATTERN_SCREEN))
vs_is("stamped once more", MASTER_SCREEN, 130, 60, PC)
vs_is("the key left out", MASTER_SCREEN, 120, 50, G)
vs_is("the mark untouched", MASTER_SCREEN, 100, 50, WHITE)
vsMask(PATTERN_SCREEN, -1)
-- Deleting the master: the pattern sprite keeps its link and stays undrawn;
-- moving it copies nothing; the slot entered again gives no crash.
t.results("delete master", { 0 }, spDelete(m))
t.results("move the orphan", { 0 }, spPosition(p, 20, 20))
vs_is("nothing restored", MASTER_SCREEN, 130, 60, PC)
spEntry(m, 1, 0, 0, 64, 64, 1)
spPosition(p, 40, 40)
spDelete(p)
spPosition(m, 10, 10)
spEntry(p, PATTERN_SCREEN, 0, 0, 32, 32, 1)
spPosition(p, 60, 60)
t.results("a sprite linked to itself", { 0 }, spMaskPattern(p, p, -1, 0, 0, 32, 32))
spPosition(p, 70, 70)
texts()
arm()
vwDisplay()
spCreate(0)

-- ---- the view made again: sprites never reach a discarded virtual screen -------
spCreate(4)
spEntry(0, 1, 0, 0, 32, 32, 1)
spEntry(1, 3, 0, 0, 32, 32, 1)
spClip(0, 0, 4, 4)
t.results("vwCreate again", { 0 }, vwCreate("sprite walk", W, H, 1 | depthBit))
host.idle()
texts()
vwDisplay()
-- The new surfaces bring the clip back to the whole surface.
vsCreate(1, 32, 32); vsClear(1, RED); vsCreate(FRAME, W, H)
spPosition(0, 0, 0)
vwDisplay()
pixel_is("the clip is the whole surface again", 20, 20, RED)
spPosition(0, 5, 5)
spSearch(6, 6, 1)
spChip(1, 1)
spMaskPattern(0, 1, -1, 0, 0, 8, 8)
spPosition(0, 9, 9)
vwDisplay()
texts()
print("sprite walk: all checks passed at " .. bits .. " bits")
