-- Which libraries a run has loaded: a headless run must not have brought in
-- SDL (only --window loads the window back end and SDL with it).
-- Argument: "headless" or "window".
local mode = arg and arg[1] or "headless"
local maps = assert(io.open("/proc/self/maps", "r"), "cannot read /proc/self/maps")
local text = maps:read("a")
maps:close()
local sdl = text:find("libSDL2", 1, true) ~= nil
local backend = text:find("kgr_window.so", 1, true) ~= nil
if mode == "headless" then
  if sdl or backend then error("a headless run loaded " .. (sdl and "libSDL2" or "kgr_window.so")) end
else
  if not (sdl and backend) then error("a windowed run did not load the window back end with SDL") end
end
