/*
 * Drives the module's entry points the way a host does and checks what comes back: results, texts
 * sent to the host and message boxes shown. The fixture supplies the module, a host window and
 * Start, which returns the result of InitFunc. Most checks need Start first, though WndFunc,
 * IdleFunc and EndFunc are also called without it. A test that ends the module itself and does not
 * start it again clears m_started, which keeps the fixture's state in step.
 */
#include <string>

#include "message_boxes.h"
#include "module_host.h"
#include "sjis_texts.h"

namespace {

using kgrtest::MessageBoxes;
using kgrtest::ModuleHostTest;
using kgrtest::TakeHostTexts;

using EntryPoints = ModuleHostTest;

TEST_F(EntryPoints, InitFuncSucceedsWithAllSixAccessors) {
    EXPECT_EQ(Start(), 1);
    // Child windows (the filter-graph movie's) are kept from being painted over.
    EXPECT_NE(GetWindowLongA(m_hWnd, GWL_STYLE) & static_cast<LONG>(WS_CLIPCHILDREN), 0);
    EXPECT_TRUE(TakeHostTexts().empty());
    EXPECT_TRUE(MessageBoxes().empty());
}

// The two lookups make sure the library lacks the one accessor but has another, so the 0 from
// Start comes from a host that is incomplete and not from one that failed to load.
TEST_F(EntryPoints, InitFuncFailsForAHostWithoutSetRetDouble) {
    HMODULE partialHost = LoadLibraryA("kgr_partial_host.so");
    ASSERT_NE(partialHost, nullptr);
    ASSERT_NE(GetProcAddress(partialHost, "KROI_SetRetString"), nullptr);
    ASSERT_EQ(GetProcAddress(partialHost, "KROI_SetRetDouble"), nullptr);
    EXPECT_EQ(Start(partialHost), 0);
    // The failure is silent.
    EXPECT_TRUE(TakeHostTexts().empty());
    EXPECT_TRUE(MessageBoxes().empty());
    FreeLibrary(partialHost);
}

// A result of 1 tells the host that the message is dealt with; 0 leaves it to the host's own
// handling.
TEST_F(EntryPoints, WndFuncClaimsOnlyEraseBackground) {
    struct Case {
        UINT message;
        WPARAM wParam;
        int result;
    };
    const Case cases[] = {
        {WM_ERASEBKGND, 0, 1}, {WM_PAINT, 0, 0},      {WM_MOVE, 0, 0},         {WM_ACTIVATE, WA_ACTIVE, 0},
        {WM_SYNCPAINT, 0, 0},  {WM_NULL, 0, 0},       {WM_QUERYNEWPALETTE, 0, 0}, {WM_KEYDOWN, 'A', 0},
    };
    // Before InitFunc there is no graphics system; the answer is the same.
    for (const Case& c : cases)
        EXPECT_EQ(m_module->WndFunc(m_hWnd, c.message, c.wParam, 0), c.result) << "before, message " << c.message;
    ASSERT_EQ(Start(), 1);
    for (const Case& c : cases)
        EXPECT_EQ(m_module->WndFunc(m_hWnd, c.message, c.wParam, 0), c.result) << "after, message " << c.message;
    // Sent apart from the table because its lParam has to point to a real struct for the module to
    // fill.
    MINMAXINFO info{};
    EXPECT_EQ(m_module->WndFunc(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info)), 0);
}

// The size is read before Start, since InitFunc is where the module takes it. With the smallest
// and largest tracking size both equal to it, the user cannot resize the window.
TEST_F(EntryPoints, MinMaxInfoPinsTheWindowToItsSizeAtInit) {
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(m_hWnd, &outer));
    ASSERT_EQ(Start(), 1);
    MINMAXINFO info{};
    m_module->WndFunc(m_hWnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const LONG w = outer.right - outer.left, h = outer.bottom - outer.top;
    for (const POINT& p : {info.ptMaxSize, info.ptMinTrackSize, info.ptMaxTrackSize}) {
        EXPECT_EQ(p.x, w);
        EXPECT_EQ(p.y, h);
    }
    EXPECT_EQ(info.ptMaxPosition.x, 0);
    EXPECT_EQ(info.ptMaxPosition.y, 0);
}

TEST_F(EntryPoints, DisplayChangeWithoutViewTellsTheUserToRestart) {
    ASSERT_EQ(Start(), 1);
    // No surfaces exist yet, so they cannot be rebuilt, whatever the depth.
    for (WPARAM bits : {WPARAM(8), WPARAM(16)}) {
        // Emptied in each round, so the single box expected belongs to this depth and not to the
        // one before.
        kgrtest::ClearMessageBoxes();
        EXPECT_EQ(m_module->WndFunc(m_hWnd, WM_DISPLAYCHANGE, bits, MAKELPARAM(640, 480)), 0);
        auto boxes = MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << bits;
        EXPECT_EQ(boxes[0].text, kSjisDisplayChanged);
        EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONERROR));
        EXPECT_EQ(boxes[0].owner, m_hWnd);
    }
    EXPECT_TRUE(TakeHostTexts().empty());
}

TEST_F(EntryPoints, DisplayChangeIsIgnoredAfterEndFunc) {
    ASSERT_EQ(Start(), 1);
    m_module->EndFunc();
    m_started = false;
    m_module->WndFunc(m_hWnd, WM_DISPLAYCHANGE, 16, MAKELPARAM(640, 480));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(EntryPoints, IdleAndTestMessageNeedNoView) {
    ASSERT_NE(m_module->IdleFunc, nullptr);
    ASSERT_NE(m_module->TestMessage, nullptr);
    EXPECT_EQ(m_module->IdleFunc(), 1);
    m_module->TestMessage();
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(m_module->IdleFunc(), 1);
    m_module->TestMessage();
    EXPECT_TRUE(TakeHostTexts().empty());
}

// COM is counted per thread: S_OK from CoInitialize means the count was 0.
TEST_F(EntryPoints, EndFuncBalancesComWithOrWithoutInit) {
    ASSERT_EQ(Start(), 1);
    m_module->EndFunc();
    m_started = false;
    // S_OK here shows that Start and EndFunc left the count at 0, and the call raises it to 1. The
    // next EndFunc brings it back to 0, so the second CoInitialize gives S_OK again; had it stayed
    // at 1, the result would be S_FALSE.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // Without a prior InitFunc, EndFunc still uninitialises COM once.
    m_module->EndFunc();
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    CoUninitialize();
}

TEST_F(EntryPoints, EndFuncPutsBackTheRegistryMode) {
    KGR_DISPLAYMODE registry{}, current{};
    kgrGetRegistryMode(&registry);
    ASSERT_EQ(Start(), 1);
    // What the view's creation does: a dynamic change to another mode.
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 600;
    // Takes a depth other than the registry's, so that the mode really differs and EndFunc has
    // something to put back. Flags of 0 change the screen without writing to the registry.
    mode.dmBitsPerPel = registry.bitsPerPixel == 16 ? 32 : 16;
    ASSERT_EQ(ChangeDisplaySettingsA(&mode, 0), DISP_CHANGE_SUCCESSFUL);
    m_module->EndFunc();
    m_started = false;
    kgrGetCurrentMode(&current);
    EXPECT_EQ(current.width, registry.width);
    EXPECT_EQ(current.height, registry.height);
    EXPECT_EQ(current.bitsPerPixel, registry.bitsPerPixel);
}

TEST_F(EntryPoints, InitFuncCanRunAgainAfterEndFunc) {
    ASSERT_EQ(Start(), 1);
    m_module->EndFunc();
    EXPECT_EQ(Start(), 1);
}

}  // namespace
