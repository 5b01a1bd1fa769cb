-- The view window's screen modes through the real module: mode words, the
-- depth and resolution the display gets, switches between windowed and full
-- screen (and the ones that do nothing), the display-mode check, the window's
-- size and position, display changes by other programs and a repaint after
-- the back surface was lost.
--
--   kgr run view_modes.lua --display 1024x768x32 -- CASE
-- CASE: word0, word62, word03, switches, check, changes, wide
local t = require "e2e"

local case = arg[1] or "switches"
local CHANGED = require("module_texts").BOX.CHANGED
local W, H = 640, 480

local function centred(what)
  local x, y, w, h = host.window()
  local sw, sh = host.display()
  t.eq(x, (sw - w) // 2 + ((sw - w) < 0 and (sw - w) % 2 ~= 0 and 1 or 0), what .. ": x centred")
  t.eq(y, (sh - h) // 2 + ((sh - h) < 0 and (sh - h) % 2 ~= 0 and 1 or 0), what .. ": y centred")
end
local function client(what, w, h) t.results(what .. ": client", { w, h }, host.client()) end
local function framed(what)
  local _, _, ww, wh = host.window()
  t.eq(ww > W and wh > H, true, what .. ": the window has a frame")
end
if case == "word0" then
  -- Mode word 0: windowed, 8 bits, at the current resolution.
  t.results("vwCreate 0", { 0 }, vwCreate("eight", W, H, 0))
  t.results("display", { 1024, 768, 8 }, host.display())
  t.results("vwGetScreenMode", { 0, 1 }, vwGetScreenMode())
  t.results("vwGetWidth", { 0, W }, vwGetWidth())
  t.results("vwGetHeight", { 0, H }, vwGetHeight())
  client("windowed", W, H)
  framed("windowed")
  centred("windowed")
  -- Already windowed: nothing happens.
  local before = { host.window() }
  t.results("vwScreenMode(1)", { 0 }, vwScreenMode(1))
  t.results("window unchanged", before, host.window())
  t.results("display unchanged", { 1024, 768, 8 }, host.display())
elseif case == "word62" then
  -- 0x62: full screen at 24 bits, the display at the view's size.
  t.results("vwCreate 0x62", { 0 }, vwCreate("full", W, H, 0x62))
  t.results("display", { W, H, 24 }, host.display())
  t.results("vwGetScreenMode", { 0, 2 }, vwGetScreenMode())
  client("full screen", W, H)
  -- The caption and system menu go; the window is fitted and centred.
  centred("full screen")
  -- Back to windowed: the saved desktop size, the frame again.
  t.results("vwScreenMode(1)", { 0 }, vwScreenMode(1))
  t.results("display back", { 1024, 768, 24 }, host.display())
  t.results("windowed", { 0, 1 }, vwGetScreenMode())
  client("windowed again", W, H)
  framed("windowed again")
  centred("windowed again")
  t.results("vwScreenMode(2)", { 0 }, vwScreenMode(2))
  t.results("full again", { W, H, 24 }, host.display())
  t.results("full again: mode", { 0, 2 }, vwGetScreenMode())
  t.results("vwScreenMode(2) again", { 0 }, vwScreenMode(2))
  t.results("vwScreenMode(4): no such mode", { 0 }, vwScreenMode(4))
  t.results("still full", { W, H, 24 }, host.display())
  t.list(host.boxes(), "no boxes", {})
elseif case == "word03" then
  -- 0x03: both bits stay; full screen is held, and neither switch does anything.
  t.results("vwCreate 0x83", { 0 }, vwCreate("both", W, H, 0x83))
  t.results("display", { W, H, 32 }, host.display())
  t.results("vwGetScreenMode", { 0, 2 }, vwGetScreenMode())
  t.results("vwScreenMode(1)", { 0 }, vwScreenMode(1))
  t.results("still full: display", { W, H, 32 }, host.display())
  t.results("still both", { 0, 2 }, vwGetScreenMode())
  t.results("vwScreenMode(2)", { 0 }, vwScreenMode(2))
  t.results("still full", { W, H, 32 }, host.display())
elseif case == "switches" then
  -- Before the view: windowed mode sets the display to 640 x 480 at 8 bits.
  t.results("vwScreenMode(1) before the view", { 0 }, vwScreenMode(1))
  t.results("display 640 x 480 x 8", { 640, 480, 8 }, host.display())
  t.results("vwCreate 16 bits", { 0 }, vwCreate("switches", 320, 240, 0x20))
  t.results("display at 16 bits", { 640, 480, 16 }, host.display())
  -- Full screen at a size the display lacks: status 0, nothing changed.
  local before = { host.window() }
  t.results("vwScreenMode(2) without a 320 x 240 mode", { 0 }, vwScreenMode(2))
  t.results("vwGetScreenMode", { 0, 1 }, vwGetScreenMode())
  t.results("window unchanged", before, host.window())
  t.results("display unchanged", { 640, 480, 16 }, host.display())
  -- The composed frame survives a display change at the same depth: the
  -- surfaces are rebuilt, pictures from files drawn again, and all of it
  -- recomposed and shown. (Pictures not from files come back black.)
  local function bitmap(path, width, height, r, g, b)
    local row = string.rep(string.char(b, g, r), width) .. string.rep("\0", (4 - (width * 3) % 4) % 4)
    local pixels = string.rep(row, height)
    local f = assert(io.open(path, "wb"))
    f:write("BM" .. string.pack("<I4I2I2I4", 54 + #pixels, 0, 0, 54)
      .. string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, width, height, 1, 24, 0, #pixels, 0, 0, 0, 0) .. pixels)
    f:close()
  end
  local dir = os.tmpname()
  os.remove(dir)
  assert(os.execute("mkdir -p '" .. dir .. "'"))
  bitmap(dir .. "/red.bmp", 320, 240, 255, 0, 0)
  bitmap(dir .. "/green.bmp", 8, 8, 0, 255, 0)
  t.results("vwSetBackImage", { 0 }, vwSetBackImage(dir .. "/red.bmp"))
  t.results("vsCreatePicture", { 0 }, vsCreatePicture(0, dir .. "/green.bmp", 0))
  spCurrent(0); spCreate(1); spEntry(0, 0, 0, 0, 8, 8, 0)
  vwDisplay()
  t.results("shown before", { 255, 0, 0 }, host.pixel(300, 200))
  t.results("sprite before", { 0, 255, 0 }, host.pixel(2, 2))
  host.change_display(800, 600, 16)   -- another program, same depth
  host.idle()
  t.list(host.boxes(), "same depth: no box", {})
  t.results("rebuilt and recomposed", { 255, 0, 0 }, host.pixel(300, 200))
  t.results("sprite rebuilt", { 0, 255, 0 }, host.pixel(2, 2))
  t.results("the view is intact", { 0, 320 }, vwGetWidth())
  -- A lost back surface seen on WM_PAINT: recomposed, then shown.
  host.lose_surfaces()
  host.send(0x000F, 0, 0)
  host.idle()
  t.results("after the loss", { 255, 0, 0 }, host.pixel(100, 100))
  -- Another depth: the box.
  host.change_display(800, 600, 32)
  host.idle()
  t.list(host.boxes(), "other depth", { CHANGED })
elseif case == "check" then
  t.results("640 x 480 at 8 bits", { 0, 1 }, vwScreenCheck(640, 480, 16))
  t.results("any 16-bit mode", { 0, 1 }, vwScreenCheck(-1, -1, 32))
  t.results("any 24-bit mode", { 0, 1 }, vwScreenCheck(-1, -1, 64))
  t.results("1024 x 768 at 32 bits", { 0, 1 }, vwScreenCheck(1024, 768, 128))
  t.results("800 x 600 at 15 bits", { 0, 0 }, vwScreenCheck(800, 600, 15))
  t.results("800 x 600 at 24 bits by number", { 0, 1 }, vwScreenCheck(800, 600, 24))
  t.results("any mode 801 wide", { 0, 0 }, vwScreenCheck(801, -1, -1))
  t.results("any mode at all", { 0, 1 }, vwScreenCheck(-1, -1, -1))
  t.results("vwShow", { 0 }, vwShow(1))
  t.results("vwShow(0)", { 0 }, vwShow(0))
  t.results("vwDestroy", { 0 }, vwDestroy())
elseif case == "wide" then
  -- A window wider than the screen: a negative x.
  t.results("vwCreate 1100 wide", { 0 }, vwCreate("wide", 1100, 300, 0x80))
  local x = host.window()
  t.eq(x < 0, true, "negative x")
  centred("wide")
  client("wide", 1100, 300)
end
print("view modes: " .. case .. " passed")
