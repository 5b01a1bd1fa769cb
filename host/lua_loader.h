// host.loader(fn): a Lua function as the network loader policy.
#pragma once

#include "loader_adapter.h"

struct lua_State;

namespace kgr::host {

// The policy calls the function at stack index of L with the file name:
// false or nil refuses, true accepts, a string is the new name. A Lua error in
// it (or another answer) refuses the file and is raised in the script call
// that opened it, once the module has returned.
LoaderPolicy LuaLoaderPolicy(lua_State* L, int index);

}  // namespace kgr::host
