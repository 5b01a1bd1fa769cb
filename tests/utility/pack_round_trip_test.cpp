/*
 * Archives are written with PackWriter and read back with CxPackFile, and the two have to agree on
 * every byte. Most tests call MakeArchive on a path in a temporary folder, set the same key on the
 * reader, open with mode 0, find an entry by name and expand it into a buffer of the reported
 * size. The key is set before Open because a mismatch is reported there, not later at Expand.
 * Refusals come back as return values (0, -1 or a null pointer) and have to leave the caller's
 * buffer and the folder as they were.
 */
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "pack_helpers.h"
#include "temp_folder.h"

using namespace packtest;

namespace {

class PackRoundTrip : public ::testing::Test {
protected:
    TempFolder dir;
    // Initialised from dir, so it has to stay declared after it. No file exists at this path until
    // a test writes one.
    std::string archive = dir / "data.pak";
};

TEST_F(PackRoundTrip, EveryEntryComesBackByteForByte) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
    // The order matters: the loop expects index i to be the i-th entry added, and the size checks
    // at the end rely on the compressible entry being 0 and the noise being 1.
    const Entries entries = {
        {"title.bmp", std::string("BM") + std::string(70000, '\x11')},  // deflated
        {"bg/night.bmp", Noise(100000)},                               // stored: does not shrink
        {"one", "x"},
        {"script.txt", text},
        {"sub/dir/\x83\x65\x83\x58\x83\x67.bmp", Noise(3, 7)},          // Shift-JIS name bytes
    };
    MakeArchive(archive, entries);

    CxPackFile pack;
    pack.SetKeyCode(kTestKey);
    ASSERT_EQ(pack.Open(archive.c_str(), 0), 1) << pack.GetErrorText();
    ASSERT_EQ(pack.GetFileCount(), static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& [name, data] = entries[i];
        EXPECT_STREQ(pack.GetFileName(static_cast<int>(i)), name.c_str());
        EXPECT_EQ(pack.GetOrgSize(static_cast<int>(i)), static_cast<long>(data.size()));
        EXPECT_EQ(ReadEntry(pack, name.c_str()), data) << name;
    }
    // Entry 0 is 2 + 70000 = 70002 bytes, nearly all one repeated byte, so it must pack to under
    // 7000. The noise in entry 1 must take exactly its own 100000 bytes, with no growth from a
    // failed attempt to deflate it.
    EXPECT_LT(pack.GetPackSize(0), 70002 / 10);  // deflate did its work
    EXPECT_EQ(pack.GetPackSize(1), 100000);
    pack.Close();
}

// The module's own sequence: Expand with only the buffer, exactly the size.
TEST_F(PackRoundTrip, ExpandWritesExactlyTheUnpackedSize) {
    MakeArchive(archive, {{"a.bmp", std::string(300, 'a')}});
    CxPackFile pack;
    pack.SetKeyCode(kTestKey);
    ASSERT_EQ(pack.Open(archive.c_str(), 0), 1);
    const int index = pack.GetFileIndex("a.bmp");
    ASSERT_EQ(pack.GetOrgSize(index), 300);
    // The last ten bytes are a guard: a write past the 300 reported bytes would change a '#' at
    // positions 300 to 309 and break the comparison.
    std::string buffer(310, '#');
    EXPECT_EQ(pack.Expand(index, buffer.data()), 1);
    EXPECT_EQ(buffer, std::string(300, 'a') + std::string(10, '#'));
}

TEST_F(PackRoundTrip, EmptyEntryHasSizeZero) {
    MakeArchive(archive, {{"empty.bmp", ""}, {"b", "b"}});
    CxPackFile pack;
    pack.SetKeyCode(kTestKey);
    ASSERT_EQ(pack.Open(archive.c_str(), 0), 1);
    const int index = pack.GetFileIndex("empty.bmp");
    // GetOrgSize also gives 0 for a bad index, so the index is checked first to tell an empty
    // entry from a missing one.
    ASSERT_EQ(index, 0);
    EXPECT_EQ(pack.GetOrgSize(index), 0);
    // The entry after the empty one must still be found and read at its right place.
    EXPECT_EQ(ReadEntry(pack, "b"), "b");
}

TEST_F(PackRoundTrip, ArchiveWithoutEntriesOpens) {
    MakeArchive(archive, {});
    CxPackFile pack;
    pack.SetKeyCode(kTestKey);
    ASSERT_EQ(pack.Open(archive.c_str(), 0), 1) << pack.GetErrorText();
    EXPECT_EQ(pack.GetFileCount(), 0);
    EXPECT_EQ(pack.GetFileIndex("a"), -1);
}

