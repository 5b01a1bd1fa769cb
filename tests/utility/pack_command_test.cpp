// `kgr pack` create, list and extract, run in-process.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "pack_command.h"
#include "pack_helpers.h"
#include "temp_folder.h"

using namespace packtest;
namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Calls the command the way main would: "pack" is word 0, the arguments follow, and a null pointer
// ends the list. The output of both streams is captured along with the status.
Outcome RunPack(const std::vector<std::string>& args) {
    std::vector<std::string> words = {"pack"};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers are taken only once words is complete, because adding a string could move the
    // others and leave the pointers dangling.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // The count comes from words, so it leaves out the closing null pointer.
    const int status = RunPackCommand(static_cast<int>(words.size()), argv.data());
    // Both captures have to be ended here, as googletest allows only one at a time per stream and
    // the next RunPack starts new ones.
    Outcome o{status, ::testing::internal::GetCapturedStdout(), ::testing::internal::GetCapturedStderr()};
    return o;
}

// The key is the setting; tests run with their own.
class PackCommand : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("KGR_PACK_KEY");
        // Copied before setenv replaces the variable, since that may invalidate the pointer.
        if (old) m_old = old;
        m_hadOld = old != nullptr;
        ::setenv("KGR_PACK_KEY", "command test key", 1);
        fs::create_directories(dir.path() / "assets/bg");
        WriteFile(dir / "assets/Title.bmp", "title");
        WriteFile(dir / "assets/bg/night.bmp", Noise(2000));
        WriteFile(dir / "loose.txt", std::string(5000, 'z'));
    }
    // Restores the value found by SetUp, even after a test has set another key of its own.
    void TearDown() override {
        if (m_hadOld) ::setenv("KGR_PACK_KEY", m_old.c_str(), 1);
        else ::unsetenv("KGR_PACK_KEY");
    }
    // Lies beside assets and not inside it, so create does not meet its own output while walking
    // the folder.
    std::string Archive() const { return dir / "out.pak"; }

    TempFolder dir;

private:
    std::string m_old;
    bool m_hadOld = false;
};

TEST_F(PackCommand, CreateWalksFoldersAndListShowsEntries) {
    // Files found in a folder are named relative to that folder, so assets/bg/night.bmp becomes
    // bg/night.bmp. A file given directly keeps just its file name.
    const Outcome created = RunPack({"create", Archive(), dir / "assets", dir / "loose.txt"});
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_EQ(created.err, "");

    const Outcome listed = RunPack({"list", Archive()});
    ASSERT_EQ(listed.status, 0) << listed.err;
    // The text up to the first tab is the first name, so no heading may come before the entries.
    EXPECT_EQ(listed.out.substr(0, listed.out.find('\t')), "Title.bmp");
    EXPECT_NE(listed.out.find("Title.bmp\t5\t5\n"), std::string::npos) << listed.out;
    EXPECT_NE(listed.out.find("bg/night.bmp\t2000\t2000\n"), std::string::npos) << listed.out;
    // Only the first size is fixed here: 5000 equal bytes compress well, and the packed size
    // depends on zlib. The other two entries are listed with equal sizes.
    EXPECT_NE(listed.out.find("loose.txt\t5000\t"), std::string::npos) << listed.out;

    // The module's reader, with the key from the setting, finds them.
    CxPackFile pack;
    char* key = nullptr;
    ku_GetEncodeKey(&key);
    pack.SetKeyCode(key);
    ASSERT_EQ(pack.Open(Archive().c_str(), 0), 1);
    EXPECT_EQ(pack.GetFileCount(), 3);
    // Lookup ignores case and accepts backslashes as separators, so this finds bg/night.bmp.
    EXPECT_EQ(ReadEntry(pack, "BG\\NIGHT.BMP"), Noise(2000));
    EXPECT_EQ(ReadEntry(pack, "title.bmp"), "title");
}

