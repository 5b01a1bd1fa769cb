/*
 * Reacts to the few window messages that affect the view. HandleWindowMessage picks a handler and
 * passes it the global graphics system, whose surfaces and rectangles the handlers share. Erase
 * and activation messages only invalidate the window, so the drawing itself happens in OnPaint.
 * Display changes are acted on only while g_bReady is 1.
 */
#include "display/window_messages.h"

#include "display/graphics_system.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"

namespace {

int OnPaint(GraphicsSystem& gs, HWND window) {
    RECT r{};
    GetUpdateRect(window, &r, FALSE);
    if (gs.m_lpBack && gs.m_lpBack->IsLost() == DDERR_SURFACELOST) gs.RecomposeAll();
    // A repaint always shows the whole view, whatever the display area.
    RECT saved = gs.m_rcDisplay;
    // The display area is replaced only for the time of this Present and put back below, so later
    // presents keep the area that was in force.
    gs.m_rcDisplay = gs.m_rcView;
    gs.Present(&r);
    gs.m_rcDisplay = saved;
    return 0;
}

// Equal minimum and maximum sizes make the window unresizable: an m_rcWindow of 0, 0, 646, 505
// pins it to 646 by 505.
int OnGetMinMaxInfo(const GraphicsSystem& gs, LPARAM lParam) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (!info) return 0;
    LONG w = gs.m_rcWindow.right - gs.m_rcWindow.left;
    LONG h = gs.m_rcWindow.bottom - gs.m_rcWindow.top;
    info->ptMaxSize = POINT{w, h};
    info->ptMaxPosition = POINT{0, 0};
    info->ptMinTrackSize = POINT{w, h};
    info->ptMaxTrackSize = POINT{w, h};
    return 0;
}

int OnDisplayChange(GraphicsSystem& gs, WPARAM bitsPerPixel) {
    // The module's own mode switches run with the ready flag down.
    if (g_bReady != 1) return 0;
    // The depth is compared first, so no surfaces are recreated at another depth; that case goes
    // straight to the box.
    if (static_cast<int>(bitsPerPixel) == gs.m_nColorBits && gs.RecreateSurfaces() == 1) {
        gs.RecomposeAll();
        gs.Present(nullptr);
    } else {
        ShowDisplayChangedBox();
    }
    return 0;
}

}  // namespace

int HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    GraphicsSystem* gs = g_pGraphicsSystem;
    if (!gs) return 0;
    switch (message) {
        case WM_ACTIVATE:
            if (wParam != 0) InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_PAINT:
            return OnPaint(*gs, window);
        case WM_ERASEBKGND:
        case WM_SYNCPAINT:
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_GETMINMAXINFO:
            return OnGetMinMaxInfo(*gs, lParam);
        case WM_DISPLAYCHANGE:
            return OnDisplayChange(*gs, wParam);
        case WM_QUERYNEWPALETTE:
            // Both pointers are tested because either may not exist when the message comes.
            if (gs->m_lpPrimary && gs->m_lpPalette) gs->m_lpPrimary->SetPalette(gs->m_lpPalette);
            return 0;
        default:  // WM_MOVE and everything else
            return 0;
    }
}
