// Drawn text: where DrawTextA and TextOutA put pixels, in which colours, and
// how bad bytes, bold, italic, smoothing and the background mode show.
#include "text_test_support.h"

#include <climits>
#include <cstring>

namespace kgr::platform {
// Tests read this count before and after some drawing and use the difference, so its value at the
// start does not matter.
std::size_t GlyphRenderCount();
}

using namespace kgrtest;
using namespace texttest;

namespace {

constexpr DWORD kKey32 = 0xFF00FF;  // a colour key as pictures use it

class DrawDepthTest : public TextSurfaceTest, public testing::WithParamInterface<Depth> {
protected:
    void SetUp() override {
        TextSurfaceTest::SetUp();
        // The background is black in the raw form of the depth under test, and the text is drawn
        // in another colour, so every changed pixel counts as ink.
        Prepare(GetParam(), 160, 48, RawColour(GetParam(), Black));
    }
};

class DrawTest : public TextSurfaceTest {
protected:
    void SetUp() override {
        TextSurfaceTest::SetUp();
        // The smoothing setting is global and outlives a test, so it is saved here and put back in
        // TearDown. Switching it off gives the tests plain one-colour glyphs unless they ask for
        // more.
        smoothing = kgrGetFontSmoothing();
        kgrSetFontSmoothing(FALSE);
        Prepare(DepthNamed("32"), 160, 48, kKey32);
    }
    void TearDown() override {
        TextSurfaceTest::TearDown();
        kgrSetFontSmoothing(smoothing);
    }
    BOOL smoothing = FALSE;
};

RECT Shift(RECT r, LONG dx, LONG dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

}  // namespace

// Found by argument lookup next to RECT itself.
bool operator==(const RECT& a, const RECT& b) {
    // These two functions stand outside the unnamed namespace on purpose: argument lookup for RECT
    // searches the global namespace and would not find them in there.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// gtest calls this when a comparison fails; without it a RECT would be printed as raw bytes.
void PrintTo(const RECT& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

INSTANTIATE_TEST_SUITE_P(Depths, DrawDepthTest, testing::ValuesIn(AllDepths()), DepthName);

TEST_P(DrawDepthTest, AlignmentPutsTheTextWhereGdiPutsIt) {
    Font font(-16, kMsGothic);
    const std::string text = std::string("Hi") + kNihongo;
    const RECT rect{10, 4, 150, 44};
    const LONG width = Extent(dc, font.get(), text.c_str()).cx;
    const LONG height = Metrics(dc, font.get()).tmHeight;
    // The left-aligned text is the reference. The cases below are checked against its ink rather
    // than against fixed pixel positions, so the glyph shapes do not matter.
    ASSERT_EQ(Draw(dc, font.get(), text.c_str(), rect, DT_WORDBREAK | DT_LEFT), height);
    Ink left = InkNow();
    ASSERT_GT(left.count, 0);
    EXPECT_GE(left.box.left, rect.left);
    // A glyph may begin a little inside its cell, hence the two pixels of tolerance.
    EXPECT_LE(left.box.left, rect.left + 2);
    EXPECT_LE(left.box.right, rect.left + width);
    EXPECT_GE(left.box.top, rect.top);
    EXPECT_LE(left.box.bottom, rect.top + height);
    EXPECT_EQ(left.values, (std::set<DWORD>{RawColour(GetParam(), White)}));

    struct Case {
        UINT format;
        LONG dx, dy;
    };
    // The offsets come from the free space. The rectangle is 140 x 40, so a text 60 wide and 16
    // high would move right by 40 when centred, by 80 when right-aligned, and down by 12 for
    // DT_VCENTER.
    const LONG rw = rect.right - rect.left, rh = rect.bottom - rect.top;
    const Case cases[] = {
        {DT_WORDBREAK | DT_CENTER, (rw - width) / 2, 0},
        {DT_WORDBREAK | DT_RIGHT, rw - width, 0},
        {DT_SINGLELINE | DT_VCENTER, 0, (rh - height) / 2},
        {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, rw - width, rh - height},
        {DT_SINGLELINE | DT_BOTTOM | DT_CENTER, (rw - width) / 2, rh - height},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << std::hex << c.format);
        Clear();
        Draw(dc, font.get(), text.c_str(), rect, c.format);
        Ink ink = InkNow();
        // Alignment may move the glyphs but not alter them: the same number of pixels, in a box
        // shifted by the expected offset.
        EXPECT_EQ(ink.count, left.count);
        EXPECT_EQ(ink.box, Shift(left.box, c.dx, c.dy));
    }
}

TEST_P(DrawDepthTest, TextColourBecomesThePixelSetPixelMakes) {
    Font font(-16, kMsGothic);
    std::vector<COLORREF> colours = {RGB(255, 0, 0), RGB(128, 128, 128), RGB(10, 200, 77)};
    // PALETTEINDEX names an entry of a palette, so it is tried at 8 bits alone.
    if (GetParam().bits == 8) colours.push_back(PALETTEINDEX(2));
    for (COLORREF colour : colours) {
        SCOPED_TRACE(testing::Message() << "colour " << std::hex << colour);
        Clear();
        // SetPixel serves as the yardstick. Whatever raw value it stores for the colour at this
        // depth is the one value the text may leave behind.
        ASSERT_NE(SetPixel(dc, 0, 0, colour), CLR_INVALID);
        // The DC is given back before the pixels of the surface are read directly.
        ReleaseDc();
        DWORD expected = ReadPixel(surface.get(), 0, 0);
        Clear();
        Draw(dc, font.get(), "Ag", RECT{4, 4, 150, 40}, DT_LEFT, colour);
        Ink ink = InkNow();
        ASSERT_GT(ink.count, 0);
        EXPECT_EQ(ink.values, (std::set<DWORD>{expected}));
    }
}

TEST_P(DrawDepthTest, OpaqueModeFillsTheLineBehindTheText) {
    Font font(-16, kMsGothic);
    SelectObject(dc, font.get());
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    SetTextColor(dc, RGB(255, 255, 255));
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "Ag", 2, &size));
    RECT r{20, 6, 150, 40};
    DrawTextA(dc, "Ag", -1, &r, DT_LEFT);
    Ink ink = InkNow();
    EXPECT_EQ(ink.box, (RECT{20, 6, 20 + size.cx, 6 + size.cy}));
    // The count equals the area of the cell, so the background fills it without gaps and does not
    // spill over.
    EXPECT_EQ(ink.count, size.cx * size.cy);
    EXPECT_EQ(ink.values, (std::set<DWORD>{RawColour(GetParam(), Blue), RawColour(GetParam(), White)}));
    // TextOutA: the cell's top-left corner at the point.
    Clear();
    // Font, background mode and background colour are set again after Clear; the test does not
    // rely on them surviving it.
    SelectObject(dc, font.get());
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    EXPECT_TRUE(TextOutA(dc, 3, 30, "Ag", 2));
    EXPECT_EQ(InkNow().box, (RECT{3, 30, 3 + size.cx, 30 + size.cy}));
}

