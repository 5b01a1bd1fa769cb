-- host.exit ends the script with its code, also from inside pcall.
local mode = arg[1]
if mode == "code" then
  host.exit(3)
elseif mode == "pcall" then
  pcall(host.exit, 4)
  probeStatus(0) -- any further call ends the script
  error("not reached")
elseif mode == "error" then
  probeStatus(0)
  error("boom in the script")
elseif mode == "type" then
  probeEcho({}, "s", 1)
end
