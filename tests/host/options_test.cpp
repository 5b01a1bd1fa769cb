/*
 * Runs word lists through the option parsers of the run and sheet commands and checks the values
 * they accept and the messages they refuse with. Two small helpers turn the words into an argument
 * array and return success, options and error text together. The display mode parser and the test
 * that tells a video path from a folder are also called directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_recorder.h"
#include "options.h"
#include "sheet_command.h"

namespace kgr::host {
namespace {

struct Parsed {
    bool ok;
    RunOptions options;
    std::string error;
};

Parsed Parse(std::vector<std::string> words) {
    // The command word takes the place of argv[0]. It goes in before any pointer is taken, because
    // the insertion can move the strings and leave earlier pointers dangling.
    words.insert(words.begin(), "run");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    Parsed p;
    p.ok = ParseRunOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

TEST(RunOptions, ScriptAndFlagsInAnyOrder) {
    Parsed p = Parse({"--quiet", "s.lua", "--window", "--assets", "dir", "--display", "800x600x16", "--clock", "stepped"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.script, "s.lua");
    EXPECT_TRUE(p.options.quiet);
    EXPECT_TRUE(p.options.window);
    EXPECT_EQ(p.options.assets, "dir");
    // Must be an ASSERT: the lines below dereference the optional, which is not allowed while it
    // is empty.
    ASSERT_TRUE(p.options.display);
    EXPECT_EQ(p.options.display->width, 800u);
    EXPECT_EQ(p.options.display->height, 600u);
    EXPECT_EQ(p.options.display->bitsPerPixel, 16u);
    EXPECT_EQ(p.options.clock, std::optional<DWORD>(KGR_CLOCK_STEPPED));
    EXPECT_TRUE(p.options.scriptArgs.empty());
    // Unset, the platform's own setting stays.
    EXPECT_FALSE(Parse({"s.lua"}).options.clock);
    EXPECT_EQ(Parse({"s.lua", "--clock", "real"}).options.clock, std::optional<DWORD>(KGR_CLOCK_REAL));
}

TEST(RunOptions, ScriptArguments) {
    // Options count on either side of the script's arguments until the first "--", which is
    // dropped itself. After it everything goes to the script as it stands, so "--window" opens no
    // window and the second "--" arrives as an argument.
    Parsed p = Parse({"s.lua", "out/tour", "--quiet", "b", "--", "--window", "x", "--"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.quiet);
    EXPECT_FALSE(p.options.window);
    EXPECT_EQ(p.options.scriptArgs, (std::vector<std::string>{"out/tour", "b", "--window", "x", "--"}));
}

TEST(RunOptions, Refused) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{}, "no script given"},
        {{"--window"}, "no script given"},
        {{"s.lua", "--nope"}, "unknown option --nope"},
        {{"s.lua", "--assets"}, "--assets needs a value"},
        {{"s.lua", "--display"}, "--display needs a value"},
        {{"s.lua", "--display", "800x600"}, "--display wants"},
        {{"s.lua", "--display", "4294967937x480x32"}, "--display wants"},
        {{"s.lua", "--clock"}, "--clock needs a value"},
        {{"s.lua", "--clock", "fast"}, "--clock wants real or stepped, not fast"},
        {{"s.lua", "--record"}, "--record needs a value"},
        {{"s.lua", "--record", ""}, "--record wants a folder or a .mp4 or .mkv file"},
    };
    for (const Case& c : cases) {
        Parsed p = Parse(c.words);
        EXPECT_FALSE(p.ok);
        // Looks for a part of the message only, so a case may give just its beginning or its end.
        // The full text is printed on a mismatch.
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
}

TEST(RunOptions, RecordOutput) {
    EXPECT_TRUE(Parse({"s.lua"}).options.record.empty());
    Parsed p = Parse({"s.lua", "--record", "out/frames", "x"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.record, "out/frames");
    EXPECT_EQ(p.options.scriptArgs, (std::vector<std::string>{"x"}));
    // A video by its ending; anything else is a folder.
    struct Case {
        // An ending counts only after a name, so ".mp4" alone is a folder, and a closing slash
        // makes "run.mp4/" one too.
        const char* path;
        bool video;
    } cases[] = {{"run.mp4", true}, {"a/run.mkv", true}, {"frames/", false}, {"frames", false},
                 {".mp4", false},   {"run.mp4/", false}, {"run.MP4x", false}, {"run.avi", false}};
    for (const Case& c : cases) EXPECT_EQ(IsVideoPath(c.path), c.video) << c.path;
}

struct ParsedSheet {
    bool ok;
    SheetOptions options;
    std::string error;
};

ParsedSheet ParseSheet(std::vector<std::string> words) {
    // The same order as in Parse: insert the command word first, take the pointers after.
    words.insert(words.begin(), "sheet");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    ParsedSheet p;
    p.ok = ParseSheetOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

TEST(SheetOptions, Accepted) {
    // The first plain word is the input and the second the output, wherever the options stand; the
    // values 3 and 64 belong to their options and are not counted as plain words.
    ParsedSheet p = ParseSheet({"--every", "3", "run.mp4", "--columns", "64", "sheet.png"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.input, "run.mp4");
    EXPECT_EQ(p.options.output, "sheet.png");
    EXPECT_EQ(p.options.columns, 64);
    EXPECT_EQ(p.options.every, 3);
    ParsedSheet d = ParseSheet({"frames", "s.png"});
    ASSERT_TRUE(d.ok) << d.error;
    // Without options a sheet has 6 columns and every is 1.
    EXPECT_EQ(d.options.columns, 6);
    EXPECT_EQ(d.options.every, 1);
}

TEST(SheetOptions, Refused) {
    // The values 0 and 65 lie just outside the range of 1 to 64. 4294967297 is 2^32 + 1 and would
    // pass as 1 if it were cut to 32 bits. An empty word after --every is a value that is no
    // number, which differs from a missing value.
    struct Case {
        std::vector<std::string> words;
        const char* error;
    } cases[] = {
        {{}, "no input given"},
        {{"frames"}, "no output given"},
        {{"frames", "a.png", "b.png"}, "one input and one output only, not b.png"},
        {{"frames", "a.png", "--columns"}, "--columns needs a value"},
        {{"frames", "a.png", "--columns", "0"}, "--columns wants a whole number from 1 to 64, not 0"},
        {{"frames", "a.png", "--columns", "65"}, "from 1 to 64, not 65"},
        {{"frames", "a.png", "--columns", "-2"}, "not -2"},
        {{"frames", "a.png", "--every", "4294967297"}, "--every wants a whole number from 1 to 100000"},
        {{"frames", "a.png", "--every", "2x"}, "not 2x"},
        {{"frames", "a.png", "--every", ""}, "--every wants"},
        {{"frames", "a.png", "--rows", "2"}, "unknown option --rows"},
    };
    for (const Case& c : cases) {
        ParsedSheet p = ParseSheet(c.words);
        EXPECT_FALSE(p.ok);
        EXPECT_NE(p.error.find(c.error), std::string::npos) << p.error;
    }
}

TEST(DisplayMode, Parsing) {
    // A side may be 1 to 16384, with 16384 accepted and 16385 refused. The depth is judged by its
    // value, not its length, so a long run of zeros before 32 is fine. A plus sign or a leading
    // space, which the C library's number functions would skip, is refused, as is anything after
    // the depth. The depth 4294967328 is 2^32 + 32 and checks the third number for wrapping.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"640x480x8", true},   {"1920x1080x32", true}, {"800x600x24", true}, {"800x600x15", false},
        {"0x600x16", false},   {"800x0x16", false},    {"800x600x16x", false}, {"800x600x16 ", false},
        {"-800x600x16", false}, {"99999x600x16", false}, {"", false},        {"axbxc", false},
        {"16384x16384x8", true}, {"16385x480x32", false}, {"640x16385x32", false},
        // Numbers past 32 bits once wrapped to 641 or 480 and were taken.
        {"4294967937x480x32", false}, {"640x4294967776x32", false}, {"640x480x4294967328", false},
        {"640x480x00000000000000000032", true}, {"+640x480x32", false}, {" 640x480x32", false},
        {"640x 480x32", false}, {"640x480x", false}, {"x480x32", false},
    };
    for (const Case& c : cases) {
        // A fresh mode for each case, so nothing carries over from the one before.
        KGR_DISPLAYMODE mode = {};
        EXPECT_EQ(ParseDisplayMode(c.text, mode), c.ok) << c.text;
    }
    KGR_DISPLAYMODE mode = {};
    ASSERT_TRUE(ParseDisplayMode("1280x720x24", mode));
    EXPECT_EQ(mode.width, 1280u);
    EXPECT_EQ(mode.height, 720u);
    EXPECT_EQ(mode.bitsPerPixel, 24u);
}

}  // namespace
}  // namespace kgr::host
