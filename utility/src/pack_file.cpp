// CxPackFile: the pack archive reader.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>
#include <zlib.h>

#include "KroUty12.h"
#include "pack_entry_reader.h"
#include "pack_format.h"
#include "pack_io.h"

using namespace kupack;

// State of one reader. The archive counts as open while fd is 0 or more, and a record's position
// in entries is both its public index and its keystream domain, so the order must not change.
struct CxPackFile::Impl {
    std::string key;
    int fd = -1;
    std::uint64_t fileSize = 0;
    Header header;
    std::uint64_t keyHash = 0;
    std::vector<Record> entries;
    std::unordered_map<std::string, int> byName;
    // Points at string literals only, so it is never freed and stays readable after Close.
    const char* error = "";

    // Leaves key and error alone: the key serves the next Open, and the reason for a failure
    // outlives the closing done by Fail.
    void Close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
        entries.clear();
        byName.clear();
    }
    // Also closes the archive, so use it only for failures that end the session; Expand sets error
    // directly for that reason.
    bool Fail(const char* why) {
        error = why;
        Close();
        return false;
    }
    bool Open(const char* archive);
    bool ReadTable();
    bool ParseTable(const unsigned char* t, std::size_t size);
    bool CheckLayout();
    // The pointer goes stale when entries is cleared by Close or by another Open.
    const Record* At(int index) const {
        if (fd < 0 || index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
        return &entries[static_cast<std::size_t>(index)];
    }
};

namespace {

// Copies the text at once, because ku_GetEncodeKey hands out a buffer that a later call on the
// same thread may rewrite.
std::string SettingKey() {
    char* key = nullptr;
    ku_GetEncodeKey(&key);
    return key ? std::string(key) : std::string(KU_DEFAULT_PACK_KEY);
}

// A record's sizes must be believable before anyone allocates for them.
const char* CheckRecord(const Record& r, std::uint64_t fileSize) {
    if (r.method != kStored && r.method != kDeflate) return "unknown entry compression method";
    if (r.originalSize > kMaxOriginalSize) return "entry larger than 1 GiB";
    if (r.method == kStored && r.packedSize != r.originalSize) return "stored entry with differing sizes";
    // 100 packed bytes may claim at most 103200 original ones. The product is formed in 64 bits so
    // that it cannot wrap.
    if (r.method == kDeflate && r.originalSize > static_cast<std::uint64_t>(r.packedSize) * kMaxDeflateRatio)
        return "entry's declared size is impossible for its packed size";
    // The offset is compared with fileSize first, so the subtraction cannot wrap. In a file of
    // 1000 bytes, an entry at 900 may have at most 100 packed bytes.
    if (r.offset < kHeaderSize || r.offset > fileSize || r.packedSize > fileSize - r.offset)
        return "entry data lies outside the archive";
    return nullptr;
}

}  // namespace

// The checks build on each other: the header's counts and sizes are bounded before the table is
// allocated, and the key is tested before the table is descrambled. Since the old archive is
// closed first, a failed Open leaves none open.
bool CxPackFile::Impl::Open(const char* archive) {
    Close();
    error = "";
    if (!archive) return Fail("no archive name");
    fd = OpenRegularFile(archive, &fileSize);
    if (fd < 0) return Fail("cannot open the file (missing or not a regular file)");
    if (fileSize < kHeaderSize) return Fail("not a pack archive (too short)");
    unsigned char head[kHeaderSize];
    if (!ReadAt(fd, 0, head, sizeof head)) return Fail("cannot read the header");
    if (!ParseHeader(head, header, &error)) return Fail(error);
    if (header.entryCount > kMaxEntries) return Fail("too many entries");
    if (header.tableSize > kMaxTableSize) return Fail("entry table too large");
    if (header.tableOffset < kHeaderSize || header.tableOffset > fileSize ||
        header.tableSize > fileSize - header.tableOffset)
        return Fail("entry table lies outside the archive");
    // The shortest record is 24 fixed bytes, a one-byte name and its NUL, 26 in all, so 100
    // entries need a table of at least 2600 bytes. This also bounds the reserve in ParseTable.
    if (static_cast<std::uint64_t>(header.entryCount) * (kRecordFixedSize + 2) > header.tableSize)
        return Fail("entry count does not fit the entry table");
    // The hash is taken here, so an archive already open keeps its own when SetKeyCode changes the
    // key.
    keyHash = KeyHash(key);
    if (KeyCheck(keyHash, header.salt) != header.keyCheck) return Fail("archive was packed with another key");
    return ReadTable() && CheckLayout();
}

