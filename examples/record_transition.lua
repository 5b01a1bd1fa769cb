-- A transition from an old picture to a new one, for recording:
--   kgr run examples/record_transition.lua --clock stepped --record blend/ -- blend
--   kgr run examples/record_transition.lua --clock stepped --record slide.mp4 -- slide
--   kgr sheet blend/ blend.png --columns 6
local which = arg[1]
local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
vwCreate("transition", 160, 100, 0x81)
host.idle()
vsCreate(1, 160, 100); vsClear(1, rgb(30, 60, 120))
vwFont("DejaVu Sans", -20, 700, 0)
vsText(1, 0, 35, 160, 30, "OLD", rgb(255, 220, 80), 2)
vsCreate(2, 160, 100); vsClear(2, rgb(200, 60, 30))
vsText(2, 0, 35, 160, 30, "NEW", rgb(255, 255, 255), 2)
vwSetBackVs(1)
vwDisplay()
spCurrent(0); spCreate(1); spEntry(0, 2, 0, 0, 160, 100, 0)
if which == "blend" then vwDisplayBlend(8, 30) else vwDisplaySlide(8, 0, 30) end
