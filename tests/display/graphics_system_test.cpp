#include <climits>
#include <cstring>

#include <algorithm>

#include "display/graphics_system.h"
#include "display/window_messages.h"
#include "message_boxes.h"
#include "plugin/module_state.h"
#include "view_fixture.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

DDSURFACEDESC2 Describe(IDirectDrawSurface4* surface) {
    DDSURFACEDESC2 desc{};
    // DirectDraw rejects a description whose dwSize is not filled in.
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_ALL;
    EXPECT_EQ(surface->GetSurfaceDesc(&desc), DD_OK);
    return desc;
}

// True when every byte of the surface's pixels is zero.
bool AllZero(IDirectDrawSurface4* surface) {
    const std::vector<DWORD> values = kgrtest::SurfaceValues(surface);
    return !values.empty() && std::all_of(values.begin(), values.end(), [](DWORD v) { return v == 0; });
}

// The raw value 0x5A has a non-zero low byte in each depth, so AllZero must turn false after it.
void Fill(GraphicsSystem& gs, IDirectDrawSurface4* surface) { EXPECT_EQ(gs.ClearSurface(surface, 0x5A), 1); }

class GraphicsSystemTest : public kgrtest::ViewTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SetUpOnDisplay(Bits());
        if (HasFatalFailure()) return;
        // The window messages reach this system, as after InitFunc.
        JoinSystem(kWidth, kHeight);
        kgrtest::SetForwardedWndFunc(WndFunc);
    }
    int Bits() const { return GetParam(); }
    // InitDirectDraw, CreateSurfaces and SetUpView, as the view's creation runs them.
    void MakeView() {
        ASSERT_EQ(m_gs->InitDirectDraw(), 1);
        ASSERT_EQ(m_gs->CreateSurfaces(kWidth, kHeight, Bits()), 1);
        ASSERT_EQ(m_gs->SetUpView(), 1);
    }
    void ExpectMembersAttached() {
        for (const SpritePlane& plane : m_gs->m_Compositor.m_Planes) EXPECT_EQ(plane.m_pSurface, m_gs->m_lpBack);
        EXPECT_EQ(m_gs->m_Animations.m_pSurface, m_gs->m_lpBack);
        EXPECT_EQ(m_gs->m_VisualStock.m_lpDD, m_gs->m_lpDD);
        EXPECT_EQ(m_gs->m_VisualStock.m_lpTemplate, m_gs->m_lpBack);
        EXPECT_EQ(m_gs->m_StreamMovie.m_lpDD, m_gs->m_lpDD);
        EXPECT_EQ(m_gs->m_StreamMovie.m_lpPrimary, m_gs->m_lpPrimary);
    }
};

TEST_P(GraphicsSystemTest, StartsWithoutSurfaces) {
    // The depth starts at 8 whatever the display has; it follows the display once the surfaces are
    // made.
    EXPECT_EQ(m_gs->m_nColorBits, 8);
    ASSERT_EQ(m_gs->InitDirectDraw(), 1);
    EXPECT_NE(m_gs->m_lpDD, nullptr);
    EXPECT_EQ(m_gs->m_lpPrimary, nullptr);
    EXPECT_EQ(m_gs->m_lpBack, nullptr);
    // Composition and presentation find nothing to do.
    m_gs->m_Compositor.InvalidateAll();
    EXPECT_EQ(m_gs->ComposeDirty(), 1);
    EXPECT_EQ(m_gs->FlushDirty(), 1);
    EXPECT_EQ(m_gs->Present(nullptr), 1);
}

TEST_P(GraphicsSystemTest, CreatesSurfacesInTheDisplayFormat) {
    MakeView();
    EXPECT_EQ(m_gs->m_nColorBits, Bits());
    EXPECT_EQ(m_gs->m_ddpf.dwRGBBitCount, static_cast<DWORD>(Bits()));
    const DDSURFACEDESC2 primary = Describe(m_gs->m_lpPrimary);
    const DDSURFACEDESC2 back = Describe(m_gs->m_lpBack);
    EXPECT_NE(primary.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE, 0u);
    EXPECT_EQ(back.dwWidth, static_cast<DWORD>(kWidth));
    EXPECT_EQ(back.dwHeight, static_cast<DWORD>(kHeight));
    // Comparing the whole structure covers the channel masks and flags too, not just the bit
    // count.
    EXPECT_EQ(std::memcmp(&back.ddpfPixelFormat, &m_gs->m_ddpf, sizeof(DDPIXELFORMAT)), 0);
    EXPECT_TRUE(AllZero(m_gs->m_lpBack));
    // The clipper is bound to the host window and attached to the primary.
    IDirectDrawClipper* attached = nullptr;
    ASSERT_EQ(m_gs->m_lpPrimary->GetClipper(&attached), DD_OK);
    EXPECT_EQ(attached, m_gs->m_lpClipper);
    // GetClipper adds a reference for the caller, which has to be given back.
    if (attached) attached->Release();
    HWND bound = nullptr;
    ASSERT_EQ(m_gs->m_lpClipper->GetHWnd(&bound), DD_OK);
    EXPECT_EQ(bound, m_hWnd);
    // The members got the table, the slots, the bounds and the surfaces.
    EXPECT_EQ(m_gs->m_VisualStock.m_nCount, 1024);
    EXPECT_EQ(m_gs->m_Animations.m_nSlots, 10);
    EXPECT_TRUE(EqualRect(&m_gs->m_Compositor.m_Pending.m_rcBounds, &m_gs->m_rcView));
    EXPECT_NE(m_gs->m_GraphMovie.m_hEventWindow, nullptr);
    ExpectMembersAttached();
}

