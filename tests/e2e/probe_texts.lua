-- Texts sent as WM_USER+1 reach host.messages() as UTF-8, once, in order.
local t = require "e2e"
local TEXTS = require "module_texts"

t.list(host.messages(), "nothing yet", {})
probeText("hello", 0)
t.list(host.messages(), "one text", { "hello" })
t.list(host.messages(), "taken", {})

-- Two reports through the module's one buffer are two texts.
t.results("probeSprite", { 1, nil }, probeSprite())
t.list(host.messages(), "reports", {
  TEXTS.report_utf8(2, 4),
  "[ File Open Err] : nothing.bmp",
})

-- The bytes as sent, and the code from lParam.
probeText("Sprite::" .. TEXTS.SAMPLE.OUTSIDE, 5)
local raw = host.raw_messages()
t.eq(#raw, 1, "raw count")
t.eq(raw[1].bytes, "Sprite::" .. TEXTS.SAMPLE.OUTSIDE, "raw bytes")
t.eq(raw[1].text, "Sprite::範囲外", "raw text")
t.eq(raw[1].code, 5, "raw code")
t.list(host.messages(), "raw_messages took them", {})

-- Half-width katakana, a cut-off lead byte and bytes that are no CP932.
probeText("\xB6\xDE", 0)
probeText("ab\x82", 0)
probeText("\xFF", 0)
t.list(host.messages(), "odd bytes", { "ｶﾞ", "ab\u{FFFD}", "\u{FFFD}" })

-- A text sent by the script itself goes the same way.
t.eq(host.send(0x0401, "direct " .. TEXTS.SAMPLE.TEST, 9), 0, "send result")
local direct = host.raw_messages()
t.eq(direct[1].text, "direct テスト", "direct text")
t.eq(direct[1].code, 9, "direct code")

-- Message boxes: text and style, separately from the texts.
probeBox(TEXTS.SAMPLE.DISPLAY)
t.list(host.messages(), "boxes are not texts", {})
local boxes = host.raw_boxes()
t.eq(#boxes, 1, "box count")
t.eq(boxes[1].text, "ディスプレイ", "box text")
t.eq(boxes[1].style, 0x10, "box style")
probeBox("again")
t.list(host.boxes(), "boxes", { "again" })
t.list(host.boxes(), "boxes taken", {})

-- The scripts' table of texts: each byte string converts to its UTF-8 form.
for n = 0, #TEXTS.MESSAGE do
  probeText(TEXTS.MESSAGE[n], 0)
  t.list(host.messages(), "message " .. n, { TEXTS.MESSAGE_UTF8[n] })
end
for name, bytes in pairs(TEXTS.SAMPLE) do
  probeText(bytes, 0)
  t.list(host.messages(), "sample " .. name, { TEXTS.SAMPLE_UTF8[name] })
end

probeText(TEXTS.SAMPLE.OUTSIDE, 0)
