// CxDib as the module uses it to save a virtual screen, read back through the
// platform's bitmap decoder.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "KroUty12.h"
#include "dib_decoder.h"
#include "temp_folder.h"
#include "test_archive.h"

using namespace packtest;
using kgr::platform::DecodedDib;
using kgr::platform::DecodeDib;

namespace {

// The module's own class, deleted through CxImage's virtual destructor.
class SavedScreen : public CxDib {};

// A saved bitmap as raw bytes, so tests can check header fields at their file offsets and also
// decode the picture.
struct SavedFile {
    std::string bytes;
    // The file's headers and pixels decoded as GDI would draw them (0x00RRGGBB, top row first).
    DecodedDib Decode() const {
        DecodedDib out;
        // Offset 10 of the file header tells where the pixels start. What lies between byte 14 and
        // there is the info header with its palette or masks: 1078 - 14 = 1064 bytes, or 266
        // DWORDs, for 8 bits with 256 colours.
        const std::uint32_t offBits = Le32(bytes, 10);
        // The header sits at offset 14 of the file; the decoder wants it 4-byte aligned.
        std::vector<DWORD> info((offBits - 14 + 3) / 4);
        std::memcpy(info.data(), bytes.data() + 14, offBits - 14);
        EXPECT_TRUE(DecodeDib(reinterpret_cast<const BITMAPINFO*>(info.data()), bytes.data() + offBits, &out));
        return out;
    }
};

// Uses EXPECT because an ASSERT needs a function that returns void. The name is the same each
// time, so a second save in one test goes over the first file.
SavedFile SaveAndRead(CxDib& dib, const TempFolder& dir) {
    const std::string path = dir / "saved.bmp";
    EXPECT_EQ(dib.Save(path.c_str()), 1);
    return {ReadFile(path)};
}

class DibSave : public ::testing::Test {
protected:
    TempFolder dir;
};

TEST_F(DibSave, EightBitsWithPaletteAndPutPoint) {
    // Held through the base class, so that the delete below goes through the virtual destructor.
    CxImage* image = new SavedScreen;
    auto* dib = static_cast<CxDib*>(image);
    ASSERT_EQ(dib->Create(5, 3, 8, 0), 1);
    RGBQUAD* table = DIB_GetColorTablePtr(dib->GetBMI());
    ASSERT_EQ(reinterpret_cast<BYTE*>(table), reinterpret_cast<BYTE*>(dib->GetBMI()) + 40);
    // The three channels run differently, so swapped channels or a shifted table show up in the
    // decoded colours.
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};  // blue, green, red
    // Zero is valid in both fields: it stands for the full 256 colours, and for an uncompressed
    // bitmap the image size may be left out. The saved file must still come out complete.
    dib->GetBMI()->bmiHeader.biClrUsed = 0;
    dib->GetBMI()->bmiHeader.biSizeImage = 0;
    for (long y = 0; y < 3; ++y)
        for (long x = 0; x < 5; ++x) dib->CxImage::PutPoint(x, y, static_cast<unsigned long>(10 * y + x));
    const SavedFile file = SaveAndRead(*dib, dir);
    delete image;

    const std::string& b = file.bytes;
    ASSERT_EQ(b.size(), 14u + 40 + 1024 + 8 * 3);  // rows padded to 8 bytes
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 10), 14u + 40 + 1024);
    EXPECT_EQ(Le32(b, 14), 40u);
    EXPECT_EQ(Le32(b, 18), 5u);
    EXPECT_EQ(Le32(b, 22), 3u);  // bottom-up
    EXPECT_EQ(static_cast<unsigned char>(b[28]), 8);
    EXPECT_EQ(static_cast<unsigned char>(b[1078]), 20);  // first stored row is the bottom one

    const DecodedDib d = file.Decode();
    ASSERT_EQ(d.width, 5);
    ASSERT_EQ(d.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const int i = 10 * y + x;
            // For x = 2, y = 1 the index is 12: blue 12, green 243, red 6, so the pixel reads
            // 0x0006F30C.
            EXPECT_EQ(d.pixels[std::size_t(y * 5 + x)], DWORD((i / 2) << 16 | (255 - i) << 8 | i)) << x << "," << y;
        }
}

