-- The real module under `--assets DIR`: relative names are opened inside DIR,
-- names that lead out of it are refused like a loader refusal; a loader of the
-- script takes over and, uninstalled, gives the folder back.
--   kgr run module_assets.lua --assets DIR -- DIR
local t = require "e2e"

local dir = assert(arg[1], "the assets folder")
t.results("vwCreate", { 0 }, vwCreate("assets", 320, 240, 0x80))
t.results("vsCreate", { 0 }, vsCreate(0, 40, 30))
-- vsSave offers its name like every file function: an absolute name inside
-- the folder is kept as it stands.
os.remove(dir .. "/assets_pic.bmp")
t.results("vsSave", { 0 }, vsSave(0, 0, 0, 40, 30, dir .. "/assets_pic.bmp"))

t.results("relative name", { 0 }, vsCreatePicture(1, "assets_pic.bmp", 0))
t.results("width", { 0, 40 }, vsGetWidth(1))
t.results("dotted name inside", { 0 }, vsCreatePicture(2, "./none/../assets_pic.bmp", 0))
t.results("backslashes", { 0 }, vsLoadPicture(2, 0, 0, ".\\assets_pic.bmp"))
t.list(host.messages(), "no texts for names inside", {})

t.results("leading out", { 2 }, vsCreatePicture(3, "../assets_pic.bmp", 0))
t.results("leading out, palette", { 1 }, vwPalette("../../palette.bmp"))
t.list(host.messages(), "no texts for refusals", {})
t.results("nothing made", { 0, 0 }, vsIsExist(3))

t.results("missing inside", { 1 }, vsCreatePicture(3, "not_there.bmp", 0))
local found = false
for _, text in ipairs(host.messages()) do
  if text:find(dir .. "/not_there.bmp", 1, true) then found = true end
end
t.eq(found, true, "the text names the file inside the folder")

-- The script's loader takes over; uninstalled, the folder's comes back.
local offered
host.loader(function(name) offered = name; return false end)
t.results("script loader", { 2 }, vsCreatePicture(4, "assets_pic.bmp", 0))
t.eq(offered, "assets_pic.bmp", "the script's loader sees the name as the script gave it")
host.loader(nil)
t.results("folder again", { 0 }, vsCreatePicture(4, "assets_pic.bmp", 0))
t.list(host.messages(), "end", {})

-- ---- every name the module opens or writes stays inside the folder ----------
local function exists(path)
  local f = io.open(path, "rb")
  if f then f:close() end
  return f ~= nil
end
local function kind(path)
  local p = io.popen("stat -c %F '" .. path .. "' 2>/dev/null")
  local k = p:read("l")
  p:close()
  return k
end
-- A folder beside the assets folder, a link to it and a link to a file that
-- does not exist there yet.
local outside = dir .. "/../assets_outside"
assert(os.execute("rm -rf '" .. outside .. "' && mkdir -p '" .. outside .. "'"))
assert(os.execute("cp '" .. dir .. "/assets_pic.bmp' '" .. outside .. "/pic.bmp'"))
assert(os.execute("rm -f '" .. dir .. "/out' '" .. dir .. "/dangling.bmp' && ln -s ../assets_outside '" .. dir
  .. "/out' && ln -s ../assets_outside/new.bmp '" .. dir .. "/dangling.bmp'"))
local absoluteOutside = os.tmpname()
os.remove(absoluteOutside)

-- Writes: a relative name lands in the folder, not in the working folder.
os.remove(dir .. "/saved.bmp")
t.results("vsSave inside", { 0 }, vsSave(0, 0, 0, 40, 30, "saved.bmp"))
t.eq(exists(dir .. "/saved.bmp"), true, "vsSave writes inside the folder")
t.eq(exists("saved.bmp"), false, "vsSave writes nothing into the working folder")
for _, c in ipairs {
  { "../assets_outside/x.bmp", outside .. "/x.bmp" },
  { absoluteOutside, absoluteOutside },
  { "out/x.bmp", outside .. "/x.bmp" },
  { "dangling.bmp", outside .. "/new.bmp" },
} do
  t.results("vsSave " .. c[1], { 2 }, vsSave(0, 0, 0, 40, 30, c[1]))
  t.eq(exists(c[2]), false, "vsSave " .. c[1] .. " wrote nothing")
end
t.eq(kind(dir .. "/dangling.bmp"), "symbolic link", "the dangling link is left as it was")

-- Reads: every function that opens a file finds relative names inside the
-- folder, and refuses names that lead out of it.
t.results("spCreate", { 0 }, spCreate(4))
t.results("spEntry", { 0 }, spEntry(0, 0, 0, 0, 40, 30, 1))
local mask = assert(io.open(dir .. "/assets.msk", "wb"))
mask:write(string.pack("<i4i4", 40, 30) .. string.rep("\255", 40 * 30))
mask:close()
host.messages()
local reads = {
  { "vsCreatePicture", function(name) return vsCreatePicture(5, name, 0) end, 2 },
  { "vsLoadPicture", function(name) return vsLoadPicture(0, 0, 0, name) end, 2 },
  { "vwSetBackImage", function(name) return vwSetBackImage(name) end, 2 },
  { "vwPalette", function(name) return vwPalette(name) end, 1 },
}
for _, r in ipairs(reads) do
  vsRelease(5)
  t.results(r[1] .. " inside", { 0 }, r[2]("assets_pic.bmp"))
  t.list(host.messages(), r[1] .. " inside: no texts", {})
  for _, name in ipairs { "../assets_outside/pic.bmp", outside .. "/pic.bmp", "out/pic.bmp" } do
    t.results(r[1] .. " " .. name, { r[3] }, r[2](name))
  end
  t.list(host.messages(), r[1] .. ": no texts for refusals", {})
end
-- An empty pack name (the file from disk) is no name inside the folder.
t.results("vwSetBackImagePack from disk", { 2 }, vwSetBackImagePack("assets_pic.bmp", ""))
t.results("vwSetBackImagePack leading out", { 2 }, vwSetBackImagePack("assets_pic.bmp", "out/pics.pak"))
t.list(host.messages(), "vwSetBackImagePack: no texts", {})
t.results("spRenderFormat inside", { 0 }, spRenderFormat(0, "assets.msk"))
t.results("spRenderFormat leading out", { 2 }, spRenderFormat(0, "out/pic.bmp"))
t.list(host.messages(), "spRenderFormat: no texts", {})

os.remove(dir .. "/saved.bmp")
os.remove(dir .. "/assets.msk")
os.execute("rm -rf '" .. outside .. "' '" .. dir .. "/out' '" .. dir .. "/dangling.bmp'")
os.remove(dir .. "/assets_pic.bmp")