TEST_P(DrawDepthTest, SmoothingNeverBlendsOnPalettes) {
    BOOL saved = kgrGetFontSmoothing();
    kgrSetFontSmoothing(TRUE);
    Font font(-24, kMsGothic);
    Draw(dc, font.get(), kNihongo, RECT{0, 0, 160, 48}, DT_LEFT);
    Ink ink = InkNow();
    // The setting is restored before the ASSERT below, which would leave the test at once and pass
    // a changed setting on to later tests.
    kgrSetFontSmoothing(saved);
    ASSERT_GT(ink.count, 0);
    // A blended edge needs colours between text and background, which a palette need not contain.
    // At 8 bits the text colour must therefore be the one value found, and at the other depths
    // there must be more.
    if (GetParam().bits == 8)
        EXPECT_EQ(ink.values, (std::set<DWORD>{RawColour(GetParam(), White)}));
    else
        EXPECT_GT(ink.values.size(), 1u);
}

TEST_F(DrawTest, WithoutSmoothingOnlyTheTextColourAppears) {
    // With smoothing switched off, none of these three qualities may bring it back, not even for
    // bold italic text.
    for (DWORD quality : {DEFAULT_QUALITY, NONANTIALIASED_QUALITY, PROOF_QUALITY}) {
        for (const char* face : {kMsGothic, kMsMincho, "DejaVu Sans"}) {
            SCOPED_TRACE(testing::Message() << face << " quality " << quality);
            Clear();
            Font font(-24, face, FW_BOLD, true, quality);
            Draw(dc, font.get(), (std::string("Ag&x ") + kNihongo).c_str(), RECT{0, 0, 160, 48}, DT_LEFT,
                 RGB(255, 255, 255));
            Ink ink = InkNow();
            // Guards the next check, which would say little about a drawing that came out nearly
            // empty.
            EXPECT_GT(ink.count, 20);
            EXPECT_EQ(ink.values, (std::set<DWORD>{0xFFFFFF}));
        }
    }
}

