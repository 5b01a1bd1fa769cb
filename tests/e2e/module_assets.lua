-- The real module under `--assets DIR`: relative names are opened inside DIR,
-- names that lead out of it are refused like a loader refusal; a loader of the
-- script takes over and, uninstalled, gives the folder back.
--   kgr run module_assets.lua --assets DIR -- DIR
local t = require "e2e"

local dir = assert(arg[1], "the assets folder")
t.results("vwCreate", { 0 }, vwCreate("assets", 320, 240, 0x80))
t.results("vsCreate", { 0 }, vsCreate(0, 40, 30))
-- vsSave opens no file through the loader: the name is used as it stands.
os.remove(dir .. "/assets_pic.bmp")
t.results("vsSave", { 0 }, vsSave(0, 0, 0, 40, 30, dir .. "/assets_pic.bmp"))

t.results("relative name", { 0 }, vsCreatePicture(1, "assets_pic.bmp", 0))
t.results("width", { 0, 40 }, vsGetWidth(1))
t.results("dotted name inside", { 0 }, vsCreatePicture(2, "./none/../assets_pic.bmp", 0))
t.results("backslashes", { 0 }, vsLoadPicture(2, 0, 0, ".\\assets_pic.bmp"))
t.list(host.messages(), "no texts for names inside", {})

t.results("leading out", { 2 }, vsCreatePicture(3, "../assets_pic.bmp", 0))
t.results("leading out, palette", { 1 }, vwPalette("../../palette.bmp"))
t.list(host.messages(), "no texts for refusals", {})
t.results("nothing made", { 0, 0 }, vsIsExist(3))

t.results("missing inside", { 1 }, vsCreatePicture(3, "not_there.bmp", 0))
local found = false
for _, text in ipairs(host.messages()) do
  if text:find(dir .. "/not_there.bmp", 1, true) then found = true end
end
t.eq(found, true, "the text names the file inside the folder")

-- The script's loader takes over; uninstalled, the folder's comes back.
local offered
host.loader(function(name) offered = name; return false end)
t.results("script loader", { 2 }, vsCreatePicture(4, "assets_pic.bmp", 0))
t.eq(offered, "assets_pic.bmp", "the script's loader sees the name as the script gave it")
host.loader(nil)
t.results("folder again", { 0 }, vsCreatePicture(4, "assets_pic.bmp", 0))
t.list(host.messages(), "end", {})
os.remove(dir .. "/assets_pic.bmp")
