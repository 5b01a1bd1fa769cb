// Row loops of the blits: the 1:1 copy with a source colour key and the
// stretched copy (with or without a key), in a scalar reference and vector
// versions with one result. Only plain data and declarations here: this
// header is also compiled with -mavx2.
#pragma once

#include <cstdint>

namespace kgr::platform {

// Pixels whose value v has low <= v <= high are the key and are skipped.
struct BlitKey {
    std::uint32_t low;
    std::uint32_t high;
};

// n pixels from src to dst (which do not overlap), leaving keyed pixels of
// dst as they are.
using KeyedCopyRow = void (*)(const std::uint8_t* src, std::uint8_t* dst, int n, BlitKey key);
// dst[i] takes the pixel at byte offset columns[i] of srow. The first `wide`
// columns leave at least four readable bytes at their offset (a vector may
// read a whole 32-bit word there); the others are read pixel by pixel.
using MappedRow = void (*)(const std::uint8_t* srow, const std::int32_t* columns, int wide, std::uint8_t* dst,
                           int n, const BlitKey* key);

struct BlitRows {
    const char* name;
    KeyedCopyRow keyed[4];  // by bytes per pixel - 1
    MappedRow mapped[4];
};

enum class BlitPath { Reference, Sse2, Avx2 };

// Null where the build or the processor has no such path.
const BlitRows* ReferenceBlitRows();
const BlitRows* Sse2BlitRows();
const BlitRows* Avx2BlitRows();

// The rows the blits use: the widest path the processor has, or the one
// KGR_BLITS names (reference, sse2, avx2) at start-up.
const BlitRows& ActiveBlitRows();
bool BlitPathAvailable(BlitPath path);
const BlitRows* BlitRowsOf(BlitPath path);

}  // namespace kgr::platform
