// DefWindowProcA: what a window does with a message its procedure leaves
// alone.
#include <algorithm>
#include <cstring>

#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Supplies the default result for window messages: DefWindowProcA is the switch, and the helpers
// store text, copy text and locate a point within the window. Window state is read under
// StateLock(), but calls that can run window procedures, such as SetFocus and SendMessageA, are
// made without taking the lock here. Messages without a case of their own return 0.
void StoreText(HWND window, LPCSTR text) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    if (Window* w = Find(window)) w->text = text ? text : "";
}

LRESULT CopyText(HWND window, WPARAM capacity, LPSTR buffer) {
    if (!buffer || capacity == 0) return 0;
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = Find(window);
    if (!w) {
        buffer[0] = '\0';
        return 0;
    }
    // One byte is kept for the terminator: capacity 4 and the text "Hello" copy "Hel" and return
    // 3. The test for zero capacity above keeps capacity - 1 from wrapping.
    const std::size_t n = std::min<std::size_t>(w->text.size(), capacity - 1);
    std::memcpy(buffer, w->text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT HitTest(HWND window, LPARAM lParam) {
    // The halves of lParam are signed 16-bit screen coordinates: 0xFFFF must become -1, or points
    // left of or above the origin would be misplaced.
    const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = Find(window);
    if (!w || !PtInRect(&w->window, pt)) return HTNOWHERE;
    if (PtInRect(&w->client, pt)) return HTCLIENT;
    const RECT frame = FrameInsets(w->style, w->exStyle, false);
    const RECT& r = w->window;
    const bool left = pt.x < r.left + frame.left, right = pt.x >= r.right - frame.right;
    // Uses frame.left for the top edge because frame.top also includes the caption. With a sizing
    // frame and a caption the two are 4 and 27, so the first 4 rows are border and the next 23 are
    // caption.
    const bool top = pt.y < r.top + frame.left, bottom = pt.y >= r.bottom - frame.bottom;
    if (w->style & WS_THICKFRAME) {
        // Corners are tested first, since a corner point also satisfies two of the edge tests.
        if (top && left) return HTTOPLEFT;
        if (top && right) return HTTOPRIGHT;
        if (bottom && left) return HTBOTTOMLEFT;
        if (bottom && right) return HTBOTTOMRIGHT;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
        if (top) return HTTOP;
        if (bottom) return HTBOTTOM;
    }
    // WS_CAPTION consists of two bits, so both must be set; one alone is just a border style.
    if (!left && !right && !top && !bottom && (w->style & WS_CAPTION) == WS_CAPTION) return HTCAPTION;
    return HTBORDER;
}

}  // namespace

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

KGRAPI LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_NCCREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            if (cs && cs->lpszName) StoreText(window, cs->lpszName);
            return TRUE;
        }
        case WM_SETTEXT: StoreText(window, reinterpret_cast<LPCSTR>(lParam)); return TRUE;
        case WM_GETTEXT: return CopyText(window, wParam, reinterpret_cast<LPSTR>(lParam));
        case WM_GETTEXTLENGTH: {
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            Window* w = Find(window);
            return w ? static_cast<LRESULT>(w->text.size()) : 0;
        }
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (BeginPaint(window, &ps)) EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND: {
            // Erased when the class has a background brush.
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            Window* w = Find(window);
            return w && w->cls && w->cls->background ? 1 : 0;
        }
        case WM_NCHITTEST: return HitTest(window, lParam);
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                // Starts as true so that a window already gone is not given the focus.
                bool minimized = true;
                {
                    std::lock_guard<std::recursive_mutex> lock(StateLock());
                    if (Window* w = Find(window)) minimized = (w->style & WS_MINIMIZE) != 0;
                }
                if (!minimized) SetFocus(window);
            }
            return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 asks the window to close.
            if (wParam == VK_F4 && (lParam & (1 << 29))) SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        default: return 0;
    }
}
