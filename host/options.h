// The command line of `kgr run`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <kgrwin/windows.h>

namespace kgr::host {

struct RunOptions {
    std::string script;
    bool window = false;
    bool quiet = false;
    std::optional<KGR_DISPLAYMODE> display;
    std::optional<DWORD> clock;  // KGR_CLOCK_REAL or KGR_CLOCK_STEPPED; unset: the platform's setting
    std::string assets;
    std::string module;  // empty: DefaultModulePath()
    std::string record;  // empty: none; a folder, or a .mp4 / .mkv video
    std::vector<std::string> scriptArgs;
};

// argv[0] is "run". Words after the script that are not options, and all
// words after "--", are the script's arguments. False with the reason in error for a bad command line.
bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string& error);
// "WxHxBPP", e.g. "800x600x16".
bool ParseDisplayMode(const std::string& text, KGR_DISPLAYMODE& mode);

extern const char kUsage[];

}  // namespace kgr::host
