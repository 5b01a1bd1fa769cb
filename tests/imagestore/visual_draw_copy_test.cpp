// Drawing and copy operations of virtual screens on the platform's real
// surfaces: the clip of both rectangles, the wave copy with arguments that
// have no period or lie far off, mask files that end early or claim huge
// sizes, kernel copies within one screen and after a surface loss, and the
// capture of the frame.
#include <climits>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "display/graphics_system.h"
#include "imagestore/visual_stock.h"
#include "plugin/error_report.h"
#include "test_files.h"
#include "view_fixture.h"

// The line test calls this after each depth, before it opens the next view.
extern "C" void EndFunc();

namespace {

RECT Rect(LONG l, LONG t, LONG r, LONG b) { return RECT{l, t, r, b}; }

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Show(const RECT& r) {
    std::ostringstream out;
    out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
    return out.str();
}

// The clips go into the two entries and sr and dr are the rectangles passed in; wantSr and wantDr
// are what ClipRects must leave in them. Right and bottom edges are exclusive.
struct ClipCase {
    const char* name;
    RECT srcClip, dstClip, sr, dr;
    RECT wantSr, wantDr;
};

// Zero-width results only need to be empty; their place does not matter.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Whatever one clip removes must also leave the other rectangle, on the same side and by the same
// amount. In "source half left of its clip" the source loses the 4 columns from -4 to 0, so the
// destination's left edge moves from 10 to 14. In "destination past the left and top" the cut of 3
// and 5 moves the source's corner to (3, 5).
TEST(ClipRects, CutsBothRectanglesToWhatSurvivesBothClips) {
    const ClipCase cases[] = {
        {"inside both", Rect(0, 0, 8, 8), Rect(0, 0, 40, 30), Rect(1, 1, 5, 5), Rect(10, 10, 14, 14),
         Rect(1, 1, 5, 5), Rect(10, 10, 14, 14)},
        {"source half left of its clip", Rect(0, 0, 8, 8), Rect(0, 0, 40, 30), Rect(-4, 0, 4, 4),
         Rect(10, 10, 18, 14), Rect(0, 0, 4, 4), Rect(14, 10, 18, 14)},
        {"source half below its clip", Rect(0, 0, 8, 8), Rect(0, 0, 40, 30), Rect(0, 6, 4, 10),
         Rect(0, 0, 4, 4), Rect(0, 6, 4, 8), Rect(0, 0, 4, 2)},
        {"destination past the right and bottom", Rect(0, 0, 8, 8), Rect(0, 0, 40, 30), Rect(0, 0, 8, 8),
         Rect(36, 26, 44, 34), Rect(0, 0, 4, 4), Rect(36, 26, 40, 30)},
        {"destination past the left and top", Rect(0, 0, 8, 8), Rect(0, 0, 40, 30), Rect(0, 0, 8, 8),
         Rect(-3, -5, 5, 3), Rect(3, 5, 8, 8), Rect(0, 0, 5, 3)},
        {"narrowed source clip", Rect(10, 10, 50, 50), Rect(0, 0, 100, 100), Rect(0, 0, 100, 100),
         Rect(0, 0, 100, 100), Rect(10, 10, 50, 50), Rect(10, 10, 50, 50)},
        {"both clips cut", Rect(2, 0, 8, 8), Rect(0, 0, 5, 30), Rect(0, 0, 8, 8), Rect(0, 0, 8, 8),
         Rect(2, 0, 5, 8), Rect(2, 0, 5, 8)},
    };
    for (const ClipCase& c : cases) {
        // The entries have no surface: ClipRects is tested with nothing set but the two clip
        // rectangles.
        VisualStockEntry source, destination;
        source.m_rcClip = c.srcClip;
        destination.m_rcClip = c.dstClip;
        RECT sr = c.sr, dr = c.dr;
        // Called on the source, with the destination's rectangle before the source's. Both are
        // changed in place, hence the copies made above.
        source.ClipRects(destination, dr, sr);
        EXPECT_TRUE(Same(sr, c.wantSr)) << c.name << ": source " << Show(sr);
        EXPECT_TRUE(Same(dr, c.wantDr)) << c.name << ": destination " << Show(dr);
    }
}

// The extreme coordinates are there for the arithmetic: the distance from INT_MIN to INT_MAX - 3
// is 2^32 - 4, which does not fit in 32 bits. A wrapped difference could turn a far-off rectangle
// into one that seems to lie inside the clip.
TEST(ClipRects, MissedClipsAndFarOffRectanglesLeaveNothingToDraw) {
    struct Case {
        const char* name;
        RECT sr, dr;
    };
    const Case cases[] = {
        {"source outside its clip", Rect(20, 20, 28, 28), Rect(0, 0, 8, 8)},
        {"destination outside its clip", Rect(0, 0, 8, 8), Rect(100, 0, 108, 8)},
        {"empty clip side", Rect(0, 0, 0, 8), Rect(0, 0, 0, 8)},
        {"far-off source", Rect(INT_MAX - 3, INT_MAX - 3, INT_MAX, INT_MAX),
         Rect(INT_MIN, INT_MIN, INT_MIN + 3, INT_MIN + 3)},
        {"saturated sizes", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), Rect(INT_MAX - 1, 0, INT_MAX, INT_MAX)},
    };
    for (const Case& c : cases) {
        VisualStockEntry source, destination;
        source.m_rcClip = Rect(0, 0, 8, 8);
        destination.m_rcClip = Rect(0, 0, 40, 30);
        RECT sr = c.sr, dr = c.dr;
        source.ClipRects(destination, dr, sr);
        // Both have to come out empty, so that a caller may test either one before drawing.
        EXPECT_TRUE(Empty(sr) && Empty(dr)) << c.name << ": " << Show(sr) << " " << Show(dr);
    }
    // Rectangles of unequal size from saturation are cut to the same size,
    // inside both clips.
    VisualStockEntry source, destination;
    source.m_rcClip = Rect(0, 0, 8, 8);
    destination.m_rcClip = Rect(0, 0, 40, 30);
    // Taking the source's overhang of INT_MAX - 8 off both right edges leaves 0 to 8 and 2 to 8,
    // widths of 8 and 6. The smaller width must hold for both, which gives the wanted source of 0
    // to 6.
    RECT sr = Rect(0, 0, INT_MAX, 8), dr = Rect(2, 0, INT_MAX, 8);
    source.ClipRects(destination, dr, sr);
    EXPECT_EQ(sr.right - sr.left, dr.right - dr.left);
    EXPECT_EQ(sr.bottom - sr.top, dr.bottom - dr.top);
    EXPECT_TRUE(Same(sr, Rect(0, 0, 6, 8))) << Show(sr);
    EXPECT_TRUE(Same(dr, Rect(2, 0, 8, 8))) << Show(dr);
}

