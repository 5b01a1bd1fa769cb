-- Sprite chip animations through the real module: every vad* function, chip
-- sequences over idle ticks, what reaches the screen at the next composition,
-- every report and text and their order, links that outlive their sprite, the
-- network loader, pack archives and malformed files.
--
--   kgr run module_vad.lua --display 1024x768xBITS -- OUT BITS KGR
local t = require "e2e"
local A = require "anim_support"

local out, bits, kgr = arg[1], tonumber(arg[2] or "32"), arg[3] or "kgr"
assert(os.execute("mkdir -p '" .. out .. "'"))
local function path(name) return out .. "/" .. name end
local reports, report = A.reports, A.report
local function VAD(m) return report("Vad", m) end
local function SP(m) return report("Sprite", m) end
-- The two texts of the chip animation, as Shift-JIS bytes.
local NO_CHIPS = "Chip\x90\xDD\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xC8\x82\xA2Sprite"
local NO_SPRITE = "\x83\x58\x83\x76\x83\x89\x83\x43\x83\x67\x82\xAA\x90\xDD\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2"
    .. "\x82\xDC\x82\xB9\x82\xF1"

-- Before the view the slots exist; a file can be loaded but not linked.
local seq = A.write(path("seq.anm"), A.file(24, 12, { { 1, 0 }, { 2, 300 }, { 1, 1 }, { 2, 300 } }))
t.results("vadCreate before the view", { 0 }, vadCreate(0, seq))
t.results("vadRelease before the view", { 0 }, vadRelease(0))

t.results("vwCreate", { 0 }, vwCreate("vad", 320, 240, 1 | A.MODE_BIT[bits]))
host.idle()
t.texts()
local function rgb(c) return select(2, calcRGB(c[1], c[2], c[3])) end
local BLACK = { 0, 0, 0 }
local CHIP = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 0 } }
vwSetBackCol(rgb(BLACK))
-- Virtual screen 2: four 16 x 16 chips in a row. 3: no chips.
vsCreate(2, 64, 16)
for i, c in ipairs(CHIP) do vsBox(2, (i - 1) * 16, 0, 16, 16, rgb(c), 1) end
vsChip(2, 16, 16)
vsCreate(3, 16, 16)
vsClear(3, rgb({ 255, 255, 255 }))
spCurrent(0)
spCreate(8)
spEntryChip(0, 2, 2, 0)
spPosition(0, 50, 50)
spEntry(1, 3, 0, 0, 16, 16, 0)
vwDisplay()
host.idle()
reports("set-up", {})

local function chip(s) return select(2, spGetChip(s or 0)) end

-- ---- the looping sequence, tick by tick ---------------------------------------------
t.results("vadCreate", { 0 }, vadCreate(0, seq))
t.results("vadIsExist", { 0, 1 }, vadIsExist(0))
t.results("vadGetWidth", { 0, 24 }, vadGetWidth(0))
t.results("vadGetHeight", { 0, 12 }, vadGetHeight(0))
t.results("vadIsPlay loaded", { 0, 0 }, vadIsPlay(0))
t.results("vadGetSprite without a sprite", { 1, -1 }, vadGetSprite(0))
t.results("vadPlay without a sprite", { 1 }, vadPlay(0))
reports("vadPlay without a sprite", { VAD(0), NO_SPRITE })
t.results("vadSetSprite", { 0 }, vadSetSprite(0, 0))
t.results("vadGetSprite", { 0, 0 }, vadGetSprite(0))
t.results("vadLoop", { 0 }, vadLoop(0, 1))
t.results("vadPlay", { 0 }, vadPlay(0))
t.results("vadIsPlay", { 0, 1 }, vadIsPlay(0))
t.eq(chip(), 2, "not stepped yet")
host.idle()  -- record 0: chip 0, the 300 ms wait begins
t.eq(chip(), 0, "tick 1 shows chip 0")
A.near("the chip is not composed by the idle tick", 58, 58, CHIP[3])
vwDisplay()
A.near("the next composition shows chip 0", 58, 58, CHIP[1])
host.idle(3)
t.eq(chip(), 0, "waiting: chip 0")
A.pass(300)
host.idle()  -- the wait passes
t.eq(chip(), 0, "the wait passed: still chip 0")
host.idle()  -- record 2: chip 1, the second wait begins
t.eq(chip(), 1, "then chip 1")
vwDisplay()
A.near("chip 1 on the screen", 58, 58, CHIP[2])
host.idle(2)
t.eq(chip(), 1, "second wait: chip 1")
A.pass(300)
host.idle(2)  -- past the end: record 0 again, chip 0
t.eq(chip(), 0, "looped: chip 0")
t.results("vadIsPlay while looping", { 0, 1 }, vadIsPlay(0))

