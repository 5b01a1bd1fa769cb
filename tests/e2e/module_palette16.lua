-- vwPalette outside the 8-bit mode does nothing and succeeds.
--   kgr run module_palette16.lua -- OUTPUT_FOLDER
local t = require "e2e"
local s = require "colour_support"

local out = assert(arg[1], "output folder")
os.execute("mkdir -p '" .. out .. "'")
local eight = s.write_bitmap(out .. "/palette8-16.bmp", 8, 4, 2, { [100] = 0xFF0000 }, 100)

s.open_view(16)
local _, before = calcRGB(255, 0, 0)
t.results("vwPalette in 16 bits", { 0 }, vwPalette(eight))
t.results("colours unchanged", { 0, before }, calcRGB(255, 0, 0))
s.texts("vwPalette in 16 bits", {})
