-- Helpers of the movie scripts: the colour the screen shows at a client point,
-- waiting for one, and the sequence of colours seen over a time.
local m = {}

-- 'R', 'G', 'B' for the test movies' segments, 'K' for black, '?' otherwise.
function m.colour(x, y)
  local r, g, b = host.pixel(x, y)
  if not r then return "?" end
  if r > 150 and g < 90 and b < 90 then return "R" end
  if g > 150 and r < 90 and b < 90 then return "G" end
  if b > 150 and r < 90 and g < 90 then return "B" end
  if r < 40 and g < 40 and b < 40 then return "K" end
  return "?"
end

-- Idles until the point shows the colour; false after ms of real time.
function m.wait_colour(x, y, want, ms)
  local start = host.time()
  repeat
    if m.colour(x, y) == want then return true end
    host.sleep(5)
  until host.time() - start > ms
  return false
end

-- Idles until done() holds; false after ms.
function m.wait(done, ms)
  local start = host.time()
  repeat
    if done() then return true end
    host.sleep(5)
  until host.time() - start > ms
  return false
end

-- The distinct colours the point shows in order (black and mixtures left
-- out) while idling for ms or until stop() holds.
function m.sequence(x, y, ms, stop)
  local seen, start = "", host.time()
  repeat
    local c = m.colour(x, y)
    if c ~= "K" and c ~= "?" and seen:sub(-1) ~= c then seen = seen .. c end
    host.sleep(5)
  until host.time() - start > ms or (stop and stop())
  return seen
end

-- The files of a folder whose names match the Lua pattern.
function m.files(dir, pattern)
  local found = {}
  local p = io.popen("ls -A '" .. dir .. "' 2>/dev/null")
  for name in p:lines() do
    if name:match(pattern) then found[#found + 1] = name end
  end
  p:close()
  return found
end

return m
