// PackWriter: builds a pack archive from named byte blocks.
#include "ku_pack_writer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unordered_set>
#include <vector>
#include <zlib.h>

#include "file_replace.h"
#include "pack_format.h"

using namespace kupack;

// Holds the entries in memory between AddEntry and Write. Each is kept packed but not scrambled,
// so the key matters only when Write runs. The crc covers the original bytes, and folded holds
// each name as FoldName gives it, to catch duplicates. tableSize counts the bytes the table will
// take, so Add can refuse an entry before the limit is passed.
struct PackWriter::Impl {
    struct Entry {
        std::string name;
        std::string packed;  // compressed (or stored) bytes, not yet scrambled
        std::uint32_t originalSize = 0;
        std::uint32_t crc = 0;
        std::uint16_t method = kStored;
    };
    std::string key;
    std::vector<Entry> entries;
    std::unordered_set<std::string> folded;
    std::uint64_t tableSize = 0;
    std::string error;

    // Returns 0 so that a caller can store the reason and fail in one statement. The text stays
    // until another failure replaces it or a Write succeeds; a successful Add leaves it.
    int Fail(std::string why) {
        error = std::move(why);
        return 0;
    }
    int Add(const char* name, const void* data, std::size_t size);
    int Write(const char* archive);
};

namespace {

// The setting is asked for on each call, from the constructor and from SetKeyCode(nullptr).
// KU_DEFAULT_PACK_KEY stands in when it gives null.
std::string SettingKey() {
    char* key = nullptr;
    ku_GetEncodeKey(&key);
    return key ? std::string(key) : std::string(KU_DEFAULT_PACK_KEY);
}

bool WriteAll(std::FILE* f, const void* data, std::size_t size) {
    return size == 0 || std::fwrite(data, 1, size, f) == size;
}

// Entry data goes out scrambled in pieces so no second copy of it is made.
bool WriteScrambled(std::FILE* f, const std::string& bytes, std::uint64_t keyHash, std::uint64_t salt,
                    std::uint64_t domain) {
    unsigned char chunk[64 * 1024];
    // pos goes to Scramble so that each piece is scrambled for its place in the entry. 150000
    // bytes go out as 65536, 65536 and 18928 at pos 0, 65536 and 131072. An empty entry writes
    // nothing and succeeds.
    for (std::size_t pos = 0; pos < bytes.size(); pos += sizeof chunk) {
        const std::size_t n = std::min(sizeof chunk, bytes.size() - pos);
        std::memcpy(chunk, bytes.data() + pos, n);
        Scramble(keyHash, salt, domain, pos, chunk, n);
        if (!WriteAll(f, chunk, n)) return false;
    }
    return true;
}

}  // namespace

int PackWriter::Impl::Add(const char* name, const void* data, std::size_t size) {
    if (!name || !IsValidName(name)) return Fail("entry name must be 1 to 255 bytes");
    // This check comes before the size is narrowed to 32 bits below.
    if (size > kMaxOriginalSize) return Fail(std::string("entry larger than 1 GiB: ") + name);
    if (size > 0 && !data) return Fail("no data");
    if (entries.size() >= kMaxEntries) return Fail("too many entries");
    const std::size_t nameLength = std::strlen(name);
    if (tableSize + kRecordFixedSize + nameLength + 1 > kMaxTableSize) return Fail("entry table too large");
    // The folded name, which hides the member key that scrambles the archive.
    std::string key = FoldName(name);
    if (folded.count(key)) return Fail(std::string("duplicate entry name: ") + name);

    Entry e;
    e.name = name;
    e.originalSize = static_cast<std::uint32_t>(size);
    // With size 0 the data may be null; the crc is then 0 and the entry stays kStored with no
    // bytes.
    e.crc = static_cast<std::uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), size));
    if (size > 0) {
        // bound goes in as the buffer's capacity and comes back as the packed length. 1000 bytes
        // that pack to 400 are kept as a zlib stream of 400; a result of 1000 or more is dropped
        // and the original stored, so packed is never longer than the original.
        uLongf bound = compressBound(static_cast<uLong>(size));
        e.packed.resize(bound);
        if (compress2(reinterpret_cast<Bytef*>(e.packed.data()), &bound, static_cast<const Bytef*>(data),
                      static_cast<uLong>(size), Z_BEST_COMPRESSION) == Z_OK &&
            bound < size) {
            e.packed.resize(bound);
            e.method = kDeflate;
        } else {
            // Data that does not shrink (pictures already compressed, video) is stored.
            e.packed.assign(static_cast<const char*>(data), size);
            e.method = kStored;
        }
    }
    folded.insert(std::move(key));
    tableSize += kRecordFixedSize + nameLength + 1;
    entries.push_back(std::move(e));
    return 1;
}