-- ---- stop and resume from the current record ----------------------------------------
t.results("vadStop", { 0 }, vadStop(0))
t.results("vadIsPlay stopped", { 0, 0 }, vadIsPlay(0))
A.pass(300)
host.idle(3)
t.eq(chip(), 0, "stopped: nothing steps")
t.results("vadPlay resumes", { 0 }, vadPlay(0))
host.idle()  -- the wait counts from the play
t.eq(chip(), 0, "resumed inside the wait")
A.pass(300)
host.idle(2)
t.eq(chip(), 1, "resumed: chip 1")

-- ---- without looping: stopped past the end, the sprite keeps chip 1 -----------------
t.results("vadLoop off", { 0 }, vadLoop(0, 0))
A.pass(300)
host.idle()  -- past the last record
t.results("vadIsPlay at the end", { 0, 0 }, vadIsPlay(0))
t.eq(chip(), 1, "the sprite keeps chip 1")
t.results("vadPlay past the end", { 0 }, vadPlay(0))
host.idle(3)
t.eq(chip(), 1, "past the end: nothing happens")
t.results("vadCreate loads anew", { 0 }, vadCreate(0, seq))
t.results("vadGetSprite after vadCreate", { 1, -1 }, vadGetSprite(0))
reports("the sequence", {})

-- ---- a new sprite while playing goes on from the current record ---------------------
spEntryChip(2, 2, 3, 0)
vadSetSprite(0, 0)
vadLoop(0, 1)
vadPlay(0)
host.idle()  -- chip 0 on sprite 0, the wait begins
t.results("vadSetSprite while playing", { 0 }, vadSetSprite(0, 2))
A.pass(300)
host.idle(2)  -- the wait passes, then chip 1 on sprite 2
t.eq(chip(2), 1, "the new sprite takes the next chip")
t.eq(chip(0), 0, "the old sprite keeps its chip")

-- ---- links that outlive their sprite --------------------------------------------------
-- The slot drives the sprite by plane and number: a deleted sprite is passed
-- over, a sprite entered again at that number is driven.
spDelete(2)
A.pass(300)
host.idle(6)
spEntryChip(2, 2, 3, 0)
A.pass(300)
host.idle(4)
t.eq(chip(2) < 2, true, "a sprite entered again at the number is driven")
spCurrent(1)
spCreate(2)
spCurrent(0)
spRelease()  -- plane 0's table is gone
A.pass(300)
host.idle(4)
spCreate(2)  -- fewer records than the linked number
A.pass(300)
host.idle(4)
spCreate(8)
spEntryChip(0, 2, 3, 0)
spPosition(0, 50, 50)
spEntry(1, 3, 0, 0, 16, 16, 0)
vadSetSprite(0, 0)
vsRelease(2)  -- the sprite's virtual screen released
A.pass(300)
host.idle(4)
vsCreate(2, 64, 16)
for i, c in ipairs(CHIP) do vsBox(2, (i - 1) * 16, 0, 16, 16, rgb(c), 1) end
vsChip(2, 16, 16)
reports("stale links", {})
vadRelease(0)

