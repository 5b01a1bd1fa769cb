// The view's window messages as the host forwards them, with the view open.
#include <string>

#include "display/graphics_system.h"
#include "display/window_messages.h"
#include "message_boxes.h"
#include "plugin/module_state.h"
#include "view_window_fixture.h"

namespace {

using kgrtest::ViewWindowTest;

// "ディスプレイの設定が変更されました." in Shift-JIS, the start of the restart box.
const std::string kChangedStart =
    "\x83\x66\x83\x42\x83\x58\x83\x76\x83\x8C\x83\x43\x82\xCC\x90\xDD\x92\xE8\x82\xAA\x95\xCF\x8D\x58\x82\xB3\x82\xEA"
    "\x82\xDC\x82\xB5\x82\xBD.\n";

// The parameter is the display depth in bits per pixel. Each test starts with an open 320 by 240
// view, an empty update region and no recorded message boxes, so whatever shows up later comes
// from the message under test.
class WindowMessageTest : public ViewWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it is checked for here
        // before a view is created.
        if (HasFatalFailure()) return;
        // Create takes the depth as a flag: 16 gives 0x20, 24 gives 0x40, 32 gives 0x80, and 8
        // gives 0.
        const int colour = GetParam() == 16 ? 0x20 : GetParam() == 24 ? 0x40 : GetParam() == 32 ? 0x80 : 0;
        ASSERT_EQ(Create(320, 240, colour), 0);
        kgrtest::PumpMessages();
        ValidateRect(m_hWnd, nullptr);
        kgrtest::ClearMessageBoxes();
    }
    bool HasUpdate() {
        RECT r{};
        // FALSE keeps the query from sending WM_ERASEBKGND, whose handler invalidates the window
        // and would falsify the answer.
        return GetUpdateRect(m_hWnd, &r, FALSE) != FALSE;
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(m_hWnd, message, wParam, lParam);
    }
    // Always differs from the current depth: 32 gives 16, while 8, 16 and 24 give 32.
    int OtherDepth() const { return GetParam() == 32 ? 16 : 32; }
};

