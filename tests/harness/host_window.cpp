/*
 * Gives tests a real top-level window that plays the host of the module. Its window procedure
 * records each KGR_WM_TEXT, offers every message to the forwarded function if one is set, and then
 * falls back to the default procedure. Texts gather in one shared list until TakeHostTexts empties
 * it. The fixture creates the window, pumps and clears before a test, and undoes this afterwards.
 */
#include "host_window.h"

#include "call_context.h"
#include "message_boxes.h"

namespace kgrtest {
namespace {

constexpr char kHostClass[] = "KgrTestHost";
WndFunc_t g_wndFunc = nullptr;
std::vector<HostText> g_texts;

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == KGR_WM_TEXT) {
        const char* text = reinterpret_cast<const char*>(wParam);
        // The text is copied while the message is handled, since the sender may reuse its buffer;
        // the raw pointer is kept beside it, and a null text becomes an empty string.
        g_texts.push_back({text ? std::string(text) : std::string(), lParam, text});
    }
    // A host lets the module see every message of its main window first.
    int handled = g_wndFunc ? g_wndFunc(window, message, wParam, lParam) : 0;
    // Only a claimed erase stops here; for other messages the module's result is dropped and the
    // default procedure still runs.
    if (message == WM_ERASEBKGND && handled) return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterHostClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA wc{};
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kHostClass;
    registered = RegisterClassA(&wc) != 0;
}

}  // namespace

void SetForwardedWndFunc(WndFunc_t wndFunc) { g_wndFunc = wndFunc; }

std::vector<HostText> TakeHostTexts() {
    std::vector<HostText> texts;
    texts.swap(g_texts);
    return texts;
}

void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

HWND CreateHostWindow(int clientWidth, int clientHeight) {
    RegisterHostClass();
    RECT r{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return CreateWindowExA(0, kHostClass, "test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void HostWindowTest::SetUp() {
    // Keeps the program's accessors linked in (and so exported).
    ASSERT_NE(HostAccessorTable()[0], nullptr);
    m_hWnd = CreateHostWindow();
    ASSERT_NE(m_hWnd, nullptr) << "the platform cannot create windows";
    PumpMessages();
    TakeHostTexts();
    ClearMessageBoxes();
}

void HostWindowTest::TearDown() {
    // Detached first, so that the messages of DestroyWindow no longer reach the module.
    SetForwardedWndFunc(nullptr);
    if (m_hWnd) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    PumpMessages();
    TakeHostTexts();
    ClearMessageBoxes();
}

}  // namespace kgrtest
