// Window style, size and position of the view window.
#include "display/graphics_system.h"
#include "display/view_window.h"

int EditWindowStyle(HWND window, int index, LONG clear, LONG set) {
    const LONG old = GetWindowLongA(window, index);
    const LONG value = (old & ~clear) | set;
    if (value == old) return 0;
    // The frame follows at the next MoveWindow.
    SetWindowLongA(window, index, value);
    return 1;
}

void GraphicsSystem::FitWindowToClient(HWND window, int width, int height) {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
    const LONG w = r.right - r.left, h = r.bottom - r.top;
    // Set before moving: WM_GETMINMAXINFO pins the window to this size.
    m_rcWindow = RECT{0, 0, w, h};
    MoveWindow(window, 0, 0, w, h, TRUE);
}

void GraphicsSystem::CentreWindow() {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Signed: a window larger than the screen gets a negative position.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    MoveWindow(m_hWnd, x, y, w, h, TRUE);
}
