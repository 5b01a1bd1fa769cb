-- Missing arguments read as 0 and "", with a warning on stderr.
local t = require "e2e"
t.results("one of three", { 0, 1 }, probeReadInts(1))
t.results("none of three", { 0, 0 }, probeReadInts())
t.results("missing string", { 0, "4||0" }, probeEcho(4))
