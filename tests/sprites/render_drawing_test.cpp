// Sprites drawn by the composition with every render type in every depth, and
// a scene of many sprites of mixed render types recomposed into only the
// rectangle that changed.
#include <algorithm>
#include <cstdint>

#include "sprites/sprite_drawing.h"
#include "render_fixture.h"

namespace kgrtest {
namespace {

// Sprite 0 lies at (40, 40) to (72, 72) over the plain ground a. Its top left 4 x 4 corner holds
// the transparent colour, so (41, 41) tells whether the key was honoured and (50, 50) shows the
// picture's body.
class RenderDrawing : public RenderTest {
protected:
    static constexpr int kX = 40, kY = 40, kSize = 32;

    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        a = EightBit() ? 3 : Pixel(64, 128, 192);
        s = EightBit() ? 7 : Pixel(200, 100, 40);
        key = EightBit() ? 9 : Pixel(0, 255, 0);
        colour = EightBit() ? 11 : Pixel(0, 0, 255);
        Background(a);
        MakeVisual(1, kSize, kSize, s);
        Fill(1, RECT{0, 0, 4, 4}, key);
        ASSERT_EQ(Status(vsMask, {1, int(key)}), 0);
        ASSERT_EQ(Status(spCreate, {8}), 0);
        ASSERT_EQ(Status(spEntry, {0, 1, 0, 0, kSize, kSize, 1}), 0);
        ASSERT_EQ(Status(spPosition, {0, kX, kY}), 0);
        // Mask cells: 255 left of column 16, 128 up to 24, 0 beyond.
        std::vector<std::uint8_t> cells;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) cells.push_back(x < 16 ? 255 : x < 24 ? 128 : 0);
        maskFile = WriteFile("half.msk", MaskBytes(kSize, kSize, cells));
        Texts();
    }

    // The mask blend as the test expects it, with m as the sprite's weight out of 255. With 8 bits
    // per channel, red 200 over red 64 at m = 128 gives (64 * 127 + 200 * 128) >> 8 = 131.
    DWORD Mix(DWORD src, DWORD first, int m) const {
        return PerChannel(src, first, [m](std::uint32_t sc, std::uint32_t ac, std::uint32_t) {
            return (ac * std::uint32_t(255 - m) + sc * std::uint32_t(m)) >> 8;
        });
    }

    DWORD a = 0, s = 0, key = 0, colour = 0;
    std::string maskFile;
};

TEST_P(RenderDrawing, EveryTypeDrawsWhatItsKernelMakes) {
    const bool kernels = !EightBit();  // the kernels refuse 8 bits: only copies draw there
    // The sum stops at the channel's maximum instead of wrapping into the next channel. With 8
    // bits per channel, s + a is (264, 228, 232) and becomes (255, 228, 232).
    const DWORD add = PerChannel(s, a, [](std::uint32_t sc, std::uint32_t ac, std::uint32_t max) {
        return std::min(sc + ac, max);
    });
    // The ground is taken from the sprite and the result stops at 0. With 8 bits per channel,
    // (200, 100, 40) minus (64, 128, 192) gives (136, 0, 0).
    const DWORD sub = PerChannel(s, a, [](std::uint32_t sc, std::uint32_t ac, std::uint32_t) {
        return sc > ac ? sc - ac : 0;
    });
    struct Probe {
        int x, y;
        DWORD want;
    };
    // Zoom 50 shrinks the picture to 16 x 16 about the rectangle's centre (56, 56), so it covers
    // 48 up to but not including 64. The probes at 47, 48, 63 and 64 hold both edges to the pixel.
    // Blend 100 leaves the ground alone because the percentage is the ground's weight.
    struct Case {
        const char* what;
        int type, param1;
        std::vector<Probe> probes;
    } cases[] = {
        {"copy", 0, 100, {{50, 50, s}, {41, 41, a}, {71, 71, s}, {72, 72, a}}},
        {"unknown type as copy", 9, 100, {{50, 50, s}, {41, 41, a}}},
        {"blend 50", 1, 50, {{50, 50, kernels ? Blend(s, a, 50) : a}, {41, 41, a}}},
        {"blend 100", 1, 100, {{50, 50, a}}},
        {"blend 0", 1, 0, {{50, 50, kernels ? s : a}}},
        {"colour blend 40", 2, 40, {{50, 50, kernels ? Blend(s, colour, 40) : a}, {41, 41, a}}},
        {"zoom 50", 3, 50, {{56, 56, s}, {47, 56, a}, {48, 56, s}, {63, 63, s}, {64, 56, a}, {56, 64, a}}},
        {"zoom below 1", 3, -5, {{56, 56, a}, {50, 50, a}}},
        {"add", 4, 100, {{50, 50, kernels ? add : a}, {41, 41, a}}},
        {"subtract", 5, 100, {{50, 50, kernels ? sub : a}, {41, 41, a}}},
    };
    for (const Case& c : cases) {
        // Type and parameter are both set anew for each case and the whole view is composed again,
        // so no pixel of the case before can satisfy a probe.
        ASSERT_EQ(Status(spRenderType, {0, c.type, c.param1, int(colour), 0}), 0);
        ComposeAll();
        for (const Probe& p : c.probes)
            EXPECT_EQ(Back(p.x, p.y), p.want) << c.what << " at " << p.x << "," << p.y;
        EXPECT_EQ(Back(kX - 1, kY - 1), a) << c.what;
    }
    // In 8 bits the kernels' refusal is silent: the sprite stays undrawn and no message appears.
    EXPECT_TRUE(Texts().empty());
}

