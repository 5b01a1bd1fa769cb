-- Frame animations through the real module: every anm* function, frame
-- sequences over time, cells cut row by row, drawing keyed on the virtual
-- screen's transparent colour, updates presenting what they drew, every report
-- and its order, the network loader, pack archives and malformed files.
--
--   kgr run module_animation.lua --display 1024x768xBITS -- OUT BITS KGR
local t = require "e2e"
local A = require "anim_support"

local out, bits, kgr = arg[1], tonumber(arg[2] or "32"), arg[3] or "kgr"
assert(os.execute("mkdir -p '" .. out .. "'"))
local function path(name) return out .. "/" .. name end
local reports, report = A.reports, A.report
local function AN(m) return report("Animation", m) end
local function VS(m) return report("VisualStock", m) end

-- ---- before the view: there are no slots ----------------------------------------
t.results("anmIsExist before the view", { 0, 0 }, anmIsExist(0))
reports("anmIsExist before the view", { AN(4) })
t.results("anmPlay before the view", { 1 }, anmPlay(0))
reports("anmPlay before the view", { AN(4), AN(5) })

t.results("vwCreate", { 0 }, vwCreate("animation", 320, 240, 1 | A.MODE_BIT[bits]))
host.idle()
t.texts()
local function rgb(c) return select(2, calcRGB(c[1], c[2], c[3])) end
local BLACK = { 0, 0, 0 }
vwSetBackCol(rgb(BLACK))
vwDisplay()
host.idle()
A.cells(1, rgb)
local C = A.CELL_COLOURS

-- The file of the first walk: (1, cell 0), (2, 500 ms), (1, cell 1).
local walk = A.write(path("walk.anm"), A.file(32, 32, { { 1, 0 }, { 2, 500 }, { 1, 1 } }))

-- ---- entry, queries, position -----------------------------------------------------
t.results("anmEntry", { 0 }, anmEntry(0, 1, walk))
reports("anmEntry", {})
t.results("anmIsExist", { 0, 1 }, anmIsExist(0))
t.results("anmIsPlay after the entry", { 0, 0 }, anmIsPlay(0))
t.results("anmGetWidth", { 0, 32 }, anmGetWidth(0))
t.results("anmGetHeight", { 0, 32 }, anmGetHeight(0))
t.results("anmEntry into a slot in use", { 1 }, anmEntry(0, 1, walk))
reports("anmEntry into a slot in use", { AN(3) })

-- A stopped animation is not drawn.
host.idle(2)
A.near("stopped: nothing drawn", 16, 16, BLACK)

-- ---- the timed walk, looping --------------------------------------------------
t.results("anmPosition", { 0 }, anmPosition(0, 10, 20))
t.results("anmLoop", { 0 }, anmLoop(0, 1))
t.results("anmPlay", { 0 }, anmPlay(0))
t.results("anmIsPlay", { 0, 1 }, anmIsPlay(0))
-- Each idle call that presents runs two updates: the flush's, then the
-- presentation's over the rectangle it presents.
host.idle()  -- cell 0 drawn and presented though nothing was composed; the wait starts
A.near("first update: cell 0", 26, 36, C[1])
A.near("keyed: the transparent colour leaves the background", 12, 22, BLACK)
host.idle(3)  -- the wait is not due: cell 0 stays
A.near("waiting: cell 0", 26, 36, C[1])
A.pass(500)
host.idle()  -- due: cell 0 once more and on; the presentation's update draws cell 1
A.near("the wait passed: cell 1", 26, 36, C[2])
host.idle()  -- cell 0 again, the next wait starts
A.near("looped: cell 0", 26, 36, C[1])
t.results("anmIsPlay while looping", { 0, 1 }, anmIsPlay(0))

-- ---- pause: the frame never changes, play resumes with the next record ------------
t.results("anmPause", { 0 }, anmPause(0))
t.results("anmIsPlay paused", { 0, 0 }, anmIsPlay(0))
A.pass(500)
host.idle(3)
A.near("paused past the wait: cell 0", 26, 36, C[1])
t.results("anmPlay after the pause", { 0 }, anmPlay(0))
host.idle()  -- the wait is due: cell 0, then cell 1
A.near("resumed: cell 1", 26, 36, C[2])

