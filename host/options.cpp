/*
 * Holds the general usage text and turns the words after `kgr run` into a RunOptions.
 * ParseRunOptions goes through the words once, left to right, and passes the value of --display to
 * ParseDisplayMode, which reads its three numbers through a cursor that ParseModeNumber moves
 * along. Bad input gives false; ParseRunOptions also puts the reason in error and may by then have
 * filled part of the options. Files and folders are taken as text and not looked up here.
 */
#include "options.h"

namespace kgr::host {

// The `run` options listed here are matched one by one in ParseRunOptions; a new option needs a
// change in both places.
const char kUsage[] =
    "usage: kgr run SCRIPT.lua [ARGS...] [--window] [--quiet] [--display WxHxBPP] [--assets DIR]\n"
    "               [--clock real|stepped] [--module PATH] [--record OUT] [-- MORE ARGS...]\n"
    "       kgr pack ...        make and list pack archives (kgr pack --help)\n"
    "       kgr mask ...        make and show mask files (kgr mask --help)\n"
    "       kgr anim ...        make, show and draw animation files (kgr anim --help)\n"
    "       kgr help [NAME]     the script functions and host calls (kgr help --help)\n"
    "       kgr stubs OUT.lua   Lua annotations of them for an editor\n"
    "       kgr sheet VIDEO|FOLDER OUT.png [--columns N] [--every K]   a contact sheet of recorded frames\n"
    "       kgr version\n"
    "       kgr --help\n"
    "\n"
    "  --window            show the view in a real window (SDL); headless otherwise\n"
    "  --quiet             do not print the module's texts and message boxes\n"
    "  --display WxHxBPP   the display mode the desktop starts in (default 1920x1080x32)\n"
    "  --assets DIR        open the script's files inside DIR only\n"
    "  --clock stepped     timeGetTime and host.time() step 1 ms at each read, and host.sleep(ms)\n"
    "                      moves them on by ms at once, with one idle round per ms, instead of\n"
    "                      waiting (default real, or KGR_CLOCK)\n"
    "  --module PATH       the module to load (default: KGR_MODULE, or KroGr12.so beside kgr)\n"
    "  --record OUT        write every frame presented to the window with its time: OUT.mp4 or\n"
    "                      OUT.mkv a video, otherwise a folder of NNNNNN-MS.png and frames.txt\n"
    "\n"
    "The script sees its arguments in arg[1], arg[2], ... and as '...'. Every catalogue\n"
    "function is a global returning status, result. The host table:\n"
    "  host.idle([n])  host.sleep(ms)         pump messages, call IdleFunc\n"
    "  host.screenshot(path)  host.pixel(x, y) the client area as shown (PNG; r, g, b)\n"
    "  host.messages()  host.raw_messages()   the module's texts (UTF-8; {bytes, text, code})\n"
    "  host.boxes()  host.raw_boxes()         message boxes (UTF-8; {bytes, text, style})\n"
    "  host.loader(fn|nil)                    fn(name) -> false | true | new name\n"
    "  host.send(msg, w, l)  host.post(msg, w, l)   window messages (send returns the result)\n"
    "  host.lose_surfaces()  host.change_display(w, h, bpp)   what other programs do\n"
    "  host.time()  host.window()  host.client()  host.display()  host.backend()\n"
    "  host.mouse() -> x, y, buttons  host.key(name)  host.closed()  host.catalogue()\n"
    "  host.presents() -> {{x=, y=, w=, h=}, ...}  what reached the window since the last call\n"
    "  host.on_present(fn|nil)                fn(x, y, w, h) right after each present, mid-call\n"
    "  host.mouse_input(msg, x, y, w)         mouse input at a client point, to the window under it\n"
    "  host.audio()                           sample frames of sound handed to the output so far\n"
    "  host.exit([code])\n";

namespace {

// One decimal number of the mode, digits only, up to the limit; a longer or
// larger one is refused rather than wrapped.
bool ParseModeNumber(const char*& p, const char* end, unsigned limit, unsigned& out) {
    // p is the caller's cursor. After success it stands on the first character that is not a
    // digit, where the caller looks for the separator or the end.
    unsigned value = 0;
    const char* start = p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + unsigned(*p - '0');
        // Testing after every digit keeps value at or below the limit before the next
        // multiplication. With a limit of 16384 it never exceeds 163849, so it cannot overflow
        // however long the number is.
        if (value > limit) return false;
    }
    out = value;
    // False when there was no digit at all, as for the width in "x1080x32".
    return p != start;
}

}  // namespace