TEST_P(RenderDrawing, TheMaskTypeBlendsByItsCellsWithoutColourKey) {
    ASSERT_EQ(Status(spRenderFormat, {0, maskFile}), 0);
    ComposeAll();
    const bool kernels = !EightBit();
    // Cell 255 must copy the sprite's pixel exactly. The formula in Mix would lose one step there,
    // since (200 * 255) >> 8 is 199, which is why the expected value is s itself.
    EXPECT_EQ(Back(kX + 8, kY + 8), kernels ? s : a);
    EXPECT_EQ(Back(kX + 1, kY + 1), kernels ? key : a) << "the transparent colour is not a key here";
    EXPECT_EQ(Back(kX + 20, kY + 8), kernels ? Mix(s, a, 128) : a);
    EXPECT_EQ(Back(kX + 28, kY + 8), a);

    // Without format data a sprite of type 6 draws nothing.
    ASSERT_EQ(Status(spRenderFormat, {0, m_folder + "/missing.msk"}), 1);
    Background(a);
    ComposeAll();
    EXPECT_EQ(Back(kX + 8, kY + 8), a);
    // Takes the message about the missing file off the list.
    Texts();
}

// A zoom above 100 % reaches past the sprite's rectangle: the whole picture is
// drawn, marked when it changes, and drawn again where a part of it is recomposed.
TEST_P(RenderDrawing, AnEnlargedZoomLeavesNothingBehind) {
    ASSERT_EQ(Status(spRenderType, {0, 3, 200, 0, 0}), 0);
    ComposeAll();
    // The picture covers (24, 24) to (88, 88), so x = 25 is inside, x = 23 is outside and (87, 87)
    // is its last pixel.
    EXPECT_EQ(Back(kX - 15, kY + 20), s) << "64 x 64 centred on the 32 x 32 rectangle";
    EXPECT_EQ(Back(kX - 17, kY + 20), a);
    EXPECT_EQ(Back(kX + 47, kY + 47), s);
    ASSERT_EQ(Status(spPosition, {0, 200, 150}), 0);
    System().ComposeDirty();
    System().m_DirtyRegion.Clear();
    EXPECT_EQ(Back(kX - 15, kY + 20), a) << "no trail at the old place";
    EXPECT_EQ(Back(200 - 15, 150 + 20), s);
    // A recomposition that meets only the spilled part draws it again.
    ASSERT_EQ(System().ClearSurface(System().m_lpBack, a), 1);
    // The sprite's own rectangle starts at x = 200, but its enlarged picture starts at 184. This
    // rectangle touches the spill alone, so choosing sprites by their plain rectangles would skip
    // this one and leave the cleared ground at (185, 165).
    System().m_Compositor.AddDirty(RECT{180, 160, 190, 170});
    System().ComposeDirty();
    System().m_DirtyRegion.Clear();
    EXPECT_EQ(Back(185, 165), s);
    // Back to a plain copy: the enlarged area is marked and repainted.
    ASSERT_EQ(Status(spRenderType, {0, 0, 100, 0, 0}), 0);
    // The surface is not cleared before this step. (185, 165) can turn back to a only if the
    // change of type marked the old 64 x 64 area and not just the 32 x 32 rectangle.
    System().ComposeDirty();
    EXPECT_EQ(Back(185, 165), a);
    EXPECT_EQ(Back(210, 165), s);
}

