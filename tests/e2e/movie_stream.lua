-- The stream movie through the real module: placement and scaling with the
-- -1 defaults, the picture changing over time, the end and looping, the
-- queries, the sound, pack movies and their temporary files, the files that
-- cannot be opened, and a release while playing.
--   kgr run movie_stream.lua --display 1024x768xBITS -- MOVIES OUT KGR BITS
local t = require "e2e"
local mv = require "movie_support"

local movies, out, kgr = arg[1], arg[2], arg[3] or "kgr"
local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[tonumber(arg[4] or "32")]
assert(os.execute("mkdir -p '" .. out .. "'"))
local temp = assert(os.getenv("KGR_TEMP_DIR"), "KGR_TEMP_DIR names the private temp folder")
local OPEN_FAILED = "\x81\x9a[ERR] m_lpMmStream::OpenFile (%s)"

-- Without a movie every function is safe.
t.results("movIsExist without a movie", { 0, 0 }, movIsExist())
t.results("movIsPlay without a movie", { 0, 0 }, movIsPlay())
t.results("movStop without a movie", { 0 }, movStop())
t.results("movRelease without a movie", { 0 }, movRelease())
t.results("movLoop without a movie", { 0 }, movLoop(1))

t.results("vwCreate", { 0 }, vwCreate("movie", 640, 480, 1 | depthBit))
vwDisplay()
host.idle()
t.results("movPlay without a movie", { 1 }, movPlay(-1, -1, -1, -1))

-- Files that cannot be played: status 1, the open report, no movie.
for _, name in ipairs { "no-such-movie.mpg", "words.mpg", "tone.wav" } do
  local path = movies .. "/" .. name
  t.results("movCreate " .. name, { 1 }, movCreate(path))
  t.list(t.texts(), "report of " .. name, { OPEN_FAILED:format(path) })
  t.results("movIsExist after " .. name, { 0, 0 }, movIsExist())
end

-- movLoop before movCreate has no effect: the movie plays once, centred at
-- its own size, red, green, blue, and ends.
movLoop(1)
local colours = movies .. "/colours.mpg"
local heard = host.audio()
t.results("movCreate", { 0 }, movCreate(colours))
t.results("movIsExist", { 0, 1 }, movIsExist())
t.results("movIsPlay before movPlay", { 0, 0 }, movIsPlay())
local start = host.time()
t.results("movPlay centred", { 0 }, movPlay(-1, -1, -1, -1))
t.results("movIsPlay", { 0, 1 }, movIsPlay())
local seq = mv.sequence(320, 240, 4000, function() return select(2, movIsPlay()) == 0 end)
t.eq(seq, "RGB", "colours of the movie in order")
t.eq(select(2, movIsPlay()), 0, "the movie ended")
t.eq(host.time() - start >= 1000, true, "a 1.2 s movie takes at least 1 s")
t.results("movIsExist after the end", { 0, 1 }, movIsExist())
t.eq(host.audio() - heard > 24000, true, "the sound was handed to the output")
-- The movie rectangle is (160, 120, 480, 360): inside the last frame, outside the view.
t.eq(mv.colour(165, 125), "B", "inside the movie's corner")
t.eq(mv.colour(155, 115), "K", "outside the movie")
t.eq(mv.colour(475, 355), "B", "inside the far corner")
t.eq(mv.colour(485, 365), "K", "outside the far corner")
-- Played to its end, a new movPlay ends at once; movStop does nothing.
t.results("movPlay at the end", { 0 }, movPlay(-1, -1, -1, -1))
t.eq(mv.wait(function() return select(2, movIsPlay()) == 0 end, 2000), true, "ends at once")
t.results("movStop at the end", { 0 }, movStop())

-- Created again it plays from the start, scaled to the whole view; a second
-- movPlay while it plays changes nothing.
t.results("movCreate again", { 0 }, movCreate(colours))
t.results("movPlay scaled", { 0 }, movPlay(0, 0, 640, 480))
t.eq(mv.wait_colour(10, 10, "R", 4000), true, "scaled: the corner is red")
t.results("movPlay while playing", { 0 }, movPlay(200, 200, 10, 10))
t.eq(mv.colour(630, 470), "R", "placement unchanged")
-- Presents of the view keep the frame: it is drawn into the back surface first.
vwDisplay()
host.idle()
t.eq(mv.colour(320, 240) ~= "K", true, "a present does not wipe the movie")

