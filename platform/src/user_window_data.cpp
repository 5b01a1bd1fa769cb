// What a window stores: its longs (style, extended style, procedure, user
// data, id, extra bytes) and its text. Changing the style changes no
// rectangle: the frame follows at the next SetWindowPos or MoveWindow.
#include <cstring>

#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Indices whose value is a pointer or handle, which the LONG calls have to treat apart.
bool IsPointerIndex(int index) { return index == GWL_WNDPROC || index == GWL_HINSTANCE || index == GWL_HWNDPARENT; }

// The sign is tested before the cast, since a negative index would turn into a huge one. With 8
// extra bytes, a 4-byte value fits at index 4 but not at 5.
bool ExtraFits(const Window& w, int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) + size <= w.extra.size();
}

// Reads a long; false when the index is not one of this window.
bool ReadLong(const Window& w, int index, std::size_t size, LONG_PTR* value) {
    switch (index) {
        case GWL_WNDPROC: *value = reinterpret_cast<LONG_PTR>(w.proc); return true;
        case GWL_HINSTANCE: *value = reinterpret_cast<LONG_PTR>(w.instance); return true;
        case GWL_HWNDPARENT:
            *value = reinterpret_cast<LONG_PTR>((w.style & WS_CHILD) ? w.parent : w.owner);
            return true;
        case GWL_ID: *value = w.id; return true;
        // Going through LONG extends the sign, so style 0x80000000 reads as a negative number in
        // both the LONG and the pointer-sized call.
        case GWL_STYLE: *value = static_cast<LONG>(w.style); return true;
        case GWL_EXSTYLE: *value = static_cast<LONG>(w.exStyle); return true;
        case GWL_USERDATA: *value = w.userData; return true;
        default: break;
    }
    if (!ExtraFits(w, index, size)) return false;
    if (size == sizeof(LONG)) {
        LONG v;
        // Copied bytewise because an index need not be aligned for the type.
        std::memcpy(&v, w.extra.data() + index, sizeof v);
        *value = v;
    } else {
        std::memcpy(value, w.extra.data() + index, sizeof *value);
    }
    return true;
}

// Accepts the same indices as ReadLong, so once Set has read the old value, the write to the same
// index succeeds too.
bool WriteLong(Window& w, int index, std::size_t size, LONG_PTR value) {
    switch (index) {
        // Takes effect with the next message, as CallProc fetches the procedure anew each time.
        case GWL_WNDPROC: w.proc = reinterpret_cast<WNDPROC>(value); return true;
        case GWL_HINSTANCE: w.instance = reinterpret_cast<HINSTANCE>(value); return true;
        case GWL_HWNDPARENT:
            // Sets the owner of a top-level window; a child keeps its parent.
            if (!(w.style & WS_CHILD)) {
                HWND owner = reinterpret_cast<HWND>(value);
                // An owner is always a top-level window: a child handle is replaced by its
                // top-level window, and an unknown handle means no owner.
                w.owner = owner && Find(owner) ? TopLevelOf(owner) : nullptr;
                // Naming the window itself or one of its own children leads back to this window,
                // which cannot own itself.
                if (w.owner == w.handle) w.owner = nullptr;
            }
            return true;
        case GWL_ID: w.id = value; return true;
        case GWL_STYLE: w.style = static_cast<DWORD>(value); return true;
        case GWL_EXSTYLE: w.exStyle = static_cast<DWORD>(value); return true;
        case GWL_USERDATA: w.userData = value; return true;
        default: break;
    }
    if (!ExtraFits(w, index, size)) return false;
    if (size == sizeof(LONG)) {
        // Only the low part of the value is stored, and the extra bytes after it keep their
        // content.
        const LONG v = static_cast<LONG>(value);
        std::memcpy(w.extra.data() + index, &v, sizeof v);
    } else {
        std::memcpy(w.extra.data() + index, &value, sizeof value);
    }
    return true;
}

bool Get(HWND window, int index, std::size_t size, LONG_PTR* value) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w) return false;
    // Callers start with 0 in `value`, which is what they return when the index is refused.
    if (!ReadLong(*w, index, size, value)) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    return true;
}

// Reads and writes under one lock, so `previous` is exactly the value that was replaced. The
// desktop window can be read but not changed.
bool Set(HWND window, int index, std::size_t size, LONG_PTR value, LONG_PTR* previous) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w) return false;
    if (window == DesktopHandle()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    if (!ReadLong(*w, index, size, previous) || !WriteLong(*w, index, size, value)) {
        SetLastError(ERROR_INVALID_INDEX);
        return false;
    }
    return true;
}

}  // namespace

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

// A LONG cannot carry a pointer of this platform: the pointer-sized indices
// fail here unless the value fits, as on 64-bit Windows; use the Ptr calls.
KGRAPI LONG GetWindowLongA(HWND window, int index) {
    LONG_PTR value = 0;
    if (!Get(window, index, sizeof(LONG), &value)) return 0;
    // The value is refused if it changes when narrowed: 0x1000 passes, 0x100000000 would become 0
    // and fails.
    if (IsPointerIndex(index) && value != static_cast<LONG>(value)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    return static_cast<LONG>(value);
}

// A result of 0 may be the old value or a failure. Pointer indices are refused before anything is
// changed.
KGRAPI LONG SetWindowLongA(HWND window, int index, LONG value) {
    if (IsPointerIndex(index)) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG_PTR previous = 0;
    if (!Set(window, index, sizeof(LONG), value, &previous)) return 0;
    return static_cast<LONG>(previous);
}

KGRAPI LONG_PTR GetWindowLongPtrA(HWND window, int index) {
    LONG_PTR value = 0;
    return Get(window, index, sizeof(LONG_PTR), &value) ? value : 0;
}

// In the extra bytes this covers a whole LONG_PTR, so index plus that size must fit, and two such
// values must lie at least that far apart.
KGRAPI LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value) {
    LONG_PTR previous = 0;
    return Set(window, index, sizeof(LONG_PTR), value, &previous) ? previous : 0;
}

KGRAPI BOOL SetWindowTextA(HWND window, LPCSTR text) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // The text is set by the window's procedure through WM_SETTEXT, on the owner's thread.
    // SendMessageA waits for the answer, so the caller's string need not outlive this call. A null
    // text counts as empty.
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

KGRAPI int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (!buffer || bufferSize <= 0) return 0;
    // Ends the string first, so the buffer holds an empty text even if no procedure fills it.
    buffer[0] = '\0';
    return static_cast<int>(
        SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize), reinterpret_cast<LPARAM>(buffer)));
}

// The length is whatever the procedure answers to WM_GETTEXTLENGTH, so a window that handles its
// text itself decides it.
KGRAPI int GetWindowTextLengthA(HWND window) {
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}
