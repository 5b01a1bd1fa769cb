// Window rectangles: frames, client areas, coordinates, moving, sizing,
// z order, showing and hiding.
#include <algorithm>
#include <cstdint>

#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Set internally when WM_SIZE must go out even if the size is unchanged
// (maximising and minimising); never a flag callers pass.
constexpr UINT kForceSizeMessage = 0x80000000u;

// Minimised windows leave the screen, as on Windows.
constexpr LONG kMinimizedPosition = -32000;
// With the position above, a minimised window's outer rectangle runs from (-32000, -32000) to
// (-31840, -31972).
constexpr LONG kMinimizedWidth = 160;
constexpr LONG kMinimizedHeight = 28;

// Adds through unsigned arithmetic, so that extreme coordinates wrap instead of causing undefined
// signed overflow: 2147483647 plus 1 gives -2147483648.
LONG Add(LONG a, LONG b) {
    return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Where parent coordinates start on the screen: the parent's client corner for a child, (0, 0) for
// a top-level window, whose parent and screen coordinates are therefore the same.
POINT ParentOrigin(const Window& w) {
    const Window* p = Find(w.parent);
    return p ? POINT{p->client.left, p->client.top} : POINT{0, 0};
}

// Takes the window out of its z order and puts it back where insertAfter asks. Later entries are
// higher, and in the top-level order the topmost windows form a band at the end that other windows
// may not enter; children have no such bands.
void Reorder(Window& w, HWND insertAfter) {
    Window* parent = Find(w.parent);
    auto& order = parent ? parent->children : TopLevelOrder();
    // Removed before the searches below, so the handle cannot appear twice and the iterators found
    // afterwards stay valid until the insert.
    order.erase(std::remove(order.begin(), order.end(), w.handle), order.end());
    auto isTopmost = [](HWND h) { return (Find(h)->exStyle & WS_EX_TOPMOST) != 0; };
    if (!parent && insertAfter == HWND_TOPMOST) w.exStyle |= WS_EX_TOPMOST;
    if (!parent && insertAfter == HWND_NOTOPMOST) w.exStyle &= ~WS_EX_TOPMOST;
    const bool topmost = !parent && (w.exStyle & WS_EX_TOPMOST);
    // The band of the order where this window may stand.
    auto bandBegin = order.begin(), bandEnd = order.end();
    // In the order A, B, T with T topmost, an ordinary window can go no higher than directly below
    // T, and a topmost one no lower than that.
    if (!parent) {
        auto firstTopmost = std::find_if(order.begin(), order.end(), isTopmost);
        if (topmost)
            bandBegin = firstTopmost;
        else
            bandEnd = firstTopmost;
    }
    auto at = bandEnd;  // HWND_TOP and the topmost changes: the top of the band
    if (insertAfter == HWND_BOTTOM) {
        at = bandBegin;
    } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
        // Just below the given window, if it stands in the band.
        auto it = std::find(bandBegin, bandEnd, insertAfter);
        // Inserting before the found entry puts the window below it: placing W after B in A, B, C
        // gives A, W, B, C. If the given window is not in the band, W goes to the top of it.
        if (it != bandEnd) at = it;
    }
    order.insert(at, w.handle);
}

UINT SizeType(DWORD style) {
    if (style & WS_MINIMIZE) return SIZE_MINIMIZED;
    if (style & WS_MAXIMIZE) return SIZE_MAXIMIZED;
    return SIZE_RESTORED;
}

