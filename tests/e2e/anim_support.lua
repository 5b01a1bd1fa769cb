-- What the animation scripts share: animation files written byte by byte, the
-- report texts, a clock that passes without idle calls, and pixel checks.
local t = require "e2e"
local A = {}

-- An animation file: header (cell width, cell height, count) and records
-- { kind, value, spread }. count defaults to the number of records; extra
-- bytes can follow.
function A.file(w, h, records, count, extra)
  local parts = { string.pack("<I4i4I4i4i4", 0, count or #records, 0, w, h) }
  for _, r in ipairs(records) do
    parts[#parts + 1] = string.pack("<i4i4i4", r[1], r[2], r[3] or 0) .. string.rep("\0", 56)
  end
  parts[#parts + 1] = extra or ""
  return table.concat(parts)
end

function A.write(path, bytes)
  local f = assert(io.open(path, "wb"))
  f:write(bytes)
  f:close()
  return path
end

-- Message texts (Shift-JIS bytes) by message number.
A.MSG = {
  [0] = "\x95\x73\x90\xB3\x82\xC8\x8F\x88\x97\x9D\x82\xF0\x8D\x73\x82\xA2\x82\xDC\x82\xB5\x82\xBD\x81\x42",
  [1] = "\x95\x73\x90\xB3\x82\xC8\x92\x6C\x82\xAA\x93\x6E\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81\x42",
  [2] = "\x8D\xEC\x90\xAC\x82\xC9\x8E\xB8\x94\x73\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42",
  [3] = "\x8E\x77\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E\x83\x58\x82\xCD"
      .. "\x8A\xF9\x82\xC9\x8E\x67\x97\x70\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81\x42",
  [4] = "\x94\xCD\x88\xCD\x8A\x4F\x82\xCC\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4E\x83\x58\x82\xAA\x8E\x67"
      .. "\x97\x70\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81\x42",
  [5] = "\x97\x4C\x8C\xF8\x82\xC5\x82\xCD\x82\xC8\x82\xA2\x92\x6C\x82\xAA\x8E\x67\x97\x70\x82\xB3\x82\xEA"
      .. "\x82\xDC\x82\xB5\x82\xBD\x81\x42",
  [6] = "\x83\x74\x83\x40\x83\x43\x83\x8B\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xC9\x8E\xB8\x94\x73"
      .. "\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81\x42",
}
function A.report(category, message) return category .. "::" .. A.MSG[message] end

function A.reports(what, expected) t.list(t.texts(), what, expected) end

-- Lets ms milliseconds of timeGetTime pass without any idle call (host.sleep
-- would idle all the while). On the stepped clock every read moves it on by
-- one; on the real clock the loop waits.
function A.pass(ms)
  local start = host.time()
  while (host.time() - start) & 0xFFFFFFFF < ms do end
end

A.near = t.near

A.MODE_BIT = { [16] = 0x20, [24] = 0x40, [32] = 0x80 }
A.CELL_COLOURS = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 0 }, { 0, 255, 255 }, { 255, 255, 255 } }
A.KEY = { 255, 0, 255 }

-- Virtual screen v: 96 x 64, six 32 x 32 cells row by row, each a square
-- (8, 8)-(24, 24) of its colour on the transparent colour.
function A.cells(v, rgb)
  local key = rgb(A.KEY)
  vsCreate(v, 96, 64)
  vsClear(v, key)
  for k, c in ipairs(A.CELL_COLOURS) do
    local col, row = (k - 1) % 3, (k - 1) // 3
    vsBox(v, col * 32 + 8, row * 32 + 8, 16, 16, rgb(c), 1)
  end
  vsMask(v, key)
end

return A