TEST_P(GraphicsSystemTest, CreatePrimaryAndBackTwiceLeavesOneClearedPair) {
    MakeView();
    // A non-zero fill beforehand makes the black found later proof that the surface was cleared
    // anew.
    Fill(*m_gs, m_gs->m_lpBack);
    ASSERT_FALSE(AllZero(m_gs->m_lpBack));
    ASSERT_EQ(m_gs->CreatePrimaryAndBack(), 1);
    ASSERT_EQ(m_gs->CreatePrimaryAndBack(), 1);
    EXPECT_TRUE(AllZero(m_gs->m_lpBack));
    EXPECT_EQ(Describe(m_gs->m_lpBack).dwWidth, static_cast<DWORD>(kWidth));
}

TEST_P(GraphicsSystemTest, RecreatesSurfacesAfterLoss) {
    MakeView();
    // This copy is used only before RecreateSurfaces, which may release the surface it points to.
    IDirectDrawSurface4* oldBack = m_gs->m_lpBack;
    kgrLoseAllSurfaces();
    ASSERT_EQ(oldBack->IsLost(), DDERR_SURFACELOST);
    ASSERT_EQ(m_gs->RecreateSurfaces(), 1);
    EXPECT_EQ(m_gs->m_lpBack->IsLost(), DD_OK);
    EXPECT_EQ(m_gs->m_lpPrimary->IsLost(), DD_OK);
    EXPECT_TRUE(AllZero(m_gs->m_lpBack));
    ExpectMembersAttached();
    // The new back surface is black; a full recomposition presents it all.
    EXPECT_EQ(m_gs->RecomposeAll(), 1);
    EXPECT_FALSE(m_gs->m_DirtyRegion.IsEmpty());
    EXPECT_EQ(m_gs->FlushDirty(), 1);
    EXPECT_TRUE(m_gs->m_DirtyRegion.IsEmpty());
}

TEST_P(GraphicsSystemTest, DisplayChangeOfTheSameDepthRebuildsSilently) {
    MakeView();
    kgrtest::ClearMessageBoxes();
    kgrExternalDisplayChange(800, 600, static_cast<DWORD>(Bits()));
    // The display-change message is handled here, so the checks on the new surfaces have to follow
    // the pump.
    kgrtest::PumpMessages();
    EXPECT_TRUE(kgrtest::MessageBoxes().empty());
    EXPECT_EQ(m_gs->m_lpBack->IsLost(), DD_OK);
    EXPECT_EQ(m_gs->m_lpPrimary->IsLost(), DD_OK);
    ExpectMembersAttached();
}

TEST_P(GraphicsSystemTest, DisplayChangeOfAnotherDepthAsksForARestart) {
    MakeView();
    kgrtest::ClearMessageBoxes();
    // Picks a depth that differs from the current one in every case: 32 becomes 16, and 8, 16 and
    // 24 become 32.
    kgrExternalDisplayChange(800, 600, Bits() == 32 ? 16 : 32);
    kgrtest::PumpMessages();
    EXPECT_EQ(kgrtest::MessageBoxes().size(), 1u);
}

// The 8-bit colours depend on the palette: direct-colour depths only.
class DirectColourGraphicsSystemTest : public GraphicsSystemTest {};

TEST_P(DirectColourGraphicsSystemTest, PaintCopiesTheBackSurfaceOntoTheWindow) {
    MakeView();
    kgrtest::PumpMessages();
    ASSERT_EQ(ScreenPixel(10, 10), 0u);
    // All bits set is white in every direct-colour format.
    ASSERT_EQ(m_gs->ClearSurface(m_gs->m_lpBack, Bits() == 32 ? 0x00FFFFFFu : (1u << Bits()) - 1), 1);
    // Even with a narrower display area, a repaint shows the whole view.
    m_gs->SetDisplayArea(0, 0, 1, 1);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    kgrtest::PumpMessages();
    EXPECT_EQ(ScreenPixel(10, 10), 0x00FFFFFFu);
    EXPECT_EQ(ScreenPixel(kWidth - 1, kHeight - 1), 0x00FFFFFFu);
    // Outside the view nothing is copied.
    EXPECT_EQ(ScreenPixel(kWidth, kHeight), 0u);
    EXPECT_EQ(m_gs->m_rcDisplay.right, 1);
}