TEST_F(DrawTest, SmoothingBlendsEdgesWithThePixelsBelow) {
    auto drawn = [&](DWORD quality) {
        Clear();
        Font font(-24, kMsGothic, 0, false, quality);
        Draw(dc, font.get(), kNihongo, RECT{0, 0, 160, 48}, DT_LEFT, RGB(255, 255, 255));
        return InkNow();
    };
    kgrSetFontSmoothing(TRUE);
    EXPECT_TRUE(kgrGetFontSmoothing());
    Ink smooth = drawn(DEFAULT_QUALITY);
    // More than two values means the full text colour and at least two shades between it and the
    // background.
    EXPECT_GT(smooth.values.size(), 2u);
    // White over magenta: red and blue stay full, only green varies.
    for (DWORD v : smooth.values) EXPECT_EQ(v & 0xFF00FF, 0xFF00FFu) << std::hex << v;
    // The quality of the font outranks the global setting in both directions:
    // NONANTIALIASED_QUALITY stays plain while smoothing is on, and ANTIALIASED_QUALITY blends
    // while it is off. DEFAULT_QUALITY follows the setting.
    EXPECT_EQ(drawn(NONANTIALIASED_QUALITY).values.size(), 1u);
    kgrSetFontSmoothing(FALSE);
    EXPECT_EQ(drawn(DEFAULT_QUALITY).values.size(), 1u);
    EXPECT_GT(drawn(ANTIALIASED_QUALITY).values.size(), 2u);
}

