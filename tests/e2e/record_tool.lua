-- kgr run --record and kgr sheet as a person uses them: record_scene.lua
-- recorded on the stepped clock to a folder, an .mp4 and an .mkv; the frames,
-- their times and pixels checked (read back by png_pixel, ffprobe for the
-- videos); contact sheets made of all three; clear errors for bad input.
--   kgr run record_tool.lua -- OUT KGR PNG_PIXEL SCENE
local t = require "e2e"

local out, kgr, pixel, scene = arg[1], arg[2], arg[3], arg[4]
assert(os.execute("rm -rf '" .. out .. "' && mkdir -p '" .. out .. "'"))
local function path(name) return out .. "/" .. name end
local function read(p)
  local f = assert(io.open(p, "rb"))
  local s = f:read("a")
  f:close()
  return s
end
local function write(p, s)
  local f = assert(io.open(p, "wb"))
  f:write(s)
  f:close()
end
-- Runs a command line; its exit status, stdout and stderr.
local function run(command)
  local ok, _, code = os.execute(string.format("%s >'%s' 2>'%s'", command, path("out.log"), path("err.log")))
  return ok and 0 or code, read(path("out.log")), read(path("err.log"))
end
local function kgr_run(record) return run(string.format("'%s' run '%s' --clock stepped --record '%s'", kgr, scene, record)) end
-- The picture's size and, at (x, y), its colour.
local function png(file, x, y)
  local code, text = run(string.format("'%s' '%s' %d %d", pixel, file, x or 0, y or 0))
  t.eq(code, 0, "png_pixel " .. file)
  local w, h, r, g, b = text:match("^(%d+) (%d+)\n(%d+) (%d+) (%d+)\n$")
  return tonumber(w) .. "x" .. tonumber(h), { tonumber(r), tonumber(g), tonumber(b) }
end
local function rgb_near(file, x, y, want, tolerance)
  local _, got = png(file, x, y)
  for i = 1, 3 do
    if math.abs(got[i] - want[i]) > (tolerance or 0) then
      error(string.format("%s at %d,%d: %d %d %d, expected %d %d %d", file, x, y, got[1], got[2], got[3],
        want[1], want[2], want[3]), 2)
    end
  end
end
local RED, GREEN, BLUE, YELLOW = { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 0 }

