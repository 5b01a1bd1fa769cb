-- Sprite planes through the real module: the plane check, tables and their
-- sizes, entries and deletions with their exact reports, z-order walks and
-- inserts, queries and their failure results, what vwDisplay presents (only
-- the marked rectangles), plane clip and visibility, and hit tests through
-- transparent pixels.
--
--   kgr run module_sprites.lua --display 1024x768xBITS -- OUT BITS
local t = require "e2e"

local out, bits = arg[1], tonumber(arg[2] or "32")
t.needs { "vwCreate", "calcRGB", "vsCreate", "vsClear", "vsBox", "vsMask", "vsChip", "vwDisplay",
  "vwSetBackCol", "spCurrent", "spCreate", "spEntry", "spSearch", "spInsert", "spShowZone" }
assert(os.execute("mkdir -p '" .. out .. "'"))

local IN_USE = "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E\x83\x58\x82\xCD"
    .. "\x8A\xF9\x82\xC9\x8E\x67\x97\x70\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42"
local OUTSIDE = "\x94\xCD\x88\xCD\x8A\x4F\x82\xCC\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E\x83\x58\x82\xAA\x8E\x67"
    .. "\x97\x70\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81\x42"
local NOT_VALID = "\x97\x4C\x8C\xF8\x82\xC5\x82\xCD\x82\xC8\x82\xA2\x92\x6C\x82\xAA\x8E\x67\x97\x70\x82\xB3\x82\xEA"
    .. "\x82\xDC\x82\xB5\x82\xBD\x81\x42"
local CREATE_FAILED = "\x8D\xEC\x90\xAC\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42"
local REGISTER_FAILED = "\x93\x6F\x98\x5E\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42"
local BAD_VALUE = "\x95\x73\x90\xB3\x82\xC8\x92\x6C\x82\xAA\x93\x6E\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81\x42"
local function SP(m) return "Sprite::" .. m end
local function VS(m) return "VisualStock::" .. m end

local texts = t.texts
local function reports(what, expected) t.list(texts(), what, expected) end

local function near(what, x, y, want)
  local r, g, b = host.pixel(x, y)
  local ok = math.abs(r - want[1]) <= 8 and math.abs(g - want[2]) <= 8 and math.abs(b - want[3]) <= 8
  if not ok then
    error(string.format("%s: pixel (%d, %d) is %d, %d, %d, expected about %d, %d, %d", what, x, y, r, g, b,
      want[1], want[2], want[3]), 2)
  end
end

local RED, GREEN, BLUE, BLACK, WHITE = { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 0, 0, 0 }, { 255, 255, 255 }
local W, H = 320, 240

-- ---- before the view: planes exist, virtual screens do not ----------------------
t.results("spCreate before the view", { 0 }, spCreate(4))
t.results("spEntry before the view", { 1 }, spEntry(0, 1, 0, 0, 8, 8, 1))
reports("spEntry before the view", { VS(OUTSIDE), VS(NOT_VALID) })

local depthBit = ({ [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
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
reports("plane 5", { SP(OUTSIDE), SP(OUTSIDE), SP(OUTSIDE), SP(OUTSIDE) })
t.results("spCurrent(1)", { 0 }, spCurrent(1))

-- ---- tables: sizes the plane cannot hold ---------------------------------------
for _, count in ipairs { -1, 2147483647, 100000000 } do
  t.results("spCreate(" .. count .. ")", { 1 }, spCreate(count))
  reports("spCreate(" .. count .. ")", { SP(CREATE_FAILED) })
  t.results("no table after spCreate(" .. count .. ")", { 0, 0 }, spIsExist(0))
  reports("no table after spCreate(" .. count .. ")", { SP(OUTSIDE) })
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
reports("spEntry in use", { SP(IN_USE), SP(REGISTER_FAILED) })
t.results("spEntry outside", { 1 }, spEntry(8, 1, 0, 0, 8, 8, 1))
reports("spEntry outside", { SP(OUTSIDE) })
t.results("spEntry visual 1024", { 1 }, spEntry(2, 1024, 0, 0, 8, 8, 1))
reports("spEntry visual 1024", { VS(OUTSIDE), VS(NOT_VALID) })
t.results("spEntry empty visual", { 1 }, spEntry(2, 9, 0, 0, 8, 8, 1))
reports("spEntry empty visual", { VS(NOT_VALID) })
t.results("spEntryChip without chips", { 1 }, spEntryChip(2, 1, 0, 1))
reports("spEntryChip without chips", { SP(REGISTER_FAILED) })
t.results("spEntryChip chip outside", { 1 }, spEntryChip(2, 3, 4, 1))
reports("spEntryChip chip outside", { VS(BAD_VALUE), SP(REGISTER_FAILED) })
t.results("spDelete outside", { 1 }, spDelete(99))
reports("spDelete outside", { SP(OUTSIDE), SP(NOT_VALID) })
t.results("spDelete free", { 1 }, spDelete(5))
reports("spDelete free", { SP(NOT_VALID) })
t.results("spIsExist(-1)", { 0, 0 }, spIsExist(-1))
reports("spIsExist(-1)", { SP(OUTSIDE) })
t.results("spIsExist(0)", { 0, 1 }, spIsExist(0))
t.results("spGetVisualStock", { 0, 2 }, spGetVisualStock(1))
t.results("spGetVisualStock free", { 1, -1 }, spGetVisualStock(5))
reports("spGetVisualStock free", { SP(NOT_VALID) })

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
  reports(name .. " free", { SP(NOT_VALID) })
end
t.results("spGetZOrder free", { 1, -1 }, spGetZOrder(6))
t.results("spIsShow outside", { 0, 0 }, spIsShow(-3))
reports("free and outside", { SP(NOT_VALID), SP(OUTSIDE), SP(NOT_VALID) })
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
reports("spInsert outside", { SP(OUTSIDE) })
t.results("spInsert(7, 0)", { 1 }, spInsert(7, 0))
reports("spInsert free", { SP(NOT_VALID) })
t.eq(order(), "4 0 1 2 3 5", "failed inserts change nothing")

-- ---- chips ------------------------------------------------------------------------
vwDisplay()
near("chip 0 of sprite 2", 145, 155, WHITE)
t.results("spChip", { 0 }, spChip(2, 3))
t.results("spGetChip", { 0, 3 }, spGetChip(2))
t.results("spChip outside", { 1 }, spChip(2, 9))
reports("spChip outside", { VS(BAD_VALUE) })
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
print("sprites: ok")
