-- Composition, presentation and the background through the real module: only
-- what is pending is composed, the display area, the four background
-- functions with their statuses, reports and the network loader, presentation
-- after another program took the display, and the idle calls.
--
--   kgr run module_composition.lua --display 1024x768xBITS -- OUT BITS KGR
-- (KGR: the kgr program, to make a pack archive)
local t = require "e2e"

local out, bits, kgr = arg[1], tonumber(arg[2] or "32"), arg[3] or "kgr"
t.needs { "vwCreate", "calcRGB", "vsCreate", "vsClear", "vwDisplay", "vwSetBackCol" }
assert(os.execute("mkdir -p '" .. out .. "'"))

local CATEGORY = "VisualStock::"
local MSG = require("module_texts").MESSAGE
local OUTSIDE, READ_FAILED = MSG[4], MSG[6]

local texts = t.texts

-- A 24-bit bitmap of one colour.
local function bitmap_file(path, width, height, r, g, b)
  local row = string.rep(string.char(b, g, r), width) .. string.rep("\0", (4 - (width * 3) % 4) % 4)
  local pixels = string.rep(row, height)
  local f = assert(io.open(path, "wb"))
  f:write("BM" .. string.pack("<I4I2I2I4", 54 + #pixels, 0, 0, 54)
    .. string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, width, height, 1, 24, 0, #pixels, 0, 0, 0, 0) .. pixels)
  f:close()
end

-- Colours as shown on the screen, within what a 16-bit format keeps.
local near = t.near

local RED, GREEN, BLUE, BLACK, WHITE = { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 0, 0, 0 }, { 255, 255, 255 }
local W, H = 320, 240

-- A full recomposition, as after another program took the display: the repaint
-- finds the back surface lost, recomposes all of it, and the idle call presents it.
local function recompose_all()
  host.lose_surfaces()
  host.send(0x000F, 0, 0)
  host.idle()
end

local disk = out .. "/white.bmp"
bitmap_file(disk, 40, 30, 255, 255, 255)
local pack = out .. "/backgrounds.pak"
assert(os.execute(string.format("cd '%s' && '%s' pack create backgrounds.pak white.bmp >/dev/null", out, kgr)))

-- ---- before the view: nothing to draw on, statuses as usual --------------------
t.results("vwSetBackImage before the view", { 0 }, vwSetBackImage(disk))
t.results("vwSetBackCol before the view", { 0 }, vwSetBackCol(5))
t.results("vwDisplay before the view", { 0 }, vwDisplay())
t.results("vwSetBackVs before the view", { 1 }, vwSetBackVs(0))
-- Before the view the table has no entries: every index lies outside it.
t.list(texts(), "before the view", { CATEGORY .. OUTSIDE })

local depthBit = ({ [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
t.results("vwCreate", { 0 }, vwCreate("composition", W, H, 1 | depthBit))
host.idle()
texts()
local function rgb(c) return select(2, calcRGB(c[1], c[2], c[3])) end
local red, green, blue = rgb(RED), rgb(GREEN), rgb(BLUE)

-- ---- the first composition draws the whole view that vwCreate left pending -------
t.results("vwSetBackCol", { 0 }, vwSetBackCol(red))
t.results("vwDisplay", { 0 }, vwDisplay())
near("first composition", 0, 0, RED)
near("first composition", W - 1, H - 1, RED)
host.screenshot(out .. "/01-red.png")

-- ---- a background marks nothing: vwDisplay shows it only where something is pending
vwSetBackCol(blue)
vwDisplay()
host.idle(3)
near("nothing pending", 10, 10, RED)
recompose_all()
near("after a full recomposition", 10, 10, BLUE)
near("after a full recomposition", W - 1, H - 1, BLUE)

-- ---- the display area: only it is composed and presented by a flush --------------
t.results("vwSetDisplayArea", { 0 }, vwSetDisplayArea(40, 30, 100, 80))
vwSetBackCol(green)
recompose_all()
near("inside the display area", 40, 30, GREEN)
near("inside the display area", 139, 109, GREEN)
near("left of the display area", 39, 30, BLUE)
near("below the display area", 40, 110, BLUE)
host.screenshot(out .. "/02-display-area.png")
t.results("vwSetDisplayArea back", { 0 }, vwSetDisplayArea(0, 0, W, H))
t.results("vwSetDisplayArea(0, 0, 0, 0)", { 0 }, vwSetDisplayArea(0, 0, 0, 0))
vwSetBackCol(red)
recompose_all()
near("an empty display area presents nothing", 40, 30, GREEN)
vwSetDisplayArea(0, 0, W, H)

-- ---- vwSetBackVs: index checks, smaller and larger screens ----------------------
for _, index in ipairs { -1, 1024 } do
  t.results("vwSetBackVs(" .. index .. ")", { 1 }, vwSetBackVs(index))
  t.list(texts(), "vwSetBackVs(" .. index .. ")", { CATEGORY .. OUTSIDE })
end
t.results("vwSetBackVs of an empty screen", { 0 }, vwSetBackVs(9))
t.list(texts(), "vwSetBackVs of an empty screen", {})
vwSetBackCol(blue)
vsCreate(1, 50, 40)
vsClear(1, red)
t.results("vwSetBackVs(1)", { 0 }, vwSetBackVs(1))
recompose_all()
near("the screen's pixels (cleared)", 0, 0, RED)
near("the screen's corner", 49, 39, RED)
near("past the smaller screen", 50, 39, BLUE)
near("past the smaller screen", 49, 40, BLUE)
vsCreate(2, W + 50, H + 50)
t.results("vwSetBackVs of a larger screen", { 0 }, vwSetBackVs(2))
recompose_all()
near("a larger screen is cut at the edges", W - 1, H - 1, BLACK)

-- ---- vwSetBackImage and vwSetBackImagePack -------------------------------------
vwSetBackCol(blue)
t.results("vwSetBackImage", { 0 }, vwSetBackImage(disk))
recompose_all()
near("picture at (0, 0)", 0, 0, WHITE)
near("picture corner", 39, 29, WHITE)
near("rest keeps its pixels", 40, 29, BLUE)
t.results("vwSetBackImage of a missing file", { 0 }, vwSetBackImage(out .. "/missing.bmp"))
t.list(texts(), "missing picture", { "[ File Open Err] : " .. out .. "/missing.bmp", CATEGORY .. READ_FAILED })

local offered = {}
host.loader(function(name)
  offered[#offered + 1] = name
  return false
end)
vwSetBackCol(green)
t.results("vwSetBackImage refused", { 2 }, vwSetBackImage(disk))
t.results("vwSetBackImagePack refused", { 2 }, vwSetBackImagePack("white.bmp", pack))
t.list(offered, "the loader is offered the file, then the pack", { disk, pack })
t.list(texts(), "refusals", {})
-- A loader that rewrites the name: the background reads the rewritten name.
-- With an empty pack the file comes from disk, so its name is offered too.
offered = {}
host.loader(function(name)
  offered[#offered + 1] = name
  return out .. "/missing.bmp"
end)
t.results("vwSetBackImagePack with an empty pack", { 0 }, vwSetBackImagePack(disk, ""))
t.list(offered, "the loader is offered the empty pack name, then the file", { "", disk })
host.loader(nil)
t.list(texts(), "a disk file through an empty pack, read under the rewritten name",
  { "[ File Open Err] : " .. out .. "/missing.bmp", CATEGORY .. READ_FAILED })
vwSetBackCol(blue)
t.results("vwSetBackImagePack", { 0 }, vwSetBackImagePack("white.bmp", pack))
recompose_all()
near("picture from the pack", 39, 29, WHITE)
near("picture from the pack", 40, 30, BLUE)

-- ---- a picture comes back after a loss, a colour does not ------------------------
vwSetBackCol(green)
recompose_all()
near("the picture file is drawn again after a loss", 0, 0, WHITE)
near("a colour set after it stays outside the picture", 40, 30, GREEN)
host.screenshot(out .. "/03-picture.png")

vwDestroy()
print("composition " .. bits .. ": all checks passed")