TEST_F(PackCommand, ExtractAllOrChosenEntriesIntoAFolder) {
    ASSERT_EQ(RunPack({"create", Archive(), dir / "assets", dir / "loose.txt"}).status, 0);

    // The target folder does not exist yet; extract creates it and the folders below it.
    const Outcome all = RunPack({"extract", Archive(), "-C", dir / "all"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(ReadFile(dir / "all/Title.bmp"), "title");
    EXPECT_EQ(ReadFile(dir / "all/bg/night.bmp"), Noise(2000));
    EXPECT_EQ(ReadFile(dir / "all/loose.txt"), std::string(5000, 'z'));

    // The name is matched without regard to case or slash, but the file is written under the name
    // stored in the archive.
    const Outcome some = RunPack({"extract", Archive(), "bg\\NIGHT.bmp", "-C", dir / "some"});
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_TRUE(fs::exists(dir / "some/bg/night.bmp"));
    EXPECT_FALSE(fs::exists(dir / "some/Title.bmp"));

    const Outcome missing = RunPack({"extract", Archive(), "nothing.bmp", "-C", dir / "none"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nothing.bmp"), std::string::npos);
}

TEST_F(PackCommand, ExtractRefusesNamesThatLeaveTheFolder) {
    // The archive is built directly with the fixture's key, so that it can hold such names: parent
    // folders, an absolute path, a drive letter and backslashes. From target, a/../../up.txt would
    // come out as up.txt one level above.
    MakeArchive(Archive(), {{"../escape.txt", "x"}, {"/abs.txt", "x"}, {"a/../../up.txt", "x"}, {"C:\\win.txt", "x"},
                            {"..\\back.txt", "x"}, {"fine/ok.txt", "ok"}},
                "command test key");
    const Outcome o = RunPack({"extract", Archive(), "-C", dir / "target"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("../escape.txt"), std::string::npos) << o.err;
    EXPECT_EQ(ReadFile(dir / "target/fine/ok.txt"), "ok");  // the sound entry still comes out
    EXPECT_FALSE(fs::exists(dir / "escape.txt"));
    EXPECT_FALSE(fs::exists(dir / "up.txt"));
    EXPECT_FALSE(fs::exists(dir / "back.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    // Counting the files also catches a refused name that was rewritten to something inside target
    // instead of being skipped.
    std::size_t written = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir / "target")) written += e.is_regular_file();
    EXPECT_EQ(written, 1u);
}

TEST_F(PackCommand, ExtractDoesNotFollowSymbolicLinks) {
    MakeArchive(Archive(), {{"link/inside.txt", "x"}, {"file.txt", "x"}}, "command test key");
    fs::create_directories(dir / "target");
    fs::create_directories(dir / "elsewhere");
    // Both links are in place before extraction. Following them would put inside.txt into
    // elsewhere and overwrite victim.txt, although neither entry name leaves the folder.
    fs::create_directory_symlink(dir / "elsewhere", dir / "target/link");
    WriteFile(dir / "victim.txt", "keep");
    fs::create_symlink(dir / "victim.txt", dir / "target/file.txt");
    const Outcome o = RunPack({"extract", Archive(), "-C", dir / "target"});
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    EXPECT_EQ(ReadFile(dir / "victim.txt"), "keep");
}

TEST_F(PackCommand, ShiftJisNameWithBackslashByteIsOneFile) {
    // In Shift-JIS 0x5C is here the second half of a character, though alone it is a backslash.
    // Splitting at that byte would make a folder named by 0x95 with a file .bmp in it.
    const std::string name = "\x95\x5C.bmp";  // the second byte is 0x5C
    MakeArchive(Archive(), {{name, "x"}}, "command test key");
    ASSERT_EQ(RunPack({"extract", Archive(), "-C", dir / "t"}).status, 0);
    EXPECT_EQ(ReadFile(dir / ("t/" + name)), "x");
}

struct BadUse {
    std::vector<std::string> args;
    int status;
};

// Status 2 means the command line itself is wrong, and 1 means that it was understood but the work
// failed. Both kinds must print a message with the command's prefix.
TEST_F(PackCommand, BadUseAndFailuresGiveTheirStatus) {
    // These 52 bytes are more than the 48-byte archive header, so the file is not refused merely
    // for being too short to hold one.
    WriteFile(dir / "junk.pak", "this is not an archive at all, not even close to one");
    const std::vector<BadUse> cases = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"create"}, 2},
        {{"create", dir / "x.pak"}, 2},
        {{"list"}, 2},
        {{"list", "a", "b"}, 2},
        {{"extract"}, 2},
        {{"extract", dir / "x.pak", "-C"}, 2},
        {{"create", dir / "x.pak", dir / "no-such-file"}, 1},
        {{"list", dir / "missing.pak"}, 1},
        {{"list", dir / "junk.pak"}, 1},
        {{"extract", dir / "junk.pak"}, 1},
        {{"create", dir / "no/such/folder.pak", dir / "loose.txt"}, 1},
    };
    for (const BadUse& c : cases) {
        const Outcome o = RunPack(c.args);
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(o.status, c.status) << line;
        EXPECT_NE(o.err.find("kgr pack: "), std::string::npos) << line;
    }
    // Two of the create cases name x.pak, one without inputs and one with a missing input; neither
    // may leave an archive behind.
    EXPECT_FALSE(fs::exists(dir / "x.pak"));
}

TEST_F(PackCommand, WrongKeyIsReportedNotMisread) {
    ASSERT_EQ(RunPack({"create", Archive(), dir / "loose.txt"}).status, 0);
    ::setenv("KGR_PACK_KEY", "another game", 1);
    // The archive was made with the fixture's key, and list picks up the changed setting because
    // the key is read anew.
    const Outcome o = RunPack({"list", Archive()});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("key"), std::string::npos) << o.err;
}

TEST_F(PackCommand, SameNameFromTwoInputsIsRefused) {
    fs::create_directories(dir.path() / "other");
    // With the folder names dropped, the two inputs give Title.bmp and title.BMP, which count as
    // the same name because lookup ignores case. No archive may remain after the refusal.
    WriteFile(dir / "other/title.BMP", "other");
    const Outcome o = RunPack({"create", Archive(), dir / "assets", dir / "other"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("duplicate"), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(Archive()));
}

TEST_F(PackCommand, HelpGoesToStdout) {
    const Outcome o = RunPack({"--help"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.out.find("usage: kgr pack create"), std::string::npos);
}

}  // namespace
