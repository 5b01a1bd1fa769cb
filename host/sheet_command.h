// `kgr sheet VIDEO|FOLDER OUT.png [--columns N] [--every K]`: a contact sheet
// of recorded frames, scaled down in a grid with each one's time in ms under it.
#pragma once

#include <string>

namespace kgr::host {

struct SheetOptions {
    std::string input;
    std::string output;
    int columns = 6;
    int every = 1;  // each K-th frame, from the first
};

// argv[0] is "sheet". False with the reason in error for a bad command line.
bool ParseSheetOptions(int argc, char** argv, SheetOptions& options, std::string& error);

// Errors go to stderr. Returns the exit status: 0 done, 1 failure, 2 bad usage.
int RunSheetCommand(int argc, char** argv);

}  // namespace kgr::host