TEST_P(GraphicsSystemTest, PaintWithALostBackSurfaceRecomposesFirst) {
    MakeView();
    // The region is emptied first, so finding it filled at the end shows that the paint
    // recomposed.
    m_gs->m_DirtyRegion.Clear();
    kgrLoseAllSurfaces();
    // Restoring the primary leaves the back surface as the only lost one, which singles out that
    // path.
    m_gs->m_lpPrimary->Restore();
    InvalidateRect(m_hWnd, nullptr, FALSE);
    kgrtest::PumpMessages();
    // The recomposition marks the display area for the next flush.
    EXPECT_FALSE(m_gs->m_DirtyRegion.IsEmpty());
}

// A display area from INT_MIN to INT_MAX (the right edge wrapped from -1):
// presenting it works its screen rectangle out without overflow and fails
// cleanly, as the back surface holds no such rectangle.
TEST_P(GraphicsSystemTest, PresentOfADisplayAreaSpanningTheRangeFailsCleanly) {
    MakeView();
    m_gs->SetDisplayArea(INT_MIN, 0, -1, kHeight);
    ASSERT_EQ(m_gs->m_rcDisplay.right, INT_MAX);
    EXPECT_EQ(m_gs->Present(nullptr), 0);
    m_gs->RecomposeAll();
    m_gs->FlushDirty();
    m_gs->SetDisplayArea(0, 0, kWidth, kHeight);
    EXPECT_EQ(m_gs->Present(nullptr), 1);
}

// A rebuild whose back surface cannot be made releases the DirectDraw object:
// no member may keep the surfaces that went with it.
TEST_P(GraphicsSystemTest, FailedRebuildLeavesNoMemberWithTheOldSurfaces) {
    MakeView();
    ASSERT_EQ(m_gs->m_Compositor.m_Background.Create(m_gs->m_lpDD, m_gs->m_lpBack), 1);
    m_gs->m_nSurfaceWidth = 20000;
    EXPECT_EQ(m_gs->RecreateSurfaces(), 0);
    EXPECT_EQ(m_gs->m_lpDD, nullptr);
    EXPECT_EQ(m_gs->m_lpPrimary, nullptr);
    EXPECT_EQ(m_gs->m_lpBack, nullptr);
    ExpectMembersAttached();
    EXPECT_EQ(m_gs->m_Compositor.m_Background.m_Entry.m_lpSurface, nullptr);
    EXPECT_EQ(m_gs->ComposeDirty(), 1);
    EXPECT_EQ(m_gs->Present(nullptr), 1);  // nothing to show
}

TEST_P(GraphicsSystemTest, RecreateWithoutPrimaryChangesNothing) {
    ASSERT_EQ(m_gs->InitDirectDraw(), 1);
    // Without a view nothing has attached the movie, so it is done by hand. A refused rebuild must
    // leave this link in place.
    m_gs->m_StreamMovie.AttachDisplay(m_gs->m_lpDD, nullptr);
    EXPECT_EQ(m_gs->RecreateSurfaces(), 0);
    EXPECT_EQ(m_gs->m_StreamMovie.m_lpDD, m_gs->m_lpDD);
    EXPECT_NE(m_gs->m_lpDD, nullptr);
}

TEST_P(GraphicsSystemTest, FailedCooperativeLevelReleasesDirectDraw) {
    ASSERT_EQ(m_gs->InitDirectDraw(), 1);
    // A window that no longer exists.
    HWND gone = CreateWindowExA(0, "KgrTestHost", "gone", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(gone, nullptr);
    DestroyWindow(gone);
    // The handle is non-null but its window is gone, so the failure comes when DirectDraw is asked
    // to bind to it, not from a null check.
    m_gs->m_hWnd = gone;
    EXPECT_EQ(m_gs->CreateSurfaces(kWidth, kHeight, Bits()), 0);
    EXPECT_EQ(m_gs->m_lpDD, nullptr);
    // With DirectDraw released, the later steps must answer 0 instead of using the null pointer.
    EXPECT_EQ(m_gs->RecreateSurfaces(), 0);
    EXPECT_EQ(m_gs->CreatePrimaryAndBack(), 0);
    EXPECT_EQ(m_gs->m_lpPrimary, nullptr);
}

TEST_P(GraphicsSystemTest, NoSurfacesWithoutHostWindow) {
    ASSERT_EQ(m_gs->InitDirectDraw(), 1);
    m_gs->m_hWnd = nullptr;
    EXPECT_EQ(m_gs->CreateSurfaces(kWidth, kHeight, Bits()), 0);
    // A null window is refused while DirectDraw is kept, unlike the destroyed window above, which
    // costs the object.
    EXPECT_NE(m_gs->m_lpDD, nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachDepth, GraphicsSystemTest, ::testing::Values(8, 16, 24, 32),
                         [](const auto& info) { return std::to_string(info.param) + "bpp"; });
INSTANTIATE_TEST_SUITE_P(DirectColour, DirectColourGraphicsSystemTest, ::testing::Values(16, 24, 32),
                         [](const auto& info) { return std::to_string(info.param) + "bpp"; });

}  // namespace
