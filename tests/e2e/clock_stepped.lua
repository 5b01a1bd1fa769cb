-- The stepped clock (kgr run --clock stepped): host.sleep moves host.time()
-- on without waiting, each read steps it by 1 ms, and the module's idle
-- rounds still run.
--
--   kgr run clock_stepped.lua --clock stepped
local t = require "e2e"

local start = os.time()
local first = host.time()
t.eq(host.time() - first, 1, "a read steps the clock by 1 ms")
host.sleep(10000)
local after = host.time()
t.eq(after - first >= 10001, true, "host.sleep(10000) moves host.time() on by at least 10000 ms")
t.eq(after - first < 10100, true, "nothing but the sleep and the reads moves the clock")
host.sleep(0)
t.eq(host.time() - after, 1, "host.sleep(0) moves nothing")
-- Real time would take ten seconds; the stepped sleep takes far less.
t.eq(os.difftime(os.time(), start) < 5, true, "the sleep did not wait")

-- With the view open, the idle rounds reach the module throughout.
t.results("vwCreate", { 0 }, vwCreate("clock", 64, 48, 0x81))
host.sleep(500)
t.list(host.messages(), "texts", {})
