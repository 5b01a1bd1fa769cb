// Decoding of every bitmap kind, seen through StretchDIBits at 1:1 onto a
// 32-bit surface, where the pixels come out as 0x00RRGGBB unchanged.
#include <cstring>
#include <vector>

#include "ddraw_test_support.h"

using namespace kgrtest;

namespace {

// A BITMAPINFO with its colour table or masks, built byte by byte.
struct Info {
    std::vector<BYTE> bytes;
    Info(LONG w, LONG h, WORD bpp, DWORD compression, std::vector<DWORD> tableOrMasks, DWORD sizeImage = 0,
         DWORD clrUsed = 0) {
        BITMAPINFOHEADER hdr{};
        hdr.biSize = sizeof(hdr);
        hdr.biWidth = w;
        hdr.biHeight = h;
        hdr.biPlanes = 1;
        hdr.biBitCount = bpp;
        hdr.biCompression = compression;
        hdr.biSizeImage = sizeImage;
        hdr.biClrUsed = clrUsed;
        bytes.resize(sizeof(hdr) + tableOrMasks.size() * 4);
        std::memcpy(bytes.data(), &hdr, sizeof(hdr));
        if (!tableOrMasks.empty())
            std::memcpy(bytes.data() + sizeof(hdr), tableOrMasks.data(), tableOrMasks.size() * 4);
    }
    const BITMAPINFO* get() const { return reinterpret_cast<const BITMAPINFO*>(bytes.data()); }
};

// RGBQUAD as a DWORD in the table: 0x00RRGGBB is exactly B, G, R, 0 in memory.
constexpr DWORD kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kGrey = 0x808080;

struct DecodedDib {
    int lines = 0;                // what StretchDIBits returned
    std::vector<DWORD> pixels;    // top-down
};

// Draws the bitmap at (0, 0) of a 32-bit surface of its size prefilled with a
// marker; true when StretchDIBits drew something.
bool DecodeDib(const BITMAPINFO* info, const void* bits, DecodedDib* out) {
    static const Depth kXrgb = AllDepths()[4];
    // Sizes the decoder must refuse still get a small surface to (not) draw on.
    LONG w = info->bmiHeader.biWidth;
    LONG h = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    if (w <= 0 || w > 4096) w = 4;
    if (h <= 0 || h > 4096) h = 4;
    Com<IDirectDraw4> dd = MakeDirectDraw();
    Com<IDirectDrawSurface4> s = MakeSurface(dd.get(), DWORD(w), DWORD(h), &kXrgb);
    Fill(s.get(), 0xABCDEF);
    HDC dc = nullptr;
    EXPECT_EQ(s->GetDC(&dc), DD_OK);
    out->lines = StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, bits, info, DIB_RGB_COLORS, SRCCOPY);
    s->ReleaseDC(dc);
    out->pixels.clear();
    for (const auto& row : ReadAll(s.get())) out->pixels.insert(out->pixels.end(), row.begin(), row.end());
    if (out->lines == 0) {
        for (DWORD p : out->pixels) EXPECT_EQ(p, 0xABCDEFu) << "a refused bitmap draws nothing";
    }
    return out->lines != 0;
}

struct Case {
    const char* name;
    Info info;
    std::vector<BYTE> bits;
    std::vector<DWORD> expected;  // top-down
};

std::vector<Case> Cases() {
    return {
        // 1 bit, 10 wide: one padded row of 4 bytes per row, bottom-up.
        {"1bit-bottom-up", Info(10, 2, 1, BI_RGB, {0x000000, kWhite}),
         {0xC0, 0x40, 0, 0, /*top row:*/ 0x80, 0x00, 0, 0},
         {kWhite, 0, 0, 0, 0, 0, 0, 0, 0, 0, kWhite, kWhite, 0, 0, 0, 0, 0, 0, 0, kWhite}},
        // 4 bits with a table of three entries: indices past it are black.
        {"4bit-short-table", Info(4, 1, 4, BI_RGB, {kRed, kGreen, kBlue}, 0, 3), {0x01, 0x25, 0, 0},
         {kRed, kGreen, kBlue, 0}},
        {"8bit-top-down", Info(2, -2, 8, BI_RGB, {kRed, kGreen, kBlue}, 0, 3), {0, 1, 0, 0, 2, 2, 0, 0},
         {kRed, kGreen, kBlue, kBlue}},
        // 16 bits without masks are 5-5-5.
        {"16bit-555", Info(2, 1, 16, BI_RGB, {}), {0x00, 0x7C, 0x1F, 0x00}, {kRed, kBlue}},
        {"16bit-565-bitfields", Info(3, 1, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}),
         // 0x8410: each channel at half, widened by repeating its high bits.
         {0x00, 0xF8, 0xE0, 0x07, 0x10, 0x84, 0, 0}, {kRed, kGreen, 0x848284}},
        {"24bit-padded", Info(1, 2, 24, BI_RGB, {}), {0xFF, 0, 0, 0, /*top*/ 0, 0, 0xFF, 0}, {kRed, kBlue}},
        {"32bit-rgb-ignores-top-byte", Info(1, 1, 32, BI_RGB, {}), {0x80, 0x80, 0x80, 0xAB}, {kGrey}},
        {"32bit-bitfields", Info(1, 1, 32, BI_BITFIELDS, {0x000000FF, 0x0000FF00, 0x00FF0000}), {0xFF, 0, 0, 0},
         {kRed}},
        // RLE8, rows from the bottom: a run, a delta, an absolute run reaching past
        // the row (cut), end of line, a run on the next row, end of bitmap.
        {"rle8", Info(4, 2, 8, BI_RLE8, {0, kRed, kGreen, kBlue}, 18, 4),
         {2, 1, 0, 2, 1, 0, 0, 3, 2, 3, 1, 0, 0, 0, 1, 3, 0, 1},
         {kBlue, 0, 0, 0, kRed, kRed, 0, kGreen}},
        {"rle4", Info(4, 1, 4, BI_RLE4, {0, kRed, kGreen}, 6, 3), {4, 0x12, 0, 0, 0, 1}, {kRed, kGreen, kRed, kGreen}},
    };
}

}  // namespace