TEST_F(PackRoundTrip, SameInputGivesTheSameFile) {
    const Entries entries = {{"a", "alpha"}, {"b", Noise(999)}};
    MakeArchive(archive, entries);
    MakeArchive(dir / "again.pak", entries);
    // Whole files are compared, so a time, a random value or the path itself getting into the
    // output would fail here.
    EXPECT_EQ(ReadFile(archive), ReadFile(dir / "again.pak"));
}

TEST_F(PackRoundTrip, ReaderOutsideAnOpenArchiveRefusesEverything) {
    MakeArchive(archive, {{"a", "alpha"}});
    CxPackFile pack;
    pack.SetKeyCode(kTestKey);
    char buffer[8] = {};
    EXPECT_EQ(pack.GetFileIndex("a"), -1);  // not opened yet
    ASSERT_EQ(pack.Open(archive.c_str(), 0), 1);
    // The refusal comes while the same archive is already open, and the Open after it shows that
    // the reader can still be used.
    EXPECT_EQ(pack.Open(archive.c_str(), 1), 0);  // no write mode
    ASSERT_EQ(pack.Open(archive.c_str(), 0), 1);
    pack.Close();
    EXPECT_EQ(pack.GetFileIndex("a"), -1);
    EXPECT_EQ(pack.GetOrgSize(0), 0);
    EXPECT_EQ(pack.Expand(0, buffer), 0);
    EXPECT_EQ(pack.GetFileName(0), nullptr);
}

TEST_F(PackRoundTrip, BadIndexOrShortBufferIsRefusedWithoutWriting) {
    MakeArchive(archive, {{"a", "alpha"}});
    CxPackFile pack;
    pack.SetKeyCode(kTestKey);
    ASSERT_EQ(pack.Open(archive.c_str(), 0), 1);
    std::string buffer(5, '#');
    // With one entry, only index 0 is valid. The three values are one below, one above, and one so
    // large that multiplying it by even 4 would overflow a 32-bit int if it were not checked
    // first.
    for (int index : {-1, 1, 1 << 30}) {
        EXPECT_EQ(pack.GetOrgSize(index), 0);
        EXPECT_EQ(pack.Expand(index, buffer.data(), 5), 0);
    }
    // "alpha" needs 5 bytes, so 4 is one short. The call is refused whole instead of giving a
    // cut-off entry, and the untouched '#' bytes cover the loop above as well.
    EXPECT_EQ(pack.Expand(0, buffer.data(), 4), 0);
    EXPECT_EQ(buffer, "#####");
    EXPECT_EQ(pack.Expand(0, nullptr, 5), 0);
}

TEST_F(PackRoundTrip, WrongKeyCannotOpen) {
    MakeArchive(archive, {{"a", "alpha"}}, "right key");
    CxPackFile pack;
    pack.SetKeyCode("wrong key");
    EXPECT_EQ(pack.Open(archive.c_str(), 0), 0);
    EXPECT_STRNE(pack.GetErrorText(), "");
    // The same reader object is used again, so a failed Open must not leave the wrong key or a
    // half-read table behind.
    pack.SetKeyCode("right key");
    EXPECT_EQ(pack.Open(archive.c_str(), 0), 1);
}

// Without SetKeyCode, and with a null key, the reader uses the setting.
TEST_F(PackRoundTrip, ReaderAndWriterDefaultToTheSetting) {
    char* key = nullptr;
    ku_GetEncodeKey(&key);
    const std::string setting = key;
    {
        // The writer gets no key at all, so it falls back on its default. The three readers below
        // must reach that same key by different ways: no call, a null key, and the setting passed
        // by value.
        PackWriter writer;
        ASSERT_EQ(writer.AddEntry("a", "alpha", 5), 1);
        ASSERT_EQ(writer.Write(archive.c_str()), 1);
    }
    CxPackFile plain;
    EXPECT_EQ(plain.Open(archive.c_str(), 0), 1);
    CxPackFile viaNull;
    viaNull.SetKeyCode("other");
    // Null has to bring the setting back, not keep "other" from the call before.
    viaNull.SetKeyCode(nullptr);
    EXPECT_EQ(viaNull.Open(archive.c_str(), 0), 1);
    CxPackFile viaKey;
    viaKey.SetKeyCode(setting.c_str());
    EXPECT_EQ(ReadEntry(viaKey, "a"), std::nullopt);  // not open yet
    ASSERT_EQ(viaKey.Open(archive.c_str(), 0), 1);
    EXPECT_EQ(ReadEntry(viaKey, "a"), "alpha");
}