// SetWindowPos's work.
BOOL Reposition(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    // Works in four steps: read the current state, let the window adjust the request, apply it,
    // then report it. The lock is released before each message, as window procedures may call back
    // in or destroy the window.
    DWORD style = 0, exStyle = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = FindChecked(window);
        if (!w || window == DesktopHandle()) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        const POINT origin = ParentOrigin(*w);
        // Omitted values are filled in from the current rectangle, so WINDOWPOS carries real
        // numbers and a frame change alone can place the window where it already is.
        if (flags & SWP_NOMOVE) {
            x = w->window.left - origin.x;
            y = w->window.top - origin.y;
        }
        if (flags & SWP_NOSIZE) {
            cx = w->window.right - w->window.left;
            cy = w->window.bottom - w->window.top;
        }
        style = w->style;
        exStyle = w->exStyle;
    }
    cx = std::max(cx, 0);
    cy = std::max(cy, 0);
    // ShowWindow sets WS_MINIMIZE before it calls here, so the 160 by 28 minimised size is not
    // raised to a tracking minimum.
    if (!(flags & SWP_NOSIZE) && HasTrackingLimits(style) && !(style & WS_MINIMIZE)) {
        const MINMAXINFO mm = QueryMinMaxInfo(window, style, exStyle);
        // std::clamp needs a lower bound that is not above the upper one. If the window answers a
        // minimum of 200 and a maximum of 100, both bounds become 200 and the minimum wins.
        cx = std::clamp<LONG>(cx, mm.ptMinTrackSize.x, std::max(mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x));
        cy = std::clamp<LONG>(cy, mm.ptMinTrackSize.y, std::max(mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y));
    }
    WINDOWPOS pos{window, insertAfter, x, y, cx, cy, flags & ~kForceSizeMessage};
    if (!(flags & SWP_NOSENDCHANGING)) {
        // The procedure may rewrite pos, so its sizes are made non-negative again. The position,
        // size and z order applied below come from pos, not from the arguments.
        CallProc(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        pos.cx = std::max(pos.cx, 0);
        pos.cy = std::max(pos.cy, 0);
    }
    bool shown = false, hidden = false, moved = false, sized = false;
    LPARAM sizeParam = 0, moveParam = 0;
    UINT sizeType = SIZE_RESTORED;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = Find(window);
        if (!w) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return FALSE;
        }
        const RECT oldOuter = w->window, oldClient = w->client;
        const bool wasOnScreen = IsVisibleOnScreen(*w);
        const POINT origin = ParentOrigin(*w);
        const bool frameChanged = (flags & SWP_FRAMECHANGED) != 0;
        if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE) || frameChanged) {
            const LONG left = Add(origin.x, pos.x), top = Add(origin.y, pos.y);
            PlaceWindow(*w, RECT{left, top, Add(left, pos.cx), Add(top, pos.cy)},
                        !(flags & SWP_NOSIZE) || frameChanged);
        }
        if (!(flags & SWP_NOZORDER)) Reorder(*w, pos.hwndInsertAfter);
        // shown and hidden record real changes of WS_VISIBLE, so showing a window that is already
        // visible does not activate it from here.
        if ((flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE)) {
            w->style |= WS_VISIBLE;
            shown = true;
        } else if ((flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE)) {
            w->style &= ~WS_VISIBLE;
            hidden = true;
        }
        // WM_MOVE and WM_SIZE follow the client area, not the outer rectangle, so a frame change
        // alone can trigger either.
        moved = w->client.left != oldClient.left || w->client.top != oldClient.top;
        sized = (w->client.right - w->client.left) != (oldClient.right - oldClient.left) ||
                (w->client.bottom - w->client.top) != (oldClient.bottom - oldClient.top) ||
                (flags & kForceSizeMessage);
        const bool outerChanged = !EqualRect(&oldOuter, &w->window);
        if (!(flags & SWP_NOREDRAW)) {
            if (IsVisibleOnScreen(*w) && (outerChanged || frameChanged || shown)) InvalidateClient(*w, nullptr, true);
            // Uses the visibility and rectangle from before the change, since that is the area the
            // window may have uncovered.
            if (wasOnScreen && (outerChanged || hidden)) ExposeScreenArea(oldOuter, window);
        }
        const POINT now = ParentOrigin(*w);
        sizeType = SizeType(w->style);
        sizeParam = MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top);
        moveParam = MAKELPARAM(w->client.left - now.x, w->client.top - now.y);
        // pos now takes the rectangle really in place, in parent coordinates, for
        // WM_WINDOWPOSCHANGED.
        pos.x = w->window.left - now.x;
        pos.y = w->window.top - now.y;
        pos.cx = w->window.right - w->window.left;
        pos.cy = w->window.bottom - w->window.top;
        style = w->style;
    }
    if (hidden) DeactivateIfActive(window);
    if (shown && !(flags & SWP_NOACTIVATE) && !(style & WS_CHILD)) ActivateWindow(window);
    CallProc(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    // Sent from here because DefWindowProcA does nothing with WM_WINDOWPOSCHANGED; a window thus
    // gets them whether or not it passes that message on.
    if (moved) CallProc(window, WM_MOVE, 0, moveParam);
    if (sized) CallProc(window, WM_SIZE, sizeType, sizeParam);
    return TRUE;
}

}  // namespace