// OpenView must run before these helpers, since the screens are made from the stock's DirectDraw
// object and template surface.
class DrawCopyTest : public kgrtest::ViewTest {
protected:
    // Makes a screen of one colour, so that any pixel a copy touches stands out. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    VisualStockEntry& Make(int index, int width, int height, DWORD value) {
        VisualStockEntry& e = Entry(index);
        EXPECT_EQ(e.CreateSurface(Stock().m_lpDD, Stock().m_lpTemplate, width, height, 1), 1);
        EXPECT_EQ(e.Clear(value), 1);
        return e;
    }
    DWORD Pixel(VisualStockEntry& e, int x, int y) {
        // If the read fails, the value left here matches none of the colours the tests compare
        // with.
        DWORD value = 0xDEADBEEF;
        EXPECT_EQ(e.ReadPixel(x, y, &value), 1) << "at " << x << ", " << y;
        return value;
    }
    // Draws through DirectDraw directly, so the test pictures do not depend on the drawing methods
    // under test. A failing ASSERT leaves only this helper, not the calling test.
    void FillRect(IDirectDrawSurface4* surface, RECT rect, DWORD value) {
        DDBLTFX fx{};
        fx.dwSize = sizeof fx;
        fx.dwFillColor = value;
        ASSERT_EQ(surface->Blt(&rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    }
    // Writes the header as given, whether or not the cells match it. The cells come as a
    // std::string because a mask may contain zero bytes.
    std::string Mask(const char* name, std::int32_t w, std::int32_t h, const std::string& cells) {
        std::vector<std::uint8_t> bytes;
        for (std::int32_t v : {w, h})
            for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        bytes.insert(bytes.end(), cells.begin(), cells.end());
        return m_folder.Write(name, bytes);
    }

    TestFolder m_folder;
    // These are raw pixel values of a 32-bit view with red in the high byte, the reverse of the
    // order RGB() uses: RGB(255, 0, 0) is 0x0000FF.
    static constexpr DWORD kRed = 0xFF0000, kBlue = 0x0000FF, kGrey = 0x404040;
};

// Extreme arguments must neither fail nor draw in the wrong place; a copy that has nothing left to
// draw still returns 1.
TEST_F(DrawCopyTest, WaveCopyWithoutAPeriodOrFarOffDrawsNothingWrong) {
    OpenView(32);
    VisualStockEntry& src = Make(1, 4, 50, kRed);
    VisualStockEntry& dst = Make(2, 40, 50, kGrey);
    // (dx, dy, sx, sy, w, h, amplitude, waves, phase)
    const int far[][9] = {
        {0, 0, 0, 0, 4, INT_MAX, 3, 7, 0},
        {0, 0, 0, 0, 4, 50, INT_MAX, 1, INT_MAX},
        {0, 0, 0, 0, 4, 50, INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, -1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MAX, 0, INT_MAX, INT_MIN},
        {0, 0, 0, 0, 4, 50, 5, -1, INT_MIN},
    };
    for (const auto& a : far)
        EXPECT_EQ(src.CopyRaster(dst, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]), 1);
    // Column 39 is the destination's last. The source is 4 wide and the moderate amplitudes are 3
    // and 5, so a red pixel here could come only from a coordinate that wrapped or was clipped
    // wrongly.
    for (int y = 0; y < 50; ++y) EXPECT_EQ(Pixel(dst, 39, y), kGrey) << y;

    // No period (waves 0, |waves| > h): every row moved by the amplitude.
    for (int waves : {0, 51, -51, INT_MIN, INT_MAX}) {
        // Each round starts from grey, or the red left by the round before would hide a copy that
        // drew nothing.
        ASSERT_EQ(dst.Clear(kGrey), 1);
        // With 50 rows, 51 waves give a period of 50 div 51 = 0, and INT_MIN is included because
        // its absolute value does not fit in an int. The amplitude 6 then shifts the 4-pixel
        // source to columns 6 to 9, whose edges are tested below.
        EXPECT_EQ(src.CopyRaster(dst, 0, 0, 0, 0, 4, 50, 6, waves, 13), 1);
        for (int y = 0; y < 50; y += 7) {
            EXPECT_EQ(Pixel(dst, 5, y), kGrey) << waves << " row " << y;
            EXPECT_EQ(Pixel(dst, 6, y), kRed) << waves << " row " << y;
            EXPECT_EQ(Pixel(dst, 9, y), kRed) << waves << " row " << y;
            EXPECT_EQ(Pixel(dst, 10, y), kGrey) << waves << " row " << y;
        }
    }
    // A period of one row (|p| = 1) never divides by p div 2 = 0.
    ASSERT_EQ(dst.Clear(kGrey), 1);
    // 50 waves over 50 rows give a period of 1, and half of that in whole numbers is 0. Row 20
    // must still be moved by the full amplitude of 6.
    EXPECT_EQ(src.CopyRaster(dst, 0, 0, 0, 0, 4, 50, 6, 50, 0), 1);
    EXPECT_EQ(Pixel(dst, 6, 20), kRed);
    EXPECT_EQ(Pixel(dst, 5, 20), kGrey);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(DrawCopyTest, MaskFilesThatEndEarlyClaimHugeSizesOrHoldNoCellsAreRefused) {
    OpenView(32);
    VisualStockEntry& src = Make(1, 8, 4, kRed);
    VisualStockEntry& dst = Make(2, 8, 4, kBlue);
    // Reads all 32 pixels of the destination, so a stray pixel is caught as well as a missing one.
    // The list names the pixels that must show the source.
    auto expectOnly = [&](const char* name, std::vector<std::pair<int, int>> fromSource) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) {
                bool fromSrc = false;
                for (auto [fx, fy] : fromSource) fromSrc |= fx == x && fy == y;
                EXPECT_EQ(Pixel(dst, x, y), fromSrc ? kRed : kBlue) << name << " at " << x << ", " << y;
            }
    };
    // A whole mask draws its cells; the rest keeps the destination.
    ASSERT_EQ(dst.Clear(kBlue), 1);
    // The rows are FF 00 and 00 FF, so only (0, 0) and (1, 1) take the source. The explicit length
    // is needed because a plain literal would end at the first zero byte.
    const std::string full = Mask("full.bin", 2, 2, std::string("\xFF\x00\x00\xFF", 4));
    EXPECT_EQ(src.CopyFormat(dst, 0, 0, 0, 0, full.c_str(), nullptr), 1);
    expectOnly("full", {{0, 0}, {1, 1}});
    EXPECT_TRUE(Texts().empty());

    // A file without all the cells its header promises, a header cut short,
    // or a size of 0 or less: nothing drawn, the file is reported.
    struct Case {
        const char* name;
        std::int32_t w, h;
        std::string cells;
    };
    // INT_MAX * INT_MAX wraps to 1 in 32 bits, which two cells would satisfy, and 65536 * 65537
    // wraps to 65536. A size check must therefore compute in a wider type or compare without
    // multiplying.
    const Case cases[] = {
        {"one row short", 4, 2, std::string(4, '\xFF')},
        {"one cell", 3, 3, std::string(1, '\xFF')},
        {"huge, two cells", INT_MAX, INT_MAX, std::string(2, '\xFF')},
        {"32-bit size overflow", 65536, 65537, std::string(3, '\xFF')},
        {"huge rows, one column", 1, INT_MAX, std::string(3, '\xFF')},
        {"negative height", 2, -1, "\xFF\xFF"},
        {"zero width", 0, 2, "\xFF\xFF"},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (const Case& c : cases)
        files.push_back({c.name, Mask((std::to_string(files.size()) + ".bin").c_str(), c.w, c.h, c.cells)});
    // Seven bytes, one short of the two 4-byte sizes, so the height cannot be read in full.
    files.push_back({"header cut", m_folder.Write("cut.bin", std::vector<std::uint8_t>{2, 0, 0, 0, 2, 0, 0})});
    for (const auto& [name, file] : files) {
        // Clearing in every round ties a wrongly drawn pixel to the file that caused it.
        ASSERT_EQ(dst.Clear(kBlue), 1);
        EXPECT_EQ(src.CopyFormat(dst, 0, 0, 0, 0, file.c_str(), nullptr), 0) << name;
        // Comparing the whole list also fails on a second text, so each refused file is reported
        // exactly once.
        EXPECT_EQ(Texts(), std::vector<std::string>{StockReport(kMsgFileReadFailed)}) << name;
        expectOnly(name.c_str(), {});
    }
}