TEST_F(DrawTest, InvalidShiftJisIsDrawnAsAMark) {
    Font font(-16, kMsGothic);
    // The width of one mark is measured rather than assumed, and the checks below are stated in
    // terms of it.
    const LONG mark = Extent(dc, font.get(), "\xFF").cx;
    EXPECT_GT(mark, 0);
    // Lead bytes with nothing after them, single bytes that are no character, and pairs whose
    // second byte does not complete one.
    const char* bad[] = {"\x81", "\x80", "\xA0", "\xFD", "\xFE", "\x82\xFF", "\xEF\x40", "\x81\x7F"};
    for (const char* text : bad) {
        SCOPED_TRACE(testing::Message() << std::hex << (unsigned(static_cast<unsigned char>(text[0]))));
        Clear();
        Draw(dc, font.get(), text, RECT{0, 0, 160, 48}, DT_LEFT);
        EXPECT_GT(InkNow().count, 0);
        // A bad pair may cost more than one mark, so its width has a lower limit and no exact
        // value.
        EXPECT_GE(Extent(dc, font.get(), text).cx, mark);
    }
    // A lone lead byte costs one mark; what follows is read on its own.
    EXPECT_EQ(Extent(dc, font.get(), "\x81!").cx, mark + 8);
    // A half-width character is 8 pixels at this size. The lead byte at the very end has no
    // partner to read and still costs one mark.
    EXPECT_EQ(Extent(dc, font.get(), "A\x81").cx, 8 + mark);
    EXPECT_EQ(Extent(dc, font.get(), "\x81\x41").cx, 16);  // a valid pair: the ideographic comma
    // Every byte value and a soup of them: drawn, never a crash.
    std::string all;
    // Starts at 1 because DrawTextA is called with length -1 below and would stop at a zero byte.
    for (int b = 1; b < 256; ++b) all += char(b);
    // 73 is odd, so the low byte runs through all 256 values before it repeats, in a scattered
    // order: 11, 84, 157 and so on. A zero is replaced by 1 for the same reason as above.
    for (int i = 0; i < 300; ++i) all += char((i * 73 + 11) & 0xFF ? (i * 73 + 11) & 0xFF : 1);
    RECT r{0, 0, 160, 48};
    EXPECT_GT(DrawTextA(dc, all.c_str(), -1, &r, DT_WORDBREAK), 0);
    EXPECT_GT(TextOutA(dc, 0, 0, all.data(), int(all.size())), 0);
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, all.data(), int(all.size()), &size));
}

TEST_F(DrawTest, BoldIsWiderAndDarkerItalicLeansRight) {
    for (const char* face : {kMsGothic, "DejaVu Sans"}) {
        SCOPED_TRACE(face);
        Font regular(-20, face), bold(-20, face, FW_BOLD), italic(-20, face, FW_NORMAL, true);
        EXPECT_GT(Extent(dc, bold.get(), "Hello").cx, Extent(dc, regular.get(), "Hello").cx);
        auto drawn = [&](HFONT f) {
            Clear();
            Draw(dc, f, "IIII", RECT{4, 4, 160, 48}, DT_LEFT);
            return InkNow();
        };
        Ink r = drawn(regular.get()), b = drawn(bold.get());
        // Bold must add more than a fifth to the ink, so a difference of a few stray pixels is not
        // enough.
        EXPECT_GT(b.count, r.count + r.count / 5);
        // Italic: the tops of the strokes stand further right than their feet.
        auto lean = [&](HFONT f) {
            // Measures the slant of a single stroke: the first inked column of its top row minus
            // that of its bottom row. A stroke starting at x = 9 on top and x = 5 at the foot
            // gives 4; upright gives about 0.
            Clear();
            Draw(dc, f, "I", RECT{4, 4, 160, 48}, DT_LEFT);
            ReleaseDc();
            auto rows = ReadAll(surface.get());
            AcquireDc();
            std::vector<LONG> firstInk;
            for (const auto& row : rows)
                for (LONG x = 0; x < LONG(row.size()); ++x)
                    if (row[x] != kKey32) {
                        firstInk.push_back(x);
                        break;
                    }
            // Rows without ink were skipped, so front and back are the top and bottom of the
            // glyph. With no ink at all the lean is 0, which fails the italic check.
            return firstInk.empty() ? 0L : firstInk.front() - firstInk.back();
        };
        EXPECT_LE(std::abs(lean(regular.get())), 1);
        EXPECT_GE(lean(italic.get()), 2);
    }
}