bool CxPackFile::Impl::ReadTable() {
    // The extra byte keeps the array non-empty when the archive has no entries and tableSize is 0.
    std::unique_ptr<unsigned char[]> table(new (std::nothrow) unsigned char[header.tableSize + 1]);
    if (!table) return Fail("out of memory");
    if (!ReadAt(fd, header.tableOffset, table.get(), header.tableSize)) return Fail("cannot read the entry table");
    Scramble(keyHash, header.salt, kTableDomain, 0, table.get(), header.tableSize);
    // The checksum covers the plain table, so descrambling has to come first; PackWriter computes
    // it before scrambling.
    if (crc32_z(0, table.get(), header.tableSize) != header.tableCrc) return Fail("entry table checksum mismatch");
    return ParseTable(table.get(), header.tableSize);
}

// Walks records of varying length. pos never exceeds size, because each advance is preceded by a
// check of what remains, so size - pos cannot wrap. A false return has already closed the archive
// and dropped the entries read so far.
bool CxPackFile::Impl::ParseTable(const unsigned char* t, std::size_t size) {
    entries.reserve(header.entryCount);
    std::size_t pos = 0;
    for (std::uint32_t i = 0; i < header.entryCount; ++i) {
        if (size - pos < kRecordFixedSize) return Fail("entry table ends inside a record");
        Record r;
        r.offset = ReadLe64(t + pos);
        r.packedSize = ReadLe32(t + pos + 8);
        r.originalSize = ReadLe32(t + pos + 12);
        r.crc = ReadLe32(t + pos + 16);
        r.method = ReadLe16(t + pos + 20);
        const std::size_t nameLength = ReadLe16(t + pos + 22);
        pos += kRecordFixedSize;
        if (nameLength == 0 || nameLength > kMaxNameLength) return Fail("entry name length out of range");
        if (size - pos < nameLength + 1) return Fail("entry table ends inside a name");
        const char* name = reinterpret_cast<const char*>(t + pos);
        // With no NUL inside and one right after, the stored length equals what strlen sees, so
        // GetFileName can hand the name out as a C string without cutting it.
        if (t[pos + nameLength] != 0 || std::memchr(name, 0, nameLength) != nullptr)
            return Fail("entry name holds a NUL or lacks its terminator");
        r.name.assign(name, nameLength);
        pos += nameLength + 1;
        if (const char* why = CheckRecord(r, fileSize)) return Fail(why);
        // Names that differ only in ASCII case or slash direction count as the same: "Data\A.TXT"
        // collides with "data/a.txt". The value i matches the position the record gets in the
        // push_back below.
        if (!byName.emplace(FoldName(r.name), static_cast<int>(i)).second) return Fail("duplicate entry name");
        entries.push_back(std::move(r));
    }
    if (pos != size) return Fail("entry table has trailing bytes");
    return true;
}

// Entries, the table and the header may not share bytes: overlapping data would
// let a small archive pass off the same bytes as many entries.
bool CxPackFile::Impl::CheckLayout() {
    // Half-open ranges [start, end). Empty entries occupy no bytes and are left out, so they may
    // share an offset with others. The header needs no range, since Open and CheckRecord refuse
    // offsets below kHeaderSize.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
    ranges.reserve(entries.size() + 1);
    for (const Record& r : entries)
        if (r.packedSize > 0) ranges.emplace_back(r.offset, r.offset + r.packedSize);
    if (header.tableSize > 0) ranges.emplace_back(header.tableOffset, header.tableOffset + header.tableSize);
    std::sort(ranges.begin(), ranges.end());
    // After sorting by start, comparing neighbours is enough. [48, 100) and [100, 160) may touch,
    // while a second range starting at 99 fails.
    for (std::size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].second) return Fail("entries overlap");
    return true;
}

