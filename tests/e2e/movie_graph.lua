-- The filter-graph movie through the real module: the child video window over
-- the view, untouched by the view's presents; clicks on it reaching the host
-- window with the video window's offset; the end with and without looping;
-- the queries; pack movies and their copies; the files that cannot be rendered.
--   kgr run movie_graph.lua --display 1024x768xBITS -- MOVIES OUT KGR BITS
local t = require "e2e"
local mv = require "movie_support"

local movies, out, kgr = arg[1], arg[2], arg[3] or "kgr"
local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[tonumber(arg[4] or "32")]
assert(os.execute("mkdir -p '" .. out .. "'"))
local windows = assert(os.getenv("KGR_WINDOWS_DIR"), "KGR_WINDOWS_DIR names the Windows directory")
local RENDER_FAILED = "[ERR]  IGraphBuilder::RenderFile"
local IN_USE = "Movie2::\x8e\x77\x92\xe8\x82\xb3\x82\xea\x82\xbd\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4e\x83\x58\x82"
  .. "\xcd\x8a\xf9\x82\xc9\x8e\x67\x97\x70\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42"
local colours = movies .. "/colours.avi"

local function playing() return select(2, mov2IsPlay()) == 1 end

-- Safe without a movie.
t.results("mov2IsExist without a movie", { 0, 0 }, mov2IsExist())
t.results("mov2IsPlay without a movie", { 0, 0 }, mov2IsPlay())
t.results("mov2Stop without a movie", { 0 }, mov2Stop())
t.results("mov2Release without a movie", { 0 }, mov2Release())

t.results("vwCreate", { 0 }, vwCreate("movie2", 640, 480, 1 | depthBit))
vwDisplay()
host.idle()
t.results("mov2Play without a movie", { 1 }, mov2Play(0, 0, 320, 240))

for _, name in ipairs { "no-such-movie.avi", "words.mpg", "tone.wav" } do
  t.results("mov2Create " .. name, { 1 }, mov2Create(movies .. "/" .. name))
  t.list(t.texts(), "report of " .. name, { RENDER_FAILED })
  t.results("mov2IsExist after " .. name, { 0, 0 }, mov2IsExist())
end

-- Built, then refused a second time while it exists.
t.results("mov2Create", { 0 }, mov2Create(colours))
t.results("mov2Create twice", { 1 }, mov2Create(colours))
t.list(t.texts(), "report of the second mov2Create", { IN_USE })
t.results("mov2IsExist", { 0, 1 }, mov2IsExist())
t.results("mov2IsPlay before mov2Play", { 0, 0 }, mov2IsPlay())

-- Played in a child window at (100, 50), 320 x 240: the movie there, the view elsewhere.
local heard = host.audio()
local start = host.time()
t.results("mov2Play", { 0 }, mov2Play(100, 50, 320, 240))
t.eq(playing(), true, "mov2IsPlay while running")
t.eq(mv.wait_colour(260, 170, "R", 4000), true, "the video window shows the movie")
t.eq(mv.colour(50, 20), "K", "the view outside the video window")
-- The view's presents leave the child window alone.
vwDisplay()
host.idle()
t.eq(mv.colour(260, 170) ~= "K", true, "a present does not paint over the video window")
host.screenshot(out .. "/playing.png")

-- A click inside the video window reaches the host window with the offset:
-- (10, 10) in the video window is (110, 60) in the host's client area.
t.fails("a mouse message 0x200 to 0x209", host.mouse_input, 0x0100, 0, 0)
host.mouse_input(0x0200, 600, 400, 0)
host.idle(3)
t.results("a move outside the video window", { 600, 400, 0 }, host.mouse())
host.mouse_input(0x0201, 110, 60, 1)
host.idle(3)
t.results("a click on the video window", { 110, 60, 1 }, host.mouse())

