// kgr: the host script engine of the KroGr12 module, and its tools.
#include <cstdio>
#include <cstring>

#include <lua.hpp>

#include "mask_command.h"
#include "anim_command.h"
#include "help_command.h"
#include "options.h"
#include "pack_command.h"
#include "run_command.h"
#include "sheet_command.h"

// Picks a command by the first word and hands it argv moved on by one, so that word becomes the
// command's argv[0]. `kgr mask noise 4 4 1 OUT` arrives here with argc 7 and reaches
// RunMaskCommand with argc 6. The value a command returns becomes the exit status of the process.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kgr::host::kUsage, stderr);
        return 2;
    }
    const char* command = argv[1];
    if (!std::strcmp(command, "run")) return kgr::host::RunCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "pack")) return RunPackCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "mask")) return RunMaskCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "anim")) return RunAnimCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "help")) return RunHelpCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "stubs")) return RunStubsCommand(argc - 1, argv + 1);
    if (!std::strcmp(command, "sheet")) return kgr::host::RunSheetCommand(argc - 1, argv + 1);
    // Help that was asked for goes to stdout with status 0; the same text after a missing or
    // unknown command goes to stderr with status 2.
    if (!std::strcmp(command, "--help") || !std::strcmp(command, "-h")) {
        std::fputs(kgr::host::kUsage, stdout);
        return 0;
    }
    if (!std::strcmp(command, "version") || !std::strcmp(command, "--version")) {
        std::puts("kgr 0.1 (KroGr12 host, Lua " LUA_VERSION_MAJOR "." LUA_VERSION_MINOR ")");
        return 0;
    }
    std::fprintf(stderr, "kgr: unknown command '%s'\n\n%s", command, kgr::host::kUsage);
    return 2;
}
