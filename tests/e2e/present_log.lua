-- host.presents() and host.on_present(fn): the rectangles that reached the
-- window, in client coordinates, taken once; the callback right after each
-- present inside the module's call, where the screen can be read; errors in
-- the callback end the call that presented.
--
--   kgr run present_log.lua -- OUT
local t = require "e2e"
local out = arg[1]
assert(os.execute("mkdir -p '" .. out .. "'"))

t.eq(#host.presents(), 0, "nothing presented before the view")
t.results("vwCreate", { 0 }, vwCreate("presents", 64, 48, 0x81))
host.idle()
host.presents()
local red, blue = select(2, calcRGB(255, 0, 0)), select(2, calcRGB(0, 0, 255))
vsCreate(1, 64, 48)
vsClear(1, red)
vsCreate(2, 20, 10)
vsClear(2, blue)
spCurrent(0)
spCreate(2)
spEntry(0, 1, 0, 0, 64, 48, 0)
spEntry(1, 2, 0, 0, 20, 10, 0)
spPosition(1, 30, 25)
vwDisplay()
local p = host.presents()
t.eq(#p, 1, "vwDisplay presents once")
t.eq(string.format("%d,%d %dx%d", p[1].x, p[1].y, p[1].w, p[1].h), "0,0 64x48", "the whole view")
t.eq(#host.presents(), 0, "the log is taken by the call")

-- The callback sees each present as it happens: the window already shows it.
local seen = {}
host.on_present(function(x, y, w, h)
  local r, g, b = host.pixel(x, y)
  seen[#seen + 1] = { x, y, w, h, r, g, b }
  if #seen == 10 then assert(host.screenshot(out .. "/mid-sweep.png")) end
end)
spPosition(1, 0, 0)
t.results("vwDisplayLine", { 0 }, vwDisplayLine(0, 0))
host.on_present(nil)
t.eq(#seen, 35, "one call per row of the changed rectangle (both places of the sprite)")
for i, s in ipairs(seen) do
  t.eq(string.format("%d,%d %dx%d", s[1], s[2], s[3], s[4]), string.format("0,%d 50x1", i - 1), "row " .. i)
end
t.eq(#host.presents(), 35, "the same presents in the log")
local f = io.open(out .. "/mid-sweep.png", "rb")
t.eq(f ~= nil, true, "a screenshot taken inside the call")
if f then f:close() end

-- Only functions and nil are callbacks.
t.fails("function expected", host.on_present, 5)

-- An error in the callback ends the script call that presented, with its text.
host.on_present(function() error("callback failed") end)
spPosition(1, 10, 10)
t.fails("callback failed", vwDisplay)
host.on_present(nil)
spPosition(1, 20, 20)
t.results("vwDisplay after the error", { 0 }, vwDisplay())
t.eq(#host.presents() >= 1, true, "presents go on being logged")
