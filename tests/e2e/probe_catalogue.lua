-- The catalogue becomes globals; a listed name the module does not export stays unbound.
local t = require "e2e"

local catalogue = host.catalogue()
t.eq(#catalogue, 15, "catalogue size")
t.eq(catalogue[1].name, "probeEcho", "first name")
t.eq(catalogue[1].index, 0, "first index")
for i, entry in ipairs(catalogue) do
  t.eq(entry.index, i - 1, "index of " .. entry.name)
  if entry.name == "probeNotBuilt" then
    t.eq(entry.bound, false, "probeNotBuilt bound")
    t.eq(rawget(_G, "probeNotBuilt"), nil, "global probeNotBuilt")
  else
    t.eq(entry.bound, true, entry.name .. " bound")
    t.eq(type(_G[entry.name]), "function", "global " .. entry.name)
  end
end
-- Using the unbound name is an error that names it.
t.fails("the module does not export probeNotBuilt", function() return probeNotBuilt() end)
t.fails("the module does not export probeNotBuilt", function() return { probeNotBuilt } end)
-- arg holds the script and what follows --.
t.eq(arg[1], "one", "arg[1]")
t.eq(arg[2], "two", "arg[2]")
t.eq(select("#", ...), 2, "script varargs")
t.eq(arg[0]:match("probe_catalogue%.lua$") ~= nil, true, "arg[0] is the script")
