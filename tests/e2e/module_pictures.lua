-- Picture files through the real module: loading from disk and from archives
-- made with `kgr pack`, the texts of every file failure, broken archives and
-- malformed bitmaps, the network loader, restores from the remembered names,
-- saved areas, and virtual screens rebuilt after a display change.
--
--   kgr run module_pictures.lua --display 1024x768xBITS -- OUT BITS KGR
local t = require "e2e"

local out, bits, kgr = arg[1], tonumber(arg[2] or "32"), arg[3] or "kgr"
t.needs { "vsCreatePicturePack", "calcRGB" }
assert(os.execute("rm -rf '" .. out .. "' && mkdir -p '" .. out .. "/pics/sub'"))

local reports = t.reporter(0, true) -- VisualStock

local function write(path, bytes)
  local f = assert(io.open(path, "wb"))
  f:write(bytes)
  f:close()
end

local function read(path)
  local f = io.open(path, "rb")
  if not f then return nil end
  local s = f:read("a")
  f:close()
  return s
end

-- ---- bitmaps ------------------------------------------------------------------
-- rows: top row first; stored bottom row first as the file format wants.
local function bitmap(width, height, bpp, palette, rowsTopFirst)
  local body = {}
  for i = #rowsTopFirst, 1, -1 do body[#body + 1] = rowsTopFirst[i] end
  local pixels = table.concat(body)
  local offBits = 14 + 40 + #palette * 4
  return "BM" .. string.pack("<I4I2I2I4", offBits + #pixels, 0, 0, offBits)
      .. string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, width, height, 1, bpp, 0, #pixels, 0, 0, #palette, 0)
      .. table.concat(palette) .. pixels
end

local GREY = {}
for i = 0, 255 do GREY[i + 1] = string.pack("BBBB", i, i, i, 0) end

local function pad(row) return row .. string.rep("\0", (4 - #row % 4) % 4) end

-- Two 2 x 2 pictures. In the 8-bit mode their pixels are palette indices,
-- copied unchanged; otherwise 24-bit colours drawn through GDI.
local PICTURES = {
  a = { { { 255, 0, 0 }, { 0, 255, 0 } }, { { 0, 0, 255 }, { 255, 255, 255 } } },
  b = { { { 255, 255, 0 }, { 0, 255, 255 } }, { { 255, 0, 255 }, { 64, 128, 192 } } },
}
local INDICES = { a = { { 11, 12 }, { 13, 14 } }, b = { { 21, 22 }, { 23, 24 } } }

local function picture_bytes(name)
  local rows = {}
  for y = 1, 2 do
    local row = {}
    for x = 1, 2 do
      if bits == 8 then
        row[x] = string.char(INDICES[name][y][x])
      else
        local c = PICTURES[name][y][x]
        row[x] = string.char(c[3], c[2], c[1])
      end
    end
    rows[y] = pad(table.concat(row))
  end
  if bits == 8 then return bitmap(2, 2, 8, GREY, rows) end
  return bitmap(2, 2, 24, {}, rows)
end

-- 13 pixels wide, 8 bits: rows of 16 bytes. Pixel (x, y) holds 10 + 30 * y + x.
local function wide_bytes()
  local rows = {}
  for y = 0, 1 do
    local row = {}
    for x = 0, 12 do row[#row + 1] = string.char(10 + 30 * y + x) end
    rows[y + 1] = pad(table.concat(row))
  end
  return bitmap(13, 2, 8, GREY, rows)
end

local dir = out .. "/pics"
local pathA, pathB = dir .. "/a.bmp", dir .. "/sub/b.bmp"
write(pathA, picture_bytes("a"))
write(pathB, picture_bytes("b"))
write(dir .. "/empty.bmp", "")
local good = picture_bytes("a")
write(dir .. "/broken.bmp", good:sub(1, 30))
local pathWide = out .. "/wide.bmp"
write(pathWide, wide_bytes())

-- Malformed bitmaps: each refused as a file that cannot be read.
local function with_u32(at, value) return good:sub(1, at) .. string.pack("<I4", value) .. good:sub(at + 5) end
local MALFORMED = {
  { "headers cut", good:sub(1, 20) },
  { "last row cut", good:sub(1, #good - 1) },
  { "pixel offset past the end", with_u32(10, 0x7FFFFFF0) },
  { "huge width", with_u32(18, 0x40000000) },
  { "huge height", with_u32(22, 0x7FFFFFFF) },
  { "info size past the end", with_u32(14, 0xFFFFFF00) },
  { "bit count 7", good:sub(1, 28) .. string.pack("<I2", 7) .. good:sub(31) },
}
-- Sizes no surface can have: the picture is read, its surface cannot be made.
local NO_SURFACE = {
  { "width 0", with_u32(18, 0) },
  { "negative height", with_u32(22, 0xFFFFFFFE) },
}

-- ---- archives -------------------------------------------------------------------
local pack = out .. "/pics.pak"
local function run(cmd) return os.execute(cmd .. " >/dev/null 2>&1") end
assert(run(string.format("'%s' pack create '%s' '%s'", kgr, pack, dir)), "kgr pack create")
local packBytes = assert(read(pack))
local BROKEN_PACKS = {
  { "garbage.pak", "this is not an archive at all, just some text that is long enough" },
  { "cut.pak", packBytes:sub(1, 40) },
  { "zero.pak", "" },
  { "table-cut.pak", packBytes:sub(1, #packBytes - 3) },
}
for _, p in ipairs(BROKEN_PACKS) do write(out .. "/" .. p[1], p[2]) end
-- An entry whose data was damaged (a.bmp is stored first, right after the header).
local tampered = out .. "/tampered.pak"
write(tampered, packBytes:sub(1, 50) .. string.char(packBytes:byte(51) ~ 0x55) .. packBytes:sub(52))
-- An archive made under another key cannot be opened with ours.
local otherKey = out .. "/other-key.pak"
assert(run(string.format("KGR_PACK_KEY=another-key '%s' pack create '%s' '%s'", kgr, otherKey, pathA)))

-- ---- the view -------------------------------------------------------------------
local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
t.results("vwCreate", { 0 }, vwCreate("pictures", 320, 240, 1 | depthBit))
host.raw_messages()

-- Pixel values, taken while the back surface that calcRGB reads is there.
local function value_of(rgb)
  local _, v = calcRGB(rgb[1], rgb[2], rgb[3])
  return v
end
local EXPECT = {}
for name, rows in pairs(PICTURES) do
  EXPECT[name] = {}
  for y = 1, 2 do
    EXPECT[name][y] = {}
    for x = 1, 2 do EXPECT[name][y][x] = bits == 8 and INDICES[name][y][x] or value_of(rows[y][x]) end
  end
end
local WIDE = {}
for y = 0, 1 do
  for x = 0, 12 do
    local v = 10 + 30 * y + x
    WIDE[y * 13 + x] = bits == 8 and v or value_of { v, v, v }
  end
end
local BLACK = bits == 8 and 0 or value_of { 0, 0, 0 }

local function expect_picture(index, name, left, top, what)
  for y = 1, 2 do
    for x = 1, 2 do
      t.results(string.format("%s pixel %d,%d", what, x - 1, y - 1), { 0, EXPECT[name][y][x] },
        vsGetPixel(index, left + x - 1, top + y - 1))
    end
  end
end

-- ---- from disk ------------------------------------------------------------------
t.results("picture a", { 0 }, vsCreatePicture(1, pathA, 1))
expect_picture(1, "a", 0, 0, "a")
t.results("a: size", { 0, 2 }, vsGetWidth(1))
t.results("a: name", { 0, pathA }, vsGetFilename(1))
t.results("a: system memory", { 0, 1 }, vsGetMemory(1))
reports("picture a", {})

-- The 8-bit rows are 16 bytes apart, the last row of the file is the top one.
t.results("13 wide", { 0 }, vsCreatePicture(2, pathWide, 1))
t.results("13 wide: width", { 0, 13 }, vsGetWidth(2))
for y = 0, 1 do
  for x = 0, 12 do t.results("13 wide " .. x .. "," .. y, { 0, WIDE[y * 13 + x] }, vsGetPixel(2, x, y)) end
end
reports("13 wide", {})

local missing = out .. "/no-such.bmp"
t.results("missing file", { 1 }, vsCreatePicture(3, missing, 0))
reports("missing file", { "[ File Open Err] : " .. missing, 6, missing })
t.results("missing file: nothing made", { 0, 0 }, vsIsExist(3))

local emptyFile = dir .. "/empty.bmp"
t.results("empty file", { 1 }, vsCreatePicture(3, emptyFile, 0))
reports("empty file", { 6, emptyFile })
t.results("empty file: nothing made", { 0, 0 }, vsIsExist(3))

for i, m in ipairs(MALFORMED) do
  local path = out .. "/malformed" .. i .. ".bmp"
  write(path, m[2])
  t.results(m[1], { 1 }, vsCreatePicture(3, path, 0))
  reports(m[1], { 6, path })
  t.results(m[1] .. ": nothing made", { 0, 0 }, vsIsExist(3))
  -- Drawn into an existing picture: refused, the picture and its name stay.
  t.results(m[1] .. " into a", { 1 }, vsLoadPicture(1, 0, 0, path))
  reports(m[1] .. " into a", { 6 })
  expect_picture(1, "a", 0, 0, m[1] .. ": a kept")
  t.results(m[1] .. ": a's name kept", { 0, pathA }, vsGetFilename(1))
end
for i, m in ipairs(NO_SURFACE) do
  local path = out .. "/nosurface" .. i .. ".bmp"
  write(path, m[2])
  t.results(m[1], { 1 }, vsCreatePicture(3, path, 0))
  reports(m[1], { 2 })
  t.results(m[1] .. ": nothing made", { 0, 0 }, vsIsExist(3))
end

t.results("missing into a", { 1 }, vsLoadPicture(1, 0, 0, missing))
reports("missing into a", { "[ File Open Err] : " .. missing, 6 })
t.results("picture over a used index", { 1 }, vsCreatePicture(1, pathB, 0))
reports("picture over a used index", { 3 })
expect_picture(1, "a", 0, 0, "a after a refused picture")

-- ---- from the archive --------------------------------------------------------------
t.results("pack a", { 0 }, vsCreatePicturePack(4, "a.bmp", 0, pack))
expect_picture(4, "a", 0, 0, "pack a")
t.results("pack a: name", { 0, "a.bmp" }, vsGetFilename(4))
-- Names are matched as Windows matches file names.
t.results("pack b", { 0 }, vsCreatePicturePack(5, "SUB\\B.BMP", 0, pack))
expect_picture(5, "b", 0, 0, "pack b")
t.results("pack b: name", { 0, "SUB\\B.BMP" }, vsGetFilename(5))
reports("pack pictures", {})

local noPack = out .. "/no-such.pak"
local PACK_FAILURES = {
  { "missing archive", "a.bmp", noPack, { "[ File Open Err ] : " .. noPack, 6, "a.bmp" } },
  { "missing entry", "c.bmp", pack, { "[ File Open Err ] : c.bmp in " .. pack, 6, "c.bmp" } },
  { "empty entry", "empty.bmp", pack, { 6, "empty.bmp" } },
  { "malformed entry", "broken.bmp", pack, { 6, "broken.bmp" } },
  { "damaged entry data", "a.bmp", tampered, { 6, "a.bmp" } },
  { "another key", "a.bmp", otherKey, { "[ File Open Err ] : " .. otherKey, 6, "a.bmp" } },
}
for _, p in ipairs(BROKEN_PACKS) do
  local path = out .. "/" .. p[1]
  PACK_FAILURES[#PACK_FAILURES + 1] = { p[1], "a.bmp", path, { "[ File Open Err ] : " .. path, 6, "a.bmp" } }
end
for _, c in ipairs(PACK_FAILURES) do
  t.results(c[1], { 1 }, vsCreatePicturePack(6, c[2], 0, c[3]))
  reports(c[1], c[4])
  t.results(c[1] .. ": nothing made", { 0, 0 }, vsIsExist(6))
  -- The same into an existing picture: no file name after (VisualStock, 6).
  local loadReports = {}
  for i = 1, #c[4] - 1 do loadReports[i] = c[4][i] end
  t.results(c[1] .. " into pack a", { 1 }, vsLoadPicturePack(4, 0, 0, c[2], c[3]))
  reports(c[1] .. " into pack a", loadReports)
  expect_picture(4, "a", 0, 0, c[1] .. ": pack a kept")
end

-- ---- the network loader ---------------------------------------------------------------
local offered = {}
host.loader(function(name)
  offered[#offered + 1] = name
  return false
end)
local REFUSED = {
  { "vsCreatePicture", { 7, pathA, 0 } },
  { "vsCreatePicture outside", { 1024, pathA, 0 } },
  { "vsCreatePicturePack", { 7, "a.bmp", 0, pack } },
  { "vsCreatePicturePack outside", { -1, "a.bmp", 0, pack } },
  { "vsLoadPicture", { 1, 0, 0, pathB } },
  { "vsLoadPicture on an empty entry", { 7, 0, 0, pathB } },
  { "vsLoadPicturePack", { 4, 0, 0, "sub/b.bmp", pack } },
  { "vsLoadPicturePack outside", { 5000, 0, 0, "sub/b.bmp", pack } },
}
for _, c in ipairs(REFUSED) do
  local fn = c[1]:match("^%S+")
  t.results("refused " .. c[1], { 2 }, _G[fn](table.unpack(c[2])))
end
reports("refusals", {})
t.list(offered, "names offered", { pathA, pathA, pack, pack, pathB, pathB, pack, pack })
t.results("refused: nothing made", { 0, 0 }, vsIsExist(7))
expect_picture(1, "a", 0, 0, "refused: a kept")
expect_picture(4, "a", 0, 0, "refused: pack a kept")
t.results("refused: a's name kept", { 0, pathA }, vsGetFilename(1))

-- A loader that fetches a local copy: the module opens the rewritten name.
offered = {}
host.loader(function(name)
  offered[#offered + 1] = name
  if name == "net:b" then return pathB end
  if name == "net:pack" then return pack end
  return true
end)
t.results("rewritten file", { 0 }, vsCreatePicture(7, "net:b", 0))
expect_picture(7, "b", 0, 0, "rewritten file")
t.results("rewritten file: name", { 0, pathB }, vsGetFilename(7))
t.results("rewritten pack", { 0 }, vsLoadPicturePack(7, 0, 0, "a.bmp", "net:pack"))
expect_picture(7, "a", 0, 0, "rewritten pack")
t.results("rewritten pack: entry name", { 0, "a.bmp" }, vsGetFilename(7))
t.list(offered, "names offered for rewriting", { "net:b", "net:pack" })
reports("rewriting", {})
-- A name the loader's buffer cannot hold fails without making anything.
local long = out .. "/" .. string.rep("x", 300) .. ".bmp"
t.results("name too long", { 1 }, vsCreatePicture(8, long, 0))
host.raw_messages()
t.results("name too long: nothing made", { 0, 0 }, vsIsExist(8))
host.loader(nil)

-- ---- drawn at a point; restores from the remembered names -----------------------------
t.results("vsCreate 9", { 0 }, vsCreate(9, 6, 6))
t.results("pack a at 0,0", { 0 }, vsLoadPicturePack(9, 0, 0, "a.bmp", pack))
t.results("disk b at 3,3", { 0 }, vsLoadPicture(9, 3, 3, pathB))
expect_picture(9, "a", 0, 0, "9: a")
expect_picture(9, "b", 3, 3, "9: b")
t.results("9: untouched pixel", { 0, 0 }, vsGetPixel(9, 5, 0))
t.results("9: name", { 0, pathB }, vsGetFilename(9))
-- The disk load forgot the archive: a restore reads the disk file, at (0, 0).
host.lose_surfaces()
expect_picture(9, "b", 0, 0, "9 restored")
expect_picture(4, "a", 0, 0, "pack a restored")
expect_picture(1, "a", 0, 0, "a restored")
reports("restores", {})

-- Drawing into a surface that is lost right now: 8 bits lock it and draw
-- nothing (the restore then draws the new picture at (0, 0)); the other
-- depths cannot have its device context.
t.results("vsCreate 10", { 0 }, vsCreate(10, 4, 4))
host.lose_surfaces()
if bits == 8 then
  t.results("load into a lost surface", { 0 }, vsLoadPicture(10, 2, 2, pathA))
  reports("load into a lost surface", {})
  expect_picture(10, "a", 0, 0, "drawn by the restore")
else
  t.results("load into a lost surface", { 1 }, vsLoadPicture(10, 2, 2, pathA))
  reports("load into a lost surface", { 6 })
  t.results("lost: name not taken", { 0, "" }, vsGetFilename(10))
end
expect_picture(1, "a", 0, 0, "a restored again")
reports("after the lost load", {})

-- ---- saved areas --------------------------------------------------------------------
local function header_of(path)
  local s = read(path)
  if not s or #s < 54 then return nil end
  local width, height = string.unpack("<i4i4", s, 19)
  return { width = width, height = height, bits = string.unpack("<I2", s, 29) }
end
local savedEmpty = out .. "/saved-empty.bmp"
t.results("vsSave of an empty entry", { 0 }, vsSave(30, 0, 0, 7, 5, savedEmpty))
local h = header_of(savedEmpty)
assert(h, "vsSave of an empty entry wrote no bitmap")
t.results("empty save header", { 7, 5, bits }, h.width, h.height, h.bits)
local neverSaved = out .. "/never.bmp"
t.results("vsSave outside", { 1 }, vsSave(1024, 0, 0, 2, 2, neverSaved))
reports("saves", { 4 })
t.eq(read(neverSaved), nil, "vsSave outside the table wrote a file")

-- A rectangle reaching past the picture: outside pixels stay as made.
local saved = out .. "/saved.bmp"
t.results("vsSave across the edge", { 0 }, vsSave(1, -1, 0, 3, 3, saved))
t.results("saved read back", { 0 }, vsCreatePicture(11, saved, 1))
t.results("saved: size", { 0, 3 }, vsGetWidth(11))
t.results("saved: height", { 0, 3 }, vsGetHeight(11))
expect_picture(11, "a", 1, 0, "saved")
for _, p in ipairs { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 2 }, { 2, 2 } } do
  t.results("saved outside " .. p[1] .. "," .. p[2], { 0, BLACK }, vsGetPixel(11, p[1], p[2]))
end
reports("saved read back", {})

-- ---- a new surface forgets the picture ---------------------------------------------------
t.results("mask on pack a", { 0 }, vsMask(4, 3))
t.results("chips on pack a", { 0 }, vsChip(4, 1, 1))
t.results("chip 3", { 0, 1 }, vsGetChipToPositionX(4, 3))
t.results("vsCreate over pack a", { 0 }, vsCreate(4, 5, 5))
t.results("no name", { 0, "" }, vsGetFilename(4))
t.results("no mask", { 0, 0 }, vsGetMask(4))
t.results("no chips", { 1, 0 }, vsGetChipToPositionX(4, 0))
reports("vsCreate over pack a", { 5 })

-- ---- a display change rebuilds every entry -------------------------------------------------
t.results("mask on b", { 0 }, vsMask(5, 7))
t.results("chips on b", { 0 }, vsChip(5, 1, 2))
t.results("clip on b", { 0 }, vsClip(5, 1, 1, 1, 1))
host.change_display(800, 600, bits)
host.idle(2)
t.eq(#host.raw_boxes(), 0, "message boxes after the display change")
expect_picture(5, "b", 0, 0, "b rebuilt")
expect_picture(9, "b", 0, 0, "9 rebuilt")
t.results("b: mask kept", { 0, 7 }, vsGetMask(5))
t.results("b: chips kept", { 0, 1 }, vsGetChipToPositionX(5, 1))
t.results("b: name kept", { 0, "SUB\\B.BMP" }, vsGetFilename(5))
t.results("b: memory kept", { 0, 0 }, vsGetMemory(5))
reports("display change", {})

print("pictures at " .. bits .. " bits: ok")
