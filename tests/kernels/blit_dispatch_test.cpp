// The blit dispatcher on small virtual screens of a running view: clipping,
// each render type, and refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include <kgr/stretch_map.h>

#include "display/graphics_system.h"
#include "imagestore/render_type.h"
#include "imagestore/visual_stock_entry.h"
#include "kernel_surfaces.h"
#include "view_fixture.h"

namespace kgrtest {
namespace {

using Px = KernelSurfaceTest;  // raw pixel helpers

// Grey levels 16 and 240 in each channel. They are far enough apart that add saturates (16 + 240 =
// 256, held at 255), while subtract gives 240 - 16 = 224 (0xE0).
constexpr std::uint32_t kA = 0x00101010u, kS = 0x00F0F0F0u;

class BlitDispatch : public ViewTest {
protected:
    // Each test calls this first, because Src() and Dst() have no surface until the view is open
    // and both entries are made. The 4 × 4 source is much smaller than the 16 × 16 destination,
    // which leaves untouched pixels around each blit to check.
    void Open(int bits) {
        OpenView(bits);
        ASSERT_TRUE(Make(1, 4, 4));
        ASSERT_TRUE(Make(2, 16, 16));
    }
    // The surface is created from the view's own DirectDraw object and back buffer. CreateSurface
    // reports success as exactly 1, so any other value counts as failure.
    bool Make(int index, int w, int h) {
        return Entry(index).CreateSurface(System().m_lpDD, System().m_lpBack, w, h, 1) == 1;
    }
    VisualStockEntry& Src() { return Entry(1); }
    IDirectDrawSurface4* Dst() { return Entry(2).m_lpSurface; }
    // Source pixel (x, y) = x + 16 y + 0x400000: every pixel distinct.
    void Number(VisualStockEntry& e) {
        // The row step of 16 keeps values distinct only up to a width of 16; in a wider surface,
        // pixel (16, 0) would equal pixel (0, 1).
        for (int y = 0; y < e.m_nHeight; ++y)
            for (int x = 0; x < e.m_nWidth; ++x) Px::Set(e.m_lpSurface, x, y, 0x400000u + x + 16 * y);
    }
    // Must stay in step with the formula in Number(). For example, (2, 1) gives 0x400000 + 2 + 16
    // = 0x400012.
    std::uint32_t SrcAt(int x, int y) { return 0x400000u + x + 16 * y; }
};

TEST_F(BlitDispatch, SourceHalfOutsideDrawsTheInsideHalfWhereItBelongs) {
    Open(32);
    Number(Src());
    Px::Fill(Dst(), kA);
    // Clipping the source from -2 to 0 removes two columns and two rows, and the destination
    // corner has to move by the same amount, from 10 to 12. Source (0, 0) therefore lands on (12,
    // 12), not on (10, 10).
    ASSERT_EQ(Src().Blit(Dst(), RECT{10, 10, 16, 16}, RECT{-2, -2, 4, 4}, 0, nullptr, RenderCopy), 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(Px::Get(Dst(), x, y), (x >= 12 && y >= 12) ? SrcAt(x - 12, y - 12) : kA) << x << "," << y;
}

TEST_F(BlitDispatch, DestinationHalfOutsideAndClipCutTheSource) {
    Open(32);
    Number(Src());
    Px::Fill(Dst(), kA);
    // The destination loses columns -2 and -1, so the source must start at column 2: destination
    // (0, 1) shows source (2, 1), and column 2 is already past the right edge of the rectangle.
    ASSERT_EQ(Src().Blit(Dst(), RECT{-2, 0, 2, 4}, RECT{0, 0, 4, 4}, 0, nullptr, RenderCopy), 1);
    EXPECT_EQ(Px::Get(Dst(), 0, 1), SrcAt(2, 1));
    EXPECT_EQ(Px::Get(Dst(), 1, 3), SrcAt(3, 3));
    EXPECT_EQ(Px::Get(Dst(), 2, 0), kA);
    Px::Fill(Src().m_lpSurface, kS);
    Src().m_nParam1 = 50;
    Px::Fill(Dst(), kA);
    const RECT clip{1, 1, 100, 100};  // limited to the surface as well
    // The clip takes away row 0 and column 0, so (0, 0) keeps kA. At (1, 1) the 50 percent blend
    // gives (240 × 128 + 16 × 127) >> 8 = 127.
    ASSERT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 0, &clip, RenderBlend), 1);
    EXPECT_EQ(Px::Get(Dst(), 0, 0), kA);
    EXPECT_EQ(Px::Get(Dst(), 1, 1), 0x007F7F7Fu);
    // Nothing left after clipping: success without drawing.
    EXPECT_EQ(Src().Blit(Dst(), RECT{20, 20, 24, 24}, RECT{0, 0, 4, 4}, 0, nullptr, RenderCopy), 1);
    // Here the source rectangle starts at column 4 of a surface four wide, so the source side is
    // what leaves nothing. A kernel render type must report this as success too, just as the copy
    // does.
    EXPECT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{4, 0, 8, 4}, 0, nullptr, RenderAdd), 1);
}

