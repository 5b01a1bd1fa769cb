// The shared pixel reader: raw values and red, green and blue in every layout
// the display offers, and a clear failure instead of a read past the surface.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "pixels.h"

namespace {

using kgrtest::Rgb;

struct Layout {
    const char* name;
    DWORD bits, red, green, blue;
    bool palette;
};

struct Sample {
    DWORD value;
    Rgb rgb;
};

struct ReaderCase {
    Layout layout;
    std::vector<Sample> samples;
};

// Owns the DirectDraw objects of one test. m_surface and m_palette each hold one pointer that
// TearDown releases, so a test calls Make and Palette at most once.
class PixelReader : public ::testing::TestWithParam<ReaderCase> {
protected:
    void SetUp() override {
        IDirectDraw* first = nullptr;
        ASSERT_EQ(DirectDrawCreate(nullptr, &first, nullptr), DD_OK);
        // QueryInterface adds its own reference for m_dd, so first can be released and m_dd keeps
        // the object alive.
        ASSERT_EQ(first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&m_dd)), DD_OK);
        first->Release();
    }
    void TearDown() override {
        if (m_palette) m_palette->Release();
        if (m_surface) m_surface->Release();
        if (m_dd) m_dd->Release();
    }
    IDirectDrawSurface4* Make(const Layout& layout, int width, int height) {
        DDSURFACEDESC2 d{};
        d.dwSize = sizeof d;
        // DDSD_PIXELFORMAT makes the surface take the layout below instead of the display's, so
        // one display serves all five layouts.
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.dwWidth = DWORD(width);
        d.dwHeight = DWORD(height);
        d.ddpfPixelFormat.dwSize = sizeof d.ddpfPixelFormat;
        d.ddpfPixelFormat.dwFlags = DDPF_RGB | (layout.palette ? DDPF_PALETTEINDEXED8 : 0);
        d.ddpfPixelFormat.dwRGBBitCount = layout.bits;
        d.ddpfPixelFormat.dwRBitMask = layout.red;
        d.ddpfPixelFormat.dwGBitMask = layout.green;
        d.ddpfPixelFormat.dwBBitMask = layout.blue;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        EXPECT_EQ(m_dd->CreateSurface(&d, &m_surface, nullptr), DD_OK);
        return m_surface;
    }
    // A palette whose entry i is (i, 255 - i, i / 2).
    IDirectDrawPalette* Palette() {
        PALETTEENTRY entries[256]{};
        for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
        EXPECT_EQ(m_dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &m_palette, nullptr), DD_OK);
        return m_palette;
    }

    IDirectDraw4* m_dd = nullptr;
    IDirectDrawSurface4* m_surface = nullptr;
    IDirectDrawPalette* m_palette = nullptr;
};

constexpr Layout kRgb565{"Rgb565", 16, 0xF800, 0x07E0, 0x001F, false};
constexpr Layout kRgb555{"Rgb555", 16, 0x7C00, 0x03E0, 0x001F, false};
constexpr Layout kBgr24{"Bgr24", 24, 0xFF0000, 0x00FF00, 0x0000FF, false};
constexpr Layout kXrgb32{"Xrgb32", 32, 0xFF0000, 0x00FF00, 0x0000FF, false};
constexpr Layout kPal8{"Pal8", 8, 0, 0, 0, true};

// Full channels must reach 255 exactly, and middle values show the rounding: in 0x8410 red is 16
// of 31, (16 * 255 + 15) / 31 = 132, but green is 32 of 63 and gives 130. Palette entry 255 has
// blue 127 because 255 / 2 is cut off.
const ReaderCase kReaderCases[] = {
    {kRgb565, {{0xF800, {255, 0, 0}}, {0x07E0, {0, 255, 0}}, {0x001F, {0, 0, 255}}, {0x8410, {132, 130, 132}}}},
    {kRgb555, {{0x7C00, {255, 0, 0}}, {0x03E0, {0, 255, 0}}, {0x001F, {0, 0, 255}}, {0x4210, {132, 132, 132}}}},
    {kBgr24, {{0xFF0000, {255, 0, 0}}, {0x00FF00, {0, 255, 0}}, {0x123456, {0x12, 0x34, 0x56}}}},
    // The top byte of a 32-bit pixel is no colour.
    {kXrgb32, {{0xFF123456, {0x12, 0x34, 0x56}}, {0x00FFFFFF, {255, 255, 255}}}},
    {kPal8, {{0, {0, 255, 0}}, {200, {200, 55, 100}}, {255, {255, 0, 127}}}},
};