// The module writes 32-bit pixels straight into GetBits: pixel (height-1-j)*width+i is row j.
TEST_F(DibSave, ThirtyTwoBitsWrittenThroughGetBits) {
    SavedScreen dib;
    ASSERT_EQ(dib.Create(3, 2, 32, 0), 1);
    auto* bits = static_cast<DWORD*>(dib.GetBits());
    // Rows are stored bottom-up: with two rows, row 0 starts at index 3 and row 1 at index 0. A
    // row of 32-bit pixels needs no padding.
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) bits[(2 - 1 - j) * 3 + i] = DWORD(0x00102030 + j * 0x100000 + i);
    const SavedFile file = SaveAndRead(dib, dir);
    EXPECT_EQ(file.bytes.size(), 14u + 40 + 3 * 2 * 4);
    // Offset 30 is the compression field, 16 bytes into the info header.
    EXPECT_EQ(Le32(file.bytes, 30), DWORD(BI_RGB));
    const DecodedDib d = file.Decode();
    ASSERT_EQ(d.width, 3);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.pixels[std::size_t(j * 3 + i)], DWORD(0x00102030 + j * 0x100000 + i));
}

// 16 and 24 bits: the pixels CxDib::Create made (black), in files GDI reads.
TEST_F(DibSave, SixteenAndTwentyFourBitsStartBlack) {
    for (unsigned short bits : {16, 24}) {
        SavedScreen dib;
        ASSERT_EQ(dib.Create(7, 2, bits, 0), 1);
        const SavedFile file = SaveAndRead(dib, dir);
        // Rows are padded to 4 bytes: 7 pixels take 14 bytes at 16 bits, padded to 16, and 21
        // bytes at 24 bits, padded to 24.
        const std::size_t stride = (7u * bits / 8 + 3) & ~3u;
        EXPECT_EQ(file.bytes.size(), 14 + 40 + stride * 2) << bits;
        const DecodedDib d = file.Decode();
        EXPECT_EQ(d.width, 7);
        EXPECT_EQ(d.pixels, std::vector<DWORD>(14, 0));
    }
}

TEST_F(DibSave, PutPointStoresEveryDepthAndIgnoresPointsOutside) {
    struct Case {
        unsigned short bits;
        unsigned long value, stored;
    };
    // Most values are wider than the depth, and the low bits are what is kept: 0x1B in 4 bits
    // becomes 0xB.
    for (const Case& c : {Case{1, 3, 1}, Case{4, 0x1B, 0xB}, Case{8, 0x1AB, 0xAB}, Case{16, 0x12345, 0x2345},
                          Case{24, 0x12345678, 0x345678}, Case{32, 0xFEDCBA98, 0xFEDCBA98}}) {
        CxImage image;
        ASSERT_EQ(image.Create(9, 4, c.bits, 0), 1);
        image.PutPoint(8, 3, c.value);
        // One step past the left, right and bottom edges of the 9 by 4 image. None of these may
        // spill into a neighbouring row.
        image.PutPoint(-1, 0, c.value);
        image.PutPoint(9, 0, c.value);
        image.PutPoint(0, 4, c.value);
        EXPECT_EQ(image.GetPoint(8, 3), c.stored) << c.bits;
        EXPECT_EQ(image.GetPoint(7, 3), 0u) << c.bits;
        EXPECT_EQ(image.GetPoint(9, 3), 0u) << c.bits;
        // (8, 3) is the last pixel of the first stored row.
        const auto* bytes = static_cast<const BYTE*>(image.GetBits());
        std::size_t nonZero = 0;
        for (unsigned long i = 0; i < image.GetImageSize(); ++i) nonZero += bytes[i] != 0;
        EXPECT_GT(nonZero, 0u);
        // Past the first stored row the bytes must still be zero as Create left them, which shows
        // that the three points outside wrote nothing there.
        for (unsigned long i = static_cast<unsigned long>(image.GetStride()); i < image.GetImageSize(); ++i)
            EXPECT_EQ(bytes[i], 0) << c.bits << " byte " << i;
    }
}

