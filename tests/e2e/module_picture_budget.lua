-- The pixel budget of decoded pictures through the real module: a run-length
-- bitmap can state 16384 x 16384 in 4 KiB, and is refused like an unreadable
-- bitmap before any surface is made; KGR_MAX_PICTURE_PIXELS moves the bound.
--
--   kgr run module_picture_budget.lua -- OUT [BUDGET]   (BUDGET: what KGR_MAX_PICTURE_PIXELS says)
local t = require "e2e"
local MSG = require("module_texts").MESSAGE

local out, budget = assert(arg[1], "the output folder"), tonumber(arg[2])
t.needs { "vwCreate", "vsCreatePicture", "vsLoadPicture", "vsIsExist" }
assert(os.execute("rm -rf '" .. out .. "' && mkdir -p '" .. out .. "'"))
local READ_FAILED = "VisualStock::" .. MSG[6]

local function write(name, bytes)
  local path = out .. "/" .. name
  local f = assert(io.open(path, "wb"))
  f:write(bytes)
  f:close()
  return path
end

-- An 8-bit bitmap; pixels are the bytes after the two-entry colour table.
local function bitmap(width, height, compression, pixels)
  local offBits = 14 + 40 + 8
  return "BM" .. string.pack("<I4I2I2I4", offBits + #pixels, 0, 0, offBits)
      .. string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, width, height, 1, 8, compression, #pixels, 0, 0, 2, 0)
      .. string.pack("BBBBBBBB", 0, 0, 0, 0, 255, 255, 255, 0) .. pixels
end
local function plain(width, height)
  return bitmap(width, height, 0, string.rep("\1", ((width + 3) // 4 * 4) * height))
end
-- Row skips of 255 rows, then the end of the bitmap: 4 KiB for any size.
local huge = write("huge.bmp", bitmap(16384, 16384, 1, string.rep("\0\2\0\255", 1023) .. "\0\1"))

t.results("vwCreate", { 0 }, vwCreate("budget", 320, 240, 0x80))
t.texts()
t.results("vsCreatePicture of 16384 x 16384 in 4 KiB", { 1 }, vsCreatePicture(0, huge, 0))
t.list(t.texts(), "refused as an unreadable bitmap", { READ_FAILED, huge })
t.results("no surface made", { 0, 0 }, vsIsExist(0))

if budget then
  local within = write("within.bmp", plain(budget // 10, 10))
  local over = write("over.bmp", plain(budget // 10 + 1, 10))
  t.results("a picture within the budget", { 0 }, vsCreatePicture(1, within, 0))
  t.results("a picture over the budget", { 1 }, vsCreatePicture(2, over, 0))
  t.list(t.texts(), "over the budget", { READ_FAILED, over })
  t.results("vsLoadPicture over the budget", { 1 }, vsLoadPicture(1, 0, 0, over))
  t.list(t.texts(), "loaded over the budget", { READ_FAILED })
end
