-- Sprite render types, mask files and mask patterns through the real module:
-- every render type drawn in this depth (8 bits: only the copies draw), the
-- settings read back, mask files from disk and a pack, short and long ones,
-- a mask pattern restored as its sprite moves, and a scene of many sprites of
-- mixed types recomposed into only the dirty rectangle.
--
--   kgr run module_sprite_render.lua --display 1024x768xBITS -- OUT BITS KGR
local t = require "e2e"

local out, bits, kgr = arg[1], tonumber(arg[2] or "32"), arg[3] or "kgr"
t.needs { "vwCreate", "spCreate", "spRenderType", "spMaskPattern", "vsCopyScreen" }
assert(os.execute("mkdir -p '" .. out .. "'"))

local SPRITE = "Sprite::"
local MSG = require("module_texts").MESSAGE
local READ_FAILED = MSG[6]
local texts = t.texts

local W, H = 320, 240
local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
t.results("vwCreate", { 0 }, vwCreate("sprite render", W, H, 1 | depthBit))
host.idle()
texts()
local eight = bits == 8

local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
local MASKS = {}
if not eight then MASKS = { rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255) } end
local function per_channel(s, a, fn)
  local v = 0
  for _, m in ipairs(MASKS) do
    local shift = 0
    while (m >> shift) & 1 == 0 do shift = shift + 1 end
    v = v | (fn((s & m) >> shift, (a & m) >> shift, m >> shift) << shift)
  end
  return v
end
local function blend(s, a, percent)
  local k = percent * 255 // 100
  if s == a or k == 0 then return s end
  if k == 255 then return a end
  return per_channel(s, a, function(sc, ac) return (sc * (255 - k) + ac * k) >> 8 end)
end

-- Colours: palette indices in 8 bits.
local A = eight and 3 or rgb(64, 128, 192)   -- background
local S = eight and 7 or rgb(200, 100, 40)   -- sprite picture
local C = eight and 11 or rgb(0, 0, 255)     -- colour of the colour blend
local G = eight and 20 or rgb(40, 40, 40)    -- master's screen
local P = eight and 22 or rgb(255, 0, 0)     -- pattern picture

-- The composed frame read back through a virtual screen of the view's size.
local FRAME = 100
vsCreate(FRAME, W, H)
local function frame_pixel(x, y)
  vsCopyScreen(FRAME)
  return select(2, vsGetPixel(FRAME, x, y))
end
local function expect(what, x, y, want)
  local got = frame_pixel(x, y)
  if got ~= want then error(string.format("%s: pixel (%d, %d) is 0x%X, expected 0x%X", what, x, y, got, want), 2) end
end
local function recompose_all()
  host.lose_surfaces()
  host.send(0x000F, 0, 0)
  host.idle()
end

vwSetBackCol(A)
vsCreate(1, 32, 32)
vsClear(1, S)
t.results("spCreate", { 0 }, spCreate(64))

-- ---- every render type, one sprite each ---------------------------------------
local function mask_file(name, w, h, cells)
  local f = assert(io.open(out .. "/" .. name, "wb"))
  f:write(string.pack("<i4i4", w, h) .. cells)
  f:close()
  return out .. "/" .. name
end
local halfRow = string.rep("\255", 16) .. string.rep("\0", 16)
local half = mask_file("half.msk", 32, 32, string.rep(halfRow, 32))

