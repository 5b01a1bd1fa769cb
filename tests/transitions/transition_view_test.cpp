// The transitions on a view of each depth: working surfaces, what reaches the
// window, and the end every effect comes to, whatever its arguments.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <kgrwin/kgrplatform.h>

#include "display/graphics_system.h"
#include "transitions/transitions.h"
#include "transitions/work_surface.h"
#include "view_fixture.h"

extern "C" {
// The definitions have C linkage, so these declarations must sit in the extern "C" block to link.
// The last test passes the functions to Run as pointers.
int vwDisplayFade(KROI_CONTEXT);
int vwDisplayBlend(KROI_CONTEXT);
int vwDisplayMelt(KROI_CONTEXT);
int vwDisplayFormat(KROI_CONTEXT);
int vwDisplayFormatPack(KROI_CONTEXT);
int vwDisplayLine(KROI_CONTEXT);
int vwDisplayRandom(KROI_CONTEXT);
int vwDisplaySlide(KROI_CONTEXT);
int vwDisplayTurn(KROI_CONTEXT);
int vwDisplayOpen(KROI_CONTEXT);
int vwDisplayCross(KROI_CONTEXT);
}

namespace kgrtest {
namespace {

using Effect = std::function<void(GraphicsSystem&)>;

// One effect with its arguments bound, so that a loop can run them all alike; the name tells in a
// failure message which one it was.
struct NamedEffect {
    const char* name;
    Effect run;
};

// Every effect with ordinary and with hostile arguments; each must end with
// the whole display area showing the new frame.
std::vector<NamedEffect> EffectsEndingOnTheNewFrame() {
    using namespace transitions;
    // The last argument is the delay, 0 throughout, so the effects run without waiting. The others
    // include cell sizes of 0, more steps than the view has rows or columns, and the smallest and
    // largest int as a point, where plain arithmetic would divide by zero or overflow.
    return {
        {"Blend 3", [](GraphicsSystem& gs) { Blend(gs, 3, 0); }},
        {"Blend 0", [](GraphicsSystem& gs) { Blend(gs, 0, 0); }},
        {"Blend -9", [](GraphicsSystem& gs) { Blend(gs, -9, 0); }},
        {"Melt", [](GraphicsSystem& gs) { Melt(gs, 7, 5, 0x20, 0, 0, 0); }},
        {"Melt cells of 0", [](GraphicsSystem& gs) { Melt(gs, 0, 0, 0x3FF, 0, 0, 0); }},
        {"Melt far point", [](GraphicsSystem& gs) { Melt(gs, 8, 8, 0x1, -100000, 7, 0); }},
        {"Melt no known bit", [](GraphicsSystem& gs) { Melt(gs, 8, 8, 0x400, 0, 0, 0); }},
        {"Melt huge cells", [](GraphicsSystem& gs) { Melt(gs, 1 << 30, 1 << 30, 0x20, 0, 0, 0); }},
        {"Slide 3 up", [](GraphicsSystem& gs) { Slide(gs, 3, 0, 0); }},
        {"Slide 0", [](GraphicsSystem& gs) { Slide(gs, 0, 1, 0); }},
        {"Slide many", [](GraphicsSystem& gs) { Slide(gs, 500, 3, 0); }},
        {"Turn 6", [](GraphicsSystem& gs) { Turn(gs, 6, 2, 0); }},
        {"Turn 10 across", [](GraphicsSystem& gs) { Turn(gs, 10, 0, 0); }},
        {"Turn 1", [](GraphicsSystem& gs) { Turn(gs, 1, 0, 0); }},
        {"Turn -4", [](GraphicsSystem& gs) { Turn(gs, -4, 0, 0); }},
        {"Open", [](GraphicsSystem& gs) { Open(gs, 4, 1, 10, 10, 0); }},
        {"Open far", [](GraphicsSystem& gs) { Open(gs, 3, 1, 2147483647, -2147483647 - 1, 0); }},
        {"Close", [](GraphicsSystem& gs) { Open(gs, 4, 0, 63, 47, 0); }},
        {"Close far", [](GraphicsSystem& gs) { Open(gs, 2, 0, -2147483647 - 1, 2147483647, 0); }},
        {"Cross 3", [](GraphicsSystem& gs) { Cross(gs, 3, 0); }},
        {"Cross 8", [](GraphicsSystem& gs) { Cross(gs, 8, 0); }},
    };
}

// Runs each test on a view whose colour depth in bits is the test parameter. A test starts with
// the old frame on the window and no presents recorded; it then marks a new frame, lets an effect
// show it, and checks both the recorded rectangles and the pixels on the screen.
class TransitionView : public ViewTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        ViewTest::SetUp();
        // A failed ASSERT in a called function returns from that function alone, so SetUp has to
        // look for it before it uses the view.
        if (HasFatalFailure()) return;
        OpenSystemView(GetParam(), false, kWidth, kHeight);
        if (HasFatalFailure()) return;
        ASSERT_EQ(m_gs->m_Compositor.m_Background.Create(m_gs->m_lpDD, m_gs->m_lpBack), 1);
        // The hook keeps a bare pointer to this fixture, so TearDown must take it back while the
        // fixture is still alive.
        kgrSetPresentHook(&TransitionView::OnPresent, this);
        // With 8 bits the values are palette indices. The others fit in 16 bits, so the same pair
        // works as raw pixels at 16, 24 and 32 bits.
        m_old = GetParam() == 8 ? 3 : 0x1234;
        m_new = GetParam() == 8 ? 9 : 0x0842;
        // Each value is shown once to learn what the screen makes of it at this depth. The old one
        // comes last, because the tests expect it on the window when they start.
        Settle(m_new);
        m_newShown = ScreenPixel(1, 1);
        Settle(m_old);
        m_oldShown = ScreenPixel(1, 1);
        // If both looked alike, a pixel check could not tell the new frame from the old one.
        ASSERT_NE(m_newShown, m_oldShown);
        TakeHostTexts();
    }
    void TearDown() override {
        kgrSetPresentHook(nullptr, nullptr);
        ViewTest::TearDown();
    }

