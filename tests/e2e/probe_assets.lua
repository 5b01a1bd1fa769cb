-- --assets DIR: relative names resolve inside DIR; absolute names and ".." escapes are refused.
local t = require "e2e"
local dir = assert(arg[1], "the assets folder")

t.results("relative", { 0, dir .. "/pics/a.bmp" }, probeOpen("pics/a.bmp"))
t.results("backslashes", { 0, dir .. "/pics/a.bmp" }, probeOpen("pics\\a.bmp"))
t.results("dot steps inside", { 0, dir .. "/b.bmp" }, probeOpen("pics/../b.bmp"))
for _, name in ipairs { "/etc/passwd", "\\etc\\passwd", "C:\\x.bmp", "../x.bmp", "pics/../../x.bmp", "..", "" } do
  t.results("refused " .. name, { 2, nil }, probeOpen(name))
end

-- The script's own loader comes first; without it the folder's applies again.
host.loader(function(name) return "mine/" .. name end)
t.results("script loader", { 0, "mine/a.bmp" }, probeOpen("a.bmp"))
host.loader(nil)
t.results("folder again", { 0, dir .. "/a.bmp" }, probeOpen("a.bmp"))
