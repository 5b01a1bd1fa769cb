-- Display changes by other programs under the running view, the fixed window
-- size, and the failures of vwCreate and vwScreenMode.
--
--   KGR_DISPLAY_MODES=<no 24-bit modes> kgr run module_view_changes.lua --display 1024x768x32 -- BITS
local t = require "e2e"

local bits = tonumber(arg[1] or "32")
local colour = ({ [8] = 0, [16] = 0x20, [32] = 0x80 })[bits]
assert(colour, "bits: 8, 16 or 32 (24-bit modes are not offered here)")

local BOX = require("module_texts").BOX
local SETUP_FAILED, CHANGED = BOX.SETUP_FAILED, BOX.CHANGED

local function boxes(what, expected)
  local texts = {}
  for i, box in ipairs(host.raw_boxes()) do
    texts[i] = box.text
    t.eq(box.style, 16, what .. ": MB_ICONERROR")
  end
  t.list(texts, what .. ": message boxes", expected)
end

-- A depth the display lacks: the box with the depth, status 1, nothing changed.
t.results("24-bit offered", { 0, 0 }, vwScreenCheck(-1, -1, 64))
local dw, dh, dbits = host.display()
t.results("vwCreate at 24 bits", { 1 }, vwCreate("no 24 bits", 320, 240, 0x41))
boxes("24 bits", { SETUP_FAILED })
t.results("display kept", { dw, dh, dbits }, host.display())
t.list(host.messages(), "24 bits: texts", {})

-- A size without pixels is refused before anything changes.
local x, y, ww, wh = host.window()
t.results("vwCreate 0 wide", { 1 }, vwCreate("nothing", 0, 240, 0x02 | colour))
t.results("vwCreate negative height", { 1 }, vwCreate("nothing", 320, -240, colour))
t.results("window kept", { x, y, ww, wh }, host.window())
t.results("display kept after the refusals", { dw, dh, dbits }, host.display())
boxes("refusals", {})

-- Full screen at a size the display lacks: a windowed view, and it says so.
t.results("vwCreate full screen 320x240", { 0 }, vwCreate("windowed after all", 320, 240, 0x02 | colour))
t.results("still windowed", { 0, 1 }, vwGetScreenMode())
t.results("client", { 320, 240 }, host.client())
t.results("display at the new depth", { dw, dh, bits }, host.display())
-- And vwScreenMode(2) fails the same way, with status 0.
local before = { host.window() }
t.results("vwScreenMode 2 unavailable", { 0 }, vwScreenMode(2))
t.results("window kept", before, host.window())
t.results("mode kept", { 0, 1 }, vwGetScreenMode())
boxes("no full screen", {})

-- The window keeps its size: WM_GETMINMAXINFO without a structure is harmless,
-- and the fitted size is what the window keeps.
t.eq(host.send(0x0024, 0, 0), 0, "WM_GETMINMAXINFO")
t.results("window after WM_GETMINMAXINFO", before, host.window())

-- Another program changes the resolution, same depth: surfaces rebuilt, no box.
t.eq(host.change_display(800, 600, bits), 0, "change_display")
host.idle()
boxes("same depth", {})
t.list(host.messages(), "same depth: texts", {})
t.results("display", { 800, 600, bits }, host.display())
t.results("client kept", { 320, 240 }, host.client())
t.results("the view repainted black", { 0, 0, 0 }, host.pixel(100, 100))
-- A virtual screen made now lives on the rebuilt surfaces.
t.needs { "vsCreate", "vsGetWidth" }
t.results("vsCreate after the change", { 0 }, vsCreate(1, 64, 32))
t.results("vsGetWidth", { 0, 64 }, vsGetWidth(1))
t.list(host.messages(), "vsCreate: texts", {})

-- Another depth: the user is asked to restart; the module goes on.
local other = bits == 32 and 16 or 32
t.eq(host.change_display(800, 600, other), 0, "change_display to another depth")
host.idle()
boxes("other depth", { CHANGED })
t.list(host.messages(), "other depth: texts", {})
t.results("vwGetWidth still", { 0, 320 }, vwGetWidth())

-- Back to the view's depth: rebuilt again, silently.
t.eq(host.change_display(1024, 768, bits), 0, "change_display back")
host.idle()
boxes("back", {})

-- Full screen at a size the display has, then windowed again: the desktop comes back.
t.results("vwCreate full screen 640x480", { 0 }, vwCreate("full", 640, 480, 0x02 | colour))
t.results("full screen", { 0, 2 }, vwGetScreenMode())
t.results("display full screen", { 640, 480, bits }, host.display())
-- A display change while full screen at the same depth: rebuilt silently.
t.eq(host.change_display(640, 480, bits), 0, "same mode again")
boxes("full screen, same mode", {})
t.results("vwScreenMode 1", { 0 }, vwScreenMode(1))
t.results("desktop back", { 1024, 768, bits }, host.display())
t.results("client", { 640, 480 }, host.client())
boxes("end", {})