-- The end without looping stops it; the last frame stays.
local seq = mv.sequence(260, 170, 4000, function() return not playing() end)
t.eq(seq:sub(-2), "GB", "the colours up to the end")
t.eq(playing(), false, "stopped at the end")
t.eq(host.time() - start >= 1000, true, "a 1.2 s movie takes at least 1 s")
t.results("mov2IsExist after the end", { 0, 1 }, mov2IsExist())
t.eq(host.audio() - heard > 24000, true, "the sound was handed to the output")
-- A later mov2Play plays from the beginning; moving it while it runs works.
t.results("mov2Play after the end", { 0 }, mov2Play(0, 0, 320, 240))
t.eq(mv.wait_colour(160, 120, "R", 4000), true, "from the beginning")
t.results("mov2Play moves it", { 0 }, mov2Play(300, 200, 160, 120))
t.eq(playing(), true, "still running after the move")
host.mouse_input(0x0201, 310, 210, 1)
host.idle(3)
t.results("a click after the move", { 310, 210, 1 }, host.mouse())
t.results("mov2Stop", { 0 }, mov2Stop())
t.eq(playing(), false, "mov2IsPlay after mov2Stop")
t.results("mov2Play after mov2Stop", { 0 }, mov2Play(0, 0, 320, 240))
t.eq(mv.wait_colour(160, 120, "R", 4000), true, "from the beginning after mov2Stop")
t.results("mov2Release", { 0 }, mov2Release())
t.results("mov2IsExist after mov2Release", { 0, 0 }, mov2IsExist())
heard = host.audio()
host.sleep(100)
t.eq(host.audio(), heard, "no sound after mov2Release")
host.idle(3)
t.eq(mv.colour(160, 120), "K", "the view shows again where the video window was")

-- Looping: the end restarts it without a script call.
t.results("mov2Create to loop", { 0 }, mov2Create(colours))
t.results("mov2Loop", { 0 }, mov2Loop(1))
mov2Play(0, 0, 320, 240)
seq = mv.sequence(160, 120, 3500)
t.eq(seq:sub(1, 4), "RGBR", "looping starts again")
t.eq(playing(), true, "still running while looping")
mov2Release()

-- Pack movies: copied into the Temp folder of the Windows directory, the copy
-- reused only when it holds the entry's bytes.
local copies = windows .. "/Temp"
local pack1, pack2 = out .. "/one.pak", out .. "/two.pak"
os.remove(pack1)
os.remove(pack2)
assert(os.execute("mkdir -p '" .. out .. "/one/clips' '" .. out .. "/two/clips'"))
assert(os.execute("cp '" .. colours .. "' '" .. out .. "/one/clips/colours.avi'"))
assert(os.execute("cp '" .. movies .. "/colours.mpg' '" .. out .. "/one/clips/colours.mpg'"))
assert(os.execute("cp '" .. movies .. "/reversed.avi' '" .. out .. "/two/clips/colours.avi'"))
assert(os.execute("'" .. kgr .. "' pack create '" .. pack1 .. "' '" .. out .. "/one' > /dev/null"))
assert(os.execute("'" .. kgr .. "' pack create '" .. pack2 .. "' '" .. out .. "/two' > /dev/null"))
t.results("mov2CreatePack", { 0 }, mov2CreatePack("clips/colours.avi", pack1))
t.list(mv.files(copies, "^tmpmov2%$"), "the copy", { "tmpmov2$colours.avi" })
mov2Play(0, 0, 320, 240)
t.eq(mv.wait_colour(160, 120, "R", 4000), true, "the pack movie plays from red")
mov2Release()
t.list(mv.files(copies, "^tmpmov2%$"), "the copy stays after mov2Release", { "tmpmov2$colours.avi" })
-- Another pack's entry of the same name holds other bytes: written anew.
t.results("mov2CreatePack of the other pack", { 0 }, mov2CreatePack("clips/colours.avi", pack2))
mov2Play(0, 0, 320, 240)
t.eq(mv.wait_colour(160, 120, "B", 4000), true, "the other movie plays, from blue")
mov2Release()
-- A copy that is no .avi is made and removed the same way.
t.results("mov2CreatePack of an .mpg entry", { 0 }, mov2CreatePack("clips/colours.mpg", pack1))
t.list(mv.files(copies, "^tmpmov2%$"), "both copies", { "tmpmov2$colours.avi", "tmpmov2$colours.mpg" })
mov2Release()
t.results("mov2CreatePack missing entry", { 1 }, mov2CreatePack("clips/nothing.avi", pack1))
t.eq(#t.texts() >= 1, true, "the missing entry is reported")
host.loader(function() return false end)
t.results("mov2CreatePack refused", { 2 }, mov2CreatePack("clips/colours.avi", pack1))
t.results("mov2Create refused", { 2 }, mov2Create(colours))
host.loader(nil)
-- The copies this program made go when the module ends (movie_graph_cleanup).
