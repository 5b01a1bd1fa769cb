-- Texts sent as WM_USER+1 reach host.messages() as UTF-8, once, in order.
local t = require "e2e"

t.list(host.messages(), "nothing yet", {})
probeText("hello", 0)
t.list(host.messages(), "one text", { "hello" })
t.list(host.messages(), "taken", {})

-- Two reports through the module's one buffer are two texts.
t.results("probeSprite", { 1, nil }, probeSprite())
t.list(host.messages(), "reports", {
  "Sprite::範囲外のインデックスが使用されました。",
  "[ File Open Err] : nothing.bmp",
})

-- The bytes as sent, and the code from lParam.
probeText("Sprite::\x94\xCD\x88\xCD\x8A\x4F", 5)
local raw = host.raw_messages()
t.eq(#raw, 1, "raw count")
t.eq(raw[1].bytes, "Sprite::\x94\xCD\x88\xCD\x8A\x4F", "raw bytes")
t.eq(raw[1].text, "Sprite::範囲外", "raw text")
t.eq(raw[1].code, 5, "raw code")
t.list(host.messages(), "raw_messages took them", {})

-- Half-width katakana, a cut-off lead byte and bytes that are no CP932.
probeText("\xB6\xDE", 0)
probeText("ab\x82", 0)
probeText("\xFF", 0)
t.list(host.messages(), "odd bytes", { "ｶﾞ", "ab\u{FFFD}", "\u{FFFD}" })

-- A text sent by the script itself goes the same way.
t.eq(host.send(0x0401, "direct \x83\x65\x83\x58\x83\x67", 9), 0, "send result")
local direct = host.raw_messages()
t.eq(direct[1].text, "direct テスト", "direct text")
t.eq(direct[1].code, 9, "direct code")

-- Message boxes: text and style, separately from the texts.
probeBox("\x83\x66\x83\x42\x83\x58\x83\x76\x83\x8C\x83\x43")
t.list(host.messages(), "boxes are not texts", {})
local boxes = host.raw_boxes()
t.eq(#boxes, 1, "box count")
t.eq(boxes[1].text, "ディスプレイ", "box text")
t.eq(boxes[1].style, 0x10, "box style")
probeBox("again")
t.list(host.boxes(), "boxes", { "again" })
t.list(host.boxes(), "boxes taken", {})

probeText("\x94\xCD\x88\xCD\x8A\x4F", 0)
