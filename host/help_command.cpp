/*
 * Prints the script reference, or writes it out as a stub file, by running an embedded Lua
 * renderer over embedded Lua data. Both commands pick a mode word and hand it to Render, which
 * gives back one string: the finished text or the error. The Lua state lives just for that call,
 * so the commands share nothing through it. The exit status is 0 for success, 1 when rendering or
 * writing the stub file fails, and 2 for a wrong command line.
 */
#include "help_command.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "help_embedded.h"

namespace {

// Runs the renderer over the reference in a Lua state of its own; true with the
// text, or false with the error.
bool Render(const char* mode, const char* name, std::string& text) {
    lua_State* L = luaL_newstate();
    if (!L) {
        text = "out of memory";
        return false;
    }
    luaL_openlibs(L);
    bool ok = false;
    // The order matters: the renderer's function waits on the stack while the data chunk runs
    // above it, and the value the data returns becomes the renderer's first argument. A step that
    // fails leaves its message on top.
    if (luaL_loadbuffer(L, kgr::host::kReferenceRender, std::strlen(kgr::host::kReferenceRender), "=render.lua") ||
        luaL_loadbuffer(L, kgr::host::kReferenceData, std::strlen(kgr::host::kReferenceData), "=functions.lua") ||
        lua_pcall(L, 0, 1, 0)) {
        text = lua_tostring(L, -1);
    } else {
        lua_pushstring(L, mode);
        lua_pushstring(L, name ? name : "");
        // The three arguments are the data, the mode and the name. The first result is the text;
        // when it is not a string, the second may say why.
        if (lua_pcall(L, 3, 2, 0)) {
            text = lua_tostring(L, -1);
        } else if (lua_isstring(L, -2)) {
            size_t length = 0;
            const char* s = lua_tolstring(L, -2, &length);
            text.assign(s, length);
            ok = true;
        } else {
            text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "the reference gave nothing";
        }
    }
    lua_close(L);
    return ok;
}

constexpr char kHelpUsage[] =
    "usage: kgr help                the script functions and host calls, by group\n"
    "       kgr help NAME           one of them: arguments, result, statuses, reports, an example\n"
    "       kgr help --markdown     the whole reference as Markdown (docs/script-reference.md)\n"
    "       kgr help --names        every name, one a line\n"
    "       kgr stubs OUT.lua       Lua annotations of all of them for an editor\n";

}  // namespace

int RunHelpCommand(int argc, char** argv) {
    const char* mode = "list";
    const char* name = nullptr;
    if (argc > 2) {
        std::fputs(kHelpUsage, stderr);
        return 2;
    }
    if (argc == 2) {
        const char* a = argv[1];
        if (!std::strcmp(a, "--markdown")) {
            mode = "markdown";
        } else if (!std::strcmp(a, "--names")) {
            mode = "names";
        } else if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            std::fputs(kHelpUsage, stdout);
            return 0;
        } else if (a[0] == '-') {
            std::fprintf(stderr, "kgr help: unknown option %s\n\n%s", a, kHelpUsage);
            return 2;
        } else {
            mode = "entry";
            name = a;
        }
    }
    std::string text;
    if (!Render(mode, name, text)) {
        std::fprintf(stderr, "kgr help: %s\n", text.c_str());
        return 1;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

int RunStubsCommand(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(kHelpUsage, argc == 2 && !std::strcmp(argv[1], "--help") ? stdout : stderr);
        return argc == 2 && !std::strcmp(argv[1], "--help") ? 0 : 2;
    }
    // Rendering comes before the file is opened, so a failure here leaves an existing output file
    // as it was.
    std::string text;
    if (!Render("stubs", nullptr, text)) {
        std::fprintf(stderr, "kgr stubs: %s\n", text.c_str());
        return 1;
    }
    FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::fprintf(stderr, "kgr stubs: cannot write %s\n", argv[1]);
        return 1;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose stands first in the test so that it runs after a short write too; its own result
    // reveals a failed flush.
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "kgr stubs: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