TEST(DibDecoder, DecodesEveryKind) {
    const LONG heights[] = {2, 1, 2, 1, 1, 2, 1, 1, 2, 1};
    size_t n = 0;
    for (Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        DecodedDib out;
        ASSERT_TRUE(DecodeDib(c.info.get(), c.bits.data(), &out));
        EXPECT_EQ(out.lines, heights[n++]);
        ASSERT_EQ(out.pixels.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(out.pixels[i], c.expected[i]) << "pixel " << i;
    }
}

TEST(DibDecoder, RefusesWhatItCannotDecodeSafely) {
    struct Bad {
        const char* name;
        Info info;
        std::vector<BYTE> bits;
    };
    std::vector<Bad> bad = {
        {"unknown compression", Info(1, 1, 8, 7, {0}), {0, 0, 0, 0}},
        {"bit fields on 8 bits", Info(1, 1, 8, BI_BITFIELDS, {0, 0, 0}), {0, 0, 0, 0}},
        {"zero width", Info(0, 1, 24, BI_RGB, {}), {0}},
        {"2 bits per pixel", Info(1, 1, 2, BI_RGB, {0, 0, 0, 0}), {0, 0, 0, 0}},
        {"absurd size", Info(1 << 20, 1 << 20, 1, BI_RGB, {0, 0}), {0}},
        {"top-down run-length", Info(2, -1, 8, BI_RLE8, {0}, 2), {0, 1}},
        {"absolute run past the data", Info(8, 1, 8, BI_RLE8, {0}, 4, 1), {0, 8, 1, 2}},
        {"rle4 on 8 bits", Info(2, 1, 8, BI_RLE4, {0}, 2), {0, 1}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        DecodedDib out;
        EXPECT_FALSE(DecodeDib(b.info.get(), b.bits.data(), &out));
    }
}

TEST(DibDecoder, RunLengthDataStopsAtItsStatedSize) {
    // A run that would paint the whole row, but the data ends after the first pair:
    // nothing past biSizeImage is read (ASan would see it) and the rest stays black.
    Info info(4, 2, 8, BI_RLE8, {0, kRed}, 2, 2);
    std::vector<BYTE> bits = {2, 1};
    DecodedDib out;
    ASSERT_TRUE(DecodeDib(info.get(), bits.data(), &out));
    EXPECT_EQ(out.pixels, (std::vector<DWORD>{0, 0, 0, 0, kRed, kRed, 0, 0}));
}

// Run-length data can state any size in a few bytes; the pixel budget, not the
// data size, bounds what decoding may allocate.
TEST(DibDecoder, RefusesPicturesOverThePixelBudget) {
    struct Budget {
        DWORD saved = kgrGetMaxPicturePixels();
        ~Budget() { kgrSetMaxPicturePixels(saved); }
    } budget;
    // 16384 x 16384 from 4 KiB of row skips: within every bound the data gives.
    std::vector<BYTE> skips;
    while (skips.size() + 4 < 4096) skips.insert(skips.end(), {0, 2, 0, 255});
    skips.insert(skips.end(), {0, 1});
    Info huge(16384, 16384, 8, BI_RLE8, {0, kRed}, DWORD(skips.size()), 2);
    DecodedDib out;
    EXPECT_FALSE(DecodeDib(huge.get(), skips.data(), &out));

    kgrSetMaxPicturePixels(8);
    const std::vector<BYTE> rows = {0, 1, 0, 0, 2, 2, 0, 0, 1, 1, 0, 0};
    EXPECT_TRUE(DecodeDib(Info(4, 2, 8, BI_RGB, {kRed, kGreen, kBlue}, 0, 3).get(), rows.data(), &out));
    EXPECT_FALSE(DecodeDib(Info(3, 3, 8, BI_RGB, {kRed, kGreen, kBlue}, 0, 3).get(), rows.data(), &out));
    EXPECT_FALSE(DecodeDib(Info(3, -3, 8, BI_RGB, {kRed, kGreen, kBlue}, 0, 3).get(), rows.data(), &out));
}
