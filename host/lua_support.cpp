/*
 * Uses the addresses of two static bytes as unique marks, one as the exit error value and one as
 * the registry key of the session.
 */
#include "lua_support.h"

namespace kgr::host {

namespace {
// Only the addresses count, not the values; the two must stay separate objects.
const char kExitToken = 0;
const char kSessionKey = 0;
}  // namespace

void PushExitToken(lua_State* L) { lua_pushlightuserdata(L, const_cast<char*>(&kExitToken)); }

bool IsExitToken(lua_State* L, int index) {
    return lua_islightuserdata(L, index) && lua_touserdata(L, index) == &kExitToken;
}

void SetSession(lua_State* L, Session* session) {
    lua_pushlightuserdata(L, session);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kSessionKey);
}

Session& GetSession(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kSessionKey);
    auto* session = static_cast<Session*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *session;
}

}  // namespace kgr::host