-- ---- without looping: stopped on frame 0 after the last record --------------------
t.results("anmLoop off", { 0 }, anmLoop(0, 0))
host.idle()  -- cell 0, the wait starts
A.pass(500)
host.idle()  -- the wait, then cell 1: the last record handled
A.near("last record: cell 1", 26, 36, C[2])
t.results("anmIsPlay at the end", { 0, 0 }, anmIsPlay(0))
host.idle(2)
A.near("stopped: cell 1 stays", 26, 36, C[2])
t.results("anmPlay again", { 0 }, anmPlay(0))
host.idle()
A.near("played again from frame 0: cell 0", 26, 36, C[1])
t.results("anmStop", { 0 }, anmStop(0))
t.results("anmIsPlay stopped", { 0, 0 }, anmIsPlay(0))
reports("the walk", {})

-- ---- cells row by row: cell 4 of three columns is (32, 32, 64, 64) ----------------
local rows = A.write(path("rows.anm"), A.file(32, 32, { { 1, 4 }, { 2, 100000 } }))
t.results("anmEntry of cell 4", { 0 }, anmEntry(1, 1, rows))
-- Not positioned: drawn at (0, 0).
anmPlay(1)
host.idle()
A.near("cell 4 at (0, 0)", 16, 16, C[5])
A.near("cell 4 keyed", 2, 2, BLACK)
-- anmDelete frees the slot; the next entry succeeds.
t.results("anmDelete", { 0 }, anmDelete(1))
t.results("anmIsExist after anmDelete", { 0, 0 }, anmIsExist(1))
t.results("anmEntry after anmDelete", { 0 }, anmEntry(1, 1, walk))
anmDelete(1)
reports("cells row by row", {})

-- ---- every report and its order ---------------------------------------------------
local cases = {
  { "anmEntry slot 10", { 1 }, function() return anmEntry(10, 1, walk) end, { AN(4) } },
  { "anmEntry slot -1", { 1 }, function() return anmEntry(-1, 1, walk) end, { AN(4) } },
  { "anmEntry virtual screen 1024", { 1 }, function() return anmEntry(2, 1024, walk) end, { VS(4), VS(5) } },
  { "anmEntry empty virtual screen", { 1 }, function() return anmEntry(2, 7, walk) end, { VS(5) } },
  { "anmEntry bad screen and slot", { 1 }, function() return anmEntry(10, 7, walk) end, { VS(5) } },
  { "anmEntry missing file", { 1 }, function() return anmEntry(2, 1, path("none.anm")) end,
    { "[ File Open Err] : " .. path("none.anm"), AN(6) } },
  { "anmEntryPack missing pack", { 1 }, function() return anmEntryPack(2, 1, "walk.anm", path("none.pak")) end,
    { "[ File Open Err ] : " .. path("none.pak"), AN(6) } },
  { "anmDelete slot 10", { 0 }, function() return anmDelete(10) end, { AN(4) } },
  { "anmDelete free slot", { 0 }, function() return anmDelete(3) end, {} },
  { "anmPlay slot 10", { 1 }, function() return anmPlay(10) end, { AN(4), AN(5) } },
  { "anmPlay free slot", { 1 }, function() return anmPlay(3) end, { AN(5) } },
  { "anmStop slot 10", { 1 }, function() return anmStop(10) end, { AN(4), AN(5) } },
  { "anmStop free slot", { 1 }, function() return anmStop(3) end, { AN(5) } },
  { "anmPause slot -5", { 1 }, function() return anmPause(-5) end, { AN(4), AN(5) } },
  { "anmPause free slot", { 1 }, function() return anmPause(3) end, { AN(5) } },
  { "anmLoop slot 10", { 1 }, function() return anmLoop(10, 1) end, { AN(4), AN(5) } },
  { "anmLoop free slot", { 1 }, function() return anmLoop(3, 1) end, { AN(5) } },
  { "anmPosition slot 10", { 1 }, function() return anmPosition(10, 1, 1) end, { AN(4), AN(5) } },
  { "anmPosition free slot", { 1 }, function() return anmPosition(3, 1, 1) end, { AN(5) } },
  { "anmIsPlay slot 10", { 0, 0 }, function() return anmIsPlay(10) end, { AN(4), AN(5) } },
  { "anmIsPlay free slot", { 0, 0 }, function() return anmIsPlay(3) end, { AN(5) } },
  { "anmIsExist slot 10", { 0, 0 }, function() return anmIsExist(10) end, { AN(4) } },
  { "anmIsExist free slot", { 0, 0 }, function() return anmIsExist(3) end, {} },
  { "anmGetWidth slot 10", { 0, 0 }, function() return anmGetWidth(10) end, { AN(4), AN(5) } },
  { "anmGetWidth free slot", { 0, 0 }, function() return anmGetWidth(3) end, { AN(5) } },
  { "anmGetHeight slot 10", { 0, 0 }, function() return anmGetHeight(10) end, { AN(4), AN(5) } },
  { "anmGetHeight free slot", { 0, 0 }, function() return anmGetHeight(3) end, { AN(5) } },
}
for _, c in ipairs(cases) do
  t.results(c[1], c[2], c[3]())
  reports(c[1], c[4])
