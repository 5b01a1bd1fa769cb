// The animation file reader, the wait and cell arithmetic, and the module's
// pseudo-random sequence: no read past the block, no overflow, no division by 0.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "animation/animation_file.h"
#include "animation/pseudo_random.h"

namespace {

// Builds the 20-byte file header, with the count at byte 4, the cell width at 12 and the height at
// 16. The low byte is shifted out first, so the layout does not depend on the host: a count of 3
// becomes 3, 0, 0, 0.
std::vector<std::uint8_t> Header(std::int32_t count, std::int32_t w, std::int32_t h) {
    std::vector<std::uint8_t> bytes(20, 0);
    auto put = [&](int at, std::int32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(std::uint32_t(v) >> (8 * i));
    };
    put(0, 0x11111111);
    put(4, count);
    put(8, 0x22222222);
    put(12, w);
    put(16, h);
    return bytes;
}

// The count claimed and the bytes supplied are set separately, so a header can claim more than
// there is. The reader gets 20 + recordBytes - cut bytes: "one byte short" has 20 + 204 - 1 = 223
// where three records need 224.
struct ReadCase {
    const char* what;
    std::int32_t count;
    std::size_t recordBytes;  // bytes after the header
    std::size_t cut;          // bytes removed from the end of header + records
    AnimationFileStatus expected;
};

TEST(AnimationFileReader, ChecksThatTheBlockHoldsWhatItsHeaderClaims) {
    // The huge count tests the size check against wrapping: INT32_MAX * 68 in 32 bits is -68,
    // which a signed comparison would accept as fitting.
    const ReadCase cases[] = {
        {"no records", 0, 0, 0, AnimationFileStatus::kOk},
        {"three records exactly", 3, 3 * 68, 0, AnimationFileStatus::kOk},
        {"bytes after the records", 1, 68 + 5, 0, AnimationFileStatus::kOk},
        {"one byte short", 3, 3 * 68, 1, AnimationFileStatus::kTruncated},
        {"a record missing", 3, 2 * 68, 0, AnimationFileStatus::kTruncated},
        {"header only, one record claimed", 1, 0, 0, AnimationFileStatus::kTruncated},
        {"huge count", INT32_MAX, 68, 0, AnimationFileStatus::kTruncated},
        {"count 2^26: the product needs more than 32 bits", 1 << 26, 68, 0, AnimationFileStatus::kTruncated},
        {"negative count", -1, 68, 0, AnimationFileStatus::kNegativeCount},
        {"most negative count", INT32_MIN, 0, 0, AnimationFileStatus::kNegativeCount},
        {"header cut by one byte", 0, 0, 1, AnimationFileStatus::kShorterThanHeader},
        {"header cut to nothing", 0, 0, 20, AnimationFileStatus::kShorterThanHeader},
    };
    for (const ReadCase& c : cases) {
        std::vector<std::uint8_t> bytes = Header(c.count, 32, 16);
        // Filling with 0xAB makes a 32-bit record field read 0xABABABAB, which the loop over the
        // frames checks.
        bytes.resize(bytes.size() + c.recordBytes, 0xAB);
        bytes.resize(bytes.size() - c.cut);
        // A block of exactly this size, so a read past it is caught by the sanitizers.
        std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[bytes.size() + !bytes.size()]);
        std::memcpy(block.get(), bytes.data(), bytes.size());
        AnimationFileView view;
        EXPECT_EQ(ReadAnimationFile(block.get(), bytes.size(), &view), c.expected) << c.what;
        if (c.expected == AnimationFileStatus::kOk) {
            EXPECT_EQ(view.nFrameCount, c.count) << c.what;
            // Bytes past the last record are allowed and counted: 73 bytes after the header with
            // one record leave 5.
            EXPECT_EQ(view.nTrailingBytes, c.recordBytes - std::size_t(c.count) * 68) << c.what;
            for (int i = 0; i < view.nFrameCount; ++i) EXPECT_EQ(view.Frame(i).nKind, int(0xABABABAB)) << c.what;
        } else {
            EXPECT_EQ(view.pRecords, nullptr) << c.what;
        }
    }
    // A null block counts as too short whatever size is passed with it.
    AnimationFileView view;
    EXPECT_EQ(ReadAnimationFile(nullptr, 100, &view), AnimationFileStatus::kShorterThanHeader);
}

