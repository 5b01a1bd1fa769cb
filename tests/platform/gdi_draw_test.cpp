// GDI on surface DCs, on every depth: colour conversion of SetPixel and
// GetPixel, filled and framed rectangles, lines, objects and their selection.
#include "ddraw_test_support.h"

using namespace kgrtest;

namespace {

// Gives each test an 8 x 6 black surface with its DC already open. Tests draw through dc, then
// close it to look at raw pixels; a null dc means it has been given back.
class Gdi : public DisplayTest, public testing::WithParamInterface<Depth> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        dd = MakeDirectDraw();
        ASSERT_TRUE(dd);
        surface = MakeSurface(dd.get(), 8, 6, &GetParam());
        ASSERT_TRUE(surface);
        if (GetParam().bits == 8) {
            PALETTEENTRY e[256];
            TestPalette(e);
            ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, e, palette.out(), nullptr), DD_OK);
            ASSERT_EQ(surface->SetPalette(palette.get()), DD_OK);
        }
        // Filling goes through Lock, so it has to happen before GetDC takes the surface.
        Fill(surface.get(), Raw(Black));
        ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    }
    // Runs from the dependent to the base: the DC before its surface, then the palette and the
    // DirectDraw object, and the display settings last. dc is still set when a test never closed
    // it, and null when SetUp stopped early.
    void TearDown() override {
        if (dc) surface->ReleaseDC(dc);
        surface.Reset();
        palette.Reset();
        dd.Reset();
        DisplayTest::TearDown();
    }
    DWORD Raw(Colour c) const { return RawColour(GetParam(), c); }
    // The surface's pixels after ReleaseDC.
    std::vector<std::string> Picture() {
        // Can be called once per test, after the last GDI call. Clearing dc keeps TearDown from
        // releasing it a second time.
        surface->ReleaseDC(dc);
        dc = nullptr;
        // The qualified name is needed because this member hides the free function.
        return kgrtest::Picture(surface.get(), GetParam());
    }
    Com<IDirectDraw4> dd;
    Com<IDirectDrawPalette> palette;
    Com<IDirectDrawSurface4> surface;
    HDC dc = nullptr;
};

}  // namespace

TEST_P(Gdi, SetPixelAndGetPixelConvertColoursAsGdiDoes) {
    const Depth& d = GetParam();
    struct Case {
        COLORREF set;
        COLORREF expected;  // what SetPixel reports and GetPixel reads back
        DWORD raw;
    };
    // The pure colours survive every depth unchanged; the grey added below does not. In 5-6-5, 128
    // becomes 16 in five bits and widens to 16 << 3 | 16 >> 2 = 0x84, while green becomes 32 in
    // six bits and widens to 32 << 2 | 32 >> 4 = 0x82.
    std::vector<Case> cases = {
        {RGB(255, 0, 0), RGB(255, 0, 0), Raw(Red)},
        {RGB(0, 255, 0), RGB(0, 255, 0), Raw(Green)},
        {RGB(0, 0, 255), RGB(0, 0, 255), Raw(Blue)},
        {RGB(255, 255, 255), RGB(255, 255, 255), Raw(White)},
    };
    // Middle grey: the channels are cut to the depth and widened again by
    // repeating their high bits.
    if (d.bits == 8)
        cases.push_back({RGB(120, 130, 125), RGB(128, 128, 128), 5});
    else if (d.bits == 16 && !d.rgb555)
        cases.push_back({RGB(128, 128, 128), RGB(0x84, 0x82, 0x84), 0x8410});
    else if (d.bits == 16)
        cases.push_back({RGB(128, 128, 128), RGB(0x84, 0x84, 0x84), 0x4210});
    else
        cases.push_back({RGB(128, 127, 126), RGB(128, 127, 126), 0x807F7E});
    // PALETTEINDEX names an entry directly, with no search for a near colour; entry 3 of
    // TestPalette is blue.
    if (d.bits == 8) cases.push_back({PALETTEINDEX(3), RGB(0, 0, 255), 3});
    // Not in the palette, so the nearest entry is taken: red, at index 1.
    if (d.bits == 8) cases.push_back({RGB(250, 20, 10), RGB(255, 0, 0), 1});

    // Each case gets its own column of row 1. The 8-bit list is the longest with seven cases,
    // which fits the width of 8.
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "colour " << std::hex << c.set);
        EXPECT_EQ(SetPixel(dc, x, 1, c.set), c.expected);
        EXPECT_EQ(GetPixel(dc, x, 1), c.expected);
        ++x;
    }
    // The first column past the right edge, then one left of the surface and the first row below
    // it.
    EXPECT_EQ(SetPixel(dc, 8, 0, RGB(1, 1, 1)), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 0, 6), CLR_INVALID);
    // ReadPixel locks the surface, which needs the DC released first.
    surface->ReleaseDC(dc);
    dc = nullptr;
    x = 0;
    for (const Case& c : cases) EXPECT_EQ(ReadPixel(surface.get(), x++, 1), c.raw) << std::hex << c.set;
}

