// The module's catalogue as Lua globals: each name from GetJobFuncName becomes a
// function that passes its Lua arguments to the export and returns status, result.
#pragma once

#include <string>
#include <vector>

struct lua_State;

namespace kgr::host {

class Session;

// Reads the catalogue into the session and binds every built export as a global.
// Returns the names the module does not export (left unbound).
std::vector<std::string> BindScriptFunctions(lua_State* L, Session& session);

}  // namespace kgr::host
