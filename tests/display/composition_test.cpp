// Composition of what changed into the back surface, and its presentation.
#include <gtest/gtest.h>

#include "composition_fixture.h"

namespace kgrtest {
namespace {

// Accepts both common widenings of a full 5-bit red, 0xF8 by shifting and 0xFF by repeating bits,
// while green and blue must be exactly 0.
bool IsRed(DWORD rgb) { return ((rgb >> 16) & 0xFF) >= 0xF0 && (rgb & 0xFFFF) == 0; }

// The screen and back surface are settled to black first and the background turns red afterwards
// without being composed. A red pixel in a test therefore comes from a composition or fill that
// the test itself asked for.
class Composition : public CompositionTest {
protected:
    void SetUp() override {
        CompositionTest::SetUp();
        if (HasFatalFailure()) return;
        SettleBlack();
        ASSERT_EQ(m_gs->m_Compositor.m_Background.SetColor(Red()), 1);
    }
    // Red inside the rectangle, black on the pixels just around it.
    void ExpectOnlyInside(const RECT& r, const char* what) {
        // Right and bottom are exclusive, so the last inside pixel is at right - 1, bottom - 1. A
        // side that lies on the view's edge has no outer neighbour and is skipped.
        EXPECT_EQ(BackPixel(r.left, r.top), Red()) << what;
        EXPECT_EQ(BackPixel(r.right - 1, r.bottom - 1), Red()) << what;
        if (r.left > 0) {
            EXPECT_EQ(BackPixel(r.left - 1, r.top), 0u) << what;
        }
        if (r.top > 0) {
            EXPECT_EQ(BackPixel(r.left, r.top - 1), 0u) << what;
        }
        if (r.right < kWidth) {
            EXPECT_EQ(BackPixel(r.right, r.bottom - 1), 0u) << what;
        }
        if (r.bottom < kHeight) {
            EXPECT_EQ(BackPixel(r.right - 1, r.bottom), 0u) << what;
        }
    }
};

TEST_P(Composition, ComposesAndPresentsOnlyThePendingRectangle) {
    const RECT changed{50, 40, 90, 70};
    m_gs->m_Compositor.AddDirty(changed);
    EXPECT_EQ(m_gs->ComposeDirty(), 1);
    EXPECT_TRUE(m_gs->m_Compositor.m_Pending.IsEmpty());
    ExpectOnlyInside(changed, "back surface");
    EXPECT_TRUE(TakeScreenChanges().empty()) << "composing presents nothing";

    EXPECT_EQ(m_gs->FlushDirty(), 1);
    const std::vector<RECT> presented = TakeScreenChanges();
    ASSERT_EQ(presented.size(), 1u) << "one blit";
    const RECT expected = OnScreen(changed);
    EXPECT_TRUE(EqualRect(&presented[0], &expected));
    EXPECT_TRUE(IsRed(ScreenPixel(50, 40)));
    // For {50, 40, 90, 70} column 49 is just outside on the left and column 90 just outside on the
    // right, while row 69 is the last one inside.
    EXPECT_EQ(ScreenPixel(49, 40), 0u);
    EXPECT_EQ(ScreenPixel(90, 69), 0u);
    EXPECT_TRUE(m_gs->m_DirtyRegion.IsEmpty());
}

TEST_P(Composition, ChangesFarApartComposeTheRectangleSpanningBoth) {
    m_gs->m_Compositor.AddDirty(RECT{10, 10, 20, 20});
    m_gs->m_Compositor.AddDirty(RECT{200, 150, 210, 160});
    m_gs->ComposeDirty();
    // The pending region is one rectangle, not a list: 10..20 and 200..210 across, 10..20 and
    // 150..160 down, join to {10, 10, 210, 160}.
    ExpectOnlyInside(RECT{10, 10, 210, 160}, "span");
}

TEST_P(Composition, NothingPendingComposesAndPresentsNothing) {
    // Compose answers 0 when it draws nothing, whereas ComposeDirty answers 1 even then, as the
    // inverted-area test below expects.
    EXPECT_EQ(m_gs->m_Compositor.Compose(m_gs->m_DirtyRegion, m_gs->m_rcDisplay, m_gs->m_lpBack), 0);
    m_gs->FlushDirty();
    EXPECT_EQ(BackPixel(5, 5), 0u);
    EXPECT_TRUE(TakeScreenChanges().empty());
}

TEST_P(Composition, TheDisplayAreaLimitsCompositionAndPresentation) {
    m_gs->SetDisplayArea(0, 0, 100, 100);
    m_gs->m_Compositor.AddDirty(RECT{150, 150, 200, 200});
    m_gs->ComposeDirty();
    m_gs->FlushDirty();
    EXPECT_EQ(BackPixel(160, 160), 0u);
    EXPECT_TRUE(TakeScreenChanges().empty()) << "a change outside the display area is not presented";

    m_gs->m_Compositor.AddDirty(RECT{50, 50, 150, 150});
    m_gs->ComposeDirty();
    // The change reaches 150 both ways, but the display area ends at 100, so both the drawing and
    // the later blit stop there.
    ExpectOnlyInside(RECT{50, 50, 100, 100}, "cut at the display area");
    m_gs->FlushDirty();
    const std::vector<RECT> presented = TakeScreenChanges();
    ASSERT_EQ(presented.size(), 1u);
    const RECT expected = OnScreen(RECT{50, 50, 100, 100});
    EXPECT_TRUE(EqualRect(&presented[0], &expected));
}

TEST_P(Composition, AnEmptyDisplayAreaComposesAndPresentsNothing) {
    m_gs->SetDisplayArea(0, 0, 0, 0);
    m_gs->m_Compositor.InvalidateAll();
    m_gs->ComposeDirty();
    m_gs->FlushDirty();
    m_gs->RecomposeAll();
    m_gs->FlushDirty();
    // Presenting an empty area counts as success, so 1 does not prove that anything was copied.
    EXPECT_EQ(m_gs->Present(nullptr), 1);
    EXPECT_EQ(BackPixel(0, 0), 0u);
    EXPECT_TRUE(TakeScreenChanges().empty());
}

TEST_P(Composition, RecomposeAllDrawsTheDisplayAreaAndMarksItForTheFlush) {
    m_gs->SetDisplayArea(20, 30, 100, 50);
    EXPECT_EQ(m_gs->RecomposeAll(), 1);
    ExpectOnlyInside(RECT{20, 30, 120, 80}, "display area");
    // SetDisplayArea takes a position and a size: 20 + 100 gives right 120 and 30 + 50 gives
    // bottom 80.
    const RECT expected{20, 30, 120, 80};
    EXPECT_TRUE(EqualRect(&m_gs->m_DirtyRegion.m_rcDirty, &expected));
    EXPECT_TRUE(TakeScreenChanges().empty());
    m_gs->IdleUpdate();
    ASSERT_EQ(TakeScreenChanges().size(), 1u);
    EXPECT_TRUE(IsRed(ScreenPixel(20, 30)));
    m_gs->IdleUpdate();
    EXPECT_TRUE(TakeScreenChanges().empty()) << "the idle call presents only what is composed";
}

TEST_P(Composition, DisplayAreaTakesFarOffValuesWithoutOverflow) {
    m_gs->SetDisplayArea(INT32_MAX - 5, 10, 100, INT32_MAX);
    EXPECT_EQ(m_gs->m_rcDisplay.left, INT32_MAX - 5);
    // INT32_MAX - 5 + 100 is 95 past the maximum, which wraps to INT32_MIN + 94. Right is then
    // less than left, and the area counts as empty.
    EXPECT_EQ(m_gs->m_rcDisplay.right, INT32_MIN + 94) << "the sum wraps";
    EXPECT_EQ(m_gs->m_rcDisplay.bottom, INT32_MIN + 9);
    EXPECT_EQ(m_gs->ComposeDirty(), 1);
    EXPECT_EQ(m_gs->FlushDirty(), 1);
    EXPECT_TRUE(TakeScreenChanges().empty()) << "an inverted area composes and presents nothing";
}

TEST_P(Composition, IdleCallsPresentWhatWasComposedButComposeNothing) {
    m_gs->m_Compositor.AddDirty(RECT{0, 0, 10, 10});
    // IdleUpdate only flushes m_DirtyRegion. The change is still in m_Pending, which needs
    // ComposeDirty, so neither the back surface nor the screen moves.
    m_gs->IdleUpdate();
    EXPECT_EQ(BackPixel(0, 0), 0u);
    EXPECT_FALSE(m_gs->m_Compositor.m_Pending.IsEmpty()) << "still pending for the next composition";
    EXPECT_TRUE(TakeScreenChanges().empty());
}

TEST_P(Composition, PresentRestoresALostPrimaryOnce) {
    kgrLoseAllSurfaces();
    // Only the primary stays lost. The back surface is restored by hand and refilled, because
    // restoring brings back its memory but not its pixels.
    ASSERT_EQ(m_gs->m_lpBack->Restore(), DD_OK);
    ASSERT_EQ(m_gs->ClearSurface(m_gs->m_lpBack, Red()), 1);
    EXPECT_EQ(m_gs->Present(nullptr), 1);
    EXPECT_EQ(m_gs->m_lpPrimary->IsLost(), DD_OK);
    EXPECT_TRUE(IsRed(ScreenPixel(kWidth - 1, kHeight - 1)));
}

TEST_P(Composition, PresentFailsWhileTheBackSurfaceIsLost) {
    kgrLoseAllSurfaces();
    // Unlike a lost primary, a lost back surface is not restored by Present, which reports 0.
    EXPECT_EQ(m_gs->Present(nullptr), 0);
    // The flush ignores it and clears the region all the same.
    m_gs->m_DirtyRegion.Add(m_gs->m_rcDisplay);
    EXPECT_EQ(m_gs->FlushDirty(), 1);
    EXPECT_TRUE(m_gs->m_DirtyRegion.IsEmpty());
}

TEST_P(Composition, AHiddenPlaneOrAnEmptyPlaneClipDrawsNothing) {
    SpritePlane& plane = m_gs->m_Compositor.m_Planes[1];
    const RECT all{0, 0, kWidth, kHeight};
    plane.m_bShow = 1;
    // The result is 1 although the test added no sprite to the plane: it tells that the plane took
    // part, not that pixels changed.
    EXPECT_EQ(m_gs->m_Compositor.DrawPlane(plane, all), 1);
    plane.m_bShow = 0;
    EXPECT_EQ(m_gs->m_Compositor.DrawPlane(plane, all), 0);
    plane.m_bShow = 1;
    // m_bShow is back at 1, so the 0 below can only come from the empty clip.
    SetRectEmpty(&plane.m_rcClip);
    EXPECT_EQ(m_gs->m_Compositor.DrawPlane(plane, all), 0);
}

// Red gives direct-colour values, which an 8-bit palette surface cannot hold, so depth 8 does not
// fit in this list.
INSTANTIATE_TEST_SUITE_P(Depths, Composition, ::testing::Values(16, 24, 32));

// With no window, DirectDraw or surfaces, each of these calls still answers 1, so callers may run
// them before a view exists.
TEST(CompositionWithoutView, DoesNothingAndSucceeds) {
    GraphicsSystem gs;
    gs.m_Compositor.InvalidateAll();
    EXPECT_EQ(gs.ComposeDirty(), 1);
    EXPECT_EQ(gs.RecomposeAll(), 1);
    EXPECT_EQ(gs.FlushDirty(), 1);
    EXPECT_EQ(gs.IdleUpdate(), 1);
    EXPECT_EQ(gs.Present(nullptr), 1);
}

}  // namespace
}  // namespace kgrtest
