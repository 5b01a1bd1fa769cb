// What the module presented to the host window: host.presents() gives the
// client-area rectangles of the blits that reached the window since the last
// call, and host.on_present(fn) calls fn(x, y, w, h) right after each one,
// inside the module's call, so the script can read the screen mid-effect.
// Only presents made on the host thread count: a movie's playback thread never
// enters Lua.
#pragma once

#include <string>
#include <thread>
#include <vector>

#include <kgrwin/windows.h>

struct lua_State;

namespace kgr::host {

class DisplayBackend;
class PresentRecording;

class PresentLog {
public:
    static constexpr int kNoCallback = -2;  // LUA_NOREF

    PresentLog() = default;
    ~PresentLog() { Stop(); }
    PresentLog(const PresentLog&) = delete;
    PresentLog& operator=(const PresentLog&) = delete;

    // Listens to the platform's presents onto this window's client area; each
    // is shown by the backend at once.
    void Start(HWND window, lua_State* L, DisplayBackend* backend);
    // Stops listening and drops the callback (before the Lua state goes).
    void Stop();

    // Each present is also recorded there (kgr run --record); null: not.
    void SetRecording(PresentRecording* recording) { recording_ = recording; }

    std::vector<RECT> Take();
    // The function at the stack index, or none for nil.
    void SetCallback(lua_State* L, int index);
    // An error the callback raised; it ends the script once the module's call
    // has returned (a Lua error cannot unwind through the module).
    bool TakeError(std::string& error);

private:
    static void OnPresent(void* user, const RECT* changed);
    void Record(const RECT& screen);

    HWND window_ = nullptr;
    lua_State* L_ = nullptr;
    DisplayBackend* backend_ = nullptr;
    PresentRecording* recording_ = nullptr;
    std::thread::id hostThread_;
    std::vector<RECT> rects_;
    int callback_ = kNoCallback;
    bool inCallback_ = false;
    std::string error_;
};

// host.presents() and host.on_present(fn | nil).
int HostPresents(lua_State* L);
int HostOnPresent(lua_State* L);
// Pushes the callback's pending error and returns true, or pushes nothing.
bool PushPresentError(lua_State* L);

}  // namespace kgr::host
