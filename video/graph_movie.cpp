#include "video/graph_movie.h"

HWND g_hGraphMovieHost = nullptr;

namespace {

constexpr char kEventWindowClass[] = "DsmWindow";

LRESULT CALLBACK EventWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

GraphMovie::~GraphMovie() {
    Release();
    if (m_hEventWindow) {
        DestroyWindow(m_hEventWindow);
        m_hEventWindow = nullptr;
        // The class names a procedure inside this module: it must not outlive it.
        UnregisterClassA(kEventWindowClass, m_hInstance);
    }
}

int GraphMovie::Init(HINSTANCE instance, HWND hostWindow) {
    m_hInstance = instance;
    g_hGraphMovieHost = hostWindow;
    // A view created again keeps its one event window.
    if (m_hEventWindow) return 1;
    WNDCLASSA wc{};
    wc.style = 0;
    wc.lpfnWndProc = EventWindowProc;
    wc.hInstance = instance;
    // The platform has no cursors (LoadCursorA): the class cursor stays unset.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = kEventWindowClass;
    RegisterClassA(&wc);
    m_hEventWindow = CreateWindowExA(0, kEventWindowClass, kEventWindowClass, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     instance, nullptr);
    return 1;
}

int GraphMovie::Release() {
    m_bLoop = 0;
    return 1;
}
