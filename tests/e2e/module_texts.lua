-- Every Shift-JIS (code page 932) text the end-to-end scripts use, in one place.
-- The module's reports: MESSAGE[n] is message n as the bytes it sends
-- (host.raw_messages), MESSAGE_UTF8[n] the same as host.messages gives it;
-- CATEGORY[n] is category n; report(c, m) and report_utf8(c, m) the whole text.
-- BOX: the module's message boxes (UTF-8, as host.boxes gives them).
-- SAMPLE: other texts scripts send (font names, strings to draw), as bytes,
-- with SAMPLE_UTF8 the same texts as the host shows them.
local texts = {}

texts.CATEGORY = { [0] = "VisualStock", "VisualWindow", "Sprite", "Animation", "Movie", "Vad", "Movie2", "--" }

texts.MESSAGE = {
  [0] = "\x95s\x90\xB3\x82\xC8\x8F\x88\x97\x9D\x82\xF0\x8Ds\x82\xA2\x82\xDC\x82\xB5\x82\xBD\x81B", -- 不正な処理を行いました。
  [1] = "\x95s\x90\xB3\x82\xC8\x92l\x82\xAA\x93n\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81B", -- 不正な値が渡されました。
  [2] = "\x8D\xEC\x90\xAC\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81B", -- 作成に失敗しました。
  [3] = "\x8Ew\x92\xE8\x82\xB3\x82\xEA\x82\xBD\x83C\x83\x93\x83f\x83b\x83N\x83X\x82\xCD\x8A\xF9\x82\xC9\x8Eg\x97p\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81B", -- 指定されたインデックスは既に使用されています。
  [4] = "\x94\xCD\x88\xCD\x8AO\x82\xCC\x83C\x83\x93\x83f\x83b\x83N\x83X\x82\xAA\x8Eg\x97p\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81B", -- 範囲外のインデックスが使用されました。
  [5] = "\x97L\x8C\xF8\x82\xC5\x82\xCD\x82\xC8\x82\xA2\x92l\x82\xAA\x8Eg\x97p\x82\xB3\x82\xEA\x82\xDC\x82\xB5\x82\xBD\x81B", -- 有効ではない値が使用されました。
  [6] = "\x83t\x83@\x83C\x83\x8B\x82\xCC\x93\xC7\x82\xDD\x8D\x9E\x82\xDD\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81B", -- ファイルの読み込みに失敗しました。
  [7] = "\x89\xE6\x91\x9C\x82\xCC\x93]\x91\x97\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81B", -- 画像の転送に失敗しました。
  [8] = "\x95\x9C\x8B\x8C\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81B", -- 復旧に失敗しました。
  [9] = "\x93o\x98^\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81B", -- 登録に失敗しました。
  [10] = "---",
}

texts.MESSAGE_UTF8 = {
  [0] = "不正な処理を行いました。",
  [1] = "不正な値が渡されました。",
  [2] = "作成に失敗しました。",
  [3] = "指定されたインデックスは既に使用されています。",
  [4] = "範囲外のインデックスが使用されました。",
  [5] = "有効ではない値が使用されました。",
  [6] = "ファイルの読み込みに失敗しました。",
  [7] = "画像の転送に失敗しました。",
  [8] = "復旧に失敗しました。",
  [9] = "登録に失敗しました。",
  [10] = "---",
}

function texts.report(category, message)
  return texts.CATEGORY[category] .. "::" .. texts.MESSAGE[message]
end

function texts.report_utf8(category, message)
  return texts.CATEGORY[category] .. "::" .. texts.MESSAGE_UTF8[message]
end

texts.BOX = {
  -- vwCreate asked for a depth the display does not offer.
  SETUP_FAILED = "ディスプレイの設定に失敗しました\n24bitカラーに設定してください",
  -- Another program changed the display to another depth.
  CHANGED = "ディスプレイの設定が変更されました.\nこのアプリケーションは正常に動作しない可能性があります.\n"
    .. "正常に動作させるにはアプリケーションを再起動してください.",
}

texts.SAMPLE = {
  GOTHIC = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E",                   -- ＭＳ ゴシック
  MINCHO = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9",                                     -- ＭＳ 明朝
  NIHONGO = "\x93\xFA\x96\x7B\x8C\xEA",                                                -- 日本語
  HELLO_WORLD = "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x81\x41\x90\xA2\x8A\x45",         -- こんにちは、世界
  OUTSIDE = "\x94\xCD\x88\xCD\x8A\x4F",                                                -- 範囲外
  TEST = "\x83\x65\x83\x58\x83\x67",                                                   -- テスト
  DISPLAY = "\x83\x66\x83\x42\x83\x58\x83\x76\x83\x8C\x83\x43",                              -- ディスプレイ
}

texts.SAMPLE_UTF8 = {
  GOTHIC = "ＭＳ ゴシック",
  MINCHO = "ＭＳ 明朝",
  NIHONGO = "日本語",
  HELLO_WORLD = "こんにちは、世界",
  OUTSIDE = "範囲外",
  TEST = "テスト",
  DISPLAY = "ディスプレイ",
}

return texts
