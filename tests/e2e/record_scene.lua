-- What `kgr run --record` is tested with: three plain presents of a 64x48
-- view in red, green and blue, then a fade to yellow in 4 steps of at least
-- 20 ms. Run on the stepped clock the times are the same every run.
assert(vwCreate("record", 64, 48, 0x81) == 0)
host.idle()
vsCreate(1, 64, 48)
spCurrent(0)
spCreate(1)
spEntry(0, 1, 0, 0, 64, 48, 0)
for _, rgb in ipairs { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } } do
  vsClear(1, select(2, calcRGB(rgb[1], rgb[2], rgb[3])))
  assert(vwDisplay() == 0)
end
assert(vwDisplayFade(4, 0xffff00, 20) == 0)
