// Colour values against GDI's own conversion, in every direct-colour format
// and in the 8-bit mode, and pixel (0, 0) of the back surface kept intact.
#include <gtest/gtest.h>

#include "display/palette.h"
#include "imagestore/color_values.h"
#include "test_files.h"
#include "format_view.h"

namespace {

using colourtest::DisplayFormat;
using kgrtest::SetSurfaceValue;
using kgrtest::SurfaceValue;

constexpr DisplayFormat kRgb565{16, false, "Rgb565"};
constexpr DisplayFormat kRgb555{16, true, "Rgb555"};
constexpr DisplayFormat kBgr24{24, false, "Bgr24"};
constexpr DisplayFormat kXrgb32{32, false, "Xrgb32"};

class ColourValues : public colourtest::ViewTest, public ::testing::WithParamInterface<DisplayFormat> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        MakeView(GetParam());
    }
    bool Is(const DisplayFormat& f) const { return GetParam().bits == f.bits && GetParam().rgb555 == f.rgb555; }
    // A pixel value with every bit the format carries set.
    DWORD AllBits() const { return GetParam().bits == 32 ? 0xFFFFFFFFu : (1u << GetParam().bits) - 1; }
};

struct ColourCase {
    COLORREF color;
    DWORD rgb565, rgb555, rgb24, rgb32;
};

TEST_P(ColourValues, ColorToPixelGivesTheFormatsPixel) {
    const ColourCase cases[] = {
        {RGB(0, 0, 0), 0x0000, 0x0000, 0x000000, 0x000000},
        {RGB(255, 0, 0), 0xF800, 0x7C00, 0xFF0000, 0xFF0000},
        {RGB(0, 255, 0), 0x07E0, 0x03E0, 0x00FF00, 0x00FF00},
        {RGB(0, 0, 255), 0x001F, 0x001F, 0x0000FF, 0x0000FF},
        {RGB(255, 255, 255), 0xFFFF, 0x7FFF, 0xFFFFFF, 0xFFFFFF},
        {RGB(0x12, 0x34, 0x56), 0x11AA, 0x08CA, 0x123456, 0x123456},
    };
    for (const ColourCase& c : cases) {
        const DWORD expected = Is(kRgb565) ? c.rgb565 : Is(kRgb555) ? c.rgb555 : Is(kBgr24) ? c.rgb24 : c.rgb32;
        EXPECT_EQ(ColorToPixel(*m_gs, c.color), expected) << std::hex << "colour 0x" << c.color;
    }
}

// Every colour the format shows exactly comes back unchanged, and so does its
// pixel value: all 16-bit values, and a sweep through the 24- and 32-bit ones.
TEST_P(ColourValues, RoundTripsEveryExactColour) {
    const DWORD count = GetParam().bits == 16 ? 0x10000 : 0x1000000;
    const DWORD step = GetParam().bits == 16 ? 1 : 0x1A3F;
    const DWORD spare = Is(kRgb555) ? 0x8000u : 0u;  // the bit 5-5-5 does not use
    int failures = 0;
    for (DWORD pixel = 0; pixel < count && failures < 10; pixel += step) {
        const COLORREF color = PixelToColor(*m_gs, pixel);
        const DWORD back = ColorToPixel(*m_gs, color);
        const COLORREF again = PixelToColor(*m_gs, back);
        if (back != (pixel & ~spare) || again != color) {
            ++failures;
            ADD_FAILURE() << std::hex << "pixel 0x" << pixel << " -> colour 0x" << color << " -> pixel 0x" << back
                          << " -> colour 0x" << again;
        }
    }
}

TEST_P(ColourValues, ValueToColorIsPixelToColorOutsideTheEightBitMode) {
    for (DWORD value : {0u, 1u, 0x1234u, AllBits()})
        EXPECT_EQ(ValueToColor(*m_gs, value), PixelToColor(*m_gs, value)) << value;
    EXPECT_EQ(ValueToColor(*m_gs, AllBits()), RGB(255, 255, 255));
}

