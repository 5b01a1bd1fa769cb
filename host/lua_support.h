// Small pieces the Lua bindings share.
#pragma once

#include <lua.hpp>

namespace kgr::host {

class Session;

// The error value that host.exit raises to end the script; the top level tells
// it from a real error.
void PushExitToken(lua_State* L);
bool IsExitToken(lua_State* L, int index);

// Keeps the session where every binding finds it.
void SetSession(lua_State* L, Session* session);
Session& GetSession(lua_State* L);

}  // namespace kgr::host
