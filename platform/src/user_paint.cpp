// Invalidation and painting: each window keeps an update region (client
// coordinates) and whether its background needs erasing; the queue turns a
// non-empty region into WM_PAINT, and BeginPaint erases and validates it.
#include <cstdint>

#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Windows have no device context of their own here (drawing goes through
// surfaces); BeginPaint hands out a token that GDI refuses as unknown.
HDC PaintToken(HWND window) { return reinterpret_cast<HDC>(reinterpret_cast<std::uintptr_t>(window) + 1); }

}  // namespace

// Callers hold the state lock. The rectangle is in client coordinates and is cut to the client
// area; null means all of it. The erase flag is only ever set here, so a later call without erase
// keeps an erase that is still due.
void InvalidateClient(Window& w, const RECT* rect, bool erase) {
    const RECT whole{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
    const RECT area = rect ? Intersect(*rect, whole) : whole;
    if (RectEmpty(area)) return;
    RegionAdd(w.update, area);
    if (erase) w.erase = true;
    // No message is posted: the wake makes a thread waiting in GetMessageA look again, and Take
    // then finds the region.
    if (ThreadQueue* q = QueueOf(w.thread)) Wake(*q);
}

// Takes screen coordinates and shifts the overlap into each window's own. For a client area
// starting at (100,50), the area (120,60,200,90) becomes (20,10,100,40). Windows under `except`
// are left out.
void ExposeScreenArea(const RECT& area, HWND except) {
    for (auto& [handle, w] : Windows()) {
        if (IsDescendant(except, handle) || w->destroying || !IsVisibleOnScreen(*w)) continue;
        RECT part = Intersect(area, w->client);
        if (RectEmpty(part)) continue;
        OffsetRect(&part, -w->client.left, -w->client.top);
        InvalidateClient(*w, &part, true);
    }
}

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

KGRAPI BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    if (!window || window == DesktopHandle()) {
        // The whole desktop: every top-level window.
        for (auto& [handle, w] : Windows())
            if (!w->parent && !w->destroying) InvalidateClient(*w, nullptr, true);
        return TRUE;
    }
    Window* w = FindChecked(window);
    if (!w) return FALSE;
    InvalidateClient(*w, rect, erase != FALSE);
    return TRUE;
}

KGRAPI BOOL ValidateRect(HWND window, LPCRECT rect) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w) return FALSE;
    if (rect)
        RegionSubtract(w->update, *rect);
    else
        w->update.clear();
    // An erase is due only while something is invalid; after a partial validation the flag stays
    // for the rest.
    if (w->update.empty()) w->erase = false;
    return TRUE;
}

KGRAPI BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
    RECT bounds{};
    bool needsErase = false;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = FindChecked(window);
        if (!w) return FALSE;
        bounds = RegionBounds(w->update);
        needsErase = erase && w->erase && !w->update.empty();
        // Cleared before the call, so that a BeginPaint inside the procedure does not erase a
        // second time. The update region itself stays as it is.
        if (needsErase) w->erase = false;
    }
    if (rect) *rect = bounds;
    if (needsErase && !CallProc(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(PaintToken(window)), 0)) {
        // Not erased: BeginPaint still reports it.
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        // Looked up again, because the procedure ran without the lock and may have destroyed the
        // window.
        if (Window* w = Find(window)) w->erase = true;
    }
    return RectEmpty(bounds) ? FALSE : TRUE;
}

// Calls the procedure directly, ahead of whatever is still queued. With nothing to paint, or a
// window that is not on the screen, it succeeds without a call.
KGRAPI BOOL UpdateWindow(HWND window) {
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = FindChecked(window);
        if (!w) return FALSE;
        if (w->update.empty() || !IsVisibleOnScreen(*w)) return TRUE;
    }
    CallProc(window, WM_PAINT, 0, 0);
    return TRUE;
}

KGRAPI HDC BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    if (!paint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    *paint = PAINTSTRUCT{};
    bool erase = false;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = FindChecked(window);
        if (!w) return nullptr;
        paint->rcPaint = RegionBounds(w->update);
        erase = w->erase;
        // Emptied before the erase call, so that anything invalidated during it counts for the
        // next paint. A region left non-empty would make Take produce WM_PAINT again and again.
        w->update.clear();
        w->erase = false;
    }
    const HDC dc = PaintToken(window);
    paint->hdc = dc;
    // TRUE only when an erase was due and the procedure returned 0 for WM_ERASEBKGND, which leaves
    // the erasing to the caller.
    paint->fErase = erase && !CallProc(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? TRUE : FALSE;
    return dc;
}

// There is nothing to release: BeginPaint has already validated the region, and the token owns no
// resource.
KGRAPI BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return Find(window) && paint ? TRUE : FALSE;
}
