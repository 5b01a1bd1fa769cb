#include "script_functions.h"

#include <cstdio>

#include <lua.hpp>

#include "call_context.h"
#include "lua_support.h"
#include "session.h"

namespace kgr::host {

namespace {

// A catalogue larger than this is not a catalogue.
constexpr int kMaxCatalogue = 4096;

// Runs the export. Leaves status and result on the stack and returns true, or
// leaves the error value and returns false. Everything with a destructor lives
// here, so the caller can raise the error without jumping over it.
bool Invoke(lua_State* L, ScriptFunction_t function, const char* name) {
    Session& session = GetSession(L);
    if (session.ExitRequested()) {
        PushExitToken(L);
        return false;
    }
    // Messages wait for host.idle: a script call never runs the window procedure
    // behind the script's back.
    CallContext context(L, name, 1, lua_gettop(L));
    int status;
    {
        CallScope scope(context);
        status = function(&context);
    }
    session.Refresh();
    std::string presentError;
    if (session.presents.TakeError(presentError)) {
        luaL_where(L, 1);
        lua_pushfstring(L, "%s: %s", name, presentError.c_str());
        lua_concat(L, 2);
        return false;
    }
    if (session.ExitRequested()) {
        PushExitToken(L);
        return false;
    }
    if (!context.Problem().empty()) {
        luaL_where(L, 1);
        lua_pushfstring(L, "%s: %s", name, context.Problem().c_str());
        lua_concat(L, 2);
        return false;
    }
    if (context.Missing()) {
        luaL_where(L, 1);
        std::fprintf(stderr, "kgr: warning: %s%s read %d arguments but was given %d; the missing ones read as 0 or \"\"\n",
                     lua_tostring(L, -1), name, context.ArgumentsRead(), context.ArgumentsGiven());
        lua_pop(L, 1);
    }
    lua_pushinteger(L, status);
    context.PushResult();
    return true;
}

int CallScriptFunction(lua_State* L) {
    auto function = reinterpret_cast<ScriptFunction_t>(lua_touserdata(L, lua_upvalueindex(1)));
    const char* name = lua_tostring(L, lua_upvalueindex(2));
    if (Invoke(L, function, name)) return 2;
    return lua_error(L);
}

}  // namespace

std::vector<std::string> BindScriptFunctions(lua_State* L, Session& session) {
    std::vector<std::string> missing;
    session.catalogue.clear();
    int count = session.module.GetJobFuncCount();
    if (count < 0 || count > kMaxCatalogue) {
        std::fprintf(stderr, "kgr: the module claims %d script functions; none are bound\n", count);
        return missing;
    }
    for (int i = 0; i < count; ++i) {
        const char* name = session.module.GetJobFuncName(i);
        if (!name || !*name) {
            std::fprintf(stderr, "kgr: the module has no name for script function %d\n", i);
            continue;
        }
        ScriptFunction_t function = session.module.Find(name);
        session.catalogue.push_back({i, name, function != nullptr});
        if (!function) {
            missing.push_back(name);
            continue;
        }
        lua_pushlightuserdata(L, reinterpret_cast<void*>(function));
        lua_pushstring(L, name);
        lua_pushcclosure(L, &CallScriptFunction, 2);
        lua_setglobal(L, name);
    }
    return missing;
}

}  // namespace kgr::host