    // The background in that pixel value, marked for the next composition.
    void NewFrame(DWORD value) {
        ASSERT_EQ(m_gs->m_Compositor.m_Background.SetColor(value), 1);
        m_gs->m_Compositor.InvalidateAll();
    }
    // Shows the value the ordinary way, without an effect: ComposeDirty draws into the back
    // surface and FlushDirty brings it to the window. The presents this causes are dropped, so a
    // later check sees just those of the effect.
    void Settle(DWORD value) {
        NewFrame(value);
        m_gs->ComposeDirty();
        m_gs->FlushDirty();
        Presents();
    }
    // Client rectangles presented since the last call.
    std::vector<RECT> Presents() {
        std::vector<RECT> taken;
        // The swap leaves the member empty, which starts the next recording.
        taken.swap(m_presents);
        return taken;
    }
    // Samples the four corners and the centre. Right and bottom are exclusive, hence the - 1.
    void ExpectWindowShowsNew(const RECT& area, const std::string& what) {
        for (POINT p : {POINT{area.left, area.top}, POINT{area.right - 1, area.top}, POINT{area.left, area.bottom - 1},
                        POINT{area.right - 1, area.bottom - 1}, POINT{(area.left + area.right) / 2, (area.top + area.bottom) / 2}})
            EXPECT_EQ(ScreenPixel(p.x, p.y), m_newShown) << what << " at " << p.x << ", " << p.y;
    }

    DWORD m_old = 0, m_new = 0, m_oldShown = 0, m_newShown = 0;

private:
    // A static function, since the hook is a plain function pointer; the fixture comes back
    // through user. The rectangle arrives in screen coordinates and is shifted by the client
    // area's origin, so tests can compare it with view coordinates.
    static void OnPresent(void* user, const RECT* changed) {
        auto* self = static_cast<TransitionView*>(user);
        POINT origin{0, 0};
        ClientToScreen(self->m_hWnd, &origin);
        RECT r = *changed;
        OffsetRect(&r, -origin.x, -origin.y);
        self->m_presents.push_back(r);
    }
    std::vector<RECT> m_presents;
};