// The mask kernel draws from 16 bits up.
class RenderDrawingWithKernels : public RenderDrawing {};

TEST_P(RenderDrawingWithKernels, AChipSpriteLaysTheMaskAtItsChipsCorner) {
    ASSERT_EQ(Status(vsChip, {1, 16, 16}), 0);
    ASSERT_EQ(Status(spEntryChip, {1, 1, 1, 0}), 0);  // chip 1: (16, 0, 32, 16)
    ASSERT_EQ(Status(spPosition, {1, 100, 100}), 0);
    ASSERT_EQ(Status(spRenderFormat, {1, maskFile}), 0);
    ComposeAll();
    // Cell (8, 8) is 255 and lets the sprite through. Reading the mask at the chip's own place
    // would take cell (24, 8), which is 0, and the ground would show.
    EXPECT_EQ(Back(100 + 8, 100 + 8), s) << "mask read from (0, 0), not from the chip's column 16";
}

TEST_P(RenderDrawing, TheTransparentColourIsLeftOutWhereTheSpriteAsksForIt) {
    struct Case {
        const char* what;
        int type, mask;
        bool keyed;
    } cases[] = {
        {"copy keyed", 0, 1, true},     {"copy unkeyed", 0, 0, false},  {"blend keyed", 1, 1, true},
        {"add keyed", 4, 1, true},      {"subtract keyed", 5, 1, true},
        {"colour blend keys even unmasked", 2, 0, true},
    };
    for (const Case& c : cases) {
        // In 8 bits these types draw nothing, so the corner would show the ground and the check
        // would pass without testing the key.
        if (EightBit() && c.type != 0) continue;
        // The flag for the transparent colour is given when the sprite is entered, so each case
        // needs a fresh sprite.
        ASSERT_EQ(Status(spDelete, {0}), 0);
        ASSERT_EQ(Status(spEntry, {0, 1, 0, 0, kSize, kSize, c.mask}), 0);
        ASSERT_EQ(Status(spPosition, {0, kX, kY}), 0);
        // With parameter 0 both blends give the source pixel unchanged. A corner that is not keyed
        // therefore shows the key colour, and under add or subtract a value that also differs from
        // a.
        ASSERT_EQ(Status(spRenderType, {0, c.type, 0, int(colour), 0}), 0);
        ComposeAll();
        EXPECT_EQ(Back(kX + 1, kY + 1) == a, c.keyed) << c.what;
    }
}

