-- Virtual screens through the real module: index checks and the bytes of their
-- reports, statuses and failure results, pictures, chips, masks, pixels, surface
-- loss, saved areas read back, and a view made again.
--
--   kgr run visual_stock.lua --display 1024x768xBITS -- OUT BITS KGR [fallback]
-- (KGR: the kgr program, to make a pack archive; fallback: no video memory)
local t = require "e2e"

local out, bits, kgr, variant = arg[1], tonumber(arg[2] or "32"), arg[3] or "kgr", arg[4]
t.needs { "vwCreate", "calcRGB" }
assert(os.execute("mkdir -p '" .. out .. "'"))

local reports = t.reporter(0) -- VisualStock

-- ---- pictures -----------------------------------------------------------------
local W, H = 4, 3
local COLORS = {
  { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 255 } },
  { { 255, 255, 0 }, { 0, 255, 255 }, { 255, 0, 255 }, { 0, 0, 0 } },
  { { 128, 128, 128 }, { 64, 0, 192 }, { 0, 128, 64 }, { 255, 128, 0 } },
}

local function bitmap(width, height, bpp, palette, rowsTopFirst)
  local tableBytes = #palette * 4
  local body = {}
  for i = #rowsTopFirst, 1, -1 do body[#body + 1] = rowsTopFirst[i] end
  local pixels = table.concat(body)
  local offBits = 14 + 40 + tableBytes
  return "BM" .. string.pack("<I4I2I2I4", offBits + #pixels, 0, 0, offBits)
      .. string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, width, height, 1, bpp, 0, #pixels, 0, 0, #palette, 0)
      .. table.concat(palette) .. pixels
end

local function picture_file(path)
  local rows = {}
  if bits == 8 then
    local palette = {}
    for i = 0, 255 do palette[i + 1] = string.pack("BBBB", 0, 0, 0, 0) end
    for y = 1, H do
      local row = {}
      for x = 1, W do row[x] = string.char((y - 1) * W + x) end
      rows[y] = table.concat(row)
    end
    local f = assert(io.open(path, "wb"))
    f:write(bitmap(W, H, 8, palette, rows))
    f:close()
    return
  end
  for y = 1, H do
    local row = {}
    for x = 1, W do
      local c = COLORS[y][x]
      row[x] = string.char(c[3], c[2], c[1])
    end
    rows[y] = table.concat(row) .. string.rep("\0", (4 - (W * 3) % 4) % 4)
  end
  local f = assert(io.open(path, "wb"))
  f:write(bitmap(W, H, 24, {}, rows))
  f:close()
end

-- The pixel value of picture point (x, y) (0-based) in the display format,
-- worked out while the back surface that calcRGB reads is there (see below).
local pixelValues = {}
local function expected_pixel(x, y) return pixelValues[y * W + x] end
local function work_out_pixels()
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      local c = COLORS[y + 1][x + 1]
      local _, v = calcRGB(c[1], c[2], c[3])
      pixelValues[y * W + x] = bits == 8 and (y * W + x + 1) or v
    end
  end
end

local function expect_picture(index, left, top, what)
  for y = 0, H - 1 do
    for x = 0, W - 1 do
      t.results(what .. " pixel " .. x .. "," .. y, { 0, expected_pixel(x, y) }, vsGetPixel(index, left + x, top + y))
    end
  end
end

local pic = out .. "/picture.bmp"
picture_file(pic)
local pack = out .. "/pictures.pak"
-- Run from the output folder so the entry is stored under its bare name.
assert(os.execute(string.format("cd '%s' && '%s' pack create pictures.pak picture.bmp >/dev/null", out, kgr)))

-- ---- before the view: every index is outside ------------------------------------
t.results("vsIsExist before the view", { 0, 0 }, vsIsExist(0))
reports("vsIsExist before the view", { 4 })

local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
t.results("vwCreate", { 0 }, vwCreate("visual stock", 320, 240, 1 | depthBit))
host.raw_messages()
-- calcRGB converts through the back surface, which a loss leaves lost until
-- the next composition: the values are taken now.
work_out_pixels()

-- ---- the index checks of all the functions -------------------------------------
local saveOut = out .. "/never.bmp"
local outside = {
  { "vsCreate", { 4, 4 }, 1, { 4 } },
  { "vsCreatePicture", { pic, 0 }, 1, { 4 } },
  { "vsCreatePicturePack", { "picture.bmp", 0, pack }, 1, { 4 } },
  { "vsLoadPicture", { 0, 0, pic }, 1, { 4 } },
  { "vsLoadPicturePack", { 0, 0, "picture.bmp", pack }, 1, { 4 } },
  { "vsSave", { 0, 0, 2, 2, saveOut }, 1, { 4 } },
  { "vsRelease", {}, 1, { 4 } },
  { "vsMask", { 5 }, 1, { 4, 5 } },
  { "vsGetMask", {}, 1, { 4, 5 }, 0 },
  { "vsChip", { 2, 2 }, 1, { 4, 5 } },
  { "vsGetChipToPositionX", { 0 }, 1, { 4, 5 }, 0 },
  { "vsGetChipToPositionY", { 0 }, 1, { 4, 5 }, 0 },
  { "vsClip", { 0, 0, 1, 1 }, 1, { 4 } },
  { "vsGetFilename", {}, 0, { 4 }, "" },
  { "vsGetMemory", {}, 0, { 4 }, 2 },
  { "vsGetPixel", { 0, 0 }, 1, { 4 }, 0 },
  { "vsGetWidth", {}, 1, { 4 }, 0 },
  { "vsGetHeight", {}, 1, { 4 }, 0 },
  { "vsIsExist", {}, 0, { 4 }, 0 },
}
for _, c in ipairs(outside) do
  for _, index in ipairs { -1, 1024 } do
    local what = c[1] .. "(" .. index .. ")"
    t.results(what, { c[3], c[5] }, _G[c[1]](index, table.unpack(c[2])))
    reports(what, c[4])
  end
end

-- Empty entries.
local empty = {
  { "vsLoadPicture", { 0, 0, pic }, 1, { 5 } },
  { "vsLoadPicturePack", { 0, 0, "picture.bmp", pack }, 1, { 5 } },
  { "vsRelease", {}, 0, {} },
  { "vsMask", { 5 }, 1, { 5 } },
  { "vsGetMask", {}, 1, { 5 }, 0 },
  { "vsChip", { 2, 2 }, 1, { 5 } },
  { "vsGetChipToPositionX", { 0 }, 1, { 5 }, 0 },
  { "vsGetChipToPositionY", { 0 }, 1, { 5 }, 0 },
  { "vsClip", { 0, 0, 1, 1 }, 0, {} },
  { "vsGetFilename", {}, 0, {}, "" },
  { "vsGetMemory", {}, 0, {}, 2 },
  { "vsGetPixel", { 0, 0 }, 0, {}, 0 },
  { "vsGetWidth", {}, 0, {}, 0 },
  { "vsGetHeight", {}, 0, {}, 0 },
  { "vsIsExist", {}, 0, {}, 0 },
}
for _, c in ipairs(empty) do
  local what = c[1] .. "(empty 9)"
  t.results(what, { c[3], c[5] }, _G[c[1]](9, table.unpack(c[2])))
  reports(what, c[4])
end

-- A refusing loader ends the picture functions with 2 before any index check.
host.loader(function() return false end)
t.results("refused vsCreatePicture", { 2 }, vsCreatePicture(1024, pic, 0))
t.results("refused vsLoadPicturePack", { 2 }, vsLoadPicturePack(3, 0, 0, "picture.bmp", pack))
reports("refused loads", {})
host.loader(nil)

-- ---- pictures, chips, masks ---------------------------------------------------------
t.results("vsCreatePicture", { 0 }, vsCreatePicture(3, pic, 0))
t.results("vsGetWidth", { 0, W }, vsGetWidth(3))
t.results("vsGetHeight", { 0, H }, vsGetHeight(3))
t.results("vsGetFilename", { 0, pic }, vsGetFilename(3))
t.results("vsGetMemory", { 0, variant == "fallback" and 1 or 0 }, vsGetMemory(3))
expect_picture(3, 0, 0, "picture")
t.results("vsCreatePicture again", { 1 }, vsCreatePicture(3, pic, 0))
reports("vsCreatePicture again", { 3 })

local missing = out .. "/missing.bmp"
t.results("missing picture", { 1 }, vsCreatePicture(4, missing, 0))
reports("missing picture", { "[ File Open Err] : " .. missing, 6, missing })

t.results("vsCreate", { 0 }, vsCreate(7, 100, 70))
t.results("vsGetMemory of vsCreate", { 0, 1 }, vsGetMemory(7))
t.results("vsChip", { 0 }, vsChip(7, 32, 32))
t.results("chip 4 x", { 0, 32 }, vsGetChipToPositionX(7, 4))
t.results("chip 4 y", { 0, 32 }, vsGetChipToPositionY(7, 4))
t.results("chip 6", { 1, 0 }, vsGetChipToPositionX(7, 6))
reports("chip 6", { 1 })
t.results("vsChip 0", { 1 }, vsChip(7, 0, 10))
reports("vsChip 0", { 1 })
t.results("vsMask", { 0 }, vsMask(7, 5))
t.results("vsMask -1", { 0 }, vsMask(7, -1))
t.results("vsGetMask after -1", { 0, 5 }, vsGetMask(7))
t.results("vsClip", { 0 }, vsClip(7, -10, -10, 50, 50))

-- The picture drawn at (1, 1) of a bigger surface; after a loss it comes back at (0, 0).
t.results("vsCreate 8", { 0 }, vsCreate(8, 12, 12))
t.results("vsLoadPicturePack", { 0 }, vsLoadPicturePack(8, 1, 1, "picture.bmp", pack))
t.results("vsGetFilename of a pack entry", { 0, "picture.bmp" }, vsGetFilename(8))
expect_picture(8, 1, 1, "pack picture")
host.lose_surfaces()
expect_picture(3, 0, 0, "restored picture")
expect_picture(8, 0, 0, "restored pack picture")
reports("restores", {})

-- ---- a saved area shows the same picture ---------------------------------------------
local saved = out .. "/saved.bmp"
t.results("vsSave", { 0 }, vsSave(3, 0, 0, W + 1, H, saved))
t.results("saved picture", { 0 }, vsCreatePicture(10, saved, 1))
t.results("saved width", { 0, W + 1 }, vsGetWidth(10))
expect_picture(10, 0, 0, "saved")
for y = 0, H - 1 do t.results("outside the saved area", { 0, 0 }, vsGetPixel(10, W, y)) end
local f = assert(io.open(saved, "rb"))
local header = f:read(54)
f:close()
t.eq(string.unpack("<I2", header, 29), bits, "saved bit count")

-- ---- a new view: every entry is empty ------------------------------------------------
t.results("vwCreate again", { 0 }, vwCreate("visual stock", 320, 240, 1 | depthBit))
for _, index in ipairs { 3, 7, 8, 10 } do
  t.results("vsIsExist after a new view", { 0, 0 }, vsIsExist(index))
  t.results("vsGetWidth after a new view", { 0, 0 }, vsGetWidth(index))
end
reports("new view", {})
print("visual stock at " .. bits .. " bits: ok")
