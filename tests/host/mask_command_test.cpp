// kgr mask: the masks it makes, the pictures it reads, and its refusals.
#include <cstdint>
#include <filesystem>
#include <set>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mask_command.h"
#include "mask_image.h"
#include "png_writer.h"

namespace {

namespace fs = std::filesystem;
using kgr::host::MaskImage;

class MaskCommand : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("kgr-mask-test-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    // Calls the command as a program would, with "mask" as argv[0]. The pointers lead into args, a
    // copy that lives until the call returns; the insertion comes first because it can move the
    // strings. The result is the exit code: the tests below expect 0 for success, 2 for bad
    // arguments and 1 for files that can't be read or written.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "mask");
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        return RunMaskCommand(int(argv.size()), argv.data());
    }
    // Uses EXPECT because ASSERT can't return from a function with a result. After a failed read
    // the caller still gets a mask, and its own comparisons then run on that.
    MaskImage Read(const std::string& name) {
        MaskImage mask;
        std::string error;
        EXPECT_TRUE(kgr::host::ReadMaskFile(Path(name), mask, error)) << error;
        return mask;
    }
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a command opens the file.
        std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    fs::path m_dir;
};

TEST_F(MaskCommand, GradientsRunTheWayTheyAreNamed) {
    // Cells are listed row by row and scaled so that the far end is 255. Four cells across give
    // 255 * x / 3, so 0, 85, 170, 255; a middle of 127.5 is rounded to 128. In the 3 x 3 radial
    // mask the corner lies sqrt(2) from the centre and the edge cell 1, so the edge gets 255 /
    // 1.414, about 180.
    struct Case {
        const char* kind;
        int w, h;
        std::vector<std::uint8_t> cells;
    } cases[] = {
        {"right", 4, 1, {0, 85, 170, 255}},
        {"left", 4, 1, {255, 170, 85, 0}},
        {"down", 1, 3, {0, 128, 255}},
        {"up", 1, 3, {255, 128, 0}},
        {"diamond", 3, 3, {255, 128, 255, 128, 0, 128, 255, 128, 255}},
        {"radial", 3, 3, {255, 180, 255, 180, 0, 180, 255, 180, 255}},
    };
    for (const Case& c : cases) {
        // Every case writes the same file, so a failed run must stop the test here; otherwise the
        // mask of the case before would be read.
        ASSERT_EQ(Run({"gradient", c.kind, std::to_string(c.w), std::to_string(c.h), Path("g.msk")}), 0) << c.kind;
        const MaskImage mask = Read("g.msk");
        EXPECT_EQ(mask.width, c.w);
        EXPECT_EQ(mask.height, c.h);
        EXPECT_EQ(mask.cells, c.cells) << c.kind;
    }
    ASSERT_EQ(Run({"gradient", "spiral", "33", "33", Path("s.msk")}), 0);
    const MaskImage spiral = Read("s.msk");
    // With an odd side of 33 there is a cell exactly in the middle, at row 16 and column 16. The
    // spiral is held only to loose bounds, not to exact cells.
    EXPECT_LT(spiral.cells[16 * 33 + 16], 64) << "the spiral starts at the centre";
    EXPECT_GT(spiral.cells[0], 128) << "and ends in the corners";
}

TEST_F(MaskCommand, NoiseDependsOnlyOnItsSeed) {
    ASSERT_EQ(Run({"noise", "16", "16", "7", Path("a.msk")}), 0);
    ASSERT_EQ(Run({"noise", "16", "16", "7", Path("b.msk")}), 0);
    ASSERT_EQ(Run({"noise", "16", "16", "8", Path("c.msk")}), 0);
    EXPECT_EQ(Read("a.msk").cells, Read("b.msk").cells);
    EXPECT_NE(Read("a.msk").cells, Read("c.msk").cells);
    const MaskImage a = Read("a.msk");
    // 256 evenly random cells would show about 160 different values, so 100 leaves room while
    // still catching noise that clusters on a few levels.
    EXPECT_GT(std::set<std::uint8_t>(a.cells.begin(), a.cells.end()).size(), 100u) << "spread over the levels";
}