TEST_F(PackRoundTrip, MissingFileOrFolderCannotOpen) {
    CxPackFile pack;
    EXPECT_EQ(pack.Open((dir / "missing.pak").c_str(), 0), 0);
    EXPECT_EQ(pack.Open(dir.path().c_str(), 0), 0);
    EXPECT_EQ(pack.Open(nullptr, 0), 0);
    // A FIFO without a writer would block the open forever.
    const std::string fifo = dir / "fifo.pak";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(pack.Open(fifo.c_str(), 0), 0);
    // A character device is neither a folder nor a FIFO, and reading it ends at once with no
    // bytes.
    EXPECT_EQ(pack.Open("/dev/null", 0), 0);
}

TEST(PackWriterLimits, RefusesNamesThatCannotBeStoredOrFound) {
    PackWriter writer;
    EXPECT_EQ(writer.AddEntry("", "x", 1), 0);
    EXPECT_EQ(writer.AddEntry(nullptr, "x", 1), 0);
    // The limit lies between these two lines: 256 bytes are refused, 255 are accepted.
    EXPECT_EQ(writer.AddEntry(std::string(256, 'n').c_str(), "x", 1), 0);
    EXPECT_EQ(writer.AddEntry(std::string(255, 'n').c_str(), "x", 1), 1);
    EXPECT_EQ(writer.AddEntry("Dir\\A.BMP", "x", 1), 1);
    // Names are compared without regard to case or slash direction, so "Dir\A.BMP" and "dir/a.bmp"
    // are the same name.
    EXPECT_EQ(writer.AddEntry("dir/a.bmp", "y", 1), 0);  // the reader could not tell them apart
    EXPECT_STRNE(writer.GetErrorText(), "");
    // Only the 255-byte name and "Dir\A.BMP" count; a refused AddEntry adds nothing.
    EXPECT_EQ(writer.GetEntryCount(), 2);
}

TEST(PackWriterLimits, FailedWriteLeavesNoFile) {
    TempFolder dir;
    PackWriter writer;
    ASSERT_EQ(writer.AddEntry("a", "x", 1), 1);
    const std::string target = dir / "no-such-folder/out.pak";
    EXPECT_EQ(writer.Write(target.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(target));
    // The parent folder is missing, so Write must neither create it nor leave a partial file
    // elsewhere in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Writing over an archive replaces it whole, in one step: a reader that had
// the old one open keeps reading the old one, the next Open sees only the
// new entries, and no temporary file is left beside it.
TEST_F(PackRoundTrip, WritingOverAnArchiveReplacesIt) {
    MakeArchive(archive, {{"old.bmp", std::string(5000, 'o')}, {"keep", "k"}});
    CxPackFile before;
    before.SetKeyCode(kTestKey);
    ASSERT_EQ(before.Open(archive.c_str(), 0), 1);
    MakeArchive(archive, {{"new.bmp", "fresh"}});

    CxPackFile after;
    after.SetKeyCode(kTestKey);
    ASSERT_EQ(after.Open(archive.c_str(), 0), 1) << after.GetErrorText();
    EXPECT_EQ(after.GetFileCount(), 1);
    EXPECT_EQ(after.GetFileIndex("old.bmp"), -1);
    EXPECT_EQ(ReadEntry(after, "new.bmp"), "fresh");
    // Expanded only after the file was replaced, so the bytes must come from the archive this
    // reader opened, not from whatever now has its name.
    EXPECT_EQ(ReadEntry(before, "old.bmp"), std::string(5000, 'o'));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

// What has the archive's name is replaced only when it is a file: a FIFO or
// a folder there stays as it was.
TEST(PackWriterLimits, RefusesToReplaceWhatIsNotAFile) {
    TempFolder dir;
    PackWriter writer;
    ASSERT_EQ(writer.AddEntry("a", "x", 1), 1);
    const std::string fifo = dir / "fifo.pak";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir / "folder.pak";
    std::filesystem::create_directory(folder);
    EXPECT_EQ(writer.Write(fifo.c_str()), 0);
    EXPECT_STRNE(writer.GetErrorText(), "");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // The same writer is used again after a failed Write, this time against a folder.
    EXPECT_EQ(writer.Write(folder.c_str()), 0);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2) << "no temporary file left";
}

}  // namespace
