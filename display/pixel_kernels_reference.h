// The pixel kernels' formulas, one pixel at a time, in plain scalar code: the
// measure every faster row kernel is tested against, and the fallback for
// layouts and weights the vector rows do not take.
#pragma once

#include <cstdint>

#include <kgrwin/ddraw.h>

#include "display/pixel_kernel_rows.h"

// The layout the kernels use for a surface of this format; 0 below 16 bits and
// for bit counts other than 16, 24 and 32 (no such surfaces exist).
int MakePixelLayout(const DDPIXELFORMAT& format, PixelLayout* layout);

// One pixel of each formula. a: first pixel, s: source pixel (raw values; 24
// bits as byte0 + byte1 × 256 + byte2 × 65536). The colour-key skip is the
// row's business, not the pixel's.
std::uint32_t ReferenceBlendPercentPixel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s, std::uint32_t k);
std::uint32_t ReferenceBlendMaskPixel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s, std::uint32_t m);
std::uint32_t ReferenceAddPixel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s);
std::uint32_t ReferenceSubtractPixel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s);
std::uint32_t ReferenceNegatePixel(const PixelLayout& layout, std::uint32_t s);

// The reference rows (also reached through ReferenceRowKernels()).
void ReferenceBlendPercentRow(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                              std::uint8_t* out, int n, std::uint32_t key, std::uint32_t k);
void ReferenceBlendMaskRow(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                           std::uint8_t* out, int n, const std::uint8_t* m);
void ReferenceAddRow(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s, std::uint8_t* out,
                     int n, std::uint32_t key);
void ReferenceSubtractRow(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                          std::uint8_t* out, int n, std::uint32_t key);
void ReferenceNegateRow(const PixelLayout& layout, const std::uint8_t* s, std::uint8_t* out, int n);
