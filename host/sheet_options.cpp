/*
 * Fills the sheet options from the command line in one pass, where options and paths may be mixed
 * in any order. The first plain argument is the input and the second the output, which relies on
 * both being empty at the start.
 */
#include "sheet_command.h"

namespace kgr::host {

namespace {

// A whole number from 1 to the limit, digits only.
bool ParseCount(const std::string& text, int limit, int& out) {
    // Six characters hold the largest limit used, 100000, and keep the sum below from overflowing
    // an int.
    if (text.empty() || text.size() > 6) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > limit) return false;
    out = value;
    return true;
}

}  // namespace

bool ParseSheetOptions(int argc, char** argv, SheetOptions& options, std::string& error) {
    constexpr int kMaxColumns = 64;
    constexpr int kMaxEvery = 100000;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--columns" || a == "--every") {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like, so "--columns -3"
            // fails as a bad number, not as an unknown option.
            std::string text = argv[++i];
            bool columns = a == "--columns";
            if (!ParseCount(text, columns ? kMaxColumns : kMaxEvery, columns ? options.columns : options.every)) {
                error = a + " wants a whole number from 1 to " + std::to_string(columns ? kMaxColumns : kMaxEvery) +
                        ", not " + text;
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option " + a;
            return false;
        } else if (options.input.empty()) {
            options.input = a;
        } else if (options.output.empty()) {
            options.output = a;
        } else {
            error = "one input and one output only, not " + a;
            return false;
        }
    }
    // The output is filled only after the input, so testing it alone covers both.
    if (options.output.empty()) {
        error = options.input.empty() ? "no input given" : "no output given";
        return false;
    }
    return true;
}

}  // namespace kgr::host
