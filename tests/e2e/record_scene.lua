-- What `kgr run --record` is tested with: after the view's own first
-- presents, three plain presents of a 64x48 view in red, green and blue, then
-- a fade to yellow in 4 steps of at least 20 ms. On the stepped clock the
-- times are the same every run.
assert(vwCreate("record", 64, 48, 0x81) == 0)
host.idle()
spCurrent(0)
spCreate(1)
for i, rgb in ipairs { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 } } do
  vsCreate(i, 64, 48)
  vsClear(i, select(2, calcRGB(rgb[1], rgb[2], rgb[3])))
  if i > 1 then spDelete(0) end
  spEntry(0, i, 0, 0, 64, 48, 0)
  assert(vwDisplay() == 0)
end
assert(vwDisplayFade(4, 0xffff00, 20) == 0)
