// Windows: creation with its messages (WM_GETMINMAXINFO, WM_NCCREATE,
// WM_CREATE, WM_SIZE, WM_MOVE), destruction (WM_DESTROY parent first,
// WM_NCDESTROY children first), and the relations between windows.
#include <unistd.h>

#include <algorithm>

#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Handles grow and are never used twice, so a stale one stays invalid.
HWND NextHandle() {
    // The counter grows before it is used, so the first window gets 0x20010 and the next 0x20020,
    // well above the desktop's 0x10010. It has no lock of its own; CreateWindowExA calls this
    // while holding StateLock.
    static std::uintptr_t next = 0x20000;
    next += 0x10;
    return reinterpret_cast<HWND>(next);
}

const HWND kDesktop = reinterpret_cast<HWND>(std::uintptr_t{0x10010});

// The desktop lives outside Windows(), so loops over that map do not meet it. Its rectangles are
// refreshed on each call and so follow a change of display mode.
Window& DesktopWindow() {
    static auto* desktop = [] {
        auto* w = new Window;
        w->handle = kDesktop;
        w->thread = 0;
        w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
        return w;
    }();
    desktop->window = desktop->client = ScreenRect();
    return *desktop;
}

// Coordinates stay far from the 32-bit limits so that offsets cannot overflow.
constexpr LONG kCoordinateLimit = 1 << 28;
LONG Clamp(long long v) { return static_cast<LONG>(std::clamp<long long>(v, -kCoordinateLimit, kCoordinateLimit)); }

// A window whose parent can no longer be found has no list to leave; without the early return it
// would be looked up in the top-level order instead.
void RemoveFromOrder(Window& w) {
    Window* parent = Find(w.parent);
    if (w.parent && !parent) return;
    auto& order = parent ? parent->children : TopLevelOrder();
    order.erase(std::remove(order.begin(), order.end(), w.handle), order.end());
}

// Lists a window before its children, so walking the result backwards meets children first.
// Handles are stored rather than pointers because callers look them up again after windows may
// have gone.
void CollectTree(HWND handle, std::vector<HWND>& preOrder) {
    Window* w = Find(handle);
    if (!w) return;
    preOrder.push_back(handle);
    for (HWND c : w->children) CollectTree(c, preOrder);
}

}  // namespace

// The map is never freed, so it stays usable while static objects are torn down. Each Window sits
// behind a unique_ptr and keeps its address when others are added.
std::map<HWND, std::unique_ptr<Window>>& Windows() {
    static auto* windows = new std::map<HWND, std::unique_ptr<Window>>;
    return *windows;
}

// Runs from the lowest window to the frontmost, with topmost windows inserted at the tail. Each
// handle in it must also be in Windows(), since CreateWindowExA dereferences Find's result for the
// entries.
std::vector<HWND>& TopLevelOrder() {
    static auto* order = new std::vector<HWND>;
    return *order;
}

HWND DesktopHandle() { return kDesktop; }

// The pointer is good until EraseWindowTree frees the window, so it must not be kept across a
// release of StateLock or a call into a window procedure.
Window* Find(HWND handle) {
    if (!handle) return nullptr;
    if (handle == kDesktop) return &DesktopWindow();
    auto it = Windows().find(handle);
    return it == Windows().end() ? nullptr : it->second.get();
}

