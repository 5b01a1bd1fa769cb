// DrawTextA's lines, measured with DT_CALCRECT in the fixed-pitch gothic
// face with a 16-pixel em: 8 pixels per ASCII character, 16 per Japanese one.
#include "text_test_support.h"

#include <cstring>

using namespace kgrtest;
using namespace texttest;

namespace {

class WrapTest : public TextSurfaceTest {
protected:
public:
    // Lines and widest line of the text in a rectangle of that width.
    struct Measure {
        int lines;
        LONG width;
        bool operator==(const Measure&) const = default;
    };

protected:
    void SetUp() override {
        TextSurfaceTest::SetUp();
        Prepare(DepthNamed("32"), 32, 32, 0);
        font = std::make_unique<Font>(-16, kMsGothic);
        old = SelectObject(dc, font->get());
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        line = tm.tmHeight;
    }
    void TearDown() override {
        if (dc && old) SelectObject(dc, old);
        TextSurfaceTest::TearDown();
        font.reset();
    }
    Measure Calc(const char* text, LONG width, UINT format = DT_WORDBREAK) {
        RECT r{10, 20, 10 + width, 25};
        int h = DrawTextA(dc, text, -1, &r, format | DT_CALCRECT);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
        EXPECT_EQ(r.bottom - r.top, h);
        EXPECT_EQ(h % line, 0);
        return {h / line, r.right - r.left};
    }
    int line = 0;
    std::unique_ptr<Font> font;
    HGDIOBJ old = nullptr;
};

void PrintTo(const WrapTest::Measure& m, std::ostream* os) { *os << "{lines " << m.lines << ", width " << m.width << "}"; }

}  // namespace

TEST_F(WrapTest, BreaksAtSpacesAndSwallowsThem) {
    struct Case {
        const char* text;
        LONG width;
        Measure expected;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 200, {1, 88}},      // fits: one line, spaces counted
        {"aaa bbb ccc", 56, {2, 56}},       // "aaa bbb" / "ccc"
        {"aaa bbb ccc", 55, {3, 24}},       // one word a line
        {"aaa    bbb", 40, {2, 24}},        // the break takes every space
        {"aaa bbb   ", 56, {1, 56}},        // trailing spaces make no line
        {"  aaa", 200, {1, 40}},            // leading spaces stay
        {"a bb ccc dddd", 32, {3, 32}},     // "a bb" / "ccc" / "dddd"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << c.width);
        EXPECT_EQ(Calc(c.text, c.width), c.expected);
    }
}

TEST_F(WrapTest, BreaksBetweenJapaneseCharactersWithoutSpaces) {
    EXPECT_EQ(Calc(kAiueo, 80), (Measure{1, 80}));
    EXPECT_EQ(Calc(kAiueo, 79), (Measure{2, 64}));
    EXPECT_EQ(Calc(kAiueo, 48), (Measure{2, 48}));
    EXPECT_EQ(Calc(kAiueo, 20), (Measure{5, 16}));
    // Latin words next to Japanese: breaks on either side of a Japanese character.
    std::string mixed = std::string("abc") + kNihongo + "def";  // 24 + 48 + 24
    EXPECT_EQ(Calc(mixed.c_str(), 72), (Measure{2, 72}));   // "abc日本語" / "def"
    EXPECT_EQ(Calc(mixed.c_str(), 60), (Measure{2, 56}));   // "abc日本" / "語def"
}

TEST_F(WrapTest, WordsLongerThanALineBreakBetweenCharacters) {
    EXPECT_EQ(Calc("abcdefghij", 24), (Measure{4, 24}));      // abc def ghi j
    EXPECT_EQ(Calc("xy abcdefghij", 32), (Measure{4, 32}));   // xy / abcd / efgh / ij
    // Narrower than one character: one character a line, never stuck.
    EXPECT_EQ(Calc("abc", 3), (Measure{3, 8}));
    EXPECT_EQ(Calc(kNihongo, 0), (Measure{3, 16}));
    EXPECT_EQ(Calc("ab cd", -50), (Measure{4, 8}));
}

TEST_F(WrapTest, LineBreaksAndFormats) {
    EXPECT_EQ(Calc("ab\ncdef", 200), (Measure{2, 32}));
    EXPECT_EQ(Calc("ab\r\ncdef", 200), (Measure{2, 32}));
    EXPECT_EQ(Calc("ab\r\rcd", 200), (Measure{3, 16}));       // two breaks, an empty line between
    EXPECT_EQ(Calc("ab\n", 200), (Measure{1, 16}));           // a final break starts no line
    EXPECT_EQ(Calc("\n\n", 200), (Measure{2, 0}));
    EXPECT_EQ(Calc("", 200), (Measure{0, 0}));
    // Without DT_WORDBREAK lines only end at breaks.
    EXPECT_EQ(Calc("aaa bbb ccc", 10, 0), (Measure{1, 88}));
    EXPECT_EQ(Calc("aaa\nbbb ccc", 10, 0), (Measure{2, 56}));
    // DT_SINGLELINE: breaks neither end lines nor take room.
    EXPECT_EQ(Calc("ab\r\ncd", 10, DT_SINGLELINE), (Measure{1, 32}));
    EXPECT_EQ(Calc("aaa bbb", 10, DT_SINGLELINE | DT_WORDBREAK), (Measure{1, 56}));
    // '&' marks a prefix unless DT_NOPREFIX; "&&" is one ampersand.
    EXPECT_EQ(Calc("&File", 200), (Measure{1, 32}));
    EXPECT_EQ(Calc("a&&b", 200), (Measure{1, 24}));
    EXPECT_EQ(Calc("&File", 200, DT_NOPREFIX), (Measure{1, 40}));
}

TEST_F(WrapTest, OneLineExtentIgnoresWrapping) {
    const char* text = "a long text that wraps in a narrow box";
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size));
    EXPECT_EQ(size.cx, LONG(std::strlen(text)) * 8);
    EXPECT_EQ(size.cy, line);
    EXPECT_GT(Calc(text, 60).lines, 1);
    // No prefix handling and no line breaks in extents.
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "&a", 2, &size));
    EXPECT_EQ(size.cx, 16);
}

TEST_F(WrapTest, DrawTextReturnsTheHeightItDraws) {
    RECT r{0, 0, 56, 32};
    EXPECT_EQ(DrawTextA(dc, "aaa bbb ccc", -1, &r, DT_WORDBREAK), 2 * line);
    EXPECT_EQ(DrawTextA(dc, "aaa bbb ccc", 7, &r, DT_WORDBREAK), line);  // count in bytes
    EXPECT_EQ(DrawTextA(dc, kAiueo, 4, &r, DT_WORDBREAK), line);
    // With DT_VCENTER or DT_BOTTOM on one line: top of the rectangle to the bottom of the text.
    RECT tall{0, 0, 100, 30};
    EXPECT_EQ(DrawTextA(dc, "ab", -1, &tall, DT_SINGLELINE | DT_VCENTER), (30 - line) / 2 + line);
    EXPECT_EQ(DrawTextA(dc, "ab", -1, &tall, DT_SINGLELINE | DT_BOTTOM), 30);
    EXPECT_EQ(DrawTextA(dc, "ab", -1, &tall, DT_VCENTER), line);  // only for single lines
    EXPECT_EQ(tall.right, 100);  // drawing leaves the rectangle alone
}
