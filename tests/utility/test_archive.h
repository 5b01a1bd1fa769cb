// A second, independent reading of the pack format as docs/pack-format.md
// describes it: tests decode a real archive, change one field, and encode it
// again with a valid checksum, so the reader's deeper checks are reached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packtest {

struct TestRecord {
    std::uint64_t offset;
    std::uint32_t packedSize;
    std::uint32_t originalSize;
    std::uint32_t crc;
    std::uint16_t method;
    std::string name;  // written with the NUL terminator after it
};

struct TestArchive {
    std::string header;  // 48 bytes as found
    std::vector<TestRecord> records;
    std::string data;    // bytes between header and table, still scrambled
    std::string key;

    // Decodes bytes written with `key`; false when they are not a clean archive.
    bool Decode(const std::string& bytes, const std::string& key);
    // The plain entry table of the records.
    std::string PlainTable() const;
    // Header (with table offset, size, CRC and count fixed up unless told
    // not to), data and the scrambled table.
    std::string Encode() const;
    // The plain (unscrambled) packed bytes of entry i.
    std::string PlainData(std::size_t i) const;
    // Replaces the packed bytes of entry i with plain bytes, scrambling them.
    void SetPlainData(std::size_t i, const std::string& plain);

    std::uint64_t Salt() const;
};

// The documented keystream, XORed into data from stream position 0.
void XorKeystream(const std::string& key, std::uint64_t salt, std::uint64_t domain, std::string& data,
                  std::uint64_t position = 0);

std::uint32_t Le32(const std::string& s, std::size_t at);
std::uint64_t Le64(const std::string& s, std::size_t at);
void SetLe16(std::string& s, std::size_t at, std::uint16_t v);
void SetLe32(std::string& s, std::size_t at, std::uint32_t v);
void SetLe64(std::string& s, std::size_t at, std::uint64_t v);

}  // namespace packtest
