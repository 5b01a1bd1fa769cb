-- A tour of KroGr12 as it stands: each chapter shows one capability of the
-- module and runs only when the script functions it needs exist.
--
--   kgr run examples/tour.lua [OUTPUT_FOLDER]      (default out/tour)
--
-- Screenshots of the view go into the output folder.

local out = arg[1] or "out/tour"
assert(os.execute("mkdir -p '" .. out:gsub("'", "'\\''") .. "'"), "cannot make " .. out)

local shots = {}
local function screenshot(name, what)
  local path = out .. "/" .. name .. ".png"
  assert(host.screenshot(path))
  shots[#shots + 1] = path
  print(string.format("  screenshot %-28s %s", path, what))
end

local function have(...)
  for _, name in ipairs { ... } do
    if type(_G[name]) ~= "function" then return false end
  end
  return true
end

local function chapter(title, needs, body)
  print("\n== " .. title)
  if not have(table.unpack(needs)) then
    local missing = {}
    for _, name in ipairs(needs) do
      if type(_G[name]) ~= "function" then missing[#missing + 1] = name end
    end
    print("  (not built yet: " .. table.concat(missing, ", ") .. ")")
    return
  end
  body()
end

-- Calls a script function and shows what it gave back.
local function call(name, ...)
  local status, result = _G[name](...)
  local args = {}
  for i = 1, select("#", ...) do
    local v = select(i, ...)
    args[i] = type(v) == "string" and string.format("%q", v) or tostring(v)
  end
  print(string.format("  %s(%s) -> status %d%s", name, table.concat(args, ", "), status,
    result ~= nil and (", result " .. tostring(result)) or ""))
  return status, result
end

local function show_texts()
  for _, text in ipairs(host.messages()) do print("  text from the module: " .. text) end
  for _, text in ipairs(host.boxes()) do print("  message box: " .. text) end
end

print("KroGr12 tour, " .. host.backend() .. " back end; screenshots in " .. out)

chapter("The catalogue", {}, function()
  local families, order, bound = {}, {}, 0
  for _, entry in ipairs(host.catalogue()) do
    local family = entry.name:match("^(%l+%d?)") or entry.name
    if not families[family] then
      families[family] = { total = 0, bound = 0 }
      order[#order + 1] = family
    end
    local f = families[family]
    f.total = f.total + 1
    if entry.bound then
      f.bound = f.bound + 1
      bound = bound + 1
    end
  end
  print(string.format("  %d script functions, %d of them built", #host.catalogue(), bound))
  for _, family in ipairs(order) do
    local f = families[family]
    print(string.format("  %-6s %3d functions, %3d built", family, f.total, f.bound))
  end
end)

chapter("The module and its host window", {}, function()
  local w, h, bpp = host.display()
  print(string.format("  display %dx%d at %d bits per pixel", w, h, bpp))
  local x, y, ww, wh = host.window()
  local cw, ch = host.client()
  print(string.format("  host window at (%d, %d), %dx%d outside, client area %dx%d", x, y, ww, wh, cw, ch))
  host.idle()
  show_texts()
end)

chapter("Screen modes", { "vwScreenCheck" }, function()
  for _, mode in ipairs { { 640, 480, 8 }, { 640, 480, 16 }, { 800, 600, 32 }, { 123, 45, 16 } } do
    call("vwScreenCheck", mode[1], mode[2], mode[3])
  end
end)

local viewOpen = false
chapter("Opening the view", { "vwCreate" }, function()
  viewOpen = call("vwCreate", "KroGr12 tour", 640, 480, 32) == 0
  if have("vwGetWidth", "vwGetHeight", "vwGetScreenMode") then
    call("vwGetWidth")
    call("vwGetHeight")
    call("vwGetScreenMode")
  end
  host.idle()
  screenshot("01-view", "the new view: a black background")
  show_texts()
end)

chapter("Background colour", { "vwSetBackCol", "vwDisplay", "calcRGB" }, function()
  local _, colour = call("calcRGB", 40, 80, 160)
  call("vwSetBackCol", colour or 0)
  call("vwDisplay")
  host.idle()
  print(string.format("  pixel (10, 10) is now %d, %d, %d", host.pixel(10, 10)))
  screenshot("02-background", "the background in calcRGB(40, 80, 160)")
end)

chapter("Drawing on a virtual screen", { "vsCreate", "vsClear", "vsBox", "vsLine", "vsText", "vwSetBackVs",
  "vwDisplay", "calcRGB" }, function()
  local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
  call("vsCreate", 1, 640, 480)
  call("vsClear", 1, rgb(250, 245, 230))
  call("vsBox", 1, 40, 40, 300, 200, rgb(200, 40, 40), 1)
  call("vsLine", 1, 0, 479, 639, 0, rgb(20, 20, 20))
  call("vsText", 1, 60, 260, 400, 40, "KroGr12", rgb(0, 0, 0), 0)
  call("vwSetBackVs", 1)
  call("vwDisplay")
  host.idle()
  screenshot("03-drawing", "a box, a line and text on virtual screen 1 as the background")
end)

chapter("Error texts the module sends to its host", { "vsRelease" }, function()
  call("vsRelease", 5000)
  show_texts()
end)

chapter("The network loader", { "vwSetBackImage" }, function()
  host.loader(function(name)
    print("  loader offered " .. name .. ": refused")
    return false
  end)
  call("vwSetBackImage", "from-the-network.bmp")
  host.loader(nil)
  show_texts()
end)

chapter("What the screen shows now", {}, function()
  host.idle()
  screenshot("99-final", "the client area at the end of the tour")
end)

if viewOpen and have("vwDestroy") then call("vwDestroy") end
show_texts()
print(string.format("\n%d screenshots in %s", #shots, out))
