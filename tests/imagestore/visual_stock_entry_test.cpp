// Virtual screens against the platform's real surfaces: creation, loss and
// restore, masks, chips, pixel reads, pictures and saved areas.
#include <cstring>
#include <string>

#include <KroUty12.h>
#include <ku_pack_writer.h>

#include "display/graphics_system.h"
#include "imagestore/bmp_file.h"
#include "imagestore/visual_stock.h"
#include "plugin/error_report.h"
#include "test_files.h"
#include "view_fixture.h"
#include "visual_pictures.h"

namespace {

using kgrtest::kPictureHeight;
using kgrtest::kPictureWidth;
using kgrtest::PictureFile;
using kgrtest::PicturePixel;

struct Depth {
    int bits;
    bool rgb555;
};

// GoogleTest needs a distinct name for each parameter, so the 555 mode gives 16bit555 next to
// plain 16bit.
std::string DepthName(const ::testing::TestParamInfo<Depth>& info) {
    return std::to_string(info.param.bits) + (info.param.rgb555 ? "bit555" : "bit");
}

// Opens a view and works on stock entries directly, without the script functions. Open must come
// before Make, which takes its device and template from the stock.
class EntryTest : public kgrtest::ViewTest {
protected:
    void Open(int bits, bool rgb555 = false) {
        OpenView(bits, rgb555);
        m_picture = m_folder.Write("picture.bmp", PictureFile(bits));
    }
    VisualStockEntry& Make(int index, int width, int height, int systemMemory) {
        VisualStockEntry& e = Entry(index);
        EXPECT_EQ(e.CreateSurface(Stock().m_lpDD, Stock().m_lpTemplate, width, height, systemMemory), 1);
        return e;
    }
    DWORD Pixel(VisualStockEntry& e, int x, int y) {
        // Starts from an unlikely value, so a read that fails to write its result does not pass
        // for a correct pixel.
        DWORD value = 0xDEADBEEF;
        EXPECT_EQ(e.ReadPixel(x, y, &value), 1) << "at " << x << ", " << y;
        return value;
    }
    // Expected values come from the entry's own pixel format, so the same check works at every
    // depth.
    void ExpectPictureAt(VisualStockEntry& e, int left, int top) {
        for (int y = 0; y < kPictureHeight; ++y)
            for (int x = 0; x < kPictureWidth; ++x)
                EXPECT_EQ(Pixel(e, left + x, top + y), PicturePixel(x, y, e.m_ddpf)) << "picture " << x << ", " << y;
    }

    TestFolder m_folder;
    std::string m_picture;
};

class EntryDepthTest : public EntryTest, public ::testing::WithParamInterface<Depth> {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // view would be opened on a half-made fixture.
        if (HasFatalFailure()) return;
        Open(GetParam().bits, GetParam().rgb555);
    }
};

INSTANTIATE_TEST_SUITE_P(Depths, EntryDepthTest,
                         ::testing::Values(Depth{8, false}, Depth{16, false}, Depth{16, true}, Depth{24, false},
                                           Depth{32, false}),
                         DepthName);

TEST_P(EntryDepthTest, ClearedValuesReadBackInTheDisplayFormat) {
    VisualStockEntry& e = Make(1, 10, 8, 1);
    EXPECT_EQ(e.m_ddpf.dwRGBBitCount, DWORD(GetParam().bits));
    // At 8 bits a pixel is a palette index, so a plain byte will do. The blue 8 is the smallest
    // value that survives a 5-bit channel: 8 >> 3 is 1.
    const DWORD value = GetParam().bits == 8 ? 200 : kgrtest::PixelOf({255, 128, 8}, e.m_ddpf);
    ASSERT_EQ(e.Clear(value), 1);
    EXPECT_EQ(Pixel(e, 0, 0), value);
    EXPECT_EQ(Pixel(e, 9, 7), value);
    // Outside: 0 and no report.
    for (auto [x, y] : {std::pair{10, 0}, {0, 8}, {-1, 3}, {3, -1}}) {
        // Starts nonzero to show that a refused read still sets the result to 0.
        DWORD v = 7;
        EXPECT_EQ(e.ReadPixel(x, y, &v), 0);
        EXPECT_EQ(v, 0u);
    }
    EXPECT_TRUE(Texts().empty());
}

