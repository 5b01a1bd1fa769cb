// The 8-bit display palette from a bitmap's colour table: the system's static
// colours at both ends, the table between them, short tables never read past.
#include <cstring>

#include <gtest/gtest.h>

#include "display/palette.h"
#include "imagestore/bmp_file.h"
#include "test_files.h"
#include "format_view.h"

namespace {

// Writes the low byte first, the order of bitmap files: 1078 (0x436) becomes 36 04 00 00. The
// vector is not grown, so at + 4 must lie within it.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The declared colour count and the entries really written are separate fields, so a shape can
// have a header that disagrees with its table.
struct BitmapShape {
    int bits;
    std::uint32_t infoSize;  // 40, or 124 for the newest header
    std::uint32_t colorsUsed;
    int tableEntries;        // RGBQUADs written before the pixel rows
    int width, height;
};

// Table entry i is 0x00RRGGBB with red = i, green = 255 - i, blue = 0x80.
std::uint32_t TableColour(int i) { return std::uint32_t(i) << 16 | std::uint32_t(255 - i) << 8 | 0x80; }

std::vector<std::uint8_t> MakeShapedBitmap(const BitmapShape& s) {
    // Pixel rows start after the 14-byte file header, the info header and the table: 14 + 40 + 256
    // * 4 = 1078 for a full table.
    const std::size_t offBits = 14 + s.infoSize + std::size_t(s.tableEntries) * 4;
    // Rows are padded to whole 4-byte units: 2 pixels of 4 bits are 8 bits, (8 + 31) / 32 = 1
    // unit, so 4 bytes.
    const std::size_t stride = ((std::size_t(s.width) * s.bits + 31) / 32) * 4;
    std::vector<std::uint8_t> file(offBits + stride * std::size_t(s.height), 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, std::uint32_t(file.size()));
    Put32(file, 10, std::uint32_t(offBits));
    Put32(file, 14, s.infoSize);
    Put32(file, 18, std::uint32_t(s.width));
    Put32(file, 22, std::uint32_t(s.height));
    file[26] = 1;
    file[28] = std::uint8_t(s.bits);
    // Offset 46 holds for both header sizes, because the 124-byte header begins with the same
    // fields as the 40-byte one.
    Put32(file, 46, s.colorsUsed);
    // The table moves with the header size, starting at 54 or at 138. Written low byte first,
    // 0x00RRGGBB gives the blue, green, red, zero order of an RGBQUAD.
    for (int i = 0; i < s.tableEntries; ++i) Put32(file, 14 + s.infoSize + 4 * std::size_t(i), TableColour(i));
    return file;
}

class PaletteFromBitmap : public ::testing::Test {
protected:
    // Uses EXPECT because the fatal ASSERT macros need a function that returns void. After a
    // failed load the caller still gets the fixture's object and goes on.
    BmpFile& Load(const BitmapShape& shape) {
        const std::string path = m_folder.Write("b.bmp", MakeShapedBitmap(shape));
        EXPECT_EQ(m_bmp.Load(path.c_str(), nullptr), 1);
        return m_bmp;
    }
    // Each call reads the palette again into the same static array, so the returned pointer stays
    // valid but its contents are overwritten by the next call.
    static const PALETTEENTRY* System() {
        static PALETTEENTRY entries[256];
        HDC screen = GetDC(nullptr);
        GetSystemPaletteEntries(screen, 0, 256, entries);
        ReleaseDC(nullptr, screen);
        return entries;
    }

