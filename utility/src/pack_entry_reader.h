// Unpacking of one archive entry into a buffer of exactly its declared size.
#pragma once

#include "pack_format.h"

namespace kupack {

struct EntryKey {
    std::uint64_t keyHash;
    std::uint64_t salt;
    std::uint64_t domain;  // the entry's index
};

// Fills out[0, r.originalSize) and checks the CRC. Never writes past that size
// and reads only the entry's packed bytes. On failure gives a reason; the
// buffer's contents are then unspecified.
bool ExpandEntry(int fd, const Record& r, const EntryKey& key, unsigned char* out, const char** error);

}  // namespace kupack
