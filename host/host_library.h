// The `host` table a script sees: pumping and idling, screenshots and pixels,
// the module's texts and message boxes, the network loader, window messages,
// the display events other programs cause, time, geometry, input and exit.
#pragma once

struct lua_State;

namespace kgr::host {

// Sets the global `host`. The session must already be set on L (SetSession).
void OpenHostLibrary(lua_State* L);

}  // namespace kgr::host