TEST_F(BlitDispatch, ClipRectangleOfTheEntryNarrowsTheSource) {
    Open(32);
    Number(Src());
    Px::Fill(Dst(), kA);
    // This rectangle is in source coordinates. Cutting the source to 1..3 moves the drawn area to
    // 5..7 in the destination, so the outer ring of the 4 × 4 target, (4, 4) and (7, 7) included,
    // keeps kA.
    Src().m_rcClip = RECT{1, 1, 3, 3};
    ASSERT_EQ(Src().Blit(Dst(), RECT{4, 4, 8, 8}, RECT{0, 0, 4, 4}, 0, nullptr, RenderCopy), 1);
    EXPECT_EQ(Px::Get(Dst(), 4, 4), kA);
    EXPECT_EQ(Px::Get(Dst(), 5, 5), SrcAt(1, 1));
    EXPECT_EQ(Px::Get(Dst(), 6, 6), SrcAt(2, 2));
    EXPECT_EQ(Px::Get(Dst(), 7, 7), kA);
}

struct KernelType {
    int renderType;
    int param1;
    std::uint32_t expected;  // for first kA and source kS
};

// Two switches have to agree before a pixel is skipped: the key flag passed to Blit and the mask
// set on the entry. The loop varies the flag with the mask set, then passes the flag with the mask
// removed.
TEST_F(BlitDispatch, KernelRenderTypesHonourTheKeyOnlyWhenBothFlagsAreSet) {
    Open(32);
    const KernelType types[] = {
        {RenderBlend, 50, 0x007F7F7Fu},  // (240 × 128 + 16 × 127) >> 8 = 127 per channel
        {RenderAdd, 100, 0x00FFFFFFu},
        {RenderSubtract, 100, 0x00E0E0E0u},
    };
    for (const KernelType& t : types) {
        SCOPED_TRACE(t.renderType);
        Px::Fill(Src().m_lpSurface, kS);
        // One pixel in the key colour, at (0, 0). Its neighbour (1, 1) stays kS and shows that the
        // kernel ran in both passes.
        Px::Set(Src().m_lpSurface, 0, 0, 0x00FF00FFu);
        ASSERT_EQ(Src().SetMask(0x00FF00FFu), 1);
        Src().m_nParam1 = t.param1;
        for (int keyFlag : {0, 1}) {
            // Refilled for each pass, since the kernels read the destination as an operand and a
            // leftover result would change the next one.
            Px::Fill(Dst(), kA);
            ASSERT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, keyFlag, nullptr, t.renderType), 1);
            EXPECT_EQ(Px::Get(Dst(), 1, 1), t.expected);
            // The comparison works both ways: with the flag the keyed pixel keeps kA, and without
            // it the kernel must have changed that pixel.
            EXPECT_EQ(Px::Get(Dst(), 0, 0) == kA, keyFlag == 1);
        }
        Src().SetMask(0xFFFFFFFFu);  // key flag alone does not key
        Px::Fill(Dst(), kA);
        ASSERT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 1, nullptr, t.renderType), 1);
        EXPECT_NE(Px::Get(Dst(), 0, 0), kA);
    }
}

