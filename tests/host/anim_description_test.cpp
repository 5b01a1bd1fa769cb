// The text form of animation files: what make reads, what show writes, and
// that each gives the other back exactly.
#include <gtest/gtest.h>

#include "anim_description.h"
#include "anim_sheet.h"
#include "animation/animation_file.h"

namespace kgr::host {
namespace {

TEST(AnimDescription, ReadsEveryLineKindAndComments) {
    AnimDescription d;
    std::string error;
    ASSERT_TRUE(ParseAnimDescription("# walk\n\nsize 32 16\ncell 3   # first\nwait 120\nrandom 100 50\n"
                                     "record 7 1 2 0 5\nfields 0xFFFFFFFF 8\ntail 00 ff 7\n",
                                     d, error))
        << error;
    EXPECT_EQ(d.cellWidth, 32);
    EXPECT_EQ(d.cellHeight, 16);
    // Only cell, wait, random and record lines make frames; size, fields and tail fill the
    // description itself.
    ASSERT_EQ(d.frames.size(), 4u);
    EXPECT_EQ(d.frames[0].nKind, kFrameShowCell);
    EXPECT_EQ(d.frames[0].nValue, 3);
    EXPECT_EQ(d.frames[1].nKind, kFrameWait);
    EXPECT_EQ(d.frames[1].nValue, 120);
    EXPECT_EQ(d.frames[2].nKind, kFrameWaitRandom);
    EXPECT_EQ(d.frames[2].nSpread, 50);
    EXPECT_EQ(d.frames[3].nKind, 7);
    // The fifth number of the record line lands in anUnused[1]: three words stand before the
    // unused ones.
    EXPECT_EQ(d.frames[3].anUnused[1], 5);
    EXPECT_EQ(d.field0, 0xFFFFFFFFu);
    EXPECT_EQ(d.tail, (std::vector<std::uint8_t>{0, 255, 7}));
}

TEST(AnimDescription, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"cell 1\n", "line 1: the size line must come before the records"},
        {"size 1 1\nsize 2 2\n", "line 2: a second size line"},
        {"size 1\n", "line 1: expected 'size WIDTH HEIGHT'"},
        {"size 1 1\n\ncell\n", "line 3: expected 'cell INDEX'"},
        {"size 1 1\nwait 2147483648\n", "line 2: '2147483648' is not a 32-bit integer"},
        {"size 1 1\nrandom 1 x\n", "line 2: 'x' is not a 32-bit integer"},
        {"size 1 1\nrecord\n", "line 2: expected 'record KIND"},
        {"size 1 1\nrecord 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n", "line 2: expected 'record KIND"},
        {"size 1 1\njump 3\n", "line 2: unknown line 'jump'"},
        {"size 1 1\ntail 100\n", "line 2: '100' is not a hexadecimal byte"},
        {"size 1 1\ntail 00\ncell 1\n", "line 3: nothing may follow the tail"},
        {"# nothing\n", "no 'size WIDTH HEIGHT' line"},
    };
    for (const Case& c : cases) {
        AnimDescription d;
        std::string error;
        EXPECT_FALSE(ParseAnimDescription(c.text, d, error)) << c.text;
        // Compares only the start of the message, which is why the record texts in the table can
        // stop early.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(AnimDescription, ShowAndMakeRoundTripAnyFile) {
    // Values at the edges of their types, which a lossy text form would change: negative and zero
    // cell sizes, the top bit of field0, INT32_MIN and INT32_MAX.
    AnimDescription d;
    d.cellWidth = -4;
    d.cellHeight = 0;
    d.field0 = 0x80000000u;
    d.frames.resize(5);
    d.frames[0].nKind = 1;
    d.frames[0].nValue = -2;
    d.frames[1].nKind = 2;
    d.frames[1].nValue = 7;
    d.frames[1].nSpread = 1;  // a wait with a spread: shown as a record
    d.frames[2].nKind = 3;
    d.frames[2].nValue = INT32_MIN;
    d.frames[2].nSpread = INT32_MAX;
    d.frames[3].nKind = 1;
    // A plain cell line has no room for this word, so the frame must come out in a form that keeps
    // it.
    d.frames[3].anUnused[13] = 1;  // the last unused word
    d.frames[4].nKind = 0;
    d.tail = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    const std::vector<std::uint8_t> bytes = AnimFileBytes(d);
    AnimDescription read;
    std::string error;
    ASSERT_TRUE(ReadAnimFileBytes(bytes, read, error)) << error;
    AnimDescription again;
    ASSERT_TRUE(ParseAnimDescription(FormatAnimDescription(read), again, error))
        << error << "\n" << FormatAnimDescription(read);
    // Compares bytes with bytes, after file, description, text, description and file again, so a
    // lost unused word or tail byte shows.
    EXPECT_EQ(AnimFileBytes(again), bytes) << FormatAnimDescription(read);
}

TEST(AnimDescription, AFileThatDoesNotHoldItsRecordsIsNamedAsSuch) {
    AnimDescription d;
    d.cellWidth = d.cellHeight = 8;
    d.frames.resize(2);
    // The 20-byte header and two records of 68 bytes (17 words of 4) make 156; taking one byte off
    // leaves 155.
    std::vector<std::uint8_t> bytes = AnimFileBytes(d);
    bytes.pop_back();
    AnimDescription read;
    std::string error;
    EXPECT_FALSE(ReadAnimFileBytes(bytes, read, error));
    EXPECT_NE(error.find("claims 2 records (156 bytes), the file holds 155 bytes"), std::string::npos) << error;
    EXPECT_FALSE(ReadAnimFileBytes({1, 2, 3}, read, error));
    EXPECT_NE(error.find("shorter than the 20-byte header"), std::string::npos) << error;
}

TEST(AnimSheet, PlayOrderGathersTheWaitsUnderTheCellOnTheScreen) {
    AnimDescription d;
    std::string error;
    ASSERT_TRUE(ParseAnimDescription("size 8 8\nwait 10\ncell 2\nwait 5\nwait 6\nrecord 9\ncell 4\n"
                                     "random 100 50\nrandom 0 0\ncell 1\n",
                                     d, error));
    const std::vector<SheetTile> tiles = PlayOrder(d);
    // The wait of 10 comes before any cell and gets a tile of its own. Cell 2 gathers 5 + 6 = 11
    // ms, the kind 9 record adds no tile, both random lines fall under cell 4, and cell 1 has no
    // wait after it and shows 0 ms.
    ASSERT_EQ(tiles.size(), 4u);
    EXPECT_EQ(tiles[0].cell, 0) << "before any cell: cell 0";
    EXPECT_EQ(DurationText(tiles[0]), "10 ms");
    EXPECT_EQ(DurationText(tiles[1]), "11 ms");
    EXPECT_EQ(tiles[2].cell, 4);
    EXPECT_EQ(DurationText(tiles[2]), "100-249 ms");
    EXPECT_EQ(DurationText(tiles[3]), "0 ms");
}

}  // namespace
}  // namespace kgr::host