-- ---- a folder of PNGs, made with its parents ---------------------------------
local dir = path("folder/sub")
t.eq(kgr_run(dir .. "/"), 0, "recording to a folder")
local times, files = {}, {}
for line in read(dir .. "/frames.txt"):gmatch("[^\n]+") do
  if line:sub(1, 1) ~= "#" then
    local index, ms, file = line:match("^(%d+) (%d+) (%S+)$")
    t.eq(tonumber(index), #times + 1, "frames.txt line " .. line)
    times[#times + 1], files[#files + 1] = tonumber(ms), file
    t.eq(file, string.format("%06d-%d.png", #times, ms), "the file name of frame " .. #times)
  end
end
-- The view's own two presents, three plain ones, four fade steps.
t.eq(#times, 9, "frames recorded")
t.eq(times[1], 0, "the first frame's time")
for i = 2, #times do t.eq(times[i] > times[i - 1], true, "frame " .. i .. " at " .. times[i] .. " ms after the one before") end
-- Each fade step waits for its 20 ms delay.
for i = 7, 9 do t.eq(times[i] - times[i - 1] >= 20, true, "fade step at " .. times[i] .. " ms, 20 ms on") end
local function frame(i) return dir .. "/" .. files[i] end
t.eq((png(frame(3))), "64x48", "frame size")
rgb_near(frame(3), 10, 10, RED)
rgb_near(frame(4), 63, 47, GREEN)
rgb_near(frame(5), 0, 0, BLUE)
rgb_near(frame(9), 32, 24, YELLOW)

-- ---- videos: as many frames, timed as the presents ---------------------------
for _, video in ipairs { path("run.mp4"), path("run.mkv") } do
  local code, _, err = kgr_run(video)
  t.eq(code, 0, "recording to " .. video)
  t.eq(err, "", "nothing said while recording " .. video)
  local _, frames = run("ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=nb_read_frames -of csv=p=0 '" .. video .. "'")
  t.eq(tonumber(frames), 9, video .. ": frames")
  local _, pts = run("ffprobe -v error -select_streams v:0 -show_entries frame=pts_time -of csv=p=0 '" .. video .. "'")
  local i = 0
  for seconds in pts:gmatch("[%d.]+") do
    i = i + 1
    t.eq(math.floor(tonumber(seconds) * 1000 + 0.5), times[i], video .. ": the time of frame " .. i)
  end
  t.eq(i, 9, video .. ": frame times")
  -- The last frame shows for 1 ms.
  local _, duration = run("ffprobe -v error -show_entries format=duration -of csv=p=0 '" .. video .. "'")
  t.eq(math.floor(tonumber(duration) * 1000 + 0.5), times[9] + 1, video .. ": duration")
end

-- ---- contact sheets: 6 columns of 64x48 cells, each with its time under it ---
local function sheet(args) return run(string.format("'%s' sheet %s", kgr, args)) end
t.eq(sheet(string.format("'%s' '%s'", dir, path("sheet-folder.png"))), 0, "sheet of the folder")
t.eq(sheet(string.format("'%s' '%s'", path("run.mp4"), path("sheet-mp4.png"))), 0, "sheet of the mp4")
t.eq(sheet(string.format("'%s' '%s' --columns 3 --every 2", path("run.mkv"), path("sheet-mkv.png"))), 0, "sheet of the mkv")
t.eq((png(path("sheet-folder.png"))), "412x136", "folder sheet: 6 columns, 2 rows")
t.eq((png(path("sheet-mp4.png"))), "412x136", "mp4 sheet")
t.eq((png(path("sheet-mkv.png"))), "208x136", "mkv sheet: frames 1, 3, 5, 7, 9 in 3 columns")
rgb_near(path("sheet-folder.png"), 150, 20, RED)     -- third cell
rgb_near(path("sheet-folder.png"), 220, 20, GREEN)   -- fourth
rgb_near(path("sheet-folder.png"), 150, 90, YELLOW)  -- ninth: second row, third column
rgb_near(path("sheet-mp4.png"), 150, 20, RED, 24)    -- lossy
rgb_near(path("sheet-mkv.png"), 80, 20, RED)         -- lossless; frame 3 second
rgb_near(path("sheet-folder.png"), 2, 2, { 32, 32, 32 })  -- the margin
-- The label "0" under the first cell: its top left corner lit, its middle not.
rgb_near(path("sheet-folder.png"), 4, 58, { 240, 240, 240 })
rgb_near(path("sheet-folder.png"), 6, 60, { 32, 32, 32 })

-- ---- unreadable input and output ---------------------------------------------
local function refused(want_code, text, command)
  local code, _, err = run(command)
  t.eq(code, want_code, command)
  t.eq(err:find(text, 1, true) ~= nil, true, command .. " said: " .. err)
end
local x = path("x.png")
local function sheet_of(input, more) return string.format("'%s' sheet '%s' '%s' %s", kgr, input, x, more or "") end
refused(1, "no such folder or video", sheet_of(path("nothing")))
refused(1, "not a recorded folder", sheet_of(out))
refused(1, "not a video FFmpeg can read", sheet_of(dir .. "/frames.txt"))
local mp4 = read(path("run.mp4"))
write(path("short.mp4"), mp4:sub(1, #mp4 // 2))
refused(1, "short.mp4", sheet_of(path("short.mp4")))
assert(os.execute("mkdir -p '" .. path("bad") .. "'"))
for _, case in ipairs {
  { "1 0 ../escape.png\n", "frames.txt:1: not an 'index ms file' line" },
  { "1 -5 a.png\n", "frames.txt:1: not an" },
  { "1 99999999999 a.png\n", "frames.txt:1: not an" },
  { "# index ms file\n1 0\n", "frames.txt:2: not an" },
  { "# index ms file\n1 0 gone.png\n", "gone.png" },
  { "1 0 cut.png\n", "cut.png" },
} do
  write(path("bad/frames.txt"), case[1])
  local png_bytes = read(frame(3))
  write(path("bad/cut.png"), png_bytes:sub(1, #png_bytes - 20))
  refused(1, case[2], sheet_of(path("bad")))
end
refused(2, "--columns wants a whole number from 1 to 64, not 0", sheet_of(dir, "--columns 0"))
refused(2, "--every needs a value", sheet_of(dir, "--every"))
refused(1, "no/such/x.png", string.format("'%s' sheet '%s' '%s'", kgr, dir, path("no/such/x.png")))
write(path("file"), "")
refused(2, "cannot make the folder", string.format("'%s' run '%s' --record '%s'", kgr, scene, path("file/frames/")))
refused(1, "no/such/run.mp4", string.format("'%s' run '%s' --record '%s'", kgr, scene, path("no/such/run.mp4")))