CxPackFile::CxPackFile() : m_pImpl(new Impl) { m_pImpl->key = SettingKey(); }

CxPackFile::~CxPackFile() {
    m_pImpl->Close();
    delete m_pImpl;
}

// Takes effect at the next Open. Null goes back to the configured key; if the copy fails, the key
// becomes empty and no exception reaches the caller.
void CxPackFile::SetKeyCode(const char* key) {
    try {
        m_pImpl->key = key ? std::string(key) : SettingKey();
    } catch (...) {
        m_pImpl->key.clear();
    }
}

int CxPackFile::Open(const char* archive, int mode) {
    if (mode != 0) {
        // Fail closes here too, so asking for an unsupported mode also ends an archive that was
        // open.
        m_pImpl->Fail("unsupported open mode");
        return 0;
    }
    try {
        return m_pImpl->Open(archive) ? 1 : 0;
    } catch (...) {
        m_pImpl->Fail("out of memory");
        return 0;
    }
}

// Gives -1 alike for a null or overlong name, a closed archive and an unknown entry, and leaves
// the error text untouched. The lookup folds the name just as ParseTable did, so case and slash
// direction do not matter.
int CxPackFile::GetFileIndex(const char* entry) {
    if (!entry || m_pImpl->fd < 0) return -1;
    const std::size_t length = std::strlen(entry);
    if (length == 0 || length > kMaxNameLength) return -1;
    try {
        const auto it = m_pImpl->byName.find(FoldName(std::string_view(entry, length)));
        return it == m_pImpl->byName.end() ? -1 : it->second;
    } catch (...) {
        return -1;
    }
}

// 0 stands both for an invalid index and for an empty entry; GetFileName tells them apart by
// returning null for the former.
long CxPackFile::GetOrgSize(int index) {
    const Record* r = m_pImpl->At(index);
    return r ? static_cast<long>(r->originalSize) : 0;
}

// The caller must provide at least GetOrgSize(index) bytes, since that figure is passed on as the
// buffer's size.
int CxPackFile::Expand(int index, void* buffer) { return Expand(index, buffer, GetOrgSize(index)); }

// Failures here leave the archive open, so other entries can still be unpacked.
int CxPackFile::Expand(int index, void* buffer, long bufferSize) {
    const Record* r = m_pImpl->At(index);
    if (!r) {
        m_pImpl->error = "no such entry";
        return 0;
    }
    // The sign is tested before the cast, as a negative size would turn into a huge unsigned one.
    // A null buffer is accepted only for an empty entry.
    if (bufferSize < 0 || static_cast<unsigned long>(bufferSize) < r->originalSize ||
        (!buffer && r->originalSize > 0)) {
        m_pImpl->error = "buffer smaller than the entry";
        return 0;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    // The domain must be the number under which the writer scrambled the entry, which is its
    // position in the table.
    const EntryKey key{m_pImpl->keyHash, m_pImpl->header.salt, static_cast<std::uint64_t>(index)};
    const char* why = "";
    if (!ExpandEntry(m_pImpl->fd, *r, key, out, &why)) {
        // Callers that ignore the result must not see half-unpacked or hostile bytes.
        if (r->originalSize > 0) std::memset(out, 0, r->originalSize);
        m_pImpl->error = why;
        return 0;
    }
    m_pImpl->error = "";
    return 1;
}

void CxPackFile::Close() { m_pImpl->Close(); }

int CxPackFile::GetFileCount() const { return m_pImpl->fd < 0 ? 0 : static_cast<int>(m_pImpl->entries.size()); }

// The text belongs to the record and is valid until the archive is closed or opened again.
const char* CxPackFile::GetFileName(int index) const {
    const Record* r = m_pImpl->At(index);
    return r ? r->name.c_str() : nullptr;
}

long CxPackFile::GetPackSize(int index) const {
    const Record* r = m_pImpl->At(index);
    return r ? static_cast<long>(r->packedSize) : 0;
}

const char* CxPackFile::GetErrorText() const { return m_pImpl->error; }