TEST_P(EntryDepthTest, PictureIsReadOnceForItsSizeAndDrawnAtTheOrigin) {
    VisualStockEntry& e = Entry(2);
    // No size is passed in, so it has to come from the file. A null pack name means a plain disk
    // file and is stored as an empty string.
    ASSERT_EQ(e.CreatePicture(Stock().m_lpDD, Stock().m_lpTemplate, m_picture.c_str(), nullptr, 1), 1);
    EXPECT_EQ(e.m_nWidth, kPictureWidth);
    EXPECT_EQ(e.m_nHeight, kPictureHeight);
    EXPECT_EQ(e.m_bFromFile, 1);
    EXPECT_STREQ(e.m_szFileName, m_picture.c_str());
    EXPECT_STREQ(e.m_szPackName, "");
    ExpectPictureAt(e, 0, 0);
}

TEST_P(EntryDepthTest, LoadedPictureComesBackAtTheOriginAfterALoss) {
    // Video memory is needed here, since a system-memory surface survives the loss.
    VisualStockEntry& e = Make(3, 20, 20, 0);
    ASSERT_EQ(e.IsVideoMemory(), 1);
    const DWORD fill = GetParam().bits == 8 ? 77 : kgrtest::PixelOf({0, 0, 128}, e.m_ddpf);
    ASSERT_EQ(e.Clear(fill), 1);
    ASSERT_EQ(e.LoadPicture(m_picture.c_str(), nullptr, 10, 10), 1);
    ExpectPictureAt(e, 10, 10);
    EXPECT_EQ(Pixel(e, 0, 0), fill);
    EXPECT_EQ(Pixel(e, 9, 9), fill);

    kgrLoseAllSurfaces();
    EXPECT_EQ(e.m_lpSurface->IsLost(), DDERR_SURFACELOST);
    // Restoring a DirectDraw surface gives back its memory, not its contents, so the picture has
    // to be read again from the remembered name. The position given to LoadPicture is not used for
    // this: the picture returns at (0, 0) instead of (10, 10).
    ASSERT_EQ(e.EnsureReady(1), 1);
    EXPECT_EQ(e.m_lpSurface->IsLost(), DD_OK);
    ExpectPictureAt(e, 0, 0);
    EXPECT_TRUE(Texts().empty());
}

TEST_P(EntryDepthTest, SystemMemoryKeepsItsPixelsThroughALoss) {
    VisualStockEntry& e = Make(4, 6, 6, 1);
    ASSERT_EQ(e.IsVideoMemory(), 0);
    const DWORD fill = GetParam().bits == 8 ? 9 : kgrtest::PixelOf({255, 255, 0}, e.m_ddpf);
    ASSERT_EQ(e.Clear(fill), 1);
    kgrLoseAllSurfaces();
    EXPECT_EQ(Pixel(e, 5, 5), fill);
    EXPECT_TRUE(Texts().empty());
}

