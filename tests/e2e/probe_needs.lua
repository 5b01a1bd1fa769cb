-- A script that needs a function the module does not export fails (exit 1)
-- with a message that names it; it never passes as skipped.
local t = require "e2e"

t.needs { "probeEcho" }
t.needs { "probeEcho", "probeNotBuilt" }
error("t.needs let a missing function through")
