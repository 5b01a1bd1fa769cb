// The one set of checks every reader of mask files relies on.
#include <gtest/gtest.h>

#include <ku_pack_writer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imagestore/mask_file.h"
#include "plugin/error_report.h"
#include "report_catcher.h"
#include "test_files.h"

namespace {

// The header is width then height, four bytes each with the low byte first: MaskBytes(3, 2, ...)
// begins 3, 0, 0, 0, 2, 0, 0, 0. The cells are appended as given and not compared with w * h, so a
// case can build a file whose header and contents disagree.
std::vector<std::uint8_t> MaskBytes(std::int32_t w, std::int32_t h, std::vector<std::uint8_t> cells) {
    std::vector<std::uint8_t> out;
    // The value becomes unsigned before the shift, so a negative size keeps its bit pattern: -2 is
    // written as FE FF FF FF.
    for (std::int32_t v : {w, h})
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
    out.insert(out.end(), cells.begin(), cells.end());
    return out;
}

std::string ReadFailed(int category) {
    return std::string(ErrorCategory[category]) + "::" + ErrorMessage[kMsgFileReadFailed];
}

class MaskFileTest : public ::testing::Test {
protected:
    ReportCatcher reports;
    TestFolder folder;
};

// A refusal must give one report and leave the object empty, while an accepted file is silent and
// stays loaded. Every case also goes through ReadMaskLayout, so the two checks cannot drift apart.
TEST_F(MaskFileTest, RefusesWhatLacksAHeaderAPositiveSizeOrItsCells) {
    // Several sizes are picked for what a 32-bit product would make of them: 0x10000 * 0x10000
    // wraps to 0 and 0x7FFFFFFF squared wraps to 1, so the few cells present would seem enough.
    // Two negative sides multiply to a positive product, so the sign has to be tested on each
    // side.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool accepted;
    } cases[] = {
        {"four bytes", {4, 0, 0, 0}, false},
        {"seven bytes", {2, 0, 0, 0, 1, 0, 0}, false},
        {"header only", MaskBytes(2, 2, {}), false},
        {"one cell short", MaskBytes(2, 2, {1, 2, 3}), false},
        {"one row short", MaskBytes(3, 2, {1, 2, 3}), false},
        {"huge claim", MaskBytes(0x7FFFFFFF, 0x7FFFFFFF, {1, 2, 3}), false},
        {"product past 32 bits", MaskBytes(0x10000, 0x10000, std::vector<std::uint8_t>(16, 1)), false},
        {"zero width", MaskBytes(0, 2, {1, 2}), false},
        {"zero size", MaskBytes(0, 0, {}), false},
        {"negative width", MaskBytes(-2, 2, {1, 2, 3, 4}), false},
        {"negative height", MaskBytes(2, -2, {1, 2, 3, 4}), false},
        {"most negative", MaskBytes(INT32_MIN, INT32_MIN, {1, 2, 3, 4}), false},
        {"exact", MaskBytes(2, 2, {1, 2, 3, 4}), true},
        {"one cell", MaskBytes(1, 1, {9}), true},
        {"longer", MaskBytes(2, 1, {1, 2, 3, 4, 5}), true},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Write("mask.bin", c.bytes);
        MaskFile mask(kCatSprite);
        EXPECT_EQ(mask.Load(path.c_str(), nullptr), c.accepted ? 1 : 0) << c.what;
        // Taking the texts in each round empties the catcher, so the counts below belong to this
        // case alone.
        const auto texts = reports.Take();
        if (c.accepted) {
            EXPECT_TRUE(texts.empty()) << c.what;
            // This check has to stop the test, because the cells are dereferenced a few lines
            // down.
            ASSERT_NE(mask.Cells(), nullptr) << c.what;
            // For "longer" this is 13 bytes, 8 of header and 5 of cells, although a 2 x 1 mask
            // needs only 10.
            EXPECT_EQ(mask.m_dwSize, c.bytes.size()) << c.what << ": the whole file is kept";
            EXPECT_EQ(mask.Cells(), mask.m_lpBuffer + kMaskHeaderSize) << c.what;
            EXPECT_EQ(mask.Cells()[0], c.bytes[8]) << c.what;
        } else {
            ASSERT_EQ(texts.size(), 1u) << c.what;
            EXPECT_EQ(texts[0].bytes, ReadFailed(kCatSprite)) << c.what;
            EXPECT_EQ(mask.m_lpBuffer, nullptr) << c.what << ": a refused file is not kept";
            EXPECT_EQ(mask.Cells(), nullptr) << c.what;
            EXPECT_EQ(mask.Width(), 0) << c.what;
        }
        // The in-memory check agrees with the file's.
        MaskLayout layout;
        EXPECT_EQ(ReadMaskLayout(c.bytes.data(), c.bytes.size(), &layout), c.accepted) << c.what;
    }
}

TEST_F(MaskFileTest, GivesTheSizeAndCellsOfAMaskFromDiskOrPack) {
    const std::vector<std::uint8_t> bytes = MaskBytes(3, 2, {10, 11, 12, 20, 21, 22});
    PackWriter writer;
    ASSERT_EQ(writer.AddEntry("masks/m.msk", bytes.data(), bytes.size()), 1);
    const std::string pack = folder.Path("m.pak");
    ASSERT_EQ(writer.Write(pack.c_str()), 1) << writer.GetErrorText();
    const std::string disk = folder.Write("m.msk", bytes);

    // A null pack name makes Load read the name as a disk path; otherwise the name is an entry
    // inside that archive. Both rounds hold the same bytes, so one set of expectations serves
    // both.
    for (const auto& [name, packName] : {std::pair<std::string, const char*>{disk, nullptr},
                                         std::pair<std::string, const char*>{"masks/m.msk", pack.c_str()}}) {
        MaskFile mask(kCatVisualStock);
        ASSERT_EQ(mask.Load(name.c_str(), packName), 1) << name;
        EXPECT_EQ(mask.Width(), 3);
        EXPECT_EQ(mask.Height(), 2);
        // The index is y * width + x = 1 * 3 + 2 = 5, the sixth cell.
        EXPECT_EQ(mask.Cells()[1 * 3 + 2], 22) << "cell (2, 1): rows from the top, W cells per row";
        // A mask covers a size when neither side exceeds its own, so 3 x 2 fits exactly, while one
        // more column or one more row does not.
        EXPECT_TRUE(mask.Covers(3, 2));
        EXPECT_TRUE(mask.Covers(1, 1));
        EXPECT_FALSE(mask.Covers(4, 2));
        EXPECT_FALSE(mask.Covers(3, 3));
        // A kept copy of the accepted bytes reads the same layout.
        const MaskLayout copy = CheckedMaskLayout(mask.m_lpBuffer);
        EXPECT_EQ(copy.width, 3);
        EXPECT_EQ(copy.height, 2);
        // The layout points into the buffer it was given and holds no copy, so it is usable only
        // as long as that buffer lives.
        EXPECT_EQ(copy.cells, mask.Cells());
    }
    EXPECT_TRUE(reports.Take().empty());
}

// The mask's own "read failed" text is for files that were read and then refused. Here the load
// itself fails, and a second text on top of the loader's would break the count of one.
TEST_F(MaskFileTest, AFileThatCannotBeLoadedSendsOnlyTheLoadersText) {
    const std::string missing = folder.Path("missing.msk");
    MaskFile mask(kCatVisualStock);
    EXPECT_EQ(mask.Load(missing.c_str(), nullptr), 0);
    const auto texts = reports.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].bytes, "[ File Open Err] : " + missing);
}

}  // namespace
