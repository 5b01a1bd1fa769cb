// Damaged, truncated and lying archives: every one must fail cleanly (a 0 from
// Open or Expand), never crash, read or write past a buffer, or allocate what
// a lying size asks for. ASan runs of this suite check the "never" part.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "pack_helpers.h"
#include "temp_folder.h"
#include "test_archive.h"

using namespace packtest;

namespace {

// The buffer starts at compressBound's upper limit. compress2 then replaces size with the length
// it really wrote, and the string is cut to that.
std::string Deflate(const std::string& plain) {
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
              static_cast<uLong>(plain.size()), 9);
    out.resize(size);
    return out;
}

// A record's crc covers the unpacked contents, so tests that swap an entry's data pass the plain
// bytes here and not the deflate stream.
std::uint32_t Crc(const std::string& s) {
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size())));
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The order matters, because the tests pick records by index: 0 and 2 are deflated and 1 is
// stored. The contents are 4000, 500 and 300 bytes long.
const Entries& BaseEntries() {
    static const Entries entries = {
        {"a.bmp", Repeat("picture ", 500)},  // deflated
        {"b.bmp", Noise(500)},               // stored
        {"c.txt", Repeat("hello ", 50)},     // deflated
    };
    return entries;
}

class PackDamage : public ::testing::Test {
protected:
    // Keeps the archive in two forms: base is the raw file, for cutting and flipping bytes, and
    // parsed is the decoded table and data, which can be edited and encoded again. The assertions
    // pin down the methods (1 deflated, 0 stored) that the cases rely on, and a failure here skips
    // the test body.
    void SetUp() override {
        MakeArchive(dir / "base.pak", BaseEntries());
        base = ReadFile(dir / "base.pak");
        ASSERT_TRUE(parsed.Decode(base, kTestKey));
        ASSERT_EQ(parsed.records.size(), 3u);
        ASSERT_EQ(parsed.records[0].method, 1);
        ASSERT_EQ(parsed.records[1].method, 0);
    }
    // Opens bytes as an archive; the reader is left open for Expand.
    bool Open(const std::string& bytes) {
        // File and reader are reused on each call, so a loop also tests that Open works after an
        // earlier success or failure. The key is set first because Open already checks it.
        WriteFile(dir / "test.pak", bytes);
        pack.SetKeyCode(kTestKey);
        return pack.Open((dir / "test.pak").c_str(), 0) == 1;
    }

    TempFolder dir;
    std::string base;
    TestArchive parsed;
    CxPackFile pack;
};

// The untouched archive opens: the cases below fail for their change alone.
TEST_F(PackDamage, BaseArchiveIsSound) {
    // Encodes parsed again instead of using base, which shows that decoding and encoding alone do
    // no harm.
    ASSERT_TRUE(Open(parsed.Encode()));
    for (const auto& [name, data] : BaseEntries()) EXPECT_EQ(ReadEntry(pack, name.c_str()), data);
}

// Faults in the header or table must be found by Open; faults that show only in an entry's data
// come up in Expand.
enum class Fails { kOpen, kExpand };

// Describes one kind of damage. Either edit may be null and is then skipped.
struct DamageCase {
    const char* what;
    std::function<void(TestArchive&)> editTable;  // applied before encoding (checksums stay valid)
    std::function<void(std::string&)> editBytes;  // applied to the encoded file
    Fails fails;
    int entry;  // the entry whose Expand fails (kExpand)
};

// googletest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

class PackDamageTable : public PackDamage, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PackDamageTable, FailsCleanly) {
    const DamageCase& c = GetParam();
    // The order decides what is being tested. Table edits come before Encode, so the lie carries a
    // valid checksum; byte edits come after it, so the checksums no longer fit.
    if (c.editTable) c.editTable(parsed);
    std::string bytes = parsed.Encode();
    if (c.editBytes) c.editBytes(bytes);
    const bool opened = Open(bytes);
    if (c.fails == Fails::kOpen) {
        EXPECT_FALSE(opened);
        // After a refused Open the reader has to behave as if empty: an error text, no names and
        // size 0.
        EXPECT_STRNE(pack.GetErrorText(), "");
        EXPECT_EQ(pack.GetFileIndex("a.bmp"), -1);
        EXPECT_EQ(pack.GetOrgSize(0), 0);
        return;
    }
    ASSERT_TRUE(opened) << pack.GetErrorText();
    // This is the size the record claims, not the true one: 3999 for the entry that unpacks to
    // 4000 bytes.
    const long size = pack.GetOrgSize(c.entry);
    ASSERT_GT(size, 0);
    // Exactly the declared size: ASan sees any write beyond it.
    std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(size)]);
    // The filler differs from zero, so the zeros expected below prove that the failed Expand
    // cleared the whole buffer.
    std::memset(buffer.get(), '#', static_cast<std::size_t>(size));
    EXPECT_EQ(pack.Expand(c.entry, buffer.get()), 0);
    EXPECT_STRNE(pack.GetErrorText(), "");
    EXPECT_EQ(std::string(buffer.get(), static_cast<std::size_t>(size)), std::string(static_cast<std::size_t>(size), '\0'))
        << "a failed Expand leaves zeros, not half-unpacked bytes";
    // The other entries are still fine.
    for (int i = 0; i < pack.GetFileCount(); ++i)
        if (i != c.entry) {
            // Indexing BaseEntries with i works because the archive keeps the entries in the order
            // they were given.
            EXPECT_EQ(ReadEntry(pack, pack.GetFileName(i)), BaseEntries()[static_cast<std::size_t>(i)].second);
        }
}