TEST_F(DrawTest, UnderlineAndPrefixDrawLinesUnderTheText) {
    Font plain(-16, kMsGothic), underlined(-16, kMsGothic, 0, false, DEFAULT_QUALITY, 0, true);
    const LONG width = Extent(dc, plain.get(), "ab").cx;
    Draw(dc, underlined.get(), "ab", RECT{10, 4, 160, 48}, DT_LEFT);
    ReleaseDc();
    auto rows = ReadAll(surface.get());
    AcquireDc();
    bool fullRow = false;
    for (const auto& row : rows) {
        bool all = true;
        // Letters leave gaps between their strokes, so a row inked across the whole width of both
        // characters can come from the underline alone.
        for (LONG x = 10; x < 10 + width; ++x) all = all && row[x] != kKey32;
        fullRow = fullRow || all;
    }
    EXPECT_TRUE(fullRow);
    Clear();
    Draw(dc, plain.get(), "a&b", RECT{10, 4, 160, 48}, DT_LEFT);
    Ink prefixed = InkNow();
    Clear();
    Draw(dc, plain.get(), "ab", RECT{10, 4, 160, 48}, DT_LEFT);
    Ink bare = InkNow();
    EXPECT_GT(prefixed.count, bare.count);  // the 'b' underlined
    Clear();
    // DT_HIDEPREFIX still removes the ampersand but draws no line, so the ink equals that of the
    // bare text.
    Draw(dc, plain.get(), "a&b", RECT{10, 4, 160, 48}, DT_LEFT | DT_HIDEPREFIX);
    EXPECT_EQ(InkNow().count, bare.count);
}

TEST_F(DrawTest, ClippedToTheRectangleUnlessNoClip) {
    Font font(-16, kMsGothic);
    // The rectangle is 24 x 8, while eight characters of 8 pixels take 64 and the line is about
    // twice its height. The text would pass both the right and the bottom edge.
    Draw(dc, font.get(), "WWWWWWWW", RECT{4, 4, 28, 12}, DT_LEFT);
    Ink clipped = InkNow();
    ASSERT_GT(clipped.count, 0);
    EXPECT_GE(clipped.box.left, 4);
    EXPECT_LE(clipped.box.right, 28);
    EXPECT_LE(clipped.box.bottom, 12);
    Clear();
    Draw(dc, font.get(), "WWWWWWWW", RECT{4, 4, 28, 12}, DT_LEFT | DT_NOCLIP);
    Ink free = InkNow();
    EXPECT_GT(free.box.right, 28);
    EXPECT_GT(free.box.bottom, 12);
    // Partly off the surface: cut at its edges.
    Clear();
    // The first text begins above and to the left of the surface; the second ends at x = 166 on a
    // surface 160 wide and also runs off the bottom. Both calls must still succeed.
    EXPECT_TRUE(TextOutA(dc, -5, -5, "WW", 2));
    EXPECT_TRUE(TextOutA(dc, 150, 40, "WW", 2));
    Ink edges = InkNow();
    EXPECT_GT(edges.count, 0);
}

TEST_F(DrawTest, WrappedLinesFollowEachOther) {
    Font font(-16, kMsGothic);  // 16 pixels a character
    const int line = Metrics(dc, font.get()).tmHeight;
    RECT r{0, 0, 48, 48};
    // Five characters of 16 pixels need 80, and 48 hold three of them, so the text breaks into two
    // lines and the returned height covers both.
    EXPECT_EQ(Draw(dc, font.get(), kAiueo, r, DT_WORDBREAK), 2 * line);
    Ink two = InkNow();
    EXPECT_LE(two.box.right, 48);
    EXPECT_GT(two.box.bottom, line);  // the second line
    EXPECT_LE(two.box.bottom, 2 * line);
    // Leftmost ink of each line.
    auto starts = [&](UINT format) {
        Clear();
        Draw(dc, font.get(), kAiueo, RECT{0, 0, 48, 48}, DT_WORDBREAK | format);
        ReleaseDc();
        auto rows = ReadAll(surface.get());
        AcquireDc();
        // 1000 lies beyond the 160 columns of the surface, so the first ink found on a line
        // replaces it.
        std::vector<LONG> first(2, 1000);
        for (int y = 0; y < 2 * line; ++y)
            for (LONG x = 0; x < LONG(rows[y].size()); ++x)
                if (rows[y][x] != kKey32) first[y / line] = std::min(first[y / line], x);
        return first;
    };
    std::vector<LONG> left = starts(DT_LEFT), right = starts(DT_RIGHT), centre = starts(DT_CENTER);
    // "あいう" fills its line; "えお" is 32 of 48 pixels wide.
    EXPECT_EQ(right[0], left[0]);
    // The second line leaves 16 pixels free: right alignment moves it by all of them, centring by
    // half, 8.
    EXPECT_EQ(right[1], left[1] + 16);
    EXPECT_EQ(centre[1], left[1] + 8);
}

