-- The view through the real module: vwCreate at one depth, windowed or full
-- screen, the window and the display it leaves, switches between the screen
-- modes, the queries, vwShow and vwDestroy.
--
--   kgr run module_view.lua --display 1024x768x32 -- BITS window|full
local t = require "e2e"

local bits, start = tonumber(arg[1] or "32"), arg[2] or "window"
local full = start == "full"
local colour = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
assert(colour, "bits: 8, 16, 24 or 32")
local W, H = 640, 480
local dw, dh, dbits = host.display()

-- The window must be centred on the screen with a W x H client area.
local function expect_view(what, fullscreen)
  local sw, sh, sbits = host.display()
  t.eq(sbits, bits, what .. ": display depth")
  t.eq(sw, fullscreen and W or dw, what .. ": display width")
  t.eq(sh, fullscreen and H or dh, what .. ": display height")
  t.results(what .. ": client", { W, H }, host.client())
  local x, y, ww, wh = host.window()
  t.eq(x, (sw - ww) // 2, what .. ": centred x")
  t.eq(y, (sh - wh) // 2, what .. ": centred y")
  if fullscreen then
    -- No caption: the frame is the same on every side, the client area covers the screen.
    t.eq(ww - W, wh - H, what .. ": no caption")
    t.eq(x, -(ww - W) // 2, what .. ": client at the screen's left edge")
  else
    t.eq(wh - H > ww - W, true, what .. ": a caption")
  end
  t.results(what .. ": vwGetScreenMode", { 0, fullscreen and 2 or 1 }, vwGetScreenMode())
  t.list(host.boxes(), what .. ": message boxes", {})
  t.list(host.messages(), what .. ": texts", {})
end

-- Before the view.
t.results("vwGetScreenMode before", { 0, 1 }, vwGetScreenMode())
t.results("vwGetWidth before", { 0, 0 }, vwGetWidth())
t.results("vwGetHeight before", { 0, 0 }, vwGetHeight())

-- What the display offers (the default list: 640x480 to 1920x1080 at every depth).
t.results("vwScreenCheck 640x480 code 16 (8 bits)", { 0, 1 }, vwScreenCheck(640, 480, 16))
t.results("vwScreenCheck any 16-bit mode", { 0, 1 }, vwScreenCheck(-1, -1, 32))
t.results("vwScreenCheck 800x600x15", { 0, 0 }, vwScreenCheck(800, 600, 15))
t.results("vwScreenCheck 800x600x24", { 0, 1 }, vwScreenCheck(800, 600, 24))
t.results("vwScreenCheck 123x45, any depth", { 0, 0 }, vwScreenCheck(123, 45, -1))
t.results("vwScreenCheck anything", { 0, 1 }, vwScreenCheck(-1, -1, -1))

t.results("vwCreate", { 0 }, vwCreate("module view", W, H, (full and 0x02 or 0x01) | colour))
expect_view("created", full)
t.results("vwGetWidth", { 0, W }, vwGetWidth())
t.results("vwGetHeight", { 0, H }, vwGetHeight())
host.idle()
t.results("a black view", { 0, 0, 0 }, host.pixel(W // 2, H // 2))

-- The mode already held: nothing changes.
local x, y, ww, wh = host.window()
t.results("vwScreenMode to the same", { 0 }, vwScreenMode(full and 2 or 1))
t.results("window kept", { x, y, ww, wh }, host.window())

-- Back and forth twice.
local now = full
for round = 1, 4 do
  now = not now
  t.results("vwScreenMode " .. round, { 0 }, vwScreenMode(now and 2 or 1))
  expect_view("switch " .. round, now)
  host.idle()
  t.results("black after switch " .. round, { 0, 0, 0 }, host.pixel(W - 1, H - 1))
end

-- The host decides what hiding and closing mean.
t.results("vwShow 0", { 0 }, vwShow(0))
t.results("vwShow 1", { 0 }, vwShow(1))
t.results("client after vwShow", { W, H }, host.client())
t.eq(host.closed(), false, "open")
t.results("vwDestroy", { 0 }, vwDestroy())
host.idle()
t.eq(host.closed(), true, "closed by vwDestroy")
