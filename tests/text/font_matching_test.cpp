// Fonts: which installed face a request gets, how heights and widths size
// it, and the life of font objects on DCs.
#include "text_test_support.h"

using namespace kgrtest;
using namespace texttest;

namespace {

// The surface is filled with 0 and most tests only measure through its DC. The fill matters to the
// bad-argument test, where InkNow counts whatever differs from it.
class FontTest : public TextSurfaceTest {
protected:
    void SetUp() override {
        TextSurfaceTest::SetUp();
        Prepare(DepthNamed("32"), 64, 32, 0);
    }
};

}  // namespace

TEST_F(FontTest, FaceNamesResolveToAnInstalledFaceOfTheSameKind) {
    struct Case {
        const char* face;
        DWORD family;
        const char* expected;
    };
    // The rows go from exact requests to hopeless ones: Japanese names in Shift-JIS, their ASCII
    // spellings in either letter case, faces installed under their own name, then names that match
    // nothing. For those last ones the family decides: FF_ROMAN gives the mincho face, FF_DONTCARE
    // the gothic one.
    const Case cases[] = {
        {kMsGothic, FF_DONTCARE, "IPAGothic"},
        {kMsPGothic, FF_DONTCARE, "IPAPGothic"},
        {kMsMincho, FF_DONTCARE, "IPAMincho"},
        {kMsPMincho, FF_DONTCARE, "IPAPMincho"},
        {"@\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9", FF_DONTCARE, "IPAMincho"},  // vertical ＭＳ 明朝
        {"MS Gothic", FF_DONTCARE, "IPAGothic"},
        {"ms mincho", FF_DONTCARE, "IPAMincho"},
        {"IPAMincho", FF_DONTCARE, "IPAMincho"},
        {"IPA\x96\xbe\x92\xa9", FF_DONTCARE, "IPAMincho"},  // the face's Japanese name, IPA明朝
        {"DejaVu Sans", FF_DONTCARE, "DejaVu Sans"},
        {"dejavu serif", FF_DONTCARE, "DejaVu Serif"},
        {"Arial", FF_DONTCARE, "IPAGothic"},
        {"No Such Face At All", FF_DONTCARE, "IPAGothic"},
        {"No Such Face At All", FF_ROMAN, "IPAMincho"},
        {"", FF_DONTCARE, "IPAGothic"},
        {"\x81", FF_DONTCARE, "IPAGothic"},  // a lone lead byte
        {"A face name far longer than the thirty-one bytes a font keeps of it", FF_DONTCARE, "IPAGothic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        // The family replaces the whole pitch-and-family argument. DEFAULT_PITCH is 0, so the
        // pitch stays at its default.
        Font font(-16, c.face, 0, false, DEFAULT_QUALITY, 0, false, c.family);
        ASSERT_NE(font.get(), nullptr);
        EXPECT_EQ(FaceOf(dc, font.get()), c.expected);
    }
    // A null name has to take the same fallback as the empty name in the table.
    Font none(-16, nullptr);
    ASSERT_NE(none.get(), nullptr);
    EXPECT_EQ(FaceOf(dc, none.get()), "IPAGothic");
}

// A request of -16 asks for an em square of 16, so tmHeight less tmInternalLeading is 16 and the
// cell comes out taller. A request of 16 asks for a cell of 16, so tmHeight is 16 and the em
// square comes out smaller. In both cases ascent and descent must add up to the cell.
TEST_F(FontTest, NegativeHeightsAreCharacterHeightsPositiveOnesCellHeights) {
    for (int pixels : {8, 12, 16, 24, 40, 72}) {
        SCOPED_TRACE(pixels);
        for (const char* face : {kMsGothic, kMsMincho, "DejaVu Sans"}) {
            Font character(-pixels, face), cell(pixels, face);
            TEXTMETRICA c = Metrics(dc, character.get()), p = Metrics(dc, cell.get());
            EXPECT_EQ(c.tmHeight - c.tmInternalLeading, pixels) << face;
            EXPECT_EQ(c.tmHeight, c.tmAscent + c.tmDescent);
            EXPECT_GT(c.tmHeight, pixels) << face;  // the cell has room above the em square
            EXPECT_EQ(p.tmHeight, pixels) << face;
            EXPECT_EQ(p.tmHeight, p.tmAscent + p.tmDescent);
            EXPECT_LT(p.tmHeight - p.tmInternalLeading, pixels) << face;
            // The extent's height is the cell height, for any text.
            EXPECT_EQ(Extent(dc, character.get(), "Ag").cy, c.tmHeight);
            // An empty text has no width but still reports a full line height.
            EXPECT_EQ(Extent(dc, cell.get(), "").cy, pixels);
        }
    }
}

TEST_F(FontTest, ExtentsGrowWithLengthAndHeight) {
    Font small(-16, kMsGothic), large(-32, kMsGothic), proportional(-16, kMsPGothic);
    EXPECT_EQ(Extent(dc, small.get(), "").cx, 0);
    // The gothic face is fixed pitch: half-width ASCII, full-width kana.
    EXPECT_EQ(Extent(dc, small.get(), "a").cx, 8);
    EXPECT_EQ(Extent(dc, small.get(), "abcdef").cx, 48);
    // Ten bytes but five characters, 5 * 16 = 80; counting bytes as characters would give another
    // width.
    EXPECT_EQ(Extent(dc, small.get(), kAiueo).cx, 80);
    EXPECT_EQ(Extent(dc, small.get(), "\xb1\xb2").cx, 16);  // half-width katakana ｱｲ
    // At twice the height a half-width letter takes 16 pixels and a kanji 32, so six letters and
    // three kanji both come to 96.
    EXPECT_EQ(Extent(dc, large.get(), "abcdef").cx, 96);
    EXPECT_EQ(Extent(dc, large.get(), kNihongo).cx, 96);
    // Proportional: narrow letters are narrower than wide ones.
    EXPECT_LT(Extent(dc, proportional.get(), "iiii").cx, Extent(dc, proportional.get(), "WWWW").cx);
    SIZE latin = Extent(dc, proportional.get(), "Hello, world");
    EXPECT_GT(latin.cx, Extent(dc, proportional.get(), "Hello").cx);
    // A Latin face still draws Japanese (through a face that has it).
    Font dejavu(-16, "DejaVu Sans");
    // An average of at least 12 pixels for each of the three characters. The bound is loose
    // because the substitute face sets the exact width.
    EXPECT_GE(Extent(dc, dejavu.get(), kNihongo).cx, 36);
}

TEST_F(FontTest, WidthStretchesTheAverageCharacter) {
    // A width of 16 is twice the natural 8, so glyphs stretch sideways only: four letters take 4 *
    // 16 = 64 pixels while the height stays as it was.
    Font natural(-16, kMsGothic), wide(-16, kMsGothic, 0, false, DEFAULT_QUALITY, 16);
    EXPECT_EQ(Metrics(dc, natural.get()).tmAveCharWidth, 8);
    EXPECT_EQ(Metrics(dc, wide.get()).tmAveCharWidth, 16);
    EXPECT_EQ(Extent(dc, wide.get(), "abcd").cx, 64);
    EXPECT_EQ(Metrics(dc, wide.get()).tmHeight, Metrics(dc, natural.get()).tmHeight);
}

TEST_F(FontTest, MetricsReportTheRequest) {
    // Bold, italic and underline are requested here; Font passes 0 for strike-out and
    // SHIFTJIS_CHARSET itself, which is what the later checks expect back.
    Font font(-16, kMsGothic, FW_BOLD, true, DEFAULT_QUALITY, 0, true);
    TEXTMETRICA tm = Metrics(dc, font.get());
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_NE(tm.tmItalic, 0);
    EXPECT_NE(tm.tmUnderlined, 0);
    EXPECT_EQ(tm.tmStruckOut, 0);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
    Font plain(-16, kMsGothic);
    EXPECT_EQ(Metrics(dc, plain.get()).tmWeight, FW_NORMAL);
}

TEST_F(FontTest, HugeAndOddRequestsStillGiveAFont) {
    // INT_MIN has no positive counterpart in an int, so it is the hardest value for code that
    // takes the magnitude of a height. Whatever is asked, the cell must end up between 1 and 4096
    // pixels.
    for (int height : {0, 1, -1, 100000, -100000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(height);
        HFONT font = CreateFontA(height, -5, 900, 900, 5000, 1, 1, 1, 77, 99, 99, 99, 0xFF, "x");
        ASSERT_NE(font, nullptr);
        TEXTMETRICA tm = Metrics(dc, font);
        EXPECT_GT(tm.tmHeight, 0);
        EXPECT_LE(tm.tmHeight, 4096);
        // Deleting works here because Metrics has already selected the previous font back into the
        // DC.
        EXPECT_TRUE(DeleteObject(font));
    }
    // Height 0: the default size.
    Font zero(0, kMsGothic);
    EXPECT_EQ(Metrics(dc, zero.get()).tmHeight, 16);
}

// The order of the steps is the test: a selected font refuses deletion, selecting another one
// frees it, and a second deletion or a selection of the dead handle fails.
TEST_F(FontTest, SelectionAndDeletionFollowGdi) {
    HFONT font = CreateFontA(-16, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, kMsGothic);
    ASSERT_NE(font, nullptr);
    HGDIOBJ original = SelectObject(dc, font);
    ASSERT_NE(original, nullptr);  // the DC's own font
    EXPECT_FALSE(DeleteObject(font));  // still selected
    EXPECT_EQ(SelectObject(dc, original), font);
    EXPECT_TRUE(DeleteObject(original));  // a stock object: never really deleted
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(SelectObject(dc, font), nullptr);
    // The DC's own font still works after all that.
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32A(dc, "ab", 2, &size));
    // The failed selection above must leave the DC's own font in place, and that font has a cell
    // of 16 pixels.
    EXPECT_EQ(size.cy, 16);
    EXPECT_GT(size.cx, 0);
}

TEST_F(FontTest, BadArgumentsFailWithoutTouchingAnything) {
    // Preset to 7 so that a failing call that writes its output anyway is noticed.
    SIZE size{7, 7};
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "a", 1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "a", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(dc, nullptr, 3, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(dc, "a", 1, nullptr));
    EXPECT_EQ(size.cx, 7);
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(DrawTextA(nullptr, "a", -1, &r, 0), 0);
    EXPECT_EQ(DrawTextA(dc, "a", -1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextA(dc, nullptr, 5, &r, 0), 0);
    // With length -1 the call would have to find the end of the text itself, so the null pointer
    // must be caught before that.
    EXPECT_EQ(DrawTextA(dc, nullptr, -1, &r, 0), 0);
    EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 2));
    EXPECT_FALSE(GetTextMetricsA(nullptr, nullptr));
    EXPECT_EQ(InkNow().count, 0);
}
