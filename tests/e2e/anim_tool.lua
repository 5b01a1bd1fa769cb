-- kgr anim as a person uses it: a description made into a file, shown back,
-- made again byte for byte, a sheet drawn, and clear errors for bad input.
--   kgr run anim_tool.lua -- OUT KGR PICTURE.bmp
local t = require "e2e"
local A = require "anim_support"

local out, kgr, picture = arg[1], arg[2], arg[3]
assert(os.execute("mkdir -p '" .. out .. "'"))
local function path(name) return out .. "/" .. name end
local function read(p)
  local f = assert(io.open(p, "rb"))
  local s = f:read("a")
  f:close()
  return s
end
-- Runs kgr anim with the arguments; gives the exit status and what it printed.
local function anim(args)
  local log = path("anim.log")
  local ok, _, code = os.execute(string.format("'%s' anim %s >'%s' 2>&1", kgr, args, log))
  return ok and 0 or code, read(log)
end

A.write(path("walk.txt"), "# a walk\nsize 32 32\ncell 0\nwait 120\ncell 1 # next\nrandom 100 50\n")
t.eq(anim(string.format("make '%s' '%s'", path("walk.txt"), path("walk.anm"))), 0, "make")
t.eq(read(path("walk.anm")), A.file(32, 32, { { 1, 0 }, { 2, 120 }, { 1, 1 }, { 3, 100, 50 } }), "the bytes made")

-- show -> make gives the same bytes, for any file: odd kinds, unused words, trailing bytes.
local odd = A.file(-1, 0, { { 9, 1, 2 }, { 1, 5, 7 } }, nil, "\1\2\3")
A.write(path("odd.anm"), odd)
local code, shown = anim(string.format("show '%s'", path("odd.anm")))
t.eq(code, 0, "show")
A.write(path("odd.txt"), shown)
t.eq(anim(string.format("make '%s' '%s'", path("odd.txt"), path("odd2.anm"))), 0, "make from show")
t.eq(read(path("odd2.anm")), odd, "round trip of " .. shown)

-- Errors.
A.write(path("bad.txt"), "size 8 8\ncell 1\nwait soon\n")
code, shown = anim(string.format("make '%s' '%s'", path("bad.txt"), path("bad.anm")))
t.eq(code, 1, "a bad description")
t.eq(shown:find("bad.txt: line 3: 'soon' is not a 32-bit integer", 1, true) ~= nil, true, "the line named: " .. shown)
A.write(path("cut.anm"), A.file(8, 8, { { 1, 0 } }, 3))
code, shown = anim(string.format("show '%s'", path("cut.anm")))
t.eq(code, 1, "a cut file")
t.eq(shown:find("the header claims 3 records (224 bytes), the file holds 88 bytes", 1, true) ~= nil, true, shown)
t.eq((anim("frobnicate")), 2, "bad usage")

-- The sheet: a PNG picture of the cells in play order.
A.write(path("tiles.txt"), "size 16 16\ncell 0\nwait 120\ncell 5\nrandom 100 50\n")
assert(anim(string.format("make '%s' '%s'", path("tiles.txt"), path("tiles.anm"))) == 0)
code, shown = anim(string.format("sheet '%s' '%s' '%s'", path("tiles.anm"), picture, path("sheet.png")))
t.eq(code, 0, "sheet: " .. shown)
t.eq(read(path("sheet.png")):sub(1, 8), "\x89PNG\r\n\26\n", "a PNG")
code, shown = anim(string.format("sheet '%s' '%s' '%s'", path("tiles.anm"), path("walk.txt"), path("x.png")))
t.eq(code, 1, "sheet of a picture that is not a bitmap")
t.eq(shown:find("not a Windows bitmap file", 1, true) ~= nil, true, shown)
-- The tour's animation files are the ones its descriptions make.
local assets = picture:match("^(.*)/")
for _, name in ipairs({ "tour_walk", "tour_chips" }) do
  t.eq(anim(string.format("make '%s/%s.txt' '%s'", assets, name, path(name .. ".anm"))), 0, "make " .. name)
  t.eq(read(path(name .. ".anm")), read(assets .. "/" .. name .. ".anm"), name .. ".anm is made from " .. name .. ".txt")
end
print("kgr anim checks passed")
