-- The script reference: every catalogue function and every host call, in one
-- place. kgr embeds this file at build time; `kgr help`, `kgr help --markdown`
-- (docs/script-reference.md) and `kgr stubs` are all made from it.
--
-- An entry: name, args {{name, kind, meaning}, ...} (kind int, string, or for
-- host calls a Lua type), result (what the second value means; nil: none),
-- status {[0]=..., [1]=..., [2]=...}, reports {{category, message, when} or
-- {text = "...", when = "..."}}, about, example.
local R = { groups = {}, entries = {} }

R.CATEGORY = { [0] = "VisualStock", "VisualWindow", "Sprite", "Animation", "Movie", "Vad", "Movie2", "--" }

R.MESSAGE = {
  [0] = { "不正な処理を行いました。", "an invalid operation was performed" },
  [1] = { "不正な値が渡されました。", "an invalid value was passed" },
  [2] = { "作成に失敗しました。", "creation failed" },
  [3] = { "指定されたインデックスは既に使用されています。", "the index is already in use" },
  [4] = { "範囲外のインデックスが使用されました。", "an index outside the range was used" },
  [5] = { "有効ではない値が使用されました。", "a value that is not valid (a free slot, a missing object) was used" },
  [6] = { "ファイルの読み込みに失敗しました。", "reading the file failed" },
  [7] = { "画像の転送に失敗しました。", "transferring the picture failed" },
  [8] = { "復旧に失敗しました。", "restoring a lost surface failed" },
  [9] = { "登録に失敗しました。", "registering failed" },
  [10] = { "---", "none" },
}

