/*
 * Defines the module-wide globals with their values before InitFunc runs.
 */
#include "plugin/module_state.h"

GraphicsSystem* g_pGraphicsSystem = nullptr;
int g_bReady = 0;
KGR_NETWORK_LOADER g_pNetworkLoader = nullptr;
const char g_szEmpty[] = "";