TEST_F(BlitDispatch, CopyKeysThroughDirectDraw) {
    Open(32);
    Px::Fill(Src().m_lpSurface, kS);
    Px::Set(Src().m_lpSurface, 2, 2, 0x00FF00FFu);
    ASSERT_EQ(Src().SetMask(0x00FF00FFu), 1);
    Px::Fill(Dst(), kA);
    ASSERT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 1, nullptr, RenderCopy), 1);
    EXPECT_EQ(Px::Get(Dst(), 2, 2), kA);
    EXPECT_EQ(Px::Get(Dst(), 1, 2), kS);
    // The mask is still set on the entry, but flag 0 switches keying off. Pixel (2, 2) kept kA in
    // the first blit, so finding the key colour there now proves that type 99 really drew.
    ASSERT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 0, nullptr, 99), 1);  // unknown: a copy
    EXPECT_EQ(Px::Get(Dst(), 2, 2), 0x00FF00FFu);
}

TEST_F(BlitDispatch, ColourBlendKeepsTheTransparentColourOutEvenWithoutMask) {
    Open(32);
    Px::Fill(Src().m_lpSurface, kS);
    Px::Set(Src().m_lpSurface, 3, 0, 0x00123456u);
    // Both fields are written directly, which leaves a mask colour recorded while the mask itself
    // is off. The blit below passes key flag 0 as well, yet source (3, 0) must still stay out, so
    // (7, 4) keeps kA.
    Src().m_dwMaskColor = 0x00123456u;
    Src().m_bMask = 0;
    // RGB() puts blue in bits 16 to 23, while the 32-bit surface has it in bits 0 to 7. The colour
    // therefore has to be reordered, and at 100 percent the pixel must read 0x000000FF.
    Src().m_nParam2 = int(RGB(0, 0, 255));
    for (int percent : {100, 0}) {
        Src().m_nParam1 = percent;
        Px::Fill(Dst(), kA);
        ASSERT_EQ(Src().Blit(Dst(), RECT{4, 4, 8, 8}, RECT{0, 0, 4, 4}, 0, nullptr, RenderColorBlend), 1);
        EXPECT_EQ(Px::Get(Dst(), 4, 4), percent == 100 ? 0x000000FFu : kS);
        EXPECT_EQ(Px::Get(Dst(), 7, 4), kA);
        EXPECT_EQ(Px::Get(Dst(), 3, 4), kA);
    }
}

TEST_F(BlitDispatch, ZoomCentresAndKeepsInsideTheClip) {
    Open(32);
    ASSERT_TRUE(Make(3, 100, 100));
    ASSERT_TRUE(Make(4, 100, 100));
    VisualStockEntry& big = Entry(3);
    IDirectDrawSurface4* dst = Entry(4).m_lpSurface;
    Px::Fill(big.m_lpSurface, kS);
    // Each tuple is the percentage and the half-open range covered on both axes. 50 percent of 100
    // is 50 pixels, starting at (100 - 50) / 2 = 25; zero and negative percentages still draw one
    // pixel, at (100 - 1) / 2 = 49.
    for (auto [param, lo, hi] : {std::tuple{50, 25, 75}, std::tuple{0, 49, 50}, std::tuple{-7, 49, 50}}) {
        SCOPED_TRACE(param);
        big.m_nParam1 = param;
        Px::Fill(dst, kA);
        ASSERT_EQ(big.Blit(dst, RECT{0, 0, 100, 100}, RECT{0, 0, 100, 100}, 0, nullptr, RenderZoom), 1);
        for (int i = 0; i < 100; ++i) {
            // Row lo and column lo are the first ones inside the zoom, so scanning along them
            // checks its top and left edges as well as its extent.
            ASSERT_EQ(Px::Get(dst, i, lo) == kS, i >= lo && i < hi) << i;
            ASSERT_EQ(Px::Get(dst, lo, i) == kS, i >= lo && i < hi) << i;
        }
    }
    // 200 % of a 4 × 4 near the top right corner: the part inside is drawn.
    Number(Src());
    Src().m_nParam1 = 200;
    Px::Fill(Dst(), kA);
    // The zoom is 8 × 8 and keeps the centre of the rectangle, so it spans x 10..18 and y -2..6,
    // cut to 10..16 and 0..6. Pixel (10, 0) is at offset (0, 2), which halves to source (0, 1);
    // (15, 5) is at offset (5, 7), which gives (2, 3).
    ASSERT_EQ(Src().Blit(Dst(), RECT{12, 0, 16, 4}, RECT{0, 0, 4, 4}, 0, nullptr, RenderZoom), 1);
    EXPECT_EQ(Px::Get(Dst(), 9, 0), kA);
    EXPECT_EQ(Px::Get(Dst(), 10, 0), SrcAt(0, 1));
    EXPECT_EQ(Px::Get(Dst(), 15, 5), SrcAt(2, 3));
    EXPECT_EQ(Px::Get(Dst(), 12, 6), kA);
}