// A saved area read back through a new virtual screen shows the same picture;
// the part outside the surface is black (index 0).
TEST_P(EntryDepthTest, SavedAreaReadsBackAsTheSamePicture) {
    VisualStockEntry& source = Entry(5);
    ASSERT_EQ(source.CreatePicture(Stock().m_lpDD, Stock().m_lpTemplate, m_picture.c_str(), nullptr, 1), 1);
    const std::string saved = m_folder.Path("saved.bmp");
    // Covers columns -1 to 4 of a picture whose columns are 0 to 3, so in the file the picture
    // starts at column 1, and columns 0 and 5 come from outside the source.
    EXPECT_EQ(source.SaveArea(-1, 0, kPictureWidth + 2, kPictureHeight, saved.c_str()), 1);

    BmpFile file;
    ASSERT_EQ(file.Load(saved.c_str(), nullptr), 1);
    // The file header takes 14 bytes and the bit count is at offset 14 of the info header after
    // it, low byte first, hence bytes 28 and 29.
    EXPECT_EQ(file.m_lpBuffer[28] | file.m_lpBuffer[29] << 8, GetParam().bits);  // the bit count
    VisualStockEntry& back = Entry(6);
    ASSERT_EQ(back.CreatePicture(Stock().m_lpDD, Stock().m_lpTemplate, saved.c_str(), nullptr, 1), 1);
    ASSERT_EQ(back.m_nWidth, kPictureWidth + 2);
    ExpectPictureAt(back, 1, 0);
    for (int y = 0; y < kPictureHeight; ++y) {
        EXPECT_EQ(Pixel(back, 0, y), 0u);
        EXPECT_EQ(Pixel(back, kPictureWidth + 1, y), 0u);
    }
}

TEST_P(EntryDepthTest, SaveOfAnEmptyEntryWritesTheRequestedSize) {
    const std::string saved = m_folder.Path("empty.bmp");
    // Entry 7 has no surface, yet the save succeeds: the size comes from the arguments and the
    // depth from the display.
    EXPECT_EQ(Entry(7).SaveArea(0, 0, 5, 3, saved.c_str()), 1);
    BmpFile file;
    ASSERT_EQ(file.Load(saved.c_str(), nullptr), 1);
    EXPECT_EQ(file.m_nWidth, 5);
    EXPECT_EQ(file.m_nHeight, 3);
    EXPECT_EQ(file.m_lpBuffer[28] | file.m_lpBuffer[29] << 8, GetParam().bits);  // the bit count
}

// ---- one depth ---------------------------------------------------------------------

class Entry32Test : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        if (HasFatalFailure()) return;
        Open(32);
    }
};

TEST_F(Entry32Test, FullVideoMemoryGivesASystemMemorySurface) {
    // 100 x 100 pixels at 4 bytes need 40000 bytes, so 1000 free are too few, and the request for
    // video memory falls back to system memory without a report.
    kgrSetVideoMemoryBudget(kgrGetVideoMemoryUsed() + 1000);
    VisualStockEntry& e = Make(1, 100, 100, 0);
    EXPECT_EQ(e.IsVideoMemory(), 0);
    EXPECT_EQ(e.m_bVideoMemory, 0);
    // Now the 40000 bytes fit with 4096 to spare. m_bVideoMemory tells where the surface ended up,
    // not what was asked for.
    kgrSetVideoMemoryBudget(kgrGetVideoMemoryUsed() + 100 * 100 * 4 + 4096);
    VisualStockEntry& v = Make(2, 100, 100, 0);
    EXPECT_EQ(v.IsVideoMemory(), 1);
    EXPECT_EQ(v.m_bVideoMemory, 1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Entry32Test, SurfacesThatCannotBeMadeAreReported) {
    VisualStockEntry& e = Entry(1);
    // The last size is far out of reach: a row of 2^30 pixels at 4 bytes is 2^32 bytes, which
    // would wrap to 0 in 32 bits.
    for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {1 << 30, 1 << 30}}) {
        EXPECT_EQ(e.CreateSurface(Stock().m_lpDD, Stock().m_lpTemplate, w, h, 1), 0);
        EXPECT_EQ(e.m_lpSurface, nullptr);
        // Texts hands over the messages since the last call, so each round expects exactly one.
        EXPECT_EQ(Texts(), std::vector{StockReport(kMsgCreateFailed)});
    }
    EXPECT_EQ(e.CreateSurface(Stock().m_lpDD, nullptr, 4, 4, 1), 0);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgCreateFailed)});
}

