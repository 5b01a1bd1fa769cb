-- The pixel kernels' arithmetic, channel by channel, for scripts that check
-- blended pixels: formulas.new(masks) with the display's channel masks (from
-- calcRGB; an empty list in 8 bits, where the kernels draw nothing).
local formulas = {}

function formulas.new(masks)
  local k = { masks = masks, all = 0 }
  for _, m in ipairs(masks) do k.all = k.all | m end

  -- s's and a's channels through fn(s, a, max), put back together.
  function k.per_channel(s, a, fn)
    local v = 0
    for _, m in ipairs(masks) do
      local shift = 0
      while (m >> shift) & 1 == 0 do shift = shift + 1 end
      v = v | (fn((s & m) >> shift, (a & m) >> shift, m >> shift) << shift)
    end
    return v
  end
  -- BlendPercent: percent % of a over s.
  function k.blend(s, a, percent)
    local w = percent * 255 // 100
    if s == a or w == 0 then return s end
    if w == 255 then return a end
    return k.per_channel(s, a, function(sc, ac) return (sc * (255 - w) + ac * w) >> 8 end)
  end
  -- BlendMask: a mask cell of 255 keeps s, 0 gives a.
  function k.masked(s, a, cell)
    if cell == 255 then return s end
    if cell == 0 then return a end
    return k.per_channel(s, a, function(sc, ac) return (ac * (255 - cell) + sc * cell) >> 8 end)
  end
  function k.add(s, a) return k.per_channel(s, a, function(sc, ac, max) return math.min(sc + ac, max) end) end
  function k.sub(s, a) return k.per_channel(s, a, function(sc, ac) return math.max(sc - ac, 0) end) end
  function k.nega(s) return (~s) & k.all end
  return k
end

return formulas