// The zoom cut by a clip stretches in the module; the platform's stretching
// Blt draws the whole zoom. Both must show, pixel for pixel, the source pixel
// the shared nearest-neighbour mapping names.
TEST_F(BlitDispatch, AClippedZoomShowsWhatTheStretchedBltShows) {
    Open(32);
    ASSERT_TRUE(Make(3, 7, 5));
    ASSERT_TRUE(Make(4, 64, 64));
    ASSERT_TRUE(Make(5, 64, 64));
    VisualStockEntry& src = Entry(3);
    IDirectDrawSurface4* zoomed = Entry(4).m_lpSurface;
    IDirectDrawSurface4* blitted = Entry(5).m_lpSurface;
    Number(src);
    const RECT S{0, 0, 7, 5}, D{28, 28, 35, 33};
    for (int percent : {61, 100, 170, 230, 333, 700}) {
        SCOPED_TRACE(percent);
        // Sizes round down and the centring division truncates toward zero, which the dispatcher
        // has to match exactly. At 170 percent the zoom is 11 × 8, with left 28 - 2 = 26 and top
        // 28 - 1 = 27. At 700 percent it is 49 × 35 from (7, 13), still inside the 64 × 64
        // surfaces.
        const LONG zw = 7 * percent / 100, zh = 5 * percent / 100;
        const LONG left = D.left + (7 - zw) / 2, top = D.top + (5 - zh) / 2;
        RECT R{left, top, left + zw, top + zh};
        // The clip cuts one column and one row off each side.
        const RECT clip{R.left + 1, R.top + 1, R.right - 1, R.bottom - 1};
        src.m_nParam1 = percent;
        Px::Fill(zoomed, kA);
        Px::Fill(blitted, kA);
        ASSERT_EQ(src.Blit(zoomed, D, S, 0, &clip, RenderZoom), 1);
        RECT whole = S;
        ASSERT_EQ(blitted->Blt(&R, src.m_lpSurface, &whole, DDBLT_WAIT, nullptr), DD_OK);
        for (LONG y = 0; y < 64; ++y)
            for (LONG x = 0; x < 64; ++x) {
                const bool inClip = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                const bool inZoom = x >= R.left && x < R.right && y >= R.top && y < R.bottom;
                // Computed for every pixel, but the offsets count only where inZoom holds.
                const int sx = int(kgr::StretchedOffset(x - R.left, 7, zw));
                const int sy = int(kgr::StretchedOffset(y - R.top, 5, zh));
                const std::uint32_t mapped = inZoom ? SrcAt(sx, sy) : kA;
                ASSERT_EQ(Px::Get(blitted, x, y), mapped) << x << "," << y;
                ASSERT_EQ(Px::Get(zoomed, x, y), inClip ? mapped : kA) << x << "," << y;
            }
    }
}

