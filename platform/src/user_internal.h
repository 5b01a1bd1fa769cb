// The shared state of USER: window classes, windows and per-thread message
// queues. Everything here is used with StateLock() held, except the calls
// marked "without the lock", which may run window procedures.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform_internal.h"

namespace kgr::platform::user {

// ---- regions: lists of non-overlapping rectangles ----------------------
using Region = std::vector<RECT>;
bool RectEmpty(const RECT& r);
RECT Intersect(const RECT& a, const RECT& b);  // empty (0,0,0,0) when disjoint
void RegionSubtract(Region& region, const RECT& cut);
void RegionIntersect(Region& region, const RECT& clip);
void RegionAdd(Region& region, const RECT& add);
RECT RegionBounds(const Region& region);
void RegionOffset(Region& region, LONG dx, LONG dy);

// ---- classes -----------------------------------------------------------
struct WindowClass {
    std::string name;
    WORD atom = 0;
    HINSTANCE instance = nullptr;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int windowExtra = 0;
    HBRUSH background = nullptr;
    int windows = 0;  // live windows of this class
};
// By name (case-insensitive, or an atom as MAKEINTATOM) and instance; with
// anyInstance a class of another instance is taken when none of this one exists.
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance, bool anyInstance);

// ---- windows -----------------------------------------------------------
struct Window {
    HWND handle = nullptr;
    DWORD thread = 0;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HWND parent = nullptr;  // child windows only
    HWND owner = nullptr;   // top-level windows only
    LONG_PTR id = 0;        // GWL_ID: the menu argument of a child
    HINSTANCE instance = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;  // cbWndExtra bytes
    std::string text;
    RECT window{};  // screen coordinates
    RECT client{};  // screen coordinates
    RECT restore{};  // the rectangle before minimising or maximising (parent coordinates)
    Region update;  // client coordinates
    bool erase = false;
    bool destroying = false;
    std::vector<HWND> children;  // z order: later is higher
};

Window* Find(HWND handle);                // null when gone
Window* FindChecked(HWND handle);         // same, sets ERROR_INVALID_WINDOW_HANDLE
std::map<HWND, std::unique_ptr<Window>>& Windows();  // in creation order (handles grow)
std::vector<HWND>& TopLevelOrder();       // z order of top-level windows: later is higher, topmost last
HWND DesktopHandle();
bool IsVisibleOnScreen(const Window& w);  // it and all its parents have WS_VISIBLE
HWND TopLevelOf(HWND handle);
bool IsDescendant(HWND ancestor, HWND handle);  // handle is ancestor or below it
RECT ScreenRect();
// Gives a window its outer rectangle (screen) and recomputes the client area
// from its current style; moves the children along.
void PlaceWindow(Window& w, const RECT& outer, bool recomputeFrame);
// Frame widths the style gives: left, top, right, bottom insets of the client area.
RECT FrameInsets(DWORD style, DWORD exStyle, bool menu);
// Adds the area to the update region (client coordinates; null: all).
void InvalidateClient(Window& w, const RECT* rect, bool erase);
// Invalidates what other windows show of a screen area that `except` uncovered.
void ExposeScreenArea(const RECT& area, HWND except);
// Drops the window's own state (queues, focus); the map entry stays until Erase.
// Removes a window and everything below it at once, without messages.
void EraseWindowTree(HWND handle);
// A thread ended: its windows go with it, as on Windows.
void DestroyThreadWindows(DWORD thread);

// ---- focus and activation (user_focus.cpp) -----------------------------
struct FocusState {
    HWND active = nullptr;
    HWND focus = nullptr;
    HWND foreground = nullptr;
};
FocusState& Focus();
// Without the lock: activation messages go out.
void ActivateWindow(HWND window);
void DeactivateIfActive(HWND window);

// ---- queues (user_queue.cpp) -------------------------------------------
struct SentMessage {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    bool notify = false;  // nobody waits: the record belongs to the queue
    DWORD sender = 0;
};

struct ThreadQueue {
    DWORD thread = 0;
    bool alive = true;
    std::deque<MSG> posted;
    std::deque<SentMessage*> sent;
    bool quit = false;
    int quitCode = 0;
    // Key state seen by TranslateMessage.
    bool shift = false, control = false, alt = false, capsLock = false;
    // Woken whenever something arrives; guarded by its own mutex so that a
    // waiter can sleep without holding StateLock().
    std::mutex wakeMutex;
    std::condition_variable wake;
    std::uint64_t wakeCount = 0;
};

DWORD CurrentThread();
// The calling thread's queue, made on first use.
ThreadQueue& OwnQueue();
ThreadQueue* QueueOf(DWORD thread);  // null when the thread has none or has ended
void Wake(ThreadQueue& queue);
// Removes posted messages of a destroyed window.
void DropMessagesFor(HWND handle);
// Puts a message at the front of the calling thread's queue (TranslateMessage's WM_CHAR).
void PostToFront(const MSG& msg);
// Sends without waiting when the window belongs to another thread.
void SendNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Calls the window procedure. Without the lock.
LRESULT CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- metrics (user_metrics.cpp) ----------------------------------------
constexpr int kCaption = 23;
constexpr int kBorder = 1;
constexpr int kFixedFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kEdge = 2;
constexpr int kMenu = 19;
constexpr int kMinTrackWidth = 112;
constexpr int kMinTrackHeight = kCaption + 2 * kSizingFrame;
constexpr int kMaxTrackExtra = 12;  // the largest window is the screen plus this

// The default answer to WM_GETMINMAXINFO for a window of this style.
MINMAXINFO DefaultMinMaxInfo(DWORD style, DWORD exStyle);
// Asks the window (WM_GETMINMAXINFO) for its limits. Without the lock.
MINMAXINFO QueryMinMaxInfo(HWND window, DWORD style, DWORD exStyle);
// Top-level windows that Windows keeps within the tracking limits.
bool HasTrackingLimits(DWORD style);

}  // namespace kgr::platform::user