TEST_F(Entry32Test, ClearedMaskKeepsItsValueAndStopsCounting) {
    VisualStockEntry& e = Make(1, 4, 4, 1);
    ASSERT_EQ(e.Clear(5), 1);
    ASSERT_EQ(e.SetMask(5), 1);
    EXPECT_EQ(e.m_bMask, 1);
    EXPECT_EQ(e.IsOpaqueAt(1, 1), 0);
    // 0xFFFFFFFF switches the mask off and is not stored as a colour. The old value 5 and the
    // surface's colour key both remain, so m_bMask has to be asked whether the mask counts.
    ASSERT_EQ(e.SetMask(0xFFFFFFFFu), 1);
    EXPECT_EQ(e.m_bMask, 0);
    EXPECT_EQ(e.m_dwMaskColor, 5u);
    EXPECT_EQ(e.IsOpaqueAt(1, 1), 1);
    EXPECT_EQ(e.IsOpaqueAt(4, 1), 0);  // outside
    DDCOLORKEY key{};
    EXPECT_EQ(e.m_lpSurface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);  // the key stays on the surface
    EXPECT_EQ(key.dwColorSpaceLowValue, 5u);
}

TEST_F(Entry32Test, ChipGrid) {
    VisualStockEntry& e = Make(1, 100, 70, 1);
    RECT r{};
    EXPECT_EQ(e.GetChipRect(0, &r), 0);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgNotValid)});

    // Only whole chips count: 100 / 32 gives 3 columns and 70 / 32 gives 2 rows, leaving 4 pixel
    // columns and 6 pixel rows unused.
    ASSERT_EQ(e.SetChips(32, 32), 1);
    EXPECT_EQ(e.m_nChipColumns, 3);
    EXPECT_EQ(e.m_nChipRows, 2);
    EXPECT_EQ(e.m_nChipCount, 6);
    struct Case {
        int chip;
        RECT rect;
    };
    // Chips are numbered row by row: chip 5 is column 5 % 3 = 2 and row 5 / 3 = 1, so its corner
    // is (64, 32).
    for (const Case& c : {Case{0, {0, 0, 32, 32}}, Case{2, {64, 0, 96, 32}}, Case{4, {32, 32, 64, 64}},
                          Case{5, {64, 32, 96, 64}}}) {
        ASSERT_EQ(e.GetChipRect(c.chip, &r), 1);
        EXPECT_TRUE(EqualRect(&r, &c.rect)) << "chip " << c.chip;
    }
    for (int chip : {6, -1}) {
        EXPECT_EQ(e.GetChipRect(chip, &r), 0);
        EXPECT_EQ(Texts(), std::vector{StockReport(kMsgInvalidValue)});
    }
    // One past the 100 x 70 surface is refused in either direction, as is 0; the exact size is
    // accepted below as a single chip.
    for (auto [w, h] : {std::pair{0, 10}, {101, 10}, {10, 71}, {10, 0}}) {
        EXPECT_EQ(e.SetChips(w, h), 0);
        EXPECT_EQ(Texts(), std::vector{StockReport(kMsgInvalidValue)});
    }
    EXPECT_EQ(e.m_nChipCount, 6);  // refused sizes change nothing
    ASSERT_EQ(e.SetChips(100, 70), 1);
    EXPECT_EQ(e.m_nChipCount, 1);
}

TEST_F(Entry32Test, MissingPictureSendsTheLoaderTextTheReportAndTheName) {
    VisualStockEntry& e = Entry(1);
    const std::string missing = m_folder.Path("missing.bmp");
    EXPECT_EQ(e.CreatePicture(Stock().m_lpDD, Stock().m_lpTemplate, missing.c_str(), nullptr, 1), 0);
    // The order is part of the check: the loader speaks first, then the entry reports, and the
    // file name follows as a message of its own.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[ File Open Err] : " + missing, StockReport(kMsgFileReadFailed),
                                                 missing}));
    EXPECT_EQ(e.m_lpSurface, nullptr);
}

