/*
 * Opens a window, hands it to a new global GraphicsSystem and collects the texts that arrive at
 * its window procedure. The list and the system are both global, so two catchers alive at once
 * would disturb each other.
 */
#include "report_catcher.h"

#include "display/graphics_system.h"
#include "plugin/module_api.h"
#include "plugin/module_state.h"

namespace {

std::vector<CaughtText> g_caught;

LRESULT CALLBACK CatcherProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == KGR_WM_TEXT) {
        // The string copies the text during the call, so the sender's buffer need not outlive it.
        g_caught.push_back({reinterpret_cast<const char*>(wParam), lParam});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ReportCatcher::ReportCatcher() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CatcherProc;
    windowClass.lpszClassName = "ImagestoreTestHost";
    // The result is ignored: from the second catcher in a process on, the class is already
    // registered.
    RegisterClassA(&windowClass);
    m_window = CreateWindowExA(0, "ImagestoreTestHost", "test host", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, nullptr,
                               nullptr, nullptr, nullptr);
    g_pGraphicsSystem = new GraphicsSystem;
    g_pGraphicsSystem->m_hWnd = m_window;
    g_caught.clear();
}

ReportCatcher::~ReportCatcher() {
    delete g_pGraphicsSystem;
    g_pGraphicsSystem = nullptr;
    DestroyWindow(m_window);
    g_caught.clear();
}

std::vector<CaughtText> ReportCatcher::Take() {
    std::vector<CaughtText> texts;
    texts.swap(g_caught);
    return texts;
}
