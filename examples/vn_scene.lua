-- A visual-novel scene: a background, a character, a text box with Japanese
-- text that wraps, a blinking frame animation and a choice answered with the
-- mouse, then a transition to the next scene.
--
--   kgr run examples/vn_scene.lua --window          play it (click a choice)
--   kgr run examples/vn_scene.lua                   headless: it clicks for you
--
-- Files are read from examples/assets (run from the top of the repository, or
-- pass the folder: kgr run examples/vn_scene.lua -- path/to/assets).
local assets = arg[1] or "examples/assets"
local AUTO = host.backend() == "headless" -- nobody to click: the script answers itself

-- A place where a test can look at the screen at each stage (tests/e2e/example_vn.lua).
local function stage(name, info) if SCENE_CHECK then SCENE_CHECK(name, info) end end

-- Shift-JIS texts (the module takes code page 932 bytes, as on Windows).
local TEXT = {
  FONT = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E", -- ＭＳ ゴシック
  NARRATION = "\x8F\x74\x82\xCC\x8C\xDF\x8C\xE3\x81\x42\x89\x77\x91\x4F\x82\xCC\x8C\xC3\x82\xA2\x8B\x69\x92\x83\x93\x58\x82\xC5\x81\x41\x82\xD3\x82\xBD\x82\xE8\x82\xCD\x8B\x76\x82\xB5\x82\xD4\x82\xE8\x82\xC9\x8A\xE7\x82\xF0\x8D\x87\x82\xED\x82\xB9\x82\xBD\x81\x42\x91\x8B\x82\xCC\x8A\x4F\x82\xC5\x82\xCD\x8D\xF7\x82\xCC\x89\xD4\x82\xD1\x82\xE7\x82\xAA\x90\xC3\x82\xA9\x82\xC9\x95\x91\x82\xC1\x82\xC4\x82\xA2\x82\xE9\x81\x42", -- 春の午後。駅前の古い喫茶店で、ふたりは久しぶりに顔を合わせた。窓の外では桜の花びらが静かに舞っている。
  COFFEE = "\x83\x52\x81\x5B\x83\x71\x81\x5B\x82\xF0\x97\x8A\x82\xDE", -- コーヒーを頼む
  TEA = "\x8D\x67\x92\x83\x82\xF0\x97\x8A\x82\xDE", -- 紅茶を頼む
  AFTER_COFFEE = "\x81\x75\x8B\xEA\x82\xA2\x82\xCC\x82\xAA\x8D\x44\x82\xAB\x82\xC8\x82\xF1\x82\xBE\x82\xCB\x81\x76\x82\xC6\x94\xDE\x8F\x97\x82\xCD\x8F\xCE\x82\xC1\x82\xBD\x81\x42\x97\x5B\x95\xE9\x82\xEA\x82\xCC\x93\xB9\x82\xF0\x81\x41\x82\xD3\x82\xBD\x82\xE8\x82\xCD\x82\xE4\x82\xC1\x82\xAD\x82\xE8\x95\xE0\x82\xAB\x8F\x6F\x82\xB5\x82\xBD\x81\x42", -- 「苦いのが好きなんだね」と彼女は笑った。夕暮れの道を、ふたりはゆっくり歩き出した。
  AFTER_TEA = "\x81\x75\x8E\x84\x82\xE0\x8D\x67\x92\x83\x82\xAA\x8D\x44\x82\xAB\x81\x76\x82\xC6\x94\xDE\x8F\x97\x82\xCD\x8C\xBE\x82\xC1\x82\xBD\x81\x42\x97\x5B\x95\xE9\x82\xEA\x82\xCC\x93\xB9\x82\xF0\x81\x41\x82\xD3\x82\xBD\x82\xE8\x82\xCD\x82\xE4\x82\xC1\x82\xAD\x82\xE8\x95\xE0\x82\xAB\x8F\x6F\x82\xB5\x82\xBD\x81\x42", -- 「私も紅茶が好き」と彼女は言った。夕暮れの道を、ふたりはゆっくり歩き出した。
}