Window* FindChecked(HWND handle) {
    Window* w = Find(handle);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

// One hidden ancestor hides the window. The walk ends at a top-level window, whose parent is null;
// owners play no part.
bool IsVisibleOnScreen(const Window& w) {
    for (const Window* p = &w; p; p = Find(p->parent))
        if (!(p->style & WS_VISIBLE)) return false;
    return true;
}

HWND TopLevelOf(HWND handle) {
    Window* w = Find(handle);
    while (w && w->parent) w = Find(w->parent);
    return w ? w->handle : nullptr;
}

// A window counts as its own descendant. Top-level windows have a null parent, so the desktop is
// not found as their ancestor.
bool IsDescendant(HWND ancestor, HWND handle) {
    for (Window* w = Find(handle); w; w = Find(w->parent))
        if (w->handle == ancestor) return true;
    return false;
}

RECT ScreenRect() {
    const DisplayMode mode = CurrentDisplayMode();
    return RECT{0, 0, static_cast<LONG>(mode.width), static_cast<LONG>(mode.height)};
}

// Moves a window to an outer rectangle in screen coordinates and carries its descendants along. It
// takes no lock and sends no messages; the callers here hold StateLock.
void PlaceWindow(Window& w, const RECT& outerIn, bool recomputeFrame) {
    RECT outer{Clamp(outerIn.left), Clamp(outerIn.top), Clamp(outerIn.right), Clamp(outerIn.bottom)};
    // An inverted rectangle collapses to zero size at its left or top edge, which also keeps the
    // bounds of the clamps below in order.
    outer.right = std::max(outer.right, outer.left);
    outer.bottom = std::max(outer.bottom, outer.top);
    RECT insets;
    if (recomputeFrame) {
        insets = FrameInsets(w.style, w.exStyle, false);
    } else {
        // Without a recompute the frame is measured from the stored rectangles: a window at 100
        // with its client at 108 keeps a left inset of 8.
        insets = RECT{w.client.left - w.window.left, w.client.top - w.window.top, w.window.right - w.client.right,
                      w.window.bottom - w.client.bottom};
    }
    RECT client{outer.left + insets.left, outer.top + insets.top, outer.right - insets.right,
                outer.bottom - insets.bottom};
    // A minimised window shows no client area.
    if (w.style & WS_MINIMIZE) client = RECT{outer.left, outer.top, outer.left, outer.top};
    // A window smaller than its frame has an empty client area inside the frame.
    client.left = std::min(client.left, outer.right);
    client.top = std::min(client.top, outer.bottom);
    // With an outer width of 10 and insets of 8 on both sides, left is 8 and right would be 2; the
    // clamp to 8..10 makes it 8, an empty client. The minimum taken on left above keeps the lower
    // bound from passing the upper one.
    client.right = std::clamp(client.right, client.left, outer.right);
    client.bottom = std::clamp(client.bottom, client.top, outer.bottom);
    // The shift and the old size must be taken before the stored rectangles are overwritten.
    const LONG dx = client.left - w.client.left, dy = client.top - w.client.top;
    const LONG oldWidth = w.client.right - w.client.left, oldHeight = w.client.bottom - w.client.top;
    w.window = outer;
    w.client = client;
    // The update region stays where it was on the client area, cut to its new size.
    if (client.right - client.left != oldWidth || client.bottom - client.top != oldHeight)
        RegionIntersect(w.update, RECT{0, 0, client.right - client.left, client.bottom - client.top});
    // Children hang on the client origin, so a resize at the right or bottom edge leaves them in
    // place.
    if (dx == 0 && dy == 0) return;
    std::vector<HWND> below;
    // Descendants store screen coordinates too, so the whole subtree has to shift, not just the
    // direct children.
    for (HWND c : w.children) CollectTree(c, below);
    for (HWND h : below) {
        Window* c = Find(h);
        OffsetRect(&c->window, dx, dy);
        OffsetRect(&c->client, dx, dy);
    }
}

// Removes the records of a window and its descendants without sending any message. Going children
// first means each one still finds its parent's list when it leaves it.
void EraseWindowTree(HWND handle) {
    std::vector<HWND> tree;
    CollectTree(handle, tree);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        Window* w = Find(*it);
        if (!w) continue;
        RemoveFromOrder(*w);
        w->cls->windows--;
        DropMessagesFor(w->handle);
        FocusState& f = Focus();
        if (f.active == w->handle) f.active = nullptr;
        if (f.focus == w->handle) f.focus = nullptr;
        if (f.foreground == w->handle) f.foreground = nullptr;
        // Windows owned by this one survive here and merely lose their owner, so no stale handle
        // stays behind.
        for (auto& [h, other] : Windows())
            if (other->owner == w->handle) other->owner = nullptr;
        // This frees the Window, so it has to come after the last use of w.
        Windows().erase(*it);
    }
}

// Handles are gathered first because erasing inside the loop would invalidate the map iterator.
// The later Find skips windows already erased as descendants of an earlier one. No WM_DESTROY or
// WM_NCDESTROY is sent on this path.
void DestroyThreadWindows(DWORD thread) {
    std::vector<HWND> mine;
    for (auto& [h, w] : Windows())
        if (w->thread == thread) mine.push_back(h);
    for (HWND h : mine)
        if (Find(h)) EraseWindowTree(h);
}

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

