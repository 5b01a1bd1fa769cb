// System metrics of the virtual desktop: the screen is the current display
// mode; frames and captions have fixed sizes.
#include "user_internal.h"

namespace kgr::platform::user {

// Decides whether sizing limits apply to a style. A child has none, and a WS_POPUP window has them
// only with a sizing frame: plain WS_POPUP gives false, WS_POPUP with WS_THICKFRAME true, and a
// window with neither WS_CHILD nor WS_POPUP true.
bool HasTrackingLimits(DWORD style) {
    if (style & WS_CHILD) return false;
    return (style & WS_THICKFRAME) || !(style & WS_POPUP);
}

MINMAXINFO DefaultMinMaxInfo(DWORD style, DWORD exStyle) {
    const RECT screen = ScreenRect();
    const RECT frame = FrameInsets(style, exStyle, false);
    const LONG sw = screen.right - screen.left, sh = screen.bottom - screen.top;
    MINMAXINFO mm{};
    // Maximised, the frame lies just off the screen; the caption stays on it.
    mm.ptMaxSize = POINT{sw + frame.left + frame.right, sh + 2 * frame.bottom};
    // The offset matches the surplus in ptMaxSize, and the bottom inset also serves as the top
    // one. With insets of 8 at left, right and bottom on a 1920x1080 screen, the window is
    // 1936x1096 at (-8,-8).
    mm.ptMaxPosition = POINT{-frame.left, -frame.bottom};
    mm.ptMinTrackSize = POINT{kMinTrackWidth, kMinTrackHeight};
    mm.ptMaxTrackSize = POINT{sw + kMaxTrackExtra, sh + kMaxTrackExtra};
    return mm;
}

// The window's procedure may change the defaults in place. The lock is dropped before the call
// because the procedure is application code that can take its time; if the window is gone,
// CallProc does nothing and the defaults are returned.
MINMAXINFO QueryMinMaxInfo(HWND window, DWORD style, DWORD exStyle) {
    MINMAXINFO mm;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        mm = DefaultMinMaxInfo(style, exStyle);
    }
    CallProc(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
    return mm;
}

}  // namespace kgr::platform::user

using namespace kgr::platform::user;

KGRAPI int GetSystemMetrics(int index) {
    const RECT screen = ScreenRect();
    const int sw = screen.right - screen.left, sh = screen.bottom - screen.top;
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXVIRTUALSCREEN:
        case SM_CXFULLSCREEN: return sw;
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN: return sh;
        case SM_CYFULLSCREEN: return sh - kCaption;
        case SM_XVIRTUALSCREEN:
        case SM_YVIRTUALSCREEN: return 0;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL: return 17;
        case SM_CYCAPTION: return kCaption;
        case SM_CXBORDER:
        case SM_CYBORDER: return kBorder;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME: return kFixedFrame;
        case SM_CXFRAME:
        case SM_CYFRAME: return kSizingFrame;
        case SM_CXEDGE:
        case SM_CYEDGE: return kEdge;
        case SM_CYMENU: return kMenu;
        case SM_CXMIN:
        case SM_CXMINTRACK: return kMinTrackWidth;
        case SM_CYMIN:
        case SM_CYMINTRACK: return kMinTrackHeight;
        case SM_CXMAXTRACK: return sw + kMaxTrackExtra;
        case SM_CYMAXTRACK: return sh + kMaxTrackExtra;
        case SM_CMONITORS: return 1;
        // An unknown index gives 0 without setting an error, so a caller cannot tell it from a
        // metric that is 0.
        default: return 0;
    }
}