TEST_F(DrawTest, GlyphsDrawTheSameAfterTheCacheTurnsOver) {
    Font font(-20, kMsGothic);
    const std::string text = std::string("Ag") + kNihongo;
    Draw(dc, font.get(), text.c_str(), RECT{0, 0, 160, 48}, DT_LEFT);
    ReleaseDc();
    // The picture to compare with, taken while the glyphs are fresh.
    auto before = ReadAll(surface.get());
    AcquireDc();
    // More distinct glyphs than the cache keeps: every kanji row at two sizes.
    std::string kanji;
    // 23 lead bytes with 188 trail bytes each (0x7F is not a trail byte) make 4324 characters, or
    // 8648 glyphs over the two sizes.
    for (int lead = 0x89; lead <= 0x9F; ++lead)
        for (int trail = 0x40; trail <= 0xFC; ++trail)
            if (trail != 0x7F) {
                kanji += char(lead);
                kanji += char(trail);
            }
    const std::size_t rendered = kgr::platform::GlyphRenderCount();
    for (int height : {-11, -13}) {
        Font other(height, kMsMincho);
        SIZE size{};
        HGDIOBJ old = SelectObject(dc, other.get());
        EXPECT_TRUE(GetTextExtentPoint32A(dc, kanji.data(), int(kanji.size()), &size));
        // 4324 characters at 11 pixels come to about 47,500, so this limit confirms that they were
        // measured as full-width characters and not dropped.
        EXPECT_GT(size.cx, 4000 * 10);
        // Measuring renders nothing; drawing renders what lands on the surface.
        for (std::size_t at = 0; at < kanji.size(); at += 20) EXPECT_TRUE(TextOutA(dc, 0, 0, kanji.data() + at, 20));
        // The old font goes back into the DC before the end of the loop body destroys the one
        // still selected.
        SelectObject(dc, old);
    }
    // Confirms that the glyphs really were rendered; otherwise the comparison below would prove
    // nothing about the cache.
    EXPECT_GT(kgr::platform::GlyphRenderCount() - rendered, 8192u);
    Clear();
    Draw(dc, font.get(), text.c_str(), RECT{0, 0, 160, 48}, DT_LEFT);
    ReleaseDc();
    EXPECT_EQ(ReadAll(surface.get()), before);
    AcquireDc();
}

