// Little-endian fields of files and pixels, read and written byte by byte so
// that neither the host's byte order nor the field's alignment matters. The
// one home of these helpers for the platform, the utility library, the module
// and the host.
#pragma once

#include <cstdint>
#include <string>

namespace kgr {

inline std::uint16_t ReadLe16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

inline std::uint32_t ReadLe24(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
}

inline std::uint32_t ReadLe32(const unsigned char* p) { return ReadLe24(p) | (std::uint32_t(p[3]) << 24); }

// A signed 32-bit field (two's complement).
inline std::int32_t ReadLeI32(const unsigned char* p) { return static_cast<std::int32_t>(ReadLe32(p)); }

inline std::uint64_t ReadLe64(const unsigned char* p) {
    return std::uint64_t(ReadLe32(p)) | (std::uint64_t(ReadLe32(p + 4)) << 32);
}

inline void AppendLe(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void AppendLe16(std::string& out, std::uint16_t v) { AppendLe(out, v, 2); }
inline void AppendLe32(std::string& out, std::uint32_t v) { AppendLe(out, v, 4); }
inline void AppendLe64(std::string& out, std::uint64_t v) { AppendLe(out, v, 8); }

}  // namespace kgr
