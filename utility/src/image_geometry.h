// Row length and buffer size of a DIB, computed without overflow.
#pragma once

#include <cstddef>

namespace ku {

// The largest pixel buffer CxImage makes: far beyond any screen, and small
// enough that the bitmap file's 32-bit sizes cannot overflow.
inline constexpr unsigned long kMaxImageSize = 1ul << 30;

struct ImageGeometry {
    long stride = 0;  // bytes per row, a multiple of 4
    unsigned long imageSize = 0;
};

// False for bit counts other than 1, 4, 8, 16, 24, 32, sizes below 1, or a
// buffer over kMaxImageSize.
inline bool ComputeGeometry(long width, long height, unsigned bitsPerPixel, ImageGeometry* g) {
    switch (bitsPerPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    if (width <= 0 || height <= 0) return false;
    // Both checks keep every product below 2^36: no overflow on 64-bit long.
    if (width > static_cast<long>(kMaxImageSize) || height > static_cast<long>(kMaxImageSize)) return false;
    const unsigned long bitsPerRow = static_cast<unsigned long>(width) * bitsPerPixel;
    const unsigned long stride = (bitsPerRow + 31) / 32 * 4;
    if (stride > kMaxImageSize / static_cast<unsigned long>(height)) return false;
    g->stride = static_cast<long>(stride);
    g->imageSize = stride * static_cast<unsigned long>(height);
    return true;
}

}  // namespace ku