-- movStop marks the movie rectangle for the next composition; movPlay plays
-- from the start.
t.results("movStop", { 0 }, movStop())
t.results("movIsPlay after movStop", { 0, 0 }, movIsPlay())
vwDisplay()
host.idle(2)
t.eq(mv.colour(320, 240), "K", "the view is repainted after movStop")
t.results("movPlay after movStop", { 0 }, movPlay(0, 0, 640, 480))
t.eq(mv.wait_colour(320, 240, "R", 4000), true, "from the beginning")
movStop()
vwDisplay() -- the last frame gone, so only the next movie's colours are seen
host.idle()

-- Looping: past the end it starts again, and keeps playing.
t.results("movCreate for looping", { 0 }, movCreate(colours))
t.results("movLoop", { 0 }, movLoop(1))
movPlay(-1, -1, -1, -1)
seq = mv.sequence(320, 240, 3500)
t.eq(seq:sub(1, 4), "RGBR", "looping starts again")
t.results("movIsPlay while looping", { 0, 1 }, movIsPlay())
t.results("movRelease while looping", { 0 }, movRelease())
t.results("movIsExist after movRelease", { 0, 0 }, movIsExist())
vwDisplay()
host.idle(2)
t.eq(mv.colour(320, 240), "K", "the view is repainted after movRelease")

-- Released while a long movie plays: at once, not at the movie's end (10 s
-- of movie time after movPlay), and its sound stops with it.
t.results("movCreate long", { 0 }, movCreate(movies .. "/long.mpg"))
start = host.time()
movPlay(-1, -1, -1, -1)
host.sleep(300)
t.results("movRelease while playing", { 0 }, movRelease())
t.eq(host.time() - start < 10000, true, "movRelease of a 10 s movie does not wait for its end")
heard = host.audio()
host.sleep(100)
t.eq(host.audio(), heard, "no sound after movRelease")

-- Pack movies go through a temporary file of their own, gone at release.
local pack = out .. "/movies.pak"
os.remove(pack)
assert(os.execute("cd '" .. movies .. "' && '" .. kgr .. "' pack create '" .. pack .. "' colours.mpg silent.mp4 > /dev/null"))
t.eq(#mv.files(temp, "^kvm"), 0, "no temporary movie before")
t.results("movCreatePack", { 0 }, movCreatePack("colours.mpg", pack))
local made = mv.files(temp, "^kvm")
t.eq(#made, 1, "one temporary file")
movPlay(-1, -1, -1, -1)
t.eq(mv.wait_colour(320, 240, "R", 4000), true, "the pack movie plays")
t.results("movCreatePack a second entry", { 0 }, movCreatePack("silent.mp4", pack))
t.eq(#mv.files(temp, "^kvm"), 1, "the first movie's file went with it")
t.eq(mv.files(temp, "^kvm")[1] ~= made[1], true, "a new name for the new movie")
movRelease()
t.eq(#mv.files(temp, "^kvm"), 0, "released: its file is gone")
t.results("movCreatePack missing entry", { 1 }, movCreatePack("nothing.mpg", pack))
t.eq(#t.texts() >= 1, true, "the missing entry is reported")
t.eq(#mv.files(temp, "^kvm"), 0, "no file left by a failed pack movie")

-- The network loader sees the pack name and may refuse it.
host.loader(function() return false end)
t.results("movCreatePack refused", { 2 }, movCreatePack("colours.mpg", pack))
t.results("movCreate refused", { 2 }, movCreate(colours))
host.loader(nil)
-- A pack movie left open when the script ends: EndFunc removes its file
-- (checked by the movie_stream_cleanup test after this one).
t.results("movCreatePack left open", { 0 }, movCreatePack("colours.mpg", pack))