TEST_F(MaskCommand, MakesMasksFromTheGreyOfBitmapsAndPngs) {
    // A 24-bit bitmap of 2 x 2, bottom row first: black, white / red, green.
    std::vector<std::uint8_t> bmp{'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0,
                                  1, 0, 24, 0};
    // The 30 bytes above end with the bit depth; the zeros fill up the 54 header bytes, which also
    // makes the compression field 0, plain pixels.
    bmp.resize(54, 0);
    // Pixels are stored blue, green, red, and the six bytes of a row are padded to eight, a
    // multiple of four.
    for (std::uint8_t b : {0, 0, 0, 255, 255, 255, 0, 0}) bmp.push_back(b);
    for (std::uint8_t b : {0, 0, 255, 0, 255, 0, 0, 0}) bmp.push_back(b);
    WriteBytes("grey.bmp", bmp);
    ASSERT_EQ(Run({"make", Path("grey.bmp"), Path("bmp.msk")}), 0);
    // The mask starts with the top row, which the file stores last. Red weighs 0.299 and green
    // 0.587, so 255 becomes 76 and 150.
    EXPECT_EQ(Read("bmp.msk").cells, (std::vector<std::uint8_t>{76, 150, 0, 255}));
    ASSERT_EQ(Run({"make", Path("grey.bmp"), Path("inv.msk"), "--invert"}), 0);
    // Inverting takes each cell from 255: 255 - 76 = 179 and 255 - 150 = 105.
    EXPECT_EQ(Read("inv.msk").cells, (std::vector<std::uint8_t>{179, 105, 255, 0}));
    // show and make again: the same cells.
    ASSERT_EQ(Run({"show", Path("bmp.msk"), Path("shown.png")}), 0);
    ASSERT_EQ(Run({"make", Path("shown.png"), Path("again.msk")}), 0);
    EXPECT_EQ(Read("again.msk").cells, Read("bmp.msk").cells);
}

TEST_F(MaskCommand, RefusesBadArgumentsAndFilesClearly) {
    EXPECT_EQ(Run({"gradient", "sideways", "4", "4", Path("x.msk")}), 2);
    EXPECT_EQ(Run({"gradient", "right", "0", "4", Path("x.msk")}), 2);
    EXPECT_EQ(Run({"gradient", "right", "16385", "4", Path("x.msk")}), 2);
    // A number must take up its whole word, so "4x" is not read as 4.
    EXPECT_EQ(Run({"gradient", "right", "4x", "4", Path("x.msk")}), 2);
    EXPECT_EQ(Run({"noise", "4", "4", "-1", Path("x.msk")}), 2);
    EXPECT_EQ(Run({"make", Path("only-one")}), 2);
    EXPECT_EQ(Run({"frobnicate"}), 2);
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"make", Path("missing.png"), Path("x.msk")}), 1);
    // The command does not create missing folders for its output.
    EXPECT_EQ(Run({"gradient", "right", "4", "4", Path("no/such/folder/x.msk")}), 1);
    // Masks shorter than their header or their cells, and with no cells.
    WriteBytes("short.msk", {4, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3});
    // A mask begins with eight bytes, the width and the height as little-endian 32-bit numbers.
    // The file above states 4 x 4, so 16 cells, and holds three; this one ends inside the width.
    WriteBytes("header.msk", {4, 0, 0});
    WriteBytes("empty.msk", {0, 0, 0, 0, 5, 0, 0, 0});
    for (const char* name : {"short.msk", "header.msk", "empty.msk", "missing.msk"})
        EXPECT_EQ(Run({"show", Path(name), Path("x.png")}), 1) << name;
    // Bitmaps that claim more than they hold, or nonsense.
    std::vector<std::uint8_t> huge{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 0, 64, 0, 0, 0, 64, 0, 0,
                                   1, 0, 8, 0};
    // The size fields hold 0x4000, so the file claims 16384 x 16384 pixels of one byte each, yet
    // only six bytes follow the 54 of headers.
    huge.resize(60, 0);
    WriteBytes("huge.bmp", huge);
    std::vector<std::uint8_t> claims = huge;
    // Both low bytes of each side are set, because the 64 that made 16384 sits in the second one.
    claims[18] = 100, claims[19] = 0, claims[22] = 100, claims[23] = 0;  // 100 x 100, six bytes of pixels
    WriteBytes("claims.bmp", claims);
    std::vector<std::uint8_t> depth = claims;
    depth[28] = 7;
    WriteBytes("depth.bmp", depth);
    WriteBytes("text.bmp", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(Run({"make", Path("huge.bmp"), Path("x.msk")}), 1);
    EXPECT_EQ(Run({"make", Path("depth.bmp"), Path("x.msk")}), 1);
    EXPECT_EQ(Run({"make", Path("text.bmp"), Path("x.msk")}), 1);
    EXPECT_EQ(Run({"make", Path("claims.bmp"), Path("x.msk")}), 1);
}

}  // namespace
