-- A tour of KroGr12 as it stands: each chapter shows one capability of the
-- module and runs only when the script functions it needs exist.
--
--   kgr run examples/tour.lua [OUTPUT_FOLDER]      (default out/tour)
--
-- Screenshots of the view go into the output folder.

local out = arg[1] or "out/tour"
assert(os.execute("mkdir -p '" .. out:gsub("'", "'\\''") .. "'"), "cannot make " .. out)

local shots = {}
local function screenshot(name, what)
  local path = out .. "/" .. name .. ".png"
  assert(host.screenshot(path))
  shots[#shots + 1] = path
  print(string.format("  screenshot %-28s %s", path, what))
end

local function have(...)
  for _, name in ipairs { ... } do
    if type(_G[name]) ~= "function" then return false end
  end
  return true
end

local function chapter(title, needs, body)
  print("\n== " .. title)
  if not have(table.unpack(needs)) then
    local missing = {}
    for _, name in ipairs(needs) do
      if type(_G[name]) ~= "function" then missing[#missing + 1] = name end
    end
    print("  (not built yet: " .. table.concat(missing, ", ") .. ")")
    return
  end
  body()
end

-- Calls a script function and shows what it gave back.
local function call(name, ...)
  local status, result = _G[name](...)
  local args = {}
  for i = 1, select("#", ...) do
    local v = select(i, ...)
    args[i] = type(v) == "string" and string.format("%q", v) or tostring(v)
  end
  print(string.format("  %s(%s) -> status %d%s", name, table.concat(args, ", "), status,
    result ~= nil and (", result " .. tostring(result)) or ""))
  return status, result
end

-- A new background marks nothing for composition: vwDisplay shows only what is
-- pending, and a new background appears whole after a full recomposition, as a
-- screen transition makes. Here the tour makes one the way the view repaints
-- after another program took the display: the repaint finds the back surface
-- lost, recomposes all of it, and the next idle call presents it.
local function recompose_all()
  host.lose_surfaces()
  host.send(0x000F, 0, 0) -- WM_PAINT
  host.idle()
end

local function show_texts()
  for _, text in ipairs(host.messages()) do print("  text from the module: " .. text) end
  for _, text in ipairs(host.boxes()) do print("  message box: " .. text) end
end

print("KroGr12 tour, " .. host.backend() .. " back end; screenshots in " .. out)

chapter("The catalogue", {}, function()
  local families, order, bound = {}, {}, 0
  for _, entry in ipairs(host.catalogue()) do
    local family = entry.name:match("^(%l+%d?)") or entry.name
    if not families[family] then
      families[family] = { total = 0, bound = 0 }
      order[#order + 1] = family
    end
    local f = families[family]
    f.total = f.total + 1
    if entry.bound then
      f.bound = f.bound + 1
      bound = bound + 1
    end
  end
  print(string.format("  %d script functions, %d of them built", #host.catalogue(), bound))
  for _, family in ipairs(order) do
    local f = families[family]
    print(string.format("  %-6s %3d functions, %3d built", family, f.total, f.bound))
  end
end)

chapter("The module and its host window", {}, function()
  local w, h, bpp = host.display()
  print(string.format("  display %dx%d at %d bits per pixel", w, h, bpp))
  local x, y, ww, wh = host.window()
  local cw, ch = host.client()
  print(string.format("  host window at (%d, %d), %dx%d outside, client area %dx%d", x, y, ww, wh, cw, ch))
  host.idle()
  show_texts()
end)

chapter("Screen modes", { "vwScreenCheck" }, function()
  for _, mode in ipairs { { 640, 480, 8 }, { 640, 480, 16 }, { 800, 600, 32 }, { 123, 45, 16 } } do
    call("vwScreenCheck", mode[1], mode[2], mode[3])
  end
end)

local viewOpen = false
chapter("Opening the view", { "vwCreate" }, function()
  -- Mode word: 0x01 windowed, 0x80 32 bits per pixel (0x20 would be 16 bits).
  viewOpen = call("vwCreate", "KroGr12 tour", 640, 480, 0x81) == 0
  if have("vwGetWidth", "vwGetHeight", "vwGetScreenMode") then
    call("vwGetWidth")
    call("vwGetHeight")
    call("vwGetScreenMode")
  end
  host.idle()
  screenshot("01-view", "the new view: a black background")
  show_texts()
end)

-- The view switched to full screen and back: the display takes the view's
-- resolution, the window loses its caption, and windowed mode brings the desktop back.
local function screen_mode_chapter()
  local function where(what)
    local w, h, bpp = host.display()
    local x, y, ww, wh = host.window()
    local cw, ch = host.client()
    local _, mode = vwGetScreenMode()
    print(string.format("  %-11s mode %d: display %dx%d at %d bits, window at (%d, %d) %dx%d, client %dx%d",
      what, mode, w, h, bpp, x, y, ww, wh, cw, ch))
  end
  where("windowed")
  call("vwScreenMode", 2)
  host.idle()
  where("full screen")
  screenshot("01b-full-screen", "the view full screen: the client area covers the screen")
  call("vwScreenMode", 1)
  host.idle()
  where("windowed")
  -- Another program changes the resolution at the view's depth: the view
  -- rebuilds its surfaces and carries on without a word.
  local w, h, bpp = host.display()
  host.change_display(1024, 768, bpp)
  host.idle()
  where("changed")
  host.change_display(w, h, bpp)
  host.idle()
  show_texts()
end

chapter("Full screen and back", { "vwScreenMode", "vwGetScreenMode" }, function()
  if viewOpen then screen_mode_chapter() else print("  (no view)") end
end)

chapter("Background colour", { "vwSetBackCol", "vwDisplay", "calcRGB" }, function()
  local _, colour = call("calcRGB", 40, 80, 160)
  call("vwSetBackCol", colour or 0)
  call("vwDisplay")
  host.idle()
  print(string.format("  pixel (10, 10) is now %d, %d, %d", host.pixel(10, 10)))
  screenshot("02-background", "the background in calcRGB(40, 80, 160)")
end)

chapter("Drawing on a virtual screen", { "vsCreate", "vsClear", "vsBox", "vsLine", "vsText", "vwSetBackVs",
  "vwDisplay", "calcRGB" }, function()
  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  call("vsCreate", 1, 640, 480)
  call("vsClear", 1, rgb(250, 245, 230))
  call("vsBox", 1, 40, 40, 300, 200, rgb(200, 40, 40), 1)
  call("vsLine", 1, 0, 479, 639, 0, rgb(20, 20, 20))
  call("vsText", 1, 60, 260, 400, 40, "KroGr12", rgb(0, 0, 0), 0)
  call("vwSetBackVs", 1)
  call("vwDisplay")
  recompose_all()
  screenshot("03-drawing", "a box, a line and text on virtual screen 1 as the background")
end)

-- Text in the font of vwFont: Latin and Japanese (Shift-JIS bytes, as scripts pass them).
local function text_chapter()
  local gothic = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E" -- ＭＳ ゴシック
  local mincho = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9"                -- ＭＳ 明朝
  local greeting = "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\x41\x90\xA2\x8A\x45" -- こんにちは、世界
  local poem = "\x8F\x74\x82\xCD\x82\xA0\x82\xAF\x82\xDA\x82\xCC"             -- 春はあけぼの
  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  call("vsCreate", 2, 640, 480)
  if have("vsClear") then call("vsClear", 2, rgb(245, 240, 225)) end
  local ink = rgb(30, 30, 60)
  call("vwFont", "DejaVu Sans", -28, 700, 0)
  call("vsText", 2, 20, 20, 600, 40, "Latin text, left aligned", ink, 0)
  call("vsText", 2, 20, 60, 600, 40, "centred", rgb(160, 30, 30), 2)
  call("vsText", 2, 20, 100, 600, 40, "right aligned", rgb(30, 120, 30), 1)
  call("vwFont", "DejaVu Serif", -20, 0, 1)
  call("vsText", 2, 20, 150, 280, 120,
    "Italic serif text that is wider than its rectangle wraps at the spaces between its words.", ink, 0)
  call("vsGetTextWidth", 2, "Italic serif text")
  call("vsGetTextHeight", 2, "")
  call("vwFont", gothic, -32, 0, 0)
  call("vsText", 2, 330, 150, 290, 40, greeting, ink, 0)
  call("vsGetTextWidth", 2, greeting)
  call("vwFont", mincho, -28, 0, 0)
  call("vsText", 2, 330, 200, 120, 200, poem, rgb(90, 40, 120), 0)
  call("vsText", 2, 470, 200, 150, 200, greeting .. greeting, ink, 2)
  call("vwSetBackVs", 2)
  call("vwDisplay")
  recompose_all()
  screenshot("04-text", "Latin and Japanese text in several fonts, aligned and wrapped")
end

chapter("Text, Latin and Japanese", { "vsCreate", "vsText", "vsGetTextWidth", "vsGetTextHeight", "vwFont",
  "vwSetBackVs", "vwDisplay", "calcRGB" }, text_chapter)

-- Pictures from a bitmap file on disk and from an entry of a pack archive
-- (examples/assets, the pack made with `kgr pack create`). A picture comes back
-- by itself after another program took the display.
local function pictures_chapter()
  local assets = ((arg[0] or ""):match("^(.*)/") or ".") .. "/assets"
  local disk = assets .. "/tour_picture.bmp"
  local pack = assets .. "/tour_pictures.pak"
  call("vsCreatePicture", 3, disk, 0)
  call("vsCreatePicturePack", 4, "tour_picture.bmp", 0, pack)
  call("vsGetWidth", 4)
  call("vsGetHeight", 4)
  call("vsGetFilename", 4)
  call("vsGetMemory", 3)
  call("vsCreate", 5, 640, 480)
  call("vsLoadPicture", 5, 40, 40, disk)
  call("vsLoadPicturePack", 5, 200, 40, "tour_picture.bmp", pack)
  call("vwSetBackVs", 5)
  call("vwDisplay")
  recompose_all()
  screenshot("05-pictures", "one picture from disk at (40, 40), the same from the pack at (200, 40)")
  local _, before = call("vsGetPixel", 3, 32, 20)
  host.lose_surfaces()
  local _, after = call("vsGetPixel", 3, 32, 20)
  print(string.format("  after the loss the picture is %s", before == after and "back" or "gone"))
  call("vsSave", 3, 0, 0, 64, 48, out .. "/05-saved.bmp")
  show_texts()
end

chapter("Pictures from disk and from a pack", { "vsCreatePicture", "vsCreatePicturePack", "vsLoadPicture",
  "vsLoadPicturePack", "vsCreate", "vsGetPixel", "vsSave", "vwSetBackVs", "vwDisplay" }, pictures_chapter)

-- A scene composed on virtual screens: a sky drawn in bands, the picture
-- stretched, keyed, blended, brightened, negated and waved across it, with
-- lines and boxes, then shown through vwDisplay as the background.
local function scene_chapter()
  local assets = ((arg[0] or ""):match("^(.*)/") or ".") .. "/assets"
  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  -- calcRGB reads the back surface: after the loss of the last chapter it
  -- answers -1 until a composition has restored it.
  recompose_all()
  call("vsCreate", 6, 640, 480)
  -- The sky: filled boxes, without a line of output each.
  for band = 0, 23 do
    assert(vsBox(6, 0, band * 20, 640, 20, rgb(40 + band * 6, 90 + band * 5, 200 - band * 4), 1) == 0)
  end
  call("vsCreatePicture", 7, assets .. "/tour_picture.bmp", 0)
  call("vsCopy", 6, 20, 20, 256, 192, 7, 0, 0, 64, 48, 0)
  call("vsCopyBlend", 6, 300, 20, 7, 0, 0, 64, 48, 50)
  call("vsCopyBrightness", 6, 380, 20, 7, 0, 0, 64, 48)
  call("vsCopyNega", 6, 460, 20, 7, 0, 0, 64, 48)
  call("vsCreate", 8, 256, 96)
  call("vsCopy", 8, 0, 0, 256, 96, 7, 0, 0, 64, 48, 0)
  call("vsCopyRaster", 6, 300, 120, 8, 0, 0, 256, 96, 12, 3, 0)
  for i = 0, 9 do
    call("vsLine", 6, 20, 240 + i * 8, 620, 300 + i * 8, rgb(255, 255 - i * 20, 60 + i * 15))
  end
  call("vsBox", 6, 20, 360, 180, 100, rgb(250, 250, 250), 0)
  call("vsBox", 6, 30, 370, 160, 80, rgb(220, 60, 60), 1)
  call("vsMask", 7, select(2, vsGetPixel(7, 0, 0)))
  call("vsCopy", 6, 240, 360, 128, 96, 7, 0, 0, 64, 48, 1)
  call("vwSetBackVs", 6)
  call("vwDisplay")
  recompose_all()
  screenshot("06-scene", "a composed scene: stretched, blended, brightened, negated, waved and keyed copies")
  show_texts()
end

chapter("A composed scene", { "vsCreate", "vsCreatePicture", "vsBox", "vsLine", "vsCopy", "vsCopyBlend",
  "vsCopyBrightness", "vsCopyNega", "vsCopyRaster", "vsMask", "vsGetPixel", "vwSetBackVs", "vwDisplay",
  "calcRGB" }, scene_chapter)

-- Sprites over the composed scene: a plane of balls that move, change places
-- in the z-order and answer hit tests; only the rectangles they leave and
-- enter are composed again.
local function sprites_chapter()
  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  recompose_all()
  local key = rgb(255, 0, 255)
  -- Virtual screen 20: three 48 x 48 balls side by side on the key colour.
  call("vsCreate", 20, 144, 48)
  assert(vsClear(20, key) == 0)
  for i, c in ipairs { { 230, 60, 60 }, { 60, 200, 80 }, { 70, 110, 240 } } do
    -- Nested squares from a dark rim to a light middle.
    for ring = 0, 10 do
      local shade = 0.6 + ring * 0.04
      assert(vsBox(20, (i - 1) * 48 + 2 + ring * 2, 2 + ring * 2, 44 - ring * 4, 44 - ring * 4,
        rgb(math.floor(c[1] * shade), math.floor(c[2] * shade), math.floor(c[3] * shade)), 1) == 0)
    end
  end
  call("vsMask", 20, key)
  call("vsChip", 20, 48, 48)
  call("spCurrent", 1)
  call("spCreate", 16)
  for s = 0, 2 do
    call("spEntryChip", s, 20, s, 1)
    call("spPosition", s, 200 + s * 30, 200 + s * 20)
  end
  call("vwDisplay")
  screenshot("07-sprites", "three keyed sprites over the scene, blue in front")
  print("  z-order from the back: red " .. select(2, spGetZOrder(0)) .. ", green " .. select(2, spGetZOrder(1))
    .. ", blue " .. select(2, spGetZOrder(2)))
  -- The point (240, 225) lies on the red and the green ball.
  local names = { [0] = "red", "green", "blue", [-1] = "nothing" }
  local function hit(x, y, test)
    local _, s = spSearch(x, y, test)
    print(string.format("  spSearch(%d, %d, %d): %s", x, y, test, names[s]))
  end
  hit(240, 225, 1)
  call("spTop", 0)
  hit(240, 225, 1)
  call("spInsert", 0, 1)
  print("  after spInsert(red, 1) red is at " .. select(2, spGetZOrder(0)))
  -- The rim of blue's rectangle is transparent: with the pixel test the
  -- search falls through to green.
  hit(261, 250, 0)
  hit(261, 250, 1)
  -- The balls move over the scene; each step composes only what they cover.
  for step = 1, 20 do
    for s = 0, 2 do
      assert(spPosition(s, 200 + s * 30 + step * 8, 200 + s * 20 + math.floor(30 * math.sin(step / 3 + s))) == 0)
    end
    vwDisplay()
    host.idle()
  end
  call("spNext", 2)
  call("vwDisplay")
  screenshot("08-sprites-moved", "the balls after their walk; blue stepped back one place")
  call("spShowZone", 0)
  call("spShowAll", 1)
  call("vwDisplay")
  print("  the plane is hidden, yet still searched:")
  hit(select(2, spGetPositionX(1)) + 24, select(2, spGetPositionY(1)) + 24, 1)
  call("spShowZone", 1)
  call("spGetChip", 1)
  call("spDelete", 7)
  show_texts()
end

chapter("Sprites", { "vsCreate", "vsClear", "vsBox", "vsMask", "vsChip", "spCurrent", "spCreate", "spEntryChip",
  "spPosition", "spGetZOrder", "spSearch", "spTop", "spInsert", "spNext", "spShowZone", "spShowAll", "vwDisplay",
  "calcRGB" }, sprites_chapter)

-- Render types: the same sprite drawn as a plain copy, blended over the
-- scene, blended toward a colour, zoomed, added, subtracted and shaped by a
-- mask file; and a mask pattern, which stamps one sprite's picture into another
-- sprite's virtual screen and puts the covered pixels back when it moves.
local function render_types_chapter()
  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  recompose_all()
  -- Virtual screen 30: a 64 x 64 tile, warm frame around a light middle.
  call("vsCreate", 30, 64, 64)
  assert(vsClear(30, rgb(220, 120, 40)) == 0)
  assert(vsBox(30, 12, 12, 40, 40, rgb(250, 230, 160), 1) == 0)
  -- A mask file: a diagonal fade, opaque at the top left.
  local mask = out .. "/diagonal.msk"
  local cells = {}
  for y = 0, 63 do
    for x = 0, 63 do cells[#cells + 1] = string.char(math.max(0, 255 - (x + y) * 2)) end
  end
  local f = assert(io.open(mask, "wb"))
  f:write(string.pack("<i4i4", 64, 64) .. table.concat(cells))
  f:close()
  call("spCurrent", 2)
  call("spCreate", 16)
  local types = {
    { 0, 100, "copy" }, { 1, 50, "blend 50 %" }, { 2, 60, "colour blend 60 % blue" }, { 3, 60, "zoom 60 %" },
    { 4, 100, "add" }, { 5, 100, "subtract" }, { 6, 100, "mask file" },
  }
  for i, t in ipairs(types) do
    local s = i - 1
    call("spEntry", s, 30, 0, 0, 64, 64, 0)
    call("spPosition", s, 20 + s * 86, 40)
    if t[1] == 6 then
      call("spRenderFormat", s, mask)
    else
      call("spRenderType", s, t[1], t[2], rgb(0, 0, 255), 0)
    end
    local _, got = spGetRenderType(s, 0)
    print(string.format("  sprite %d: %s (render type %d)", s, t[3], got))
  end
  call("spGetRenderFormat", 6, 3)

  -- The mask pattern: sprite 8 shows a 96 x 64 panel (virtual screen 31);
  -- sprite 9's star (virtual screen 32, right half) is stamped into it, keyed
  -- on magenta; the left half of screen 32 keeps what the stamp covers.
  local key = rgb(255, 0, 255)
  call("vsCreate", 31, 96, 64)
  assert(vsClear(31, rgb(40, 60, 90)) == 0)
  for x = 0, 95, 8 do assert(vsLine(31, x, 0, x, 64, rgb(90, 120, 160)) == 0) end
  call("vsCreate", 32, 64, 32)
  assert(vsClear(32, key) == 0)
  assert(vsBox(32, 44, 4, 8, 24, rgb(255, 230, 0), 1) == 0)
  assert(vsBox(32, 36, 12, 24, 8, rgb(255, 230, 0), 1) == 0)
  call("spEntry", 8, 31, 0, 0, 96, 64, 0)
  call("spPosition", 8, 120, 300)
  call("spEntry", 9, 32, 32, 0, 32, 32, 0)
  call("spPosition", 9, 8, 16) -- in the panel's own coordinates
  call("spMaskPattern", 9, 8, key, 0, 0, 32, 32)
  call("spShow", 8, 1) -- the panel's picture changed: compose it again
  call("vwDisplay")
  screenshot("09-render-types", "copy, blend, colour blend, zoom, add, subtract, mask; a stamped panel")
  -- The star moves across the panel; its old place gets its pixels back.
  for step = 1, 6 do
    call("spPosition", 9, 8 + step * 8, 16)
    spShow(8, 1)
    vwDisplay()
  end
  screenshot("10-mask-pattern-moved", "the star stamped further right, the panel's lines back behind it")
  show_texts()
end

chapter("Render types and a mask pattern", { "vsCreate", "vsClear", "vsBox", "vsLine", "spCurrent", "spCreate",
  "spEntry", "spPosition", "spRenderType", "spRenderFormat", "spGetRenderType", "spGetRenderFormat",
  "spMaskPattern", "spShow", "vwDisplay", "calcRGB" }, render_types_chapter)

-- Lets ms milliseconds pass on the module's clock without an idle call, so the
-- next idle call is the one that finds the wait over.
local function pass(ms)
  local start = host.time()
  while (host.time() - start) & 0xFFFFFFFF < ms do end
end

-- A frame animation over the scene: four cells of one virtual screen, timed by
-- examples/assets/tour_walk.anm (made with `kgr anim make` from tour_walk.txt).
-- Animations are drawn straight over the composed frame whenever the screen is
-- flushed or presented.
local function animation_chapter()
  local assets = ((arg[0] or ""):match("^(.*)/") or ".") .. "/assets"
  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  recompose_all()
  local key = rgb(255, 0, 255)
  -- Virtual screen 40: four 64 x 64 cells, a dark ring with a light in a different corner of each.
  call("vsCreate", 40, 256, 64)
  assert(vsClear(40, key) == 0)
  for k = 0, 3 do
    assert(vsBox(40, k * 64 + 4, 4, 56, 56, rgb(30, 30, 50), 1) == 0)
    assert(vsBox(40, k * 64 + 12, 12, 40, 40, rgb(60, 60, 90), 1) == 0)
    local lx, ly = ({ 0, 1, 1, 0 })[k + 1] * 24, ({ 0, 0, 1, 1 })[k + 1] * 24
    assert(vsBox(40, k * 64 + 12 + lx, 12 + ly, 16, 16, rgb(255, 220, 80), 1) == 0)
  end
  call("vsMask", 40, key)
  call("anmEntry", 0, 40, assets .. "/tour_walk.anm")
  call("anmGetWidth", 0)
  call("anmPosition", 0, 540, 380)
  call("anmLoop", 0, 1)
  call("anmPlay", 0)
  host.idle()
  local first = { host.pixel(540 + 20, 380 + 20) }
  screenshot("11-animation", "a frame animation over the scene: the light in the top-left corner")
  pass(160)
  host.idle() -- the wait is over: the next cell
  local second = { host.pixel(540 + 20, 380 + 20) }
  screenshot("12-animation-later", "the same animation 160 ms later: the light has moved on")
  print(string.format("  the animation's top-left corner: %d, %d, %d, then %d, %d, %d", first[1], first[2],
    first[3], second[1], second[2], second[3]))
  call("anmIsPlay", 0)
  show_texts()
end

chapter("A frame animation", { "vsCreate", "vsClear", "vsBox", "vsMask", "anmEntry", "anmGetWidth", "anmPosition",
  "anmLoop", "anmPlay", "anmIsPlay", "calcRGB" }, animation_chapter)

-- A chip animation: the red ball of the sprites chapter (plane 1, sprite 0)
-- runs through the three chips of its virtual screen, timed by
-- examples/assets/tour_chips.anm. Each idle tick switches the chip and marks
-- the sprite; the next vwDisplay draws it.
local function chip_animation_chapter()
  local assets = ((arg[0] or ""):match("^(.*)/") or ".") .. "/assets"
  call("vadCreate", 0, assets .. "/tour_chips.anm")
  call("spCurrent", 1)
  call("vadSetSprite", 0, 0)
  call("vadLoop", 0, 1)
  call("vadPlay", 0)
  local chips = {}
  for step = 1, 6 do
    host.idle()
    vwDisplay()
    chips[#chips + 1] = tostring(select(2, spGetChip(0)))
    pass(130)
  end
  print("  the sprite's chip at each step: " .. table.concat(chips, " "))
  screenshot("13-chip-animation", "the first ball, switched to another chip by its chip animation")
  call("vadIsPlay", 0)
  call("vadRelease", -1)
  show_texts()
end

chapter("A chip animation on a sprite", { "vadCreate", "vadSetSprite", "vadLoop", "vadPlay", "vadIsPlay",
  "vadRelease", "spCurrent", "spGetChip", "vwDisplay" }, chip_animation_chapter)

-- Screen transitions: a curtain picture (virtual screen 42, sprite 15 of plane
-- 2, over the whole view) brought in and taken away by six of the eleven
-- effects. host.on_present sees every step as it reaches the window, so the
-- tour takes its screenshots in the middle of an effect.
local function transitions_chapter()
  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  local _, w = vwGetWidth()
  local _, h = vwGetHeight()
  call("vsCreate", 42, w, h)
  for band = 0, 7 do
    assert(vsBox(42, 0, band * h // 8, w, h // 8 + 1, rgb(20 + band * 12, 40 + band * 20, 120 + band * 16), 1) == 0)
  end
  assert(vsText(42, 0, h // 2 - 12, w, 40, "Transitions", rgb(255, 255, 255), 2) == 0)
  -- A mask: a diamond, its centre changing first.
  local mask = out .. "/diamond.msk"
  local cells = {}
  for y = 0, h - 1 do
    for x = 0, w - 1 do
      local d = math.abs(x - w // 2) / w + math.abs(y - h // 2) / h
      cells[#cells + 1] = string.char(math.min(255, math.floor(d * 255)))
    end
  end
  local f = assert(io.open(mask, "wb"))
  f:write(string.pack("<i4i4", w, h) .. table.concat(cells))
  f:close()

  -- Runs one transition, with a screenshot after its n-th present.
  local function run(n, name, what, fn, ...)
    local presents = 0
    host.on_present(function()
      presents = presents + 1
      if presents == n then screenshot(name, what) end
    end)
    local start = host.time()
    call(fn, ...)
    host.on_present(nil)
    print(string.format("  %d presents in %d ms", presents, host.time() - start))
  end
  local function curtain(on)
    call("spCurrent", 2)
    if on then call("spEntry", 15, 42, 0, 0, w, h, 0) else call("spDelete", 15) end
  end
  curtain(true)
  run(8, "20-blend", "vwDisplayBlend halfway: the curtain over the scene at 50 %", "vwDisplayBlend", 16, 10)
  curtain(false)
  run(6, "21-format", "vwDisplayFormat: the scene returns from the centre of a diamond mask", "vwDisplayFormat", 3, 10, mask)
  curtain(true)
  run(4, "22-turn", "vwDisplayTurn: the scene squeezed towards the centre line", "vwDisplayTurn", 10, 0, 15)
  curtain(false)
  run(3, "23-slide", "vwDisplaySlide: the curtain pushed up, the scene following", "vwDisplaySlide", 8, 0, 15)
  curtain(true)
  run(200, "24-cross", "vwDisplayCross: lines of the curtain from all four edges", "vwDisplayCross", 3, 0)
  curtain(false)
  run(6, "25-melt", "vwDisplayMelt: the scene melting in from the centre cell", "vwDisplayMelt", 40, 40, 0x20, 0, 0, 20)
  show_texts()
end

chapter("Screen transitions", { "vwDisplayBlend", "vwDisplayFormat", "vwDisplayTurn", "vwDisplaySlide",
  "vwDisplayCross", "vwDisplayMelt", "vsCreate", "vsBox", "vsText", "spCurrent", "spEntry", "spDelete", "vwGetWidth",
  "vwGetHeight", "calcRGB" }, function()
  if viewOpen then transitions_chapter() else print("  (no view)") end
end)
-- Movies: a short one made with the ffmpeg tool into the output folder, played
-- by the stream movie (its own thread copies the frames onto the view, centred
-- at the movie's size) and by the filter-graph movie (a child video window over
-- the view, which the view's presents leave alone). Both play their sound.
local function movies_chapter()
  local movie = out .. "/tour_movie.avi"
  local made = os.execute("ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=s=240x180:r=30:d=3"
    .. " -f lavfi -i sine=frequency=523:duration=3 -c:v mpeg4 -q:v 3 -c:a pcm_s16le '" .. movie .. "'")
  if not made then
    print("  (ffmpeg could not make the movie)")
    return
  end
  local heard = host.audio()
  call("movCreate", movie)
  call("movPlay", -1, -1, -1, -1)
  host.sleep(700)
  call("movIsPlay")
  screenshot("14-stream-movie", "a stream movie centred on the view, 0.7 s in")
  call("movRelease")
  call("vwDisplay") -- the movie's place, marked by movRelease, composed again
  call("mov2Create", movie)
  call("mov2Play", 16, 16, 320, 240)
  host.sleep(700)
  call("mov2IsPlay")
  screenshot("15-graph-movie", "the same movie in a child video window at (16, 16), scaled to 320 x 240")
  call("mov2Release")
  print(string.format("  %d sample frames of sound handed to the output", host.audio() - heard))
  vwDisplay()
  host.idle()
  show_texts()
end

chapter("Movies", { "movCreate", "movPlay", "movIsPlay", "movRelease", "mov2Create", "mov2Play", "mov2IsPlay",
  "mov2Release", "vwDisplay" }, movies_chapter)

chapter("Error texts the module sends to its host", { "vsRelease" }, function()
  call("vsRelease", 5000)
  show_texts()
end)

chapter("The network loader", { "vwSetBackImage" }, function()
  host.loader(function(name)
    print("  loader offered " .. name .. ": refused")
    return false
  end)
  call("vwSetBackImage", "from-the-network.bmp")
  host.loader(nil)
  show_texts()
end)

chapter("What the screen shows now", {}, function()
  host.idle()
  screenshot("99-final", "the client area at the end of the tour")
end)

if viewOpen and have("vwDestroy") then call("vwDestroy") end
show_texts()
print(string.format("\n%d screenshots in %s", #shots, out))
