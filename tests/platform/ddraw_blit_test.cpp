// Blt and BltFast on every depth: colour fill, copies, source colour key,
// nearest-neighbour stretching, refused rectangles and the primary's clipper.
#include "ddraw_test_support.h"

using namespace kgrtest;

namespace {

using Pixels = std::vector<std::vector<DWORD>>;

// Every test runs once for each entry of AllDepths(). The surfaces are locals of the test bodies,
// so they are gone before TearDown releases dd, and each test starts with a DirectDraw object of
// its own.
class Blits : public DisplayTest, public testing::WithParamInterface<Depth> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        dd = MakeDirectDraw();
        ASSERT_TRUE(dd);
    }
    void TearDown() override {
        // The member outlives the test body, so without this reset the DirectDraw object would
        // still be alive while the base class tears down.
        dd.Reset();
        DisplayTest::TearDown();
    }
    const Depth& depth() const { return GetParam(); }
    // The format is passed explicitly, so a surface has the parameter's depth whatever mode the
    // display is in.
    Com<IDirectDrawSurface4> Make(DWORD w, DWORD h) { return MakeSurface(dd.get(), w, h, &GetParam()); }
    // A w x h source whose pixel (x, y) is Code(x, y): every pixel differs.
    Com<IDirectDrawSurface4> Numbered(DWORD w, DWORD h) {
        Com<IDirectDrawSurface4> s = Make(w, h);
        // Code puts rows 16 apart, so pixels stay distinct only while w is at most 16. The largest
        // source here is 10 x 10, whose last pixel is 0x20 + 9 * 16 + 9 = 0xB9, which still fits 8
        // bits.
        for (DWORD y = 0; y < h; ++y)
            for (DWORD x = 0; x < w; ++x) WritePixel(s.get(), LONG(x), LONG(y), Code(x, y));
        return s;
    }
    // Small distinct values that every depth holds, none equal to the blue key.
    static DWORD Code(DWORD x, DWORD y) { return 0x20 + y * 16 + x; }
    Com<IDirectDraw4> dd;
};

// Rows are the outer vector, so a pixel is addressed as [y][x], the same order in which ReadAll's
// result is compared.
Pixels Uniform(DWORD w, DWORD h, DWORD v) { return Pixels(h, std::vector<DWORD>(w, v)); }

}  // namespace

TEST_P(Blits, ColourFillWritesTheRawValueCutToTheDepth) {
    Com<IDirectDrawSurface4> s = Make(6, 4);
    Fill(s.get(), depth().green);
    EXPECT_EQ(ReadAll(s.get()), Uniform(6, 4, depth().green));
    // Right and bottom are exclusive: this covers columns 1 and 2 and rows 1 to 3, ending exactly
    // on the surface's bottom edge. The loops below use the same half-open bounds.
    RECT r{1, 1, 3, 4};
    Fill(s.get(), depth().red, &r);
    Pixels expected = Uniform(6, 4, depth().green);
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 3; ++x) expected[y][x] = depth().red;
    EXPECT_EQ(ReadAll(s.get()), expected);
    // Bits beyond the depth are dropped.
    Fill(s.get(), 0xAB000000u | depth().blue);
    // Only a 32-bit pixel has room for the top byte 0xAB. At the smaller depths the plain blue
    // value must come back, in the last pixel as elsewhere.
    EXPECT_EQ(ReadPixel(s.get(), 5, 3), depth().bits == 32 ? 0xAB000000u | depth().blue : depth().blue);

    DDBLTFX bad{};
    // Any dwSize other than the structure's real size is refused. The fill colour travels in this
    // structure, so a colour fill without one is refused too.
    bad.dwSize = 50;
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &bad), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, nullptr), DDERR_INVALIDPARAMS);
}

TEST_P(Blits, CopiesRectanglesOneToOne) {
    Com<IDirectDrawSurface4> src = Numbered(4, 3);
    Com<IDirectDrawSurface4> dst = Make(6, 5);
    Fill(dst.get(), depth().white);
    // Both rectangles are 3 x 2, so nothing is scaled. Source pixel (1, 1), value 0x31, lands on
    // (2, 3), and the white border shows any write outside the target.
    RECT from{1, 1, 4, 3}, to{2, 3, 5, 5};
    ASSERT_EQ(dst->Blt(&to, src.get(), &from, DDBLT_WAIT, nullptr), DD_OK);
    Pixels expected = Uniform(6, 5, depth().white);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) expected[3 + y][2 + x] = Code(1 + x, 1 + y);
    EXPECT_EQ(ReadAll(dst.get()), expected);

    // Null rectangles mean whole surfaces; a size difference then stretches.
    Com<IDirectDrawSurface4> same = Make(4, 3);
    ASSERT_EQ(same->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // The source is read back rather than recomputed, which also shows that the copy left a full,
    // unchanged image on both sides.
    EXPECT_EQ(ReadAll(same.get()), ReadAll(src.get()));
}

