// The frame around the rows: refusals, clipping to the surfaces, the output
// surface, the mask's origin and its edges, a surface in two roles.
#include <gtest/gtest.h>

#include <algorithm>

#include "kernel_surfaces.h"

namespace kgrtest {
namespace {

class KernelFrame : public KernelSurfaceTest {};

constexpr std::uint32_t kA = 0x00101010u, kS = 0x00F0F0F0u;

// Every kernel on surfaces of this layout; 1 drawn, 0 refused.
std::vector<int> RunAll(IDirectDrawSurface4* first, IDirectDrawSurface4* source, const RECT& r) {
    BYTE mask[16] = {};
    return {BlendPercent(first, r, source, r, nullptr, nullptr, 0, 0, 50),
            BlendMask(first, r, source, r, nullptr, nullptr, 4, 4, mask, 1),
            AddColors(first, r, source, r, nullptr, nullptr, 0, 0),
            SubtractColors(first, r, source, r, nullptr, nullptr, 0, 0),
            NegateColors(first, r, source, r)};
}

TEST_F(KernelFrame, EightBitSurfacesAreRefusedAndLeftUnlocked) {
    IDirectDrawSurface4* first = Make(Fmt::Pal8, 4, 4);
    IDirectDrawSurface4* source = Make(Fmt::Pal8, 4, 4);
    Fill(first, 7);
    Fill(source, 9);
    EXPECT_EQ(RunAll(first, source, RECT{0, 0, 4, 4}), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(All(first), std::vector<std::uint32_t>(16, 7));  // readable again: nothing stayed locked
}

TEST_F(KernelFrame, DifferentDepthsAreRefused) {
    IDirectDrawSurface4* first = Make(Fmt::Rgb565, 4, 4);
    IDirectDrawSurface4* source = Make(Fmt::Xrgb32, 4, 4);
    Fill(first, 0x1234);
    EXPECT_EQ(RunAll(first, source, RECT{0, 0, 4, 4}), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(All(first), std::vector<std::uint32_t>(16, 0x1234));
}

TEST_F(KernelFrame, AFailedLockUndoesTheOthers) {
    IDirectDrawSurface4* first = Make(Fmt::Xrgb32, 4, 4);
    IDirectDrawSurface4* source = Make(Fmt::Xrgb32, 4, 4);
    IDirectDrawSurface4* output = Make(Fmt::Xrgb32, 4, 4);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    ASSERT_EQ(output->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    const RECT r{0, 0, 4, 4};
    EXPECT_EQ(AddColors(first, r, source, r, output, &r, 0, 0), 0);
    ASSERT_EQ(output->Unlock(nullptr), DD_OK);
    ASSERT_EQ(source->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(BlendPercent(first, r, source, r, nullptr, nullptr, 0, 0, 50), 0);
    EXPECT_EQ(NegateColors(first, r, source, r), 0);
    ASSERT_EQ(source->Unlock(nullptr), DD_OK);
    // first was unlocked each time: it locks again.
    ASSERT_EQ(first->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    first->Unlock(nullptr);
}

// Rectangles reaching past a surface draw only the part inside every surface,
// where that part belongs.
TEST_F(KernelFrame, HalfOutsideRectanglesDrawTheInsidePart) {
    for (KernelPath path : AvailablePaths()) {
        SetKernelPath(path);
        IDirectDrawSurface4* first = Make(Fmt::Xrgb32, 6, 4);
        IDirectDrawSurface4* source = Make(Fmt::Xrgb32, 4, 4);
        Fill(first, kA);
        Fill(source, kS);
        // Source rectangle half above and left of its surface.
        EXPECT_EQ(BlendPercent(first, RECT{1, 1, 5, 5}, source, RECT{-2, -2, 2, 2}, nullptr, nullptr, 0, 0, 0), 1);
        std::vector<std::uint32_t> got = All(first);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(got[y * 6 + x], (x >= 3 && x < 5 && y >= 3) ? kS : kA) << x << "," << y;
        // First rectangle past the right and bottom edges.
        Fill(first, kA);
        EXPECT_EQ(AddColors(first, RECT{4, 2, 8, 6}, source, RECT{0, 0, 4, 4}, nullptr, nullptr, 0, 0), 1);
        got = All(first);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(got[y * 6 + x], (x >= 4 && y >= 2) ? 0x00FFFFFFu : kA) << x << "," << y;
        // Entirely outside: nothing to draw, no failure.
        EXPECT_EQ(NegateColors(first, RECT{100, 100, 104, 104}, source, RECT{0, 0, 4, 4}), 1);
        EXPECT_EQ(SubtractColors(first, RECT{0, 0, 4, 4}, source, RECT{-9, 0, -5, 4}, nullptr, nullptr, 0, 0), 1);
        // A first rectangle smaller than the source bounds the work.
        Fill(first, kA);
        EXPECT_EQ(BlendPercent(first, RECT{0, 0, 1, 1}, source, RECT{0, 0, 4, 4}, nullptr, nullptr, 0, 0, 0), 1);
        got = All(first);
        EXPECT_EQ(got[0], kS);
        EXPECT_EQ(got[1], kA);
        EXPECT_EQ(got[6], kA);
    }
}

TEST_F(KernelFrame, OutputSurfaceTakesTheResultAndKeyedPixelsStayUnchanged) {
    IDirectDrawSurface4* first = Make(Fmt::Bgr24, 3, 1);
    IDirectDrawSurface4* source = Make(Fmt::Bgr24, 3, 1);
    IDirectDrawSurface4* output = Make(Fmt::Bgr24, 5, 2);
    Fill(first, 0x646464);
    Fill(source, 0xC8C8C8);
    Set(source, 1, 0, 0x00FF00);
    Fill(output, 0x010203);
    const RECT out{2, 1, 5, 2};
    ASSERT_EQ(BlendPercent(first, RECT{0, 0, 3, 1}, source, RECT{0, 0, 3, 1}, output, &out, 1, 0x00FF00, 50), 1);
    EXPECT_EQ(All(first), std::vector<std::uint32_t>(3, 0x646464));
    EXPECT_EQ(All(output), (std::vector<std::uint32_t>{0x010203, 0x010203, 0x010203, 0x010203, 0x010203,
                                                       0x010203, 0x010203, 0x959595, 0x010203, 0x959595}));
}

// The mask lies at the source surface's corner (flag 0) or at the source
// rectangle's (flag 1); cells outside the mask count as 0.
TEST_F(KernelFrame, MaskOriginAndEdges) {
    constexpr int W = 8, H = 6;
    std::vector<BYTE> mask(W * H, 0);
    mask[2 * W + 3] = 255;  // row 2, column 3
    mask[0] = 255;          // row 0, column 0
    for (KernelPath path : AvailablePaths()) {
        SetKernelPath(path);
        IDirectDrawSurface4* first = Make(Fmt::Rgb565, 4, 3);
        IDirectDrawSurface4* source = Make(Fmt::Rgb565, 10, 10);
        const RECT dst{0, 0, 4, 3}, src{3, 2, 7, 5};
        Fill(first, 0x1111);
        Fill(source, 0xEEEE);
        ASSERT_EQ(BlendMask(first, dst, source, src, nullptr, nullptr, W, H, mask.data(), 0), 1);
        std::vector<std::uint32_t> got = All(first);
        EXPECT_EQ(got[0], 0xEEEEu);
        EXPECT_EQ(std::count(got.begin(), got.end(), 0xEEEEu), 1);
        Fill(first, 0x1111);
        ASSERT_EQ(BlendMask(first, dst, source, src, nullptr, nullptr, W, H, mask.data(), 1), 1);
        got = All(first);
        EXPECT_EQ(got[0], 0xEEEEu);
        EXPECT_EQ(got[2 * 4 + 3], 0xEEEEu);
        EXPECT_EQ(std::count(got.begin(), got.end(), 0xEEEEu), 2);
        // A 2 × 2 mask of 255 under a 4 × 3 picture; the rest is outside.
        const BYTE small[4] = {255, 255, 255, 255};
        IDirectDrawSurface4* output = Make(Fmt::Rgb565, 4, 3);
        Fill(first, 0x1111);
        Fill(output, 0x5555);
        ASSERT_EQ(BlendMask(first, dst, source, RECT{0, 0, 4, 3}, output, &dst, 2, 2, small, 1), 1);
        got = All(output);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) EXPECT_EQ(got[y * 4 + x], (x < 2 && y < 2) ? 0xEEEEu : 0x1111u);
        // Negative sizes: all outside.
        ASSERT_EQ(BlendMask(first, dst, source, RECT{0, 0, 4, 3}, nullptr, nullptr, -5, 2, small, 1), 1);
        EXPECT_EQ(All(first), std::vector<std::uint32_t>(12, 0x1111u));
        EXPECT_EQ(BlendMask(first, dst, source, RECT{0, 0, 4, 3}, nullptr, nullptr, 2, 2, nullptr, 1), 0);
    }
}

// One surface as first and source, the rectangles overlapping at different
// places: each path gives what the scalar reference gives pixel by pixel.
TEST_F(KernelFrame, OverlappingRolesOnOneSurfaceMatchTheReference) {
    std::vector<std::vector<std::uint32_t>> results;
    for (KernelPath path : AvailablePaths()) {
        SetKernelPath(path);
        IDirectDrawSurface4* s = Make(Fmt::Xrgb32, 40, 4);
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 4; ++y) Set(s, x, y, std::uint32_t(x * 5 + y * 40));
        ASSERT_EQ(AddColors(s, RECT{1, 0, 40, 4}, s, RECT{0, 0, 39, 4}, nullptr, nullptr, 0, 0), 1);
        results.push_back(All(s));
    }
    for (const auto& r : results) EXPECT_EQ(r, results.front());
}

TEST(KernelPaths, ForcedPathsFallBackToWhatExists) {
    KernelPath saved = SetKernelPath(KernelPath::Avx2);
    EXPECT_TRUE(KernelPathAvailable(ActiveKernelPath()));
    SetKernelPath(KernelPath::Reference);
    EXPECT_EQ(ActiveKernelPath(), KernelPath::Reference);
    EXPECT_STREQ(KernelPathName(KernelPath::Reference), "reference");
    SetKernelPath(saved);
}

}  // namespace
}  // namespace kgrtest
