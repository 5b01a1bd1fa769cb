/*
 * Gives scripts their window on the host: C functions check Lua arguments, act on the session
 * found through the Lua state, and push their results. The session holds the shared state, such as
 * the host window, the text logs, the display backend and the exit request. Calls that pump or
 * send messages pass through CheckExit around that work, so a pending present error or a requested
 * exit ends the script there. Plain queries skip that test and just report. Lua errors leave a
 * function by a jump, so argument checks come before C++ objects that own memory are made.
 */
#include "host_library.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <lua.hpp>

#include "client_pixels.h"
#include "key_names.h"
#include "lua_loader.h"
#include "lua_support.h"
#include "mouse_input.h"
#include "png_writer.h"
#include "present_log.h"
#include "session.h"
#include "text_conv.h"

namespace kgr::host {

namespace {

// host.exit ends the script; later host calls made while it unwinds (through
// a pcall that swallowed it) end it again.
void CheckExit(lua_State* L) {
    // A present error is raised before the exit request is looked at, so it wins when both are
    // waiting.
    if (PushPresentError(L)) lua_error(L);
    if (GetSession(L).ExitRequested()) {
        PushExitToken(L);
        lua_error(L);
    }
}

int HostIdle(lua_State* L) {
    lua_Integer count = luaL_optinteger(L, 1, 1);
    luaL_argcheck(L, count >= 0, 1, "must not be negative");
    Session& session = GetSession(L);
    // The test runs before each round, so an exit requested during one round stops the next. With
    // a count of 0 no round runs and just the test after the loop remains.
    for (lua_Integer i = 0; i < count; ++i) {
        CheckExit(L);
        session.Idle();
    }
    CheckExit(L);
    return 0;
}

int HostSleep(lua_State* L) {
    lua_Integer ms = luaL_checkinteger(L, 1);
    luaL_argcheck(L, ms >= 0 && ms <= 0x7FFFFFFF, 1, "must be 0 to 2^31-1 milliseconds");
    Session& session = GetSession(L);
    if (kgrGetClockMode() == KGR_CLOCK_STEPPED) {
        // No waiting: one idle round per millisecond, the clock moved on after each.
        lua_Integer i = 0;
        // The body runs at least once, so a sleep of 0 still gives one idle round, but the i < ms
        // test then leaves the clock alone. A sleep of 3 gives three rounds and moves the clock 3
        // ms.
        do {
            CheckExit(L);
            session.Idle();
            if (i < ms) kgrAdvanceClock(1);
        } while (++i < ms);
        CheckExit(L);
        return 0;
    }
    // The steady clock is used because changes to the system time do not move it, so they cannot
    // stretch or cut the sleep.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
        CheckExit(L);
        session.Idle();
        auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        // Waiting in slices of at most 2 ms keeps messages flowing during a long sleep; the last
        // slice shrinks to the time left.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(2)));
    } while (std::chrono::steady_clock::now() < deadline);
    CheckExit(L);
    return 0;
}

int HostScreenshot(lua_State* L) {
    std::string path = luaL_checkstring(L, 1);
    Session& session = GetSession(L);
    // Refreshing first brings the shown client area up to date before it is read back. On success
    // the script gets true, otherwise a fail value and the reason.
    session.Refresh();
    ClientPicture picture;
    std::string error;
    if (!ReadClientArea(session.window.Handle(), picture)) {
        error = "the host window has no client area to read";
    } else if (WritePng(path, picture.width, picture.height, picture.pixels.data(), error)) {
        lua_pushboolean(L, 1);
        return 1;
    }
    luaL_pushfail(L);
    lua_pushstring(L, error.c_str());
    return 2;
}

int HostPixel(lua_State* L) {
    lua_Integer x = luaL_checkinteger(L, 1), y = luaL_checkinteger(L, 2);
    std::uint32_t rgb = 0;
    // The range is tested on the 64-bit Lua integers before the casts; 4294967296 would otherwise
    // turn into 0 and read a real pixel. A point outside the client area gives a single fail
    // value.
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX ||
        !ReadClientPixel(GetSession(L).window.Handle(), static_cast<int>(x), static_cast<int>(y), rgb)) {
        luaL_pushfail(L);
        return 1;
    }
    // The color is split from 0x00RRGGBB: 0x00FF8040 gives 255, 128, 64.
    lua_pushinteger(L, (rgb >> 16) & 0xFF);
    lua_pushinteger(L, (rgb >> 8) & 0xFF);
    lua_pushinteger(L, rgb & 0xFF);
    return 3;
}