TEST_P(Blits, SourceColourKeySkipsKeyPixels) {
    Com<IDirectDrawSurface4> src = Numbered(3, 2);
    // One key pixel goes in each row at a different column, so a key test that mixed up rows and
    // columns would show.
    WritePixel(src.get(), 1, 0, depth().blue);
    WritePixel(src.get(), 2, 1, depth().blue);
    // A colour key is a range from low to high; equal ends make it match one value only.
    DDCOLORKEY key{depth().blue, depth().blue};
    ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    Com<IDirectDrawSurface4> dst = Make(3, 2);

    // White marks the pixels the blit must leave alone. Each later keyed blit starts with the same
    // fill, because leftovers of the previous copy would hide a missing skip.
    Fill(dst.get(), depth().white);
    ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, DDBLT_KEYSRC | DDBLT_WAIT, nullptr), DD_OK);
    Pixels expected = {{Code(0, 0), depth().white, Code(2, 0)}, {Code(0, 1), Code(1, 1), depth().white}};
    EXPECT_EQ(ReadAll(dst.get()), expected);

    // Without the flag the key is copied like any colour.
    ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(ReadPixel(dst.get(), 1, 0), depth().blue);

    // An override key from the effects structure.
    Fill(dst.get(), depth().white);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    // The surface's own blue key is still set, so this tells the two apart: under the override,
    // Code(0, 0) is skipped at (0, 0) and stays white, while blue at (1, 0) is copied.
    fx.ddckSrcColorkey = {Code(0, 0), Code(0, 0)};
    ASSERT_EQ(dst->Blt(nullptr, src.get(), nullptr, DDBLT_KEYSRCOVERRIDE | DDBLT_WAIT, &fx), DD_OK);
    EXPECT_EQ(ReadPixel(dst.get(), 0, 0), depth().white);
    EXPECT_EQ(ReadPixel(dst.get(), 1, 0), depth().blue);

    // Keyed and stretched at once: each copied source pixel keeps the key test.
    Com<IDirectDrawSurface4> big = Make(6, 4);
    Fill(big.get(), depth().white);
    ASSERT_EQ(big->Blt(nullptr, src.get(), nullptr, DDBLT_KEYSRC | DDBLT_WAIT, nullptr), DD_OK);
    // The stretch doubles both axes, so target (x, y) reads source (x / 2, y / 2). Targets (2, 0)
    // and (3, 1) both come from key pixel (1, 0), (4, 0) comes from (2, 0), and (5, 3) comes from
    // key pixel (2, 1).
    EXPECT_EQ(ReadPixel(big.get(), 2, 0), depth().white);
    EXPECT_EQ(ReadPixel(big.get(), 3, 1), depth().white);
    EXPECT_EQ(ReadPixel(big.get(), 4, 0), Code(2, 0));
    EXPECT_EQ(ReadPixel(big.get(), 5, 3), depth().white);

    // BltFast with the key.
    Fill(dst.get(), depth().white);
    // BltFast takes the key from the source surface, so its result must equal the first keyed
    // Blt's, and expected is reused.
    ASSERT_EQ(dst->BltFast(0, 0, src.get(), nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(ReadAll(dst.get()), expected);
}

TEST_P(Blits, StretchingPicksTheNearestSourcePixel) {
    Com<IDirectDrawSurface4> src = Numbered(2, 2);
    // The two axes use different factors, 2 across and 3 down, so swapping them would give a wrong
    // picture.
    Com<IDirectDrawSurface4> wide = Make(4, 6);
    ASSERT_EQ(wide->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    Pixels expected;
    for (DWORD y = 0; y < 6; ++y) {
        std::vector<DWORD> row;
        // Integer division gives the source pixel: target (3, 4) reads (3 / 2, 4 / 3) = (1, 1). No
        // value is blended, so colours outside the source never appear.
        for (DWORD x = 0; x < 4; ++x) row.push_back(Code(x / 2, y / 3));
        expected.push_back(row);
    }
    EXPECT_EQ(ReadAll(wide.get()), expected);

    Com<IDirectDrawSurface4> big = Numbered(6, 4);
    Com<IDirectDrawSurface4> small = Make(3, 2);
    ASSERT_EQ(small->Blt(nullptr, big.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // Shrinking by two keeps the first pixel of each 2 x 2 block: target (1, 1) reads source (2,
    // 2), value 0x42. An average would give other values.
    EXPECT_EQ(ReadAll(small.get()), (Pixels{{Code(0, 0), Code(2, 0), Code(4, 0)}, {Code(0, 2), Code(2, 2), Code(4, 2)}}));
}

TEST_P(Blits, RefusedRectanglesChangeNothing) {
    Com<IDirectDrawSurface4> src = Numbered(4, 4);
    Com<IDirectDrawSurface4> dst = Make(4, 4);
    // The white fill is the state the final comparison expects, so a partial write by any refused
    // call would be noticed.
    Fill(dst.get(), depth().white);
    struct Case {
        const char* name;
        RECT to;
        RECT from;
    };
    // Each case has exactly one bad rectangle beside a valid one on 4 x 4 surfaces, so the error
    // can only come from the one its name mentions.
    const Case cases[] = {
        {"destination past the right", {2, 0, 5, 2}, {0, 0, 3, 2}},
        {"destination above", {0, -1, 2, 1}, {0, 0, 2, 2}},
        {"destination empty", {1, 1, 1, 3}, {0, 0, 2, 2}},
        {"destination inverted", {3, 3, 1, 1}, {0, 0, 2, 2}},
        {"source past the bottom", {0, 0, 2, 2}, {0, 3, 2, 5}},
        {"source left of zero", {0, 0, 2, 2}, {-1, 0, 1, 2}},
        {"source empty", {0, 0, 2, 2}, {2, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Blt takes pointers to modifiable rectangles and the cases are const, so each call gets
        // copies.
        RECT to = c.to, from = c.from;
        EXPECT_EQ(dst->Blt(&to, src.get(), &from, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
    }
    RECT outside{3, 3, 6, 6};
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    // A colour fill has no source, but its destination is checked just the same.
    EXPECT_EQ(dst->Blt(&outside, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDRECT);
    // A null source rectangle means all 4 x 4 pixels, which placed at (2, 2) would end at 6.
    // Without a clipper this is refused, not cut.
    EXPECT_EQ(dst->BltFast(2, 2, src.get(), nullptr, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
    RECT badSource{0, 0, 5, 1};
    EXPECT_EQ(dst->BltFast(0, 0, src.get(), &badSource, DDBLTFAST_WAIT), DDERR_INVALIDRECT);
    EXPECT_EQ(ReadAll(dst.get()), Uniform(4, 4, depth().white));
}

TEST_P(Blits, OverlappingCopyWithinOneSurfaceReadsTheSourceFirst) {
    Com<IDirectDrawSurface4> s = Numbered(5, 1);
    // Moving right by one pixel is the direction in which a plain left-to-right copy would
    // overwrite pixels before reading them and smear 0x20 over the row. The right result turns 20
    // 21 22 23 24 into 20 20 21 22 23.
    RECT from{0, 0, 4, 1}, to{1, 0, 5, 1};
    ASSERT_EQ(s->Blt(&to, s.get(), &from, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(ReadAll(s.get()), (Pixels{{Code(0, 0), Code(0, 0), Code(1, 0), Code(2, 0), Code(3, 0)}}));
}

TEST_P(Blits, BltFastPlacesTheSourceAtAPoint) {
    Com<IDirectDrawSurface4> src = Numbered(3, 3);
    Com<IDirectDrawSurface4> dst = Make(4, 4);
    Fill(dst.get(), depth().white);
    RECT from{1, 1, 3, 3};
    // BltFast takes only a corner, and the size comes from the source rectangle. The 2 x 2 block
    // at (2, 0) fills columns 2 and 3, just touching the right edge.
    ASSERT_EQ(dst->BltFast(2, 0, src.get(), &from, DDBLTFAST_WAIT), DD_OK);
    Pixels expected = Uniform(4, 4, depth().white);
    expected[0][2] = Code(1, 1);
    expected[0][3] = Code(2, 1);
    expected[1][2] = Code(1, 2);
    expected[1][3] = Code(2, 2);
    EXPECT_EQ(ReadAll(dst.get()), expected);
}

TEST_P(Blits, FormatsMustMatch) {
    // The choice depends on the parameter so that the two formats always differ. Sizes agree and
    // the rectangles are null, which leaves the format as the reason for the refusal.
    const Depth& other = depth().bits == 32 ? AllDepths()[3] : AllDepths()[4];
    Com<IDirectDrawSurface4> src = MakeSurface(dd.get(), 2, 2, &other);
    Com<IDirectDrawSurface4> dst = Make(2, 2);
    EXPECT_EQ(dst->Blt(nullptr, src.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDPIXELFORMAT);
}

TEST_P(Blits, PrimaryClipperLimitsOutputToTheWindowsVisibleClientArea) {
    // The 5-5-5 switch is part of the mode, so it has to be set before SetMode for the primary to
    // get the parameter's format.
    kgrSetRgb555(depth().rgb555);
    ASSERT_TRUE(SetMode(640, 480, depth().bits));
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    Fill(primary.get(), depth().white);
    Com<IDirectDrawSurface4> src = Numbered(10, 10);

    // The client area covers columns 100 to 119 and rows 50 to 59, which the edge checks further
    // down rely on.
    TestWindow window(100, 50, 20, 10);
    if (!window.hwnd) GTEST_SKIP() << "no windows yet";
    Com<IDirectDrawClipper> clipper;
    ASSERT_EQ(dd->CreateClipper(0, clipper.out(), nullptr), DD_OK);
    ASSERT_EQ(clipper->SetHWnd(0, window.hwnd), DD_OK);
    ASSERT_EQ(primary->SetClipper(clipper.get()), DD_OK);

    // Screen coordinates: the rectangle reaches past the window's left and top
    // edges; the part inside keeps its place in the source.
    RECT to{95, 45, 105, 55};
    // The cut part must not be rescaled: screen pixel (100, 50) shows source (5, 5), value 0x75,
    // not the source's first pixel.
    ASSERT_EQ(primary->Blt(&to, src.get(), nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // The scan goes past the rectangle on all sides, so it also catches output that escapes it.
    for (LONG y = 44; y <= 56; ++y)
        for (LONG x = 94; x <= 106; ++x) {
            bool inside = x >= 100 && x < 105 && y >= 50 && y < 55;
            // The source position is counted from the unclipped corner (95, 45), which is why the
            // subtraction does not use the window's edge.
            DWORD expected = inside ? Code(DWORD(x - 95), DWORD(y - 45)) : depth().white;
            ASSERT_EQ(ReadPixel(primary.get(), x, y), expected) << x << "," << y;
        }

    // Colour fills clip the same way, and rectangles off the screen are cut, not refused.
    RECT huge{-1000, -1000, 5000, 5000};
    Fill(primary.get(), depth().red, &huge);
    // (119, 59) is the last pixel of the client area and (120, 59) the first one beyond it.
    EXPECT_EQ(ReadPixel(primary.get(), 119, 59), depth().red);
    EXPECT_EQ(ReadPixel(primary.get(), 120, 59), depth().white);
    EXPECT_EQ(ReadPixel(primary.get(), 0, 0), depth().white);

    // A hidden window shows nothing, so nothing is drawn.
    ShowWindow(window.hwnd, SW_HIDE);
    // Red left by the previous fill must survive; green here would mean the fill ignored the
    // window's visibility.
    Fill(primary.get(), depth().green, &huge);
    EXPECT_EQ(ReadPixel(primary.get(), 110, 55), depth().red);

    // BltFast does not clip: refused while a clipper is attached.
    EXPECT_EQ(primary->BltFast(0, 0, src.get(), nullptr, DDBLTFAST_WAIT), DDERR_UNSUPPORTED);
    // Without the clipper, the screen's own bounds apply again.
    ASSERT_EQ(primary->SetClipper(nullptr), DD_OK);
    // The same rectangle was accepted with the clipper attached; detaching it brings back the
    // strict bounds check.
    EXPECT_EQ(primary->Blt(&huge, src.get(), nullptr, DDBLT_WAIT, nullptr), DDERR_INVALIDRECT);
}

INSTANTIATE_TEST_SUITE_P(Depths, Blits, testing::ValuesIn(AllDepths()), DepthName);