TEST(AnimationFileReader, ReadsLittleEndianFieldsAndWritesThemBack) {
    AnimationFrame frames[2]{};
    frames[0] = {1, 4, 0, {}};
    frames[1] = {3, -100, 0x01020304, {}};
    // Index 13 is the last spare value: 12 bytes of named fields and 14 values of 4 bytes make the
    // 68-byte record, so its tail is tested too.
    frames[1].anUnused[13] = -7;
    std::vector<std::uint8_t> bytes(AnimationFileSize(2));
    ASSERT_EQ(bytes.size(), 20u + 2 * 68);
    WriteAnimationFile(48, -2, frames, 2, bytes.data());
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[12], 48);
    // The second record starts at 20 + 68, and its nSpread lies 8 bytes in, after nKind and
    // nValue.
    EXPECT_EQ(bytes[20 + 68 + 8], 0x04);  // low byte first
    EXPECT_EQ(bytes[20 + 68 + 11], 0x01);
    AnimationFileView view;
    ASSERT_EQ(ReadAnimationFile(bytes.data(), bytes.size(), &view), AnimationFileStatus::kOk);
    EXPECT_EQ(view.nCellWidth, 48);
    EXPECT_EQ(view.nCellHeight, -2);
    // The negative height comes back unchanged, but it leaves the view without cells.
    EXPECT_FALSE(view.HasCells());
    const AnimationFrame back = view.Frame(1);
    EXPECT_EQ(back.nKind, 3);
    EXPECT_EQ(back.nValue, -100);
    EXPECT_EQ(back.nSpread, 0x01020304);
    EXPECT_EQ(back.anUnused[13], -7);
}

TEST(AnimationWaits, RandomWaitLiesBetweenBaseAndTwiceBasePlusSpreadLessOne) {
    std::uint32_t low = UINT32_MAX, high = 0;
    // The wait is base + r % (base + spread), here 100 + r % 150. The loop covers far more than
    // 150 values of r, so both ends, 100 and 249, are reached.
    for (int r = 0; r <= 32767; ++r) {
        const std::uint32_t wait = RandomWaitTime(100, 50, r);
        low = std::min(low, wait);
        high = std::max(high, wait);
        ASSERT_EQ(wait, 100u + std::uint32_t(r % 150));
    }
    EXPECT_EQ(low, 100u);
    EXPECT_EQ(high, 249u);
}

TEST(AnimationWaits, DegenerateRangesNeitherDivideByZeroNorOverflow) {
    // The remainder takes the sign of r, so 77 % -50 is 27 and the wait 127. The result is
    // unsigned: base -10 with r = 3 gives -7, expected as 4294967289.
    struct Case {
        std::int32_t base, spread, r;
        std::uint32_t expected;
    } cases[] = {
        {0, 0, 12345, 0},                                        // range 0: the base alone
        {5, -5, 32767, 5},                                       // range 0 from a negative spread
        {100, -150, 77, 100 + 77 % -50},                         // negative range: the remainder of r stays >= 0
        {INT32_MAX, 1, 3, std::uint32_t(INT32_MAX) + 3},         // base + spread wraps to INT32_MIN
        {INT32_MAX, INT32_MAX, 32767, std::uint32_t(INT32_MAX) + 1},  // range -2, base + 1 wraps
        {-10, 0, 3, std::uint32_t(-10 + 3 % -10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RandomWaitTime(c.base, c.spread, c.r), c.expected) << c.base << " " << c.spread << " " << c.r;
}

TEST(AnimationCells, CellsAreCutRowByRowAndStayInside32Bits) {
    // The column is cell % columns and the row cell / columns: cell 4 of 3 columns is column 1,
    // row 1, with its corner at (32, 32). Division truncates toward zero, which puts cell -1 in
    // column -1 of row 0.
    struct Case {
        std::int32_t cell, columns, w, h;
        bool ok;
        std::int32_t rect[4];
    } cases[] = {
        {0, 3, 32, 32, true, {0, 0, 32, 32}},
        {4, 3, 32, 32, true, {32, 32, 64, 64}},
        {5, 3, 32, 16, true, {64, 16, 96, 32}},
        {-1, 3, 32, 32, true, {-32, 0, 0, 32}},  // outside: the dispatcher clips it away
        {7, 1, 10, 20, true, {0, 140, 10, 160}},
        {0, 0, 32, 32, false, {}},                // no column
        {3, -2, 32, 32, false, {}},
        {INT32_MAX, 3, 32, 32, false, {}},        // the row's top does not fit
        {INT32_MIN, 1, 2, 2, false, {}},
        {1, 2, INT32_MAX, 1, false, {}},          // the right edge does not fit
    };
    for (const Case& c : cases) {
        // No expected side is 9, so one that CellRectangle left unwritten would fail the
        // comparison.
        std::int32_t rect[4] = {9, 9, 9, 9};
        ASSERT_EQ(CellRectangle(c.cell, c.columns, c.w, c.h, rect), c.ok) << c.cell << " of " << c.columns;
        if (c.ok) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(rect[i], c.rect[i]) << c.cell << " side " << i;
        }
    }
}

TEST(PseudoRandom, IsTheLinearCongruentialSequenceStartedAtOne) {
    std::uint32_t x = 1;
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358};
    // PseudoRandomAfter advances the state it is given, so the same x yields the next number on
    // each pass.
    for (int e : expected) EXPECT_EQ(PseudoRandomAfter(x), e);
    // The module's own sequence goes on from its state, one draw at a time.
    std::uint32_t state = PseudoRandomState();
    // Only the local copy moves here. The module's own draw must then give the same number and end
    // in the same state, wherever earlier draws had left it.
    const int next = PseudoRandomAfter(state);
    EXPECT_EQ(NextPseudoRandom(), next);
    EXPECT_EQ(PseudoRandomState(), state);
    for (int i = 0; i < 1000; ++i) {
        const int r = NextPseudoRandom();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
    }
}

}  // namespace
