// A GraphicsSystem joined to a host window as InitFunc joins it, before its
// DirectDraw object is made: for tests that drive the system's internals.
#pragma once

#include <kgrwin/windows.h>

#include "display/graphics_system.h"
#include "plugin/module_state.h"

namespace kgrtest {

// The system's view and display area are (0, 0, width, height); it becomes
// the one the module's reports and window messages reach.
inline GraphicsSystem* NewSystemOnWindow(HWND window, int width, int height) {
    auto* system = new GraphicsSystem;
    system->m_hWnd = window;
    system->m_hInstance = GetModuleHandleA(nullptr);
    SetRect(&system->m_rcView, 0, 0, width, height);
    system->m_rcDisplay = system->m_rcView;
    g_pGraphicsSystem = system;
    return system;
}

}  // namespace kgrtest
