/*
 * Checks that bitmap files load with the right fields, that files whose headers don't fit their
 * bytes are refused, and that pixels arrive correctly on a surface or a device context. The tests
 * build a file in memory, often change a header field or two, write it to the fixture's folder and
 * load it from there. Drawing tests then copy the picture to a small DirectDraw surface and read
 * that back pixel by pixel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <utility>

#include <kgrwin/kgrplatform.h>

#include "imagestore/bmp_file.h"
#include "pixels.h"
#include "report_catcher.h"
#include "test_files.h"

namespace {

// Stores the value low byte first, as bitmap headers want it: 0x7FFFFFF0 becomes F0 FF FF 7F. The
// offset counts from the start of the file, and the four bytes must already exist, since the index
// is not checked.
void Put32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::vector<std::uint32_t> GreyPalette() {
    std::vector<std::uint32_t> palette(256);
    // Repeats the index in red, green and blue: entry 16 is 0x101010.
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101u;
    return palette;
}

// An 8-bit picture whose pixel (x, y) holds 16 * y + x.
std::vector<std::uint8_t> CountingPicture(int width, int height) {
    // Rounds the row up to a multiple of four bytes: 13 becomes 16, and 16 stays 16. Values stay
    // distinct while neither side exceeds 16, so a misplaced pixel shows itself.
    int stride = (width + 3) & ~3;
    std::vector<std::vector<std::uint8_t>> rows(height, std::vector<std::uint8_t>(stride, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rows[y][x] = static_cast<std::uint8_t>(16 * y + x);
    return MakeBitmapFile(width, height, 8, GreyPalette(), rows);
}

// A software 8-bit or 32-bit surface of the platform's DirectDraw.
struct Surface {
    LPDIRECTDRAW first = nullptr;
    LPDIRECTDRAW4 draw = nullptr;
    LPDIRECTDRAWSURFACE4 surface = nullptr;

    // Any step that fails leaves surface null, so a test must check it before use; the destructor
    // releases only what was obtained.
    Surface(int width, int height, int bits) {
        if (DirectDrawCreate(nullptr, &first, nullptr) != DD_OK) return;
        // DirectDrawCreate hands out the oldest interface; the DDSURFACEDESC2 used below needs the
        // IDirectDraw4 one.
        first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&draw));
        if (!draw) return;
        // DirectDraw wants a cooperative level before it creates surfaces. The normal level needs
        // no window.
        draw->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        // The flags say which fields of the description count. Without the pixel format flag the
        // surface would not be bound to the depth asked for.
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
        desc.ddpfPixelFormat.dwFlags = bits == 8 ? DDPF_RGB | DDPF_PALETTEINDEXED8 : DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(bits);
        // Only direct colour needs masks; an 8-bit surface holds palette indexes.
        if (bits == 32) {
            desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
            desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
            desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
        }
        draw->CreateSurface(&desc, &surface, nullptr);
    }
    ~Surface() {
        // Releases in the reverse order of creation, the surface before the objects it came from.
        if (surface) surface->Release();
        if (draw) draw->Release();
        if (first) first->Release();
    }
    // Every pixel of the surface, row by row, as 32-bit values (colour bits only).
    std::vector<std::uint32_t> Pixels() const {
        std::vector<std::uint32_t> out;
        // The top byte of a 32-bit pixel carries no colour here and may hold anything, so it is
        // cut off. An 8-bit index passes through unchanged.
        for (DWORD value : kgrtest::SurfaceValues(surface)) out.push_back(value & 0xFFFFFF);
        return out;
    }
};

class BmpFileTest : public ::testing::Test {
protected:
    ReportCatcher reports;
    TestFolder folder;
};

TEST_F(BmpFileTest, FieldsComeFromTheHeaders) {
    struct Case {
        // The stride is the width rounded up to a multiple of four, so 13 gives 16 and 1 gives 4.
        int width, height, stride;
    } cases[] = {{13, 5, 16}, {16, 3, 16}, {1, 1, 4}, {4, 2, 4}};
    for (const Case& c : cases) {
        std::string path = folder.Write("pic.bmp", CountingPicture(c.width, c.height));
        BmpFile picture;
        ASSERT_EQ(picture.Load(path.c_str(), nullptr), 1) << c.width;
        EXPECT_EQ(picture.m_nWidth, c.width);
        EXPECT_EQ(picture.m_nHeight, c.height);
        EXPECT_EQ(picture.m_nStride, c.stride);
        // Both pointers lead into the loaded block, not to copies. The info header follows the
        // 14-byte file header; the pixels come after its 40 bytes and 256 colours of four bytes,
        // at offset 1078.
        EXPECT_EQ(picture.m_lpInfo, reinterpret_cast<BITMAPINFO*>(picture.m_lpBuffer + 14));
        EXPECT_EQ(picture.m_lpBits, picture.m_lpBuffer + 14 + 40 + 1024);
    }
}

// Width 0 or negative, or height 0: the headers are read (a caller then fails
// to make a surface of that size), but there is nothing to draw or copy.
TEST_F(BmpFileTest, ASizeWithoutPixelsLoadsWithNothingToDraw) {
    std::vector<std::uint8_t> good = CountingPicture(8, 8);
    struct Case {
        // Offset 18 is the width and 22 the height, counted from the start of the file. 0xFFFFFFF6
        // read as a signed number is -10.
        std::size_t at;
        std::uint32_t value;
        LONG width, height;
    } cases[] = {{18, 0, 0, 8}, {18, 0xFFFFFFF6u, -10, 8}, {22, 0, 8, 0}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> file = good;
        Put32(file, c.at, c.value);
        std::string path = folder.Write("empty.bmp", file);
        BmpFile picture;
        ASSERT_EQ(picture.Load(path.c_str(), nullptr), 1) << c.width << "x" << c.height;
        EXPECT_EQ(picture.m_nWidth, c.width);
        EXPECT_EQ(picture.m_nHeight, c.height);
        EXPECT_EQ(picture.m_lpBits, nullptr);
        Surface target(8, 8, 8);
        ASSERT_NE(target.surface, nullptr);
        EXPECT_NE(picture.CopyToSurface(target.surface, 0, 0), DD_OK);
        EXPECT_EQ(picture.DrawToDC(nullptr, 0, 0), 0);
    }
}

TEST_F(BmpFileTest, LyingHeadersAreRefusedWithoutReadingPastTheBlock) {
    std::vector<std::uint8_t> good = CountingPicture(8, 8);
    // Changes one field in a copy, so each case differs from a loadable file in that field alone.
    auto withU32 = [&](std::size_t at, std::uint32_t value) {
        std::vector<std::uint8_t> file = good;
        Put32(file, at, value);
        return file;
    };
    // The good file has 1142 bytes: 54 of headers, 1024 of colours up to 1078, and 8 rows of 8. A
    // cut at 30 therefore falls inside the info header, a cut at 600 inside the colour table, and
    // one byte less shortens the last row.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"shorter than its headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"colour table cut off", std::vector<std::uint8_t>(good.begin(), good.begin() + 600)},
        {"last row cut off", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"pixel offset beyond the end", withU32(10, 0x7FFFFFF0)},
        {"huge width", withU32(18, 0x40000000)},
        {"huge height", withU32(22, 0x7FFFFFFF)},
        {"info header size beyond the end", withU32(14, 0xFFFFFF00)},
        {"bit-field masks across the end of an odd-sized header", [&] {
             // A 1×1 top-down 16-bit picture with a 46-byte header: its masks
             // would lie at 54..66, past the 64-byte block.
             std::vector<std::uint8_t> file(64, 0);
             file[0] = 'B', file[1] = 'M';
             // The pixels start at 60, right after the 14 + 46 header bytes, and their single
             // padded row of four ends at 64. They fit exactly, so the masks are the only thing
             // that runs over.
             Put32(file, 10, 60);
             Put32(file, 14, 46);
             Put32(file, 18, 1);
             Put32(file, 22, 0xFFFFFFFF);
             file[26] = 1, file[28] = 16;
             Put32(file, 30, BI_BITFIELDS);
             return file;
         }()},
        {"run-length data size beyond the end", [&] {
             std::vector<std::uint8_t> file = withU32(30, BI_RLE8);
             // States 65536 bytes of run-length data in a file of 1142.
             Put32(file, 34, 0x10000);
             return file;
         }()},
    };
    for (const Case& c : cases) {
        std::string path = folder.Write("broken.bmp", c.bytes);
        BmpFile picture;
        EXPECT_EQ(picture.Load(path.c_str(), nullptr), 0) << c.what;
        // A refused load leaves the object empty, so a later copy has nothing to work on and must
        // fail too.
        EXPECT_EQ(picture.m_nWidth, 0) << c.what;
        EXPECT_EQ(picture.m_lpBits, nullptr) << c.what;
        EXPECT_EQ(picture.m_lpInfo, nullptr) << c.what;
        Surface target(8, 8, 8);
        ASSERT_NE(target.surface, nullptr);
        EXPECT_NE(picture.CopyToSurface(target.surface, 0, 0), DD_OK) << c.what;
    }
}

// Run-length data can state any size in a few bytes; the pixel budget bounds
// what a loaded picture may cost, before anything is made of it.
TEST_F(BmpFileTest, PicturesOverThePixelBudgetAreRefused) {
    struct Budget {
        // The budget is a setting shared beyond this test, so the destructor puts the old value
        // back on every way out.
        DWORD saved = kgrGetMaxPicturePixels();
        ~Budget() { kgrSetMaxPicturePixels(saved); }
    } budget;
    // 16384 x 16384 is 268435456 pixels and over the default; 8192 x 8192 is 67108864 and within
    // it. The limit itself is allowed: 64 pixels load with a budget of 64 and fail with 63.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        DWORD maxPixels;  // 0: the default
        int loads;
    } cases[] = {
        {"16384 x 16384 in 4 KiB of runs", MakeRunLengthFile(16384, 16384, 4096), 0, 0},
        {"8192 x 8192 in 4 KiB of runs", MakeRunLengthFile(8192, 8192, 4096), 0, 1},
        {"8 x 8 over a budget of 63", CountingPicture(8, 8), 63, 0},
        {"8 x 8 within a budget of 64", CountingPicture(8, 8), 64, 1},
        {"8 x 8 rows top-down over a budget of 63", [] {
             std::vector<std::uint8_t> file = CountingPicture(8, 8);
             // A negative height means the rows run top-down. The count must use its absolute
             // value, as 8 * -8 would slip under any budget.
             Put32(file, 22, static_cast<std::uint32_t>(-8));
             return file;
         }(), 63, 0},
    };
    for (const Case& c : cases) {
        kgrSetMaxPicturePixels(c.maxPixels ? c.maxPixels : budget.saved);
        std::string path = folder.Write("budget.bmp", c.bytes);
        BmpFile picture;
        EXPECT_EQ(picture.Load(path.c_str(), nullptr), c.loads) << c.what;
        if (!c.loads) {
            EXPECT_EQ(picture.m_nWidth, 0) << c.what;
            EXPECT_EQ(picture.m_lpInfo, nullptr) << c.what;
        }
        // Neither a load nor a refusal over the budget may raise a report.
        EXPECT_TRUE(reports.Take().empty()) << c.what;
    }
}

TEST_F(BmpFileTest, CopyToSurfacePutsTheBottomUpFileTheRightWayRound) {
    const int width = 13, height = 3;
    std::string path = folder.Write("pic.bmp", CountingPicture(width, height));
    BmpFile picture;
    ASSERT_EQ(picture.Load(path.c_str(), nullptr), 1);
    Surface target(20, 6, 8);
    ASSERT_NE(target.surface, nullptr);
    DDBLTFX fill{};
    fill.dwSize = sizeof fill;
    // The picture's largest value is 16 * 2 + 12 = 44, so 0xEE marks exactly the pixels the copy
    // left alone.
    fill.dwFillColor = 0xEE;
    ASSERT_EQ(target.surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);

    picture.CopyToSurface(target.surface, 2, 1);
    std::vector<std::uint32_t> pixels = target.Pixels();
    ASSERT_EQ(pixels.size(), 120u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 2 && x < 2 + width && y >= 1 && y < 1 + height;
            // Undoes the offset of (2, 1): surface pixel (3, 2) is picture pixel (1, 1) and holds
            // 17. An upside-down copy would differ in the first and last rows.
            std::uint32_t expected = inside ? static_cast<std::uint32_t>(16 * (y - 1) + (x - 2)) : 0xEE;
            EXPECT_EQ(pixels[y * 20 + x], expected) << x << "," << y;
        }
    }
}

TEST_F(BmpFileTest, CopyToSurfaceAtTheEndOfTheRangeIsRefusedUntouched) {
    std::string path = folder.Write("pic.bmp", CountingPicture(4, 2));
    BmpFile picture;
    ASSERT_EQ(picture.Load(path.c_str(), nullptr), 1);
    Surface target(8, 8, 8);
    ASSERT_NE(target.surface, nullptr);
    DDBLTFX fill{};
    fill.dwSize = sizeof fill;
    fill.dwFillColor = 0xEE;
    ASSERT_EQ(target.surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
    // Adding the picture's 4 x 2 size to these positions passes the end of int; the last pair does
    // so by only 2 across and 1 down.
    for (auto [x, y] : {std::pair{INT_MAX, 0}, std::pair{0, INT_MAX}, std::pair{INT_MAX - 2, INT_MAX - 1}}) {
        EXPECT_NE(picture.CopyToSurface(target.surface, x, y), DD_OK) << x << "," << y;
        // Checked after each attempt, so a refusal that had already written some pixels would
        // show.
        for (std::uint32_t pixel : target.Pixels()) EXPECT_EQ(pixel, 0xEEu);
    }
}

TEST_F(BmpFileTest, DrawToDCConvertsThroughTheColourTable) {
    std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // The second row is the first one reversed, so swapped rows can't go unnoticed.
    std::vector<std::vector<std::uint8_t>> rows = {{0, 1, 2, 3}, {3, 2, 1, 0}};
    std::string path = folder.Write("pic.bmp", MakeBitmapFile(4, 2, 8, palette, rows));
    BmpFile picture;
    ASSERT_EQ(picture.Load(path.c_str(), nullptr), 1);
    Surface target(6, 3, 32);
    ASSERT_NE(target.surface, nullptr);
    HDC dc = nullptr;
    ASSERT_EQ(target.surface->GetDC(&dc), DD_OK);
    picture.DrawToDC(dc, 1, 1);
    // The context has to go back before the pixels are read, because DirectDraw keeps the surface
    // locked while one is out.
    target.surface->ReleaseDC(dc);
    std::vector<std::uint32_t> pixels = target.Pixels();
    ASSERT_EQ(pixels.size(), 18u);
    // Indexes have become colours: row 0, 1, 2, 3 reads black, red, green, blue.
    std::uint32_t expectedRow1[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    std::uint32_t expectedRow2[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000000};
    for (int x = 0; x < 4; ++x) {
        // Drawn at (1, 1) on a surface six pixels wide, the rows begin at 1 * 6 + 1 = 7 and 2 * 6
        // + 1 = 13.
        EXPECT_EQ(pixels[1 * 6 + 1 + x], expectedRow1[x]) << x;
        EXPECT_EQ(pixels[2 * 6 + 1 + x], expectedRow2[x]) << x;
    }
}

}  // namespace
