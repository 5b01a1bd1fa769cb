-- The sprite script functions through the real module, in one session per
-- depth, in three walks:
--   planes: the plane check, tables and their sizes, entries and deletions with
--     their exact reports, z-order walks and inserts, queries and their failure
--     results, what vwDisplay presents (only the marked rectangles, seen through
--     the window's pixels), plane clip and visibility, hit tests through
--     transparent pixels;
--   cases: each function's failure result on a bad plane, the report sequences
--     of every check, z-order walks and inserts, which areas a change marks (seen
--     through what vwDisplay composes), hit tests through transparent pixels and
--     chips, render settings read back, short mask files, and mask patterns with
--     their restore on move and after a partner is deleted;
--   render: every render type drawn in this depth (8 bits: only the copies draw),
--     the settings read back, mask files from disk and a pack, short and long
--     ones, a mask pattern restored as its sprite moves, and a scene of many
--     sprites of mixed types recomposed into only the dirty rectangle.
-- Each walk makes its own view and leaves no plane, screen or loader behind;
-- the planes walk runs from 16 bits up.
--
--   kgr run module_sprites.lua --display 1024x768xBITS -- OUT BITS KGR
-- (KGR: the kgr program, to make a pack archive)
local t = require "e2e"

local root, bits, kgr = arg[1], tonumber(arg[2] or "32"), arg[3] or "kgr"
t.needs { "vwCreate", "vwDestroy", "calcRGB", "vsCreate", "vsClear", "vsBox", "vsMask", "vsChip", "vsCopy",
  "vsCopyScreen", "vwDisplay", "vwSetBackCol", "spCurrent", "spCreate", "spEntry", "spSearch", "spInsert",
  "spShowZone", "spRenderType", "spRenderFormat", "spMaskPattern" }

local MSG = require("module_texts").MESSAGE
local function SP(n) return "Sprite::" .. MSG[n] end
local function VS(n) return "VisualStock::" .. MSG[n] end
local texts = t.texts

local W, H = 320, 240
local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
local eight = bits == 8
-- A colour value: palette index i in 8 bits (the view's standard palette), else calcRGB.
local function colour(i, r, g, b)
  if eight then return i end
  return select(2, calcRGB(r, g, b))
end

-- One walk with an output folder of its own; afterwards every plane is
-- released, the view destroyed and the texts taken.
local function walk(name, fn)
  local out = root .. "/" .. name
  assert(os.execute("rm -rf '" .. out .. "' && mkdir -p '" .. out .. "'"))
  fn(out)
  host.loader(nil)
  for plane = 0, 2 do
    spCurrent(plane)
    spRelease()
  end
  vwDestroy()
  texts()
  host.messages()
end

-- ---- planes: what vwDisplay presents, seen through the window ----------------------
-- 16 bits and more: the window's pixels are compared with the colours drawn.
if not eight then walk("planes", function(out)
  local function reports(what, expected) t.list(texts(), what, expected) end

  local near = t.near

  local RED, GREEN, BLUE, BLACK, WHITE = { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 0, 0, 0 }, { 255, 255, 255 }

  -- ---- before the view: planes exist, virtual screens do not ----------------------
  t.results("spCreate before the view", { 0 }, spCreate(4))
  t.results("spEntry before the view", { 1 }, spEntry(0, 1, 0, 0, 8, 8, 1))
  reports("spEntry before the view", { VS(4), VS(5) })

  t.results("vwCreate", { 0 }, vwCreate("sprites", W, H, 1 | depthBit))
  host.idle()
  texts()
  local function rgb(c) return select(2, calcRGB(c[1], c[2], c[3])) end
  local red, green, blue, black, white = rgb(RED), rgb(GREEN), rgb(BLUE), rgb(BLACK), rgb(WHITE)
  vwSetBackCol(black)
  vwDisplay()

  -- Virtual screen 1: 32 x 32 red. 2: blue (its transparent colour) with a green
  -- square (8, 8)-(24, 24). 3: a strip of four 16 x 16 chips, white, red, green, blue.
  vsCreate(1, 32, 32); vsClear(1, red)
  vsCreate(2, 32, 32); vsClear(2, blue); vsBox(2, 8, 8, 16, 16, green, 1); vsMask(2, blue)
  vsCreate(3, 64, 16)
  for i, c in ipairs { white, red, green, blue } do vsBox(3, (i - 1) * 16, 0, 16, 16, c, 1) end
  t.results("vsChip", { 0 }, vsChip(3, 16, 16))
  texts()

  -- ---- the plane check ---------------------------------------------------------
  t.results("spCurrent(5)", { 0 }, spCurrent(5))
  t.results("spGetCurrent", { 0, 5 }, spGetCurrent())
  t.results("spCreate on plane 5", { 1 }, spCreate(4))
  t.results("spIsExist on plane 5", { 1, 0 }, spIsExist(0))
  t.results("spSearch on plane 5", { 1, -1 }, spSearch(0, 0, 0))
  t.results("spGetZOrder on plane 5", { 1, -1 }, spGetZOrder(0))
  reports("plane 5", { SP(4), SP(4), SP(4), SP(4) })
  t.results("spCurrent(1)", { 0 }, spCurrent(1))

  -- ---- tables: sizes the plane cannot hold ---------------------------------------
  for _, count in ipairs { -1, 2147483647, 100000000 } do
    t.results("spCreate(" .. count .. ")", { 1 }, spCreate(count))
    reports("spCreate(" .. count .. ")", { SP(2) })
    t.results("no table after spCreate(" .. count .. ")", { 0, 0 }, spIsExist(0))
    reports("no table after spCreate(" .. count .. ")", { SP(4) })
  end
  t.results("spCreate(0)", { 0 }, spCreate(0))
  t.results("spCreate(8)", { 0 }, spCreate(8))
  reports("good tables", {})

  -- ---- entries and their reports --------------------------------------------------
  t.results("spEntry P", { 0 }, spEntry(0, 1, 0, 0, 32, 32, 1))
  t.results("spPosition P", { 0 }, spPosition(0, 10, 10))
  t.results("spEntry Q", { 0 }, spEntry(1, 2, 0, 0, 32, 32, 1))
  t.results("spPosition Q", { 0 }, spPosition(1, 20, 20))
  vwDisplay()
  near("P alone", 12, 12, RED)
  near("Q's opaque square in front", 30, 30, GREEN)
  near("P through Q's transparent pixels", 22, 22, RED)
  near("Q's transparent pixels over the background", 50, 50, BLACK)
  near("nothing there", 60, 60, BLACK)
  host.screenshot(out .. "/01-two-sprites.png")

  t.results("spEntry in use", { 1 }, spEntry(0, 2, 0, 0, 8, 8, 1))
  reports("spEntry in use", { SP(3), SP(9) })
  t.results("spEntry outside", { 1 }, spEntry(8, 1, 0, 0, 8, 8, 1))
  reports("spEntry outside", { SP(4) })
  t.results("spEntry visual 1024", { 1 }, spEntry(2, 1024, 0, 0, 8, 8, 1))
  reports("spEntry visual 1024", { VS(4), VS(5) })
  t.results("spEntry empty visual", { 1 }, spEntry(2, 9, 0, 0, 8, 8, 1))
  reports("spEntry empty visual", { VS(5) })
  t.results("spEntryChip without chips", { 1 }, spEntryChip(2, 1, 0, 1))
  reports("spEntryChip without chips", { SP(9) })
  t.results("spEntryChip chip outside", { 1 }, spEntryChip(2, 3, 4, 1))
  reports("spEntryChip chip outside", { VS(1), SP(9) })
  t.results("spDelete outside", { 1 }, spDelete(99))
  reports("spDelete outside", { SP(4), SP(5) })
  t.results("spDelete free", { 1 }, spDelete(5))
  reports("spDelete free", { SP(5) })
  t.results("spIsExist(-1)", { 0, 0 }, spIsExist(-1))
  reports("spIsExist(-1)", { SP(4) })
  t.results("spIsExist(0)", { 0, 1 }, spIsExist(0))
  t.results("spGetVisualStock", { 0, 2 }, spGetVisualStock(1))
  t.results("spGetVisualStock free", { 1, -1 }, spGetVisualStock(5))
  reports("spGetVisualStock free", { SP(5) })

  -- ---- queries and their failure results -------------------------------------------
  t.results("spGetPositionX", { 0, 20 }, spGetPositionX(1))
  t.results("spGetPositionY", { 0, 20 }, spGetPositionY(1))
  t.results("spGetWidth", { 0, 32 }, spGetWidth(1))
  t.results("spGetHeight", { 0, 32 }, spGetHeight(1))
  t.results("spIsShow", { 0, 1 }, spIsShow(1))
  t.results("spGetChip without a chip", { 1, 0 }, spGetChip(1))
  reports("queries of a sprite in use", {})
  for name, fn in pairs { spGetPositionX = spGetPositionX, spGetPositionY = spGetPositionY, spGetWidth = spGetWidth,
    spGetHeight = spGetHeight, spGetChip = spGetChip } do
    t.results(name .. " free", { 1, 0 }, fn(6))
    reports(name .. " free", { SP(5) })
  end
  t.results("spGetZOrder free", { 1, -1 }, spGetZOrder(6))
  t.results("spIsShow outside", { 0, 0 }, spIsShow(-3))
  reports("free and outside", { SP(5), SP(4), SP(5) })
  t.results("spPosition(-5)", { 0 }, spPosition(0, -5, 10))
  t.results("negative position", { 0, -5 }, spGetPositionX(0))
  spPosition(0, 10, 10)

  -- ---- z-order: walks and inserts -------------------------------------------------
  t.results("spTop P", { 0 }, spTop(0))
  vwDisplay()
  near("P now in front of Q's square", 30, 30, RED)
  near("Q outside P", 50, 50, BLACK)
  near("Q's square outside P", 43, 43, GREEN)
  t.results("spBottom P", { 0 }, spBottom(0))
  vwDisplay()
  near("P behind again", 30, 30, GREEN)

  -- Four more sprites: order from the back P, Q, 2, 3, 4, 5.
  for s = 2, 5 do spEntryChip(s, 3, s - 2, 1); spPosition(s, 100 + 20 * s, 150) end
  local function order()
    local o = {}
    for s = 0, 5 do o[select(2, spGetZOrder(s)) + 1] = s end
    return table.concat(o, " ")
  end
  t.eq(order(), "0 1 2 3 4 5", "entered order")
  t.results("spNext on the front-most", { 0 }, spNext(5))
  t.eq(order(), "0 1 2 3 5 4", "spNext swaps with the one behind")
  t.results("spPrevious", { 0 }, spPrevious(0))
  t.eq(order(), "1 0 2 3 5 4", "spPrevious swaps with the one in front")
  t.results("spNext on the back-most", { 1 }, spNext(1))
  t.results("spPrevious on the front-most", { 1 }, spPrevious(4))
  reports("steps off the ends", {})
  t.results("spInsert(4, 1)", { 0 }, spInsert(4, 1))
  t.eq(order(), "1 4 0 2 3 5", "spInsert in front of the holder")
  t.results("spInsert(1, 3)", { 0 }, spInsert(1, 3))
  t.eq(order(), "4 0 1 2 3 5", "spInsert from behind ends one lower")
  t.results("spInsert(2, 3)", { 0 }, spInsert(2, 3))
  t.eq(order(), "4 0 1 2 3 5", "spInsert at its own position")
  t.results("spInsert(0, -1)", { 1 }, spInsert(0, -1))
  t.results("spInsert(0, 6)", { 1 }, spInsert(0, 6))
  reports("inserts at no position", {})
  t.results("spInsert(8, 0)", { 1 }, spInsert(8, 0))
  reports("spInsert outside", { SP(4) })
  t.results("spInsert(7, 0)", { 1 }, spInsert(7, 0))
  reports("spInsert free", { SP(5) })
  t.eq(order(), "4 0 1 2 3 5", "failed inserts change nothing")

  -- ---- chips ------------------------------------------------------------------------
  vwDisplay()
  near("chip 0 of sprite 2", 145, 155, WHITE)
  t.results("spChip", { 0 }, spChip(2, 3))
  t.results("spGetChip", { 0, 3 }, spGetChip(2))
  t.results("spChip outside", { 1 }, spChip(2, 9))
  reports("spChip outside", { VS(1) })
  t.results("spChip without chips", { 1 }, spChip(0, 0))
  reports("spChip without chips", {})
  vwDisplay()
  near("chip 3 of sprite 2", 145, 155, BLUE)

  -- ---- only what is marked is composed and presented ----------------------------------
  -- Drawing into virtual screen 1 marks nothing; moving Q marks its old and new
  -- rectangles, and only their union is composed again.
  vsClear(1, white)
  t.results("spPosition Q far", { 0 }, spPosition(1, 100, 60))
  vwDisplay()
  near("P outside the marked area keeps its old picture", 12, 12, RED)
  near("P inside the marked area shows its new picture", 25, 25, WHITE)
  near("Q at its new place", 115, 75, GREEN)
  host.screenshot(out .. "/02-marked-area.png")
  -- A hidden sprite moves without marking anything.
  spShow(1, 0)
  vwDisplay()
  near("hidden Q is gone", 115, 75, BLACK)
  spPosition(1, 20, 20)
  vsClear(1, red)
  vwDisplay()
  near("a hidden move marks nothing", 25, 25, WHITE)
  spShow(1, 5)
  t.results("spIsShow keeps the value", { 0, 5 }, spIsShow(1))
  vwDisplay()
  near("Q shown again", 30, 30, GREEN)
  near("P inside Q's rectangle redrawn", 22, 22, RED)

  -- ---- hit tests ----------------------------------------------------------------------
  t.results("spSearch on Q's square", { 0, 1 }, spSearch(30, 30, 1))
  t.results("spSearch through Q's transparent pixel", { 0, 0 }, spSearch(22, 22, 1))
  t.results("spSearch without the pixel test", { 0, 1 }, spSearch(22, 22, 0))
  t.results("spSearch transparent over nothing", { 0, -1 }, spSearch(50, 50, 1))
  t.results("spSearch on the edge", { 0, -1 }, spSearch(52, 30, 0))
  t.results("spSearch on a chip sprite", { 0, 2 }, spSearch(141, 151, 1))
  reports("hit tests", {})

  -- ---- plane visibility and clip ------------------------------------------------------
  t.results("spShowZone(0)", { 0 }, spShowZone(0))
  vwDisplay()
  near("spShowZone marks nothing", 30, 30, GREEN)
  spShowAll(1)
  vwDisplay()
  near("the hidden plane is not drawn", 30, 30, BLACK)
  t.results("a hidden plane is still searched", { 0, 1 }, spSearch(30, 30, 1))
  spShowZone(1)
  t.results("spClip", { 0 }, spClip(0, 0, 30, H))
  spShowAll(1)
  vwDisplay()
  near("inside the clip", 29, 30, GREEN)
  near("outside the clip", 31, 30, BLACK)
  spClip(0, 0, W, H)
  spShowAll(1)
  vwDisplay()
  host.screenshot(out .. "/03-final.png")

  -- ---- planes: 2 over 1, and deletion marks ------------------------------------------
  spCurrent(2)
  t.results("spCreate on plane 2", { 0 }, spCreate(2))
  spEntry(0, 1, 0, 0, 8, 8, 1)
  spPosition(0, 28, 28)
  vwDisplay()
  near("plane 2 over plane 1", 30, 30, RED)
  t.results("spDelete", { 0 }, spDelete(0))
  vwDisplay()
  near("a deleted sprite is gone", 30, 30, GREEN)
  t.results("spRelease", { 0 }, spRelease())
  spCurrent(1)
  t.results("spRelease with free slots", { 0 }, spRelease())
  reports("releases", {})
  vwDisplay()
  near("released plane", 30, 30, BLACK)
end) end

-- ---- cases: one function after another, what each marks ----------------------------
walk("cases", function(out)
  local function reports(what, expected) t.list(texts(), what .. ": reports", expected) end
  local function silent(what) reports(what, {}) end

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
end)

-- ---- render: every render type, mask files, patterns, the dirty rectangle ---------
walk("render", function(out)
  t.results("vwCreate", { 0 }, vwCreate("sprite render", W, H, 1 | depthBit))
  host.idle()
  texts()

  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  local MASKS = {}
  if not eight then MASKS = { rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255) } end
  local formulas = require("kernel_formulas").new(MASKS)
  local per_channel, blend = formulas.per_channel, formulas.blend

  -- Colours: palette indices in 8 bits.
  local A = eight and 3 or rgb(64, 128, 192)   -- background
  local S = eight and 7 or rgb(200, 100, 40)   -- sprite picture
  local C = eight and 11 or rgb(0, 0, 255)     -- colour of the colour blend
  local G = eight and 20 or rgb(40, 40, 40)    -- master's screen
  local P = eight and 22 or rgb(255, 0, 0)     -- pattern picture

  -- The composed frame read back through a virtual screen of the view's size.
  local FRAME = 100
  vsCreate(FRAME, W, H)
  local function frame_pixel(x, y)
    vsCopyScreen(FRAME)
    return select(2, vsGetPixel(FRAME, x, y))
  end
  local function expect(what, x, y, want)
    local got = frame_pixel(x, y)
    if got ~= want then error(string.format("%s: pixel (%d, %d) is 0x%X, expected 0x%X", what, x, y, got, want), 2) end
  end
  local function recompose_all()
    host.lose_surfaces()
    host.send(0x000F, 0, 0)
    host.idle()
  end

  vwSetBackCol(A)
  vsCreate(1, 32, 32)
  vsClear(1, S)
  t.results("spCreate", { 0 }, spCreate(64))

  -- ---- every render type, one sprite each ---------------------------------------
  local function mask_file(name, w, h, cells)
    local f = assert(io.open(out .. "/" .. name, "wb"))
    f:write(string.pack("<i4i4", w, h) .. cells)
    f:close()
    return out .. "/" .. name
  end
  local halfRow = string.rep("\255", 16) .. string.rep("\0", 16)
  local half = mask_file("half.msk", 32, 32, string.rep(halfRow, 32))

  local kernels = not eight
  local add = kernels and per_channel(S, A, function(s, a, max) return math.min(s + a, max) end) or A
  local sub = kernels and per_channel(S, A, function(s, a) return math.max(s - a, 0) end) or A
  local cases = {
    { 0, 100, "copy", { { 16, 16, S } } },
    { 1, 50, "blend 50", { { 16, 16, kernels and blend(S, A, 50) or A } } },
    { 2, 40, "colour blend 40", { { 16, 16, kernels and blend(S, C, 40) or A } } },
    { 3, 50, "zoom 50", { { 16, 16, S }, { 7, 16, A }, { 8, 8, S }, { 24, 24, A } } },
    { 4, 100, "add", { { 16, 16, add } } },
    { 5, 100, "subtract", { { 16, 16, sub } } },
    { 6, 100, "mask", { { 8, 16, kernels and S or A }, { 24, 16, A } } },
    { 9, 100, "unknown as copy", { { 16, 16, S } } },
  }
  for i, c in ipairs(cases) do
    local s, x, y = i - 1, 10 + ((i - 1) % 4) * 70, 20 + ((i - 1) // 4) * 60
    t.results("spEntry " .. c[3], { 0 }, spEntry(s, 1, 0, 0, 32, 32, 1))
    spPosition(s, x, y)
    if c[1] == 6 then
      t.results("spRenderFormat", { 0 }, spRenderFormat(s, half))
    else
      t.results("spRenderType " .. c[3], { 0 }, spRenderType(s, c[1], c[2], C, 0))
    end
    c.x, c.y = x, y
  end
  vwDisplay()
  host.screenshot(out .. "/01-render-types.png")
  for i, c in ipairs(cases) do
    for _, p in ipairs(c[4]) do expect(c[3], c.x + p[1], c.y + p[2], p[3]) end
    expect(c[3] .. " leaves the rest", c.x - 1, c.y - 1, A)
    t.results("spGetRenderType " .. c[3], { 0, c[1] }, spGetRenderType(i - 1, 0))
  end
  t.list(texts(), "drawing every type", {})

  -- ---- settings read back ------------------------------------------------------
  t.results("spGetRenderType param1", { 0, 50 }, spGetRenderType(3, 1))
  local shown = eight and 0 or 0x00FF0000
  if not eight then t.results("spGetRenderType colour as 0x00BBGGRR", { 0, shown }, spGetRenderType(2, 2)) end
  t.results("spGetRenderType which 3", { 1, 0 }, spGetRenderType(3, 3))
  spRenderType(20 - 20 + 9, 0, 0, 0, 0) -- a free slot: reported
  t.list(texts(), "free slot", { SP(5) })
  t.results("spRenderType -1", { 0 }, spRenderType(7, -1, 100, 0, 0))
  t.results("spGetRenderType of a stored -1", { 1, 0 }, spGetRenderType(7, 0))
  spRenderType(7, 9, 100, 0, 0)
  t.results("spGetRenderFormat file", { 0, half }, spGetRenderFormat(6, 3))
  t.results("spGetRenderFormat pack", { 0, "" }, spGetRenderFormat(6, 0))

  -- ---- mask files: from a pack, short, long ------------------------------------
  assert(os.execute(string.format("cd '%s' && '%s' pack create masks.pak half.msk >/dev/null", out, kgr)))
  local offered = {}
  host.loader(function(name) offered[#offered + 1] = name; return true end)
  t.results("spRenderFormatPack", { 0 }, spRenderFormatPack(6, "half.msk", out .. "/masks.pak"))
  host.loader(nil)
  t.list(offered, "the loader is offered the pack", { out .. "/masks.pak" })
  t.results("pack entry name", { 0, "half.msk" }, spGetRenderFormat(6, 3))
  t.results("pack name", { 0, out .. "/masks.pak" }, spGetRenderFormat(6, 4))
  host.loader(function() return false end)
  t.results("refused by the loader", { 2 }, spRenderFormat(6, half))
  host.loader(nil)

  local short = mask_file("short.msk", 32, 32, string.rep("\255", 100))
  t.results("a mask file shorter than its cells", { 1 }, spRenderFormat(6, short))
  t.list(texts(), "short mask file", { SP(6) })
  t.results("a type 6 sprite without data", { 0, 6 }, spGetRenderType(6, 0))
  t.results("a header cut short", { 1 }, spRenderFormat(6, mask_file("cut.msk", 32, 32, ""):sub(1, -1)))
  texts()
  local long = mask_file("long.msk", 32, 32, string.rep(halfRow, 32) .. string.rep("\255", 500))
  t.results("a longer mask file", { 0 }, spRenderFormat(6, long))
  vwDisplay()
  expect("a longer mask file draws by its cells", cases[7].x + 24, cases[7].y + 16, A)
  t.results("a missing mask file", { 1 }, spRenderFormat(6, out .. "/missing.msk"))
  t.list(texts(), "missing", { "[ File Open Err] : " .. out .. "/missing.msk" })
  spDelete(6)
  for s = 0, 7 do if s ~= 6 then spDelete(s) end end
  vwDisplay()

  -- ---- a mask pattern, and its restore on move -----------------------------------
  vsCreate(2, 160, 100)
  vsClear(2, G)
  vsCreate(3, 64, 32)
  vsClear(3, P)
  t.results("master", { 0 }, spEntry(10, 2, 0, 0, 160, 100, 1))
  spPosition(10, 0, 0)
  t.results("pattern", { 0 }, spEntry(11, 3, 32, 0, 32, 32, 1))
  spPosition(11, 40, 30)
  t.results("spMaskPattern", { 0 }, spMaskPattern(11, 10, -1, 0, 0, 32, 32))
  spShow(10, 1) -- the master's picture changed: compose it again
  vwDisplay()
  host.screenshot(out .. "/02-mask-pattern.png")
  expect("stamped into the master's screen", 50, 40, P)
  expect("the master's own pixels elsewhere", 100, 40, G)
  t.results("spPosition of the pattern", { 0 }, spPosition(11, 100, 50))
  spShow(10, 1)
  vwDisplay()
  expect("the old place has its pixels back", 50, 40, G)
  expect("stamped at the new place", 110, 60, P)
  t.results("spMaskPattern with a bad index", { 1 }, spMaskPattern(40, 10, -1, 0, 0, 32, 32))
  t.eq(#texts(), 1, "one report for a free slot")
  spDelete(11)
  t.results("moving after the partner went", { 0 }, spPosition(10, 0, 0))
  spDelete(10)
  vwDisplay()

  -- ---- many sprites of mixed types: only the dirty rectangle is recomposed -----
  local types = { 0, 1, 2, 3, 4, 5, 6, 9 }
  local seed = 7
  local function rand(n)
    seed = (seed * 1103515245 + 12345) % 2147483648
    return (seed >> 16) % n
  end
  for s = 12, 63 do
    spEntry(s, 1, 0, 0, 32, 32, rand(2))
    spPosition(s, rand(W) - 16, rand(H) - 16)
    local ty = types[rand(#types) + 1]
    if ty == 6 then spRenderFormat(s, half) else spRenderType(s, ty, 20 + rand(100), C, 0) end
  end
  vwDisplay()
  host.screenshot(out .. "/03-many.png")
  -- The frame before the move, after it (composed into only the dirty
  -- rectangle), and after a full recomposition.
  local function snapshot(index)
    vsCreate(index, W, H)
    vsCopyScreen(index)
  end
  snapshot(101)
  local old = { select(2, spGetPositionX(12)), select(2, spGetPositionY(12)) }
  spPosition(12, 200, 150)
  vwDisplay()
  host.screenshot(out .. "/04-dirty.png")
  snapshot(102)
  recompose_all()
  snapshot(103)
  local dirty = { math.min(old[1], 200), math.min(old[2], 150), math.max(old[1], 200) + 32, math.max(old[2], 150) + 32 }
  local inside, outside = 0, 0
  for y = 0, H - 1, 3 do
    for x = 0, W - 1, 3 do
      local now = select(2, vsGetPixel(102, x, y))
      if x >= dirty[1] and x < dirty[3] and y >= dirty[2] and y < dirty[4] then
        inside = inside + 1
        local want = select(2, vsGetPixel(103, x, y))
        if now ~= want then error(string.format("inside the dirty rectangle (%d, %d): 0x%X, a full recomposition gives 0x%X", x, y, now, want)) end
      else
        outside = outside + 1
        local before = select(2, vsGetPixel(101, x, y))
        if now ~= before then error(string.format("outside the dirty rectangle (%d, %d) changed: 0x%X to 0x%X", x, y, before, now)) end
      end
    end
  end
  assert(inside > 0 and outside > 0)
  t.list(texts(), "the mixed scene", {})

end)

print("sprites: all checks passed at " .. bits .. " bits")