-- Every call must succeed; a failure stops the scene with the module's last report.
local function must(name, ...)
  local status, result = _G[name](...)
  if status ~= 0 then
    local texts = host.messages()
    error(string.format("%s failed (status %d)%s", name, status,
      #texts > 0 and (": " .. texts[#texts]) or ""), 2)
  end
  return result
end
local function rgb(r, g, b) return must("calcRGB", r, g, b) end

-- A function the module exports, asked of its catalogue.
local function exported(name)
  for _, f in ipairs(host.catalogue()) do
    if f.name == name then return f.bound end
  end
  return false
end

local W, H = 640, 480
local VS = { BACK = 1, CHARS_FILE = 2, TEXTBOX = 3, EYES_FILE = 4, COFFEE = 5, TEA = 6, CHARS = 7, EYES = 8 }
local BOX = { x = 20, y = 350, w = 600, h = 116 }
local CHOICE = { x = 200, w = 240, h = 40, y = { 150, 206 } }
local GIRL = { x = 460, y = 96 } -- where the character stands (her sprite is 128 x 256)

must("vwCreate", "KroGr12: a scene", W, H, 0x81) -- windowed, 32 bits per pixel
must("vwFont", TEXT.FONT, -20, 400, 0)

local COLOURS = {
  wall = { 176, 122, 80 }, floor = { 96, 60, 40 }, window = { 190, 225, 250 },
  sky = { 240, 150, 90 }, street = { 70, 70, 90 }, box = { 20, 30, 70 }, ink = { 255, 255, 255 },
  button = { 60, 90, 160 }, chosen = { 200, 120, 40 },
}
local function colour(name) return rgb(table.unpack(COLOURS[name])) end

-- The backgrounds are drawn, not loaded: a café, then the street at dusk.
local function draw_cafe()
  must("vsBox", VS.BACK, 0, 0, W, 300, colour("wall"), 1)
  must("vsBox", VS.BACK, 0, 300, W, H - 300, colour("floor"), 1)
  must("vsBox", VS.BACK, 60, 60, 200, 150, colour("window"), 1)
  must("vsBox", VS.BACK, 60, 60, 200, 150, colour("floor"), 0)
end
local function draw_street()
  must("vsBox", VS.BACK, 0, 0, W, 260, colour("sky"), 1)
  must("vsBox", VS.BACK, 0, 260, W, H - 260, colour("street"), 1)
end

-- Plane 0: the background as a sprite, so that redrawing it shows at once (spShow marks it).
must("vsCreate", VS.BACK, W, H)
draw_cafe()
must("spCurrent", 0)
must("spCreate", 1)
must("spEntry", 0, VS.BACK, 0, 0, W, H, 0)

-- Plane 1: the characters, two 64 x 128 chips of one bitmap with a magenta key, drawn twice the size.
must("vsCreatePicture", VS.CHARS_FILE, assets .. "/vn_characters.bmp", 0)
must("vsCreate", VS.CHARS, 256, 256)
must("vsCopy", VS.CHARS, 0, 0, 256, 256, VS.CHARS_FILE, 0, 0, 128, 128, 0)
must("vsMask", VS.CHARS, rgb(255, 0, 255))
must("vsChip", VS.CHARS, 128, 256)
must("spCurrent", 1)
must("spCreate", 2)
must("spEntryChip", 0, VS.CHARS, 0, 1) -- chip 0: the girl, keyed
must("spPosition", 0, GIRL.x, GIRL.y)

-- The blink: a frame animation over her eyes, cells of a 2x copy of vn_eyes.bmp.
must("vsCreatePicture", VS.EYES_FILE, assets .. "/vn_eyes.bmp", 0)
must("vsCreate", VS.EYES, 64, 16)
must("vsCopy", VS.EYES, 0, 0, 64, 16, VS.EYES_FILE, 0, 0, 32, 8, 0)
must("anmEntry", 0, VS.EYES, assets .. "/vn_blink.anm")
must("anmPosition", 0, GIRL.x + 48, GIRL.y + 56)
must("anmLoop", 0, 1)

-- Plane 2: the text box and the two choices.
local function draw_box(text)
  must("vsBox", VS.TEXTBOX, 0, 0, BOX.w, BOX.h, colour("box"), 1)
  must("vsBox", VS.TEXTBOX, 0, 0, BOX.w, BOX.h, colour("ink"), 0)
  -- vsText wraps inside its rectangle: between Japanese characters, and at spaces.
  must("vsText", VS.TEXTBOX, 16, 12, BOX.w - 32, BOX.h - 24, text, colour("ink"), 0)
end
local function draw_choice(vs, text, fill)
  must("vsBox", vs, 0, 0, CHOICE.w, CHOICE.h, colour(fill), 1)
  must("vsBox", vs, 0, 0, CHOICE.w, CHOICE.h, colour("ink"), 0)
  must("vsText", vs, 0, 9, CHOICE.w, CHOICE.h - 9, text, colour("ink"), 2) -- centred
end
must("vsCreate", VS.TEXTBOX, BOX.w, BOX.h)
draw_box(TEXT.NARRATION)
must("vsCreate", VS.COFFEE, CHOICE.w, CHOICE.h)
must("vsCreate", VS.TEA, CHOICE.w, CHOICE.h)
draw_choice(VS.COFFEE, TEXT.COFFEE, "button")
draw_choice(VS.TEA, TEXT.TEA, "button")
must("spCurrent", 2)
must("spCreate", 3)
must("spEntry", 0, VS.TEXTBOX, 0, 0, BOX.w, BOX.h, 0)
must("spPosition", 0, BOX.x, BOX.y)
must("spEntry", 1, VS.COFFEE, 0, 0, CHOICE.w, CHOICE.h, 0)
must("spPosition", 1, CHOICE.x, CHOICE.y[1])
must("spEntry", 2, VS.TEA, 0, 0, CHOICE.w, CHOICE.h, 0)
must("spPosition", 2, CHOICE.x, CHOICE.y[2])

must("vwDisplay")
must("anmPlay", 0)
host.idle()
local layout = { W = W, H = H, BOX = BOX, CHOICE = CHOICE, GIRL = GIRL, COLOURS = COLOURS }
stage("choice", layout)

-- Wait for a click on a choice: the hit test of plane 2 says which sprite is under the mouse.
local WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON = 0x0201, 0x0202, 0x0001
local choice, wasDown, asked = nil, false, false
while not choice do
  if host.closed() then return end
  if AUTO and not asked then
    -- Nobody is there to click: press the mouse on the second choice, as a player would.
    local x, y = CHOICE.x + CHOICE.w // 2, CHOICE.y[2] + CHOICE.h // 2
    host.sleep(1300) -- long enough to see her blink
    stage("blinked", layout)
    host.mouse_input(WM_LBUTTONDOWN, x, y, MK_LBUTTON) -- handled at the next idle, as real input
    asked = true
  end
  host.sleep(16)
  local x, y, buttons = host.mouse()
  local down = buttons & MK_LBUTTON ~= 0
  if down and not wasDown then
    must("spCurrent", 2)
    local hit = must("spSearch", x, y, 0)
    if hit == 1 or hit == 2 then choice = hit end
  end
  wasDown = down
end
if AUTO then
  local x, y = host.mouse()
  host.mouse_input(WM_LBUTTONUP, x, y, 0)
end
print("chosen: " .. (choice == 1 and "coffee" or "tea"))

-- The answer lights up for a moment.
draw_choice(choice == 1 and VS.COFFEE or VS.TEA, choice == 1 and TEXT.COFFEE or TEXT.TEA, "chosen")
must("spCurrent", 2)
must("spShow", choice, 1) -- marks it: the new picture shows at the next vwDisplay
must("vwDisplay")
stage("chosen", { choice = choice })
host.sleep(300)

-- The next scene: the street at dusk, the other line, no choices; brought on by a transition.
draw_street()
must("spCurrent", 0)
must("spShow", 0, 1)
draw_box(choice == 1 and TEXT.AFTER_COFFEE or TEXT.AFTER_TEA)
must("spCurrent", 2)
must("spShow", 0, 1)
must("spShow", 1, 0)
must("spShow", 2, 0)
if exported("vwDisplayBlend") then
  must("vwDisplayBlend", 16, 30) -- a cross-fade of 16 steps, 30 ms each
else
  must("vwDisplay")
end
host.idle()
stage("street", layout)

if not AUTO then
  while not host.closed() do host.sleep(16) end
end
