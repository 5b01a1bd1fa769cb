-- docs/getting-started.md as an author would follow it: in a fresh folder
-- holding a copy of examples/, every file the guide gives is written and every
-- `sh` block is run line by line with kgr on the PATH; each must succeed.
-- Arguments: output folder, kgr, source folder.
local t = require "e2e"
local out, kgr, source = arg[1], arg[2], arg[3]
local work = out .. "/work"
local function q(s) return "'" .. s:gsub("'", "'\\''") .. "'" end
assert(os.execute("rm -rf " .. q(work) .. " && mkdir -p " .. q(work) .. " && cp -r " .. q(source .. "/examples") .. " " .. q(work)))
local bin = kgr:match("^(.*)/[^/]*$")

local file = assert(io.open(source .. "/docs/getting-started.md"))
local guide = file:read("a")
file:close()

local outputs, commands, files = {}, 0, 0
for lang, body in guide:gmatch("```(%w*)\n(.-)\n```") do
  local name, rest = body:match("^%-%- (%S+)\n(.*)$")
  if name then
    local f = assert(io.open(work .. "/" .. name, "w"))
    f:write(rest, "\n")
    f:close()
    files = files + 1
  elseif lang == "sh" then
    for line in body:gmatch("[^\n]+") do
      local pipe = assert(io.popen("cd " .. q(work) .. " && PATH=" .. q(bin) .. ":$PATH " .. line .. " 2>&1"))
      local text = pipe:read("a")
      local ok = pipe:close()
      t.eq(ok, true, "`" .. line .. "` succeeds; it printed:\n" .. text)
      outputs[line] = text
      commands = commands + 1
    end
  end
end
t.eq(files >= 3, true, "the guide gives its files")
t.eq(commands >= 10, true, "the guide's commands ran")

local function exists(path)
  local f = io.open(work .. "/" .. path, "rb")
  if not f then return false end
  local size = f:seek("end")
  f:close()
  return size > 0
end
for _, picture in ipairs { "hello.png", "myscene.png", "blink-sheet.png", "myscene/blink.anm", "myscene/scene.pak", "kgr-stubs.lua" } do
  t.eq(exists(picture), true, picture .. " was made")
end
local function said(line, text)
  t.eq(outputs[line] ~= nil and outputs[line]:find(text, 1, true) ~= nil, true, "`" .. line .. "` prints " .. text)
end
said("kgr run myscene/scene.lua --assets myscene", "sprite 0 at\t200\t100")
said("kgr run myscene/mistake.lua", "KroGr12: VisualStock::範囲外のインデックスが使用されました。")
said("kgr run myscene/mistake.lua", "report:\tVisualStock::有効ではない値が使用されました。")
said("kgr pack list myscene/scene.pak", "vn_eyes.bmp")
said("kgr anim show myscene/blink.anm", "wait 1500")
said("kgr help vsClear", "vsClear(index, colour)")
