/*
 * Registers the window class, creates the window and turns its messages into state the host can
 * poll. The pump dispatches queued messages to a static window procedure, which reaches the object
 * through one global pointer set by Create. The member Handle then offers each message to the
 * module, and only what the module does not claim updates the mouse and key state, the text log
 * and the close flag. Text and input therefore become visible to the host as a side effect of
 * dispatching.
 */
#include "host_window.h"

#include <cstring>

namespace kgr::host {

namespace {

constexpr char kClassName[] = "KroGr12Host";
// The procedure has no pointer of its own before WM_CREATE; there is one host window.
HostWindow* g_window = nullptr;

// A window whose painting nobody validates would make the pump spin; this
// bounds one pump.
constexpr int kMaxMessagesPerPump = 10000;

}  // namespace

bool HostWindow::Create(const ModuleExports* module, TextLog* texts, const std::string& title, int width, int height,
                        std::string& error) {
    module_ = module;
    texts_ = texts;
    // Set before CreateWindowExA, which already calls the window procedure while it runs; with a
    // null pointer here those first messages would go to DefWindowProcA and bypass the module.
    g_window = this;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &HostWindow::WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    // A class that is already registered counts as success, so a second Create in the same process
    // does not fail here.
    if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        error = "cannot register the host window class (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    DWORD style = WS_OVERLAPPEDWINDOW;
    RECT rect = {0, 0, width, height};
    // Grows the rectangle by the frame, so left and top may turn negative and the outer size is a
    // difference: with 8-pixel side borders, a width of 640 becomes left -8, right 648, and 656 is
    // passed on.
    AdjustWindowRectEx(&rect, style, FALSE, 0);
    window_ = CreateWindowExA(0, kClassName, title.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, rect.right - rect.left,
                              rect.bottom - rect.top, nullptr, nullptr, instance, nullptr);
    if (!window_) {
        error = "cannot create the host window (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    return true;
}

// DestroyWindow sends its last messages through Handle before it returns, so this object must
// still be alive. The class goes second because it cannot be unregistered while a window of it
// exists.
void HostWindow::Destroy() {
    if (window_) DestroyWindow(window_);
    window_ = nullptr;
    UnregisterClassA(kClassName, GetModuleHandleA(nullptr));
}

void HostWindow::PumpMessages() {
    MSG msg;
    for (int i = 0; i < kMaxMessagesPerPump && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        // WM_QUIT belongs to no window and cannot be dispatched; it is kept as a close request and
        // the rest of the queue is still drained.
        if (msg.message == WM_QUIT) {
            closed_ = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

LRESULT CALLBACK HostWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!g_window) return DefWindowProcA(window, message, wParam, lParam);
    return g_window->Handle(window, message, wParam, lParam);
}

LRESULT HostWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The module sees every message first; 1 means it has erased the background.
    if (module_ && module_->WndFunc && module_->WndFunc(window, message, wParam, lParam)) return 1;
    // Reached only when WndFunc returned 0 or no module is attached, so input the module claims
    // leaves mouse_ and keys_ unchanged.
    Observe(message, wParam, lParam);
    switch (message) {
    // wParam carries a pointer that is read during this call, and a null one is logged as an empty
    // text with its code.
    case KGR_WM_TEXT: {
        const char* text = reinterpret_cast<const char*>(wParam);
        if (texts_) texts_->Add(text ? std::string(text) : std::string(), lParam);
        return 0;
    }
    case WM_CLOSE:
        closed_ = true;
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

void HostWindow::Observe(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        // Client coordinates are signed 16-bit halves: while the mouse is captured, a point left
        // of the window can arrive as 0xFFFB, which has to become -5 and not 65531.
        mouse_.x = static_cast<SHORT>(LOWORD(lParam));
        mouse_.y = static_cast<SHORT>(HIWORD(lParam));
        // wParam also carries the Shift and Ctrl bits, which the mask drops.
        mouse_.buttons = static_cast<unsigned>(wParam) & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON);
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (wParam < 256) keys_[wParam] = true;
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (wParam < 256) keys_[wParam] = false;
        break;
    case WM_ACTIVATE:
        // Keys released while another window had the focus never arrive.
        if (LOWORD(wParam) == WA_INACTIVE) std::memset(keys_, 0, sizeof keys_);
        break;
    default:
        break;
    }
}

}  // namespace kgr::host