TEST_P(TransitionView, WorkSurfacesAreSystemMemoryCopiesOfTheBackSurface) {
    transitions::WorkSurface whole, part;
    ASSERT_TRUE(whole.CopyBack(*m_gs));
    // 20 by 12 pixels, the size of the target area at the origin.
    const RECT source{10, 8, 30, 20};
    ASSERT_TRUE(part.CopyBackRect(*m_gs, RECT{0, 0, 20, 12}, source));
    DDSURFACEDESC2 back{}, copy{};
    back.dwSize = copy.dwSize = sizeof(DDSURFACEDESC2);
    ASSERT_EQ(m_gs->m_lpBack->GetSurfaceDesc(&back), DD_OK);
    ASSERT_EQ(whole.Get()->GetSurfaceDesc(&copy), DD_OK);
    EXPECT_EQ(copy.dwWidth, back.dwWidth);
    EXPECT_EQ(copy.dwHeight, back.dwHeight);
    EXPECT_EQ(copy.ddpfPixelFormat.dwRGBBitCount, back.ddpfPixelFormat.dwRGBBitCount);
    EXPECT_EQ(copy.ddpfPixelFormat.dwRBitMask, back.ddpfPixelFormat.dwRBitMask);
    EXPECT_NE(copy.ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY, 0u);
    // Placing the area at the origin: the copy's (0, 0) holds the back surface's (10, 8).
    NewFrame(m_new);
    // Composed but not flushed: the back surface now holds the new frame, and the second copy must
    // pick it up into a surface that already exists.
    m_gs->ComposeDirty();
    ASSERT_TRUE(part.CopyBackRect(*m_gs, RECT{0, 0, 20, 12}, source));
    HDC dc = nullptr;
    ASSERT_EQ(part.Get()->GetDC(&dc), DD_OK);
    // (20, 12) is the first pixel past the area on both axes, since its right and bottom edges are
    // exclusive.
    const COLORREF corner = GetPixel(dc, 0, 0), past = GetPixel(dc, 20, 12);
    part.Get()->ReleaseDC(dc);
    HDC backDc = nullptr;
    ASSERT_EQ(m_gs->m_lpBack->GetDC(&backDc), DD_OK);
    const COLORREF expected = GetPixel(backDc, 10, 8);
    m_gs->m_lpBack->ReleaseDC(backDc);
    EXPECT_EQ(corner, expected);
    EXPECT_NE(past, expected) << "only the area is copied";
    // The composed frame was not flushed, so its region is dropped by hand.
    m_gs->m_DirtyRegion.Clear();
}

TEST_P(TransitionView, EveryEffectEndsOnTheNewFrameWithNothingLeftToPresent) {
    for (const NamedEffect& effect : EffectsEndingOnTheNewFrame()) {
        Settle(m_old);
        // The new frame is marked but not yet composed; composing it is up to the effect.
        NewFrame(m_new);
        effect.run(*m_gs);
        EXPECT_TRUE(m_gs->m_DirtyRegion.IsEmpty()) << effect.name;
        EXPECT_FALSE(Presents().empty()) << effect.name;
        EXPECT_TRUE(EqualRect(&m_gs->m_rcDisplay, &m_gs->m_rcView)) << effect.name << " leaves the display area";
        ExpectWindowShowsNew(m_gs->m_rcView, effect.name);
        EXPECT_TRUE(TakeHostTexts().empty()) << effect.name;
        // The check above has already emptied the recorded list, so whatever is found next comes
        // from this flush.
        m_gs->FlushDirty();
        EXPECT_TRUE(Presents().empty()) << effect.name << ": an idle flush presents nothing";
    }
}

TEST_P(TransitionView, ADisplayAreaPastTheBackSurfaceIsWorkedWhereItLiesOnIt) {
    // Reaches over the view on all four sides, from (-20, -10) to (94, 63), so an effect has to
    // clip to the surface before it copies pixels.
    const RECT area{-20, -10, kWidth + 30, kHeight + 15};
    for (const NamedEffect& effect : EffectsEndingOnTheNewFrame()) {
        // The previous round left the larger area in place; the old frame is settled with the
        // ordinary one.
        m_gs->m_rcDisplay = m_gs->m_rcView;
        Settle(m_old);
        m_gs->m_rcDisplay = area;
        NewFrame(m_new);
        effect.run(*m_gs);
        EXPECT_TRUE(m_gs->m_DirtyRegion.IsEmpty()) << effect.name;
        EXPECT_TRUE(EqualRect(&m_gs->m_rcDisplay, &area)) << effect.name << " restores the display area";
        ExpectWindowShowsNew(m_gs->m_rcView, effect.name);
        TakeHostTexts();
    }
    m_gs->m_rcDisplay = m_gs->m_rcView;
}