-- The groups, in the order of the catalogue; F files an entry under the group
-- last named with G, or under its own group field.
local byId, current = {}, nil
local function G(id, title, intro)
  local g = byId[id]
  if not g then
    g = { id = id, names = {} }
    byId[id] = g
    R.groups[#R.groups + 1] = g
  end
  g.title, g.intro = title or g.title, intro or g.intro
  current = g
end
for _, id in ipairs { "view", "vs", "sp", "anm", "vad", "tr", "mov", "host" } do G(id) end
-- What an argument of these names means when its entry says nothing more.
local MEANING = {
  x = "left, in pixels", y = "top, in pixels", width = "in pixels", height = "in pixels",
  w = "width in pixels", h = "height in pixels", dx = "destination left", dy = "destination top",
  sx = "source left", sy = "source top", dst = "destination virtual screen", src = "source virtual screen",
  x1 = "start x", y1 = "start y", x2 = "end x (the end point is left out)", y2 = "end y",
}
local function F(e)
  for _, a in ipairs(e.args) do
    if a[3] == "" then a[3] = assert(MEANING[a[1]], e.name .. " " .. a[1]) end
  end
  local g = byId[e.group or current.id]
  e.group = g.id
  assert(not R.entries[e.name], e.name)
  R.entries[e.name] = e
  g.names[#g.names + 1] = e.name
end

-- Reports many functions share.
local VS_OUT = { 0, 4, "the virtual screen index is outside 0..1023" }
local VS_FREE = { 0, 5, "after VisualStock::4, and when the virtual screen has no surface" }
local VS_FREE_ONLY = { 0, 5, "the virtual screen has no surface" }
local VS_LOST = { 0, 8, "a virtual screen lost with the display could not be restored" }
local VS_BLIT = { 0, 7, "the copy was refused by the display" }
local PLANE = { 2, 4, "the current plane (spCurrent) is not 0, 1 or 2" }
local SP_OUT = { 2, 4, "the sprite index is outside the plane's table" }
local SP_FREE = { 2, 5, "after Sprite::4, and when the sprite is free" }
local ANM_OUT = { 3, 4, "the slot is outside 0..9" }
local ANM_FREE = { 3, 5, "after Animation::4, and when the slot is free" }
local ANM_FILE = { 3, 6, "the file cannot be read, or is not an animation file (too short, a bad record count)" }
local ANM_CELL = { 3, 1, "the cell size is 0 or less, or the virtual screen is narrower than one cell" }
local VAD_OUT = { 5, 4, "the slot is outside 0..127" }
local VAD_FREE = { 5, 5, "after Vad::4, and when the slot is free" }
local OPEN = { text = "[ File Open Err] : NAME", when = "the file cannot be opened, or its name is 260 bytes or longer (from a pack: \"[ File Open Err ] : NAME in PACK\")" }
local LOADER = "the loader (host.loader) refused the file"
local LOADER_PACK = "the loader (host.loader) refused the pack archive"

local function vsi(meaning) return { "index", "int", meaning or "virtual screen, 0..1023" } end
local function spr() return { "sprite", "int", "sprite of the current plane, 0..count-1 (spCreate)" } end
local function anm() return { "anim", "int", "animation slot, 0..9" } end
local function vad() return { "index", "int", "chip animation slot, 0..127" } end
local OK = { [0] = "always" }

G("view", "View", [[
The view is the program's window. vwCreate gives it a title, a client size and a colour depth; from then on
nothing reaches the screen until vwDisplay (or a transition) composes what changed and presents it. Colour
values are pixel values of the display's format (calcRGB); in the 8-bit mode they are palette indices.]])

F{ name = "calcRGB", args = { { "red", "int", "0..255 (low 8 bits used)" }, { "green", "int", "0..255" }, { "blue", "int", "0..255" } },
  result = "the colour as a pixel value of the display format; 0 in the 8-bit mode and before vwCreate", status = OK,
  about = "Makes a colour value for vsClear, vsBox, vsText, vsMask, vwSetBackCol and the others from red, green and blue.",
  example = "local _, yellow = calcRGB(255, 220, 0)" }
F{ name = "vwScreenCheck", args = { { "width", "int", "pixels, -1 any" }, { "height", "int", "pixels, -1 any" },
    { "colour", "int", "0x10 8 bits, 0x20 16, 0x40 24, 0x80 32; other values are bits per pixel; -1 any" } },
  result = "1 when the display offers the mode, else 0", status = OK,
  about = "Asks whether the display offers a mode, before vwCreate or vwScreenMode.",
  example = "local _, ok = vwScreenCheck(640, 480, 0x80)" }
F{ name = "vwCreate", args = { { "title", "string", "window title (Shift-JIS)" }, { "width", "int", "client width in pixels" },
    { "height", "int", "client height in pixels" },
    { "mode", "int", "bits: 0x01 windowed, 0x02 full screen; depth 0x20 16 bits, 0x40 24, 0x80 32, none of them 8" } },
  status = { [0] = "the view is open", [1] = "the display could not be set to the depth, or the surfaces could not be made" },
  reports = { { text = "ディスプレイの設定に失敗しました\\nNbitカラーに設定してください (message box)", when = "the display cannot take the depth" } },
  about = "Opens the view: title, client size, colour depth, windowed or full screen; 1024 empty virtual screens, 10 animation slots, a black background.",
  example = 'vwCreate("scene", 640, 480, 0x81)' }
F{ name = "vwDestroy", args = {}, status = OK, about = "Asks the program's window to close; the host decides what that means (in kgr, host.closed() turns true at the next host.idle and the window stays).",
  example = "vwDestroy()" }
F{ name = "vwDisplay", args = {}, status = OK,
  about = "Composes everything that changed since the last composition (background, planes 0, 1, 2, animations) and presents it at once.",
  example = "vwDisplay()" }
F{ group = "tr", name = "vwDisplayFade", args = { { "steps", "int", "number of steps" }, { "colour", "int", "colour value faded towards" }, { "delay", "int", "ms per step" } },
  status = OK, reports = { { 0, 2, "a working surface could not be made" } },
  about = "Transition: fades the picture on the screen towards a colour in steps (composes nothing; the next vwDisplay brings the new frame).",
  example = "vwDisplayFade(16, select(2, calcRGB(0, 0, 0)), 20)" }
F{ group = "tr", name = "vwDisplayBlend", args = { { "steps", "int", "number of steps" }, { "delay", "int", "ms per step" } },
  status = OK, reports = { { 0, 2, "a working surface could not be made" } },
  about = "Transition: cross-fades from the old picture to the newly composed frame.",
  example = "vwDisplayBlend(16, 20)" }
F{ group = "tr", name = "vwDisplayMelt", args = { { "cellWidth", "int", "pixels" }, { "cellHeight", "int", "pixels" },
    { "seeds", "int", "where the melt starts, a bit set: 0x1 the cell at (x, y), 0x2 bottom left, 0x4 bottom centre, 0x8 bottom right, 0x10 middle left, 0x20 centre, 0x40 middle right, 0x80 top left, 0x100 top centre, 0x200 top right (as the keys of a numeric keypad)" }, { "x", "int", "the 0x1 seed point, from the display area's top-left" }, { "y", "int", "" }, { "delay", "int", "ms per step" } },
  status = OK, reports = { { 0, 2, "a working surface could not be made" } },
  about = "Transition: the new frame melts in cell by cell, spreading from the seed positions.",
  example = "vwDisplayMelt(16, 16, 1, 320, 240, 10)" }
F{ group = "tr", name = "vwDisplayLine", args = { { "direction", "int", "0 down from the top, 1 up from the bottom, 2 right from the left, 3 left from the right" }, { "delay", "int", "ms per step" } },
  status = OK, about = "Transition: reveals the changed area of the new frame one line at a time.",
  example = "vwDisplayLine(0, 1)" }
F{ group = "tr", name = "vwDisplayRandom", args = { { "tileWidth", "int", "pixels" }, { "tileHeight", "int", "pixels" }, { "delay", "int", "ms per step" } },
  status = OK, about = "Transition: reveals the changed area of the new frame in tiles, in a scattered order.",
  example = "vwDisplayRandom(8, 8, 1)" }
F{ group = "tr", name = "vwDisplaySlide", args = { { "steps", "int", "number of steps" }, { "direction", "int", "0 up, 1 right, 2 down, 3 left (other values: at once)" }, { "delay", "int", "ms per step" } },
  status = OK, reports = { { 0, 2, "a working surface could not be made" } },
  about = "Transition: old and new picture move together, the new one pushing in from the opposite edge.", example = "vwDisplaySlide(16, 0, 15)" }
F{ group = "tr", name = "vwDisplayTurn", args = { { "steps", "int", "number of steps" }, { "direction", "int", "bit 0x02 chooses the way round" }, { "delay", "int", "ms per step" } },
  status = OK, reports = { { 0, 2, "a working surface could not be made" } },
  about = "Transition: the old picture turns away like a card and the new one turns in, over the background.",
  example = "vwDisplayTurn(16, 0, 15)" }
F{ group = "tr", name = "vwDisplayFormat", args = { { "mode", "int", "bits 0-2: n, giving 2^(n+1) grey levels; 0x20 inverts the mask" }, { "delay", "int", "ms per step" },
    { "file", "string", "mask file (docs/mask-format.md; kgr mask makes them)" } },
  status = { [0] = "always otherwise", [2] = LOADER }, reports = { OPEN, { 0, 2, "a working surface could not be made" } },
  about = "Transition: the new frame appears through a mask file, darker (or lighter) mask bytes first.",
  example = 'vwDisplayFormat(0, 10, "wipe.msk")' }
F{ group = "tr", name = "vwDisplayFormatPack", args = { { "mode", "int", "as vwDisplayFormat" }, { "delay", "int", "ms per step" },
    { "entry", "string", "mask entry in the pack" }, { "pack", "string", "pack archive" } },
  status = { [0] = "always otherwise", [2] = LOADER_PACK }, reports = { OPEN, { 0, 2, "a working surface could not be made" } },
  about = "vwDisplayFormat with the mask read from a pack archive.", example = 'vwDisplayFormatPack(0, 10, "wipe.msk", "data.pak")' }
F{ group = "tr", name = "vwDisplayOpen", args = { { "steps", "int", "number of steps" }, { "mode", "int", "0 close, other values open" },
    { "x", "int", "centre x" }, { "y", "int", "centre y" }, { "delay", "int", "ms per step" } },
  status = OK, reports = { { 0, 2, "a working surface could not be made" } },
  about = "Transition: the new frame opens from (or the old one closes to) a point.", example = "vwDisplayOpen(16, 1, 320, 240, 15)" }
F{ group = "tr", name = "vwDisplayCross", args = { { "mode", "int", "bits: 1 rows, 2 columns" }, { "delay", "int", "ms per step" } },
  status = OK, reports = { { 0, 2, "a working surface could not be made" } },
  about = "Transition: the new frame comes in as interleaved rows and/or columns.", example = "vwDisplayCross(3, 10)" }
F{ name = "vwSetDisplayArea", args = { { "x", "int", "left" }, { "y", "int", "top" }, { "width", "int", "pixels" }, { "height", "int", "pixels" } },
  status = OK, about = "Sets the part of the view that compositions and transitions draw and present.",
  example = "vwSetDisplayArea(0, 0, 640, 480)" }
F{ name = "vwShow", args = { { "show", "int", "0 hide, other values show" } },
  status = { [0] = "done", [1] = "there is no window" }, about = "Shows or hides the program's window.", example = "vwShow(1)" }
F{ name = "vwPalette", args = { { "file", "string", "a bitmap with a colour table" } },
  status = { [0] = "done, or nothing to do (not the 8-bit mode, unreadable file)", [1] = LOADER },
  about = "In the 8-bit mode, takes the display's palette from a bitmap's colour table.", example = 'vwPalette("palette.bmp")' }
F{ name = "vwScreenMode", args = { { "mode", "int", "1 windowed, 2 full screen" } }, status = OK,
  about = "Switches between windowed and full screen (the display resolution follows the view in full screen).",
  example = "vwScreenMode(2)" }
F{ name = "vwFont", args = { { "face", "string", "font face name (Shift-JIS)" }, { "height", "int", "negative: pixel height of the characters" },
    { "weight", "int", "400 normal, 700 bold" }, { "italic", "int", "0 or 1" } },
  status = OK, about = "Sets the font of vsText, vsGetTextWidth and vsGetTextHeight (a Shift-JIS font; replaces the previous one).",
  example = 'vwFont("DejaVu Sans", -24, 700, 0)' }
F{ name = "vwGetScreenMode", args = {}, result = "2 full screen, 1 windowed", status = OK, about = "The current screen mode.",
  example = "local _, mode = vwGetScreenMode()" }
F{ name = "vwGetWidth", args = {}, result = "the view's width", status = OK, about = "Width of the view given to vwCreate.",
  example = "local _, w = vwGetWidth()" }
F{ name = "vwGetHeight", args = {}, result = "the view's height", status = OK, about = "Height of the view given to vwCreate.",
  example = "local _, h = vwGetHeight()" }
F{ name = "vwSetBackCol", args = { { "colour", "int", "colour value" } }, status = OK,
  about = "Fills the background with a colour. The background marks nothing: it shows where the next composition redraws, and whole after vwCreate or a transition.", example = "vwSetBackCol(select(2, calcRGB(0, 0, 64)))" }
F{ name = "vwSetBackVs", args = { { "index", "int", "virtual screen, 0..1023" } },
  status = { [0] = "done", [1] = "the index is outside the table" }, reports = { VS_OUT, VS_FREE_ONLY },
  about = "Copies a virtual screen into the background (parts it does not cover keep their pixels; shown as vwSetBackCol says).", example = "vwSetBackVs(1)" }
F{ name = "vwSetBackImage", args = { { "file", "string", "bitmap file" } },
  status = { [0] = "done (also when the file cannot be read)", [1] = "the name is 260 bytes or longer", [2] = LOADER }, reports = { OPEN, { 0, 6, "the file is not a readable bitmap" } },
  about = "Draws a bitmap file into the background at (0, 0); it is drawn again after a surface loss (shown as vwSetBackCol says).", example = 'vwSetBackImage("room.bmp")' }
F{ name = "vwSetBackImagePack", args = { { "file", "string", "entry in the pack" }, { "pack", "string", "pack archive; \"\" reads the file from disk" } },
  status = { [0] = "done (also when the file cannot be read)", [1] = "a name is 260 bytes or longer", [2] = LOADER_PACK }, reports = { OPEN, { 0, 6, "the entry is not a readable bitmap" } },
  about = "vwSetBackImage from a pack archive.", example = 'vwSetBackImagePack("room.bmp", "scene.pak")' }

G("vs", "Virtual screens", [[
1024 off-screen pictures, 0..1023, in the display's pixel format. Drawing into a virtual screen shows nothing
by itself: a sprite, the background or a copy onto another screen shows it. Indices outside the table report
VisualStock::4 (and usually VisualStock::5); an empty one reports VisualStock::5.]])

F{ name = "vsCreate", args = { vsi(), { "width", "int", "pixels" }, { "height", "int", "pixels" } },
  status = { [0] = "created", [1] = "bad index or the surface could not be made" }, reports = { VS_OUT, { 0, 2, "the surface could not be made" } },
  about = "Makes an empty virtual screen (replacing what the index held).", example = "vsCreate(1, 640, 480)" }
F{ name = "vsCreatePicture", args = { vsi(), { "file", "string", "bitmap file" }, { "memory", "int", "0 video memory if possible, 1 system memory" } },
  status = { [0] = "created", [1] = "bad index, index in use or unreadable file", [2] = LOADER },
  reports = { VS_OUT, { 0, 3, "the index already holds a virtual screen" }, OPEN, { 0, 6, "the file is not a readable bitmap (then the name as a text)" } },
  about = "Makes a virtual screen of a bitmap file's size holding the picture.", example = 'vsCreatePicture(2, "girl.bmp", 0)' }
F{ name = "vsCreatePicturePack", args = { vsi(), { "file", "string", "entry in the pack" }, { "memory", "int", "0 or 1 as vsCreatePicture" }, { "pack", "string", "pack archive" } },
  status = { [0] = "created", [1] = "bad index, index in use or unreadable entry", [2] = LOADER_PACK },
  reports = { VS_OUT, { 0, 3, "the index already holds a virtual screen" }, OPEN, { 0, 6, "the entry is not a readable bitmap" } },
  about = "vsCreatePicture from a pack archive.", example = 'vsCreatePicturePack(2, "girl.bmp", 0, "scene.pak")' }
F{ name = "vsRelease", args = { vsi() }, status = { [0] = "released (or empty already)", [1] = "bad index" }, reports = { VS_OUT },
  about = "Frees a virtual screen.", example = "vsRelease(2)" }
F{ name = "vsChip", args = { vsi(), { "chipWidth", "int", "pixels" }, { "chipHeight", "int", "pixels" } },
  status = { [0] = "set", [1] = "bad index or empty screen" }, reports = { VS_OUT, VS_FREE },
  about = "Divides the virtual screen into a grid of chips, numbered row by row from 0 (spEntryChip, vsCopyChip, vad*).",
  example = "vsChip(3, 32, 32)" }
F{ name = "vsClip", args = { vsi(), { "x", "int", "left" }, { "y", "int", "top" }, { "width", "int", "pixels" }, { "height", "int", "pixels" } },
  status = { [0] = "set", [1] = "bad index" }, reports = { VS_OUT },
  about = "Sets the clip rectangle that copies from and into this screen keep to.", example = "vsClip(1, 0, 0, 320, 240)" }
F{ name = "vsMask", args = { vsi(), { "colour", "int", "colour value made transparent; -1 none" } },
  status = { [0] = "set", [1] = "bad index or empty screen" }, reports = { VS_OUT, VS_FREE },
  about = "Sets the transparent colour used by keyed copies and sprites with mask 1.", example = "vsMask(2, select(2, calcRGB(255, 0, 255)))" }
F{ name = "vsGetMask", args = { vsi() }, result = "the transparent colour last set (0 on failure)",
  status = { [0] = "done", [1] = "bad index or empty screen" }, reports = { VS_OUT, VS_FREE }, about = "The transparent colour.",
  example = "local _, key = vsGetMask(2)" }
F{ name = "vsLoadPicture", args = { vsi(), { "x", "int", "left" }, { "y", "int", "top" }, { "file", "string", "bitmap file" } },
  status = { [0] = "drawn", [1] = "bad index, empty screen or unreadable file", [2] = LOADER },
  reports = { VS_OUT, VS_FREE_ONLY, OPEN, { 0, 6, "the file is not a readable bitmap" } },
  about = "Draws a bitmap file into an existing virtual screen at (x, y).", example = 'vsLoadPicture(1, 0, 0, "room.bmp")' }
F{ name = "vsLoadPicturePack", args = { vsi(), { "x", "int", "left" }, { "y", "int", "top" }, { "file", "string", "entry" }, { "pack", "string", "pack archive" } },
  status = { [0] = "drawn", [1] = "bad index, empty screen or unreadable entry", [2] = LOADER_PACK },
  reports = { VS_OUT, VS_FREE_ONLY, OPEN, { 0, 6, "the entry is not a readable bitmap" } },
  about = "vsLoadPicture from a pack archive.", example = 'vsLoadPicturePack(1, 0, 0, "room.bmp", "scene.pak")' }
F{ name = "vsSave", args = { vsi(), { "x", "int", "left" }, { "y", "int", "top" }, { "width", "int", "pixels" }, { "height", "int", "pixels" }, { "file", "string", "bitmap file written" } },
  status = { [0] = "written", [1] = "bad index" }, reports = { VS_OUT, { text = "[ File Save Err ] : NAME", when = "the file cannot be written" } },
  about = "Writes a rectangle of the virtual screen as a bitmap file.", example = 'vsSave(1, 0, 0, 640, 480, "shot.bmp")' }
F{ name = "vsLine", args = { vsi(), { "x1", "int", "" }, { "y1", "int", "" }, { "x2", "int", "" }, { "y2", "int", "" }, { "colour", "int", "colour value" } },
  status = { [0] = "drawn", [1] = "bad index or empty screen" }, reports = { VS_OUT, VS_FREE, VS_LOST },
  about = "Draws a one-pixel line.", example = "vsLine(1, 0, 0, 100, 100, select(2, calcRGB(255, 255, 255)))" }
F{ name = "vsBox", args = { vsi(), { "x", "int", "left" }, { "y", "int", "top" }, { "width", "int", "pixels" }, { "height", "int", "pixels" },
    { "colour", "int", "colour value" }, { "fill", "int", "0 frame one pixel wide, 1 filled" } },
  status = { [0] = "drawn", [1] = "bad index or empty screen" }, reports = { VS_OUT, VS_FREE, VS_LOST },
  about = "Draws a filled or framed box.", example = "vsBox(1, 20, 360, 600, 100, select(2, calcRGB(20, 30, 70)), 1)" }
F{ name = "vsClear", args = { vsi(), { "colour", "int", "pixel value, used as it is" } },
  status = { [0] = "filled", [1] = "bad index, empty screen or refused fill" }, reports = { VS_OUT, VS_FREE, VS_LOST },
  about = "Fills the whole virtual screen.", example = "vsClear(1, select(2, calcRGB(0, 0, 0)))" }
F{ name = "vsCopy", args = { { "dst", "int", "destination screen" }, { "dx", "int", "" }, { "dy", "int", "" }, { "dw", "int", "destination width" }, { "dh", "int", "destination height" },
    { "src", "int", "source screen" }, { "sx", "int", "" }, { "sy", "int", "" }, { "sw", "int", "source width" }, { "sh", "int", "source height" }, { "keyed", "int", "1 leaves the transparent colour out" } },
  status = { [0] = "copied (also when nothing was left after clipping)", [1] = "bad index or refused copy" }, reports = { VS_OUT, VS_FREE, VS_BLIT, VS_LOST },
  about = "Copies a rectangle between virtual screens, stretched when the sizes differ.", example = "vsCopy(1, 0, 0, 64, 64, 2, 0, 0, 32, 32, 1)" }
F{ name = "vsCopyChip", args = { { "dst", "int", "destination screen" }, { "x", "int", "" }, { "y", "int", "" }, { "src", "int", "source screen" }, { "chip", "int", "chip number" }, { "keyed", "int", "0 or 1" } },
  status = { [0] = "copied", [1] = "bad index, chip or refused copy" }, reports = { VS_OUT, VS_FREE, { 0, 1, "the chip is outside the grid" }, VS_BLIT },
  about = "Copies one chip of a screen into another at (x, y).", example = "vsCopyChip(1, 100, 50, 3, 4, 1)" }
F{ name = "vsCopyRaster", args = { { "dst", "int", "" }, { "dx", "int", "" }, { "dy", "int", "" }, { "src", "int", "" }, { "sx", "int", "" }, { "sy", "int", "" },
    { "w", "int", "" }, { "h", "int", "" }, { "amplitude", "int", "pixels" }, { "waves", "int", "periods over h rows" }, { "phase", "int", "rows; advance it to make the wave run" } },
  status = { [0] = "both indices good", [1] = "bad index" }, reports = { VS_OUT, VS_FREE },
  about = "Copies rows shifted by a sine wave (0..2 x amplitude pixels to the right).", example = "vsCopyRaster(1, 0, 0, 2, 0, 0, 320, 240, 8, 2, 0) -- phase 0; add 1 each frame to run the wave" }
F{ name = "vsCopyFormat", args = { { "dst", "int", "" }, { "dx", "int", "" }, { "dy", "int", "" }, { "src", "int", "" }, { "sx", "int", "" }, { "sy", "int", "" }, { "file", "string", "mask file" } },
  status = { [0] = "blended", [1] = "bad index, unreadable mask, or the 8-bit mode", [2] = LOADER }, reports = { VS_OUT, VS_FREE, OPEN },
  about = "Blends the source into the destination through a mask file (0 destination .. 255 source).", example = 'vsCopyFormat(1, 0, 0, 2, 0, 0, "soft.msk")' }
F{ name = "vsCopyFormatPack", args = { { "dst", "int", "" }, { "dx", "int", "" }, { "dy", "int", "" }, { "src", "int", "" }, { "sx", "int", "" }, { "sy", "int", "" }, { "file", "string", "mask entry" }, { "pack", "string", "pack archive" } },
  status = { [0] = "blended", [1] = "bad index, unreadable mask, or the 8-bit mode", [2] = LOADER_PACK }, reports = { VS_OUT, VS_FREE, OPEN },
  about = "vsCopyFormat with the mask from a pack archive.", example = 'vsCopyFormatPack(1, 0, 0, 2, 0, 0, "soft.msk", "scene.pak")' }
F{ name = "vsCopyBlend", args = { { "dst", "int", "" }, { "dx", "int", "" }, { "dy", "int", "" }, { "src", "int", "" }, { "sx", "int", "" }, { "sy", "int", "" }, { "w", "int", "" }, { "h", "int", "" },
    { "percent", "int", "weight of the destination, 0 (source) .. 100 (unchanged)" } },
  status = { [0] = "blended", [1] = "bad index or the 8-bit mode" }, reports = { VS_OUT, VS_FREE },
  about = "Blends a rectangle of the source over the destination (transparent colour left out).", example = "vsCopyBlend(1, 0, 0, 2, 0, 0, 64, 64, 50)" }
F{ name = "vsCopyBrightness", args = { { "dst", "int", "" }, { "dx", "int", "" }, { "dy", "int", "" }, { "src", "int", "" }, { "sx", "int", "" }, { "sy", "int", "" }, { "w", "int", "" }, { "h", "int", "" } },
  status = { [0] = "added", [1] = "bad index or the 8-bit mode" }, reports = { VS_OUT, VS_FREE },
  about = "Adds the source's colours to the destination's (saturating).", example = "vsCopyBrightness(1, 0, 0, 2, 0, 0, 64, 64)" }
F{ name = "vsCopyNega", args = { { "dst", "int", "" }, { "dx", "int", "" }, { "dy", "int", "" }, { "src", "int", "" }, { "sx", "int", "" }, { "sy", "int", "" }, { "w", "int", "" }, { "h", "int", "" } },
  status = { [0] = "copied", [1] = "bad index or the 8-bit mode" }, reports = { VS_OUT, VS_FREE },
  about = "Copies the negative of the source.", example = "vsCopyNega(1, 0, 0, 2, 0, 0, 64, 64)" }
F{ name = "vsCopyScreen", args = { vsi() }, status = OK, reports = { VS_OUT, VS_FREE },
  about = "Copies the last composed frame onto the whole virtual screen (stretched to its size).", example = "vsCopyScreen(5)" }
F{ name = "vsGetChipToPositionX", args = { vsi(), { "chip", "int", "chip number" } }, result = "left edge of the chip (0 on failure)",
  status = { [0] = "done", [1] = "bad index, no chips or chip outside the grid" }, reports = { VS_OUT, VS_FREE, { 0, 1, "the chip is outside the grid" } },
  about = "Where a chip lies on its screen.", example = "local _, x = vsGetChipToPositionX(3, 5)" }
F{ name = "vsGetChipToPositionY", args = { vsi(), { "chip", "int", "chip number" } }, result = "top edge of the chip (0 on failure)",
  status = { [0] = "done", [1] = "bad index, no chips or chip outside the grid" }, reports = { VS_OUT, VS_FREE, { 0, 1, "the chip is outside the grid" } },
  about = "Where a chip lies on its screen.", example = "local _, y = vsGetChipToPositionY(3, 5)" }
F{ name = "vsGetFilename", args = { vsi() }, result = "the bitmap file the screen came from, or \"\"", status = OK, reports = { VS_OUT },
  about = "The picture a virtual screen was made from.", example = "local _, name = vsGetFilename(2)" }
F{ name = "vsGetMemory", args = { vsi() }, result = "0 video memory, 1 system memory, 2 no surface", status = OK, reports = { VS_OUT },
  about = "Where the virtual screen's surface lives.", example = "local _, where = vsGetMemory(2)" }
F{ name = "vsGetPixel", args = { vsi(), { "x", "int", "" }, { "y", "int", "" } }, result = "the pixel value (palette index in 8 bits); 0 outside or empty",
  status = { [0] = "done", [1] = "bad index" }, reports = { VS_OUT }, about = "Reads one pixel.", example = "local _, v = vsGetPixel(1, 10, 10)" }
F{ name = "vsGetWidth", args = { vsi() }, result = "width (0 for an empty screen)", status = { [0] = "done", [1] = "bad index" }, reports = { VS_OUT },
  about = "Width of a virtual screen.", example = "local _, w = vsGetWidth(2)" }
F{ name = "vsGetHeight", args = { vsi() }, result = "height (0 for an empty screen)", status = { [0] = "done", [1] = "bad index" }, reports = { VS_OUT },
  about = "Height of a virtual screen.", example = "local _, h = vsGetHeight(2)" }
F{ name = "vsIsExist", args = { vsi() }, result = "1 when the screen has a surface, else 0", status = OK, reports = { VS_OUT },
  about = "Whether a virtual screen exists.", example = "local _, there = vsIsExist(2)" }
F{ name = "vsText", args = { vsi(), { "x", "int", "" }, { "y", "int", "" }, { "width", "int", "box width; text wraps at spaces and between Japanese characters" }, { "height", "int", "" },
    { "text", "string", "Shift-JIS text" }, { "colour", "int", "colour value" }, { "align", "int", "1 right, 2 centre, other values left" } },
  status = { [0] = "drawn", [1] = "bad index" }, reports = { VS_OUT, VS_FREE },
  about = "Draws text in the vwFont font into a box on the virtual screen, wrapping it.", example = 'vsText(1, 20, 370, 600, 80, "\\x82\\xB1\\x82\\xF1\\x82\\xC9\\x82\\xBF\\x82\\xCD", select(2, calcRGB(255, 255, 255)), 0) -- こんにちは' }
F{ name = "vsGetTextWidth", args = { vsi(), { "text", "string", "Shift-JIS text" } }, result = "width in pixels (0 on failure)",
  status = { [0] = "done", [1] = "bad index" }, reports = { VS_OUT, VS_FREE }, about = "Measures one line of text in the vwFont font.",
  example = 'local _, w = vsGetTextWidth(1, "Hello")' }
F{ name = "vsGetTextHeight", args = { vsi(), { "text", "string", "Shift-JIS text" } }, result = "height in pixels (0 on failure)",
  status = { [0] = "done", [1] = "bad index" }, reports = { VS_OUT, VS_FREE }, about = "Measures the height of text in the vwFont font.",
  example = 'local _, h = vsGetTextHeight(1, "Hello")' }

G("sp", "Sprites", [[
Three planes, 0 (back) to 2 (front), over the background; every sp* call works on the current plane chosen
with spCurrent. A sprite shows a rectangle of a virtual screen; changes are drawn at the next vwDisplay.
A current plane outside 0..2 reports Sprite::4 and fails.]])

F{ name = "spCurrent", args = { { "plane", "int", "0, 1 or 2" } }, status = OK, about = "Chooses the plane the other sp* calls work on (not checked here).", example = "spCurrent(1)" }
F{ name = "spGetCurrent", args = {}, result = "the current plane number", status = OK, about = "The current plane.", example = "local _, plane = spGetCurrent()" }
F{ name = "spCreate", args = { { "count", "int", "number of sprites, 0 or more" } }, status = { [0] = "created", [1] = "bad plane or no memory" },
  reports = { PLANE, { 2, 2, "the table could not be made (a negative count)" } }, about = "Makes the current plane's table of sprites (releasing the old one).", example = "spCreate(64)" }
F{ name = "spRelease", args = {}, status = { [0] = "released", [1] = "bad plane" }, reports = { PLANE }, about = "Frees every sprite of the current plane.", example = "spRelease()" }
F{ name = "spClip", args = { { "x", "int", "" }, { "y", "int", "" }, { "width", "int", "" }, { "height", "int", "" } }, status = { [0] = "set", [1] = "bad plane" }, reports = { PLANE },
  about = "Sets the rectangle the current plane is drawn into.", example = "spClip(0, 0, 640, 360)" }
F{ name = "spEntry", args = { spr(), { "visual", "int", "virtual screen" }, { "x", "int", "source left" }, { "y", "int", "source top" }, { "width", "int", "" }, { "height", "int", "" }, { "mask", "int", "1 leaves the transparent colour out" } },
  status = { [0] = "entered", [1] = "bad plane, screen or sprite, or sprite in use" }, reports = { PLANE, VS_OUT, VS_FREE, SP_OUT, { 2, 3, "the sprite is in use" }, { 2, 9, "after Sprite::3" } },
  about = "Shows a rectangle of a virtual screen as a sprite at (0, 0), in front of the plane's other sprites.", example = "spEntry(0, 2, 0, 0, 200, 400, 1)" }
F{ name = "spEntryChip", args = { spr(), { "visual", "int", "virtual screen with chips (vsChip)" }, { "chip", "int", "chip number" }, { "mask", "int", "0 or 1" } },
  status = { [0] = "entered", [1] = "bad plane, screen, sprite or chip" }, reports = { PLANE, VS_OUT, VS_FREE, SP_OUT, { 2, 9, "the screen has no chips or the chip is outside them" }, { 0, 1, "the chip is outside the grid" } },
  about = "spEntry with one chip of a virtual screen.", example = "spEntryChip(1, 3, 0, 1)" }
F{ name = "spDelete", args = { spr() }, status = { [0] = "deleted", [1] = "bad plane or sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "Removes a sprite.", example = "spDelete(1)" }
F{ name = "spChip", args = { spr(), { "chip", "int", "chip number" } }, status = { [0] = "set", [1] = "bad sprite, no chips or chip outside" }, reports = { PLANE, SP_OUT, SP_FREE, { 0, 1, "the chip is outside the grid" } },
  about = "Shows another chip of the sprite's virtual screen.", example = "spChip(1, 4)" }
F{ name = "spGetChip", args = { spr() }, result = "the chip shown (0 on failure or when none)", status = { [0] = "done", [1] = "bad sprite or no chip" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "The sprite's chip.", example = "local _, chip = spGetChip(1)" }
F{ name = "spIsExist", args = { spr() }, result = "1 in use, else 0", status = { [0] = "done", [1] = "bad plane" }, reports = { PLANE, SP_OUT },
  about = "Whether a sprite is in use.", example = "local _, used = spIsExist(1)" }
F{ name = "spGetPositionX", args = { spr() }, result = "left of the sprite on the screen (0 on failure)", status = { [0] = "done", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "The sprite's position.", example = "local _, x = spGetPositionX(1)" }
F{ name = "spGetPositionY", args = { spr() }, result = "top of the sprite on the screen (0 on failure)", status = { [0] = "done", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "The sprite's position.", example = "local _, y = spGetPositionY(1)" }
F{ name = "spGetWidth", args = { spr() }, result = "width on the screen (0 on failure)", status = { [0] = "done", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "The sprite's size.", example = "local _, w = spGetWidth(1)" }
F{ name = "spGetHeight", args = { spr() }, result = "height on the screen (0 on failure)", status = { [0] = "done", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "The sprite's size.", example = "local _, h = spGetHeight(1)" }
F{ name = "spGetVisualStock", args = { spr() }, result = "the virtual screen the sprite shows (-1 on failure)", status = { [0] = "done", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "Which virtual screen a sprite shows.", example = "local _, vs = spGetVisualStock(1)" }
F{ name = "spGetZOrder", args = { spr() }, result = "position counted from the back, 0 first (-1 on failure)", status = { [0] = "done", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "Where the sprite stands in the plane's order.", example = "local _, z = spGetZOrder(1)" }
F{ name = "spInsert", args = { spr(), { "position", "int", "z-order position, 0 the back" } }, status = { [0] = "moved", [1] = "no sprite at that position, or bad sprite" }, reports = { PLANE, SP_OUT, { 2, 5, "the sprite is free" } },
  about = "Moves the sprite directly behind the sprite now at the position.", example = "spInsert(1, 0)" }
F{ name = "spMaskPattern", args = { { "pattern", "int", "pattern sprite" }, { "master", "int", "master sprite" }, { "colour", "int", "key colour of the stamp, -1 none" },
    { "x", "int", "save area left on the pattern's screen" }, { "y", "int", "" }, { "width", "int", "" }, { "height", "int", "" } },
  status = { [0] = "linked", [1] = "bad plane or sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "Links two sprites: the pattern sprite's picture is stamped into the master's virtual screen wherever it moves.", example = "spMaskPattern(5, 4, -1, 0, 64, 32, 32)" }
F{ name = "spPosition", args = { spr(), { "x", "int", "left" }, { "y", "int", "top" } }, status = { [0] = "moved", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "Moves a sprite.", example = "spPosition(1, 220, 80)" }
F{ name = "spSearch", args = { { "x", "int", "view x" }, { "y", "int", "view y" }, { "test", "int", "1 only opaque pixels hit, 0 the rectangle" } },
  result = "the front-most shown sprite at (x, y), or -1", status = { [0] = "done (also when nothing is hit)", [1] = "bad plane" }, reports = { PLANE },
  about = "Hit test of the current plane, front to back.", example = "local _, hit = spSearch(120, 80, 1)" }
F{ name = "spShowZone", args = { { "show", "int", "0 hide the plane, 1 show" } }, status = { [0] = "set", [1] = "bad plane" }, reports = { PLANE },
  about = "Shows or hides the whole current plane.", example = "spShowZone(1)" }
F{ name = "spShow", args = { spr(), { "show", "int", "0 hide, other values show" } }, status = { [0] = "set", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "Shows or hides a sprite.", example = "spShow(1, 1)" }
F{ name = "spIsShow", args = { spr() }, result = "the show value (0 on failure)", status = { [0] = "done", [1] = "bad plane" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "Whether a sprite is shown.", example = "local _, shown = spIsShow(1)" }
F{ name = "spShowAll", args = { { "show", "int", "0 hide, other values show" } }, status = { [0] = "set", [1] = "bad plane" }, reports = { PLANE },
  about = "Shows or hides every sprite of the current plane.", example = "spShowAll(0)" }
F{ name = "spTop", args = { spr() }, status = { [0] = "moved", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE }, about = "Brings a sprite to the front of its plane.", example = "spTop(1)" }
F{ name = "spBottom", args = { spr() }, status = { [0] = "moved", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE }, about = "Sends a sprite to the back of its plane.", example = "spBottom(1)" }
F{ name = "spNext", args = { spr() }, status = { [0] = "moved", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE }, about = "Swaps a sprite with the one directly behind it.", example = "spNext(1)" }
F{ name = "spPrevious", args = { spr() }, status = { [0] = "moved", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE }, about = "Swaps a sprite with the one directly in front of it.", example = "spPrevious(1)" }
F{ name = "spRenderType", args = { spr(), { "type", "int", "0 copy, 1 blend, 2 colour blend, 3 zoom, 4 add, 5 subtract, 6 mask (spRenderFormat)" },
    { "param1", "int", "1, 2: per cent; 3: size in per cent" }, { "param2", "int", "2: colour value blended with" }, { "unused", "int", "read, not used" } },
  status = { [0] = "set", [1] = "bad sprite" }, reports = { PLANE, SP_OUT, SP_FREE },
  about = "How a sprite is drawn.", example = "spRenderType(1, 1, 50, 0, 0)" }
F{ name = "spRenderFormat", args = { spr(), { "file", "string", "mask file" } }, status = { [0] = "loaded", [1] = "bad sprite or unreadable mask", [2] = LOADER },
  reports = { PLANE, SP_OUT, SP_FREE, OPEN }, about = "Gives a sprite the mask of render type 6.", example = 'spRenderFormat(1, "round.msk")' }
F{ name = "spRenderFormatPack", args = { spr(), { "file", "string", "mask entry" }, { "pack", "string", "pack archive" } }, status = { [0] = "loaded", [1] = "bad sprite or unreadable mask", [2] = LOADER_PACK },
  reports = { PLANE, SP_OUT, SP_FREE, OPEN }, about = "spRenderFormat from a pack archive.", example = 'spRenderFormatPack(1, "round.msk", "scene.pak")' }
F{ name = "spGetRenderType", args = { spr(), { "which", "int", "0 type, 1 param1, 2 param2 (as a GDI colour)" } }, result = "the value (0 on failure)",
  status = { [0] = "done", [1] = "bad sprite or which" }, reports = { PLANE, SP_OUT, SP_FREE }, about = "Reads a sprite's render settings.", example = "local _, t = spGetRenderType(1, 0)" }
F{ name = "spGetRenderFormat", args = { spr(), { "which", "int", "3 the mask file, other values the pack" } }, result = "the name, or \"\"",
  status = { [0] = "done", [1] = "bad plane" }, reports = { PLANE, SP_OUT, SP_FREE }, about = "The mask file of a sprite.", example = "local _, file = spGetRenderFormat(1, 3)" }

G("anm", "Animation", [[
Ten slots, 0..9, each playing an animation file (docs/animation-format.md, made with kgr anim) from the cells
of a virtual screen, drawn over the frame at idle time (host.idle, host.sleep) and by vwDisplay.]])

F{ name = "anmEntry", args = { anm(), { "visual", "int", "virtual screen holding the cells" }, { "file", "string", "animation file" } },
  status = { [0] = "entered", [1] = "bad slot, screen or file", [2] = LOADER }, reports = { VS_OUT, VS_FREE, ANM_OUT, OPEN, ANM_FILE, ANM_CELL },
  about = "Loads an animation into a slot (stopped, at the top-left corner).", example = 'anmEntry(0, 4, "blink.anm")' }
F{ name = "anmEntryPack", args = { anm(), { "visual", "int", "virtual screen" }, { "file", "string", "entry" }, { "pack", "string", "pack archive" } },
  status = { [0] = "entered", [1] = "bad slot, screen or file", [2] = LOADER_PACK }, reports = { VS_OUT, VS_FREE, ANM_OUT, OPEN, ANM_FILE, ANM_CELL },
  about = "anmEntry from a pack archive.", example = 'anmEntryPack(0, 4, "blink.anm", "scene.pak")' }
F{ name = "anmDelete", args = { anm() }, status = OK, reports = { ANM_OUT }, about = "Frees a slot.", example = "anmDelete(0)" }
F{ name = "anmPosition", args = { anm(), { "x", "int", "" }, { "y", "int", "" } }, status = { [0] = "moved", [1] = "bad or free slot" }, reports = { ANM_OUT, ANM_FREE },
  about = "Where the animation is drawn.", example = "anmPosition(0, 300, 120)" }
F{ name = "anmLoop", args = { anm(), { "loop", "int", "0 once, 1 loop" } }, status = { [0] = "set", [1] = "bad or free slot" }, reports = { ANM_OUT, ANM_FREE },
  about = "Whether the animation starts again at its end.", example = "anmLoop(0, 1)" }
F{ name = "anmPlay", args = { anm() }, status = { [0] = "playing", [1] = "bad or free slot" }, reports = { ANM_OUT, ANM_FREE },
  about = "Plays from the first frame (from a stop) or goes on (from a pause).", example = "anmPlay(0)" }
F{ name = "anmStop", args = { anm() }, status = { [0] = "stopped", [1] = "bad or free slot" }, reports = { ANM_OUT, ANM_FREE }, about = "Stops the animation.", example = "anmStop(0)" }
F{ name = "anmPause", args = { anm() }, status = { [0] = "paused", [1] = "bad or free slot" }, reports = { ANM_OUT, ANM_FREE }, about = "Pauses the animation.", example = "anmPause(0)" }
F{ name = "anmIsPlay", args = { anm() }, result = "1 playing, 0 stopped or paused", status = OK, reports = { ANM_OUT, ANM_FREE }, about = "Whether it plays.", example = "local _, playing = anmIsPlay(0)" }
F{ name = "anmIsExist", args = { anm() }, result = "1 in use, else 0", status = OK, reports = { ANM_OUT }, about = "Whether a slot is in use.", example = "local _, used = anmIsExist(0)" }
F{ name = "anmGetWidth", args = { anm() }, result = "cell width (0 on failure)", status = OK, reports = { ANM_OUT, ANM_FREE }, about = "Cell size of the animation.", example = "local _, w = anmGetWidth(0)" }
F{ name = "anmGetHeight", args = { anm() }, result = "cell height (0 on failure)", status = OK, reports = { ANM_OUT, ANM_FREE }, about = "Cell size of the animation.", example = "local _, h = anmGetHeight(0)" }

G("vad", "Chip animation", [[
128 slots, 0..127, that play an animation file as a sequence of chips on a sprite of the current plane
(the sprite's virtual screen needs chips, vsChip). Stepped at idle time.]])

F{ name = "vadCreate", args = { vad(), { "file", "string", "animation file" } }, status = { [0] = "loaded", [1] = "bad slot or unreadable file", [2] = LOADER },
  reports = { VAD_OUT, OPEN, { 5, 6, "the file is not an animation file (too short, a bad record count)" } }, about = "Loads an animation file into a slot (replacing what it held).", example = 'vadCreate(0, "walk.anm")' }
F{ name = "vadCreatePack", args = { vad(), { "file", "string", "entry" }, { "pack", "string", "pack archive" } }, status = { [0] = "loaded", [1] = "bad slot or unreadable file", [2] = LOADER_PACK },
  reports = { VAD_OUT, OPEN, { 5, 6, "the file is not an animation file (too short, a bad record count)" } }, about = "vadCreate from a pack archive.", example = 'vadCreatePack(0, "walk.anm", "scene.pak")' }
F{ name = "vadRelease", args = { { "index", "int", "slot 0..127, -1 all" } }, status = { [0] = "released", [1] = "not a slot in use" },
  about = "Frees a slot, or all of them (the sprite keeps its chip).", example = "vadRelease(-1)" }
F{ name = "vadSetSprite", args = { vad(), { "sprite", "int", "sprite of the current plane" } }, status = { [0] = "linked", [1] = "bad plane, sprite or slot, or a sprite without chips" },
  reports = { PLANE, SP_OUT, VAD_OUT, VAD_FREE, { 5, 1, "the sprite's screen has no chips" }, { text = "Chip設定されていないSprite", when = "after Vad::1" } },
  about = "Chooses the sprite whose chip the slot sets.", example = "vadSetSprite(0, 1)" }
F{ name = "vadGetSprite", args = { vad() }, result = "the sprite's number (-1 on failure)", status = { [0] = "done", [1] = "bad or free slot" }, reports = { VAD_OUT, VAD_FREE },
  about = "The sprite a slot drives.", example = "local _, sprite = vadGetSprite(0)" }
F{ name = "vadLoop", args = { vad(), { "loop", "int", "0 once, 1 loop" } }, status = { [0] = "set", [1] = "bad or free slot" }, reports = { VAD_OUT, VAD_FREE },
  about = "Whether the sequence starts again at its end.", example = "vadLoop(0, 1)" }
F{ name = "vadPlay", args = { vad() }, status = { [0] = "playing", [1] = "bad or free slot, or no sprite" },
  reports = { VAD_OUT, VAD_FREE, { 5, 0, "no sprite was set (vadSetSprite)" }, { text = "スプライトが設定されていません", when = "after Vad::0" } },
  about = "Plays on from the current record.", example = "vadPlay(0)" }
F{ name = "vadStop", args = { vad() }, status = { [0] = "stopped", [1] = "bad or free slot" }, reports = { VAD_OUT, VAD_FREE }, about = "Stops the sequence.", example = "vadStop(0)" }
F{ name = "vadIsPlay", args = { vad() }, result = "1 playing, else 0", status = { [0] = "done", [1] = "bad or free slot" }, reports = { VAD_OUT, VAD_FREE }, about = "Whether it plays.", example = "local _, playing = vadIsPlay(0)" }
F{ name = "vadIsExist", args = { vad() }, result = "1 when 0..127 and in use, else 0", status = OK, about = "Whether a slot is in use (reports nothing).", example = "local _, used = vadIsExist(0)" }
F{ name = "vadGetWidth", args = { vad() }, result = "cell width of the file (0 on failure)", status = { [0] = "done", [1] = "bad or free slot" }, reports = { VAD_OUT, VAD_FREE }, about = "Cell size from the file.", example = "local _, w = vadGetWidth(0)" }
F{ name = "vadGetHeight", args = { vad() }, result = "cell height of the file (0 on failure)", status = { [0] = "done", [1] = "bad or free slot" }, reports = { VAD_OUT, VAD_FREE }, about = "Cell size from the file.", example = "local _, h = vadGetHeight(0)" }

G("tr", "Transitions", [[
Instead of vwDisplay, a transition composes the new frame and brings it onto the screen in timed steps,
inside the call (delay is the least time of one step in milliseconds; the script waits until the effect
has finished). Every transition returns status 0 whether or not it could run, except a mask file the
loader refuses (status 2).]])

G("mov", "Movies", [[
Two players of video files. mov* copies the frames of a movie onto the view in a rectangle, with its own
playback thread; mov2* plays a movie in a child window of the view. One movie of each kind at a time.]])

F{ name = "movCreate", args = { { "file", "string", "movie file" } }, status = { [0] = "opened", [1] = "the movie cannot be opened", [2] = LOADER },
  reports = { { text = "★[ERR] m_lpMmStream::OpenFile (NAME)", when = "the file cannot be opened as a movie" } },
  about = "Opens a movie for movPlay (replacing the one open).", example = 'movCreate("opening.mpg")' }
F{ name = "movCreatePack", args = { { "file", "string", "entry" }, { "pack", "string", "pack archive" } }, status = { [0] = "opened", [1] = "the movie cannot be opened", [2] = LOADER_PACK },
  reports = { { text = "★[ERR] CreateTempFile (NAME)", when = "the entry cannot be copied out of the pack" }, { text = "★[ERR] m_lpMmStream::OpenFile (NAME)", when = "it cannot be opened as a movie" } },
  about = "movCreate from a pack archive.", example = 'movCreatePack("opening.mpg", "movie.pak")' }
F{ name = "movLoop", args = { { "loop", "int", "0 once, other values loop" } }, status = OK, about = "Whether the movie starts again at its end (call after movCreate).", example = "movLoop(1)" }
F{ name = "movPlay", args = { { "x", "int", "left, -1 default" }, { "y", "int", "top, -1 default" }, { "width", "int", "-1 the movie's width" }, { "height", "int", "-1 the movie's height" } },
  status = { [0] = "playing (or already)", [1] = "it cannot start" }, about = "Plays the movie into a rectangle of the view.", example = "movPlay(-1, -1, -1, -1)" }
F{ name = "movStop", args = {}, status = OK, about = "Stops the movie; the view is redrawn where it played.", example = "movStop()" }
F{ name = "movIsPlay", args = {}, result = "1 playing, else 0", status = OK, about = "Whether the movie plays (0 once it has ended).", example = "local _, playing = movIsPlay()" }
F{ name = "movRelease", args = {}, status = OK, about = "Closes the movie.", example = "movRelease()" }
F{ name = "movIsExist", args = {}, result = "1 a movie is open, else 0", status = OK, about = "Whether a movie is open.", example = "local _, open = movIsExist()" }
F{ name = "mov2Create", args = { { "file", "string", "movie file" } }, status = { [0] = "built", [1] = "a movie exists already or it cannot be built", [2] = LOADER },
  reports = { { 6, 3, "a movie exists already (the first stays)" }, { text = "[ERR]  IGraphBuilder::RenderFile", when = "the file cannot be played" } },
  about = "Opens a movie for the movie window.", example = 'mov2Create("opening.mpg")' }
F{ name = "mov2CreatePack", args = { { "file", "string", "entry" }, { "pack", "string", "pack archive" } }, status = { [0] = "built", [1] = "a movie exists already or it cannot be built", [2] = LOADER_PACK },
  reports = { { 6, 3, "a movie exists already (the first stays)" }, { text = "[ERR]  IGraphBuilder::RenderFile", when = "the entry cannot be played" } },
  about = "mov2Create from a pack archive.", example = 'mov2CreatePack("opening.mpg", "movie.pak")' }
F{ name = "mov2Play", args = { { "x", "int", "left" }, { "y", "int", "top" }, { "width", "int", "" }, { "height", "int", "" } }, status = { [0] = "running", [1] = "no movie, or it cannot run" },
  about = "Plays the movie in a window at the rectangle (moves it when it runs already).", example = "mov2Play(0, 0, 640, 480)" }
F{ name = "mov2Stop", args = {}, status = OK, about = "Stops the movie.", example = "mov2Stop()" }
F{ name = "mov2IsPlay", args = {}, result = "1 running, else 0", status = OK, about = "Whether the movie runs.", example = "local _, playing = mov2IsPlay()" }
F{ name = "mov2Release", args = {}, status = OK, about = "Stops and closes the movie.", example = "mov2Release()" }
F{ name = "mov2Loop", args = { { "loop", "int", "0 once, other values loop" } }, status = OK, about = "Whether the movie starts again at its end (call after mov2Create).", example = "mov2Loop(1)" }
F{ name = "mov2IsExist", args = {}, result = "1 a movie exists, else 0", status = OK, about = "Whether a movie is open.", example = "local _, open = mov2IsExist()" }

G("host", "The host (host.*)", [[
kgr's own calls, in the global table host. They return Lua values directly (not a status), and raise a Lua
error on a wrong argument.]])

local function H(e) e.host = true; e.name = "host." .. e.name; F(e) end
H{ name = "idle", args = { { "n", "integer?", "rounds, default 1" } }, about = "Pumps the window's messages and lets the module do its idle work (animations, movies) n times.", example = "host.idle(10)" }
H{ name = "sleep", args = { { "ms", "integer", "0..2^31-1" } }, about = "Idles for ms milliseconds; with --clock stepped the clock moves on at once, one idle round per millisecond.", example = "host.sleep(500)" }
H{ name = "screenshot", args = { { "path", "string", "PNG file" } }, result = "true, or nil and an error text", about = "Writes the window's client area as shown to a PNG file.", example = 'host.screenshot("scene.png")' }
H{ name = "pixel", args = { { "x", "integer", "" }, { "y", "integer", "" } }, result = "r, g, b of the client area as shown, or nil outside", about = "Reads one pixel on the screen.", example = "local r, g, b = host.pixel(10, 10)" }
H{ name = "messages", args = {}, result = "a list of the module's texts since the last call, in UTF-8", about = "Takes the reports the module sent (e.g. \"Sprite::範囲外のインデックスが使用されました。\"); a second call gives only newer ones.", example = "for _, m in ipairs(host.messages()) do print(m) end" }
H{ name = "raw_messages", args = {}, result = "a list of {bytes = Shift-JIS text, text = UTF-8, code = n}", about = "Takes the module's texts as sent (shares its list with host.messages).", example = "local last = host.raw_messages()[1]" }
H{ name = "boxes", args = {}, result = "a list of the message boxes shown since the last call, in UTF-8", about = "Takes the message boxes the module showed.", example = "print(#host.boxes())" }
H{ name = "raw_boxes", args = {}, result = "a list of {bytes, text, style}", about = "Takes the message boxes as shown (shares its list with host.boxes).", example = "local box = host.raw_boxes()[1]" }
H{ name = "loader", args = { { "fn", "function|nil", "fn(name) -> false refuses, true allows, a string opens that name instead" } }, about = "Installs (or with nil removes) the loader that every file the module opens is offered to first.", example = 'host.loader(function(name) return name ~= "secret.bmp" end)' }
H{ name = "send", args = { { "msg", "integer", "window message, e.g. 0x0201 WM_LBUTTONDOWN" }, { "w", "integer|string?", "wParam (a string is passed as a pointer to its bytes)" }, { "l", "integer|string?", "lParam, e.g. x | y << 16" } }, result = "the window procedure's result", about = "Sends a message to the program's window at once.", example = "host.send(0x0201, 1, 100 | (200 << 16))" }
H{ name = "post", args = { { "msg", "integer", "window message" }, { "w", "integer?", "wParam" }, { "l", "integer?", "lParam" } }, result = "true when queued", about = "Posts a message; it is handled at the next host.idle.", example = "host.post(0x0010, 0, 0)" }
H{ name = "lose_surfaces", args = {}, about = "Makes every surface lost, as another program taking the display would.", example = "host.lose_surfaces()" }
H{ name = "change_display", args = { { "w", "integer", "" }, { "h", "integer", "" }, { "bpp", "integer", "8, 16, 24 or 32" } }, result = "the display change's result: 0 done, negative refused", about = "Changes the display mode as another program would (the view hears of it as WM_DISPLAYCHANGE).", example = "host.change_display(1024, 768, 16)" }
H{ name = "time", args = {}, result = "milliseconds of the module's clock (timeGetTime)", about = "The clock animations and transitions run on.", example = "local t0 = host.time()" }
H{ name = "window", args = {}, result = "left, top, width, height of the window", about = "The window's rectangle on the desktop.", example = "local x, y, w, h = host.window()" }
H{ name = "client", args = {}, result = "width, height of the client area", about = "The size of the view's client area.", example = "local w, h = host.client()" }
H{ name = "display", args = {}, result = "width, height, bits per pixel of the display", about = "The current display mode.", example = "local w, h, bpp = host.display()" }
H{ name = "backend", args = {}, result = "\"headless\" or \"sdl\"", about = "Whether the run shows a real window.", example = "print(host.backend())" }
H{ name = "mouse", args = {}, result = "x, y, buttons in the client area", about = "Where the mouse is (in a window run; 0, 0, 0 headless).", example = "local x, y, buttons = host.mouse()" }
H{ name = "key", args = { { "name", "string|integer", "a key name such as \"space\", \"return\", \"a\", or a virtual-key code" } }, result = "true while the key is down", about = "Reads the keyboard.", example = 'local down = host.key("space")' }
H{ name = "closed", args = {}, result = "true once the window was closed", about = "Whether the user closed the window.", example = "while not host.closed() do host.idle() end" }
H{ name = "catalogue", args = {}, result = "a list of {index, name, bound}", about = "The module's script functions, and whether each is there.", example = "for _, f in ipairs(host.catalogue()) do print(f.name, f.bound) end" }
H{ name = "mouse_input", args = { { "msg", "integer", "a mouse message, 0x0200 WM_MOUSEMOVE to 0x0209 (0x0201 WM_LBUTTONDOWN, 0x0202 WM_LBUTTONUP)" },
    { "x", "integer", "client x" }, { "y", "integer", "client y" }, { "w", "integer?", "wParam: buttons held, 0x0001 left" } },
  result = "true when queued", about = "Mouse input at a point of the client area, queued for the window under it (a movie window included) as real input arrives; handled at the next host.idle.",
  example = "host.mouse_input(0x0201, 100, 200, 1)" }
H{ name = "audio", args = {}, result = "the sample frames of sound handed to the output so far", about = "How much sound the movies have played.",
  example = "local before = host.audio()" }
H{ name = "presents", args = {}, result = "a list of {x, y, w, h}: the client-area rectangles presented since the last call",
  about = "Takes what reached the window: each present of vwDisplay, a transition step or the idle flush (not a movie's own frames).",
  example = "for _, r in ipairs(host.presents()) do print(r.x, r.y, r.w, r.h) end" }
H{ name = "on_present", args = { { "fn", "function|nil", "fn(x, y, w, h), called right after each present; nil removes it" } },
  about = "Calls fn after every present, inside the module's call, so a script can look at the screen in the middle of a transition.",
  example = "host.on_present(function(x, y, w, h) print(host.pixel(x, y)) end)" }
H{ name = "exit", args = { { "code", "integer?", "exit code of kgr, default 0" } }, about = "Ends the script.", example = "host.exit(0)" }

R.limits = [[
- **Names.** File names are copied into 260-byte buffers (259 bytes and the terminating zero) and offered
  to the loader (`host.loader`) first; for `...Pack` functions the loader sees the pack archive's name. A
  refusal gives status 2 and no report. A name of 260 bytes or more is refused with status 1 and
  `[ File Open Err] : NAME`; names are used as they are, relative to the folder kgr runs in. `kgr run --assets DIR` opens files inside DIR only.
- **Text.** Every string handed to the module is Shift-JIS (code page 932) bytes, as on Windows: titles,
  font names, file names, vsText. The module's reports are Shift-JIS too; `host.messages()` gives them in
  UTF-8. Write Japanese in a script as bytes (`"\x93\xFA\x96\x7B"` is 日本), made for instance with
  `iconv -f UTF-8 -t CP932`.
- **Colour values.** A colour argument is a pixel value of the display's format: 0xRRGGBB-like at 24 and
  32 bits, 5-6-5 (or 5-5-5) at 16 bits, a palette index at 8 bits. Make them with `calcRGB` after
  `vwCreate` and again after a change of depth; in the 8-bit mode `calcRGB` gives 0, use indices.
- **Tables.** 1024 virtual screens (0..1023); 3 sprite planes (0..2) of as many sprites as `spCreate`
  asks; 10 animation slots (0..9); 128 chip-animation slots (0..127). One movie of each kind.
- **Display changes.** When another program changes the display mode at the same depth, the view rebuilds
  its surfaces and recomposes the frame; sprites, animations and their places stay. A surface lost (to
  another program, or in such a change) is restored when next used (`VisualStock::8` when that fails):
  a virtual screen made from a file (`vsCreatePicture`, `vsLoadPicture`, `vwSetBackImage`) gets its picture
  back, but what a script drew (`vsCreate`, `vsBox`, `vsText`, ...) is gone: draw it again after
  `host.lose_surfaces()` or a display change; a rebuilt screen's clip is the whole screen again. A
  change to another depth shows a message box and the view
  stops working; a script should check `vwGetScreenMode` and its colours after `host.change_display`.
- **Nothing is shown until vwDisplay.** Sprite calls mark the areas they change, and `vwDisplay` redraws
  those. Drawing into a virtual screen marks nothing, and neither does a new background (`vwSetBack*`): it
  shows whole after `vwCreate` and through a transition, elsewhere only where something is redrawn. To
  change a picture at once, show it as a sprite and call `spShow(sprite, 1)` after drawing into it.
]]

return R
