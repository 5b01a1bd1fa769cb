// Opening the view, screen modes and the window's size and style.
#include <climits>
#include <string>

#include "display/graphics_system.h"
#include "display/view_window.h"
#include "message_boxes.h"
#include "plugin/module_state.h"
#include "view_window_fixture.h"

// The fixture header declares only the view functions, so the one that makes a virtual screen is
// declared here.
extern "C" int vsCreate(KROI_CONTEXT context);

namespace {

using kgrtest::CallContext;
using kgrtest::kDesktopHeight;
using kgrtest::kDesktopWidth;
using kgrtest::ViewWindowTest;

// WS_CAPTION is itself two bits, WS_BORDER and WS_DLGFRAME, so a masked style has to equal kFrame
// for the whole frame to be present.
constexpr LONG kFrame = WS_CAPTION | WS_SYSMENU;

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Eight bits has no bit of its own in the mode word and gives 0.
int ColourBit(int bits) {
    switch (bits) {
        case 16: return 0x20;
        case 24: return 0x40;
        case 32: return 0x80;
        default: return 0;
    }
}

// "ディスプレイの設定に失敗しました" in Shift-JIS, the start of the depth box.
const std::string kSetupFailedStart = "\x83\x66\x83\x42\x83\x58\x83\x76\x83\x8C\x83\x43\x82\xCC\x90\xDD\x92\xE8\x82\xC9";

TEST(ModeWordTest, HighestColourBitDecides) {
    struct Case {
        DWORD word;
        int bits;
    } cases[] = {{0x00, 8}, {0x01, 8}, {0x02, 8}, {0x1F, 8}, {0x20, 16}, {0x40, 24}, {0x80, 32},
                 {0x60, 24}, {0x62, 24}, {0xE0, 32}, {0xA3, 32}, {0x100, 8}};
    // 0x60 holds the bits for 16 and 24 and gives 24; 0xA3 holds those for 16 and 32 and gives 32.
    // Bits outside 0xE0 have no say, so 0x1F and 0x100 both give 8.
    for (const Case& c : cases) EXPECT_EQ(ColorBitsFromModeWord(c.word), c.bits) << std::hex << c.word;
}

TEST(ModeWordTest, ColourCodesOfTheScreenCheck) {
    struct Case {
        int code;
        int bits;
    } cases[] = {{16, 8}, {32, 16}, {64, 24}, {128, 32}, {15, 15}, {8, 8}, {24, 24}, {-1, -1}, {0, 0}};
    // Only 16, 32, 64 and 128 are translated. Other values pass through unchanged, so 24 stays 24
    // and -1 stays -1 for the mode search.
    for (const Case& c : cases) EXPECT_EQ(BitsFromColourCode(c.code), c.bits) << c.code;
}

class DisplayCheckTest : public ViewWindowTest {};

TEST_F(DisplayCheckTest, FindsOfferedModesOnly) {
    const KGR_DISPLAYMODE offered[] = {{640, 480, 8}, {800, 600, 16}, {800, 600, 32}};
    ASSERT_TRUE(kgrSetOfferedModes(offered, 3));
    struct Case {
        int width, height, bits, found;
    } cases[] = {{640, 480, 8, 1},   {640, 480, 16, 0}, {800, 600, 15, 0},  {-1, -1, 16, 1},
                 {-1, -1, 24, 0},    {-1, -1, -1, 1},   {800, -1, -1, 1},   {-1, 480, 32, 0},
                 {123, 45, -1, 0},   {-2, -1, -1, 0},   {800, 600, 32, 1}};
    // -1 matches anything, but one offered mode has to satisfy all three values. {-1, 480, 32}
    // fails because height 480 is offered only at 8 bits, and {800, 600, 15} fails because 15 does
    // not match 16. -2 is an ordinary value that matches nothing.
    for (const Case& c : cases)
        EXPECT_EQ(CheckDisplayMode(c.width, c.height, c.bits), c.found) << c.width << "x" << c.height << "x" << c.bits;
    // The script function takes colour codes: 16 is 8 bits, 32 is 16 bits.
    struct ScriptCase {
        int width, height, code, found;
    } scripts[] = {{640, 480, 16, 1}, {-1, -1, 32, 1}, {640, 480, 8, 1}, {800, 600, 128, 1}, {800, 600, 64, 0}};
    for (const ScriptCase& c : scripts) {
        CallContext call({c.width, c.height, c.code});
        // The status is 0 whether or not the mode exists; the answer is in the return value. Codes
        // 16 and 8 both end up as 8 bits, so both find 640 x 480, while 64 becomes 24 bits, which
        // is not offered.
        EXPECT_EQ(Run(vwScreenCheck, call), 0);
        EXPECT_EQ(call.m_retInt, c.found) << c.width << "x" << c.height << " code " << c.code;
    }
}

class WindowFitTest : public ViewWindowTest {};

TEST_F(WindowFitTest, EditWindowStyleTellsWhetherTheStyleChanged) {
    const LONG before = Style();
    ASSERT_NE(before & kFrame, 0);
    // The third argument holds the bits to remove and the fourth those to add. The result is 1
    // only when the style differs afterwards, so repeating the same edit gives 0.
    EXPECT_EQ(EditWindowStyle(m_hWnd, GWL_STYLE, kFrame, 0), 1);
    EXPECT_EQ(Style(), before & ~kFrame);
    EXPECT_EQ(EditWindowStyle(m_hWnd, GWL_STYLE, kFrame, 0), 0);
    EXPECT_EQ(EditWindowStyle(m_hWnd, GWL_STYLE, 0, kFrame), 1);
    EXPECT_EQ(Style(), before);
    EXPECT_EQ(EditWindowStyle(m_hWnd, GWL_STYLE, 0, kFrame), 0);
}

TEST_F(WindowFitTest, FitMakesTheClientAreaAndPinsTheWindowToIt) {
    // The same client size needs a different outer size with and without the frame, so both styles
    // are tried.
    for (bool framed : {true, false}) {
        EditWindowStyle(m_hWnd, GWL_STYLE, framed ? 0 : kFrame, framed ? kFrame : 0);
        System().FitWindowToClient(m_hWnd, 300, 200);
        EXPECT_EQ(ClientSize().cx, 300);
        EXPECT_EQ(ClientSize().cy, 200);
        const RECT outer = WindowRect();
        EXPECT_EQ(outer.left, 0);
        EXPECT_EQ(outer.top, 0);
        // m_rcWindow holds a size, not a place: its left and top stay 0, and right and bottom are
        // the outer width and height.
        const RECT& pinned = System().m_rcWindow;
        EXPECT_EQ(pinned.left, 0);
        EXPECT_EQ(pinned.top, 0);
        EXPECT_EQ(pinned.right, outer.right - outer.left);
        EXPECT_EQ(pinned.bottom, outer.bottom - outer.top);
        // WM_GETMINMAXINFO keeps that size against any resizing.
        MoveWindow(m_hWnd, 10, 10, 900, 700, TRUE);
        EXPECT_EQ(WindowRect().right - WindowRect().left, pinned.right);
        EXPECT_EQ(WindowRect().bottom - WindowRect().top, pinned.bottom);
        EXPECT_EQ(ClientSize().cx, 300);
        EXPECT_EQ(ClientSize().cy, 200);
    }
}

TEST_F(WindowFitTest, CentreWindowEvenWhenLargerThanTheScreen) {
    // 1500 is wider than the 1024 pixel desktop, so the last round has to place the left edge off
    // the screen.
    for (int width : {300, 1023, 1500}) {
        System().FitWindowToClient(m_hWnd, width, 100);
        System().CentreWindow();
        const RECT r = WindowRect();
        const int w = r.right - r.left, h = r.bottom - r.top;
        // The subtraction has to be signed. For an outer width of 1500 it gives (1024 - 1500) / 2
        // = -238, and the frame moves the edge further left.
        EXPECT_EQ(r.left, (static_cast<int>(kDesktopWidth) - w) / 2) << width;
        EXPECT_EQ(r.top, (static_cast<int>(kDesktopHeight) - h) / 2) << width;
        EXPECT_EQ(w, System().m_rcWindow.right);
    }
    EXPECT_LT(WindowRect().left, 0);
}

TEST_F(WindowFitTest, ViewSizesNearTheIntLimitSaturateTheWindow) {
    // The frame around such a client area passes the int limit.
    const SIZE sizes[] = {{INT_MAX - 1, 100}, {INT_MAX, 100}, {300, INT_MAX - 1}, {INT_MAX, INT_MAX}};
    for (const SIZE& size : sizes) {
        System().FitWindowToClient(m_hWnd, size.cx, size.cy);
        // FitWindowToClient puts the window at 0, 0, so WindowRect().right is its width. A side of
        // ordinary size must match the real window, while one near the limit must be held at
        // INT_MAX.
        EXPECT_EQ(System().m_rcWindow.right, size.cx == 300 ? WindowRect().right : INT_MAX) << size.cx;
        EXPECT_EQ(System().m_rcWindow.bottom, size.cy == 100 ? WindowRect().bottom : INT_MAX) << size.cy;
        System().CentreWindow();
        const RECT r = WindowRect();
        // An overflow while centring would put the right edge before the left one.
        EXPECT_GE(r.right, r.left) << size.cx << " x " << size.cy;
        EXPECT_GE(r.bottom, r.top) << size.cx << " x " << size.cy;
    }
}

struct ViewCase {
    int bits;
    bool full;
};

// The framework accepts only letters, digits and underscores in these names and needs them to be
// distinct; {16, true} gives 16bppFullScreen.
std::string CaseName(const ::testing::TestParamInfo<ViewCase>& info) {
    return std::to_string(info.param.bits) + "bpp" + (info.param.full ? "FullScreen" : "Windowed");
}

class CreateViewTest : public ViewWindowTest, public ::testing::WithParamInterface<ViewCase> {
protected:
    int Bits() const { return GetParam().bits; }
    bool Full() const { return GetParam().full; }
    // Full screen at 16 bits gives 0x22, and windowed at 8 bits gives 0x00, with no mode bit set
    // at all.
    int ModeWord() const { return (Full() ? 0x02 : 0x00) | ColourBit(Bits()); }
};

TEST_P(CreateViewTest, OpensTheViewInItsModeAndDepth) {
    ASSERT_EQ(Create(640, 480, ModeWord(), "the view"), 0);
    GraphicsSystem& gs = System();
    char title[64] = {};
    GetWindowTextA(m_hWnd, title, sizeof title);
    EXPECT_STREQ(title, "the view");
    EXPECT_EQ(g_bReady, 1);
    const KGR_DISPLAYMODE mode = CurrentMode();
    EXPECT_EQ(mode.bitsPerPixel, static_cast<DWORD>(Bits()));
    // Full screen changes the resolution to the view's size. Windowed mode keeps the desktop's
    // resolution and changes only the depth.
    EXPECT_EQ(mode.width, Full() ? 640u : kDesktopWidth);
    EXPECT_EQ(mode.height, Full() ? 480u : kDesktopHeight);
    EXPECT_EQ(Style() & kFrame, Full() ? 0 : kFrame);
    EXPECT_EQ(ClientSize().cx, 640);
    EXPECT_EQ(ClientSize().cy, 480);
    // Centred on the screen; full screen puts the client area exactly on it.
    const RECT r = WindowRect();
    // In full screen the frameless window is as large as the display, so this works out as (640 -
    // 640) / 2 = 0.
    EXPECT_EQ(r.left, (static_cast<int>(mode.width) - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (static_cast<int>(mode.height) - (r.bottom - r.top)) / 2);
    if (Full()) {
        EXPECT_EQ(ClientOrigin().x, 0);
        EXPECT_EQ(ClientOrigin().y, 0);
    }
    EXPECT_EQ(gs.m_rcWindow.right, r.right - r.left);
    EXPECT_EQ(gs.m_rcWindow.bottom, r.bottom - r.top);
    // The mode word: bit 0 added for windowed.
    EXPECT_EQ(gs.m_dwScreenMode, static_cast<DWORD>(Full() ? ModeWord() : ModeWord() | 0x01));
    CallContext screenMode;
    EXPECT_EQ(Run(vwGetScreenMode, screenMode), 0);
    EXPECT_EQ(screenMode.m_retInt, Full() ? 2 : 1);
    // Surfaces of the view's size in the new depth, the whole view pending.
    EXPECT_EQ(gs.m_nColorBits, Bits());
    EXPECT_EQ(gs.m_ddpf.dwRGBBitCount, static_cast<DWORD>(Bits()));
    ASSERT_NE(gs.m_lpBack, nullptr);
    EXPECT_EQ(gs.m_nSurfaceWidth, 640);
    EXPECT_EQ(gs.m_nSurfaceHeight, 480);
    EXPECT_TRUE(EqualRect(&gs.m_rcDisplay, &gs.m_rcView));
    EXPECT_EQ(gs.m_rcView.right, 640);
    EXPECT_FALSE(gs.m_Compositor.m_Pending.IsEmpty());
    // Creation leaves the whole view to be composed, so the first composition covers every pixel.
    EXPECT_TRUE(EqualRect(&gs.m_Compositor.m_Pending.m_rcDirty, &gs.m_rcView));
    // The module's own display changes asked nobody to restart.
    kgrtest::PumpMessages();
    EXPECT_TRUE(kgrtest::MessageBoxes().empty());
    EXPECT_TRUE(kgrtest::TakeHostTexts().empty());
}

TEST_P(CreateViewTest, SwitchesBackAndForth) {
    ASSERT_EQ(Create(800, 600, ModeWord()), 0);
    GraphicsSystem& gs = System();
    for (int round = 0; round < 2; ++round) {
        // Round 0 leaves the mode the view was created in and round 1 goes back to it. A windowed
        // case therefore runs to full screen and then to windowed, and a full screen case the
        // other way round.
        const bool toFull = Full() == (round == 1);
        // Asking for the mode already held does nothing.
        const RECT before = WindowRect();
        EXPECT_EQ(Run(vwScreenMode, {toFull ? 1 : 2}), 0);
        EXPECT_TRUE(Same(before, WindowRect()));
        EXPECT_EQ(Run(vwScreenMode, {toFull ? 2 : 1}), 0);
        EXPECT_EQ(g_bReady, 1);
        const KGR_DISPLAYMODE mode = CurrentMode();
        EXPECT_EQ(mode.width, toFull ? 800u : kDesktopWidth) << round;
        EXPECT_EQ(mode.bitsPerPixel, static_cast<DWORD>(Bits()));
        EXPECT_EQ(Style() & kFrame, toFull ? 0 : kFrame);
        EXPECT_EQ(ClientSize().cx, 800);
        EXPECT_EQ(ClientSize().cy, 600);
        // Exactly one of the two mode bits may be set after a switch, and the colour bits checked
        // next must come through unchanged.
        EXPECT_EQ(gs.m_dwScreenMode & 0x03u, toFull ? 0x02u : 0x01u);
        EXPECT_EQ(gs.m_dwScreenMode & 0xE0u, static_cast<DWORD>(ColourBit(Bits())));
        // New surfaces for the new display, recomposed for the next flush.
        EXPECT_EQ(gs.m_lpBack->IsLost(), DD_OK);
        EXPECT_EQ(gs.m_lpPrimary->IsLost(), DD_OK);
        EXPECT_FALSE(gs.m_DirtyRegion.IsEmpty());
        // Empties the dirty region, so that the next round's check can succeed only through its
        // own switch.
        gs.FlushDirty();
    }
    kgrtest::PumpMessages();
    EXPECT_TRUE(kgrtest::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(EachDepthAndMode, CreateViewTest,
                         ::testing::Values(ViewCase{8, false}, ViewCase{16, false}, ViewCase{24, false},
                                           ViewCase{32, false}, ViewCase{8, true}, ViewCase{16, true},
                                           ViewCase{24, true}, ViewCase{32, true}),
                         CaseName);

class ScreenModeTest : public ViewWindowTest {};

TEST_F(ScreenModeTest, WindowedGoesBackToTheSavedDesktopSize) {
    ASSERT_EQ(Create(640, 480, 0x20), 0);
    KGR_DISPLAYMODE mode = CurrentMode();
    EXPECT_EQ(mode.width, kDesktopWidth);
    ASSERT_EQ(Run(vwScreenMode, {2}), 0);
    // The fixture set this to 640 x 480, so finding the desktop's size here shows that entering
    // full screen saved it.
    EXPECT_EQ(g_SavedDesktopSize.cx, static_cast<LONG>(kDesktopWidth));
    EXPECT_EQ(g_SavedDesktopSize.cy, static_cast<LONG>(kDesktopHeight));
    // Another program changes the resolution meanwhile; windowed mode still
    // goes back to the size saved when full screen was entered.
    ASSERT_EQ(kgrExternalDisplayChange(800, 600, 16), DISP_CHANGE_SUCCESSFUL);
    kgrtest::PumpMessages();
    ASSERT_EQ(Run(vwScreenMode, {1}), 0);
    mode = CurrentMode();
    EXPECT_EQ(mode.width, kDesktopWidth);
    EXPECT_EQ(mode.height, kDesktopHeight);
    // The view's mode word is 0x20, so its depth of 16 bits is kept through both switches.
    EXPECT_EQ(mode.bitsPerPixel, 16u);
}

TEST_F(ScreenModeTest, BothModeBitsMakeEverySwitchDoNothing) {
    // With bits 0 and 1 both set, the word is stored as given and the mode query answers 2.
    // Requests for 1 and for 2 both succeed without moving the window or touching the display.
    ASSERT_EQ(Create(640, 480, 0x03), 0);
    EXPECT_EQ(System().m_dwScreenMode, 0x03u);
    CallContext mode;
    Run(vwGetScreenMode, mode);
    EXPECT_EQ(mode.m_retInt, 2);
    const RECT before = WindowRect();
    const KGR_DISPLAYMODE display = CurrentMode();
    for (int m : {1, 2}) {
        EXPECT_EQ(Run(vwScreenMode, {m}), 0);
        EXPECT_TRUE(Same(before, WindowRect()));
        EXPECT_EQ(CurrentMode().width, display.width);
        EXPECT_EQ(System().m_dwScreenMode, 0x03u);
    }
}

TEST_F(ScreenModeTest, OtherModeValuesChangeNothing) {
    ASSERT_EQ(Create(640, 480, 0x80), 0);
    const RECT before = WindowRect();
    // Each of these values has bits 0 and 1 clear. SetScreenMode returns 1 for them, so a request
    // that names no mode is not a failure. The word stays 0x81: windowed, 32 bits.
    for (int m : {0, 4, 8, -8}) {
        EXPECT_EQ(System().SetScreenMode(m, 1), 1) << m;
        EXPECT_TRUE(Same(before, WindowRect()));
        EXPECT_EQ(System().m_dwScreenMode, 0x81u);
    }
}

TEST_F(ScreenModeTest, FullScreenThatTheDisplayLacksChangesNothing) {
    ASSERT_EQ(Create(123, 45, 0x80), 0);
    const RECT before = WindowRect();
    const LONG style = Style();
    // The two zeros differ in meaning: SetScreenMode returns 0 for failure, while 0 from the
    // script function is its normal status. A script does not learn from the status that the
    // switch failed.
    EXPECT_EQ(System().SetScreenMode(2, 1), 0);
    EXPECT_EQ(Run(vwScreenMode, {2}), 0);
    EXPECT_EQ(g_bReady, 1);
    EXPECT_TRUE(Same(before, WindowRect()));
    EXPECT_EQ(Style(), style);
    EXPECT_EQ(System().m_dwScreenMode, 0x81u);
    EXPECT_EQ(CurrentMode().width, kDesktopWidth);
}

TEST_F(ScreenModeTest, WindowedBeforeTheViewSetsTheDefaultDesktopSize) {
    // There is no view yet, so the size comes from the 640 x 480 the fixture saved and the depth
    // from a word without colour bits, which means 8. The display changes although no surface
    // exists.
    EXPECT_EQ(Run(vwScreenMode, {1}), 0);
    const KGR_DISPLAYMODE mode = CurrentMode();
    EXPECT_EQ(mode.width, 640u);
    EXPECT_EQ(mode.height, 480u);
    EXPECT_EQ(mode.bitsPerPixel, 8u);
    EXPECT_EQ(System().m_dwScreenMode, 0x01u);
    EXPECT_EQ(System().m_lpPrimary, nullptr);
    EXPECT_EQ(g_bReady, 1);
}

class CreateViewFailureTest : public ViewWindowTest {};

TEST_F(CreateViewFailureTest, DepthTheDisplayLacksShowsTheBox) {
    OfferDepths({16, 32});
    // 0x40 asks for 24 bits, which is not among the offered depths.
    EXPECT_EQ(Create(640, 480, 0x40), 1);
    const auto boxes = kgrtest::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the beginning of the text.
    EXPECT_EQ(boxes[0].text.rfind(kSetupFailedStart, 0), 0u);
    EXPECT_NE(boxes[0].text.find("\n24bit"), std::string::npos);
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(boxes[0].owner, m_hWnd);
    // This failure clears the ready flag, and the later successful creation sets it again.
    EXPECT_EQ(g_bReady, 0);
    EXPECT_EQ(System().m_lpBack, nullptr);
    EXPECT_EQ(CurrentMode().bitsPerPixel, 32u);
    // Nothing is reported to the host window.
    EXPECT_TRUE(kgrtest::TakeHostTexts().empty());
    // A depth that exists still works afterwards.
    EXPECT_EQ(Create(640, 480, 0x20), 0);
    EXPECT_EQ(g_bReady, 1);
}

TEST_F(CreateViewFailureTest, SizeWithoutPixelsIsRefusedUntouched) {
    const RECT before = WindowRect();
    for (auto [w, h] : {std::pair{0, 480}, std::pair{640, 0}, std::pair{-640, 480}, std::pair{640, -1}}) {
        // 0x82 would switch to full screen, so an unchanged display shows that the size is refused
        // before any mode change. The DirectDraw object and the ready flag also survive, unlike
        // after a missing depth.
        EXPECT_EQ(Create(w, h, 0x82, "refused"), 1);
        EXPECT_TRUE(Same(before, WindowRect()));
        EXPECT_EQ(CurrentMode().width, kDesktopWidth);
        EXPECT_NE(System().m_lpDD, nullptr);
        EXPECT_EQ(g_bReady, 1);
    }
    EXPECT_EQ(Create(320, 240, 0x20), 0);
}

TEST_F(CreateViewFailureTest, SurfacesThatCannotBeMadeFailQuietly) {
    // The width is positive, so it gets past the size check, and the creation fails later, at the
    // surfaces. The script gets status 1, with no box and no host text.
    EXPECT_EQ(Create(20000, 240, 0x20), 1);
    EXPECT_EQ(System().m_lpBack, nullptr);
    EXPECT_TRUE(kgrtest::MessageBoxes().empty());
    EXPECT_TRUE(kgrtest::TakeHostTexts().empty());
}

// A view whose surfaces cannot be made after one that worked: the DirectDraw
// object and the old surfaces are gone, so no member may keep a copy of them.
TEST_F(CreateViewFailureTest, FailedViewAfterAGoodOneLeavesNothingStaleAndAnotherViewWorks) {
    ASSERT_EQ(Create(320, 240, 0x81), 0);
    // Gives table entry 0 a surface made from the first view, so that the failed view below has
    // something to release.
    ASSERT_EQ(Run(vsCreate, {0, 16, 16}), 0);
    ASSERT_NE(System().m_Compositor.m_Background.m_Entry.m_lpSurface, nullptr);
    // The depth and mode are those of the view that worked; only the height makes this one fail.
    EXPECT_EQ(Create(320, 16385, 0x81), 1);
    GraphicsSystem& gs = System();
    EXPECT_EQ(gs.m_lpBack, nullptr);
    EXPECT_EQ(gs.m_lpPrimary, nullptr);
    // These members hold copies of the system's pointers. One left in place would refer to an
    // object already released, and the next drawing or surface creation would use it.
    EXPECT_EQ(gs.m_VisualStock.m_lpDD, nullptr);
    EXPECT_EQ(gs.m_VisualStock.m_lpTemplate, nullptr);
    for (const SpritePlane& plane : gs.m_Compositor.m_Planes) EXPECT_EQ(plane.m_pSurface, nullptr);
    EXPECT_EQ(gs.m_Animations.m_pSurface, nullptr);
    EXPECT_EQ(gs.m_StreamMovie.m_lpDD, nullptr);
    EXPECT_EQ(gs.m_StreamMovie.m_lpPrimary, nullptr);
    EXPECT_EQ(gs.m_Compositor.m_Background.m_Entry.m_lpSurface, nullptr);
    EXPECT_EQ(gs.m_VisualStock.At(0)->m_lpSurface, nullptr);
    // Until a view works again, making a virtual screen fails cleanly, and a
    // repaint finds nothing to show.
    EXPECT_EQ(Run(vsCreate, {1, 32, 32}), 1);
    InvalidateRect(m_hWnd, nullptr, FALSE);
    kgrtest::PumpMessages();
    // Whatever the failed calls reported to the host is dropped here without being checked.
    kgrtest::TakeHostTexts();
    ASSERT_EQ(Create(320, 240, 0x81), 0);
    EXPECT_EQ(g_bReady, 1);
    EXPECT_EQ(gs.m_VisualStock.m_lpTemplate, gs.m_lpBack);
    EXPECT_NE(gs.m_Compositor.m_Background.m_Entry.m_lpSurface, nullptr);
    // The same call failed above, and it works now because the table has been given the new
    // DirectDraw object and back surface.
    EXPECT_EQ(Run(vsCreate, {1, 32, 32}), 0);
    EXPECT_NE(gs.m_VisualStock.At(1)->m_lpSurface, nullptr);
}

TEST_F(CreateViewFailureTest, FullScreenSizeTheDisplayLacksLeavesAWindowedView) {
    EXPECT_EQ(Create(123, 45, 0x82), 0);
    // Asked for as 0x82, kept as 0x81: the full screen bit is replaced by the windowed one and the
    // depth bit stays. Creation still returns 0, so a script has to ask for the mode to notice the
    // change.
    EXPECT_EQ(System().m_dwScreenMode, 0x81u);
    EXPECT_EQ(Style() & kFrame, kFrame);
    EXPECT_EQ(ClientSize().cx, 123);
    EXPECT_EQ(CurrentMode().width, kDesktopWidth);
    CallContext mode;
    Run(vwGetScreenMode, mode);
    EXPECT_EQ(mode.m_retInt, 1);
}

TEST_F(CreateViewFailureTest, WithoutTheSystemTheScriptFunctionsAnswerQuietly) {
    // From here on no member of System() is read; the checks use only the functions' answers and
    // the display.
    EndFunc();
    EXPECT_EQ(Create(640, 480, 0), 1);
    EXPECT_EQ(Run(vwShow, {1}), 1);
    // vwScreenMode and vwDestroy return 0 even without the system, while vwCreate and vwShow
    // return 1.
    EXPECT_EQ(Run(vwScreenMode, {2}), 0);
    EXPECT_EQ(Run(vwDestroy), 0);
    struct Query {
        // The answers without a system equal those before a view exists: windowed mode, and a
        // width and height of 0.
        ScriptFunction_t function;
        int value;
    } queries[] = {{vwGetScreenMode, 1}, {vwGetWidth, 0}, {vwGetHeight, 0}};
    for (const Query& q : queries) {
        CallContext call;
        EXPECT_EQ(Run(q.function, call), 0);
        EXPECT_EQ(call.m_retInt, q.value);
    }
    EXPECT_EQ(CurrentMode().width, kDesktopWidth);
}

class ViewAgainTest : public ViewWindowTest {};

TEST_F(ViewAgainTest, SecondViewAfterFullScreenStartsFromTheDesktop) {
    ASSERT_EQ(Create(640, 480, 0x82), 0);
    ASSERT_EQ(CurrentMode().width, 640u);
    // The second view is windowed, so the display has to leave 640 x 480 and return to the
    // desktop's size, now at 16 bits. The size saved by the first view must not be taken from the
    // full screen mode.
    ASSERT_EQ(Create(320, 240, 0x20), 0);
    const KGR_DISPLAYMODE mode = CurrentMode();
    EXPECT_EQ(mode.width, kDesktopWidth);
    EXPECT_EQ(mode.height, kDesktopHeight);
    EXPECT_EQ(mode.bitsPerPixel, 16u);
    EXPECT_EQ(Style() & kFrame, kFrame);
    EXPECT_EQ(ClientSize().cx, 320);
    EXPECT_EQ(System().m_dwScreenMode, 0x21u);
    EXPECT_EQ(System().m_nSurfaceWidth, 320);
    // And full screen again at another size.
    ASSERT_EQ(Create(800, 600, 0x83), 0);
    // 0x83 has both mode bits set, and creation treats it as full screen.
    EXPECT_EQ(CurrentMode().width, 800u);
    EXPECT_EQ(CurrentMode().bitsPerPixel, 32u);
    EXPECT_EQ(Style() & kFrame, 0);
    kgrtest::PumpMessages();
    EXPECT_TRUE(kgrtest::MessageBoxes().empty());
}

class ViewScriptTest : public ViewWindowTest {};

TEST_F(ViewScriptTest, SizeAndModeQueries) {
    struct Query {
        ScriptFunction_t function;
        int before, after;
    } queries[] = {{vwGetScreenMode, 1, 1}, {vwGetWidth, 0, 400}, {vwGetHeight, 0, 300}};
    for (const Query& q : queries) {
        CallContext call;
        EXPECT_EQ(Run(q.function, call), 0);
        // The mode query answers 1 before there is a view, so that value alone does not tell a
        // script that one is open.
        EXPECT_EQ(call.m_retInt, q.before);
    }
    ASSERT_EQ(Create(400, 300, 0x01), 0);
    for (const Query& q : queries) {
        CallContext call;
        EXPECT_EQ(Run(q.function, call), 0);
        EXPECT_EQ(call.m_retInt, q.after);
    }
    // The display area does not change the view's size.
    System().SetDisplayArea(0, 0, 10, 10);
    CallContext width;
    Run(vwGetWidth, width);
    // The width comes from the view and not from the display area, which is only 10 wide here.
    EXPECT_EQ(width.m_retInt, 400);
}

TEST_F(ViewScriptTest, ShowHidesAndShowsTheWindow) {
    EXPECT_EQ(Run(vwShow, {0}), 0);
    EXPECT_FALSE(IsWindowVisible(m_hWnd));
    // Any value other than 0 is meant to show the window; 7 stands for those besides 1.
    EXPECT_EQ(Run(vwShow, {7}), 0);
    EXPECT_TRUE(IsWindowVisible(m_hWnd));
    System().m_hWnd = nullptr;
    EXPECT_EQ(Run(vwShow, {0}), 1);
    // The pointer is put back before the test ends, since the same system and window are still in
    // use for the teardown.
    System().m_hWnd = m_hWnd;
    EXPECT_TRUE(IsWindowVisible(m_hWnd));
}

TEST_F(ViewScriptTest, DestroyPostsACloseToTheHost) {
    EXPECT_EQ(Run(vwDestroy), 0);
    MSG msg{};
    // The close is posted, so it waits in the queue until it is fetched. PM_REMOVE takes it out,
    // and the window procedure does not get to act on it.
    ASSERT_TRUE(PeekMessageA(&msg, m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(msg.lParam, 0);
    // The window is the host's: nothing else happened to it.
    EXPECT_TRUE(IsWindow(m_hWnd));
}

TEST_F(ViewScriptTest, ArgumentsAreReadInOrder) {
    CallContext call({std::string("ordered"), 200, 100, 0x20});
    EXPECT_EQ(Run(vwCreate, call), 0);
    // All four arguments have been taken, and no misread was counted, which would happen if they
    // were fetched as the wrong type.
    EXPECT_EQ(call.m_next, 4u);
    EXPECT_EQ(call.m_misreads, 0);
    EXPECT_EQ(ClientSize().cx, 200);
    EXPECT_EQ(ClientSize().cy, 100);
    // vwCreate reports through its status alone and sets no return value for the script.
    EXPECT_FALSE(call.m_retInt.has_value());
}

}  // namespace
