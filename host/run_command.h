// `kgr run`: loads the module as a host engine does, opens the host window,
// binds the catalogue as Lua globals and runs the script.
#pragma once

namespace kgr::host {

// argv[0] is "run". Returns the exit status: 0 done (or host.exit's code),
// 1 a Lua error or a module that would not start, 2 bad usage.
int RunCommand(int argc, char** argv);

}  // namespace kgr::host