-- ---- a chip the virtual screen does not have: reported there, the slot moves on -----
local far = A.write(path("far.anm"), A.file(16, 16, { { 1, 9 }, { 1, 3 } }))
spChip(0, 2)
vadCreate(5, far)
vadSetSprite(5, 0)
vadPlay(5)
host.idle()
reports("chip 9 of four", { report("VisualStock", 1) })
t.eq(chip(), 2, "chip 9 not shown")
host.idle()
t.eq(chip(), 3, "moved on to chip 3")
vadRelease(5)

-- ---- every report and its order --------------------------------------------------
vadCreate(7, seq)
local cases = {
  { "vadCreate 128", { 1 }, function() return vadCreate(128, seq) end, { VAD(4) } },
  { "vadCreate -1", { 1 }, function() return vadCreate(-1, seq) end, { VAD(4) } },
  { "vadCreate missing file", { 1 }, function() return vadCreate(8, path("none.anm")) end,
    { "[ File Open Err] : " .. path("none.anm") } },
  { "vadCreatePack missing pack", { 1 }, function() return vadCreatePack(8, "seq.anm", path("none.pak")) end,
    { "[ File Open Err ] : " .. path("none.pak") } },
  { "vadRelease 200", { 1 }, function() return vadRelease(200) end, {} },
  { "vadRelease free slot", { 1 }, function() return vadRelease(8) end, {} },
  { "vadSetSprite slot 128", { 1 }, function() return vadSetSprite(128, 0) end, { VAD(4) } },
  { "vadSetSprite free slot", { 1 }, function() return vadSetSprite(8, 0) end, { VAD(5) } },
  { "vadSetSprite sprite 8", { 1 }, function() return vadSetSprite(7, 8) end, { SP(4) } },
  { "vadSetSprite sprite -1 and slot 128", { 1 }, function() return vadSetSprite(128, -1) end, { SP(4) } },
  { "vadSetSprite no chips", { 1 }, function() return vadSetSprite(7, 1) end, { VAD(1), NO_CHIPS } },
  { "vadSetSprite free record", { 1 }, function() return vadSetSprite(7, 5) end, { VAD(1), NO_CHIPS } },
  { "vadGetSprite 128", { 1, -1 }, function() return vadGetSprite(128) end, { VAD(4) } },
  { "vadGetSprite free slot", { 1, -1 }, function() return vadGetSprite(8) end, { VAD(5) } },
  { "vadLoop 128", { 1 }, function() return vadLoop(128, 1) end, { VAD(4) } },
  { "vadLoop free slot", { 1 }, function() return vadLoop(8, 1) end, { VAD(5) } },
  { "vadPlay 128", { 1 }, function() return vadPlay(128) end, { VAD(4) } },
  { "vadPlay free slot", { 1 }, function() return vadPlay(8) end, { VAD(5) } },
  { "vadPlay no sprite", { 1 }, function() return vadPlay(7) end, { VAD(0), NO_SPRITE } },
  { "vadStop -3", { 1 }, function() return vadStop(-3) end, { VAD(4) } },
  { "vadStop free slot", { 1 }, function() return vadStop(8) end, { VAD(5) } },
  { "vadIsPlay 128", { 1, 0 }, function() return vadIsPlay(128) end, { VAD(4) } },
  { "vadIsPlay free slot", { 1, 0 }, function() return vadIsPlay(8) end, { VAD(5) } },
  { "vadIsExist 128", { 0, 0 }, function() return vadIsExist(128) end, {} },
  { "vadIsExist -1", { 0, 0 }, function() return vadIsExist(-1) end, {} },
  { "vadIsExist free slot", { 0, 0 }, function() return vadIsExist(8) end, {} },
  { "vadGetWidth 128", { 1, 0 }, function() return vadGetWidth(128) end, { VAD(4) } },
  { "vadGetWidth free slot", { 1, 0 }, function() return vadGetWidth(8) end, { VAD(5) } },
  { "vadGetHeight 128", { 1, 0 }, function() return vadGetHeight(128) end, { VAD(4) } },
  { "vadGetHeight free slot", { 1, 0 }, function() return vadGetHeight(8) end, { VAD(5) } },
}
for _, c in ipairs(cases) do
  t.results(c[1], c[2], c[3]())
  reports(c[1], c[4])
