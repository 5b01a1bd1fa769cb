/*
 * Takes a pack archive apart into header, records and data, and puts it together again. Decode
 * unscrambles only the table; PlainData and SetPlainData convert one entry's bytes on request, and
 * Encode derives count, table size, table offset and checksum from the current contents. The
 * header is 48 bytes and record offsets count from the start of the file, so file byte n is data[n
 * - 48]. Header and key must be in place, normally through Decode, before the other methods can
 * find the salt and the keystream.
 */
#include "test_archive.h"

#include <zlib.h>

namespace packtest {

// The cast stops a byte of 0x80 or more from being sign-extended over the higher bits. Bytes 78 56
// 34 12 read as 0x12345678.
std::uint32_t Le32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::uint64_t Le64(const std::string& s, std::size_t at) {
    return Le32(s, at) | (static_cast<std::uint64_t>(Le32(s, at + 4)) << 32);
}

static std::uint16_t Le16(const std::string& s, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

void SetLe16(std::string& s, std::size_t at, std::uint16_t v) {
    for (int i = 0; i < 2; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void SetLe32(std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}
void SetLe64(std::string& s, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

static std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// XOR undoes itself, so the same call scrambles and restores. position / 8 picks a 64-bit block of
// the stream and position % 8 a byte of it, lowest first: position 10 takes bits 16 to 23 of
// Mix(seed + 2 * g).
void XorKeystream(const std::string& key, std::uint64_t salt, std::uint64_t domain, std::string& data,
                  std::uint64_t position) {
    std::uint64_t k = 0xCBF29CE484222325ull;
    for (unsigned char c : key) k = (k ^ c) * 0x100000001B3ull;
    const std::uint64_t g = 0x9E3779B97F4A7C15ull;
    const std::uint64_t seed = k ^ salt ^ ((domain + 1) * g);
    for (std::size_t i = 0; i < data.size(); ++i, ++position)
        data[i] = static_cast<char>(data[i] ^ static_cast<char>(Mix(seed + (position / 8 + 1) * g) >> (8 * (position % 8))));
}

// Entries use their index as domain; this value lies above any 32-bit index, so the table gets a
// seed input of its own.
static constexpr std::uint64_t kTableDomain = 0xFFFFFFFF00000001ull;

std::uint64_t TestArchive::Salt() const { return Le64(header, 40); }

bool TestArchive::Decode(const std::string& bytes, const std::string& k) {
    key = k;
    if (bytes.size() < 48) return false;
    header = bytes.substr(0, 48);
    const std::uint32_t count = Le32(header, 16), tableSize = Le32(header, 20);
    const std::uint64_t tableOffset = Le64(header, 24);
    if (tableOffset + tableSize != bytes.size()) return false;
    std::string table = bytes.substr(tableOffset, tableSize);
    XorKeystream(key, Salt(), kTableDomain, table);
    // The checksum covers the plain table, so a wrong key shows up here, before any record is
    // parsed.
    if (crc32(0, reinterpret_cast<const Bytef*>(table.data()), static_cast<uInt>(table.size())) != Le32(header, 32))
        return false;
    data = bytes.substr(48, tableOffset - 48);
    std::size_t pos = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        TestRecord r{Le64(table, pos), Le32(table, pos + 8), Le32(table, pos + 12), Le32(table, pos + 16),
                     Le16(table, pos + 20), ""};
        const std::size_t nameLength = Le16(table, pos + 22);
        r.name = table.substr(pos + 24, nameLength);
        // 24 fixed bytes, the name and its NUL: a one-letter name takes 26.
        pos += 24 + nameLength + 1;
        records.push_back(r);
    }
    return pos == table.size();
}

std::string TestArchive::PlainTable() const {
    std::string t;
    for (const TestRecord& r : records) {
        std::string f(24, '\0');
        SetLe64(f, 0, r.offset);
        SetLe32(f, 8, r.packedSize);
        SetLe32(f, 12, r.originalSize);
        SetLe32(f, 16, r.crc);
        SetLe16(f, 20, r.method);
        SetLe16(f, 22, static_cast<std::uint16_t>(r.name.size()));
        t += f + r.name + '\0';
    }
    return t;
}

std::string TestArchive::Encode() const {
    std::string table = PlainTable();
    std::string h = header;
    SetLe32(h, 16, static_cast<std::uint32_t>(records.size()));
    SetLe32(h, 20, static_cast<std::uint32_t>(table.size()));
    SetLe64(h, 24, 48 + data.size());
    // Must come before the scrambling below, because Decode compares the CRC of the plain table.
    SetLe32(h, 32, crc32(0, reinterpret_cast<const Bytef*>(table.data()), static_cast<uInt>(table.size())));
    XorKeystream(key, Salt(), kTableDomain, table);
    return h + data + table;
}

std::string TestArchive::PlainData(std::size_t i) const {
    std::string d = data.substr(records[i].offset - 48, records[i].packedSize);
    XorKeystream(key, Salt(), i, d);
    return d;
}

void TestArchive::SetPlainData(std::size_t i, const std::string& plain) {
    std::string d = plain;
    XorKeystream(key, Salt(), i, d);
    data.replace(records[i].offset - 48, records[i].packedSize, d);
    const std::int64_t delta = static_cast<std::int64_t>(d.size()) - records[i].packedSize;
    // Entries stored behind this one move with its new end: 10 bytes replaced by 14 shift them by
    // 4. The crc and originalSize of entry i stay as they were. packedSize changes last, since
    // replace and delta need the old value.
    for (TestRecord& r : records)
        if (r.offset > records[i].offset) r.offset += delta;
    records[i].packedSize = static_cast<std::uint32_t>(d.size());
}

}  // namespace packtest