using A = TestArchive&;
using B = std::string&;

// Cases that edit a.data subtract 48, the header's length, to turn a file offset into an index
// into the data. The ratio case claims 100 MiB for a few packed bytes, while deflate reaches at
// most about 1032 to 1, so Open can refuse it without unpacking. A stored entry must have equal
// sizes, so 499 against 500 is refused there too.
INSTANTIATE_TEST_SUITE_P(
    Table, PackDamageTable,
    ::testing::Values(
        // header
        DamageCase{"bad magic", nullptr, [](B b) { b[0] = 'X'; }, Fails::kOpen, 0},
        DamageCase{"other version", nullptr, [](B b) { SetLe16(b, 8, 2); }, Fails::kOpen, 0},
        DamageCase{"other header size", nullptr, [](B b) { SetLe16(b, 10, 64); }, Fails::kOpen, 0},
        DamageCase{"unknown flags", nullptr, [](B b) { SetLe32(b, 12, 1); }, Fails::kOpen, 0},
        DamageCase{"entry count one more", nullptr, [](B b) { SetLe32(b, 16, 4); }, Fails::kOpen, 0},
        DamageCase{"entry count huge", nullptr, [](B b) { SetLe32(b, 16, 0xFFFFFFFF); }, Fails::kOpen, 0},
        DamageCase{"table size huge", nullptr, [](B b) { SetLe32(b, 20, 0xFFFFFFFF); }, Fails::kOpen, 0},
        DamageCase{"table size one more", nullptr, [](B b) { SetLe32(b, 20, Le32(b, 20) + 1); }, Fails::kOpen, 0},
        DamageCase{"table offset past the end", nullptr, [](B b) { SetLe64(b, 24, 1ull << 62); }, Fails::kOpen, 0},
        DamageCase{"table offset inside the header", nullptr, [](B b) { SetLe64(b, 24, 8); }, Fails::kOpen, 0},
        DamageCase{"table checksum", nullptr, [](B b) { SetLe32(b, 32, Le32(b, 32) ^ 1); }, Fails::kOpen, 0},
        DamageCase{"key check", nullptr, [](B b) { SetLe32(b, 36, Le32(b, 36) ^ 1); }, Fails::kOpen, 0},
        DamageCase{"salt", nullptr, [](B b) { b[40] ^= 1; }, Fails::kOpen, 0},
        DamageCase{"table byte", nullptr, [](B b) { b[b.size() - 3] ^= 0x40; }, Fails::kOpen, 0},
        // records that lie, with a valid table checksum
        DamageCase{"offset past the end", [](A a) { a.records[1].offset = 1ull << 40; }, nullptr, Fails::kOpen, 0},
        DamageCase{"offset wraps around", [](A a) { a.records[1].offset = ~0ull - 10; }, nullptr, Fails::kOpen, 0},
        DamageCase{"offset inside the header", [](A a) { a.records[0].offset = 0; }, nullptr, Fails::kOpen, 0},
        DamageCase{"packed size past the end", [](A a) { a.records[2].packedSize = 0xFFFFFFF0; }, nullptr,
                   Fails::kOpen, 0},
        DamageCase{"entries share bytes", [](A a) { a.records[2].offset = a.records[1].offset; }, nullptr,
                   Fails::kOpen, 0},
        DamageCase{"entry overlaps the table", [](A a) { a.records[2].packedSize += 4; }, nullptr, Fails::kOpen, 0},
        DamageCase{"original size 4 GiB", [](A a) { a.records[0].originalSize = 0xFFFFFFFF; }, nullptr, Fails::kOpen,
                   0},
        DamageCase{"original size beyond deflate's ratio", [](A a) { a.records[2].originalSize = 100u << 20; },
                   nullptr, Fails::kOpen, 0},
        DamageCase{"stored sizes differ", [](A a) { a.records[1].originalSize = 499; }, nullptr, Fails::kOpen, 0},
        DamageCase{"unknown method", [](A a) { a.records[0].method = 7; }, nullptr, Fails::kOpen, 0},
        DamageCase{"empty name", [](A a) { a.records[0].name.clear(); }, nullptr, Fails::kOpen, 0},
        DamageCase{"NUL inside a name", [](A a) { a.records[0].name = std::string("a\0b", 3); }, nullptr,
                   Fails::kOpen, 0},
        DamageCase{"names equal as Windows compares them", [](A a) { a.records[1].name = "A.BMP"; }, nullptr,
                   Fails::kOpen, 0},
        // entry data
        DamageCase{"deflated entry bigger than declared", [](A a) { a.records[0].originalSize -= 1; }, nullptr,
                   Fails::kExpand, 0},
        DamageCase{"deflated entry smaller than declared", [](A a) { a.records[0].originalSize += 1; }, nullptr,
                   Fails::kExpand, 0},
        DamageCase{"entry checksum", [](A a) { a.records[1].crc ^= 1; }, nullptr, Fails::kExpand, 1},
        DamageCase{"stored byte changed", [](A a) { a.data[a.records[1].offset - 48 + 7] ^= 1; }, nullptr,
                   Fails::kExpand, 1},
        DamageCase{"deflate stream byte changed", [](A a) { a.data[a.records[0].offset - 48 + 5] ^= 0x10; },
                   nullptr, Fails::kExpand, 0},
        DamageCase{"deflate stream cut short",
                   [](A a) { a.SetPlainData(2, a.PlainData(2).substr(0, a.records[2].packedSize / 2)); }, nullptr,
                   Fails::kExpand, 2},
        DamageCase{"deflate stream with trailing bytes", [](A a) { a.SetPlainData(2, a.PlainData(2) + "xyz"); },
                   nullptr, Fails::kExpand, 2},
        DamageCase{"not a deflate stream", [](A a) { a.SetPlainData(2, std::string(40, '\x7f')); }, nullptr,
                   Fails::kExpand, 2},
        // 16 MiB of zeros declared as 300 bytes: unpacking stops at the buffer's end.
        DamageCase{"decompression bomb",
                   [](A a) {
                       // This is what the buffer would hold if unpacking just stopped after 300
                       // bytes. Its checksum is put in the record, so the checksum cannot expose
                       // the case; the reader must notice that the stream has not ended.
                       const std::string small(300, '\0');
                       a.SetPlainData(2, Deflate(std::string(16u << 20, '\0')));
                       a.records[2].originalSize = 300;
                       a.records[2].crc = Crc(small);
                   },
                   nullptr, Fails::kExpand, 2}));