// Works on the last pixel of a 3 x 2 surface, so a wrong row step or pixel width shows in the
// neighbours or in the full read-out.
TEST_P(PixelReader, ReadsRawValuesAndColours) {
    const ReaderCase& c = GetParam();
    IDirectDrawSurface4* surface = Make(c.layout, 3, 2);
    ASSERT_NE(surface, nullptr);
    IDirectDrawPalette* palette = c.layout.palette ? Palette() : nullptr;
    // Shifting a 32-bit one by 32 is undefined, so that depth has its own mask; 24 bits give
    // 0xFFFFFF.
    const DWORD valueBits = c.layout.bits == 32 ? 0xFFFFFFFFu : (1u << c.layout.bits) - 1;
    kgrtest::FillSurfaceValue(surface, 0);
    for (const Sample& s : c.samples) {
        kgrtest::SetSurfaceValue(surface, 2, 1, s.value);
        EXPECT_EQ(kgrtest::SurfaceValue(surface, 2, 1), s.value & valueBits) << std::hex << s.value;
        EXPECT_EQ(kgrtest::SurfaceRgb(surface, 2, 1, palette), s.rgb) << std::hex << s.value;
        // The neighbours keep their value: a pixel is exactly its bytes wide.
        EXPECT_EQ(kgrtest::SurfaceValue(surface, 1, 1), 0u);
        EXPECT_EQ(kgrtest::SurfaceValue(surface, 2, 0), 0u);
    }
    // Pixel (2, 1) is element 1 * 3 + 2 = 5 in row order and still holds the last sample.
    std::vector<DWORD> expected(6, 0);
    expected[5] = c.samples.back().value & valueBits;
    EXPECT_EQ(kgrtest::SurfaceValues(surface), expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PixelReader, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.layout.name); });

// An 8-bit pixel uses the surface's own palette when none is given; without any
// the read is a failure, not a guess.
TEST_F(PixelReader, EightBitsTakeTheSurfacesOwnPalette) {
    // A TEST_F test has no parameter, so GetParam cannot be used and the layout is named here.
    IDirectDrawSurface4* surface = Make(kPal8, 2, 2);
    ASSERT_NE(surface, nullptr);
    kgrtest::SetSurfaceValue(surface, 0, 0, 10);
    // EXPECT_NONFATAL_FAILURE swallows the failure, but only if there is exactly one and its text
    // contains this part.
    EXPECT_NONFATAL_FAILURE(kgrtest::SurfaceRgb(surface, 0, 0), "without a palette");
    ASSERT_EQ(surface->SetPalette(Palette()), DD_OK);
    EXPECT_EQ(kgrtest::SurfaceRgb(surface, 0, 0), (Rgb{10, 245, 5}));
}

TEST_F(PixelReader, APixelOutsideTheSurfaceIsAFailure) {
    IDirectDrawSurface4* surface = Make(kXrgb32, 2, 2);
    ASSERT_NE(surface, nullptr);
    // One step past each edge. With unpadded rows (2, 0) would address the same bytes as (0, 1),
    // so only the coordinate check can catch it.
    for (POINT p : {POINT{2, 0}, POINT{0, 2}, POINT{-1, 0}, POINT{0, -1}}) {
        DWORD value = 0;
        EXPECT_NONFATAL_FAILURE(value = kgrtest::SurfaceValue(surface, p.x, p.y), "outside the surface");
        EXPECT_EQ(value, 0xDEADBEEFu);
        EXPECT_NONFATAL_FAILURE(kgrtest::SetSurfaceValue(surface, p.x, p.y, 1), "outside the surface");
    }
    // The refused writes of 1 must leave all four pixels as they were; the surface is expected to
    // start out zero, since nothing fills it here.
    EXPECT_EQ(kgrtest::SurfaceValues(surface), std::vector<DWORD>(4, 0));
}

}  // namespace