// A picture stating more pixels than the budget is reported like an
// unreadable one, and no surface is made for it.
TEST_F(Entry32Test, PictureOverThePixelBudgetIsReportedAsUnreadable) {
    VisualStockEntry& e = Entry(1);
    // The header states 16384 x 16384 = 268435456 pixels. Unlike a missing file this one can be
    // opened, so no loader text comes before the report.
    const std::string huge = m_folder.Write("huge.bmp", MakeRunLengthFile(16384, 16384, 4096));
    EXPECT_EQ(e.CreatePicture(Stock().m_lpDD, Stock().m_lpTemplate, huge.c_str(), nullptr, 1), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{StockReport(kMsgFileReadFailed), huge}));
    EXPECT_EQ(e.m_lpSurface, nullptr);

    VisualStockEntry& loaded = Make(2, 4, 4, 1);
    // LoadPicture reports without adding the name. A failed load must not mark the entry as coming
    // from a file, or a restore would try to read it.
    EXPECT_EQ(loaded.LoadPicture(huge.c_str(), nullptr, 0, 0), 0);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgFileReadFailed)});
    EXPECT_EQ(loaded.m_bFromFile, 0);
}

TEST_F(Entry32Test, PictureIntoAnEntryThatHasASurfaceIsRefused) {
    VisualStockEntry& e = Make(1, 4, 4, 1);
    IDirectDrawSurface4* before = e.m_lpSurface;
    EXPECT_EQ(e.CreatePicture(Stock().m_lpDD, Stock().m_lpTemplate, m_picture.c_str(), nullptr, 1), 0);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgIndexInUse)});
    EXPECT_EQ(e.m_lpSurface, before);
    EXPECT_EQ(e.m_bFromFile, 0);
}

TEST_F(Entry32Test, DiskLoadAfterAPackLoadForgetsThePack) {
    const std::string pack = m_folder.Path("pictures.pak");
    {
        PackWriter writer;
        std::vector<std::uint8_t> bytes = PictureFile(32);
        ASSERT_EQ(writer.AddEntry("inner.bmp", bytes.data(), bytes.size()), 1);
        ASSERT_EQ(writer.Write(pack.c_str()), 1);
    }
    VisualStockEntry& e = Make(1, 10, 10, 0);
    ASSERT_EQ(e.LoadPicture("inner.bmp", pack.c_str(), 1, 1), 1);
    EXPECT_STREQ(e.m_szFileName, "inner.bmp");
    EXPECT_STREQ(e.m_szPackName, pack.c_str());
    ExpectPictureAt(e, 1, 1);
    // Restored from the pack.
    kgrLoseAllSurfaces();
    // Finding inner.bmp again takes both stored names, as the test puts it only inside the pack.
    ASSERT_EQ(e.EnsureReady(1), 1);
    ExpectPictureAt(e, 0, 0);

    // The stored pack name must go with this load, or the next restore would look for the disk
    // file inside the pack.
    ASSERT_EQ(e.LoadPicture(m_picture.c_str(), "", 5, 5), 1);
    EXPECT_STREQ(e.m_szFileName, m_picture.c_str());
    EXPECT_STREQ(e.m_szPackName, "");
    EXPECT_TRUE(Texts().empty());
}

TEST_F(Entry32Test, LoadIntoAnEmptyEntryOrFromAMissingFileFails) {
    EXPECT_EQ(Entry(1).LoadPicture(m_picture.c_str(), nullptr, 0, 0), 0);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgFileReadFailed)});
    VisualStockEntry& e = Make(2, 4, 4, 1);
    EXPECT_EQ(e.LoadPicture("no-such.bmp", nullptr, 0, 0), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[ File Open Err] : no-such.bmp", StockReport(kMsgFileReadFailed)}));
    EXPECT_EQ(e.m_bFromFile, 0);
}

TEST_F(Entry32Test, ClearAlphaKeepsOnlyTheColourBits) {
    VisualStockEntry& e = Make(1, 3, 2, 1);
    ASSERT_EQ(e.Clear(0xFF123456u), 1);
    e.ClearAlpha();
    EXPECT_EQ(kgrtest::SurfaceValues(e.m_lpSurface), std::vector<DWORD>(3 * 2, 0x00123456u));
}

