-- What the reference says against what the module does: every function that
-- takes a virtual screen, sprite or slot index first is called with an index
-- outside its table; its first report must be the one the reference gives for
-- that, and the status one it lists. Argument: the source folder.
local t = require "e2e"
local R = dofile(arg[1] .. "/host/reference/functions.lua")

vwCreate("reference", 320, 240, 0x81)
-- A virtual screen with chips and a sprite on plane 1, so that only the bad index fails.
vsCreate(1, 64, 64)
vsChip(1, 16, 16)
spCurrent(1)
spCreate(2)
spEntry(0, 1, 0, 0, 16, 16, 0)

local CATEGORY = { view = 0, vs = 0, sp = 2, anm = 3, vad = 5 }
local FIRST = { index = true, dst = true, sprite = true, anim = true }
local checked = 0
for _, g in ipairs(R.groups) do
  for _, name in ipairs(g.names) do
    local e = R.entries[name]
    local category = CATEGORY[g.id]
    if category and e.args[1] and FIRST[e.args[1][1]] then
      local args = { 5000 }
      -- Other arguments name things that exist: virtual screen 1, sprite 0 at position 0.
      for i = 2, #e.args do
        args[i] = e.args[i][2] == "string" and "x" or (e.args[i][1] == "position" and 0 or 1)
      end
      local expected
      for _, r in ipairs(e.reports or {}) do
        if not r.text and r[1] == category and r[2] == 4 then expected = r break end
      end
      spCurrent(1)
      host.messages() -- takes what came before
      local status = _G[name](table.unpack(args, 1, #e.args))
      local texts = host.messages()
      local first = texts[1]
      if expected then
        t.eq(first, R.CATEGORY[category] .. "::" .. R.MESSAGE[4][1], name .. "(5000, ...) reports as the reference says")
      else
        t.eq(#texts, 0, name .. "(5000, ...) reports nothing, as the reference says")
      end
      t.eq(e.status[status] ~= nil, true, name .. "(5000, ...) gives status " .. status .. ", which the reference lists")
      checked = checked + 1
    end
  end
end
t.eq(checked > 80, true, "functions checked: " .. checked)

-- Every example runs as written (vsSave's would leave a file behind, vwDestroy's would close the view).
local bound = {}
for _, f in ipairs(host.catalogue()) do bound[f.name] = f.bound end
for _, g in ipairs(R.groups) do
  for _, name in ipairs(g.names) do
    local e = R.entries[name]
    if bound[name] and name ~= "vsSave" and name ~= "vwDestroy" then
      local ok, err = pcall(assert(load(e.example, name)))
      t.eq(err, nil, "the example of " .. name .. " runs")
      t.eq(ok, true, "the example of " .. name .. " runs")
    end
  end
end
print("checked " .. checked .. " functions")
