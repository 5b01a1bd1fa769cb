// Writing archives and reading entries back, for the pack tests.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "KroUty12.h"
#include "ku_pack_writer.h"

namespace packtest {

using Entries = std::vector<std::pair<std::string, std::string>>;  // name, contents

inline constexpr const char* kTestKey = "test key";

// Writes an archive with the given key; fails the test when that does not work.
inline void MakeArchive(const std::string& path, const Entries& entries, const char* key = kTestKey) {
    PackWriter writer;
    writer.SetKeyCode(key);
    for (const auto& [name, data] : entries) ASSERT_EQ(writer.AddEntry(name.c_str(), data.data(), data.size()), 1) << name;
    ASSERT_EQ(writer.Write(path.c_str()), 1) << writer.GetErrorText();
}

// An entry read the way the module reads it: index, size, then Expand into a
// buffer of that size. Nothing when any step fails.
inline std::optional<std::string> ReadEntry(CxPackFile& pack, const char* name) {
    const int index = pack.GetFileIndex(name);
    if (index < 0) return std::nullopt;
    std::string data(static_cast<std::size_t>(pack.GetOrgSize(index)), '\0');
    if (!pack.Expand(index, data.data(), static_cast<long>(data.size()))) return std::nullopt;
    return data;
}

// Pseudo-random bytes that deflate cannot shrink.
inline std::string Noise(std::size_t size, unsigned seed = 1) {
    std::string out(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (char& c : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x >> 24);
    }
    return out;
}

}  // namespace packtest
