-- In the 8-bit mode the screen is shown through the primary surface's palette.
local t = require "e2e"
local out = assert(arg[1], "output folder")

t.results("display", { 1024, 768, 8 }, host.display())
t.results("palette", { 0, nil }, probePalette(7, 10, 20, 30))
t.results("palette 8", { 0, nil }, probePalette(8, 200, 100, 50))
t.results("fill", { 0, nil }, probeFill(0, 0, 640, 480, 7))
t.results("fill part", { 0, nil }, probeFill(0, 0, 4, 4, 8))
t.results("index 7", { 10, 20, 30 }, host.pixel(10, 10))
t.results("index 8", { 200, 100, 50 }, host.pixel(3, 3))
-- A palette change alone changes what is shown.
probePalette(7, 1, 2, 3)
t.results("new entry", { 1, 2, 3 }, host.pixel(10, 10))
t.eq(host.screenshot(out .. "/probe_screen8.png"), true, "screenshot")
