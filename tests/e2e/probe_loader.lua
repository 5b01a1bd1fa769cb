-- The network loader: refuse, accept, rewrite; the module's 260-byte buffer is never overrun.
local t = require "e2e"

-- Without a loader the name passes unchanged.
t.results("no loader", { 0, "a.bmp" }, probeOpen("a.bmp"))

local offered = {}
host.loader(function(name)
  offered[#offered + 1] = name
  return false
end)
t.results("refused", { 2, nil }, probeOpen("a.bmp"))
t.list(offered, "offered", { "a.bmp" })

host.loader(function() return true end)
t.results("accepted", { 0, "b.bmp" }, probeOpen("b.bmp"))

host.loader(function() return nil end)
t.results("nil refuses", { 2, nil }, probeOpen("b.bmp"))

host.loader(function(name) return "cache/" .. name end)
t.results("rewritten", { 0, "cache/c.bmp" }, probeOpen("c.bmp"))
t.results("each file", { 0, "cache/x+cache/y" }, probeOpenTwice("x", "y"))

-- 259 bytes and the terminator fill the buffer exactly; one more is refused.
local longest = string.rep("n", 259)
host.loader(function() return longest end)
t.results("259 bytes", { 0, longest }, probeOpen("d.bmp"))
host.loader(function() return longest .. "x" end)
t.results("260 bytes refused", { 2, nil }, probeOpen("d.bmp"))
host.loader(function() return string.rep("z", 100000) end)
t.results("far too long refused", { 2, nil }, probeOpen("d.bmp"))
host.loader(function() return "bad\0name" end)
t.results("NUL refused", { 2, nil }, probeOpen("d.bmp"))
host.loader(function() return "" end)
t.results("empty rewrite", { 0, "" }, probeOpen("e.bmp"))

-- A name the module cut to its buffer reaches the loader as the module holds it.
local seen
host.loader(function(name) seen = name; return true end)
probeOpen(string.rep("q", 400))
t.eq(#seen, 259, "offered length")

-- A loader that fails is an error of the script call that opened the file.
host.loader(function() error("no network") end)
t.fails("probeOpen: loader: ", probeOpen, "f.bmp")
t.fails("no network", probeOpen, "f.bmp")
host.loader(function() return 1 end)
t.fails("the loader returned a number", probeOpen, "f.bmp")

-- Uninstalled: names pass unchanged again.
host.loader(nil)
t.results("uninstalled", { 0, "g.bmp" }, probeOpen("g.bmp"))
host.loader()
t.results("uninstalled again", { 0, "g.bmp" }, probeOpen("g.bmp"))
t.fails("function expected, got string", host.loader, "not a function")