TEST_P(Gdi, FillRectAndFrameRectStayInsideTheRectangleAndTheSurface) {
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // Right and bottom are exclusive, so after clipping this covers x 0 to 2 and y 4 to 5.
    RECT fill{-3, 4, 3, 100};
    EXPECT_EQ(FillRect(dc, &fill, white), 1);
    // The frame is one pixel thick inside the rectangle, on columns 2 and 6 and rows 0 and 3; its
    // middle stays black.
    RECT frame{2, 0, 7, 4};
    EXPECT_EQ(FrameRect(dc, &frame, red), 1);
    RECT hollow{0, 0, 8, 6};
    // The null brush is a valid object that paints nothing, so the call succeeds and the earlier
    // shapes survive. A null handle is a failure instead.
    EXPECT_EQ(FillRect(dc, &hollow, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 1);
    EXPECT_EQ(FillRect(dc, &hollow, nullptr), 0);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "..rrrrr.",
                             "..r...r.",
                             "..r...r.",
                             "..rrrrr.",
                             "###.....",
                             "###.....",
                         }));
    EXPECT_TRUE(DeleteObject(white));
    EXPECT_TRUE(DeleteObject(red));
}

TEST_P(Gdi, LinesLeaveTheirEndPointOut) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    // Preset to something other than the origin, to show that MoveToEx really writes the old
    // position.
    POINT previous{9, 9};
    ASSERT_TRUE(MoveToEx(dc, 0, 0, &previous));
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    // LineTo moves the current position to its end point without drawing it. The next line starts
    // there, which is why the corner (5, 0) is painted after all.
    ASSERT_TRUE(LineTo(dc, 5, 0));     // row 0: x 0..4
    ASSERT_TRUE(LineTo(dc, 5, 3));     // column 5: y 0..2
    ASSERT_TRUE(MoveToEx(dc, 0, 2, nullptr));
    ASSERT_TRUE(LineTo(dc, 3, 5));     // diagonal (0,2) (1,3) (2,4)
    ASSERT_TRUE(MoveToEx(dc, 7, 5, nullptr));
    ASSERT_TRUE(LineTo(dc, 7, 5));     // zero length: nothing
    // Far outside the surface: nothing drawn, and no time spent on it.
    ASSERT_TRUE(MoveToEx(dc, -2000000000, -2000000000, nullptr));
    // The width of 4,000,000,000 does not fit a signed 32-bit integer, and y moves by only 1, so
    // the line stays far above the surface.
    ASSERT_TRUE(LineTo(dc, 2000000000, -1999999999));
    ASSERT_TRUE(MoveToEx(dc, -2000000000, 5, nullptr));
    ASSERT_TRUE(LineTo(dc, 2000000000, 5));  // crosses the bottom row
    // The pen has to leave the DC before DeleteObject can succeed on it.
    EXPECT_EQ(SelectObject(dc, old), pen);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "######..",
                             ".....#..",
                             "#....#..",
                             ".#......",
                             "..#.....",
                             "########",
                         }));
    EXPECT_TRUE(DeleteObject(pen));
}

TEST_P(Gdi, SelectedObjectsCannotBeDeleted) {
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, brush);
    EXPECT_EQ(old, GetStockObject(WHITE_BRUSH)) << "a DC starts with the white brush";
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, old), brush);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "gone";
    // A deleted handle cannot be selected, and the white brush stays in place.
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))) << "stock objects ignore deletion";
    EXPECT_NE(GetStockObject(BLACK_BRUSH), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
    EXPECT_EQ(CreatePen(42, 1, 0), nullptr);

    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    // The setters return the previous value. The colour comes back exactly on every depth, so the
    // DC keeps it as given and does not cut it to the surface's format.
    EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(7, 8, 9)), RGB(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Depths, Gdi, testing::ValuesIn(AllDepths()), DepthName);

TEST(GdiPalette, SystemPaletteHasTheStaticColours) {
    PALETTEENTRY e[256]{};
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, e), 256u);
    EXPECT_EQ(e[0].peRed, 0);
    EXPECT_EQ(e[255].peRed, 255);
    EXPECT_EQ(e[255].peGreen, 255);
    EXPECT_EQ(e[249].peRed, 255);
    EXPECT_EQ(e[249].peGreen, 0);
    EXPECT_EQ(e[7].peRed, 192);
    // Only entries 250 to 255 exist from there, so 6 of the 10 are returned; a start of 256 leaves
    // none.
    EXPECT_EQ(GetSystemPaletteEntries(screen, 250, 10, e), 6u);
    EXPECT_EQ(GetSystemPaletteEntries(screen, 256, 1, e), 0u);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}

// Windows answers the system palette on a device only: without a DC, or with
// one already released, nothing is written.
TEST(GdiPalette, SystemPaletteNeedsALiveDC) {
    // Marker values: the checks at the end look at the first and the last field to see that
    // neither failed call wrote anything.
    PALETTEENTRY e[2] = {{1, 2, 3, 4}, {1, 2, 3, 4}};
    EXPECT_EQ(GetSystemPaletteEntries(nullptr, 0, 2, e), 0u);
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 2, e), 0u);
    EXPECT_EQ(e[0].peRed, 1);
    EXPECT_EQ(e[1].peFlags, 4);
}

// The screen's DC draws nothing, a window has no DC of its own, and a
// surface's DC is not released through ReleaseDC.
TEST(GdiPalette, ScreenDCDrawsNothing) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    RECT r{0, 0, 4, 4};
    EXPECT_EQ(FillRect(screen, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(GetPixel(screen, 0, 0), CLR_INVALID);
    // The DC came from a null window and must go back with one. The refused release leaves it
    // alive, so the next call still succeeds.
    EXPECT_EQ(ReleaseDC(reinterpret_cast<HWND>(1), screen), 0);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
}
