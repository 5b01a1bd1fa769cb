/*
 * Turns mask bytes into a size and a pointer to the cells inside those same bytes, so the layout
 * is valid only while they live.
 */
#include "imagestore/mask_layout.h"

#include <cstdint>

#include <kgr/byte_order.h>

bool ReadMaskLayout(const BYTE* data, std::size_t size, MaskLayout* layout) {
    if (!data || size < kMaskHeaderSize) return false;
    const std::int32_t w = kgr::ReadLeI32(data), h = kgr::ReadLeI32(data + 4);
    if (w <= 0 || h <= 0) return false;
    // Both below 2^31: the product fits in 64 bits.
    if (std::uint64_t(w) * std::uint64_t(h) > std::uint64_t(size - kMaskHeaderSize)) return false;
    *layout = {w, h, data + kMaskHeaderSize};
    return true;
}

MaskLayout CheckedMaskLayout(const BYTE* data) {
    // Reads eight bytes unconditionally, so data must be non-null and hold a whole header.
    return {kgr::ReadLeI32(data), kgr::ReadLeI32(data + 4), data + kMaskHeaderSize};
}
