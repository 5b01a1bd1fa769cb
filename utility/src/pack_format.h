// The pack archive layout shared by the reader and the writer; the format is
// described for people in docs/pack-format.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <kgr/byte_order.h>

namespace kupack {

inline constexpr unsigned char kMagic[8] = {'K', 'R', 'O', 'P', 'A', 'C', 'K', 0x1A};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 48;
inline constexpr std::size_t kRecordFixedSize = 24;  // before the name

inline constexpr std::size_t kMaxNameLength = 255;              // bytes, without the NUL
inline constexpr std::uint32_t kMaxEntries = 262144;
inline constexpr std::uint32_t kMaxTableSize = 64u << 20;       // 64 MiB
inline constexpr std::uint32_t kMaxOriginalSize = 1u << 30;     // 1 GiB
inline constexpr std::uint64_t kMaxDeflateRatio = 1032;         // deflate's own limit

enum Method : std::uint16_t { kStored = 0, kDeflate = 1 };

// Keystream domains: entries use their index, the table and the key check these.
inline constexpr std::uint64_t kTableDomain = 0xFFFFFFFF00000001ull;
inline constexpr std::uint64_t kKeyCheckDomain = 0xFFFFFFFF00000002ull;

struct Header {
    std::uint32_t entryCount = 0;
    std::uint64_t tableOffset = 0;
    std::uint32_t tableSize = 0;
    std::uint32_t tableCrc = 0;
    std::uint32_t keyCheck = 0;
    std::uint64_t salt = 0;
};

struct Record {
    std::uint64_t offset = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t originalSize = 0;
    std::uint32_t crc = 0;
    std::uint16_t method = kStored;
    std::string name;
};

// Little-endian fields: the platform's shared readers and writers.
using kgr::AppendLe16;
using kgr::AppendLe32;
using kgr::AppendLe64;
using kgr::ReadLe16;
using kgr::ReadLe32;
using kgr::ReadLe64;

// 64-bit FNV-1a of the key: the root of every keystream.
std::uint64_t KeyHash(std::string_view key);

// XORs data with the keystream of (key hash, salt, domain), starting at byte
// `position` of that stream, so a stream can be processed in pieces.
void Scramble(std::uint64_t keyHash, std::uint64_t salt, std::uint64_t domain, std::uint64_t position,
              unsigned char* data, std::size_t size);
std::uint32_t KeyCheck(std::uint64_t keyHash, std::uint64_t salt);

// Header bytes <-> fields. ParseHeader checks magic, version, size and flags.
std::string BuildHeader(const Header& h);
bool ParseHeader(const unsigned char* bytes, Header& h, const char** error);

// Names are code page 932 (Shift-JIS) bytes, as the module's file names are.
bool IsShiftJisLeadByte(unsigned char c);
// The form in which names are compared: ASCII lower case, '\' as '/'; the
// second byte of a double-byte character is kept as it is.
std::string FoldName(std::string_view name);
// A storable name: 1..kMaxNameLength bytes without NUL.
bool IsValidName(std::string_view name);

void AppendRecord(std::string& table, const Record& r);

}  // namespace kupack