end
spCurrent(3)
t.results("vadSetSprite on plane 3", { 1 }, vadSetSprite(7, 0))
reports("vadSetSprite on plane 3", { SP(4) })
spCurrent(0)

-- ---- vadRelease(-1) frees every slot in use --------------------------------------------
vadCreate(3, seq)
vadCreate(90, seq)
t.results("vadRelease(-1)", { 0 }, vadRelease(-1))
for _, i in ipairs({ 3, 7, 90 }) do t.results("freed " .. i, { 0, 0 }, vadIsExist(i)) end
t.results("vadRelease(-1) with nothing in use", { 0 }, vadRelease(-1))
reports("vadRelease(-1)", {})

-- ---- the network loader and pack archives ------------------------------------------
local offered = {}
host.loader(function(name) offered[#offered + 1] = name; return false end)
t.results("vadCreate refused", { 2 }, vadCreate(4, seq))
t.results("vadCreatePack refused", { 2 }, vadCreatePack(4, "seq.anm", path("chips.pak")))
t.results("vadCreate 128 refused before the index check", { 2 }, vadCreate(128, seq))
reports("refusals", {})
t.list(offered, "names offered", { seq, path("chips.pak"), seq })
host.loader(nil)
assert(os.execute(string.format("cd '%s' && '%s' pack create chips.pak seq.anm >/dev/null", out, kgr)))
t.results("vadCreatePack", { 0 }, vadCreatePack(4, "seq.anm", path("chips.pak")))
t.results("vadGetWidth of the pack entry", { 0, 24 }, vadGetWidth(4))
t.results("vadCreatePack of a missing entry", { 1 }, vadCreatePack(4, "none.anm", path("chips.pak")))
reports("pack entries", { "[ File Open Err ] : none.anm in " .. path("chips.pak") })
t.results("a failed vadCreate leaves the slot free", { 0, 0 }, vadIsExist(4))

-- ---- malformed files ---------------------------------------------------------------
local refused = {
  { "shorter than the header", string.pack("<I4i4I4", 0, 1, 0) },
  { "negative count", A.file(16, 16, {}, -7) },
  { "huge count", A.file(16, 16, { { 1, 0 } }, 0x40000000) },
  { "one record short", A.file(16, 16, { { 1, 0 } }, 2) },
}
for i, c in ipairs(refused) do
  local name = A.write(path("bad" .. i .. ".anm"), c[2])
  t.results("vadCreate of a file " .. c[1], { 1 }, vadCreate(6, name))
  reports("vadCreate of a file " .. c[1], { VAD(6) })
  t.results("left free: " .. c[1], { 0, 0 }, vadIsExist(6))
end
-- An empty file is refused by the memory file itself, without a text.
t.results("vadCreate of an empty file", { 1 }, vadCreate(6, A.write(path("empty.anm"), "")))
reports("vadCreate of an empty file", {})
-- Accepted and played without harm: cell size 0, no records, random waits of range 0.
local played = {
  { "cell size 0", A.file(0, -1, { { 1, 1 }, { 2, 0 } }) },
  { "no records", A.file(16, 16, {}) },
  { "random waits of range 0", A.file(16, 16, { { 1, 1 }, { 3, 0, 0 }, { 3, 4, -4 }, { 9, 9 } }) },
}
for i, c in ipairs(played) do
  local name = A.write(path("ok" .. i .. ".anm"), c[2])
  t.results("vadCreate of a file with " .. c[1], { 0 }, vadCreate(6, name))
  vadSetSprite(6, 0)
  vadLoop(6, 1)
  vadPlay(6)
  host.idle(10)
  reports("playing a file with " .. c[1], {})
end
vadRelease(-1)
vwDisplay()
host.screenshot(path("vad.png"))
print("vad checks passed")
