// StretchDIBits: every bitmap kind into every surface depth, then scaling,
// mirroring, clipping, source rectangles and the 8-bit palette choice.
#include <cstring>

#include "ddraw_test_support.h"

using namespace kgrtest;

namespace {

// The picture every kind encodes, top row first.
const Colour kPicture[2][4] = {{Red, Green, Blue, White}, {White, Blue, Green, Red}};

struct Rgb {
    BYTE r, g, b;
};
// Black has no case of its own and comes out of the default. Encode calls this for 0 to 4 to build
// its colour table, so a colour's enum value doubles as its table index.
Rgb RgbOf(Colour c) {
    switch (c) {
        case Red: return {255, 0, 0};
        case Green: return {0, 255, 0};
        case Blue: return {0, 0, 255};
        case White: return {255, 255, 255};
        default: return {0, 0, 0};
    }
}

// The values index both kKindNames and the bpp table in Encode, so a new kind needs an entry at
// the same place in each, and one in the Values list of StretchKinds to be run.
enum Kind { K4, K8, K8TopDown, K16, K16Fields, K24, K24TopDown, K32, K32Fields, KRle8, KRle4 };
const char* const kKindNames[] = {"4",  "8",  "8_top_down", "16_555", "16_565_fields", "24",
                                  "24_top_down", "32", "32_fields", "rle8", "rle4"};

// A bitmap of kPicture in one kind: header, colour table or masks, pixel data.
struct Bitmap {
    std::vector<BYTE> info;
    std::vector<BYTE> bits;
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// Appends x low byte first, the order of a DWORD in a DIB: 0xF800 becomes 00 F8 00 00.
void Put32(std::vector<BYTE>& v, DWORD x) {
    for (int i = 0; i < 4; ++i) v.push_back(BYTE(x >> (8 * i)));
}

// Builds the info block and the pixel data side by side. The header's place is reserved first and
// filled last, because the run-length kinds know biSizeImage only once their data is complete.
Bitmap Encode(Kind kind) {
    const WORD bpp[] = {4, 8, 8, 16, 16, 24, 24, 32, 32, 8, 4};
    const bool topDown = kind == K8TopDown || kind == K24TopDown;
    const bool rle = kind == KRle8 || kind == KRle4;
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = 4;
    h.biHeight = topDown ? -2 : 2;
    h.biPlanes = 1;
    h.biBitCount = bpp[kind];
    h.biCompression = kind == KRle8 ? BI_RLE8 : kind == KRle4 ? BI_RLE4
                      : (kind == K16Fields || kind == K32Fields) ? BI_BITFIELDS : BI_RGB;
    Bitmap b;
    b.info.resize(sizeof(h));
    if (h.biBitCount <= 8) {
        h.biClrUsed = 5;  // a short table: black, red, green, blue, white
        for (int c = 0; c < 5; ++c) {
            Rgb v = RgbOf(Colour(c));
            // An RGBQUAD is stored blue, green, red, reserved, so red becomes 00 00 FF 00.
            b.info.insert(b.info.end(), {v.b, v.g, v.r, 0});
        }
    } else if (kind == K16Fields) {
        Put32(b.info, 0xF800), Put32(b.info, 0x07E0), Put32(b.info, 0x001F);
    } else if (kind == K32Fields) {
        Put32(b.info, 0x000000FF), Put32(b.info, 0x0000FF00), Put32(b.info, 0x00FF0000);
    }
    for (int i = 0; i < 2; ++i) {
        // A positive height means bottom-up rows, so those kinds store the lower picture row
        // first: i = 0 takes kPicture[1]. Top-down kinds start with kPicture[0].
        const Colour* row = kPicture[topDown ? i : 1 - i];
        std::vector<BYTE> out;
        if (kind == KRle8) {
            // An absolute run: 0, the count 4, four indices, then 0 0 for end of line. The lower
            // row gives 0 4 4 3 2 1 0 0. Four index bytes are already an even number, so the run
            // needs no pad byte.
            b.bits.insert(b.bits.end(), {0, 4, BYTE(row[0]), BYTE(row[1]), BYTE(row[2]), BYTE(row[3]), 0, 0});
            continue;
        }
        if (kind == KRle4) {
            // Two encoded runs of two alternating pixels each.
            b.bits.insert(b.bits.end(), {2, BYTE(row[0] << 4 | row[1]), 2, BYTE(row[2] << 4 | row[3]), 0, 0});
            continue;
        }
        for (int x = 0; x < 4; ++x) {
            Rgb v = RgbOf(row[x]);
            switch (kind) {
                case K4:
                    // Two pixels share a byte with the left one in the high nibble, so only even x
                    // adds anything; red, green, blue, white become 0x12 0x34.
                    if (x % 2 == 0) out.push_back(BYTE(row[x] << 4 | row[x + 1]));
                    break;
                case K8:
                case K8TopDown: out.push_back(BYTE(row[x])); break;
                case K16: {
                    // Five bits per channel with red on top: pure red is 31 << 10 = 0x7C00, stored
                    // as 00 7C.
                    WORD p = WORD((v.r >> 3) << 10 | (v.g >> 3) << 5 | (v.b >> 3));
                    out.insert(out.end(), {BYTE(p), BYTE(p >> 8)});
                    break;
                }
                case K16Fields: {
                    // Green keeps six bits to match its mask: 255 >> 2 = 63, and 63 << 5 = 0x07E0.
                    WORD p = WORD((v.r >> 3) << 11 | (v.g >> 2) << 5 | (v.b >> 3));
                    out.insert(out.end(), {BYTE(p), BYTE(p >> 8)});
                    break;
                }
                case K24:
                case K24TopDown: out.insert(out.end(), {v.b, v.g, v.r}); break;
                // The fourth byte holds no colour under BI_RGB; a non-zero value checks that it is
                // ignored.
                case K32: out.insert(out.end(), {v.b, v.g, v.r, 0xAA}); break;
                default: out.insert(out.end(), {v.r, v.g, v.b, 0}); break;  // masks R low, B high
            }
        }
        while (out.size() % 4) out.push_back(0);
        // DIB rows are multiples of four bytes. At this width only the 4-bit row needs padding,
        // from 2 bytes to 4.
        b.bits.insert(b.bits.end(), out.begin(), out.end());
    }
    if (rle) {
        // 0 1 marks the end of the bitmap and counts towards biSizeImage: 2 * 8 + 2 = 18 for RLE8,
        // 2 * 6 + 2 = 14 for RLE4.
        b.bits.insert(b.bits.end(), {0, 1});
        h.biSizeImage = DWORD(b.bits.size());
    }
    std::memcpy(b.info.data(), &h, sizeof(h));
    return b;
}

// Holds one surface and what it depends on: Prepare sets up the members, Draw paints through a
// short-lived DC and Shown reads the result back. Members are destroyed in reverse order, so the
// surface goes before the palette and the DirectDraw object.
class Stretch : public DisplayTest {
protected:
    void Prepare(const Depth& depth, DWORD w, DWORD h) {
        depth_ = depth;
        dd = MakeDirectDraw();
        ASSERT_TRUE(dd);
        surface = MakeSurface(dd.get(), w, h, &depth);
        ASSERT_TRUE(surface);
        // The palette has to be attached before the first draw, because colours are matched
        // against its entries.
        if (depth.bits == 8) {
            PALETTEENTRY e[256];
            TestPalette(e);
            ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, e, palette.out(), nullptr), DD_OK);
            ASSERT_EQ(surface->SetPalette(palette.get()), DD_OK);
        }
        Fill(surface.get(), RawColour(depth, Black));
    }
    // StretchDIBits through a DC of the surface.
    int Draw(const Bitmap& b, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
             UINT usage = DIB_RGB_COLORS, DWORD rop = SRCCOPY) {
        HDC dc = nullptr;
        EXPECT_EQ(surface->GetDC(&dc), DD_OK);
        int lines = StretchDIBits(dc, x, y, w, h, sx, sy, sw, sh, b.bits.data(), b.Info(), usage, rop);
        // DirectDraw keeps a surface locked while its DC is out, so the DC goes back before the
        // caller reads any pixels.
        surface->ReleaseDC(dc);
        return lines;
    }
    std::vector<std::string> Shown() { return Picture(surface.get(), depth_); }
    Depth depth_{};
    Com<IDirectDraw4> dd;
    Com<IDirectDrawPalette> palette;
    Com<IDirectDrawSurface4> surface;
};

