/*
 * Takes one script from the command line to an exit status. RunCommand checks the options, loads
 * the module, creates the window and its back end, starts the module and then builds the Lua state
 * around them; RunScript runs the script in it. The Session ties these parts together, and Lua
 * functions find it through the state. The order matters in both directions: the module needs the
 * window to start, and the Lua state must close before the module ends.
 */
#include "run_command.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <lua.hpp>

#include "assets_loader.h"
#include "frame_recorder.h"
#include "host_library.h"
#include "lua_support.h"
#include "script_functions.h"
#include "session.h"

namespace kgr::host {

namespace {

// The client size of the host window before the module opens its view.
constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 480;

void OnMessageBox(void* user, HWND, LPCSTR text, LPCSTR, UINT type) {
    // The user pointer is the Session given when the hook was set. A null text is stored as an
    // empty string.
    static_cast<Session*>(user)->boxes.Add(text ? std::string(text) : std::string(), static_cast<std::intptr_t>(type));
}

// The message handler of the script: a traceback for real errors; the exit
// token passes unchanged.
int AddTraceback(lua_State* L) {
    if (IsExitToken(L, 1)) return 1;
    const char* message = lua_tostring(L, 1);
    if (!message) {
        // An error object that can describe itself is reported in its own words, without a
        // traceback.
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING) return 1;
        message = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    // Level 1 leaves this handler out of the trace.
    luaL_traceback(L, L, message, 1);
    return 1;
}

// Builds the usual Lua arg table: for script a.lua with arguments x and y, arg[-1] is "kgr",
// arg[0] "a.lua", arg[1] "x" and arg[2] "y".
void SetArgTable(lua_State* L, const RunOptions& options) {
    lua_createtable(L, static_cast<int>(options.scriptArgs.size()), 2);
    lua_pushstring(L, "kgr");
    lua_rawseti(L, -2, -1);
    lua_pushstring(L, options.script.c_str());
    lua_rawseti(L, -2, 0);
    for (size_t i = 0; i < options.scriptArgs.size(); ++i) {
        lua_pushstring(L, options.scriptArgs[i].c_str());
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua_setglobal(L, "arg");
}

void ReportUnbound(const std::vector<std::string>& missing) {
    if (missing.empty()) return;
    std::string list;
    for (const std::string& name : missing) list += (list.empty() ? "" : " ") + name;
    std::fprintf(stderr, "kgr: %zu script function%s not exported by the module yet, left unbound: %s\n",
                 missing.size(), missing.size() == 1 ? " is" : "s are", list.c_str());
}

// Runs the script; the exit status.
int RunScript(lua_State* L, Session& session) {
    const RunOptions& options = session.options;
    lua_pushcfunction(L, AddTraceback);
    // The handler stays below the chunk and its arguments, because lua_pcall refers to it by stack
    // index.
    int handler = lua_gettop(L);
    // A syntax error or an unreadable script ends here, before the handler is in use, so it is
    // printed without a traceback.
    if (luaL_loadfile(L, options.script.c_str()) != LUA_OK) {
        std::fprintf(stderr, "kgr: %s\n", lua_tostring(L, -1));
        return 1;
    }
    // The script gets its arguments as "..." too, besides the arg table.
    for (const std::string& a : options.scriptArgs) lua_pushstring(L, a.c_str());
    int status = lua_pcall(L, static_cast<int>(options.scriptArgs.size()), 0, handler);
    // The exit token arrives as an error but counts as a normal end. The session's code also
    // applies when the script caught the token and returned by itself.
    if (status == LUA_OK || IsExitToken(L, -1)) return session.ExitRequested() ? session.ExitCode() : 0;
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "kgr: %s\n", message ? message : "error without a message");
    return 1;
}

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "kgr: %s\n", message.c_str());
    return code;
}

}  // namespace

