// Positioned reads of an archive file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kupack {

// Opens a regular file for reading without blocking on FIFOs or devices;
// -1 when it cannot be opened or is not a regular file. Gives its size.
int OpenRegularFile(const char* path, std::uint64_t* size);
// Reads exactly n bytes at offset; false on error or end of file.
bool ReadAt(int fd, std::uint64_t offset, void* buffer, std::size_t n);

}  // namespace kupack
