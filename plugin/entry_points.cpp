// The exports the host calls besides the script functions.
#include <new>

#include <kgrwin/windows.h>

#include "display/graphics_system.h"
#include "display/window_messages.h"
#include "plugin/exports.h"
#include "plugin/host_accessors.h"
#include "plugin/module_api.h"
#include "plugin/module_state.h"

namespace {

void DestroyGraphicsSystem() {
    delete g_pGraphicsSystem;
    g_pGraphicsSystem = nullptr;
}

}  // namespace

KGR_EXPORT int InitFunc(HWND hostWindow, HINSTANCE instance, HMODULE hostModule) {
    // Accessors of an earlier host must not outlive a failed start.
    ForgetHostAccessors();
    CoInitialize(nullptr);
    // Child windows (the filter-graph movie's video window) must not be painted over.
    LONG style = GetWindowLongA(hostWindow, GWL_STYLE);
    SetWindowLongA(hostWindow, GWL_STYLE, style | static_cast<LONG>(WS_CLIPCHILDREN));

    // A second InitFunc without EndFunc replaces the first system rather than leaking it.
    DestroyGraphicsSystem();
    g_pGraphicsSystem = new (std::nothrow) GraphicsSystem;
    if (!g_pGraphicsSystem) return 0;
    g_pGraphicsSystem->m_hWnd = hostWindow;
    g_pGraphicsSystem->m_hInstance = instance;
    g_bReady = 1;
    GetWindowRect(hostWindow, &g_pGraphicsSystem->m_rcWindow);
    if (!g_pGraphicsSystem->InitDirectDraw()) return 0;
    return ResolveHostAccessors(hostModule);
}

KGR_EXPORT void EndFunc() {
    g_bReady = 0;
    if (g_pGraphicsSystem) {
        // Undoes any display change of the view: back to the mode stored in the registry.
        ChangeDisplaySettingsA(nullptr, 0);
        DestroyGraphicsSystem();
    }
    CoUninitialize();
}

KGR_EXPORT int IdleFunc() {
    if (g_pGraphicsSystem) g_pGraphicsSystem->IdleUpdate();
    return 1;
}

KGR_EXPORT int WndFunc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HandleWindowMessage(window, message, wParam, lParam);
    return message == WM_ERASEBKGND ? 1 : 0;
}

KGR_EXPORT void SetNetworkLoader(KGR_NETWORK_LOADER loader) { g_pNetworkLoader = loader; }

KGR_EXPORT void TestMessage() {}