// Registers the window under the lock, then calls its procedure outside these locked blocks. The
// procedure may move or destroy the window, so each later stage looks the handle up again instead
// of keeping a pointer.
KGRAPI HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                            int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    OwnQueue();
    // The caller's style is kept for CREATESTRUCTA and for the final ShowWindow, since the stored
    // style loses its show bits.
    const DWORD requested = style;
    HWND handle = nullptr;
    bool limits = false;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        std::shared_ptr<WindowClass> cls = FindClass(className, instance, true);
        if (!cls) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        if (parent == DesktopHandle()) parent = nullptr;
        Window* parentWindow = nullptr;
        if (parent) {
            parentWindow = FindChecked(parent);
            // DestroyWindow has already listed the tree of a parent being destroyed, so a child
            // added now would miss its destruction messages.
            if (!parentWindow || parentWindow->destroying) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return nullptr;
            }
        } else if (style & WS_CHILD) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return nullptr;
        }
        // Overlapped windows always have a caption and clip their siblings.
        if (!(style & (WS_CHILD | WS_POPUP))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
        // The window stays hidden during WM_NCCREATE and WM_CREATE; these states are applied by
        // ShowWindow at the end.
        style &= ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);

        auto w = std::make_unique<Window>();
        w->handle = handle = NextHandle();
        w->thread = CurrentThread();
        w->cls = cls;
        w->proc = cls->proc;
        w->style = style;
        w->exStyle = exStyle;
        w->instance = instance;
        w->extra.assign(static_cast<std::size_t>(cls->windowExtra), 0);
        const bool child = (style & WS_CHILD) != 0;
        if (child) {
            w->parent = parent;
            // For a child window the menu argument carries its numeric id.
            w->id = reinterpret_cast<LONG_PTR>(menu);
        } else if (parent) {
            // Naming a child window as parent makes its top-level ancestor the owner.
            w->owner = TopLevelOf(parent);
        }
        // CW_USEDEFAULT gives overlapped windows a default place and size, others zero.
        const bool overlapped = !(style & (WS_CHILD | WS_POPUP));
        const RECT screen = ScreenRect();
        if (x == CW_USEDEFAULT) x = y = 0;
        // A default width also discards the given height. On a 1024 by 768 screen an overlapped
        // window starts at 768 by 576, before size limits apply.
        if (width == CW_USEDEFAULT) {
            width = overlapped ? (screen.right - screen.left) * 3 / 4 : 0;
            height = overlapped ? (screen.bottom - screen.top) * 3 / 4 : 0;
        }
        width = std::max(width, 0);
        height = std::max(height, 0);
        const POINT origin = parentWindow ? POINT{parentWindow->client.left, parentWindow->client.top} : POINT{0, 0};
        // The sums are done in 64 bits because an origin plus a large x could overflow before
        // Clamp sees it.
        const long long left = static_cast<long long>(origin.x) + x, top = static_cast<long long>(origin.y) + y;
        w->window = w->client = RECT{Clamp(left), Clamp(top), Clamp(left), Clamp(top)};
        PlaceWindow(*w, RECT{Clamp(left), Clamp(top), Clamp(left + width), Clamp(top + height)}, true);
        w->restore = RECT{x, y, x + width, y + height};
        cls->windows++;
        if (child) {
            parentWindow->children.push_back(handle);
        } else {
            auto& order = TopLevelOrder();
            // A normal window goes just below the first topmost one: normal, topmost becomes
            // normal, new, topmost. A topmost window, or any window when none is topmost, goes to
            // the end.
            auto firstTopmost = (exStyle & WS_EX_TOPMOST)
                                    ? order.end()
                                    : std::find_if(order.begin(), order.end(), [](HWND h) {
                                          return (Find(h)->exStyle & WS_EX_TOPMOST) != 0;
                                      });
            order.insert(firstTopmost, handle);
        }
        Windows()[handle] = std::move(w);
        limits = HasTrackingLimits(style);
    }

    if (limits) {
        const MINMAXINFO mm = QueryMinMaxInfo(handle, style, exStyle);
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        if (Window* w = Find(handle)) {
            RECT r = w->window;
            // std::clamp needs ordered bounds, and a procedure may report a maximum below its
            // minimum. With minimum 300 and maximum 200 both bounds become 300.
            const LONG cx = std::clamp(r.right - r.left, mm.ptMinTrackSize.x, std::max(mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x));
            const LONG cy = std::clamp(r.bottom - r.top, mm.ptMinTrackSize.y, std::max(mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y));
            PlaceWindow(*w, RECT{r.left, r.top, r.left + cx, r.top + cy}, true);
        }
    }

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.style = static_cast<LONG>(requested);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = Find(handle);
        if (!w) return nullptr;
        const RECT r = w->window;
        // The position is reported relative to the parent's client area: a child at 60,100 in a
        // parent whose client starts at 50,80 gets 10,20.
        const RECT origin = w->parent ? Find(w->parent)->client : RECT{0, 0, 0, 0};
        cs.x = r.left - origin.left;
        cs.y = r.top - origin.top;
        cs.cx = r.right - r.left;
        cs.cy = r.bottom - r.top;
    }
    // The two creation messages refuse differently: WM_NCCREATE with zero, WM_CREATE with -1.
    // Either way DestroyWindow runs, so the procedure also receives the destruction messages.
    if (!CallProc(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (CallProc(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    LPARAM sizeParam = 0, moveParam = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = Find(handle);
        if (!w || w->destroying) return nullptr;
        const RECT origin = w->parent ? Find(w->parent)->client : RECT{0, 0, 0, 0};
        // Read after WM_CREATE, which may have resized the window. The width goes in the low 16
        // bits and the height in the high ones: 640 by 480 gives 0x01E00280.
        sizeParam = MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top);
        moveParam = MAKELPARAM(w->client.left - origin.left, w->client.top - origin.top);
    }
    CallProc(handle, WM_SIZE, SIZE_RESTORED, sizeParam);
    CallProc(handle, WM_MOVE, 0, moveParam);
    if (requested & WS_VISIBLE) {
        // Minimised wins when both state bits are set. A child is shown with SW_SHOWNA, which does
        // not activate it.
        const int show = (requested & WS_MINIMIZE)   ? SW_SHOWMINIMIZED
                         : (requested & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED
                         : (requested & WS_CHILD)    ? SW_SHOWNA
                                                     : SW_SHOW;
        ShowWindow(handle, show);
    }
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = Find(handle);
    return w && !w->destroying ? handle : nullptr;
}

// Marks the tree, destroys owned windows, gives up activation, exposes the area and sends the
// messages before erasing any record, so handlers can still use the handles.
KGRAPI BOOL DestroyWindow(HWND window) {
    std::vector<HWND> tree, owned;
    bool wasVisible = false;
    RECT area{};
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = FindChecked(window);
        if (!w) return FALSE;
        if (window == DesktopHandle() || w->thread != CurrentThread()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        // A handler that calls DestroyWindow again on a window already going away gets success,
        // and the messages are not sent twice.
        if (w->destroying) return TRUE;
        CollectTree(window, tree);
        for (HWND h : tree) Find(h)->destroying = true;
        for (auto& [h, other] : Windows())
            if (other->owner == window && !other->destroying) owned.push_back(h);
        // Visibility has to be read before WS_VISIBLE is cleared below, or nothing would be
        // exposed.
        wasVisible = IsVisibleOnScreen(*w);
        area = w->window;
        w->style &= ~WS_VISIBLE;
    }
    // An owned window of another thread refuses with ERROR_ACCESS_DENIED and lives on;
    // EraseWindowTree later clears its owner.
    for (HWND h : owned) DestroyWindow(h);
    for (HWND h : tree) DeactivateIfActive(h);
    if (wasVisible) {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        ExposeScreenArea(area, window);
    }
    // For a parent, child and grandchild, WM_DESTROY arrives in that order and WM_NCDESTROY in the
    // reverse.
    for (HWND h : tree) CallProc(h, WM_DESTROY, 0, 0);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) CallProc(*it, WM_NCDESTROY, 0, 0);
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    if (Find(window)) EraseWindowTree(window);
    return TRUE;
}

// Still TRUE inside WM_DESTROY and WM_NCDESTROY handlers, because the record is erased after them.
// The desktop counts as a window too.
KGRAPI BOOL IsWindow(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return Find(window) ? TRUE : FALSE;
}

KGRAPI BOOL IsWindowVisible(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = Find(window);
    return w && IsVisibleOnScreen(*w) ? TRUE : FALSE;
}

// A child's parent, or the owner of a pop-up window, as Windows answers.
KGRAPI HWND GetParent(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    return (w->style & WS_POPUP) ? w->owner : nullptr;
}

KGRAPI HWND GetDesktopWindow() { return DesktopHandle(); }

// All windows belong to this process, so its own id is the answer. On an unknown handle processId
// is left untouched; the desktop returns thread 0 but does fill it in.
KGRAPI DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return w->thread;
}