    TestFolder m_folder;
    BmpFile m_bmp;
};

// fromTable is 246 when the table fills the whole middle range and 10 when it gives nothing to it.
struct TableCase {
    const char* name;
    BitmapShape shape;
    int fromTable;  // entries 10 .. fromTable - 1 come from the table, the rest up to 245 are black
};

class ColourTables : public PaletteFromBitmap, public ::testing::WithParamInterface<TableCase> {};

TEST_P(ColourTables, MiddleEntriesComeFromTheTableAsFarAsItReaches) {
    const TableCase& c = GetParam();
    BmpFile& bmp = Load(c.shape);
    const RGBQUAD* table = bmp.GetColorTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(reinterpret_cast<const BYTE*>(table), bmp.m_lpBuffer + 14 + c.shape.infoSize);

    PALETTEENTRY entries[256];
    // A non-zero filler makes an entry that BuildPalette skips show up, even where black is
    // expected.
    std::memset(entries, 0xCD, sizeof(entries));
    ASSERT_EQ(bmp.BuildPalette(entries), 1);
    for (int i = 0; i < 256; ++i) {
        const PALETTEENTRY& e = entries[i];
        // Ten static colours sit at each end, 0 to 9 and 246 to 255, and are compared whole, flags
        // included.
        if (i < 10 || i >= 246) {
            EXPECT_EQ(std::memcmp(&e, &System()[i], sizeof(e)), 0) << "static colour " << i;
            continue;
        }
        // Entry 12 of a 16-entry table must be red 12, green 243, blue 128, while entry 16 is past
        // its end and must be black. Black entries carry PC_RESERVED as well.
        const std::uint32_t want = i < c.fromTable ? TableColour(i) : 0;
        EXPECT_EQ(e.peRed, BYTE(want >> 16)) << i;
        EXPECT_EQ(e.peGreen, BYTE(want >> 8)) << i;
        EXPECT_EQ(e.peBlue, BYTE(want)) << i;
        EXPECT_EQ(e.peFlags, PC_RESERVED) << i;
    }
}

// What counts is the room between the info header and the pixel rows: (1078 - 54) / 4 = 256
// entries, even if only 16 are declared. OneBit has two entries, both below 10 and so hidden by
// static colours, which leaves its whole middle range black.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColourTables,
    ::testing::Values(
        TableCase{"FullTable", {8, 40, 0, 256, 4, 2}, 246},
        // The declared count does not limit what is read while the table's room lasts.
        TableCase{"FewColoursDeclaredRoomForAll", {8, 40, 16, 256, 4, 2}, 246},
        TableCase{"FewColoursThenPixels", {8, 40, 16, 16, 64, 64}, 16},
        TableCase{"FourBits", {4, 40, 0, 16, 2, 1}, 16},
        TableCase{"OneBit", {1, 40, 0, 2, 1, 1}, 10},
        TableCase{"NewestHeader", {8, 124, 0, 256, 4, 2}, 246}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaletteFromBitmap, StaticColoursWinOverTheTable) {
    std::vector<std::uint32_t> table(256, 0x00000000);
    // The same red is put at 5 and at 100, but only 100 lies in the range taken from the table.
    table[5] = 0x00FF0000;
    table[100] = 0x00FF0000;
    const std::string path = m_folder.Write("red.bmp", MakeBitmapFile(4, 1, 8, table, {{0, 0, 0, 0}}));
    ASSERT_EQ(m_bmp.Load(path.c_str(), nullptr), 1);
    PALETTEENTRY entries[256];
    ASSERT_EQ(m_bmp.BuildPalette(entries), 1);
    EXPECT_EQ(std::memcmp(&entries[5], &System()[5], sizeof(PALETTEENTRY)), 0);
    EXPECT_EQ(entries[100].peRed, 255);
    EXPECT_EQ(entries[100].peGreen, 0);
    EXPECT_EQ(entries[100].peBlue, 0);
    EXPECT_EQ(entries[100].peFlags, PC_RESERVED);
}

TEST_F(PaletteFromBitmap, NoTableNoPalette) {
    PALETTEENTRY entries[256];
    EXPECT_EQ(m_bmp.GetColorTable(), nullptr) << "nothing loaded";
    EXPECT_EQ(m_bmp.BuildPalette(entries), 0);
    // A 24-bit bitmap loads successfully but carries no colour table, so the refusal comes from
    // BuildPalette and not from the load.
    const std::string path =
        m_folder.Write("deep.bmp", MakeBitmapFile(1, 1, 24, {}, {{1, 2, 3, 0}}));
    ASSERT_EQ(m_bmp.Load(path.c_str(), nullptr), 1);
    EXPECT_EQ(m_bmp.GetColorTable(), nullptr);
    EXPECT_EQ(m_bmp.BuildPalette(entries), 0);
}

// LoadPalette on a running view.
class DisplayPalette : public colourtest::ViewTest {
protected:
    // Only the 8-bit bitmap gets a table. Its red sits at entry 100, inside 10 to 245, where no
    // static colour replaces it.
    std::string Bitmap(const char* name, int bits) {
        std::vector<std::uint32_t> table;
        if (bits == 8) {
            table.assign(256, 0);
            table[100] = 0x00FF0000;
        }
        return m_folder.Write(name, MakeBitmapFile(1, 1, bits, table, {{0, 0, 0, 0}}));
    }
    TestFolder m_folder;
};

TEST_F(DisplayPalette, EightBitBitmapBecomesThePrimarysPalette) {
    MakeView({8, false, "Palette8"});
    // A fatal failure inside MakeView ends only that helper, so the test has to leave by itself
    // before it uses m_gs.
    if (HasFatalFailure()) return;
    ASSERT_EQ(LoadPalette(*m_gs, Bitmap("p.bmp", 8).c_str()), 1);
    ASSERT_NE(m_gs->m_lpPalette, nullptr);
    IDirectDrawPalette* attached = nullptr;
    ASSERT_EQ(m_gs->m_lpPrimary->GetPalette(&attached), DD_OK);
    EXPECT_EQ(attached, m_gs->m_lpPalette);
    // GetPalette adds a reference to the palette it hands out, which has to be given back here.
    if (attached) attached->Release();
    PALETTEENTRY e{};
    ASSERT_EQ(m_gs->m_lpPalette->GetEntries(0, 100, 1, &e), DD_OK);
    EXPECT_EQ(e.peRed, 255);
    EXPECT_EQ(e.peGreen, 0);

    // A failure afterwards leaves no palette at all.
    EXPECT_EQ(LoadPalette(*m_gs, Bitmap("deep.bmp", 24).c_str()), 0);
    // The palette loaded before is dropped too: a failed load does not fall back to it.
    EXPECT_EQ(m_gs->m_lpPalette, nullptr);
    // Loads a palette again so that the missing file, like the 24-bit one, has something to
    // remove.
    ASSERT_EQ(LoadPalette(*m_gs, Bitmap("p.bmp", 8).c_str()), 1);
    EXPECT_EQ(LoadPalette(*m_gs, m_folder.Path("missing.bmp").c_str()), 0);
    EXPECT_EQ(m_gs->m_lpPalette, nullptr);
}

TEST_F(DisplayPalette, OnlyTheEightBitModeHasOne) {
    MakeView({16, false, "Rgb565"});
    if (HasFatalFailure()) return;
    // The bitmap is the same one that loads in the 8-bit mode, so it is the 16-bit display that
    // makes this fail.
    EXPECT_EQ(LoadPalette(*m_gs, Bitmap("p.bmp", 8).c_str()), 0);
    EXPECT_EQ(m_gs->m_lpPalette, nullptr);
}

}  // namespace