int PackWriter::Impl::Write(const char* archive) {
    if (!archive || !*archive) return Fail("no archive name");
    // Layout: header, entry data in order, then the table.
    std::string table;
    std::uint64_t offset = kHeaderSize;
    // Offsets count from the start of the file. Packed sizes of 400 and 50 put the entries at
    // kHeaderSize and kHeaderSize + 400, and the table at kHeaderSize + 450.
    for (const Entry& e : entries) {
        AppendRecord(table, Record{offset, static_cast<std::uint32_t>(e.packed.size()), e.originalSize, e.crc,
                                   e.method, e.name});
        offset += e.packed.size();
    }
    Header h;
    h.entryCount = static_cast<std::uint32_t>(entries.size());
    h.tableOffset = offset;
    h.tableSize = static_cast<std::uint32_t>(table.size());
    // The crc and the salt are taken from the plain table, so both must be computed before
    // Scramble changes it in place.
    h.tableCrc = static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(table.data()), table.size()));
    h.salt = KeyHash(table);  // differs between archives, yet the same input gives the same file
    const std::uint64_t keyHash = KeyHash(key);
    h.keyCheck = KeyCheck(keyHash, h.salt);
    Scramble(keyHash, h.salt, kTableDomain, 0, reinterpret_cast<unsigned char*>(table.data()), table.size());
    const std::string head = BuildHeader(h);

    // The archive replaces what has the name by a rename, which never waits;
    // yet a FIFO, a device or a folder there is not an old archive to replace.
    struct stat existing {};
    if (::stat(archive, &existing) == 0 && !S_ISREG(existing.st_mode))
        return Fail(std::string("cannot write ") + archive + ": not a regular file");
    std::string tmp;
    std::FILE* f = kupack::CreateFileBeside(archive, &tmp);
    if (!f) return Fail(std::string("cannot create ") + archive + ": " + std::strerror(errno));
    bool ok = WriteAll(f, head.data(), head.size());
    // The index i is the domain of each entry's data, so data and table must keep the same order.
    for (std::size_t i = 0; ok && i < entries.size(); ++i) ok = WriteScrambled(f, entries[i].packed, keyHash, h.salt, i);
    ok = ok && WriteAll(f, table.data(), table.size());
    // fclose comes first in the expression so the file is closed even after a failed write. It
    // also flushes, so its failure counts as a write failure.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || !kupack::ReplaceWith(tmp.c_str(), archive)) {
        // Saved first because remove may change errno.
        const int err = errno;
        std::remove(tmp.c_str());
        return Fail(std::string("cannot write ") + archive + ": " + std::strerror(err));
    }
    error.clear();
    return 1;
}

PackWriter::PackWriter() : m_pImpl(new Impl) { m_pImpl->key = SettingKey(); }

PackWriter::~PackWriter() { delete m_pImpl; }

// Takes effect at the next Write, also for entries added before.
void PackWriter::SetKeyCode(const char* key) { m_pImpl->key = key ? std::string(key) : SettingKey(); }

int PackWriter::AddEntry(const char* name, const void* data, std::size_t size) {
    try {
        return m_pImpl->Add(name, data, size);
    } catch (...) {
        return m_pImpl->Fail("out of memory");
    }
}

int PackWriter::Write(const char* archive) {
    try {
        return m_pImpl->Write(archive);
    } catch (...) {
        return m_pImpl->Fail("out of memory");
    }
}

int PackWriter::GetEntryCount() const { return static_cast<int>(m_pImpl->entries.size()); }

// The pointer holds only until the error text next changes or the writer is destroyed.
const char* PackWriter::GetErrorText() const { return m_pImpl->error.c_str(); }