// texts as an array of UTF-8 strings, or (raw) of {bytes=, text=, code=}.
int PushTexts(lua_State* L, TextLog& log, bool raw, const char* codeField) {
    // The same routine serves module texts and message boxes; codeField names the number that goes
    // with a raw entry, "code" for the former and "style" for the latter.
    std::vector<HostText> texts = log.Take();
    lua_createtable(L, static_cast<int>(texts.size()), 0);
    for (size_t i = 0; i < texts.size(); ++i) {
        // The stored bytes are converted from code page 932 for the script. Raw entries carry the
        // untouched bytes as well, since a conversion may not be reversible.
        std::string utf8 = Cp932ToUtf8(texts[i].raw);
        if (raw) {
            lua_createtable(L, 0, 3);
            lua_pushlstring(L, texts[i].raw.data(), texts[i].raw.size());
            lua_setfield(L, -2, "bytes");
            lua_pushlstring(L, utf8.data(), utf8.size());
            lua_setfield(L, -2, "text");
            lua_pushinteger(L, static_cast<lua_Integer>(texts[i].code));
            lua_setfield(L, -2, codeField);
        } else {
            lua_pushlstring(L, utf8.data(), utf8.size());
        }
        // Lua arrays start at 1, so entry i goes to i + 1. This also pops the entry and leaves the
        // array on top for the next round and for the return.
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int HostMessages(lua_State* L) { return PushTexts(L, GetSession(L).texts, false, "code"); }
int HostRawMessages(lua_State* L) { return PushTexts(L, GetSession(L).texts, true, "code"); }
int HostBoxes(lua_State* L) { return PushTexts(L, GetSession(L).boxes, false, "style"); }
int HostRawBoxes(lua_State* L) { return PushTexts(L, GetSession(L).boxes, true, "style"); }

int HostLoader(lua_State* L) {
    Session& session = GetSession(L);
    // Calling with nil or with no argument installs an empty policy, which takes the script's
    // loader away.
    if (lua_isnoneornil(L, 1)) {
        session.SetScriptLoader({});
        return 0;
    }
    luaL_checktype(L, 1, LUA_TFUNCTION);
    session.SetScriptLoader(LuaLoaderPolicy(L, 1));
    return 0;
}

// A message parameter: an integer, nil (0) or a string (a pointer to its bytes
// for the time of the call).
bool MessageParam(lua_State* L, int index, LPARAM& value, bool& isString) {
    isString = false;
    switch (lua_type(L, index)) {
    case LUA_TNONE:
    case LUA_TNIL: value = 0; return true;
    // The type is tested, not convertibility, so the string "12" travels as a pointer to its bytes
    // and not as the number 12. The pointer holds because the string stays on the stack as an
    // argument.
    case LUA_TSTRING:
        isString = true;
        value = reinterpret_cast<LPARAM>(lua_tostring(L, index));
        return true;
    case LUA_TNUMBER: {
        int isInteger = 0;
        // A float with an exact integer value passes, so 2.0 becomes 2, while 2.5 is refused.
        lua_Integer v = lua_tointegerx(L, index, &isInteger);
        if (!isInteger) return false;
        value = static_cast<LPARAM>(v);
        return true;
    }
    default: return false;
    }
}

// Messages whose parameters are pointers to structures that Lua cannot make;
// an integer there would be a wild pointer in the window procedure.
bool CarriesStructure(UINT message) {
    switch (message) {
    case WM_CREATE:
    case WM_NCCREATE:
    case WM_GETTEXT:
    case WM_GETMINMAXINFO:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case 0x0083:  // WM_NCCALCSIZE
        return true;
    default: return false;
    }
}

// Lua errors jump over C++ destructors: messages are built in plain arrays.
struct HexText {
    // The longest text, "0xFFFFFFFF", needs 11 bytes with its terminator. Short numbers are padded
    // to four digits, so 0x83 reads 0x0083.
    char text[16];
};
HexText HexMessage(UINT message) {
    HexText hex;
    std::snprintf(hex.text, sizeof hex.text, "0x%04X", message);
    return hex;
}

int HostSend(lua_State* L) {
    lua_Integer message = luaL_checkinteger(L, 1);
    luaL_argcheck(L, message >= 0 && message <= 0xFFFFFFFF, 1, "not a message number");
    LPARAM wParam = 0, lParam = 0;
    bool wString = false, lString = false;
    if (!MessageParam(L, 2, wParam, wString)) luaL_argerror(L, 2, "expected an integer, a string or nil");
    if (!MessageParam(L, 3, lParam, lString)) luaL_argerror(L, 3, "expected an integer, a string or nil");
    UINT msg = static_cast<UINT>(message);
    // A null lParam is let through, and so is an integer wParam; strings are refused in both
    // places, because their bytes are not the structure the receiver expects.
    if (CarriesStructure(msg) && (wString || lString || lParam != 0))
        return luaL_error(L, "host.send: message %s carries a structure pointer that a script cannot make",
                          HexMessage(msg).text);
    // The two text messages keep their pointer in different parameters: this one in wParam,
    // WM_SETTEXT in lParam. An integer other than 0 there would be read as an address.
    if (msg == KGR_WM_TEXT && !wString && wParam != 0)
        luaL_argerror(L, 2, "a WM_USER+1 text is given as a string (or nil)");
    if (msg == WM_SETTEXT && !lString && lParam != 0) luaL_argerror(L, 3, "a WM_SETTEXT text is given as a string");
    Session& session = GetSession(L);
    // Testing before the send keeps a script that is already ending from reaching the module
    // again. The second test, after the refresh, raises what came up while the message was
    // handled.
    CheckExit(L);
    // SendMessageA returns after the window procedure has finished, which is why a pointer into a
    // Lua string can be passed here but not in host.post.
    LRESULT result = SendMessageA(session.window.Handle(), msg, static_cast<WPARAM>(wParam), lParam);
    session.Refresh();
    CheckExit(L);
    lua_pushinteger(L, static_cast<lua_Integer>(result));
    return 1;
}

// host.post: queued, reaching the window procedure at the next pump. Strings
// would not outlive the call, so only integers travel.
int HostPost(lua_State* L) {
    lua_Integer message = luaL_checkinteger(L, 1);
    luaL_argcheck(L, message >= 0 && message <= 0xFFFFFFFF, 1, "not a message number");
    lua_Integer wParam = luaL_optinteger(L, 2, 0), lParam = luaL_optinteger(L, 3, 0);
    UINT msg = static_cast<UINT>(message);
    // Stricter than host.send: messages that carry a structure are refused even with zero
    // parameters, and text messages pass with zeros alone.
    if (CarriesStructure(msg) || ((msg == KGR_WM_TEXT || msg == WM_SETTEXT) && (wParam != 0 || lParam != 0)))
        return luaL_error(L, "host.post: message %s carries a pointer; use host.send", HexMessage(msg).text);
    // The result tells whether the message was queued, not what the window procedure made of it.
    BOOL posted = PostMessageA(GetSession(L).window.Handle(), msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
    lua_pushboolean(L, posted);
    return 1;
}

int HostLoseSurfaces(lua_State* L) {
    kgrLoseAllSurfaces();
    // The refresh follows at once so that the display backend can show the effect without waiting
    // for the next idle round.
    GetSession(L).Refresh();
    return 0;
}

int HostChangeDisplay(lua_State* L) {
    lua_Integer w = luaL_checkinteger(L, 1), h = luaL_checkinteger(L, 2), bpp = luaL_checkinteger(L, 3);
    // The limits are tested before the casts to DWORD, where a negative size would become a huge
    // one.
    luaL_argcheck(L, w > 0 && w <= 16384, 1, "width out of range");
    luaL_argcheck(L, h > 0 && h <= 16384, 2, "height out of range");
    luaL_argcheck(L, bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32, 3, "8, 16, 24 or 32 bits");
    LONG result = kgrExternalDisplayChange(static_cast<DWORD>(w), static_cast<DWORD>(h), static_cast<DWORD>(bpp));
    GetSession(L).Refresh();
    CheckExit(L);
    // The platform's result code goes to the script as it is; a refused change is not raised as a
    // Lua error.
    lua_pushinteger(L, result);
    return 1;
}

int HostTime(lua_State* L) {
    // The time is an unsigned 32-bit count of milliseconds, so widening it keeps values from 2^31
    // on positive. It wraps to 0 after about 49.7 days.
    lua_pushinteger(L, static_cast<lua_Integer>(timeGetTime()));
    return 1;
}

int HostWindowRect(lua_State* L) {
    RECT r = {};
    GetWindowRect(GetSession(L).window.Handle(), &r);
    lua_pushinteger(L, r.left);
    lua_pushinteger(L, r.top);
    // Right and bottom lie just past the window, so the difference is the size: edges at 10 and
    // 650 give a width of 640.
    lua_pushinteger(L, r.right - r.left);
    lua_pushinteger(L, r.bottom - r.top);
    return 4;
}

int HostClient(lua_State* L) {
    RECT r = {};
    GetClientRect(GetSession(L).window.Handle(), &r);
    lua_pushinteger(L, r.right - r.left);
    lua_pushinteger(L, r.bottom - r.top);
    return 2;
}

int HostDisplay(lua_State* L) {
    KGR_DISPLAYMODE mode = {};
    kgrGetCurrentMode(&mode);
    lua_pushinteger(L, mode.width);
    lua_pushinteger(L, mode.height);
    lua_pushinteger(L, mode.bitsPerPixel);
    return 3;
}

int HostExit(lua_State* L) {
    lua_Integer code = luaL_optinteger(L, 1, 0);
    // The request is recorded before the error is raised, so a pcall that catches the token cannot
    // cancel the exit: CheckExit finds the request later. The code is cut to its low 8 bits, so
    // 256 becomes 0 and -1 becomes 255.
    GetSession(L).RequestExit(static_cast<int>(code & 0xFF));
    PushExitToken(L);
    return lua_error(L);
}

int HostMouse(lua_State* L) {
    HostWindow::Mouse mouse = GetSession(L).window.MouseState();
    lua_pushinteger(L, mouse.x);
    lua_pushinteger(L, mouse.y);
    lua_pushinteger(L, mouse.buttons);
    return 3;
}

int HostKey(lua_State* L) {
    unsigned code = 0;
    // The Lua type decides the meaning: the number 65 is a virtual-key code, while the string "5"
    // is the name of the digit key and not code 5.
    if (lua_type(L, 1) == LUA_TNUMBER) {
        lua_Integer value = luaL_checkinteger(L, 1);
        luaL_argcheck(L, value > 0 && value < 256, 1, "a virtual-key code is 1 to 255");
        code = static_cast<unsigned>(value);
    } else {
        size_t length = 0;
        const char* name = luaL_checklstring(L, 1, &length);
        code = VirtualKeyFromName(std::string_view(name, length));
        // The message is built by Lua on its own stack, so the error jump leaves no C++ string
        // behind.
        if (!code) return luaL_argerror(L, 1, lua_pushfstring(L, "unknown key name '%s'", name));
    }
    lua_pushboolean(L, GetSession(L).window.KeyDown(code));
    return 1;
}

int HostClosed(lua_State* L) {
    lua_pushboolean(L, GetSession(L).window.Closed());
    return 1;
}

int HostCatalogue(lua_State* L) {
    const Session& session = GetSession(L);
    lua_createtable(L, static_cast<int>(session.catalogue.size()), 0);
    for (size_t i = 0; i < session.catalogue.size(); ++i) {
        const CatalogueEntry& entry = session.catalogue[i];
        lua_createtable(L, 0, 3);
        lua_pushinteger(L, entry.index);
        lua_setfield(L, -2, "index");
        lua_pushstring(L, entry.name.c_str());
        lua_setfield(L, -2, "name");
        lua_pushboolean(L, entry.built);
        // The script sees the entry's built flag under the field name "bound".
        lua_setfield(L, -2, "bound");
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return 1;
}

int HostBackend(lua_State* L) {
    const Session& session = GetSession(L);
    // A session without a backend object reports the same kind of name as one that has it, so
    // scripts need no nil test.
    lua_pushstring(L, session.backend ? session.backend->Name() : "headless");
    return 1;
}

int HostAudio(lua_State* L) {
    lua_pushinteger(L, static_cast<lua_Integer>(kgrGetAudioFramesPlayed()));
    return 1;
}

// host.mouse_input(msg, x, y, wparam): a mouse message at a client point of the
// host window, queued for the window under that point (a child window
// included) in its own client coordinates, as real input arrives.
int HostMouseInput(lua_State* L) {
    lua_Integer message = luaL_checkinteger(L, 1);
    luaL_argcheck(L, message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK, 1, "a mouse message 0x200 to 0x209");
    lua_Integer x = luaL_checkinteger(L, 2), y = luaL_checkinteger(L, 3);
    // Mouse messages pack both coordinates into lParam as signed 16-bit halves, which sets these
    // limits. Negative values are allowed and lie left of or above the client area.
    luaL_argcheck(L, x >= -32768 && x <= 32767, 2, "out of range");
    luaL_argcheck(L, y >= -32768 && y <= 32767, 3, "out of range");
    lua_Integer wParam = luaL_optinteger(L, 4, 0);
    BOOL posted = PostMouseInput(GetSession(L).window.Handle(), static_cast<UINT>(message),
                                 static_cast<WPARAM>(wParam), static_cast<int>(x), static_cast<int>(y));
    lua_pushboolean(L, posted);
    return 1;
}

// The names here are what scripts call. The null pair must stay last, since Lua reads entries
// until it meets it.
const luaL_Reg kHostFunctions[] = {
    {"audio", HostAudio},
    {"mouse_input", HostMouseInput},
    {"idle", HostIdle},
    {"sleep", HostSleep},
    {"screenshot", HostScreenshot},
    {"pixel", HostPixel},
    {"messages", HostMessages},
    {"raw_messages", HostRawMessages},
    {"boxes", HostBoxes},
    {"raw_boxes", HostRawBoxes},
    {"loader", HostLoader},
    {"send", HostSend},
    {"post", HostPost},
    {"lose_surfaces", HostLoseSurfaces},
    {"change_display", HostChangeDisplay},
    {"time", HostTime},
    {"window", HostWindowRect},
    {"client", HostClient},
    {"display", HostDisplay},
    {"exit", HostExit},
    {"mouse", HostMouse},
    {"key", HostKey},
    {"closed", HostClosed},
    {"catalogue", HostCatalogue},
    {"backend", HostBackend},
    {"presents", HostPresents},
    {"on_present", HostOnPresent},
    {nullptr, nullptr},
};

}  // namespace

void OpenHostLibrary(lua_State* L) {
    // luaL_newlib is a macro that takes the table size from the array's length, so it needs the
    // array itself and not a pointer to it.
    luaL_newlib(L, kHostFunctions);
    lua_setglobal(L, "host");
}

}  // namespace kgr::host