// Many sprites of every render type over two planes. One moves: only the
// rectangle spanning its old and new places is recomposed, and there the
// pixels are exactly those of a full recomposition.
TEST_P(RenderDrawing, MixedSceneRecomposesOnlyTheDirtyRectangle) {
    ASSERT_EQ(Status(spRenderFormat, {0, maskFile}), 0);
    MakeVisual(2, 48, 40, EightBit() ? 21 : Pixel(30, 220, 90));
    Fill(2, RECT{10, 10, 30, 20}, EightBit() ? 22 : Pixel(250, 250, 20));
    ASSERT_EQ(Status(vsMask, {2, int(EightBit() ? 22 : Pixel(250, 250, 20))}), 0);
    const int types[] = {0, 1, 2, 3, 4, 5, 6, 0, 9};
    // A fixed seed gives the same scene in each depth and on each run, so a failure can be
    // repeated. The upper bits are used because the low bits of such a generator repeat after
    // short periods.
    std::uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % std::uint32_t(n));
    };
    for (int plane : {0, 1}) {
        ASSERT_EQ(Status(spCurrent, {plane}), 0);
        if (plane == 1) {
            ASSERT_EQ(Status(spCreate, {40}), 0);
        }
        const int count = plane == 0 ? 7 : 40;
        // Slot 0 of plane 0 already holds the sprite from SetUp, which has the mask file by now,
        // so filling starts at 1 there.
        for (int i = plane == 0 ? 1 : 0; i < count; ++i) {
            const int v = 1 + next(2);
            ASSERT_EQ(Status(spEntry, {i, v, 0, 0, v == 1 ? kSize : 48, v == 1 ? kSize : 40, next(2)}), 0);
            // Places run from -20 to 299 across and -20 to 219 down, so sprites can hang over the
            // view's edges. Braced lists are evaluated left to right, which keeps the order of the
            // random numbers fixed.
            ASSERT_EQ(Status(spPosition, {i, next(320) - 20, next(240) - 20}), 0);
            const int type = types[next(9)];
            if (type == 6) {
                ASSERT_EQ(Status(spRenderFormat, {i, maskFile}), 0);
            } else {
                // The parameter runs from 20 to 219, so zooms above 100 occur and spill past their
                // sprites' rectangles.
                ASSERT_EQ(Status(spRenderType, {i, type, 20 + next(200), int(colour), 0}), 0);
            }
        }
    }
    ComposeAll();
    ASSERT_EQ(Status(spCurrent, {1}), 0);
    ASSERT_EQ(Status(spPosition, {5, 150, 90}), 0);
    ComposeAll();
    // Must be read before the next move, because the area follows the record's current place and
    // render type.
    const RECT old = SpriteDrawnArea(System().m_Compositor.m_Planes[1].Records()[5]);
    ASSERT_EQ(Status(spPosition, {5, 190, 120}), 0);

    // Filling the surface with a value of its own makes a pixel that the partial composition left
    // alone recognisable.
    const DWORD sentinel = EightBit() ? 250 : Pixel(8, 16, 24);
    ASSERT_EQ(System().ClearSurface(System().m_lpBack, sentinel), 1);
    System().ComposeDirty();
    // The recomposed rectangle is read before the region is cleared, and the partial picture below
    // is copied before ComposeAll draws over it.
    const RECT dirty = System().m_DirtyRegion.m_rcDirty;
    System().m_DirtyRegion.Clear();
    const RECT moved = SpriteDrawnArea(System().m_Compositor.m_Planes[1].Records()[5]);
    RECT want, view{0, 0, 320, 240};
    UnionRect(&want, &old, &moved);
    // Composition ends at the view, so the expected rectangle is cut to 320 x 240.
    IntersectRect(&want, &want, &view);
    EXPECT_TRUE(EqualRect(&dirty, &want)) << "the old and the new place, nothing more";
    std::vector<DWORD> partial = Snapshot();
    ComposeAll();
    std::vector<DWORD> full = Snapshot();

    int outsideChanged = 0, insideWrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const POINT p{x, y};
            const DWORD got = partial[std::size_t(y) * 320 + x];
            // PtInRect leaves out the right and bottom edges, as the RECT itself does, so a pixel
            // at x = dirty.right counts as outside.
            if (!PtInRect(&dirty, p)) {
                outsideChanged += got != sentinel;
            } else if (got != full[std::size_t(y) * 320 + x]) {
                // The first four differences are named one by one; the count after the loop covers
                // the rest without flooding the log.
                if (insideWrong++ < 4) ADD_FAILURE() << "differs at " << x << "," << y;
            }
        }
    EXPECT_EQ(outsideChanged, 0) << "pixels outside the dirty rectangle were drawn";
    EXPECT_EQ(insideWrong, 0) << "pixels inside differ from a full recomposition";
    EXPECT_TRUE(Texts().empty());
}

INSTANTIATE_TEST_SUITE_P(Depths, RenderDrawing, ::testing::ValuesIn(kAllDepths), DepthName);
// kAllDepths + 1 skips the 8-bit entry, which must therefore stay first in that array.
INSTANTIATE_TEST_SUITE_P(Depths, RenderDrawingWithKernels, ::testing::ValuesIn(kAllDepths + 1, std::end(kAllDepths)),
                         DepthName);

}  // namespace
}  // namespace kgrtest