class StretchKinds : public Stretch, public testing::WithParamInterface<std::tuple<Kind, Depth>> {};
class StretchDepths : public Stretch, public testing::WithParamInterface<Depth> {};

}  // namespace

TEST_P(StretchKinds, EveryKindLandsInEveryDepth) {
    auto [kind, depth] = GetParam();
    // The 4 x 2 picture at (2, 1) leaves two columns free on the left, one on the right and a row
    // above and below, so a stray pixel shows up in the comparison.
    Prepare(depth, 7, 4);
    Bitmap b = Encode(kind);
    EXPECT_EQ(Draw(b, 2, 1, 4, 2, 0, 0, 4, 2), 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           ".......",
                           "..rgb#.",
                           "..#bgr.",
                           ".......",
                       }));
}

INSTANTIATE_TEST_SUITE_P(All, StretchKinds,
                         testing::Combine(testing::Values(K4, K8, K8TopDown, K16, K16Fields, K24, K24TopDown, K32,
                                                          K32Fields, KRle8, KRle4),
                                          testing::ValuesIn(AllDepths())),
                         [](const testing::TestParamInfo<std::tuple<Kind, Depth>>& info) {
                             return std::string(kKindNames[std::get<0>(info.param)]) + "_into_" +
                                    std::get<1>(info.param).name;
                         });

