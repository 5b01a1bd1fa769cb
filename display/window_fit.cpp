// Window style, size and position of the view window.
#include <algorithm>
#include <climits>

#include "display/graphics_system.h"
#include "display/view_window.h"

namespace {

LONG Saturate(long long value) { return static_cast<LONG>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace

int EditWindowStyle(HWND window, int index, LONG clear, LONG set) {
    const LONG old = GetWindowLongA(window, index);
    const LONG value = (old & ~clear) | set;
    if (value == old) return 0;
    // The frame follows at the next MoveWindow.
    SetWindowLongA(window, index, value);
    return 1;
}

void GraphicsSystem::FitWindowToClient(HWND window, int width, int height) {
    // The frame of an empty client area: added here in 64 bits, so that a view
    // near the int limit gets a window of the largest size rather than a
    // wrapped one (AdjustWindowRectEx wraps as Windows does).
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    const LONG w = Saturate(static_cast<long long>(width) + frame.right - frame.left);
    const LONG h = Saturate(static_cast<long long>(height) + frame.bottom - frame.top);
    // Set before moving: WM_GETMINMAXINFO pins the window to this size.
    m_rcWindow = RECT{0, 0, w, h};
    MoveWindow(window, 0, 0, w, h, TRUE);
}

void GraphicsSystem::CentreWindow() {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    const int w = Saturate(static_cast<long long>(r.right) - r.left);
    const int h = Saturate(static_cast<long long>(r.bottom) - r.top);
    // Signed: a window larger than the screen gets a negative position.
    const int x = Saturate((static_cast<long long>(GetSystemMetrics(SM_CXSCREEN)) - w) / 2);
    const int y = Saturate((static_cast<long long>(GetSystemMetrics(SM_CYSCREEN)) - h) / 2);
    MoveWindow(m_hWnd, x, y, w, h, TRUE);
}
