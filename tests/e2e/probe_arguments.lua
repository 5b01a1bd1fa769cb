-- Arguments pass in order; every call returns status, result.
local t = require "e2e"

t.results("probeEcho", { 0, "5|abc|-7" }, probeEcho(5, "abc", -7))
t.results("probeEcho bytes", { 0, "1|\x83\x65 \xFF|2" }, probeEcho(1, "\x83\x65 \xFF", 2))
-- The module reads C strings: it sees up to the first NUL byte.
t.results("probeEcho NUL", { 0, "1|ab|2" }, probeEcho(1, "ab\0cd", 2))
-- Integral floats are integers; unsigned 32-bit values keep their bits.
t.results("probeEcho float", { 0, "3|s|-1" }, probeEcho(3.0, "s", 0xFFFFFFFF))
t.results("probeEcho int32 range", { 0, "-2147483648|s|2147483647" }, probeEcho(-2147483648, "s", 2147483647))

-- The export's own return value is the status; no result set gives nil.
for _, status in ipairs { 0, 1, 2, 17, -3 } do
  t.results("probeStatus " .. status, { status, nil }, probeStatus(status))
end
t.eq(select("#", probeStatus(0)), 2, "two values even without a result")
t.results("probeSetInt", { 0, -1 }, probeSetInt(-1))
t.results("probeSetInt big", { 0, -1 }, probeSetInt(0xFFFFFFFF))
t.results("probeSetTwice", { 0, "last" }, probeSetTwice())
-- Arguments the function does not read are left alone.
t.results("extra arguments", { 0, nil }, probeStatus(0, "unused", 3))
-- Each call starts with no result: the previous one's does not leak.
t.results("fresh result", { 5, nil }, probeStatus(5))

-- The wrong kind of value is an error naming the function and the argument.
t.fails("probeEcho: argument 1: expected an integer, got string", probeEcho, "x", "y", 1)
t.fails("probeEcho: argument 2: expected a string, got number", probeEcho, 1, 2, 3)
t.fails("probeEcho: argument 3: expected an integer, got boolean", probeEcho, 1, "s", true)
t.fails("probeEcho: argument 1: expected an integer, got 1.5", probeEcho, 1.5, "s", 1)
t.fails("probeEcho: argument 1: expected an integer, got 4294967296", probeEcho, 1 << 32, "s", 1)
t.fails("probeEcho: argument 2: expected a string, got nil", probeEcho, 1, nil, 1)
t.fails("probeEcho: argument 3: expected an integer, got table", probeEcho, 1, "s", {})
-- The failed call still ran the export (the module cannot be stopped half way) but the script sees the error.
t.results("after errors", { 0, "1|s|1" }, probeEcho(1, "s", 1))
