-- Renders the script reference (functions.lua) for kgr help, kgr help --markdown
-- and kgr stubs. Called as render(R, mode, name) -> text, or nil and an error.
local R, mode, name = ...

local out = {}
local function w(...) for i = 1, select("#", ...) do out[#out + 1] = select(i, ...) end end

local function report_text(r)
  if r.text then return r.text, nil end
  local m = R.MESSAGE[r[2]]
  return R.CATEGORY[r[1]] .. "::" .. m[1], string.format("category %d, message %d: %s", r[1], r[2], m[2])
end

local function signature(e)
  local names = {}
  for i, a in ipairs(e.args) do names[i] = a[1] end
  return e.name .. "(" .. table.concat(names, ", ") .. ")"
end

local function status_lines(e)
  local lines = {}
  if e.host then return lines end
  for s = 0, 2 do
    if e.status and e.status[s] then lines[#lines + 1] = { s, e.status[s] } end
  end
  return lines
end

-- One entry as plain text for the terminal.
local function entry_text(e)
  w(signature(e), "\n  ", e.about, "\n")
  if #e.args > 0 then
    w("arguments:\n")
    for _, a in ipairs(e.args) do
      w(string.format("  %-12s %-8s %s\n", a[1], a[2], a[3]))
    end
  end
  if e.host then
    w("returns: ", e.result or "nothing", "\n")
  else
    w("returns: status", e.result and (", " .. e.result) or " (no result)", "\n")
    for _, l in ipairs(status_lines(e)) do w(string.format("  status %d  %s\n", l[1], l[2])) end
  end
  if e.reports and #e.reports > 0 then
    w("reports:\n")
    for _, r in ipairs(e.reports) do
      local text, english = report_text(r)
      w("  ", text, english and (" (" .. english .. ")") or "", "\n      ", r.when or r[3], "\n")
    end
  end
  w("example:\n  ", e.example, "\n")
end

local function list_text()
  w("Script functions and host calls, by group (kgr help NAME for one of them):\n")
  for _, g in ipairs(R.groups) do
    w("\n", g.title, "\n")
    for _, n in ipairs(g.names) do
      w(string.format("  %-22s %s\n", n, R.entries[n].about))
    end
  end
end

local function md_escape(s) return (s:gsub("|", "\\|")) end

local function anchor(n) return (n:lower():gsub("[^%w]", "")) end

local function markdown()
  w("# Script reference\n\n",
    "<!-- Made by `kgr help --markdown` from host/reference/functions.lua; edit that file, not this one. -->\n\n",
    "Every script function of the module is a Lua global in `kgr run`. It returns two values: the status\n",
    "(0 success, 1 failure, 2 the loader refused a file) and its result (nil for a function without one).\n",
    "On a ",
    "bad argument the module sends a report, a category and a message, which `host.messages()` lists in\n",
    "UTF-8 and `kgr run` prints; a report does not stop the script.\n\n",
    "```lua\nlocal status, width = vsGetWidth(1)\nif status ~= 0 then\n  for _, text in ipairs(host.messages()) do print(text) end   -- takes the reports sent so far\nend\n```\n\n",
    "## Limits\n\n", R.limits, "\n",
    "## Reports\n\n| message | Japanese, as sent (Shift-JIS) | English |\n|---|---|---|\n")
  for i = 0, #R.MESSAGE do w(string.format("| %d | %s | %s |\n", i, R.MESSAGE[i][1], R.MESSAGE[i][2])) end
  w("\nCategories: ")
  local cats = {}
  for i = 0, #R.CATEGORY do cats[#cats + 1] = string.format("%d `%s`", i, R.CATEGORY[i]) end
  w(table.concat(cats, ", "), ". A report reads `Category::message`, e.g. `Sprite::",
    R.MESSAGE[4][1], "`.\n\n## Contents\n\n")
  for _, g in ipairs(R.groups) do
    local links = {}
    for _, n in ipairs(g.names) do links[#links + 1] = string.format("[%s](#%s)", n, anchor(n)) end
    w("- **", g.title, "**: ", table.concat(links, ", "), "\n")
  end
  for _, g in ipairs(R.groups) do
    w("\n## ", g.title, "\n\n", (g.intro:gsub("\n", " ")), "\n")
    for _, n in ipairs(g.names) do
      local e = R.entries[n]
      w("\n### ", n, "\n\n`", signature(e), "`: ", e.about, "\n\n")
      if #e.args > 0 then
        w("| argument | kind | meaning |\n|---|---|---|\n")
        for _, a in ipairs(e.args) do w("| ", a[1], " | ", a[2], " | ", md_escape(a[3]), " |\n") end
        w("\n")
      end
      if e.host then
        w("Returns: ", e.result or "nothing", ".\n")
      else
        w("Result: ", e.result or "none", ".\n\n")
        for _, l in ipairs(status_lines(e)) do w("- status ", l[1], ": ", l[2], "\n") end
      end
      if e.reports and #e.reports > 0 then
        w("\nReports:\n\n")
        for _, r in ipairs(e.reports) do
          local text, english = report_text(r)
          w("- `", text, "`", english and (" (" .. english .. ")") or "", ": ", r.when or r[3], "\n")
        end
      end
      w("\n```lua\n", e.example, "\n```\n")
    end
  end
end

local function lua_type(kind)
  return (kind:gsub("^int$", "integer"))
end

local function stubs()
  w("---@meta\n-- Lua annotations of the kgr script functions and host calls, made by `kgr stubs`.\n",
    "-- Point the editor's Lua language server at this file (.luarc.json \"workspace.library\").\n\n")
  w("---@class kgr.host\nhost = {}\n")
  for _, g in ipairs(R.groups) do
    w("\n-- ", g.title, "\n")
    for _, n in ipairs(g.names) do
      local e = R.entries[n]
      w("\n---", e.about, "\n")
      for _, a in ipairs(e.args) do
        local t = lua_type(a[2])
        local optional = t:sub(-1) == "?"
        if optional then t = t:sub(1, -2) end
        w("---@param ", a[1], optional and "? " or " ", t, " ", (a[3]:gsub("\n", " ")), "\n")
      end
      if e.host then
        if e.result then w("---@return any ... ", e.result, "\n") end
      else
        local lines = {}
        for _, l in ipairs(status_lines(e)) do lines[#lines + 1] = l[1] .. " " .. l[2] end
        w("---@return integer status ", table.concat(lines, "; "), "\n")
        local rt = (e.result and e.result:find("\"\"")) and "string" or "integer"
        w("---@return ", rt, " result ", e.result or "none (0)", "\n")
      end
      w("function ", n, "(")
      local names = {}
      for i, a in ipairs(e.args) do names[i] = a[1] end
      w(table.concat(names, ", "), ") end\n")
    end
  end
end

if mode == "list" then
  list_text()
elseif mode == "entry" then
  local e = R.entries[name] or R.entries["host." .. name]
  if not e then return nil, "no function or host call named '" .. name .. "' (kgr help lists them)" end
  entry_text(e)
elseif mode == "markdown" then
  markdown()
elseif mode == "stubs" then
  stubs()
elseif mode == "names" then
  for _, g in ipairs(R.groups) do for _, n in ipairs(g.names) do w(n, "\n") end end
else
  return nil, "unknown mode " .. tostring(mode)
end
return table.concat(out)
