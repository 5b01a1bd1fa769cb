// Activation and keyboard focus on the one desktop. The active and focus
// windows are shared by all threads; each thread sees only its own (as
// GetActiveWindow and GetFocus answer on Windows).
#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Top-level windows of a thread, lock held.
std::vector<HWND> TopLevelWindowsOf(DWORD thread) {
    // Windows being destroyed are left out, so they are not told of a switch between threads.
    std::vector<HWND> list;
    for (auto& [h, w] : Windows())
        if (!w->parent && !w->destroying && w->thread == thread) list.push_back(h);
    return list;
}

// Works on handles gathered earlier under the lock, so the lock need not be held here and the
// window map may change while window procedures run.
void SendAll(const std::vector<HWND>& windows, UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND h : windows) SendNotify(h, message, wParam, lParam);
}

// Takes the focus from a window of `tree` (its top-level window), lock not held.
void DropFocusWithin(HWND tree) {
    HWND old = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        FocusState& f = Focus();
        if (!f.focus || !IsDescendant(tree, f.focus)) return;
        old = f.focus;
        // Cleared before the message goes out, so that GetFocus no longer names the old window
        // while its procedure handles WM_KILLFOCUS.
        f.focus = nullptr;
    }
    SendNotify(old, WM_KILLFOCUS, 0, 0);
}

// Hides windows of other threads and handles no longer in the map; needs the lock held.
HWND OwnOrNull(HWND window) {
    Window* w = Find(window);
    return w && w->thread == CurrentThread() ? window : nullptr;
}

}  // namespace

FocusState& Focus() {
    static auto* state = new FocusState;
    return *state;
}

// Records the change under the lock, then sends messages from local copies. The old window hears
// first, then the other windows of a thread that loses activation, then those of the thread that
// gains it, and the new window last.
void ActivateWindow(HWND window) {
    HWND top = nullptr, old = nullptr;
    DWORD oldThread = 0, newThread = 0;
    std::vector<HWND> losing, gaining;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        top = TopLevelOf(window);
        Window* w = Find(top);
        if (!w || w->destroying || top == DesktopHandle()) return;
        FocusState& f = Focus();
        f.foreground = top;
        if (f.active == top) return;
        old = f.active;
        // Must be set before any message goes out: DefWindowProcA answers WM_ACTIVATE with
        // SetFocus, which would call ActivateWindow again if the top-level window were not yet
        // recorded as active.
        f.active = top;
        newThread = w->thread;
        if (Window* o = Find(old)) oldThread = o->thread;
        // WM_ACTIVATEAPP goes out only when activation crosses threads; within one thread both
        // lists stay empty. With no old window oldThread is 0, and only the gaining side is told.
        if (oldThread != newThread) {
            if (oldThread) losing = TopLevelWindowsOf(oldThread);
            gaining = TopLevelWindowsOf(newThread);
        }
    }
    if (old) {
        SendNotify(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top));
        SendAll(losing, WM_ACTIVATEAPP, FALSE, static_cast<LPARAM>(newThread));
        DropFocusWithin(old);
    }
    SendAll(gaining, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(oldThread));
    SendNotify(top, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
}

void DeactivateIfActive(HWND window) {
    HWND next = nullptr;
    bool wasActive = false;
    std::vector<HWND> losing;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        FocusState& f = Focus();
        Window* w = Find(window);
        if (!w) return;
        wasActive = f.active == window;
        // A window that is not active still matters here if the focus lies in it or below it.
        if (!wasActive && (!f.focus || !IsDescendant(window, f.focus))) return;
        if (wasActive) {
            // Another visible window of the same thread takes over, the highest first.
            const auto& order = TopLevelOrder();
            for (auto it = order.rbegin(); it != order.rend() && !next; ++it) {
                Window* c = Find(*it);
                if (c && *it != window && !c->destroying && c->thread == w->thread && IsVisibleOnScreen(*c) &&
                    !(c->style & WS_MINIMIZE))
                    next = *it;
            }
            // With a successor, f.active is left alone, so that ActivateWindow still finds this
            // window as the old one and sends its deactivation messages. Only without a successor
            // is the state cleared here.
            if (!next) {
                f.active = nullptr;
                if (f.foreground == window) f.foreground = nullptr;
                losing = TopLevelWindowsOf(w->thread);
            }
        }
    }
    if (next) {
        ActivateWindow(next);
        return;
    }
    DropFocusWithin(window);
    if (wasActive) {
        SendNotify(window, WM_ACTIVATE, WA_INACTIVE, 0);
        SendAll(losing, WM_ACTIVATEAPP, FALSE, 0);
    }
}

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

KGRAPI HWND SetActiveWindow(HWND window) {
    HWND previous = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        // Null when the active window belongs to another thread, so passing a null window then
        // changes nothing.
        previous = OwnOrNull(Focus().active);
        if (window) {
            Window* w = FindChecked(window);
            if (!w) return nullptr;
            if (w->thread != CurrentThread()) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
        }
    }
    if (window)
        ActivateWindow(window);
    else if (previous)
        DeactivateIfActive(previous);
    return previous;
}

KGRAPI HWND GetActiveWindow() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return OwnOrNull(Focus().active);
}

// Unlike SetActiveWindow, this accepts windows of other threads.
KGRAPI BOOL SetForegroundWindow(HWND window) {
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        if (!FindChecked(window) || window == DesktopHandle()) return FALSE;
    }
    ActivateWindow(window);
    return TRUE;
}

KGRAPI HWND GetForegroundWindow() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return Focus().foreground;
}

KGRAPI HWND SetFocus(HWND window) {
    HWND old = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        old = OwnOrNull(Focus().focus);
        if (window) {
            Window* w = FindChecked(window);
            if (!w || window == DesktopHandle()) return nullptr;
            if (w->thread != CurrentThread()) {
                SetLastError(ERROR_ACCESS_DENIED);
                return nullptr;
            }
            if (Focus().focus == window) return window;
        } else if (!old) {
            return nullptr;
        }
    }
    if (!window) {
        {
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            Focus().focus = nullptr;
        }
        SendNotify(old, WM_KILLFOCUS, 0, 0);
        return old;
    }
    bool needsActivation = false;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        needsActivation = Focus().active != TopLevelOf(window);
    }
    if (needsActivation) ActivateWindow(window);
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        FocusState& f = Focus();
        // Activation ran window procedures, so the state is read again. For a child of an inactive
        // window, the default WM_ACTIVATE handling may already have focused the top-level window;
        // that window then becomes old, gets WM_KILLFOCUS and is returned.
        if (f.focus == window || !Find(window)) return old;
        old = f.focus;
        f.focus = window;
    }
    if (old) SendNotify(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    // The window can be called directly because it was checked above to belong to the calling
    // thread.
    CallProc(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

KGRAPI HWND GetFocus() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return OwnOrNull(Focus().focus);
}
