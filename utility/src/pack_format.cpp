#include "pack_format.h"

#include <cstring>

namespace kupack {

std::uint64_t KeyHash(std::string_view key) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    // The unsigned type matters: bytes above 0x7F would otherwise be sign-extended and flip the
    // upper bits of h.
    for (unsigned char c : key) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

namespace {

constexpr std::uint64_t kGamma = 0x9E3779B97F4A7C15ull;

// Each step is reversible modulo 2^64 (xor with a right shift, multiplication by an odd number),
// so different inputs never give the same word.
std::uint64_t Mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Word j of a stream is Mix64(seed + (j + 1) * gamma): counter mode, so any
// position can be reached without running the stream up to it.
std::uint64_t Seed(std::uint64_t keyHash, std::uint64_t salt, std::uint64_t domain) {
    return keyHash ^ salt ^ ((domain + 1) * kGamma);
}

}  // namespace

// XOR undoes itself, so the same call with the same arguments scrambles and restores.
void Scramble(std::uint64_t keyHash, std::uint64_t salt, std::uint64_t domain, std::uint64_t position,
              unsigned char* data, std::size_t size) {
    const std::uint64_t seed = Seed(keyHash, salt, domain);
    std::size_t i = 0;
    while (i < size) {
        // position / 8 picks the word and position % 8 the byte to start at. For 10 bytes from
        // position 10, the second word supplies its bytes 2 to 7, then the third supplies 4 more.
        const std::uint64_t word = Mix64(seed + (position / 8 + 1) * kGamma);
        for (unsigned b = static_cast<unsigned>(position % 8); b < 8 && i < size; ++b, ++i, ++position)
            data[i] ^= static_cast<unsigned char>(word >> (8 * b));
    }
}

std::uint32_t KeyCheck(std::uint64_t keyHash, std::uint64_t salt) {
    // The low half of the first word in a domain of its own, which lets Open recognise a wrong key
    // before it reads the table.
    return static_cast<std::uint32_t>(Mix64(Seed(keyHash, salt, kKeyCheckDomain) + kGamma));
}

std::string BuildHeader(const Header& h) {
    // The length is given explicitly because kMagic has no terminating NUL. The fields appended
    // add up to the 48 bytes of kHeaderSize.
    std::string out(reinterpret_cast<const char*>(kMagic), sizeof kMagic);
    AppendLe16(out, kVersion);
    AppendLe16(out, static_cast<std::uint16_t>(kHeaderSize));
    AppendLe32(out, 0);  // flags
    AppendLe32(out, h.entryCount);
    AppendLe32(out, h.tableSize);
    AppendLe64(out, h.tableOffset);
    AppendLe32(out, h.tableCrc);
    AppendLe32(out, h.keyCheck);
    AppendLe64(out, h.salt);
    return out;
}

// b must hold kHeaderSize bytes. Only the format is judged here; counts, sizes and offsets come
// out unchecked, and Open has to bound them before use.
bool ParseHeader(const unsigned char* b, Header& h, const char** error) {
    if (std::memcmp(b, kMagic, sizeof kMagic) != 0) {
        *error = "not a pack archive (bad magic)";
        return false;
    }
    if (ReadLe16(b + 8) != kVersion) {
        *error = "unsupported pack archive version";
        return false;
    }
    if (ReadLe16(b + 10) != kHeaderSize || ReadLe32(b + 12) != 0) {
        *error = "damaged header (size or flags)";
        return false;
    }
    h.entryCount = ReadLe32(b + 16);
    h.tableSize = ReadLe32(b + 20);
    h.tableOffset = ReadLe64(b + 24);
    h.tableCrc = ReadLe32(b + 32);
    h.keyCheck = ReadLe32(b + 36);
    h.salt = ReadLe64(b + 40);
    return true;
}

bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

std::string FoldName(std::string_view name) {
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (IsShiftJisLeadByte(c)) {
            // In 0x83 0x5C the second byte has the value of a backslash, and changing it would
            // yield another character. A lead byte at the very end just ends the loop.
            ++i;  // the second byte of a double-byte character is not a letter or a separator
        } else if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == '\\') {
            out[i] = '/';
        }
    }
    return out;
}

bool IsValidName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.find('\0') == std::string_view::npos;
}

// Adds 24 + name length + 1 bytes, the amount PackWriter counts in advance. The name must have
// passed IsValidName, so its length fits 16 bits.
void AppendRecord(std::string& table, const Record& r) {
    AppendLe64(table, r.offset);
    AppendLe32(table, r.packedSize);
    AppendLe32(table, r.originalSize);
    AppendLe32(table, r.crc);
    AppendLe16(table, r.method);
    AppendLe16(table, static_cast<std::uint16_t>(r.name.size()));
    table += r.name;
    table.push_back('\0');
}

}  // namespace kupack