// Rectangles at the ends of the int range: positions are worked out without
// overflow, so the text lands exactly where the same layout in a small
// rectangle puts it, and a measured rectangle stops at the end of the range.
TEST_F(DrawTest, RectanglesAtTheEndsOfTheRangeLayOutWithoutWrapping) {
    Font font(-16, kMsGothic);
    struct Case {
        RECT huge, small;
        UINT format;
    } cases[] = {
        {{INT_MIN, 4, INT_MAX, 48}, {-1000, 4, 999, 48}, DT_CENTER},
        {{INT_MIN, 4, 60, 48}, {0, 4, 60, 48}, DT_RIGHT},
        {{10, INT_MIN, 160, INT_MAX}, {10, -1000, 160, 1000}, DT_SINGLELINE | DT_VCENTER},
        {{10, INT_MIN, 160, 30}, {10, 0, 160, 30}, DT_SINGLELINE | DT_BOTTOM},
    };
    // Each small rectangle keeps what the format depends on. Centred across, both pairs of edges
    // add up to -1 (INT_MIN + INT_MAX and -1000 + 999), so the middle is the same. Aligned right
    // or to the bottom, both share that edge, 60 or 30.
    for (const Case& c : cases) {
        Clear();
        Draw(dc, font.get(), "WiW", c.small, c.format);
        const Ink expected = InkNow();
        ASSERT_GT(expected.count, 0);
        Clear();
        Draw(dc, font.get(), "WiW", c.huge, c.format);
        const Ink got = InkNow();
        EXPECT_EQ(got.count, expected.count) << c.format;
        EXPECT_EQ(got.box, expected.box) << c.format;
    }
    // Text from just before the end: nothing of it lies on the surface.
    Clear();
    // DT_NOCLIP takes the rectangle's clipping away, so the position alone has to keep the text
    // off the surface.
    Draw(dc, font.get(), "WWWW", RECT{INT_MAX - 5, 0, INT_MAX, 48}, DT_LEFT | DT_NOCLIP);
    Draw(dc, font.get(), "WWWW", RECT{0, INT_MAX - 5, 160, INT_MAX}, DT_LEFT | DT_NOCLIP);
    EXPECT_EQ(InkNow().count, 0);
    // The text is 32 pixels wide and starts 5 before the end of the range. The measured edges have
    // to stop at INT_MAX instead of wrapping to negative values.
    RECT measured{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX};
    EXPECT_GT(DrawTextA(dc, "WWWW", -1, &measured, DT_CALCRECT), 0);
    EXPECT_EQ(measured.right, INT_MAX);
    EXPECT_EQ(measured.bottom, INT_MAX);
}

// A huge font (the height is drawn at the largest size there is) with a long
// text of more distinct glyphs than the glyph cache holds at that size:
// measuring it renders no glyph, and drawing it renders only the glyphs that
// can reach the surface.
TEST_F(DrawTest, HugeFontsRenderOnlyWhatReachesTheSurface) {
    // The second weight lies far above the usual range, which ends at 900, and must be drawn
    // within the same limits.
    for (int weight : {FW_NORMAL, 65535}) {
        Font huge(-2147483647, "DejaVu Sans", weight);
        ASSERT_NE(huge.get(), nullptr);
        std::string text;
        while (text.size() < 5000) text += "abcdefghijklmnopqrstuvwxyz";
        const std::size_t before = kgr::platform::GlyphRenderCount();
        // The width has to come from metrics alone: the render count is the same before and after.
        const SIZE size = Extent(dc, huge.get(), text.c_str());
        EXPECT_GT(size.cx, 1000000) << weight;
        EXPECT_EQ(kgr::platform::GlyphRenderCount(), before) << weight;
        // The baseline at row 40, the pen 400 pixels left of the surface: the
        // first 'a' covers it.
        const LONG top = 40 - Metrics(dc, huge.get()).tmAscent;
        // The text has no spaces, so DT_WORDBREAK finds no word boundary to break at.
        Draw(dc, huge.get(), text.c_str(), RECT{-400, top, 160, 48}, DT_LEFT | DT_WORDBREAK);
        // The middle of this rectangle lies about a billion pixels to the right, so the centred
        // text starts far beyond the surface and should add no ink.
        Draw(dc, huge.get(), text.c_str(), RECT{-100000, top, INT_MAX, 48}, DT_CENTER);
        // Both drawings of more than 5000 characters share this allowance, so glyphs outside the
        // surface have to be skipped before they are rendered.
        EXPECT_LE(kgr::platform::GlyphRenderCount() - before, 8u) << weight;
        const Ink ink = InkNow();
        EXPECT_GT(ink.count, 0) << weight;
        Clear();
        // A single 'a' at the same place must leave exactly the ink of the long text, which shows
        // that skipping the rest lost nothing visible.
        Draw(dc, huge.get(), "a", RECT{-400, top, 160, 48}, DT_LEFT);
        const Ink alone = InkNow();
        EXPECT_EQ(ink.count, alone.count) << weight;
        EXPECT_EQ(ink.box, alone.box) << weight;
        Clear();
    }
}
