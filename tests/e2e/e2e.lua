-- Checks for the end-to-end scripts (found through LUA_PATH).
local e2e = {}

local function show(v)
  if type(v) == "string" then return string.format("%q", v) end
  return tostring(v)
end

function e2e.eq(actual, expected, what)
  if actual ~= expected then
    error(string.format("%s: got %s, expected %s", what, show(actual), show(expected)), 2)
  end
end

-- Every value of a call's results against a list.
function e2e.results(what, expected, ...)
  local n = select("#", ...)
  local got = { ... }
  for i = 1, math.max(n, #expected) do
    if got[i] ~= expected[i] then
      local shown = {}
      for j = 1, n do shown[j] = show(got[j]) end
      error(string.format("%s: got (%s), result %d differs from %s", what, table.concat(shown, ", "), i,
        show(expected[i])), 2)
    end
  end
end

-- fn(...) must raise an error whose message contains the plain text.
function e2e.fails(text, fn, ...)
  local ok, message = pcall(fn, ...)
  if ok then error("expected an error containing " .. show(text), 2) end
  message = tostring(message)
  if not message:find(text, 1, true) then
    error(string.format("error %s lacks %s", show(message), show(text)), 2)
  end
  return message
end

function e2e.list(t, what, expected)
  e2e.eq(#t, #expected, what .. ": count")
  for i = 1, #expected do e2e.eq(t[i], expected[i], what .. "[" .. i .. "]") end
end

-- Fails the script (exit status 1) when the module lacks a function it uses:
-- a built function that lost its export must never pass unnoticed.
-- The window's pixel at (x, y) is about want = { r, g, b }: within 8 per
-- channel, what a 16-bit format keeps of a colour.
function e2e.near(what, x, y, want)
  local r, g, b = host.pixel(x, y)
  local ok = math.abs(r - want[1]) <= 8 and math.abs(g - want[2]) <= 8 and math.abs(b - want[3]) <= 8
  if not ok then
    error(string.format("%s: pixel (%d, %d) is %d, %d, %d, expected about %d, %d, %d", what, x, y, r, g, b,
      want[1], want[2], want[3]), 2)
  end
end

function e2e.needs(names)
  local missing = {}
  for _, name in ipairs(names) do
    if type(rawget(_G, name)) ~= "function" then missing[#missing + 1] = name end
  end
  if #missing > 0 then
    error("the module does not export " .. table.concat(missing, ", ") .. ", which this script uses", 2)
  end
end

-- A check of the reports the module sent since the last check, all of one
-- category (module_texts.CATEGORY): in the expected list a number n stands for
-- that category's message n, a string for a text as sent. With codes, each
-- report's code must be 0.
function e2e.reporter(category, codes)
  local texts = require "module_texts"
  return function(what, expected)
    local got = {}
    for i, m in ipairs(host.raw_messages()) do
      got[i] = m.bytes
      if codes then e2e.eq(m.code, 0, what .. ": code of report " .. i) end
    end
    local want = {}
    for i, e in ipairs(expected) do want[i] = type(e) == "number" and texts.report(category, e) or e end
    e2e.list(got, what .. " reports", want)
  end
end

-- The bytes of the texts the module sent since the last call.
function e2e.texts()
  local got = {}
  for i, m in ipairs(host.raw_messages()) do got[i] = m.bytes end
  return got
end

-- Reading a catalogue name the module left unbound is an error that names it,
-- wherever the script reads it (a call, or a function kept in a table), so a
-- function that lost its export fails the script instead of passing unnoticed.
-- rawget(_G, name) still sees the plain nil.
local unbound = {}
for _, entry in ipairs(host.catalogue()) do
  if not entry.bound then unbound[entry.name] = true end
end
setmetatable(_G, {
  __index = function(_, name)
    if unbound[name] then error("the module does not export " .. name .. ", which this script uses", 2) end
    return nil
  end,
})

return e2e
