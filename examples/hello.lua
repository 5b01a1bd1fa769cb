-- The smallest scene: a virtual screen with a frame and a line of text as the
-- view's background, saved as a PNG picture.
--   kgr run examples/hello.lua [PICTURE]      (default hello.png)
local function rgb(r, g, b) return select(2, calcRGB(r, g, b)) end
vwCreate("hello", 320, 200, 0x81)            -- windowed, 32 bits per pixel
vsCreate(1, 320, 200)                         -- virtual screen 1
vsClear(1, rgb(30, 60, 120))
vsBox(1, 20, 20, 280, 160, rgb(250, 250, 250), 0)
vwFont("DejaVu Sans", -24, 700, 0)
vsText(1, 20, 80, 280, 40, "Hello, KroGr12", rgb(255, 220, 80), 2)
vwSetBackVs(1)                                -- it becomes the background
vwDisplay()                                   -- compose and present what is pending
assert(host.screenshot(arg[1] or "hello.png"))
print("text width", select(2, vsGetTextWidth(1, "Hello, KroGr12")))
