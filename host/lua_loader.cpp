#include "lua_loader.h"

#include <cstdio>
#include <memory>

#include <lua.hpp>

#include "call_context.h"
#include "lua_support.h"

namespace kgr::host {

namespace {

// The function stays in the registry while any copy of the policy lives.
struct FunctionRef {
    lua_State* L;
    int ref;
    FunctionRef(lua_State* state, int reference) : L(state), ref(reference) {}
    FunctionRef(const FunctionRef&) = delete;
    FunctionRef& operator=(const FunctionRef&) = delete;
    ~FunctionRef() { luaL_unref(L, LUA_REGISTRYINDEX, ref); }
};

void Complain(const std::string& problem) {
    if (CallContext* call = CallContext::Current()) call->RecordProblem(problem);
    else std::fprintf(stderr, "kgr: %s\n", problem.c_str());
}

}  // namespace

LoaderPolicy LuaLoaderPolicy(lua_State* L, int index) {
    lua_pushvalue(L, index);
    std::shared_ptr<FunctionRef> function(new FunctionRef(L, luaL_ref(L, LUA_REGISTRYINDEX)));
    return [function](const std::string& name) {
        LoaderAnswer answer;  // refuse unless the function says otherwise
        // Run on the stack of the script call that opened the file (it may be a coroutine).
        CallContext* call = CallContext::Current();
        lua_State* S = call ? call->State() : function->L;
        int top = lua_gettop(S);
        if (!lua_checkstack(S, 3)) return answer;
        lua_rawgeti(S, LUA_REGISTRYINDEX, function->ref);
        lua_pushlstring(S, name.data(), name.size());
        if (lua_pcall(S, 1, 1, 0) != LUA_OK) {
            // host.exit inside the loader ends the script after the call; that is no error.
            if (!IsExitToken(S, -1)) {
                const char* message = lua_tostring(S, -1);
                Complain(std::string("loader: ") + (message ? message : luaL_typename(S, -1)));
            }
        } else if (lua_type(S, -1) == LUA_TBOOLEAN) {
            answer.verdict = lua_toboolean(S, -1) ? LoaderAnswer::Accept : LoaderAnswer::Refuse;
        } else if (lua_type(S, -1) == LUA_TSTRING) {
            size_t length = 0;
            const char* text = lua_tolstring(S, -1, &length);
            answer.verdict = LoaderAnswer::Rewrite;
            answer.name.assign(text, length);
        } else if (!lua_isnil(S, -1)) {
            Complain(std::string("loader: the loader returned a ") + luaL_typename(S, -1) +
                     "; it returns true, false or a new name");
        }
        lua_settop(S, top);
        return answer;
    };
}

}  // namespace kgr::host