int RunCommand(int argc, char** argv) {
    Session session;
    std::string error;
    if (!ParseRunOptions(argc, argv, session.options, error)) {
        std::fprintf(stderr, "kgr run: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    const RunOptions& options = session.options;
    // What the options name is checked before the module is loaded, so that bad usage returns 2
    // without having started it.
    if (!options.assets.empty() && !std::filesystem::is_directory(options.assets))
        return Fail("--assets " + options.assets + ": not a folder", 2);
    if (options.display && !kgrSetRegistryMode(&*options.display))
        return Fail("--display: the platform does not offer that mode", 2);
    if (options.clock) kgrSetClockMode(*options.clock);
    std::unique_ptr<PresentRecording> recording;
    if (!options.record.empty()) {
        // Made this early so that an unusable output path is reported before the script has run.
        std::unique_ptr<FrameRecorder> recorder = MakeFrameRecorder(options.record, error);
        if (!recorder) return Fail(error, 2);
        recording = std::make_unique<PresentRecording>(std::move(recorder));
    }

    session.texts.SetEcho(!options.quiet);
    session.boxes.SetEcho(!options.quiet);
    kgrSetMessageBoxHook(&OnMessageBox, &session);

    std::string modulePath = options.module.empty() ? DefaultModulePath() : options.module;
    if (!session.module.Load(modulePath, error)) return Fail(error, 1);

    std::string title = "kgr - " + std::filesystem::path(options.script).filename().string();
    if (!session.window.Create(&session.module, &session.texts, title, kInitialWidth, kInitialHeight, error))
        return Fail(error, 1);
    if (options.window) {
        session.backend = MakeSdlBackend(session.window.Handle(), error);
        if (!session.backend) {
            session.window.Destroy();
            return Fail(error, 1);
        }
    } else {
        session.backend = MakeHeadlessBackend();
    }

    HMODULE self = GetModuleHandleA(nullptr);
    // InitFunc is given the window's handle, which is why the window and its back end already
    // exist. If it returns 0, the parts are taken down in the same order as after a normal run.
    if (!session.module.InitFunc(session.window.Handle(), reinterpret_cast<HINSTANCE>(self), self)) {
        session.module.EndFunc();
        session.backend.reset();
        session.window.Destroy();
        return Fail("the module did not start (InitFunc returned 0)", 1);
    }

    lua_State* L = luaL_newstate();
    if (!L) return Fail("out of memory", 1);
    luaL_openlibs(L);
    // Must come before the script runs: the bound functions reach the Session through the state.
    SetSession(L, &session);
    OpenHostLibrary(L);
    // Listening starts after InitFunc, so what the module presents while starting is neither
    // logged nor recorded.
    session.presents.Start(session.window.Handle(), L, session.backend.get());
    session.presents.SetRecording(recording.get());
    SetArgTable(L, options);
    // Bound after the standard libraries and the host library, so a catalogue name equal to an
    // existing global replaces it.
    ReportUnbound(BindScriptFunctions(L, session));
    if (!options.assets.empty()) session.SetAssetsLoader(AssetsLoaderPolicy(options.assets));

    int code = RunScript(L, session);

    // The loaders hold Lua functions: out before the state goes. Finalizers may
    // still call the module, so it ends after the state.
    session.SetScriptLoader({});
    session.SetAssetsLoader({});
    // Releases the callback's registry entry, which needs a live state. Presents made by
    // finalizers during lua_close are no longer logged or recorded.
    session.presents.Stop();
    lua_close(L);
    session.module.EndFunc();
    // The window was created with a pointer to the module, so it is detached once the module has
    // ended.
    session.window.DetachModule();
    session.backend.reset();
    session.window.Destroy();
    kgrSetMessageBoxHook(nullptr, nullptr);
    if (recording && !recording->Finish(error)) {
        std::fprintf(stderr, "kgr: --record: %s\n", error.c_str());
        // A failed recording changes only a successful status: 0 becomes 1, while a script's own 3
        // stays 3.
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace kgr::host