// A clipped zoom whose source cannot be locked draws nothing and leaves the
// destination unlocked.
TEST_F(BlitDispatch, AClippedZoomThatCannotLockItsSourceUnlocksTheDestination) {
    Open(32);
    Src().m_nParam1 = 200;
    Px::Fill(Dst(), kA);
    DDSURFACEDESC2 held{};
    held.dwSize = sizeof held;
    // Holding this lock makes the dispatcher's own lock of the source fail. It must be released
    // before the destination is examined.
    ASSERT_EQ(Src().m_lpSurface->Lock(nullptr, &held, DDLOCK_WAIT, nullptr), DD_OK);
    // The clip covers the whole surface, but the 8 × 8 zoom reaches above the top and past the
    // right edge, so it is still cut.
    const RECT clip{0, 0, 16, 16};
    EXPECT_EQ(Src().Blit(Dst(), RECT{12, 0, 16, 4}, RECT{0, 0, 4, 4}, 0, &clip, RenderZoom), 0);
    ASSERT_EQ(Src().m_lpSurface->Unlock(nullptr), DD_OK);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    // A surface already locked as a whole refuses a second lock, so success here shows that the
    // failed blit gave its lock back.
    ASSERT_EQ(Dst()->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK) << "the destination was left locked";
    Dst()->Unlock(nullptr);
    EXPECT_EQ(Px::Get(Dst(), 12, 0), kA);
}

TEST_F(BlitDispatch, FormatNeedsItsData) {
    Open(32);
    Px::Fill(Src().m_lpSurface, kS);
    Px::Fill(Dst(), kA);
    Src().m_pFormatData = nullptr;
    // Without format data the blit is refused with 0 and the destination keeps its pixels.
    EXPECT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 0, nullptr, RenderFormat), 0);
    EXPECT_EQ(Px::Get(Dst(), 0, 0), kA);
    // A 2 × 2 mask file: 255 255 / 0 128.
    const BYTE data[] = {2, 0, 0, 0, 2, 0, 0, 0, 255, 255, 0, 128};
    Src().m_pFormatData = data;
    Src().m_bChipSource = 0;
    ASSERT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 0, nullptr, RenderFormat), 1);
    EXPECT_EQ(Px::Get(Dst(), 0, 0), kS);
    EXPECT_EQ(Px::Get(Dst(), 1, 0), kS);
    EXPECT_EQ(Px::Get(Dst(), 0, 1), kA);
    EXPECT_EQ(Px::Get(Dst(), 1, 1), 0x007F7F7Fu);  // (16 × 127 + 240 × 128) >> 8 = 127
    EXPECT_EQ(Px::Get(Dst(), 3, 3), kA);            // outside the mask
    // The data is a local array, so the entry must not keep pointing at it after the test body
    // ends.
    Src().m_pFormatData = nullptr;
}

// Pixels are palette indices at this depth, so blending them has no meaning: the kernel type
// returns 0 and leaves index 9, while a plain copy moves index 5 across. Neither call may add to
// Texts().
TEST_F(BlitDispatch, EightBitViewCopiesButRefusesKernels) {
    Open(8);
    Px::Fill(Src().m_lpSurface, 5);
    Px::Fill(Dst(), 9);
    EXPECT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 0, nullptr, RenderBlend), 0);
    EXPECT_EQ(Px::Get(Dst(), 0, 0), 9u);
    EXPECT_EQ(Src().Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 0, nullptr, RenderCopy), 1);
    EXPECT_EQ(Px::Get(Dst(), 0, 0), 5u);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(BlitDispatch, EntryWithoutSurfaceFailsSilently) {
    Open(32);
    // Entry 7 never had a surface created here. The result is 0, with no text reported.
    EXPECT_EQ(Entry(7).Blit(Dst(), RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 0, nullptr, RenderCopy), 0);
    EXPECT_TRUE(Texts().empty());
}

TEST(ShiftRectByDelta, MovesEachSideByItsDifference) {
    RECT r{10, 20, 30, 40};
    // Each side moves by the first rectangle's value minus the second's: left 10 + (2 - 1) = 11,
    // right 30 + (4 - 6) = 28. The four differences 1, 2, -2 and -1 are all distinct, so mixed-up
    // sides would show.
    ShiftRectByDelta(RECT{2, 3, 4, 5}, RECT{1, 1, 6, 6}, r);
    EXPECT_EQ(r.left, 11);
    EXPECT_EQ(r.top, 22);
    EXPECT_EQ(r.right, 28);
    EXPECT_EQ(r.bottom, 39);
}

}  // namespace
}  // namespace kgrtest
