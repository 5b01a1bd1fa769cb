/*
 * Turns the platform's present notifications into client-area rectangles, and passes each one on
 * to the display, the recording and the script's callback. OnPresent filters by thread, and Record
 * does the work while the module's call is still running. A callback error is therefore kept as
 * text until TakeError collects it after that call. Start must come before presents can be seen,
 * and Stop before the Lua state is closed.
 */
#include "present_log.h"

#include <kgrwin/kgrplatform.h>
#include <lua.hpp>

#include "display_backend.h"
#include "frame_recorder.h"
#include "lua_support.h"
#include "session.h"

namespace kgr::host {

// The header only forward-declares lua_State and repeats the value of LUA_NOREF; this keeps the
// two equal.
static_assert(PresentLog::kNoCallback == LUA_NOREF);

void PresentLog::Start(HWND window, lua_State* L, DisplayBackend* backend) {
    window_ = window;
    L_ = L;
    backend_ = backend;
    hostThread_ = std::this_thread::get_id();
    // Set last, since the hook may run as soon as it is installed and uses the fields above. The
    // thread that calls Start is the one whose presents count.
    kgrSetPresentHook(&PresentLog::OnPresent, this);
}

void PresentLog::Stop() {
    // A null L_ means not started or already stopped, so the destructor may call this again after
    // the state is closed.
    if (!L_) return;
    kgrSetPresentHook(nullptr, nullptr);
    recording_ = nullptr;
    if (callback_ != LUA_NOREF) luaL_unref(L_, LUA_REGISTRYINDEX, callback_);
    callback_ = LUA_NOREF;
    L_ = nullptr;
}

std::vector<RECT> PresentLog::Take() {
    std::vector<RECT> taken;
    taken.swap(rects_);
    return taken;
}

void PresentLog::SetCallback(lua_State* L, int index) {
    if (callback_ != LUA_NOREF) luaL_unref(L, LUA_REGISTRYINDEX, callback_);
    callback_ = LUA_NOREF;
    if (!lua_isnil(L, index)) {
        // luaL_ref pops the value it stores, so a copy is pushed and the caller's stack stays as
        // it was.
        lua_pushvalue(L, index);
        callback_ = luaL_ref(L, LUA_REGISTRYINDEX);
    }
}

bool PresentLog::TakeError(std::string& error) {
    if (error_.empty()) return false;
    error.swap(error_);
    // An empty error_ also lets the callback run again: Record skips it while an error is pending.
    error_.clear();
    return true;
}

void PresentLog::OnPresent(void* user, const RECT* changed) {
    auto* log = static_cast<PresentLog*>(user);
    // The fields carry no lock, so a present from another thread must return before it touches
    // them.
    if (!changed || std::this_thread::get_id() != log->hostThread_) return;
    log->Record(*changed);
}

// Cuts the screen rectangle to the client area and shifts it to client coordinates. With the
// client area at (100,50) and 640x480 in size, a present of (90,60)-(200,100) is cut to
// (100,60)-(200,100) and logged as (0,10)-(100,50); the callback gets 0, 10, 100, 40.
void PresentLog::Record(const RECT& screen) {
    RECT client{};
    if (!IsWindow(window_) || !GetClientRect(window_, &client)) return;
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    RECT inside{};
    OffsetRect(&client, origin.x, origin.y);
    if (!IntersectRect(&inside, &client, &screen)) return;
    OffsetRect(&inside, -origin.x, -origin.y);
    rects_.push_back(inside);
    // In a real window every present is shown, without waiting for the display.
    if (backend_) backend_->Refresh();
    // Done before the callback checks, so frames are still recorded while a callback error is
    // pending.
    if (recording_) recording_->Capture(window_);
    // A present made by the callback itself is logged, shown and recorded, but does not start the
    // callback a second time.
    if (callback_ == LUA_NOREF || inCallback_ || !error_.empty() || !L_) return;
    inCallback_ = true;
    lua_checkstack(L_, 6);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, callback_);
    lua_pushinteger(L_, inside.left);
    lua_pushinteger(L_, inside.top);
    lua_pushinteger(L_, inside.right - inside.left);
    lua_pushinteger(L_, inside.bottom - inside.top);
    // No results are kept and an error message is popped, so the stack is left as the interrupted
    // module call had it.
    if (lua_pcall(L_, 4, 0, 0) != LUA_OK) {
        const char* message = lua_tostring(L_, -1);
        error_ = std::string("host.on_present: ") + (message ? message : "error without a message");
        lua_pop(L_, 1);
    }
    inCallback_ = false;
}

bool PushPresentError(lua_State* L) {
    std::string error;
    if (!GetSession(L).presents.TakeError(error)) return false;
    lua_pushstring(L, error.c_str());
    return true;
}

int HostPresents(lua_State* L) {
    // Take empties the log, so each rectangle is handed to the script once.
    std::vector<RECT> rects = GetSession(L).presents.Take();
    lua_createtable(L, static_cast<int>(rects.size()), 0);
    for (size_t i = 0; i < rects.size(); ++i) {
        lua_createtable(L, 0, 4);
        lua_pushinteger(L, rects[i].left);
        lua_setfield(L, -2, "x");
        lua_pushinteger(L, rects[i].top);
        lua_setfield(L, -2, "y");
        lua_pushinteger(L, rects[i].right - rects[i].left);
        lua_setfield(L, -2, "w");
        lua_pushinteger(L, rects[i].bottom - rects[i].top);
        lua_setfield(L, -2, "h");
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int HostOnPresent(lua_State* L) {
    // Only an explicit nil removes the callback; a call without arguments fails the type check.
    if (!lua_isnil(L, 1)) luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_settop(L, 1);
    GetSession(L).presents.SetCallback(L, 1);
    return 0;
}

}  // namespace kgr::host