// Picks one base width, sizing frame before dialog frame before thin border, then adds edges to
// all sides but caption and menu to the top only. A sizing frame with caption and menu gives 4 at
// the sides and 4 + 23 + 19 = 46 at the top.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu) {
    const bool thick = (style & WS_THICKFRAME) != 0;
    const bool dialog = !thick && ((exStyle & WS_EX_DLGMODALFRAME) || (style & WS_DLGFRAME));
    // Overlapped windows have at least a thin border.
    const bool thin = !thick && !dialog && ((style & WS_BORDER) || !(style & (WS_CHILD | WS_POPUP)));
    LONG frame = thick ? kSizingFrame : dialog ? kFixedFrame : thin ? kBorder : 0;
    if (exStyle & WS_EX_CLIENTEDGE) frame += kEdge;
    if (exStyle & WS_EX_STATICEDGE) frame += kBorder;
    RECT insets{frame, frame, frame, frame};
    if ((style & WS_CAPTION) == WS_CAPTION) insets.top += kCaption;
    if (menu) insets.top += kMenu;
    return insets;
}

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

// Grows a client rectangle to the outer one. With a sizing frame, a caption and no menu, (0, 0,
// 640, 480) becomes (-4, -27, 644, 484).
KGRAPI BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const RECT in = FrameInsets(style, exStyle, menu != FALSE);
    rect->left = Add(rect->left, -in.left);
    rect->top = Add(rect->top, -in.top);
    rect->right = Add(rect->right, in.right);
    rect->bottom = Add(rect->bottom, in.bottom);
    return TRUE;
}

KGRAPI BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

KGRAPI BOOL GetWindowRect(HWND window, LPRECT rect) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w || !rect) return FALSE;
    *rect = w->window;
    return TRUE;
}

KGRAPI BOOL GetClientRect(HWND window, LPRECT rect) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    return TRUE;
}

KGRAPI BOOL ClientToScreen(HWND window, LPPOINT point) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w || !point) return FALSE;
    // The client rectangle is in screen coordinates even for children, so one addition is enough
    // without walking up the parents.
    point->x = Add(point->x, w->client.left);
    point->y = Add(point->y, w->client.top);
    return TRUE;
}

KGRAPI BOOL ScreenToClient(HWND window, LPPOINT point) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w || !point) return FALSE;
    point->x = Add(point->x, -w->client.left);
    point->y = Add(point->y, -w->client.top);
    return TRUE;
}

KGRAPI BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    return Reposition(window, insertAfter, x, y, cx, cy, flags & ~kForceSizeMessage);
}

