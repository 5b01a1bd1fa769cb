-- The real module at its boundary: the catalogue, arguments and results through
-- the accessors, statuses, the texts and their bytes, the loader's buffer,
-- message boxes, and the surfaces rebuilt after a display change.
--   kgr run module_boundary.lua --display 1024x768x32 -- BITS OUTDIR
-- The display must not offer 24 bits (KGR_DISPLAY_MODES), so the view at 24
-- bits cannot be opened.
local t = require "e2e"

local bits = tonumber(arg[1]) or 32
local out = arg[2] or "."
local modeBits = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]

-- The catalogue, in index order.
local names = {
  "calcRGB", "vwScreenCheck", "vwCreate", "vwDestroy", "vwDisplay", "vwDisplayFade", "vwDisplayBlend",
  "vwDisplayMelt", "vwDisplayLine", "vwDisplayRandom", "vwDisplaySlide", "vwDisplayTurn", "vwDisplayFormat",
  "vwDisplayFormatPack", "vwDisplayOpen", "vwDisplayCross", "vwSetDisplayArea", "vwShow", "vwPalette",
  "vwScreenMode", "vwFont", "vwGetScreenMode", "vwGetWidth", "vwGetHeight", "vwSetBackCol", "vwSetBackVs",
  "vwSetBackImage", "vwSetBackImagePack", "vsCreate", "vsCreatePicture", "vsCreatePicturePack", "vsRelease",
  "vsChip", "vsClip", "vsMask", "vsGetMask", "vsLoadPicture", "vsLoadPicturePack", "vsSave", "vsLine", "vsBox",
  "vsClear", "vsCopy", "vsCopyChip", "vsCopyRaster", "vsCopyFormat", "vsCopyFormatPack", "vsCopyBlend",
  "vsCopyBrightness", "vsCopyNega", "vsCopyScreen", "vsGetChipToPositionX", "vsGetChipToPositionY",
  "vsGetFilename", "vsGetMemory", "vsGetPixel", "vsGetWidth", "vsGetHeight", "vsIsExist", "vsText",
  "vsGetTextWidth", "vsGetTextHeight", "spCurrent", "spGetCurrent", "spCreate", "spRelease", "spClip", "spEntry",
  "spEntryChip", "spDelete", "spChip", "spGetChip", "spIsExist", "spGetPositionX", "spGetPositionY", "spGetWidth",
  "spGetHeight", "spGetVisualStock", "spGetZOrder", "spInsert", "spMaskPattern", "spPosition", "spSearch",
  "spShowZone", "spShow", "spIsShow", "spShowAll", "spTop", "spBottom", "spNext", "spPrevious", "spRenderType",
  "spRenderFormat", "spRenderFormatPack", "spGetRenderType", "spGetRenderFormat", "anmEntry", "anmEntryPack",
  "anmDelete", "anmPosition", "anmLoop", "anmPlay", "anmStop", "anmPause", "anmIsPlay", "anmIsExist",
  "anmGetWidth", "anmGetHeight", "movCreate", "movCreatePack", "movLoop", "movPlay", "movStop", "movIsPlay",
  "movRelease", "movIsExist", "vadCreate", "vadCreatePack", "vadRelease", "vadSetSprite", "vadGetSprite",
  "vadLoop", "vadPlay", "vadStop", "vadIsPlay", "vadIsExist", "vadGetWidth", "vadGetHeight", "mov2Create",
  "mov2CreatePack", "mov2Play", "mov2Stop", "mov2IsPlay", "mov2Release", "mov2Loop", "mov2IsExist",
}
local catalogue = host.catalogue()
t.eq(#catalogue, 136, "catalogue size")
for i, name in ipairs(names) do
  t.eq(catalogue[i].index, i - 1, "index of " .. name)
  t.eq(catalogue[i].name, name, "name at " .. (i - 1))
end

-- Shift-JIS bytes of the texts the module sends.
local TEXTS = require "module_texts"
local SJIS = TEXTS.MESSAGE

-- The texts sent since the last check, as (bytes, code 0) pairs.
local function expectReports(what, expected)
  local raw = host.raw_messages()
  t.eq(#raw, #expected, what .. ": number of texts")
  for i, e in ipairs(expected) do
    t.eq(raw[i].bytes, e, what .. ": text " .. i)
    t.eq(raw[i].code, 0, what .. ": code of text " .. i)
  end
end
local function pair(category, message) return category .. "::" .. SJIS[message] end

-- Before the view: WndFunc answers WM_ERASEBKGND with 1, nothing is drawn.
t.eq(host.send(0x0014, 0, 0), 1, "WM_ERASEBKGND before vwCreate")
t.results("vwGetWidth before vwCreate", { 0, 0 }, vwGetWidth())
t.results("vwGetScreenMode before vwCreate", { 0, 1 }, vwGetScreenMode())
t.results("vwSetBackImage before vwCreate", { 0 }, vwSetBackImage("nothing.bmp"))
t.results("vwDisplay before vwCreate", { 0, nil }, vwDisplay())
host.idle(3)
expectReports("before the view", {})

-- A failed vwCreate: the depth is not offered. One box with the depth, status 1.
if bits ~= 24 then
  t.results("vwCreate at 24 bits", { 1 }, vwCreate("boundary", 640, 480, 0x41))
  local boxes = host.raw_boxes()
  t.eq(#boxes, 1, "one box for the missing depth")
  t.eq(boxes[1].text, TEXTS.BOX.SETUP_FAILED, "box of the missing depth")
  t.eq(boxes[1].style, 0x10, "style of the box")
  -- The ready flag stays 0: a display change now is not the module's business.
  host.change_display(1024, 768, 16)
  host.idle()
  t.list(host.boxes(), "display change while not ready", {})
  host.change_display(1024, 768, 32)
  host.idle()
  expectReports("failed vwCreate", {})
end

-- The view.
t.results("vwCreate", { 0 }, vwCreate("boundary", 640, 480, modeBits))
host.idle()
t.results("vwGetWidth", { 0, 640 }, vwGetWidth())
t.results("vwGetHeight", { 0, 480 }, vwGetHeight())
t.results("vwGetScreenMode", { 0, 1 }, vwGetScreenMode())
local cw, ch = host.client()
t.eq(cw, 640, "client width")
t.eq(ch, 480, "client height")
local wx, wy, ww, wh = host.window()
t.eq(ww >= 640 and wh >= 480, true, "outer rectangle holds the client area")
t.eq(host.send(0x0014, 0, 0), 1, "WM_ERASEBKGND with the view")
t.eq(math.type(host.time()), "integer", "host.time")
if bits ~= 8 then
  -- Both surfaces start black.
  t.results("pixel of a new view", { 0, 0, 0 }, host.pixel(10, 10))
end
t.list(host.boxes(), "no box for a good vwCreate", {})

-- Results: nil when none was set, the value otherwise.
t.results("vwDisplay", { 0, nil }, vwDisplay())
t.results("vsIsExist(0)", { 0, 0 }, vsIsExist(0))

-- Reports: bytes, code 0, one message each, status unchanged by ku_ConvErr.
t.results("spCurrent(5)", { 0, nil }, spCurrent(5))
t.results("spGetCurrent", { 0, 5 }, spGetCurrent())
t.results("spCreate on plane 5", { 1 }, spCreate(16))
expectReports("plane 5", { pair("Sprite", 4) })
t.results("spCurrent(1)", { 0 }, spCurrent(1))
t.results("vsIsExist(1024)", { 0, 0 }, vsIsExist(1024))
t.results("vsIsExist(-1)", { 0, 0 }, vsIsExist(-1))
expectReports("vsIsExist out of range", { pair("VisualStock", 4), pair("VisualStock", 4) })
t.results("vsLoadPicture on an empty entry", { 1 }, vsLoadPicture(7, 0, 0, "nothing.bmp"))
expectReports("vsLoadPicture on an empty entry", { pair("VisualStock", 5) })
t.list(host.messages(), "nothing left", {})
-- host.messages gives the same texts as UTF-8.
vsIsExist(4096)
t.list(host.messages(), "UTF-8 text", { TEXTS.report_utf8(0, 4) })

-- Arguments in order (int, int, int then string), extra ones left unread.
t.results("vsCreate", { 0 }, vsCreate(2, 32, 16))
t.results("vsGetWidth", { 0, 32 }, vsGetWidth(2, "extra", 99))
t.results("vsGetHeight", { 0, 16 }, vsGetHeight(2))
t.results("vsCreate on a used index", { 0 }, vsCreate(2, 8, 4))
t.results("vsGetWidth after re-create", { 0, 8 }, vsGetWidth(2))
t.results("vsCreatePicture on a used index", { 1 }, vsCreatePicture(2, "nothing.bmp", 0))
expectReports("vsCreatePicture on a used index", { pair("VisualStock", 3) })
t.results("vsCreate", { 0 }, vsCreate(3, 24, 12))
local picture = out .. "/boundary" .. bits .. ".bmp"
os.remove(picture)
t.results("vsSave", { 0 }, vsSave(3, 0, 0, 24, 12, picture))
t.eq(io.open(picture, "rb") ~= nil, true, "vsSave wrote " .. picture)
-- Missing arguments read as 0 (a warning on stderr); a wrong kind is a Lua error.
t.results("vsGetWidth without its index", { 0, 0 }, vsGetWidth())
t.fails("vsGetWidth: argument 1", vsGetWidth, "two")
t.fails("vsSave: argument 6", vsSave, 3, 0, 0, 24, 12, 17)
t.fails("vsCreate: argument 2", vsCreate, 4, {}, 2)
-- (The export has run by the time its arguments are judged; what it reported is its own.)
host.messages()

-- The network loader: offered the file (the pack archive for Pack), in order
-- before any index check; 0 refuses (status 2, vwPalette 1), a string rewrites.
local offered = {}
local answer = false
host.loader(function(name)
  offered[#offered + 1] = name
  return answer
end)
t.results("refused vsCreatePicture out of range", { 2 }, vsCreatePicture(5000, "far.bmp", 0))
t.results("refused vsCreatePicturePack", { 2 }, vsCreatePicturePack(5, "entry.bmp", 0, "arc.pak"))
t.results("refused vsLoadPicture", { 2 }, vsLoadPicture(3, 0, 0, "load.bmp"))
t.results("refused vwSetBackImage", { 2 }, vwSetBackImage("back.bmp"))
t.results("refused vwSetBackImagePack", { 2 }, vwSetBackImagePack("back.bmp", "backs.pak"))
t.results("refused vwSetBackImagePack, no pack", { 2 }, vwSetBackImagePack("back.bmp", ""))
t.results("refused vwPalette", { 1 }, vwPalette("palette.bmp"))
t.list(offered, "names offered", { "far.bmp", "arc.pak", "load.bmp", "back.bmp", "backs.pak", "", "palette.bmp" })
expectReports("refusals", {})
t.results("vsIsExist(5) after a refusal", { 0, 0 }, vsIsExist(5))

-- Accepting: the name stands; the real file is missing.
offered = {}
answer = true
t.results("accepted, missing file", { 1 }, vsCreatePicture(5, "missing_file.bmp", 0))
t.list(offered, "name offered on accept", { "missing_file.bmp" })
host.messages()
-- Rewriting to the picture written above.
answer = picture
t.results("rewritten vsCreatePicture", { 0 }, vsCreatePicture(5, "over/the/network.bmp", 0))
t.results("rewritten picture width", { 0, 24 }, vsGetWidth(5))
expectReports("rewritten vsCreatePicture", {})
-- A rewrite of 259 bytes fits the buffer, 260 do not: refused, nothing sent.
answer = "/" .. string.rep("n", 258)
t.results("259-byte rewrite", { 1 }, vsCreatePicture(6, "a.bmp", 0))
local texts = host.messages()
t.eq(#texts >= 1, true, "259-byte rewrite reaches the file system")
for _, text in ipairs(texts) do
  t.eq(text:find(answer, 1, true) ~= nil or text:find("::", 1, true) ~= nil, true, "text of the missing file")
end
answer = "/" .. string.rep("n", 259)
t.results("260-byte rewrite", { 2 }, vsCreatePicture(6, "a.bmp", 0))
expectReports("260-byte rewrite", {})
-- Uninstalled: nothing is asked.
host.loader(nil)
offered = {}
t.results("no loader", { 1 }, vsCreatePicture(6, "missing_file.bmp", 0))
t.list(offered, "no loader asked", {})
host.messages()
-- The loader outlives nothing: a rewrite to the saved picture once more, after reinstalling.
host.loader(function() return picture end)
t.results("reinstalled loader", { 0 }, vsLoadPicture(5, 0, 0, "anything.bmp"))
host.loader(nil)

-- A display change with the same depth rebuilds the surfaces and repaints
-- them; a different depth tells the user to restart.
if bits ~= 8 then
  -- A picture background is redrawn from its file when the surfaces are
  -- rebuilt, and the rebuild recomposes the whole view.
  local red = out .. "/boundary_red" .. bits .. ".bmp"
  local w, h = 64, 48
  local row = string.rep("\0\0\255", w)  -- B, G, R; 192 bytes, no padding
  local f = assert(io.open(red, "wb"))
  f:write("BM", string.pack("<I4I2I2I4", 54 + #row * h, 0, 0, 54),
    string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, w, h, 1, 24, 0, #row * h, 2835, 2835, 0, 0), string.rep(row, h))
  f:close()
  t.results("vwSetBackImage", { 0 }, vwSetBackImage(red))
  expectReports("vwSetBackImage", {})
  host.change_display(800, 600, bits)
  host.idle(2)
  t.list(host.boxes(), "same depth: no box", {})
  local r, g, b = host.pixel(20, 20)
  t.eq(r >= 240 and g == 0 and b == 0, true, "red background after the rebuild")
  t.results("outside the picture", { 0, 0, 0 }, host.pixel(100, 100))
  t.results("picture kept", { 0, 1 }, vsIsExist(5))
  local other = bits == 16 and 32 or 16
  host.change_display(800, 600, other)
  host.idle()
  t.list(host.boxes(), "other depth", { TEXTS.BOX.CHANGED })
  t.eq(#host.raw_boxes(), 0, "boxes are taken once")
  -- A refused background file leaves the background as it was.
  host.loader(function() return false end)
  t.results("refused vwSetBackImage with a view", { 2 }, vwSetBackImage(picture))
  host.loader(nil)
  host.change_display(1024, 768, bits)
  host.idle()
  t.list(host.boxes(), "back to the view's depth", {})
  r, g, b = host.pixel(20, 20)
  t.eq(r >= 240 and g == 0 and b == 0, true, "red background kept after a refusal")
end
-- Surfaces taken by another program are handled where they are used.
host.lose_surfaces()
host.idle()
t.results("vwDisplay after the loss", { 0 }, vwDisplay())
host.idle()
expectReports("after everything", {})