TEST_P(ColourValues, PixelAtTheOriginIsKeptBitForBit) {
    // Bits GDI never sees (the spare bit of 5-5-5, the fourth byte of 32 bits)
    // must survive as well.
    const DWORD original = Is(kXrgb32) ? 0xAB123456u : Is(kBgr24) ? 0xABCDEFu : Is(kRgb555) ? 0x9234u : 0xBEEFu;
    SetSurfaceValue(m_gs->m_lpBack, 0, 0, original);
    SetSurfaceValue(m_gs->m_lpBack, 1, 0, 0x42);
    ColorToPixel(*m_gs, RGB(1, 2, 3));
    EXPECT_EQ(SurfaceValue(m_gs->m_lpBack, 0, 0), original);
    PixelToColor(*m_gs, 0x5555);
    EXPECT_EQ(SurfaceValue(m_gs->m_lpBack, 0, 0), original);
    ValueToColor(*m_gs, 7);
    EXPECT_EQ(SurfaceValue(m_gs->m_lpBack, 0, 0), original);
    // CLR_INVALID writes nothing and gives the value found there.
    EXPECT_EQ(ColorToPixel(*m_gs, CLR_INVALID), original);
    EXPECT_EQ(SurfaceValue(m_gs->m_lpBack, 0, 0), original);
    // Nothing beside the origin is touched.
    EXPECT_EQ(SurfaceValue(m_gs->m_lpBack, 1, 0), 0x42u);
}

TEST_P(ColourValues, NothingToConvertWithoutABackSurface) {
    IDirectDrawSurface4* back = m_gs->m_lpBack;
    m_gs->m_lpBack = nullptr;
    EXPECT_EQ(ColorToPixel(*m_gs, RGB(255, 255, 255)), 0u);
    EXPECT_EQ(PixelToColor(*m_gs, AllBits()), 0u);
    m_gs->m_lpBack = back;
}

TEST_P(ColourValues, AFailedLockGivesAllBitsSet) {
    kgrLoseAllSurfaces();
    EXPECT_EQ(ColorToPixel(*m_gs, RGB(10, 20, 30)), 0xFFFFFFFFu);
    EXPECT_EQ(PixelToColor(*m_gs, 0x1234), 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, ColourValues, ::testing::Values(kRgb565, kRgb555, kBgr24, kXrgb32),
                         [](const auto& info) { return std::string(info.param.name); });

// The 8-bit mode: pixel values are palette indices.
class EightBitColourValues : public colourtest::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        MakeView({8, false, "Palette8"});
    }
};

TEST_F(EightBitColourValues, DirectConversionsGiveZero) {
    EXPECT_EQ(ColorToPixel(*m_gs, RGB(255, 255, 255)), 0u);
    EXPECT_EQ(PixelToColor(*m_gs, 5), 0u);
}

TEST_F(EightBitColourValues, ValueToColorReadsThePalette) {
    EXPECT_EQ(ValueToColor(*m_gs, 5), 0u) << "no palette yet: black";
    std::vector<std::uint32_t> table(256, 0);
    table[5] = 0x00FF0000;    // red (0x00RRGGBB as RGBQUAD bytes B, G, R)
    table[100] = 0x0000FF00;  // green
    table[200] = 0x00123456;
    TestFolder folder;
    const std::string path = folder.Write("p.bmp", MakeBitmapFile(4, 1, 8, table, {{0, 0, 0, 0}}));
    ASSERT_EQ(LoadPalette(*m_gs, path.c_str()), 1);
    EXPECT_EQ(ValueToColor(*m_gs, 100), RGB(0, 255, 0));
    EXPECT_EQ(ValueToColor(*m_gs, 200), RGB(0x12, 0x34, 0x56));
    // Entry 5 is one of the system's static colours, whatever the bitmap says.
    PALETTEENTRY system[256];
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetSystemPaletteEntries(screen, 0, 256, system), 256u);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(ValueToColor(*m_gs, 5), RGB(system[5].peRed, system[5].peGreen, system[5].peBlue));
    EXPECT_EQ(ValueToColor(*m_gs, 300), 0u);
    EXPECT_EQ(ValueToColor(*m_gs, 0xFFFFFFFFu), 0u);
}

}  // namespace