KGRAPI BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return Reposition(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

// Sends WM_SHOWWINDOW, changes the minimise and maximise bits, and leaves placing and visibility
// to Reposition. The result tells whether the window was visible before, not whether the call
// worked.
KGRAPI BOOL ShowWindow(HWND window, int command) {
    DWORD style = 0, exStyle = 0;
    RECT restore{};
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = FindChecked(window);
        if (!w || window == DesktopHandle()) return FALSE;
        style = w->style;
        exStyle = w->exStyle;
        restore = w->restore;
    }
    const bool wasVisible = (style & WS_VISIBLE) != 0;
    const bool child = (style & WS_CHILD) != 0;
    const UINT keep = SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE;
    enum class Shape { Keep, Restore, Maximize, Minimize } shape = Shape::Keep;
    bool activate = false, deactivate = false;
    switch (command) {
        case SW_HIDE:
            if (!wasVisible) return FALSE;
            CallProc(window, WM_SHOWWINDOW, FALSE, 0);
            Reposition(window, nullptr, 0, 0, 0, 0, keep | SWP_NOACTIVATE | SWP_HIDEWINDOW);
            return TRUE;
        case SW_SHOW: activate = true; break;
        case SW_SHOWNA: break;
        case SW_SHOWNOACTIVATE: shape = Shape::Restore; break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
        case SW_SHOWDEFAULT:
            shape = Shape::Restore;
            activate = true;
            break;
        case SW_SHOWMAXIMIZED:
            shape = Shape::Maximize;
            activate = true;
            break;
        case SW_SHOWMINIMIZED:
            shape = Shape::Minimize;
            activate = true;
            break;
        case SW_MINIMIZE:
            shape = Shape::Minimize;
            deactivate = true;
            break;
        case SW_SHOWMINNOACTIVE:
        case SW_FORCEMINIMIZE: shape = Shape::Minimize; break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
    }
    if (!wasVisible) CallProc(window, WM_SHOWWINDOW, TRUE, 0);

    const bool minimized = (style & WS_MINIMIZE) != 0, maximized = (style & WS_MAXIMIZE) != 0;
    RECT target{};
    bool reshape = false;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = Find(window);
        // WM_SHOWWINDOW may have run the window procedure, which can destroy the window.
        if (!w) return wasVisible;
        const POINT origin = ParentOrigin(*w);
        const RECT current{w->window.left - origin.x, w->window.top - origin.y, w->window.right - origin.x,
                           w->window.bottom - origin.y};
        if (shape == Shape::Restore && (minimized || maximized)) {
            // The style changes before Reposition runs, because the tracking check, the frame and
            // the WM_SIZE type there are all taken from it.
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            target = restore;
            reshape = true;
        } else if (shape == Shape::Maximize && !maximized) {
            // Saves only a normal rectangle. Going from (100, 100, 500, 400) to maximised and then
            // minimised keeps that rectangle, so restoring returns to it and not to the maximised
            // or off-screen one.
            if (!minimized) w->restore = current;
            w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            reshape = true;
        } else if (shape == Shape::Minimize && !minimized) {
            if (!maximized) w->restore = current;
            w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
            target = RECT{kMinimizedPosition, kMinimizedPosition, kMinimizedPosition + kMinimizedWidth,
                          kMinimizedPosition + kMinimizedHeight};
            reshape = true;
        }
        style = w->style;
    }
    if (reshape && shape == Shape::Maximize) {
        // A maximised child fills its parent's client area, given in parent coordinates as
        // Reposition expects.
        if (child) {
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            Window* w = Find(window);
            const Window* p = w ? Find(w->parent) : nullptr;
            if (p) target = RECT{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
        } else {
            const MINMAXINFO mm = QueryMinMaxInfo(window, style, exStyle);
            target = RECT{mm.ptMaxPosition.x, mm.ptMaxPosition.y, mm.ptMaxPosition.x + mm.ptMaxSize.x,
                          mm.ptMaxPosition.y + mm.ptMaxSize.y};
        }
    }
    const UINT showFlags = SWP_SHOWWINDOW | ((activate && !child) ? 0u : static_cast<UINT>(SWP_NOACTIVATE));
    if (reshape) {
        Reposition(window, nullptr, target.left, target.top, target.right - target.left, target.bottom - target.top,
                   SWP_NOZORDER | SWP_FRAMECHANGED | kForceSizeMessage | showFlags);
    } else {
        Reposition(window, nullptr, 0, 0, 0, 0, keep | showFlags);
    }
    // Reposition activates only a window it has just made visible, so one that was visible already
    // is activated here.
    if (activate && wasVisible && !child) ActivateWindow(window);
    // By now the window is minimised, and DeactivateIfActive hands activation to the highest
    // visible window of its thread that is not minimised, if there is one.
    if (deactivate) DeactivateIfActive(window);
    return wasVisible ? TRUE : FALSE;
}
