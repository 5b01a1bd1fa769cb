-- The blending transitions' pixels between their presents, exactly as the
-- percentage and mask blend kernels compute them, at one depth of 16, 24 or
-- 32 bits (16 also 5-5-5): fade levels, blend levels, melt cells, format
-- states.
--
--   KGR_CLOCK=stepped kgr run transition_pixels.lua --display 1024x768xBITS -- OUT BITS
local t = require "e2e"
local scene = require "transition_scene"

local out, bits = arg[1], tonumber(arg[2])
assert(os.execute("mkdir -p '" .. out .. "'"))
local W, H = scene.W, scene.H
local OLD, NEW, FILL = scene.OLD, scene.NEW, 4

scene.open(bits)
spCurrent(0)
t.results("spCreate", { 0 }, spCreate(4))
scene.picture(OLD, 200, 40, 0)
scene.picture(NEW, 16, 100, 250)
scene.picture(FILL, 240, 220, 20)
-- The pixel values, and the window showing them as the kernels' results are shown.
local OLD_V, NEW_V, FILL_V = scene.colour(200, 40, 0), scene.colour(16, 100, 250), scene.colour(240, 220, 20)
for _, c in ipairs { { FILL, FILL_V }, { NEW, NEW_V }, { OLD, OLD_V } } do
  scene.settle(c[1])
  scene.same_rgb(scene.rgb(1, 1), scene.shown(c[2]), "the window shows pixel value " .. c[2])
end
local OLD_RGB, NEW_RGB = scene.shown(OLD_V), scene.shown(NEW_V)

local function old_then_new()
  scene.settle(OLD)
  scene.show(NEW)
end
local function expect(frame, j, rgb, what) scene.same_rgb(frame.px[j], rgb, what) end

-- ---- vwDisplayFade: levels (i x (25500 / steps)) >> 8, the last 100 -------------------------
do
  scene.settle(OLD)
  local frames = scene.capture({ { 3, 3 }, { W - 1, H - 1 } },
    function() vwDisplayFade(10, scene.colour(240, 220, 20), 0) end)
  local levels = { 9, 19, 29, 39, 49, 59, 69, 79, 89, 100 }
  t.eq(#frames, 10, "fade presents")
  for i, level in ipairs(levels) do
    local want = scene.percent(FILL_V, OLD_V, level)
    expect(frames[i], 1, want, "fade step " .. i .. " at " .. level .. " %")
    expect(frames[i], 2, want, "fade step " .. i .. " in the far corner")
  end
  vwDisplay()
  host.presents()
end

-- ---- vwDisplayBlend: levels i x (100 / steps), the last 100 ----------------------------------
for _, case in ipairs { { 3, { 33, 66, 100 } }, { 7, { 14, 28, 42, 56, 70, 84, 100 } } } do
  old_then_new()
  local frames = scene.capture({ { 3, 3 } }, function() vwDisplayBlend(case[1], 0) end)
  t.eq(#frames, case[1], "blend presents")
  for i, level in ipairs(case[2]) do
    expect(frames[i], 1, scene.percent(NEW_V, OLD_V, level), "blend " .. case[1] .. " step " .. i .. " at " .. level .. " %")
  end
end

-- ---- vwDisplayMelt: 25, 50, 75, 100 % in successive frames, cell by cell ---------------------
do
  old_then_new()
  -- 5 x 5 cells of 25 x 19 pixels, seeded in the centre cell (2, 2).
  local points = { { 50, 38 }, { 74, 56 }, { 75, 47 }, { 100, 47 }, { 62, 20 } }
  local dist = { 0, 0, 1, 2, 1 }
  local frames = scene.capture(points, function() vwDisplayMelt(25, 19, 0x20, 0, 0, 0) end)
  t.eq(#frames, 9, "melt presents")
  for f = 1, 9 do
    for j, d in ipairs(dist) do
      local stage = f - d  -- 1 in the frame the cell starts
      local want = OLD_RGB
      if stage >= 4 then want = NEW_RGB
      elseif stage >= 1 then want = scene.percent(NEW_V, OLD_V, stage * 25) end
      expect(frames[f], j, want, "melt frame " .. f .. ", point " .. j .. " (" .. d .. " cells away)")
    end
  end
end

-- ---- vwDisplayFormat: states 48, 96, 144, 192, 255 from the frame of the level ----------------
local STATES = { 48, 96, 144, 192, 255 }
local function state(frame, level)
  local stage = frame - level  -- 1 in the frame k = level
  if stage < 1 then return 0 end
  return STATES[math.min(stage, 5)]
end
do
  local half = out .. "/half.msk"
  scene.mask_file(half, W, H, function(x) return x < 64 and 255 or 0 end)
  old_then_new()
  local frames = scene.capture({ { 10, 10 }, { 100, 10 } }, function() vwDisplayFormat(0x20, 0, half) end)
  t.eq(#frames, 6, "format inverted presents")
  for f = 1, 6 do
    -- Inverted, the white half is level 0 and the black half level 1.
    expect(frames[f], 1, scene.mask(OLD_V, NEW_V, state(f, 0)), "format inverted frame " .. f .. ", white half")
    expect(frames[f], 2, scene.mask(OLD_V, NEW_V, state(f, 1)), "format inverted frame " .. f .. ", black half")
  end
  -- Sixteen levels: the byte x + 8 of column x shifted right by 4.
  local ramp = out .. "/ramp.msk"
  scene.mask_file(ramp, W, H, function(x) return (x * 2) % 256 end)
  old_then_new()
  local xs = { 0, 15, 16, 40, 100, 127 }
  local points = {}
  for i, x in ipairs(xs) do points[i] = { x, 50 } end
  frames = scene.capture(points, function() vwDisplayFormat(3, 0, ramp) end)
  t.eq(#frames, 20, "format mode 3 presents")
  for f = 1, 20 do
    for j, x in ipairs(xs) do
      local level = ((x * 2) % 256) >> 4
      expect(frames[f], j, scene.mask(OLD_V, NEW_V, state(f, level)), "format mode 3 frame " .. f .. " at column " .. x)
    end
  end
end
t.list(host.messages(), "no reports", {})
