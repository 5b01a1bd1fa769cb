/*
 * Checks how MemoryFile loads, resizes, saves and frees its block, from disk files and from pack
 * archives. Each test writes its input into a private folder, calls the object, then compares the
 * return value, the block and the texts caught by the report window. Taking the texts also clears
 * them, so a test that looks at several failures must take them after each step. A subclass counts
 * the load and save hooks, which shows that a failed load does not reach OnLoaded.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ku_pack_writer.h>

#include "imagestore/memory_file.h"
#include "report_catcher.h"
#include "test_files.h"

namespace {

// Load and Save call these virtual hooks on the object itself, so counting them here shows whether
// and how often they ran.
class CountingFile : public MemoryFile {
public:
    void OnLoaded() override { ++loaded; }
    void OnSaving() override { ++saving; }
    int loaded = 0;
    int saving = 0;
};

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

class MemoryFileTest : public ::testing::Test {
protected:
    ReportCatcher reports;
    TestFolder folder;

    // One archive with two entries, written with the current key.
    std::string MakePack() {
        PackWriter writer;
        const char first[] = "first entry";
        // The size leaves out the terminating zero, so the entry holds the 11 characters alone and
        // compares equal to the plain string after loading.
        EXPECT_EQ(writer.AddEntry("pics/First.bmp", first, sizeof first - 1), 1);
        // One repeated value lets a test verify every byte of the entry without keeping a second
        // copy of it.
        std::vector<std::uint8_t> second(5000, 0x5A);
        EXPECT_EQ(writer.AddEntry("second.bin", second.data(), second.size()), 1);
        std::string path = folder.Path("set.pak");
        EXPECT_EQ(writer.Write(path.c_str()), 1) << writer.GetErrorText();
        return path;
    }
};

TEST_F(MemoryFileTest, LoadsDiskFileWholeAndCallsOnLoaded) {
    std::string path = folder.Write("a.bin", Bytes({1, 2, 3, 4, 5}));
    CountingFile file;
    ASSERT_EQ(file.Load(path.c_str(), nullptr), 1);
    EXPECT_EQ(file.m_dwSize, 5u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.m_lpBuffer, file.m_lpBuffer + 5), Bytes({1, 2, 3, 4, 5}));
    EXPECT_EQ(file.loaded, 1);
    EXPECT_TRUE(reports.Take().empty());
}

// The two failures differ on purpose: a missing file is reported with its path, while an empty
// file also returns 0 but sends nothing.
TEST_F(MemoryFileTest, DiskFailuresReportAsSpecified) {
    std::string empty = folder.Write("empty.bin", {});
    std::string missing = folder.Path("missing.bin");
    struct Case {
        std::string name;
        std::string expectedText;  // empty: nothing sent
    } cases[] = {
        {missing, "[ File Open Err] : " + missing},
        {empty, ""},
    };
    for (const Case& c : cases) {
        CountingFile file;
        EXPECT_EQ(file.Load(c.name.c_str(), nullptr), 0) << c.name;
        EXPECT_EQ(file.loaded, 0);
        auto texts = reports.Take();
        if (c.expectedText.empty()) {
            EXPECT_TRUE(texts.empty()) << c.name;
        } else {
            ASSERT_EQ(texts.size(), 1u) << c.name;
            EXPECT_EQ(texts[0].bytes, c.expectedText);
            EXPECT_EQ(texts[0].code, 0);
        }
    }
}

// Code that keeps a pointer into the block depends on this: loading or ensuring the same size
// leaves the address alone. After a load of another size the old pointer must not be used.
TEST_F(MemoryFileTest, EqualSizesReuseTheBlockOtherSizesReplaceIt) {
    std::string a = folder.Write("a.bin", Bytes({1, 2, 3}));
    std::string b = folder.Write("b.bin", Bytes({7, 8, 9}));
    std::string c = folder.Write("c.bin", Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    MemoryFile file;
    ASSERT_EQ(file.Load(a.c_str(), nullptr), 1);
    // Both files are 3 bytes long, so the second load must overwrite this block in place.
    BYTE* block = file.m_lpBuffer;
    ASSERT_EQ(file.Load(b.c_str(), nullptr), 1);
    EXPECT_EQ(file.m_lpBuffer, block);
    EXPECT_EQ(file.m_lpBuffer[0], 7);
    ASSERT_EQ(file.Load(c.c_str(), nullptr), 1);
    // Only the size is compared after growing from 3 to 10 bytes, since an allocator is free to
    // hand out any address for the new block.
    EXPECT_EQ(file.m_dwSize, 10u);

    // The marker shows that EnsureSize with the current size neither reallocates nor clears the
    // contents.
    file.m_lpBuffer[0] = 42;
    BYTE* kept = file.m_lpBuffer;
    EXPECT_EQ(file.EnsureSize(10), 1);
    EXPECT_EQ(file.m_lpBuffer, kept);
    EXPECT_EQ(file.m_lpBuffer[0], 42);
    file.Free();
    EXPECT_EQ(file.m_lpBuffer, nullptr);
    EXPECT_EQ(file.m_dwSize, 0u);
}

TEST_F(MemoryFileTest, SaveWritesTheBlockOrAnEmptyFile) {
    // Nothing was loaded or allocated, so there is no block to write. Save still succeeds, runs
    // its hook and creates the file.
    CountingFile empty;
    std::string emptyPath = folder.Path("empty-out.bin");
    EXPECT_EQ(empty.Save(emptyPath.c_str()), 1);
    EXPECT_EQ(empty.saving, 1);
    // The existence check is needed beside the next one, because ReadWholeFile also returns
    // nothing for a file that is not there.
    EXPECT_TRUE(std::filesystem::exists(emptyPath));
    EXPECT_TRUE(ReadWholeFile(emptyPath).empty());

    MemoryFile full;
    ASSERT_EQ(full.Alloc(3), 1);
    full.m_lpBuffer[0] = 9, full.m_lpBuffer[1] = 8, full.m_lpBuffer[2] = 7;
    std::string fullPath = folder.Path("full-out.bin");
    EXPECT_EQ(full.Save(fullPath.c_str()), 1);
    EXPECT_EQ(ReadWholeFile(fullPath), Bytes({9, 8, 7}));
    EXPECT_TRUE(reports.Take().empty());

    // Save does not create parent folders, so a path below a missing one fails, with a single
    // report.
    std::string unwritable = folder.Path("no-such-folder/out.bin");
    EXPECT_EQ(full.Save(unwritable.c_str()), 0);
    auto texts = reports.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].bytes, "[ File Save Err ] : " + unwritable);
}

// Names from scripts may be FIFOs (whose open would wait forever for a peer),
// devices or folders: each is refused at once with the usual report, as a
// disk file and as a pack archive.
TEST_F(MemoryFileTest, NamesThatAreNotRegularFilesAreRefusedAtOnce) {
    const std::string fifo = folder.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sub = folder.Path("sub");
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    for (const std::string& name : {fifo, sub, std::string("/dev/null")}) {
        CountingFile file;
        EXPECT_EQ(file.Load(name.c_str(), nullptr), 0) << name;
        // Here the special file stands in the archive's place, so the refusal must come before any
        // entry is looked up.
        EXPECT_EQ(file.Load("entry.bmp", name.c_str()), 0) << name;
        auto texts = reports.Take();
        ASSERT_EQ(texts.size(), 2u) << name;
        // The two texts differ by one space before the bracket: the disk loader writes "Err]" and
        // the pack loader "Err ]". Both are compared byte for byte.
        EXPECT_EQ(texts[0].bytes, "[ File Open Err] : " + name);
        EXPECT_EQ(texts[1].bytes, "[ File Open Err ] : " + name);

        // The block gives Save real bytes to write. /dev/null would accept them without an error,
        // so the refusal has to rest on the kind of file and not on a failed write.
        ASSERT_EQ(file.Alloc(3), 1);
        EXPECT_EQ(file.Save(name.c_str()), 0) << name;
        texts = reports.Take();
        ASSERT_EQ(texts.size(), 1u) << name;
        EXPECT_EQ(texts[0].bytes, "[ File Save Err ] : " + name);
        EXPECT_EQ(file.loaded, 0);
    }
    // A FIFO with a reader on the other end is still no file: nothing is written into it.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK lets the reading end open without waiting for a writer. With a reader present,
    // opening the FIFO for writing would succeed, so the refusal below cannot come from a missing
    // peer.
    ASSERT_GE(reader, 0);
    MemoryFile block;
    ASSERT_EQ(block.Alloc(3), 1);
    EXPECT_EQ(block.Save(fifo.c_str()), 0);
    char byte = 0;
    // A read of 0 means end of file: nothing is buffered and no writer holds the FIFO open. One
    // written byte would give 1, and a writer left open would give -1.
    EXPECT_EQ(::read(reader, &byte, 1), 0);
    ::close(reader);
    // The refused save has left a text whose wording was already checked in the loop.
    reports.Take();
}

// Entries are found regardless of letter case and with backslashes for slashes: "PICS\first.BMP"
// reaches the entry added as "pics/First.bmp".
TEST_F(MemoryFileTest, LoadsPackEntriesByWindowsName) {
    std::string pack = MakePack();
    CountingFile file;
    ASSERT_EQ(file.Load("PICS\\first.BMP", pack.c_str()), 1);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(file.m_lpBuffer), file.m_dwSize), "first entry");
    EXPECT_EQ(file.loaded, 1);
    // The same object goes from 11 bytes to 5000, so a pack load must also replace a block of
    // another size.
    ASSERT_EQ(file.Load("second.bin", pack.c_str()), 1);
    EXPECT_EQ(file.m_dwSize, 5000u);
    EXPECT_EQ(file.m_lpBuffer[4999], 0x5A);
    EXPECT_TRUE(reports.Take().empty());
}

// When the archive is missing or is no pack, the text names the archive. When only the entry is
// missing, it names both, as "third.bin in" followed by the archive's path.
TEST_F(MemoryFileTest, PackFailuresReportAsSpecified) {
    std::string pack = MakePack();
    std::string missingPack = folder.Path("none.pak");
    std::string notAPack = folder.Write("junk.pak", Bytes({'J', 'U', 'N', 'K', 0, 0, 0, 0}));
    struct Case {
        std::string entry, pack, expectedText;
    } cases[] = {
        {"second.bin", missingPack, "[ File Open Err ] : " + missingPack},
        {"second.bin", notAPack, "[ File Open Err ] : " + notAPack},
        {"third.bin", pack, "[ File Open Err ] : third.bin in " + pack},
    };
    for (const Case& c : cases) {
        CountingFile file;
        EXPECT_EQ(file.Load(c.entry.c_str(), c.pack.c_str()), 0) << c.pack;
        EXPECT_EQ(file.loaded, 0);
        auto texts = reports.Take();
        ASSERT_EQ(texts.size(), 1u) << c.pack;
        EXPECT_EQ(texts[0].bytes, c.expectedText);
        EXPECT_EQ(texts[0].code, 0);
    }
}

// One byte is changed per round, at offsets 0, 7, 14 and so on, always starting from the intact
// bytes so that damage does not add up.
TEST_F(MemoryFileTest, ACorruptPackIsNeverHandedOnAsLoaded) {
    std::vector<std::uint8_t> bytes = ReadWholeFile(MakePack());
    // Damage every stretch of the archive in turn: each load fails or yields the
    // right bytes, and none may crash or read past a buffer.
    for (std::size_t at = 0; at < bytes.size(); at += 7) {
        std::vector<std::uint8_t> damaged = bytes;
        // XOR with a nonzero value changes the byte whatever it held before, so no round tests an
        // undamaged archive by accident.
        damaged[at] ^= 0xA5;
        std::string path = folder.Write("damaged.pak", damaged);
        CountingFile file;
        // Success is allowed, because the changed byte may not matter to second.bin. What counts
        // is that a load returning 1 has delivered exactly the 5000 original bytes.
        if (file.Load("second.bin", path.c_str())) {
            ASSERT_EQ(file.m_dwSize, 5000u) << at;
            for (DWORD i = 0; i < file.m_dwSize; ++i) ASSERT_EQ(file.m_lpBuffer[i], 0x5A) << at;
        } else {
            EXPECT_EQ(file.loaded, 0);
        }
        // How many texts a damaged archive causes is left open; they are dropped so that they do
        // not pile up over the rounds.
        reports.Take();
    }
}

}  // namespace