TEST_P(TransitionView, TheSweepWorksOverTheDisplayAreaWithoutARectangle) {
    // 12 columns wide, so the sweep takes 12 steps of one column each. It runs from right to left:
    // step 0 presents column 19, step 11 column 8.
    m_gs->m_rcDisplay = RECT{8, 4, 20, 40};
    EXPECT_EQ(transitions::SweepLine(*m_gs, 3, 0, nullptr), 1);
    const std::vector<RECT> presents = Presents();
    // Fatal, because the loop below indexes the list by step.
    ASSERT_EQ(presents.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const RECT expected{19 - i, 4, 20 - i, 40};
        EXPECT_TRUE(EqualRect(&presents[std::size_t(i)], &expected)) << "step " << i;
    }
    m_gs->m_rcDisplay = m_gs->m_rcView;
}

TEST_P(TransitionView, TilesAndLinesRevealOnlyTheChangedRectangle) {
    const RECT changed{16, 8, 32, 24};
    // No InvalidateAll here: just the rectangle is marked, so the rest of the window must keep the
    // old frame.
    m_gs->m_Compositor.m_Background.SetColor(m_new);
    m_gs->m_Compositor.AddDirty(changed);
    m_gs->ComposeDirty();
    EXPECT_EQ(transitions::DisplayRandom(*m_gs, 1, 1, 0), 1);
    const std::vector<RECT> tiles = Presents();
    // The rectangle is 16 by 16 pixels, which makes 256 tiles of 1 by 1.
    ASSERT_EQ(tiles.size(), 256u);
    for (const RECT& tile : tiles) {
        RECT inside;
        // A tile equal to its own intersection with the rectangle lies wholly inside it.
        EXPECT_TRUE(IntersectRect(&inside, &tile, &changed) && EqualRect(&inside, &tile));
    }
    ExpectWindowShowsNew(changed, "tiles");
    // The pixel just left of the rectangle still shows the old frame.
    EXPECT_EQ(ScreenPixel(15, 8), m_oldShown);
    EXPECT_TRUE(m_gs->m_DirtyRegion.IsEmpty());
    EXPECT_EQ(transitions::DisplayLine(*m_gs, 0, 1000), 1) << "nothing changed: no step, no wait";
    EXPECT_TRUE(Presents().empty());
}

INSTANTIATE_TEST_SUITE_P(Depths, TransitionView, ::testing::Values(8, 16, 24, 32));

// Before the view exists: status 0, nothing presented, nothing waited for.
class TransitionsBeforeTheView : public ViewTest {};

// The module is started but no view is opened. The calls carry a delay of 100000 ms, so even one
// wait would go far past the limit of 1000 ms checked below.
TEST_F(TransitionsBeforeTheView, EveryScriptFunctionReturnsStatusZeroAndDoesNothing) {
    StartModule();
    struct Call {
        const char* name;
        ScriptFunction_t function;
        std::vector<ScriptArg> args;
    } calls[] = {
        {"vwDisplayFade", vwDisplayFade, {4, 0, 100000}},
        {"vwDisplayBlend", vwDisplayBlend, {4, 100000}},
        {"vwDisplayMelt", vwDisplayMelt, {8, 8, 0x20, 0, 0, 100000}},
        {"vwDisplayFormat", vwDisplayFormat, {0, 100000, std::string("none.msk")}},
        {"vwDisplayFormatPack", vwDisplayFormatPack, {0, 100000, std::string("a"), std::string("none.pak")}},
        {"vwDisplayLine", vwDisplayLine, {0, 100000}},
        {"vwDisplayRandom", vwDisplayRandom, {4, 4, 100000}},
        {"vwDisplaySlide", vwDisplaySlide, {4, 0, 100000}},
        {"vwDisplayTurn", vwDisplayTurn, {4, 0, 100000}},
        {"vwDisplayOpen", vwDisplayOpen, {4, 1, 0, 0, 100000}},
        {"vwDisplayCross", vwDisplayCross, {3, 100000}},
    };
    const DWORD before = timeGetTime();
    for (Call& call : calls) EXPECT_EQ(Run(call.function, call.args), 0) << call.name;
    // The unsigned difference stays right even if timeGetTime wraps between the two readings.
    EXPECT_LT(timeGetTime() - before, 1000u) << "nothing waited";
    EXPECT_TRUE(Texts().empty());
}

}  // namespace
}  // namespace kgrtest