TEST_F(DrawCopyTest, KernelCopiesWithinOneScreenReadItAsItWas) {
    OpenView(32);
    VisualStockEntry& e = Make(1, 8, 1, kRed);
    // Odd columns turn blue, which gives red, blue, red, blue and so on. With neighbours that
    // differ, a copy that reads its own output shows up at once.
    for (int x = 1; x < 8; x += 2) {
        RECT r{x, 0, x + 1, 1};
        FillRect(e.m_lpSurface, r, kBlue);
    }
    // Shifted right by one, overlapping: a pixel written must not be read again.
    EXPECT_EQ(e.CopyNega(e, RECT{1, 0, 7, 1}, RECT{0, 0, 6, 1}), 1);
    const DWORD nr = ~kRed & 0xFFFFFF, nb = ~kBlue & 0xFFFFFF;
    const DWORD want[8] = {kRed, nr, nb, nr, nb, nr, nb, kBlue};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(e, x, 0), want[x]) << x;
    // A last argument of 0 gives the source unchanged, so this is a plain move two columns to the
    // left. It overlaps in the other direction, so no single order of reading could pass both
    // copies without care. Columns 6 and 7 lie outside the destination and keep their values.
    EXPECT_EQ(e.CopyBlend(e, RECT{0, 0, 6, 1}, RECT{2, 0, 8, 1}, 0), 1);
    const DWORD moved[8] = {nb, nr, nb, nr, nb, kBlue, nb, kBlue};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(e, x, 0), moved[x]) << x;
    EXPECT_TRUE(Texts().empty());
}

