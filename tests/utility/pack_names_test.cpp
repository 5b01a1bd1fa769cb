/*
 * Checks which spellings of a name GetFileIndex accepts. The table-driven cases share one archive
 * of six entries, and each entry's contents are its own index as text, so a hit is confirmed by
 * reading the entry as well as by its number. A separate test covers null and very long names with
 * an archive of its own.
 */
#include <string>

#include <gtest/gtest.h>

#include "pack_helpers.h"
#include "temp_folder.h"

using namespace packtest;

namespace {

// Names are found as a Windows user expects: ASCII case ignored, '\' and '/'
// alike; anything else must match exactly.
struct NameCase {
    const char* asked;
    int index;  // -1: not found
};

class PackNames : public ::testing::TestWithParam<NameCase> {
protected:
    // Runs once before the first case. The cases only read names.pak, so sharing it is harmless.
    static void SetUpTestSuite() {
        s_dir = new TempFolder;
        MakeArchive(*s_dir / "names.pak", {{"Title.BMP", "0"},
                                           {"bg/Night.bmp", "1"},
                                           {"chr\\face01.bmp", "2"},
                                           // Shift-JIS: second bytes are neither letters nor separators
                                           {"\x83\x65.bmp", "3"},
                                           {"\x83\x45.bmp", "4"},
                                           {"\x95\x5C\\x.bmp", "5"}});
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    static TempFolder* s_dir;
};

TempFolder* PackNames::s_dir = nullptr;

TEST_P(PackNames, FindsEntryAsWindowsWould) {
    CxPackFile pack;
    pack.SetKeyCode(kTestKey);
    ASSERT_EQ(pack.Open((*s_dir / "names.pak").c_str(), 0), 1);
    const int index = pack.GetFileIndex(GetParam().asked);
    EXPECT_EQ(index, GetParam().index);
    if (index >= 0) {
        EXPECT_EQ(ReadEntry(pack, GetParam().asked), std::to_string(index));
    }
}

// \x83\x65 and \x83\x45 differ only in a second byte that alone would be 'e' or 'E', so folding
// its case would merge entries 3 and 4. In the same way the 0x5C after \x95 belongs to the
// character: asking with '/' in its place must miss, while the real separator behind it may be
// either kind.
INSTANTIATE_TEST_SUITE_P(Table, PackNames,
                         ::testing::Values(NameCase{"Title.BMP", 0}, NameCase{"title.bmp", 0},
                                           NameCase{"TITLE.bmp", 0}, NameCase{"bg/night.bmp", 1},
                                           NameCase{"BG\\NIGHT.BMP", 1}, NameCase{"chr/face01.bmp", 2},
                                           NameCase{"CHR\\FACE01.BMP", 2}, NameCase{"\x83\x65.bmp", 3},
                                           NameCase{"\x83\x45.bmp", 4}, NameCase{"\x83\x65.BMP", 3},
                                           NameCase{"Title.bmp ", -1}, NameCase{"Title", -1},
                                           NameCase{"/Title.bmp", -1}, NameCase{"night.bmp", -1},
                                           NameCase{"bg//night.bmp", -1}, NameCase{"", -1},
                                           NameCase{"\x95\x5C/X.BMP", 5}, NameCase{"\x95/\\x.bmp", -1}));

TEST(PackNamesEdge, NullAndOverlongNamesAreNotFound) {
    TempFolder dir;
    MakeArchive(dir / "a.pak", {{std::string(255, 'n'), "x"}});
    CxPackFile pack;
    pack.SetKeyCode(kTestKey);
    ASSERT_EQ(pack.Open((dir / "a.pak").c_str(), 0), 1);
    EXPECT_EQ(pack.GetFileIndex(nullptr), -1);
    // 255 bytes is the longest name the writer takes; it is found in the other case too, and one
    // byte more finds nothing.
    EXPECT_EQ(pack.GetFileIndex(std::string(255, 'N').c_str()), 0);
    EXPECT_EQ(pack.GetFileIndex(std::string(256, 'n').c_str()), -1);
    EXPECT_EQ(pack.GetFileIndex(std::string(100000, 'n').c_str()), -1);
}

}  // namespace
