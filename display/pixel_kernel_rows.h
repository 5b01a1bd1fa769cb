// Row kernels: one row of pixels of a pixel kernel, in several implementations
// (scalar reference, SSE2, AVX2) with one result. Only plain data and
// declarations here: this header is also compiled with -mavx2.
#pragma once

#include <cstdint>

// The pixel layout of a surface as the kernels see it.
struct PixelLayout {
    int bytesPerPixel;     // 2, 3 or 4
    std::uint32_t mask[3]; // red, green, blue (24 bits: every byte is a channel)
    int shift[3];          // lowest bit of each mask
    int bits[3];           // width of each mask, 0 for an empty mask
    // 1 when the vector rows give the reference's result: masks contiguous, at
    // most 8 bits wide, inside the pixel and with no 32-bit overflow in the
    // formulas (16 bits: any such layout; 32 bits: masks on the low three bytes).
    int vectorFriendly;
};

// a: the first picture's row, s: the source row, out: the output row (may be
// a itself). n pixels. key: the colour key value (0xFFFFFFFF when off).
// k: the blend weight of the first picture (percent × 255 / 100, unclamped).
using BlendPercentRow = void (*)(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                                 std::uint8_t* out, int n, std::uint32_t key, std::uint32_t k);
// m: n mask bytes, one per pixel.
using BlendMaskRow = void (*)(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                              std::uint8_t* out, int n, const std::uint8_t* m);
using KeyedRow = void (*)(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                          std::uint8_t* out, int n, std::uint32_t key);
using NegateRow = void (*)(const PixelLayout& layout, const std::uint8_t* s, std::uint8_t* out, int n);

struct RowKernels {
    const char* name;
    BlendPercentRow blendPercent;
    BlendMaskRow blendMask;
    KeyedRow addColors;
    KeyedRow subtractColors;
    NegateRow negateColors;
};

// Null where the build or the processor has no such path.
const RowKernels* ReferenceRowKernels();
const RowKernels* Sse2RowKernels();
const RowKernels* Avx2RowKernels();
