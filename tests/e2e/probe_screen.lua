-- host.pixel and host.screenshot read the client area as shown on the screen.
local t = require "e2e"
local out = assert(arg[1], "output folder")

t.results("client", { 640, 480 }, host.client())
local x, y, w, h = host.window()
t.eq(w >= 640 and h >= 480, true, "outer rectangle holds the client area")
t.eq(host.backend(), arg[2] or "headless", "back end")

t.results("fill", { 0, nil }, probeFill(0, 0, 640, 480, 0x00336699))
t.results("pixel", { 0x33, 0x66, 0x99 }, host.pixel(5, 5))
t.results("fill part", { 0, nil }, probeFill(100, 50, 20, 10, 0x00FF0000))
t.results("inside part", { 255, 0, 0 }, host.pixel(100, 50))
t.results("last of part", { 255, 0, 0 }, host.pixel(119, 59))
t.results("next to part", { 0x33, 0x66, 0x99 }, host.pixel(120, 59))
for _, p in ipairs { { -1, 0 }, { 0, -1 }, { 640, 0 }, { 0, 480 } } do
  t.eq(host.pixel(p[1], p[2]), nil, "outside " .. p[1] .. "," .. p[2])
end

local path = out .. "/probe_screen.png"
t.eq(host.screenshot(path), true, "screenshot")
local file = assert(io.open(path, "rb"))
local head = file:read(24)
file:close()
t.eq(head:sub(1, 8), "\x89PNG\r\n\x1a\n", "PNG signature")
t.eq(string.unpack(">I4", head, 17), 640, "PNG width")
t.eq(string.unpack(">I4", head, 21), 480, "PNG height")

local ok, message = host.screenshot(out .. "/no/such/folder/x.png")
t.eq(ok, nil, "unwritable screenshot")
t.eq(type(message), "string", "reason")
