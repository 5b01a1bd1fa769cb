-- The scene of the transition scripts (found through LUA_PATH): a view of one
-- depth with two full-view virtual screens, OLD and NEW, shown through sprite
-- 0 of plane 0, so that switching the sprite makes the whole view pending;
-- present logs, mid-effect pixel captures and the checks that follow every
-- transition.
local t = require "e2e"
local scene = {}

scene.W, scene.H = 128, 96
scene.OLD, scene.NEW, scene.PART = 1, 2, 3

function scene.open(bits)
  scene.bits = bits
  scene.rgb555 = os.getenv("KGR_RGB555") == "1"
  local depthBit = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
  t.results("vwCreate", { 0 }, vwCreate("transitions", scene.W, scene.H, 1 | depthBit))
  host.idle()
  host.messages()
  host.presents()
end

-- A pixel value of the display format; in 8 bits the red value is the palette index.
function scene.colour(r, g, b)
  if scene.bits == 8 then return r end
  return select(2, calcRGB(r, g, b))
end

-- Virtual screen `index` filled with one colour; its rgb as the window shows it.
function scene.picture(index, r, g, b, w, h)
  vsCreate(index, w or scene.W, h or scene.H)
  vsClear(index, scene.colour(r, g, b))
end

-- Sprite `record` (0: the whole view) shows the virtual screen: its rectangle is pending.
function scene.show(index, record, w, h)
  record = record or 0
  spDelete(record)
  t.results("spEntry", { 0 }, spEntry(record, index, 0, 0, w or scene.W, h or scene.H, 0))
end

-- The virtual screen shown at once and nothing left pending or logged.
function scene.settle(index)
  scene.show(index)
  vwDisplay()
  host.idle()
  host.presents()
  host.messages()
end

function scene.rgb(x, y) return { host.pixel(x, y) } end

function scene.rgb_text(c) return string.format("(%d, %d, %d)", c[1], c[2], c[3]) end

function scene.same_rgb(got, expected, what)
  t.eq(scene.rgb_text(got), scene.rgb_text(expected), what)
end

function scene.rect_text(r) return string.format("%d,%d %dx%d", r.x, r.y, r.w, r.h) end

-- The presents of fn(), and for each the window's pixels at `points` ({x, y}
-- pairs) read right after it.
function scene.capture(points, fn)
  local frames = {}
  host.presents()
  host.on_present(function(x, y, w, h)
    local frame = { rect = { x = x, y = y, w = w, h = h }, px = {} }
    for i, p in ipairs(points or {}) do frame.px[i] = { host.pixel(p[1], p[2]) } end
    frames[#frames + 1] = frame
  end)
  local results = table.pack(fn())
  host.on_present(nil)
  local logged = host.presents()
  t.eq(#logged, #frames, "host.presents() and host.on_present see the same presents")
  for i = 1, #frames do
    t.eq(scene.rect_text(logged[i]), scene.rect_text(frames[i].rect), "present " .. i .. " in both logs")
  end
  return frames, table.unpack(results, 1, results.n)
end

-- The rectangles of the frames as texts, against a list of {x, y, w, h}.
function scene.rects(frames, expected, what)
  t.eq(#frames, #expected, what .. ": number of presents")
  for i, e in ipairs(expected) do
    t.eq(scene.rect_text(frames[i].rect), scene.rect_text({ x = e[1], y = e[2], w = e[3], h = e[4] }),
      what .. ": present " .. i)
  end
end

-- After a transition the DirtyRegion is empty: an idle round presents nothing,
-- and the window shows `rgb` at the points.
function scene.ended_on(rgb, what, points)
  host.idle()
  t.eq(#host.presents(), 0, what .. ": an idle round afterwards presents nothing")
  local W, H = scene.W, scene.H
  for _, p in ipairs(points or { { 0, 0 }, { W - 1, 0 }, { 0, H - 1 }, { W - 1, H - 1 }, { W // 2, H // 2 }, { 127, 95 } }) do
    scene.same_rgb(scene.rgb(p[1], p[2]), rgb, what .. ": the window at " .. p[1] .. ", " .. p[2])
  end
end

-- The blend kernels' results (kernel_formulas, on pixel values of the display
-- format) as the window shows them.
local function formulas()
  if not scene.kernels then
    local masks = { scene.colour(255, 0, 0), scene.colour(0, 255, 0), scene.colour(0, 0, 255) }
    scene.masks = masks
    scene.kernels = require("kernel_formulas").new(masks)
  end
  return scene.kernels
end

-- The rgb the window shows for a pixel value: each channel widened to 8 bits
-- by repeating its top bits.
function scene.shown(value)
  formulas()
  local rgb = {}
  for i, m in ipairs(scene.masks) do
    local shift, width = 0, 0
    while (m >> shift) & 1 == 0 do shift = shift + 1 end
    while (m >> (shift + width)) & 1 == 1 do width = width + 1 end
    local v = (value & m) >> shift
    rgb[i] = width >= 8 and v or ((v << (8 - width)) | (v >> (2 * width - 8)))
  end
  return rgb
end

-- The percentage blend kernel: `first` weighs p percent against `source`.
function scene.percent(first, source, p) return scene.shown(formulas().blend(source, first, p)) end

-- The mask blend kernel: mask byte m weighs `source` m/255 against `first`.
function scene.mask(first, source, m) return scene.shown(formulas().masked(source, first, m)) end

-- A mask file: width, height, then fn(x, y) as the byte of each cell.
function scene.mask_file(path, w, h, fn)
  local f = assert(io.open(path, "wb"))
  f:write(string.pack("<i4i4", w, h))
  for y = 0, h - 1 do
    local row = {}
    for x = 0, w - 1 do row[#row + 1] = string.char(fn(x, y)) end
    f:write(table.concat(row))
  end
  f:close()
end

return scene