TEST_F(DibSave, SixteenBitMasksBecomeBitFields) {
    SavedScreen dib;
    ASSERT_EQ(dib.Create(2, 1, 16, 0), 1);
    // 0x0FFF shares the bits 0x07E0 with green, so the masks are refused.
    EXPECT_EQ(dib.SetBitFields(0xF800, 0x07E0, 0x0FFF), 0);  // overlapping
    // 0xF000 leaves bit 0x0800 without a channel. The call after it shows that masks can be set
    // again, and those are the ones the file must carry.
    EXPECT_EQ(dib.SetBitFields(0xF000, 0x07E0, 0x001F), 1);  // gaps are allowed between fields
    EXPECT_EQ(dib.SetBitFields(0xF800, 0x07E0, 0x001F), 1);
    dib.PutPoint(0, 0, 0xF800);  // red in 5-6-5
    dib.PutPoint(1, 0, 0x07E0);  // green
    const SavedFile file = SaveAndRead(dib, dir);
    EXPECT_EQ(Le32(file.bytes, 30), DWORD(BI_BITFIELDS));
    // Three DWORD masks, 12 bytes, stand between the header and the pixels.
    EXPECT_EQ(Le32(file.bytes, 10), 14u + 40 + 12);
    const DecodedDib d = file.Decode();
    ASSERT_EQ(d.pixels.size(), 2u);
    // A full 5-bit or 6-bit channel must decode to a full 8-bit one.
    EXPECT_EQ(d.pixels[0] & 0xFF0000, 0xFF0000u);
    EXPECT_EQ(d.pixels[1] & 0x00FF00, 0x00FF00u);
}

TEST_F(DibSave, CreateRefusesWhatCannotBeABitmap) {
    struct Case {
        long width, height;
        unsigned short bits;
    };
    // Besides zero and negative sizes and odd depths, this covers a width of 2^40, too large for
    // the header's 32-bit field, and 100000 by 100000 pixels at 4 bytes, whose 40000000000 bytes
    // do not fit in 32 bits.
    for (const Case& c : {Case{0, 1, 8}, Case{1, 0, 8}, Case{-5, 3, 32}, Case{3, -5, 32}, Case{4, 4, 0},
                          Case{4, 4, 7}, Case{4, 4, 64}, Case{1L << 40, 1, 8}, Case{100000, 100000, 32}}) {
        SavedScreen dib;
        EXPECT_EQ(dib.Create(c.width, c.height, c.bits, 0), 0) << c.width << "x" << c.height << "x" << c.bits;
        // A refused Create leaves the object empty, and Save then fails without making a file.
        EXPECT_EQ(dib.GetBits(), nullptr);
        EXPECT_EQ(dib.GetBMI(), nullptr);
        EXPECT_EQ(dib.Save((dir / "never.bmp").c_str()), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "never.bmp"));
}

TEST_F(DibSave, ReleaseEmptiesAndCreateAgainWorks) {
    SavedScreen dib;
    ASSERT_EQ(dib.Create(4, 4, 8, 0), 1);
    dib.Release();
    EXPECT_EQ(dib.GetBits(), nullptr);
    EXPECT_EQ(dib.GetBMI(), nullptr);
    EXPECT_EQ(dib.Save((dir / "x.bmp").c_str()), 0);
    ASSERT_EQ(dib.Create(2, 2, 24, 0), 1);
    EXPECT_EQ(dib.Save((dir / "x.bmp").c_str()), 1);
    // Save does not create the missing folder; it reports failure.
    EXPECT_EQ(dib.Save((dir / "missing/x.bmp").c_str()), 0);
}

// A FIFO would block the open until a reader comes (or take the bitmap when
// one is there); a folder or a device is no file either: all are refused.
TEST_F(DibSave, SaveRefusesWhatIsNotARegularFile) {
    SavedScreen dib;
    ASSERT_EQ(dib.Create(2, 2, 24, 0), 1);
    const std::string fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nobody reads the pipe yet, so a plain blocking open for writing would hang here.
    for (const std::string& name : {fifo, dir.path().string(), std::string("/dev/null")})
        EXPECT_EQ(dib.Save(name.c_str()), 0) << name;
    // O_NONBLOCK lets the read end open at once without a writer. From now on an open for writing
    // would succeed, so Save has to refuse because of the file type.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(dib.Save(fifo.c_str()), 0);
    char byte = 0;
    // Reading an empty pipe that no writer holds open gives 0; a byte from Save would give 1.
    EXPECT_EQ(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
    ::close(reader);
    // The pipe is still in place, so Save did not put a regular file there instead.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(DibColorTable, FollowsTheHeaderSize) {
    EXPECT_EQ(DIB_GetColorTablePtr(nullptr), nullptr);
    // Aligned for the DWORD fields of BITMAPINFO, and zeroed so that the header size is the one
    // field set.
    alignas(4) BYTE block[200] = {};
    auto* info = reinterpret_cast<BITMAPINFO*>(block);
    info->bmiHeader.biSize = 108;  // a version 4 header
    EXPECT_EQ(reinterpret_cast<BYTE*>(DIB_GetColorTablePtr(info)), block + 108);
}

}  // namespace
