-- The window back end: a real window that follows the host window and feeds its events back.
local t = require "e2e"
local WM_PAINT, WM_CLOSE = 0x000F, 0x0010

t.eq(host.backend(), "window", "back end")
probeFill(0, 0, 640, 480, 0x00204080)
host.sleep(100)
t.results("pixel", { 0x20, 0x40, 0x80 }, host.pixel(0, 0))
-- Showing the window makes the host window paint (expose → WM_PAINT).
local painted = probeSeen(WM_PAINT)
t.eq(painted >= 1, true, "WM_PAINT seen")
-- Messages still reach the module while the SDL window runs.
host.send(WM_CLOSE, 0, 0)
t.eq(host.closed(), true, "close requested")
t.results("close seen", { 1, "0,0" }, probeSeen(WM_CLOSE))