end

-- ---- the network loader ------------------------------------------------------------
local offered = {}
host.loader(function(name) offered[#offered + 1] = name; return false end)
t.results("anmEntry refused by the loader", { 2 }, anmEntry(2, 1, walk))
t.results("anmEntryPack refused by the loader", { 2 }, anmEntryPack(2, 1, "walk.anm", path("anims.pak")))
reports("refusals", {})
t.list(offered, "names offered", { walk, path("anims.pak") })
t.results("refused: the slot stays free", { 0, 0 }, anmIsExist(2))
host.loader(function() return walk end)
t.results("anmEntry through a rewritten name", { 0 }, anmEntry(2, 1, "elsewhere.anm"))
anmDelete(2)
host.loader(nil)
t.results("anmEntry of a name of 260 bytes", { 1 }, anmEntry(2, 1, string.rep("n", 260)))
reports("a name of 260 bytes", { "[ File Open Err] : " .. string.rep("n", 260) })

-- ---- pack archives ---------------------------------------------------------------
assert(os.execute(string.format("cd '%s' && '%s' pack create anims.pak walk.anm rows.anm >/dev/null", out, kgr)))
t.results("anmEntryPack", { 0 }, anmEntryPack(2, 1, "rows.anm", path("anims.pak")))
t.results("anmGetWidth of the pack entry", { 0, 32 }, anmGetWidth(2))
anmDelete(2)
t.results("anmEntryPack of a missing entry", { 1 }, anmEntryPack(2, 1, "none.anm", path("anims.pak")))
reports("pack entries", { "[ File Open Err ] : none.anm in " .. path("anims.pak"), AN(6) })

-- ---- malformed files: refused with a report, or played without harm ---------------
vsCreate(4, 16, 64)  -- narrower than one 32-pixel cell
local refused = {
  { "shorter than the header", string.pack("<I4i4I4i4", 0, 0, 0, 32) , 1, AN(6) },
  { "empty", "", 1, AN(6) },
  { "negative count", A.file(32, 32, {}, -1), 1, AN(6) },
  { "huge count", A.file(32, 32, { { 1, 0 } }, 0x7FFFFFFF), 1, AN(6) },
  { "one record short", A.file(32, 32, { { 1, 0 }, { 2, 10 } }, 3), 1, AN(6) },
  { "a record cut short", A.file(32, 32, { { 1, 0 } }):sub(1, 20 + 67), 1, AN(6) },
  { "cell width 0", A.file(0, 32, { { 1, 0 } }), 1, AN(1) },
  { "cell height -3", A.file(32, -3, { { 1, 0 } }), 1, AN(1) },
  { "narrower than a cell", A.file(32, 32, { { 1, 0 } }), 4, AN(1) },
}
for i, c in ipairs(refused) do
  local name = A.write(path("bad" .. i .. ".anm"), c[2])
  t.results("anmEntry of a file " .. c[1], { 1 }, anmEntry(3, c[3], name))
  reports("anmEntry of a file " .. c[1], { c[4] })
  t.results("the slot stays free: " .. c[1], { 0, 0 }, anmIsExist(3))
end

-- Accepted: no records; extra bytes; a kind-3 record whose base + spread is 0;
-- unknown kinds; cells outside the virtual screen; a huge cell index.
local played = {
  { "no records", A.file(32, 32, {}) },
  { "bytes after the records", A.file(32, 32, { { 1, 0 } }, nil, "trailing") },
  { "random wait of range 0", A.file(32, 32, { { 1, 2 }, { 3, 0, 0 }, { 3, 5, -5 } }) },
  { "unknown kinds", A.file(32, 32, { { 0, 0 }, { 7, 3 }, { -1, 0 } }) },
  { "cells outside", A.file(32, 32, { { 1, 6 }, { 1, -1 }, { 1, 0x7FFFFFFF }, { 1, -0x80000000 } }) },
}
for i, c in ipairs(played) do
  local name = A.write(path("ok" .. i .. ".anm"), c[2])
  t.results("anmEntry of a file with " .. c[1], { 0 }, anmEntry(3, 1, name))
  anmPosition(3, 200, (i - 1) * 40)
  anmLoop(3, 1)
  anmPlay(3)
  host.idle(8)
  reports("playing a file with " .. c[1], {})
  anmDelete(3)
end
-- A file with no records is never drawn.
A.near("no records: nothing drawn", 216, 16, BLACK)
A.near("bytes after the records: drawn", 216, 56, C[1])

-- ---- a slot keeps its loop flag across anmDelete and anmEntry ------------------------
local short = A.write(path("short.anm"), A.file(32, 32, { { 1, 2 }, { 1, 3 } }))
anmEntry(4, 1, short)
anmLoop(4, 1)
anmDelete(4)
anmEntry(4, 1, short)
anmPosition(4, 100, 0)
anmPlay(4)
host.idle(3)  -- cells 2 and 3 at each idle call: still looping
A.near("loop flag kept across anmDelete", 116, 16, C[4])
t.results("still playing", { 0, 1 }, anmIsPlay(4))
anmDelete(4)
-- ... and its last shown cell: a new entry that waits first draws cell 3.
local waitFirst = A.write(path("wait_first.anm"), A.file(32, 32, { { 2, 100000 }, { 2, 100000 }, { 1, 0 } }))
anmEntry(4, 1, waitFirst)
anmPosition(4, 150, 0)
anmPlay(4)
host.idle()
A.near("the last shown cell is kept", 166, 16, C[4])
anmDelete(4)

-- ---- a presentation draws the animations over what it presents ----------------------
-- The walk waits on cell 0 for a long time; a window repaint presents the whole
-- view from the back surface and draws the animation again on top.
local long = A.write(path("long.anm"), A.file(32, 32, { { 1, 5 }, { 2, 100000 } }))
anmEntry(5, 1, long)
anmPosition(5, 250, 150)
anmPlay(5)
host.idle()
A.near("cell 5 drawn", 266, 166, C[6])
vsCreate(6, 320, 240)
vsClear(6, rgb({ 0, 0, 128 }))
spCurrent(0)
spCreate(1)
spEntry(0, 6, 0, 0, 320, 240, 0)  -- a sprite over the whole view
vwDisplay()  -- the whole view recomposed: the waiting animation is drawn over it
A.near("recomposed around the animation", 5, 5, { 0, 0, 128 })
A.near("the waiting animation drawn over the composed frame", 266, 166, C[6])
host.send(0x000F, 0, 0)  -- WM_PAINT
host.idle()
A.near("repainted: still there", 266, 166, C[6])
reports("presentation", {})
host.screenshot(path("animation.png"))
print("animation checks passed")
