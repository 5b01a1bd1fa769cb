/*
 * Starts the module on a 32-bit desktop and gives tests short calls for opening the view and
 * measuring the host window. SetUp needs the display before the module, and the module before
 * messages are forwarded to WndFunc. Pending messages and boxes are cleared last, so a test sees
 * only those it causes.
 */
#include "view_window_fixture.h"

#include "display/graphics_system.h"
#include "display/view_window.h"
#include "message_boxes.h"
#include "plugin/module_state.h"

namespace kgrtest {

void ViewWindowTest::SetUp() {
    SetUpOnDisplay(32);
    if (HasFatalFailure()) return;
    // This global outlives a test, so it is set again here. It differs from the real desktop size,
    // which makes a later save visible.
    g_SavedDesktopSize = SIZE{640, 480};
    StartModule();
    if (HasFatalFailure()) return;
    SetForwardedWndFunc(WndFunc);
    PumpMessages();
    ClearMessageBoxes();
}

int ViewWindowTest::Create(int width, int height, int modeWord, const char* title) {
    return Run(vwCreate, {std::string(title), width, height, modeWord});
}

SIZE ViewWindowTest::ClientSize() const {
    RECT r{};
    GetClientRect(m_hWnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

RECT ViewWindowTest::WindowRect() const {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    return r;
}

POINT ViewWindowTest::ClientOrigin() const {
    POINT p{0, 0};
    ClientToScreen(m_hWnd, &p);
    return p;
}

LONG ViewWindowTest::Style() const { return GetWindowLongA(m_hWnd, GWL_STYLE); }

}  // namespace kgrtest