bool ParseDisplayMode(const std::string& text, KGR_DISPLAYMODE& mode) {
    constexpr unsigned kMaxSide = 16384;
    unsigned w = 0, h = 0, bpp = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    // The order of the tests matters: p == end is checked before *p++ reads a separator.
    // "1920x1080x32" passes as 1920, x, 1080, x, 32, end; "1920x1080" stops at the second
    // separator and "1920x1080x32b" at the final p != end.
    if (!ParseModeNumber(p, end, kMaxSide, w) || p == end || *p++ != 'x' || !ParseModeNumber(p, end, kMaxSide, h) ||
        p == end || *p++ != 'x' || !ParseModeNumber(p, end, 32, bpp) || p != end)
        return false;
    // Zero is a valid number to ParseModeNumber, so it is refused here.
    if (w == 0 || h == 0) return false;
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    // Written only after all checks, so a refused text leaves the caller's mode unchanged.
    mode = {w, h, bpp};
    return true;
}

bool ParseRunOptions(int argc, char** argv, RunOptions& options, std::string& error) {
    // Starts at 1 because argv[0] is the word "run". When an option is repeated, the later value
    // replaces the earlier one.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next word is
        // taken whatever it looks like: `--assets --quiet` sets assets to "--quiet" and does not
        // switch quiet on.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        if (a == "--") {
            // The rest goes to the script's arguments even if no script was named yet, so `kgr run
            // -- a.lua` ends with "no script given".
            for (++i; i < argc; ++i) options.scriptArgs.push_back(argv[i]);
            break;
        } else if (a == "--window") {
            options.window = true;
        } else if (a == "--quiet") {
            options.quiet = true;
        } else if (a == "--display") {
            std::string text;
            if (!value(text)) return false;
            // Parsed into a local first, so options.display changes only when the text is valid.
            KGR_DISPLAYMODE mode;
            if (!ParseDisplayMode(text, mode)) {
                error = "--display wants WIDTHxHEIGHTxBITS with 8, 16, 24 or 32 bits, not " + text;
                return false;
            }
            options.display = mode;
        } else if (a == "--clock") {
            std::string text;
            if (!value(text)) return false;
            if (text == "real") {
                options.clock = KGR_CLOCK_REAL;
            } else if (text == "stepped") {
                options.clock = KGR_CLOCK_STEPPED;
            } else {
                error = "--clock wants real or stepped, not " + text;
                return false;
            }
        } else if (a == "--assets") {
            if (!value(options.assets)) return false;
        } else if (a == "--module") {
            if (!value(options.module)) return false;
        } else if (a == "--record") {
            if (!value(options.record)) return false;
            // An empty word can arrive from a quoted shell variable that is not set; it is refused
            // here instead of being passed on as a path.
            if (options.record.empty()) {
                error = "--record wants a folder or a .mp4 or .mkv file";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            // Reached after the known options were tried, and also for words after the script: an
            // argument such as -5 has to follow `--`. A lone "-" is too short for this test and
            // counts as an ordinary word.
            error = "unknown option " + a;
            return false;
        } else if (options.script.empty()) {
            // The first ordinary word is the script, and options may stand on either side of it:
            // `a.lua 1 --quiet 2` runs a.lua with the arguments 1 and 2 and sets quiet.
            options.script = a;
        } else {
            // Words after the script are its arguments; -- passes ones that look like options.
            options.scriptArgs.push_back(a);
        }
    }
    // Can be decided only after the loop, since options may come before the script.
    if (options.script.empty()) {
        error = "no script given";
        return false;
    }
    return true;
}

}  // namespace kgr::host