TEST_P(WindowMessageTest, MinMaxInfoPinsTheFittedSize) {
    MINMAXINFO info{};
    // Start values far from the fitted size, so that the handler has to overwrite both;
    // ptMaxTrackSize starts at zero.
    info.ptMaxSize = POINT{5000, 5000};
    info.ptMinTrackSize = POINT{1, 1};
    Send(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const RECT r = WindowRect();
    const POINT size{r.right - r.left, r.bottom - r.top};
    for (const POINT& p : {info.ptMaxSize, info.ptMinTrackSize, info.ptMaxTrackSize}) {
        EXPECT_EQ(p.x, size.x);
        EXPECT_EQ(p.y, size.y);
    }
    EXPECT_EQ(info.ptMaxPosition.x, 0);
    EXPECT_EQ(info.ptMaxPosition.y, 0);
    // Without a structure nothing is written.
    EXPECT_EQ(Send(WM_GETMINMAXINFO), 0);
    // Maximising keeps the size.
    ShowWindow(m_hWnd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(ClientSize().cx, 320);
    EXPECT_EQ(ClientSize().cy, 240);
}

TEST_P(WindowMessageTest, ActivationAndSyncPaintInvalidate) {
    struct Case {
        UINT message;
        WPARAM wParam;
        bool invalidates;
    } cases[] = {{WM_ACTIVATE, 0, false}, {WM_ACTIVATE, 1, true}, {WM_ACTIVATE, 2, true},
                 {WM_SYNCPAINT, 0, true}, {WM_MOVE, 0, false},    {WM_NULL, 0, false}};
    for (const Case& c : cases) {
        // Cleared for each case, or the region left by WM_ACTIVATE with 1 could still be there
        // when WM_MOVE is checked.
        ValidateRect(m_hWnd, nullptr);
        // Straight to the handler: the default procedure has its own ideas.
        HandleWindowMessage(m_hWnd, c.message, c.wParam, 0);
        EXPECT_EQ(HasUpdate(), c.invalidates) << std::hex << c.message << " " << c.wParam;
    }
}

TEST_P(WindowMessageTest, EraseBackgroundInvalidatesAndIsClaimed) {
    ValidateRect(m_hWnd, nullptr);
    EXPECT_EQ(WndFunc(m_hWnd, WM_ERASEBKGND, 0, 0), 1);
    EXPECT_TRUE(HasUpdate());
    // Painting then copies the back surface without erasing.
    kgrtest::PumpMessages();
    EXPECT_FALSE(HasUpdate());
}

// Palettes exist in the 8-bit mode only.
class PaletteWindowMessageTest : public WindowMessageTest {};

TEST_P(PaletteWindowMessageTest, QueryNewPaletteAttachesThePaletteToTheCurrentPrimary) {
    GraphicsSystem& gs = System();
    PALETTEENTRY entries[256] = {};
    // Created but not attached to the primary, so the first GetPalette below must fail.
    ASSERT_EQ(gs.m_lpDD->CreatePalette(DDPCAPS_8BIT, entries, &gs.m_lpPalette, nullptr), DD_OK);
    // Twice: before and after a display change rebuilt the primary without it.
    for (int round = 0; round < 2; ++round) {
        IDirectDrawPalette* attached = nullptr;
        ASSERT_NE(gs.m_lpPrimary->GetPalette(&attached), DD_OK) << round;
        Send(WM_QUERYNEWPALETTE);
        ASSERT_EQ(gs.m_lpPrimary->GetPalette(&attached), DD_OK) << round;
        EXPECT_EQ(attached, gs.m_lpPalette);
        // GetPalette adds a reference, which is given back here.
        attached->Release();
        // The depth stays 8, so the primary is rebuilt; the failing GetPalette of the second round
        // shows that the new one starts without a palette.
        ASSERT_EQ(kgrExternalDisplayChange(800, 600, 8), DISP_CHANGE_SUCCESSFUL);
    }
}

TEST_P(WindowMessageTest, QueryNewPaletteWithoutAPaletteDoesNothing) {
    Send(WM_QUERYNEWPALETTE);
    IDirectDrawPalette* attached = nullptr;
    EXPECT_NE(System().m_lpPrimary->GetPalette(&attached), DD_OK);
}

TEST_P(WindowMessageTest, DisplayChangeOfTheSameDepthRebuildsAndRecomposes) {
    GraphicsSystem& gs = System();
    // Emptied so that the full dirty rectangle checked further down can only come from the
    // rebuild.
    gs.m_DirtyRegion.Clear();
    IDirectDrawSurface4* oldBack = gs.m_lpBack;
    // The extra reference keeps the old surface alive past the rebuild: its address cannot be
    // reused for the new one, and IsLost can still be asked.
    oldBack->AddRef();
    ASSERT_EQ(kgrExternalDisplayChange(800, 600, static_cast<DWORD>(GetParam())), DISP_CHANGE_SUCCESSFUL);
    EXPECT_TRUE(kgrtest::MessageBoxes().empty());
    EXPECT_NE(gs.m_lpBack, oldBack);
    EXPECT_EQ(oldBack->IsLost(), DDERR_SURFACELOST);
    oldBack->Release();
    EXPECT_EQ(gs.m_lpBack->IsLost(), DD_OK);
    EXPECT_EQ(gs.m_nSurfaceWidth, 320);
    EXPECT_TRUE(EqualRect(&gs.m_DirtyRegion.m_rcDirty, &gs.m_rcDisplay));
    EXPECT_EQ(gs.m_VisualStock.m_lpTemplate, gs.m_lpBack);
}

TEST_P(WindowMessageTest, DisplayChangeOfAnotherDepthAsksForARestart) {
    GraphicsSystem& gs = System();
    IDirectDrawSurface4* back = gs.m_lpBack;
    ASSERT_EQ(kgrExternalDisplayChange(800, 600, static_cast<DWORD>(OtherDepth())), DISP_CHANGE_SUCCESSFUL);
    const auto boxes = kgrtest::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 looks only at the start, so the result 0 means that the text begins
    // with kChangedStart.
    EXPECT_EQ(boxes[0].text.rfind(kChangedStart, 0), 0u);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(boxes[0].owner, m_hWnd);
    // The module goes on with the surfaces it has.
    EXPECT_EQ(gs.m_lpBack, back);
    EXPECT_TRUE(kgrtest::TakeHostTexts().empty());
}

TEST_P(WindowMessageTest, DisplayChangeIsIgnoredWhileNotReady) {
    IDirectDrawSurface4* back = System().m_lpBack;
    g_bReady = 0;
    // When ready, a change to another depth brings up the restart box and one to the same depth
    // replaces the back surface; neither may happen here.
    Send(WM_DISPLAYCHANGE, static_cast<WPARAM>(OtherDepth()), MAKELPARAM(800, 600));
    Send(WM_DISPLAYCHANGE, static_cast<WPARAM>(GetParam()), MAKELPARAM(800, 600));
    g_bReady = 1;
    EXPECT_TRUE(kgrtest::MessageBoxes().empty());
    EXPECT_EQ(System().m_lpBack, back);
}

TEST_P(WindowMessageTest, NothingHappensWithoutTheSystem) {
    GraphicsSystem* gs = g_pGraphicsSystem;
    g_pGraphicsSystem = nullptr;
    ValidateRect(m_hWnd, nullptr);
    for (UINT message : {WM_ACTIVATE, WM_SYNCPAINT, WM_ERASEBKGND, WM_DISPLAYCHANGE, WM_PAINT})
        EXPECT_EQ(HandleWindowMessage(m_hWnd, message, 1, 0), 0);
    MINMAXINFO info{};
    HandleWindowMessage(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // Put back before the checks and the teardown; no ASSERT stands in between that could return
    // early and leave the pointer null.
    g_pGraphicsSystem = gs;
    EXPECT_FALSE(HasUpdate());
    EXPECT_EQ(info.ptMaxTrackSize.x, 0);
    EXPECT_TRUE(kgrtest::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(EachDepth, WindowMessageTest, ::testing::Values(8, 16, 24, 32),
                         [](const auto& info) { return std::to_string(info.param) + "bpp"; });
// Runs only the test written for this class; those of WindowMessageTest are not repeated, though
// it derives from it.
INSTANTIATE_TEST_SUITE_P(EightBit, PaletteWindowMessageTest, ::testing::Values(8),
                         [](const auto& info) { return std::to_string(info.param) + "bpp"; });

}  // namespace
