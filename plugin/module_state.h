// Module-wide state: one instance per loaded module.
#pragma once

#include "plugin/module_api.h"

class GraphicsSystem;

// The one GraphicsSystem, made by InitFunc and destroyed by EndFunc; null outside.
extern GraphicsSystem* g_pGraphicsSystem;
// The host window of the running GraphicsSystem (its m_hWnd), null without one:
// where reports and the module's message boxes go. Provided by the graphics
// system (display/subsystem_links.cpp), so reporting needs nothing of it.
HWND HostWindow();
// 1 from InitFunc to EndFunc, held at 0 while the display mode is being changed,
// so the display changes the module itself causes are not taken for foreign ones.
extern int g_bReady;
// Installed by SetNetworkLoader; stays across InitFunc and EndFunc.
extern KGR_NETWORK_LOADER g_pNetworkLoader;
// Handed to KROI_SetRetString by string results that have nothing to give.
extern const char g_szEmpty[];
