-- Names that are FIFOs through the real module: every function that opens a
-- file by name fails at once with its usual report (the open of a FIFO
-- without a writer would wait forever), and vsSave leaves one alone.
-- A fault shows as a script that never ends.
--
--   kgr run module_fifo.lua --display 1024x768x8 -- OUT
local t = require "e2e"
local MSG = require("module_texts").MESSAGE

local out = assert(arg[1], "the output folder")
t.needs { "vwCreate", "vsCreatePicture", "vsCreatePicturePack", "vsLoadPicture", "vsCopyFormat", "spRenderFormat",
  "vwSetBackImage", "vwPalette", "vsSave" }
assert(os.execute("rm -rf '" .. out .. "' && mkdir -p '" .. out .. "'"))
local fifo = out .. "/fifo.bmp"
assert(os.execute("mkfifo '" .. fifo .. "'"), "mkfifo")

local OPEN = "[ File Open Err] : " .. fifo
local OPEN_PACK = "[ File Open Err ] : " .. fifo
local READ_FAILED = "VisualStock::" .. MSG[6]

-- 8 bits, so that vwPalette reads its file.
t.results("vwCreate", { 0 }, vwCreate("fifo", 320, 240, 0x01))
t.results("vsCreate", { 0 }, vsCreate(1, 16, 16))
t.results("spCreate", { 0 }, spCreate(4))
t.results("spEntry", { 0 }, spEntry(0, 1, 0, 0, 16, 16, 1))
t.texts()

local cases = {
  { "vsCreatePicture", 1, function() return vsCreatePicture(0, fifo, 0) end, { OPEN, READ_FAILED, fifo } },
  { "vsCreatePicturePack", 1, function() return vsCreatePicturePack(0, "a.bmp", 0, fifo) end,
    { OPEN_PACK, READ_FAILED, "a.bmp" } },
  { "vsLoadPicture", 1, function() return vsLoadPicture(1, 0, 0, fifo) end, { OPEN, READ_FAILED } },
  { "vsCopyFormat", 1, function() return vsCopyFormat(1, 0, 0, 1, 0, 0, fifo) end, { OPEN } },
  { "spRenderFormat", 1, function() return spRenderFormat(0, fifo) end, { OPEN } },
  -- These two end with status 0 whatever the file holds; the report shows the refusal.
  { "vwSetBackImage", 0, function() return vwSetBackImage(fifo) end, { OPEN, READ_FAILED } },
  { "vwPalette", 0, function() return vwPalette(fifo) end, { OPEN } },
}
for _, c in ipairs(cases) do
  t.results(c[1], { c[2] }, c[3]())
  t.list(t.texts(), c[1] .. " reports", c[4])
end

-- vsSave: a FIFO is not a file to write a bitmap into.
t.results("vsSave into a FIFO", { 0 }, vsSave(1, 0, 0, 16, 16, fifo))
t.list(t.texts(), "vsSave reports", {})
local kind = io.popen("stat -c %F '" .. fifo .. "'"):read("l")
t.eq(kind, "fifo", "the FIFO is left as it was")
