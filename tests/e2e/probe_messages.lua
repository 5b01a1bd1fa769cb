-- Window messages from host.send and host.post reach WndFunc through the host window procedure.
local t = require "e2e"

local WM_DISPLAYCHANGE, WM_ERASEBKGND, WM_CLOSE = 0x007E, 0x0014, 0x0010
local WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP = 0x0200, 0x0201, 0x0202
local WM_KEYDOWN, WM_KEYUP, WM_ACTIVATE = 0x0100, 0x0101, 0x0006
local function lparam(x, y) return (y << 16) | x end

t.results("nothing seen", { 0, "none" }, probeSeen(0x0999))
host.send(WM_MOUSEMOVE, 0, lparam(10, 20))
t.results("mouse move", { 1, "0,1310730" }, probeSeen(WM_MOUSEMOVE))
t.results("mouse", { 10, 20, 0 }, host.mouse())
host.send(WM_LBUTTONDOWN, 1, lparam(11, 21))
t.results("button down", { 11, 21, 1 }, host.mouse())
host.send(WM_LBUTTONUP, 0, lparam(12, 22))
t.results("button up", { 12, 22, 0 }, host.mouse())

-- The module's answer comes back: 1 for WM_ERASEBKGND, which it handles.
local erased = probeSeen(WM_ERASEBKGND)
t.eq(host.send(WM_ERASEBKGND, 7, 8), 1, "erase background")
t.results("erase seen", { erased + 1, "7,8" }, probeSeen(WM_ERASEBKGND))

host.send(WM_KEYDOWN, 0x41, 1)
t.eq(host.key("a"), true, "A down")
t.eq(host.key(0x41), true, "A down by code")
t.eq(host.key("space"), false, "space up")
host.send(WM_KEYUP, 0x41, 0xC0000001)
t.eq(host.key("A"), false, "A up")
host.send(WM_KEYDOWN, 0x25, 1)
host.send(WM_ACTIVATE, 0, 0)
t.eq(host.key("left"), false, "keys forgotten when inactive")
t.fails("unknown key name", host.key, "nokey")

-- Posted messages wait for the next pump.
t.eq(host.post(WM_DISPLAYCHANGE, 16, lparam(800, 600)), true, "posted")
t.results("not yet", { 0, "none" }, probeSeen(WM_DISPLAYCHANGE))
host.idle()
t.results("after idle", { 1, "16,39322400" }, probeSeen(WM_DISPLAYCHANGE))

-- host.idle(n) pumps and calls IdleFunc n times.
local _, before = probeIdleCount()
host.idle(3)
local _, after = probeIdleCount()
t.eq(after - before, 3, "IdleFunc calls")
host.idle(0)
local _, same = probeIdleCount()
t.eq(same, after, "idle(0)")
local start = host.time()
host.sleep(30)
t.eq(host.time() - start >= 30, true, "slept 30 ms")
local _, slept = probeIdleCount()
t.eq(slept > same, true, "IdleFunc while sleeping")

-- Another program changes the display: WM_DISPLAYCHANGE through the window procedure.
t.eq(host.change_display(800, 600, 16), 0, "change display")
t.results("display", { 800, 600, 16 }, host.display())
t.results("display change seen", { 2, "16,39322400" }, probeSeen(WM_DISPLAYCHANGE))
host.lose_surfaces()

-- Structure pointers cannot come from a script.
t.fails("structure pointer", host.send, 0x0081, 0, 5)
t.fails("WM_USER+1 text", host.send, 0x0401, 1234, 0)

-- WM_CLOSE is a request: the window stays, the script decides.
t.eq(host.closed(), false, "open")
host.send(WM_CLOSE, 0, 0)
t.eq(host.closed(), true, "close requested")
t.results("close seen", { 1, "0,0" }, probeSeen(WM_CLOSE))
local w, h = host.client()
t.eq(w > 0 and h > 0, true, "client area still there")