local kernels = not eight
local add = kernels and per_channel(S, A, function(s, a, max) return math.min(s + a, max) end) or A
local sub = kernels and per_channel(S, A, function(s, a) return math.max(s - a, 0) end) or A
local cases = {
  { 0, 100, "copy", { { 16, 16, S } } },
  { 1, 50, "blend 50", { { 16, 16, kernels and blend(S, A, 50) or A } } },
  { 2, 40, "colour blend 40", { { 16, 16, kernels and blend(S, C, 40) or A } } },
  { 3, 50, "zoom 50", { { 16, 16, S }, { 7, 16, A }, { 8, 8, S }, { 24, 24, A } } },
  { 4, 100, "add", { { 16, 16, add } } },
  { 5, 100, "subtract", { { 16, 16, sub } } },
  { 6, 100, "mask", { { 8, 16, kernels and S or A }, { 24, 16, A } } },
  { 9, 100, "unknown as copy", { { 16, 16, S } } },
}
for i, c in ipairs(cases) do
  local s, x, y = i - 1, 10 + ((i - 1) % 4) * 70, 20 + ((i - 1) // 4) * 60
  t.results("spEntry " .. c[3], { 0 }, spEntry(s, 1, 0, 0, 32, 32, 1))
  spPosition(s, x, y)
  if c[1] == 6 then
    t.results("spRenderFormat", { 0 }, spRenderFormat(s, half))
  else
    t.results("spRenderType " .. c[3], { 0 }, spRenderType(s, c[1], c[2], C, 0))
  end
  c.x, c.y = x, y
end
vwDisplay()
host.screenshot(out .. "/01-render-types.png")
for i, c in ipairs(cases) do
  for _, p in ipairs(c[4]) do expect(c[3], c.x + p[1], c.y + p[2], p[3]) end
  expect(c[3] .. " leaves the rest", c.x - 1, c.y - 1, A)
  t.results("spGetRenderType " .. c[3], { 0, c[1] }, spGetRenderType(i - 1, 0))
end
t.list(texts(), "drawing every type", {})

-- ---- settings read back ------------------------------------------------------
t.results("spGetRenderType param1", { 0, 50 }, spGetRenderType(3, 1))
local shown = eight and 0 or 0x00FF0000
if not eight then t.results("spGetRenderType colour as 0x00BBGGRR", { 0, shown }, spGetRenderType(2, 2)) end
t.results("spGetRenderType which 3", { 1, 0 }, spGetRenderType(3, 3))
spRenderType(20 - 20 + 9, 0, 0, 0, 0) -- a free slot: reported
t.list(texts(), "free slot", { SPRITE .. MSG[5] })
t.results("spRenderType -1", { 0 }, spRenderType(7, -1, 100, 0, 0))
t.results("spGetRenderType of a stored -1", { 1, 0 }, spGetRenderType(7, 0))
spRenderType(7, 9, 100, 0, 0)
t.results("spGetRenderFormat file", { 0, half }, spGetRenderFormat(6, 3))
t.results("spGetRenderFormat pack", { 0, "" }, spGetRenderFormat(6, 0))

-- ---- mask files: from a pack, short, long ------------------------------------
assert(os.execute(string.format("cd '%s' && '%s' pack create masks.pak half.msk >/dev/null", out, kgr)))
local offered = {}
host.loader(function(name) offered[#offered + 1] = name; return true end)
t.results("spRenderFormatPack", { 0 }, spRenderFormatPack(6, "half.msk", out .. "/masks.pak"))
host.loader(nil)
t.list(offered, "the loader is offered the pack", { out .. "/masks.pak" })
t.results("pack entry name", { 0, "half.msk" }, spGetRenderFormat(6, 3))
t.results("pack name", { 0, out .. "/masks.pak" }, spGetRenderFormat(6, 4))
host.loader(function() return false end)
t.results("refused by the loader", { 2 }, spRenderFormat(6, half))
host.loader(nil)

local short = mask_file("short.msk", 32, 32, string.rep("\255", 100))
t.results("a mask file shorter than its cells", { 1 }, spRenderFormat(6, short))
t.list(texts(), "short mask file", { SPRITE .. READ_FAILED })
t.results("a type 6 sprite without data", { 0, 6 }, spGetRenderType(6, 0))
t.results("a header cut short", { 1 }, spRenderFormat(6, mask_file("cut.msk", 32, 32, ""):sub(1, -1)))
texts()
local long = mask_file("long.msk", 32, 32, string.rep(halfRow, 32) .. string.rep("\255", 500))
t.results("a longer mask file", { 0 }, spRenderFormat(6, long))
vwDisplay()
expect("a longer mask file draws by its cells", cases[7].x + 24, cases[7].y + 16, A)
t.results("a missing mask file", { 1 }, spRenderFormat(6, out .. "/missing.msk"))
t.list(texts(), "missing", { "[ File Open Err] : " .. out .. "/missing.msk" })
spDelete(6)
for s = 0, 7 do if s ~= 6 then spDelete(s) end end
vwDisplay()

-- ---- a mask pattern, and its restore on move -----------------------------------
vsCreate(2, 160, 100)
vsClear(2, G)
vsCreate(3, 64, 32)
vsClear(3, P)
t.results("master", { 0 }, spEntry(10, 2, 0, 0, 160, 100, 1))
spPosition(10, 0, 0)
t.results("pattern", { 0 }, spEntry(11, 3, 32, 0, 32, 32, 1))
spPosition(11, 40, 30)
t.results("spMaskPattern", { 0 }, spMaskPattern(11, 10, -1, 0, 0, 32, 32))
spShow(10, 1) -- the master's picture changed: compose it again
vwDisplay()
host.screenshot(out .. "/02-mask-pattern.png")
expect("stamped into the master's screen", 50, 40, P)
expect("the master's own pixels elsewhere", 100, 40, G)
t.results("spPosition of the pattern", { 0 }, spPosition(11, 100, 50))
spShow(10, 1)
vwDisplay()
expect("the old place has its pixels back", 50, 40, G)
expect("stamped at the new place", 110, 60, P)
t.results("spMaskPattern with a bad index", { 1 }, spMaskPattern(40, 10, -1, 0, 0, 32, 32))
t.eq(#texts(), 1, "one report for a free slot")
spDelete(11)
t.results("moving after the partner went", { 0 }, spPosition(10, 0, 0))
spDelete(10)
vwDisplay()

-- ---- many sprites of mixed types: only the dirty rectangle is recomposed -----
local types = { 0, 1, 2, 3, 4, 5, 6, 9 }
local seed = 7
local function rand(n)
  seed = (seed * 1103515245 + 12345) % 2147483648
  return (seed >> 16) % n
end
for s = 12, 63 do
  spEntry(s, 1, 0, 0, 32, 32, rand(2))
  spPosition(s, rand(W) - 16, rand(H) - 16)
  local ty = types[rand(#types) + 1]
  if ty == 6 then spRenderFormat(s, half) else spRenderType(s, ty, 20 + rand(100), C, 0) end
end
vwDisplay()
host.screenshot(out .. "/03-many.png")
-- The frame before the move, after it (composed into only the dirty
-- rectangle), and after a full recomposition.
local function snapshot(index)
  vsCreate(index, W, H)
  vsCopyScreen(index)
end
snapshot(101)
local old = { select(2, spGetPositionX(12)), select(2, spGetPositionY(12)) }
spPosition(12, 200, 150)
vwDisplay()
host.screenshot(out .. "/04-dirty.png")
snapshot(102)
recompose_all()
snapshot(103)
local dirty = { math.min(old[1], 200), math.min(old[2], 150), math.max(old[1], 200) + 32, math.max(old[2], 150) + 32 }
local inside, outside = 0, 0
for y = 0, H - 1, 3 do
  for x = 0, W - 1, 3 do
    local now = select(2, vsGetPixel(102, x, y))
    if x >= dirty[1] and x < dirty[3] and y >= dirty[2] and y < dirty[4] then
      inside = inside + 1
      local want = select(2, vsGetPixel(103, x, y))
      if now ~= want then error(string.format("inside the dirty rectangle (%d, %d): 0x%X, a full recomposition gives 0x%X", x, y, now, want)) end
    else
      outside = outside + 1
      local before = select(2, vsGetPixel(101, x, y))
      if now ~= before then error(string.format("outside the dirty rectangle (%d, %d) changed: 0x%X to 0x%X", x, y, before, now)) end
    end
  end
end
assert(inside > 0 and outside > 0)
t.list(texts(), "the mixed scene", {})

vwDestroy()
print("sprite render " .. bits .. ": all checks passed")
