// The view-window script functions: opening, showing and closing the view,
// its screen mode and size, and the display-mode check.
#include "display/graphics_system.h"
#include "display/view_window.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

KGR_SCRIPT_FUNCTION(vwScreenCheck) {
    return RunScript<int, int, int>(context, [](int width, int height, int colour) {
        // The status is kStatusOk even when no mode fits; the answer is the integer. A colour of
        // 0x20 asks for 16 bits, -1 for any depth.
        return IntResult{kStatusOk, CheckDisplayMode(width, height, BitsFromColourCode(colour))};
    });
}

KGR_SCRIPT_FUNCTION(vwCreate) {
    return RunScript<const char*, int, int, int>(context, [](const char* title, int width, int height, int mode) {
        if (!g_pGraphicsSystem) return kStatusFailed;
        return StatusOf(g_pGraphicsSystem->CreateView(title, width, height, static_cast<DWORD>(mode)));
    });
}

// PostMessageA only queues WM_CLOSE, so the call returns before the window has handled it.
KGR_SCRIPT_FUNCTION(vwDestroy) {
    return RunScript<>(context, [] {
        // The host decides what closing its window means.
        if (g_pGraphicsSystem) PostMessageA(g_pGraphicsSystem->m_hWnd, WM_CLOSE, 0, 0);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwShow) {
    return RunScript<int>(context, [](int show) {
        if (!g_pGraphicsSystem || !g_pGraphicsSystem->m_hWnd) return kStatusFailed;
        ShowWindow(g_pGraphicsSystem->m_hWnd, show != 0 ? SW_SHOW : SW_HIDE);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwScreenMode) {
    return RunScript<int>(context, [](int mode) {
        if (!g_pGraphicsSystem) return kStatusOk;
        // The display changes of the switch are the module's own.
        g_bReady = 0;
        // The result is dropped: a switch that fails still gives the script kStatusOk, and
        // g_bReady goes back to 1 either way.
        g_pGraphicsSystem->SetScreenMode(mode, 1);
        g_bReady = 1;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwGetScreenMode) {
    return RunScript<>(context, [] {
        // Only the full-screen bit is tested, so the initial mode word of 0 reads as windowed, as
        // does having no graphics system.
        const bool full = g_pGraphicsSystem && (g_pGraphicsSystem->m_dwScreenMode & kScreenFull);
        return IntResult{kStatusOk, full ? kModeFullScreen : kModeWindowed};
    });
}

KGR_SCRIPT_FUNCTION(vwGetWidth) {
    return RunScript<>(context, [] {
        // CreateView stores this rectangle before it changes the display depth, so a failure there
        // leaves the new width readable. Before any view it is empty and gives 0.
        const RECT* view = g_pGraphicsSystem ? &g_pGraphicsSystem->m_rcView : nullptr;
        return IntResult{kStatusOk, view ? view->right - view->left : 0};
    });
}

KGR_SCRIPT_FUNCTION(vwGetHeight) {
    return RunScript<>(context, [] {
        // Taken from the view rectangle, not the window, so the frame is not counted: a view made
        // 480 high gives 480 - 0 = 480.
        const RECT* view = g_pGraphicsSystem ? &g_pGraphicsSystem->m_rcView : nullptr;
        return IntResult{kStatusOk, view ? view->bottom - view->top : 0};
    });
}
