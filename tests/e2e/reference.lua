-- The script reference (host/reference/functions.lua) against what kgr and the
-- module really offer, and everything made from it: kgr help, the committed
-- docs/script-reference.md and kgr stubs.
-- Arguments: output folder, kgr, source folder.
local t = require "e2e"
local texts = require "module_texts"
local out, kgr, source = arg[1], arg[2], arg[3]
os.execute("mkdir -p '" .. out .. "'")

local R = dofile(source .. "/host/reference/functions.lua")

local function run(command)
  local pipe = assert(io.popen("'" .. kgr .. "' " .. command .. " 2>&1"))
  local text = pipe:read("a")
  local ok, _, code = pipe:close()
  return text, ok and 0 or code
end

-- Every catalogue name and every host call has an entry, and every entry names one of them.
local known = {}
for _, f in ipairs(host.catalogue()) do
  known[f.name] = true
  t.eq(R.entries[f.name] ~= nil, true, "an entry in host/reference/functions.lua for " .. f.name)
end
for key, value in pairs(host) do
  if type(value) == "function" then
    known["host." .. key] = true
    t.eq(R.entries["host." .. key] ~= nil, true, "an entry in host/reference/functions.lua for host." .. key)
  end
end
local grouped = 0
for _, g in ipairs(R.groups) do
  for _, name in ipairs(g.names) do
    grouped = grouped + 1
    t.eq(known[name], true, name .. " is a catalogue function or a host call")
    local e = R.entries[name]
    t.eq(type(e.about), "string", name .. " says what it does")
    t.eq(type(e.args), "table", name .. " lists its arguments")
    for i, a in ipairs(e.args) do
      t.eq(#a, 3, name .. " argument " .. i .. " has name, kind and meaning")
      if not e.host then t.eq(a[2] == "int" or a[2] == "string", true, name .. " argument " .. a[1] .. " kind") end
    end
    if not e.host then t.eq(e.status ~= nil and e.status[0] ~= nil, true, name .. " says when it succeeds") end
    for _, r in ipairs(e.reports or {}) do
      if not r.text then
        t.eq(texts.CATEGORY[r[1]] ~= nil and r[1] <= 6, true, name .. " reports a category")
        t.eq(texts.MESSAGE_UTF8[r[2]] ~= nil, true, name .. " reports a message")
        t.eq(type(r[3]), "string", name .. " says when it reports")
      end
    end
    -- The example is Lua.
    t.eq(select(2, load("return function() " .. e.example .. "\nend", name)), nil, name .. " example parses")
  end
end
local entries = 0
for _ in pairs(R.entries) do entries = entries + 1 end
t.eq(grouped, entries, "every entry in a group")

-- The texts the reference shows are the module's.
for i = 0, 7 do t.eq(R.CATEGORY[i], texts.CATEGORY[i], "category " .. i) end
for i = 0, 10 do t.eq(R.MESSAGE[i][1], texts.MESSAGE_UTF8[i], "message " .. i) end

-- kgr carries the same reference: the committed document is what it makes.
local markdown, code = run("help --markdown")
t.eq(code, 0, "kgr help --markdown")
local file = assert(io.open(source .. "/docs/script-reference.md", "rb"))
local committed = file:read("a")
file:close()
if markdown ~= committed then
  error("docs/script-reference.md differs from `kgr help --markdown`: run it again and commit the result")
end
t.eq(markdown:find("### spSearch", 1, true) ~= nil, true, "the document has spSearch")
t.eq(markdown:find("## Limits", 1, true) ~= nil, true, "the document has the limits")

local names = run("help --names")
local listed = {}
for name in names:gmatch("[^\n]+") do listed[#listed + 1] = name end
t.eq(#listed, grouped, "kgr help --names")
-- Every entry shows in the terminal, starting with its call.
for _, name in ipairs(listed) do
  local text, status = run("help " .. name)
  t.eq(status, 0, "kgr help " .. name)
  t.eq(text:sub(1, #name + 1), name .. "(", "kgr help " .. name .. " starts with the call")
end

local one, code1 = run("help spSearch")
t.eq(code1, 0, "kgr help spSearch")
t.eq(one:find("spSearch(x, y, test)", 1, true) ~= nil, true, "the entry's signature")
t.eq(one:find("Sprite::" .. texts.MESSAGE_UTF8[4], 1, true) ~= nil, true, "the entry's report in UTF-8")
t.eq(select(2, run("help idle")), 0, "kgr help finds a host call by its short name")
local missing, code2 = run("help noSuchFunction")
t.eq(code2, 1, "kgr help of an unknown name fails")
t.eq(missing:find("noSuchFunction", 1, true) ~= nil, true, "and names it")
local list = run("help")
for _, g in ipairs(R.groups) do t.eq(list:find(g.title, 1, true) ~= nil, true, "kgr help shows group " .. g.title) end

-- Wrong use: a usage text and status 2; a file that cannot be written: status 1, named.
for _, command in ipairs { "help vsCreate spCreate", "help --nonsense", "stubs", "stubs a.lua b.lua", "stubs --x" } do
  local text, status = run(command)
  t.eq(status, 2, "kgr " .. command)
  t.eq(text:find("usage: kgr help", 1, true) ~= nil, true, "kgr " .. command .. " shows the usage")
end
local unwritable, status = run("stubs '" .. out .. "/no/such/folder/stubs.lua'")
t.eq(status, 1, "kgr stubs into a missing folder")
t.eq(unwritable:find("cannot write", 1, true) ~= nil, true, "and says so")

-- The stubs load as Lua and define every global and host call.
local stubs = out .. "/kgr-stubs.lua"
t.eq(select(2, run("stubs '" .. stubs .. "'")), 0, "kgr stubs")
local chunk, err = loadfile(stubs, "t", {})
t.eq(err, nil, "the stubs load")
local env = {}
chunk = loadfile(stubs, "t", env)
chunk()
for name in pairs(known) do
  local short = name:match("^host%.(.+)$")
  local value = short and env.host[short] or env[name]
  t.eq(type(value), "function", "the stubs define " .. name)
end
local f = assert(io.open(stubs))
local stubText = f:read("a")
f:close()
t.eq(stubText:sub(1, 8), "---@meta", "the stubs are a meta file")
t.eq(stubText:find("---@param sprite integer", 1, true) ~= nil, true, "parameters are annotated")
t.eq(stubText:find("---@return integer status", 1, true) ~= nil, true, "statuses are annotated")
print("reference: " .. grouped .. " entries")
