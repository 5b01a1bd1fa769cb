-- The real module: its 136 names in order, each bound exactly when the module exports it.
local t = require "e2e"

local catalogue = host.catalogue()
t.eq(#catalogue, 136, "catalogue size")
t.eq(catalogue[1].name, "calcRGB", "index 0")
t.eq(catalogue[2].name, "vwScreenCheck", "index 1")
t.eq(catalogue[63].name, "spCurrent", "index 62")
t.eq(catalogue[136].name, "mov2IsExist", "index 135")
local seen = {}
for i, entry in ipairs(catalogue) do
  t.eq(entry.index, i - 1, "index of " .. entry.name)
  t.eq(seen[entry.name], nil, "one entry for " .. entry.name)
  seen[entry.name] = true
  t.eq(type(rawget(_G, entry.name)) == "function", entry.bound, "global " .. entry.name)
end
-- Nothing is drawn before vwCreate; the window is there all the same.
local w, h = host.client()
t.eq(w > 0 and h > 0, true, "client area")