TEST_P(StretchDepths, ScalesMirrorsAndClips) {
    Prepare(GetParam(), 8, 4);
    const Bitmap b = Encode(K24);
    struct Case {
        const char* name;
        int x, y, w, h, sx, sy, sw, sh;
        std::vector<std::string> expected;
    };
    // A negative extent runs backwards from its start: x = 3 with w = -4 covers columns 3 to 0.
    // The picture's rows are each other's reverse, so either way of mirroring gives the same
    // expected rows. Halving keeps source columns 0 and 2 without blending them.
    const Case cases[] = {
        {"doubled", 0, 0, 8, 4, 0, 0, 4, 2, {"rrggbb##", "rrggbb##", "##bbggrr", "##bbggrr"}},
        {"halved across", 0, 0, 2, 2, 0, 0, 4, 2, {"rb......", "#g......", "........", "........"}},
        {"mirrored left to right", 3, 0, -4, 2, 0, 0, 4, 2, {"#bgr....", "rgb#....", "........", "........"}},
        {"mirrored top to bottom", 0, 1, 4, -2, 0, 0, 4, 2, {"#bgr....", "rgb#....", "........", "........"}},
        {"source mirrored", 0, 0, 4, 2, 3, 0, -4, 2, {"#bgr....", "rgb#....", "........", "........"}},
        // Bottom-up bitmaps count source rows from the bottom: row 0 is the lower one.
        {"source rectangle", 5, 3, 2, 1, 1, 0, 2, 1, {"........", "........", "........", ".....bg."}},
        {"clipped at the top left", -2, -1, 4, 2, 0, 0, 4, 2, {"gr......", "........", "........", "........"}},
        {"clipped at the bottom right", 6, 3, 4, 2, 0, 0, 4, 2, {"........", "........", "........", "......rg"}},
        {"far outside", 100000, -100000, 4, 2, 0, 0, 4, 2, {"........", "........", "........", "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case drew, since the whole surface is compared.
        Fill(surface.get(), RawColour(depth_, Black));
        Draw(b, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh);
        EXPECT_EQ(Shown(), c.expected);
    }
}

TEST_P(StretchDepths, RefusesWhatItCannotDraw) {
    Prepare(GetParam(), 4, 2);
    const Bitmap b = Encode(K8);
    EXPECT_EQ(Draw(b, 0, 0, 4, 2, 0, 0, 4, 2, DIB_PAL_COLORS), 0);
    // Any raster operation but SRCCOPY would do here; this one has to be turned down with nothing
    // drawn.
    EXPECT_EQ(Draw(b, 0, 0, 4, 2, 0, 0, 4, 2, DIB_RGB_COLORS, 0x00EE0086), 0);
    EXPECT_EQ(Draw(b, 0, 0, 0, 2, 0, 0, 4, 2), 0);
    EXPECT_EQ(Draw(b, 0, 0, 4, 2, 0, 0, 4, 0), 0);
    EXPECT_EQ(StretchDIBits(nullptr, 0, 0, 4, 2, 0, 0, 4, 2, b.bits.data(), b.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
    // Draw cannot pass null bits or a null header, so these two calls open the DC themselves.
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 2, 0, 0, 4, 2, nullptr, b.Info(), DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 4, 2, 0, 0, 4, 2, b.bits.data(), nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
    surface->ReleaseDC(dc);
    // One look at the end covers all the refused calls: a single pixel drawn by any of them would
    // show.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"....", "...."}));
}

INSTANTIATE_TEST_SUITE_P(Depths, StretchDepths, testing::ValuesIn(AllDepths()), DepthName);

TEST_F(Stretch, EightBitSurfacesWithoutAPaletteUseTheScreensColours) {
    // The mode comes first, because the primary and the surface made with a null depth both take
    // the display's format and must be 8-bit.
    ASSERT_TRUE(SetMode(640, 480, 8));
    dd = MakeDirectDraw();
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    surface = MakeSurface(dd.get(), 4, 2, nullptr);
    const Bitmap b = Encode(K24);

    // No palette anywhere: the nearest colours of the system palette.
    depth_ = AllDepths()[0];
    Draw(b, 0, 0, 4, 2, 0, 0, 4, 2);
    PALETTEENTRY system[256];
    HDC screenDC = GetDC(nullptr);
    ASSERT_EQ(GetSystemPaletteEntries(screenDC, 0, 256, system), 256u);
    ReleaseDC(nullptr, screenDC);
    // The pixel is an index, so it is looked up in the system palette and judged by its colour,
    // whichever entry was picked.
    const PALETTEENTRY& red = system[ReadPixel(surface.get(), 0, 0)];
    EXPECT_EQ(red.peRed, 255);
    EXPECT_EQ(red.peGreen, 0);
    EXPECT_EQ(red.peBlue, 0);

    // The primary's palette once one is attached.
    PALETTEENTRY e[256];
    // A grey ramp with one reddish entry at 77. Pure red is 5, 5 and 0 away from that entry, much
    // closer than to any grey, so 77 is the only sensible match.
    for (int i = 0; i < 256; ++i) e[i] = {BYTE(i), BYTE(i), BYTE(i), 0};
    e[77] = {250, 5, 0, 0};
    Com<IDirectDrawPalette> screen;
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT, e, screen.out(), nullptr), DD_OK);
    ASSERT_EQ(primary->SetPalette(screen.get()), DD_OK);
    // The surface still has no palette of its own; only the primary's changed, and the same
    // picture now lands on other indices.
    Draw(b, 0, 0, 4, 2, 0, 0, 4, 2);
    EXPECT_EQ(ReadPixel(surface.get(), 0, 0), 77u);
    EXPECT_EQ(ReadPixel(surface.get(), 3, 0), 255u) << "white: the brightest grey";
}
