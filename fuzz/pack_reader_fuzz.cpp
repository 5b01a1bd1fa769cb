// Fuzzes the pack archive reader the way the module uses it.
//
// Input: one mode byte, then the archive. Mode bit 0 clear: the bytes are the
// archive file as they are. Set: they are an archive in plain form (table and
// entries not scrambled, checksum and key check not filled in); the harness
// seals it with the fuzz key first, so the fuzzer reaches the table parser
// and the unpacking instead of stopping at the checksum.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <zlib.h>

#include "KroUty12.h"
#include "fuzz_input_file.h"
#include "pack_format.h"

namespace {

constexpr const char* kKey = KU_DEFAULT_PACK_KEY;

void Seal(std::string& a) {
    using namespace kupack;
    if (a.size() < kHeaderSize) return;
    auto* b = reinterpret_cast<unsigned char*>(a.data());
    const std::uint64_t keyHash = KeyHash(kKey);
    const std::uint64_t salt = ReadLe64(b + 40);
    const std::uint32_t tableSize = ReadLe32(b + 20);
    const std::uint64_t tableOffset = ReadLe64(b + 24);
    std::string check;
    AppendLe32(check, KeyCheck(keyHash, salt));
    std::memcpy(b + 36, check.data(), 4);
    if (tableOffset > a.size() || tableSize > a.size() - tableOffset) return;
    unsigned char* table = b + tableOffset;
    std::string crc;
    AppendLe32(crc, static_cast<std::uint32_t>(crc32_z(0, table, tableSize)));
    std::memcpy(b + 32, crc.data(), 4);
    // Entries first, from the plain table, then the table itself.
    std::size_t pos = 0;
    for (std::uint64_t i = 0; pos + kRecordFixedSize <= tableSize; ++i) {
        const std::uint64_t offset = ReadLe64(table + pos);
        const std::uint32_t packed = ReadLe32(table + pos + 8);
        const std::size_t nameLength = ReadLe16(table + pos + 22);
        const bool inside = offset <= a.size() && packed <= a.size() - offset;
        const bool clearOfTable = offset + packed <= tableOffset || offset >= tableOffset + tableSize;
        if (inside && clearOfTable) Scramble(keyHash, salt, i, 0, b + offset, packed);
        pos += kRecordFixedSize + nameLength + 1;
    }
    Scramble(keyHash, salt, kTableDomain, 0, table, tableSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::string archive(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) Seal(archive);
    const char* path = kgrfuzz::WriteInputFile(archive.data(), archive.size());

    CxPackFile pack;
    pack.SetKeyCode(kKey);
    if (!pack.Open(path, 0)) return 0;
    for (int i = 0; i < pack.GetFileCount(); ++i) {
        // Names are unique as they are compared, so each finds its own entry.
        const char* name = pack.GetFileName(i);
        if (!name || pack.GetFileIndex(name) != i) __builtin_trap();
        const long orgSize = pack.GetOrgSize(i);
        if (orgSize <= 0) continue;
        // Exactly the declared size, as the module allocates: ASan sees any overrun.
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[static_cast<std::size_t>(orgSize)]);
        if (!pack.Expand(i, buffer.get())) {
            for (long j = 0; j < orgSize; ++j)
                if (buffer[static_cast<std::size_t>(j)] != 0) __builtin_trap();  // failures leave zeros
        }
    }
    pack.Close();
    return 0;
}