// The kernel copies lock the surfaces without restoring them first: on lost
// screens they fail quietly and leave them lost (within one screen as well).
TEST_F(DrawCopyTest, KernelCopiesFailQuietlyOnLostScreens) {
    OpenView(32);
    VisualStockEntry& src = Make(1, 4, 4, kRed);
    VisualStockEntry& dst = Make(2, 4, 4, kBlue);
    kgrLoseAllSurfaces();
    // Confirms that both surfaces really are lost; otherwise the failures expected below would
    // prove nothing.
    ASSERT_EQ(dst.m_lpSurface->IsLost(), DDERR_SURFACELOST);
    ASSERT_EQ(src.m_lpSurface->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(src.CopyBrightness(dst, RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}), 0);
    EXPECT_EQ(src.CopyBlend(dst, RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}, 50), 0);
    EXPECT_EQ(src.CopyNega(dst, RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}), 0);
    // A copy within one screen is tried separately, because it has to read the source before
    // overwriting it and must fail just as quietly there.
    EXPECT_EQ(src.CopyNega(src, RECT{0, 0, 2, 2}, RECT{2, 2, 4, 4}), 0);
    // Still lost after four attempts: restoring is left to EnsureReady, which has to be called on
    // both screens before a copy can work.
    EXPECT_EQ(dst.m_lpSurface->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(src.m_lpSurface->IsLost(), DDERR_SURFACELOST);
    EXPECT_TRUE(Texts().empty());
    // Once restored, the same copy works.
    ASSERT_EQ(src.EnsureReady(1), 1);
    ASSERT_EQ(dst.EnsureReady(1), 1);
    EXPECT_EQ(src.CopyBrightness(dst, RECT{0, 0, 2, 2}, RECT{0, 0, 2, 2}), 1);
}

