-- Shared pieces of the colour, text and palette scripts (found through LUA_PATH).
local t = require "e2e"
local texts = require "module_texts"
local support = {}

support.INDEX_OUT = texts.report_utf8(0, 4)
support.NOT_VALID = texts.report_utf8(0, 5)

-- The module's texts since the last call must be exactly these.
function support.texts(what, expected)
  t.list(host.messages(), what .. ": texts", expected)
end

-- vwCreate with the depth as its mode bits (windowed).
function support.open_view(bits, w, h)
  local colour = ({ [8] = 0, [16] = 0x20, [24] = 0x40, [32] = 0x80 })[bits]
  t.results("vwCreate", { 0 }, vwCreate("colour test", w or 320, h or 240, 0x01 | colour))
  host.messages()
end

-- The pixel values of a rectangle of a virtual screen, read with vsGetPixel.
function support.pixels(index, x0, y0, w, h)
  local rows = {}
  for y = y0, y0 + h - 1 do
    local row = {}
    for x = x0, x0 + w - 1 do
      local status, value = vsGetPixel(index, x, y)
      t.eq(status, 0, "vsGetPixel status")
      row[#row + 1] = value
    end
    rows[#rows + 1] = row
  end
  return rows
end

-- Bounds (left, top, right, bottom; inclusive) of the pixels that differ from
-- `background`, and how many equal `colour`; nil when none differ.
function support.ink(rows, background, colour)
  local l, tp, r, b, exact = math.huge, math.huge, -1, -1, 0
  for y, row in ipairs(rows) do
    for x, v in ipairs(row) do
      if v ~= background then
        l, r = math.min(l, x - 1), math.max(r, x - 1)
        tp, b = math.min(tp, y - 1), math.max(b, y - 1)
      end
      if v == colour then exact = exact + 1 end
    end
  end
  if r < 0 then return nil end
  return l, tp, r, b, exact
end

-- A Windows bitmap file: `bits` 8 (`colours` a table of 0x00RRGGBB values by
-- index 0-255, every pixel `index`) or 24 (every pixel the 0x00RRGGBB `colours`).
function support.write_bitmap(path, bits, w, h, colours, index)
  local stride = ((w * bits + 31) // 32) * 4
  local palette, row = "", nil
  if bits == 8 then
    local parts = {}
    for i = 0, 255 do parts[#parts + 1] = string.pack("<I4", colours[i] or 0) end
    palette = table.concat(parts)
    row = string.rep(string.char(index or 0), w) .. string.rep("\0", stride - w)
  else
    local c = colours
    row = string.rep(string.char(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), w) .. string.rep("\0", stride - 3 * w)
  end
  local pixels = string.rep(row, h)
  local off = 14 + 40 + #palette
  local file = "BM" .. string.pack("<I4I2I2I4", off + #pixels, 0, 0, off)
    .. string.pack("<I4i4i4I2I2I4I4i4i4I4I4", 40, w, h, 1, bits, 0, #pixels, 0, 0, bits == 8 and 256 or 0, 0)
    .. palette .. pixels
  local f = assert(io.open(path, "wb"))
  f:write(file)
  f:close()
  return path
end

return support