// Another program changed the display mode: nothing can be restored until the
// surfaces are rebuilt, which keeps size, memory kind, mask, chips and names.
TEST_F(Entry32Test, DisplayChangeRebuildsEveryUsedEntry) {
    VisualStockEntry& picture = Make(3, 12, 12, 0);
    ASSERT_EQ(picture.LoadPicture(m_picture.c_str(), nullptr, 6, 6), 1);
    ASSERT_EQ(picture.SetMask(kgrtest::PixelOf({255, 0, 0}, picture.m_ddpf)), 1);
    ASSERT_EQ(picture.SetChips(4, 4), 1);
    // Set smaller than the surface, because the rebuild is expected to reset the clip to the whole
    // surface.
    SetRect(&picture.m_rcClip, 1, 1, 2, 2);
    VisualStockEntry& plain = Make(9, 5, 5, 1);

    ASSERT_EQ(kgrExternalDisplayChange(800, 600, 32), DISP_CHANGE_SUCCESSFUL);
    // Even the system-memory entry fails here, unlike after a plain loss.
    EXPECT_EQ(plain.Clear(1), 0);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgRestoreFailed)});

    ASSERT_EQ(System().RecreateSurfaces(), 1);
    EXPECT_EQ(picture.m_lpSurface->IsLost(), DD_OK);
    EXPECT_EQ(picture.m_nWidth, 12);
    EXPECT_EQ(picture.IsVideoMemory(), 1);
    EXPECT_EQ(picture.m_bMask, 1);
    DDCOLORKEY key{};
    EXPECT_EQ(picture.m_lpSurface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    EXPECT_EQ(key.dwColorSpaceLowValue, picture.m_dwMaskColor);
    EXPECT_EQ(picture.m_nChipCount, 9);
    RECT whole = {0, 0, 12, 12};
    EXPECT_TRUE(EqualRect(&picture.m_rcClip, &whole));
    // Drawn at (6, 6) before, the picture returns at the origin, as it does after a loss.
    ExpectPictureAt(picture, 0, 0);
    EXPECT_EQ(plain.m_lpSurface->IsLost(), DD_OK);
    EXPECT_EQ(plain.IsVideoMemory(), 0);
    EXPECT_TRUE(Texts().empty());
}

TEST(VisualName, LongNamesAreCutWithoutSplittingACharacter) {
    char field[kVisualNameSize + 8];
    std::memset(field, 'x', sizeof(field));
    // The name is the first part of a longer buffer, so a write just past its end changes an x
    // byte instead of going unnoticed.
    auto& name = *reinterpret_cast<char(*)[kVisualNameSize]>(field);

    CopyVisualName(name, std::string(300, 'a').c_str());
    EXPECT_EQ(std::strlen(name), 255u);
    EXPECT_EQ(field[kVisualNameSize], 'x');  // nothing past the field

    // 253 single bytes and then the two bytes of a Shift-JIS character
    // reaching byte 255: the whole character goes.
    std::string sjis = std::string(254, 'b') + "\x82\xA0" + "c";
    // The lead byte is at offset 254 and its second byte at 255, where the terminator has to go.
    // Keeping the lead byte alone would leave half a character, so the name ends after 254 bytes.
    CopyVisualName(name, sjis.c_str());
    EXPECT_EQ(std::string(name), std::string(254, 'b'));

    std::string fits = std::string(253, 'b') + "\x82\xA0" + "c";
    // Here the character takes offsets 253 and 254, so it fits whole and only the c is cut.
    CopyVisualName(name, fits.c_str());
    EXPECT_EQ(std::string(name), std::string(253, 'b') + "\x82\xA0");

    CopyVisualName(name, "short.bmp");
    EXPECT_STREQ(name, "short.bmp");
    CopyVisualName(name, nullptr);
    EXPECT_STREQ(name, "");
}

}  // namespace