TEST_F(DrawCopyTest, CopyScreenStretchesTheWholeFrame) {
    OpenView(32, false, 320, 240);
    // The frame is painted on the back surface, half red and half blue, with the edge at column
    // 160.
    FillRect(System().m_lpBack, RECT{0, 0, 160, 240}, kRed);
    FillRect(System().m_lpBack, RECT{160, 0, 320, 240}, kBlue);
    VisualStockEntry& e = Make(1, 160, 120, kGrey);
    e.CopyScreen();
    // The frame shrinks from 320 x 240 to 160 x 120, so the edge moves to column 80. Columns 79
    // and 80 pin it down, and the outer corners show that the whole frame was taken.
    EXPECT_EQ(Pixel(e, 0, 0), kRed);
    EXPECT_EQ(Pixel(e, 79, 119), kRed);
    EXPECT_EQ(Pixel(e, 80, 0), kBlue);
    EXPECT_EQ(Pixel(e, 159, 119), kBlue);
}

// Joined lines rely on this rule: the next line starts on the pixel that the previous one left
// out.
TEST_F(DrawCopyTest, LinesLeaveTheirEndPointOut) {
    for (int bits : {16, 24, 32}) {
        OpenView(bits);
        VisualStockEntry& e = Make(1, 20, 20, 0);
        ASSERT_EQ(e.DrawLine(0, 0, 10, 0, RGB(255, 255, 255)), 1);
        // This line runs upwards, so the pixel left out is the one at y = 5, the smaller
        // coordinate. The rule follows the direction of drawing and not the order of the
        // coordinates.
        ASSERT_EQ(e.DrawLine(3, 10, 3, 5, RGB(255, 255, 255)), 1);
        // The stored value of white depends on the depth, so it is read back from the start of the
        // first line instead of being written as a constant.
        DWORD white = Pixel(e, 0, 0);
        EXPECT_NE(white, 0u);
        for (int x = 0; x < 10; ++x) EXPECT_EQ(Pixel(e, x, 0), white) << bits << " x " << x;
        EXPECT_EQ(Pixel(e, 10, 0), 0u) << bits;
        for (int y = 6; y <= 10; ++y) EXPECT_EQ(Pixel(e, 3, y), white) << bits << " y " << y;
        EXPECT_EQ(Pixel(e, 3, 5), 0u) << bits;
        // The module is shut down in each round so that the next OpenView starts afresh at another
        // depth.
        EndFunc();
    }
}

}  // namespace
