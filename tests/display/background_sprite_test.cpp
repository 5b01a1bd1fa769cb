// The background layer's settings and the drawing of one sprite record.
#include <cstring>

#include <gtest/gtest.h>

#include "composition_fixture.h"
#include "sprites/sprite_drawing.h"

namespace kgrtest {
namespace {

// The colour depth is the test parameter, so expected pixels come from Red() and Green(), which
// give raw values for that depth.
class Background : public CompositionTest {
protected:
    BackgroundLayer& Layer() { return m_gs->m_Compositor.m_Background; }
    DWORD LayerPixel(int x, int y) { return SurfaceValue(Layer().m_Entry.m_lpSurface, x, y); }
    // A virtual screen of the table, filled with the value.
    VisualStockEntry& Screen(int index, int width, int height, DWORD value) {
        VisualStockEntry& entry = m_gs->m_VisualStock.Entries()[index];
        // EXPECT is used because ASSERT returns without a value, which a helper that returns a
        // reference does not allow.
        EXPECT_EQ(entry.CreateSurface(m_gs->m_lpDD, m_gs->m_lpBack, width, height, 1), 1);
        EXPECT_EQ(entry.Clear(value), 1);
        return entry;
    }
};

TEST_P(Background, StartsBlackInTheBackSurfaceSizeAndSystemMemory) {
    // Create was given only the DirectDraw object and the back surface, so the layer's size has to
    // come from that surface.
    const VisualStockEntry& entry = Layer().m_Entry;
    EXPECT_EQ(entry.m_nWidth, kWidth);
    EXPECT_EQ(entry.m_nHeight, kHeight);
    EXPECT_EQ(entry.IsVideoMemory(), 0);
    EXPECT_EQ(LayerPixel(kWidth - 1, kHeight - 1), 0u);
}

TEST_P(Background, ASmallerScreenLeavesTheRestAndALargerOneIsCut) {
    // Green lies under the 100 x 50 red screen. The last covered pixel is (99, 49), and its right
    // and lower neighbours must keep the green.
    ASSERT_EQ(Layer().SetColor(Green()), 1);
    ASSERT_EQ(Layer().SetVisual(&Screen(1, 100, 50, Red())), 1);
    EXPECT_EQ(LayerPixel(99, 49), Red());
    EXPECT_EQ(LayerPixel(100, 49), Green());
    EXPECT_EQ(LayerPixel(99, 50), Green());

    // This screen is 360 x 270 against a layer of 320 x 240, so the copy has to be cut to the
    // layer and still return 1.
    ASSERT_EQ(Layer().SetVisual(&Screen(2, kWidth + 40, kHeight + 30, Green())), 1);
    EXPECT_EQ(LayerPixel(kWidth - 1, kHeight - 1), Green());
    EXPECT_TRUE(TakeHostTexts().empty());
}

TEST_P(Background, AScreenWithoutSurfaceCopiesNothingSilently) {
    ASSERT_EQ(Layer().SetColor(Green()), 1);
    // Entry 7 has had no CreateSurface call. It is answered like a null screen: 0, no text to the
    // host and the colour left as it was.
    EXPECT_EQ(Layer().SetVisual(&m_gs->m_VisualStock.Entries()[7]), 0);
    EXPECT_EQ(Layer().SetVisual(nullptr), 0);
    EXPECT_EQ(LayerPixel(0, 0), Green());
    EXPECT_TRUE(TakeHostTexts().empty());
}

TEST_P(Background, DrawCopiesTheSameRectangleOnly) {
    ASSERT_EQ(Layer().SetColor(Red()), 1);
    // The right and bottom edges are exclusive: {30, 20, 60, 40} covers x 30 to 59 and y 20 to 39,
    // so (60, 39) and (29, 20) stay black.
    ASSERT_EQ(Layer().Draw(m_gs->m_lpBack, RECT{30, 20, 60, 40}), 1);
    EXPECT_EQ(BackPixel(30, 20), Red());
    EXPECT_EQ(BackPixel(59, 39), Red());
    EXPECT_EQ(BackPixel(60, 39), 0u);
    EXPECT_EQ(BackPixel(29, 20), 0u);
}

TEST_P(Background, AnUnreadablePictureReportsAndChangesNothing) {
    ASSERT_EQ(Layer().SetColor(Green()), 1);
    // SetUp has already taken earlier host texts, so a text found below comes from this load.
    EXPECT_EQ(Layer().LoadPicture("/nonexistent/background.bmp", ""), 0);
    EXPECT_EQ(LayerPixel(0, 0), Green());
    EXPECT_EQ(Layer().m_Entry.m_bFromFile, 0);
    EXPECT_FALSE(TakeHostTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Depths, Background, ::testing::Values(16, 24, 32));

TEST(BackgroundWithoutSurface, EveryOperationButCreateDoesNothing) {
    // Create is not called and there is no window or display set up, so each operation must return
    // 0 on a layer that has no surface.
    BackgroundLayer layer;
    EXPECT_EQ(layer.SetColor(5), 0);
    EXPECT_EQ(layer.SetVisual(nullptr), 0);
    EXPECT_EQ(layer.LoadPicture("x.bmp", nullptr), 0);
    EXPECT_EQ(layer.Draw(nullptr, RECT{0, 0, 1, 1}), 0);
    EXPECT_EQ(layer.m_Entry.m_bFromFile, 0);
}

// The fields of a sprite record that drawing reads.
struct TestSprite {
    // DrawSprite reads these members by name, so a rename here breaks the build of the tests.
    int m_bShow = 1;
    TestSprite* m_pPattern = nullptr;
    // Matters only together with m_pPattern: a sprite with a partner is skipped when this is 0 and
    // drawn when it is 1.
    int m_bPatternMaster = 0;
    RECT m_rcScreen{10, 10, 50, 50};
    RECT m_rcSource{0, 0, 40, 40};
    int m_bMask = 0;
    VisualStockEntry* m_pVisual = nullptr;
    int m_nRenderType = 0;
    int m_nRenderParam1 = 40;
    COLORREF m_nRenderParam2 = 0x123456;
    // Zero or more marks the visual as a chip source; -1 clears that mark.
    int m_nChip = 3;
    BYTE* m_pFormat = nullptr;
    // The next sprite towards the viewer; null ends the plane's list.
    TestSprite* m_pFront = nullptr;
};

using SpriteDrawing = Background;

TEST_P(SpriteDrawing, BlitsWithinThePlaneAreaAndHandsOnTheRenderSettings) {
    TestSprite sprite;
    BYTE format[12] = {};
    sprite.m_pFormat = format;
    sprite.m_pVisual = &Screen(1, 40, 40, Red());
    // The sprite covers 10 to 49 and the area 0 to 29 on both axes, so 10 to 29 is drawn and (30,
    // 29) stays black.
    ASSERT_EQ(DrawSprite(sprite, m_gs->m_lpBack, RECT{0, 0, 30, 30}), 1);
    EXPECT_EQ(BackPixel(10, 10), Red());
    EXPECT_EQ(BackPixel(29, 29), Red());
    EXPECT_EQ(BackPixel(30, 29), 0u) << "outside the plane's area";
    const VisualStockEntry& v = *sprite.m_pVisual;
    EXPECT_EQ(v.m_nParam1, 40);
    EXPECT_EQ(v.m_nParam2, 0x123456);
    EXPECT_EQ(v.m_bChipSource, 1);
    EXPECT_EQ(v.m_pFormatData, format);
    // v refers to the same table entry, so it shows what the second draw writes.
    sprite.m_nChip = -1;
    DrawSprite(sprite, m_gs->m_lpBack, RECT{0, 0, 30, 30});
    EXPECT_EQ(v.m_bChipSource, 0);
}

TEST_P(SpriteDrawing, SkipsHiddenPatternHalvesAndSpritesOutsideTheArea) {
    TestSprite partner;
    struct Case {
        const char* what;
        int show;
        TestSprite* pattern;
        int master;
        // In the third case the area starts at 50, where the sprite's exclusive edge ends.
        // Touching edges do not count as overlap.
        RECT clip;
        bool drawn;
    } cases[] = {
        {"hidden", 0, nullptr, 0, {0, 0, 100, 100}, false},
        {"pattern half", 1, &partner, 0, {0, 0, 100, 100}, false},
        {"outside the area", 1, nullptr, 0, {50, 50, 100, 100}, false},
        {"receives a pattern", 1, &partner, 1, {0, 0, 100, 100}, true},
    };
    for (const Case& c : cases) {
        Screen(1, 40, 40, Red());
        VisualStockEntry& visual = m_gs->m_VisualStock.Entries()[1];
        ASSERT_EQ(m_gs->ClearSurface(m_gs->m_lpBack, 0), 1);
        TestSprite sprite;
        sprite.m_bShow = c.show;
        sprite.m_pPattern = c.pattern;
        sprite.m_bPatternMaster = c.master;
        sprite.m_pVisual = &visual;
        // The sprite carries 40, so a 100 that survives shows that a skipped sprite left the
        // render fields alone.
        visual.m_nParam1 = 100;
        // Skipping is not a failure: the result is 1 whether or not the sprite is drawn.
        EXPECT_EQ(DrawSprite(sprite, m_gs->m_lpBack, c.clip), 1) << c.what;
        EXPECT_EQ(BackPixel(20, 20) == Red(), c.drawn) << c.what;
        EXPECT_EQ(visual.m_nParam1, c.drawn ? 40 : 100) << c.what << ": render fields written only when drawn";
    }
}

TEST_P(SpriteDrawing, APlaneDrawsItsListBackToFront) {
    struct TestPlane {
        IDirectDrawSurface4* m_pSurface;
        TestSprite* m_pBack;
    };
    TestSprite back, front;
    back.m_pVisual = &Screen(1, 40, 40, Red());
    front.m_pVisual = &Screen(2, 40, 40, Green());
    // The back sprite covers 10 to 49 and this one 30 to 69, so (35, 35) lies in both and shows
    // which was drawn last.
    front.m_rcScreen = RECT{30, 30, 70, 70};
    back.m_pFront = &front;
    TestPlane plane{m_gs->m_lpBack, &back};
    DrawPlaneSprites(plane, RECT{0, 0, kWidth, kHeight});
    EXPECT_EQ(BackPixel(15, 15), Red());
    EXPECT_EQ(BackPixel(35, 35), Green()) << "the front sprite is drawn last";
    EXPECT_EQ(BackPixel(69, 69), Green());
}

// SpriteDrawing is an alias of Background, but the macros use the name as written, so this suite
// needs an instantiation of its own.
INSTANTIATE_TEST_SUITE_P(Depths, SpriteDrawing, ::testing::Values(16, 32));

}  // namespace
}  // namespace kgrtest

namespace kgrtest {
namespace {

TEST_P(Background, IsRebuiltWithTheViewAfterADisplayChange) {
    ASSERT_EQ(Layer().SetColor(Red()), 1);
    // Only the size changes and the depth stays. RecreateSurfaces is then called directly, without
    // waiting for a window message. The layer has to be usable afterwards; whether its red
    // survives is not checked.
    ASSERT_EQ(kgrExternalDisplayChange(800, 600, static_cast<DWORD>(Bits())), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(m_gs->RecreateSurfaces(), 1);
    EXPECT_EQ(Layer().m_Entry.m_lpSurface->IsLost(), DD_OK);
    EXPECT_EQ(Layer().Draw(m_gs->m_lpBack, RECT{0, 0, kWidth, kHeight}), 1);
    EXPECT_TRUE(TakeHostTexts().empty()) << "no restore failure reported";
}

}  // namespace
}  // namespace kgrtest
