-- An opening: a movie with sound from a pack archive, then a fade to the
-- title screen. A click skips the movie.
--
--   kgr run examples/opening.lua --window            watch it (click to skip)
--   kgr run examples/opening.lua                     headless
--   kgr run examples/opening.lua -- path/to/assets   another assets folder
-- The movie is examples/assets/opening.pak (made by examples/assets/make_opening.sh).
local assets = arg[1] or "examples/assets"
local WINDOW = host.backend() ~= "headless"

local function stage(name, info) if SCENE_CHECK then SCENE_CHECK(name, info) end end

local function must(name, ...)
  local status, result = _G[name](...)
  if status ~= 0 then
    local texts = host.messages()
    error(string.format("%s failed (status %d)%s", name, status, #texts > 0 and (": " .. texts[#texts]) or ""), 2)
  end
  return result
end
local function rgb(r, g, b) return must("calcRGB", r, g, b) end
local function exported(name)
  for _, f in ipairs(host.catalogue()) do
    if f.name == name then return f.bound end
  end
  return false
end

local W, H = 640, 480
local TITLE = "\x8B\x69\x92\x83\x93\x58\x82\xC9\x82\xC4" -- 喫茶店にて
local CLICK = "\x83\x4E\x83\x8A\x83\x62\x83\x4E\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2" -- クリックしてください
local FONT = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9" -- ＭＳ 明朝
local COLOURS = { title_back = { 30, 20, 50 }, title_ink = { 250, 230, 180 } }

must("vwCreate", "KroGr12: opening", W, H, 0x81)

-- The title screen, made now and kept hidden: a sprite on plane 0 over the black background.
must("vsCreate", 1, W, H)
must("vsClear", 1, rgb(table.unpack(COLOURS.title_back)))
must("vwFont", FONT, -56, 700, 0)
must("vsText", 1, 0, 160, W, 80, TITLE, rgb(table.unpack(COLOURS.title_ink)), 2)
must("vwFont", FONT, -22, 400, 0)
must("vsText", 1, 0, 330, W, 40, CLICK, rgb(table.unpack(COLOURS.title_ink)), 2)
must("spCurrent", 0)
must("spCreate", 1)
must("spEntry", 0, 1, 0, 0, W, H, 0)
must("spShow", 0, 0)
must("vwDisplay")

-- The movie: an entry of the pack, played centred at its own size (-1: the defaults).
must("movCreatePack", "opening.mpg", assets .. "/opening.pak")
local heard = host.audio()
must("movPlay", -1, -1, -1, -1)
local wasDown = false
while must("movIsPlay") == 1 do
  if host.closed() then return end
  host.sleep(10)
  stage("playing", { W = W, H = H })
  local _, _, buttons = host.mouse()
  local down = buttons & 1 ~= 0
  if down and not wasDown then break end -- a click skips the rest
  wasDown = down
end
print(string.format("the movie played, with %d sample frames of sound", host.audio() - heard))
stage("played", { sound = host.audio() - heard })
must("movStop")
must("movRelease") -- its rectangle is redrawn at the next composition

-- To the title: the movie's last picture fades to black, then the title fades in.
must("spCurrent", 0)
must("spShow", 0, 1)
if exported("vwDisplayFade") and exported("vwDisplayBlend") then
  must("vwDisplayFade", 16, rgb(0, 0, 0), 30)
  must("vwDisplayBlend", 16, 30)
else
  must("vwDisplay")
end
host.idle()
stage("title", { W = W, H = H, COLOURS = COLOURS })

if WINDOW then
  while not host.closed() do host.sleep(16) end
end