TEST_F(PackDamage, EveryTruncationFailsToOpen) {
    // The table is at the end of the file, so even a cut of one byte damages it. The full length
    // is left out of the loop, since the whole archive does open.
    for (std::size_t length = 0; length < base.size(); ++length)
        EXPECT_FALSE(Open(base.substr(0, length))) << "cut at " << length;
}

// Whatever single byte is changed, the reader either refuses or gives the
// original data: it never hands out wrong bytes as a success.
TEST_F(PackDamage, NoChangedByteYieldsWrongData) {
    for (std::size_t at = 0; at < base.size(); ++at) {
        std::string bytes = base;
        // Flips two bits, so the byte is sure to change whatever its value was. Each pass starts
        // from a fresh copy of base, which keeps the changes from adding up.
        bytes[at] = static_cast<char>(bytes[at] ^ 0x21);
        if (!Open(bytes)) continue;
        for (int i = 0; i < pack.GetFileCount(); ++i) {
            const auto got = ReadEntry(pack, pack.GetFileName(i));
            // No value means that the entry was refused, which is as good a result as the right
            // data.
            if (got) {
                EXPECT_EQ(*got, BaseEntries()[static_cast<std::size_t>(i)].second) << "byte " << at;
            }
        }
    }
}

// A declared size that the deflated data really has is accepted even when the
// ratio is high: the limit is deflate's own, not a guess.
TEST_F(PackDamage, HighlyCompressedEntryWithinDeflatesLimitUnpacks) {
    // 8 MiB is 8388608 bytes, which deflate can bring down to a little over 8 KB, close to its
    // limit of about 1032 to 1.
    const std::string zeros(8u << 20, '\0');
    // Plain here means the deflate stream, not the unpacked contents. The original size and
    // checksum describe the contents, so they are set separately below; left as they were, they
    // would not match the new data.
    parsed.SetPlainData(2, Deflate(zeros));
    parsed.records[2].originalSize = static_cast<std::uint32_t>(zeros.size());
    parsed.records[2].crc = Crc(zeros);
    ASSERT_TRUE(Open(parsed.Encode())) << pack.GetErrorText();
    EXPECT_EQ(ReadEntry(pack, "c.txt"), zeros);
}

}  // namespace
