// Pixel formats of surfaces: the four supported layouts, raw pixel access and
// the colour conversions GDI, the screen readback and colour keys share.
#pragma once

#include <cstring>

#include <kgrwin/ddraw.h>
#include <kgr/byte_order.h>
#include <kgr/channel_mask.h>

namespace kgr::platform {

inline DWORD BytesPerPixel(const DDPIXELFORMAT& f) { return f.dwRGBBitCount / 8; }
inline bool IsPalettized(const DDPIXELFORMAT& f) { return (f.dwFlags & DDPF_PALETTEINDEXED8) != 0; }

// All bits a pixel of that depth has.
inline DWORD DepthMask(DWORD bitsPerPixel) {
    return bitsPerPixel >= 32 ? 0xFFFFFFFFu : ((1u << bitsPerPixel) - 1u);
}

inline bool SameFormat(const DDPIXELFORMAT& a, const DDPIXELFORMAT& b) {
    if (a.dwRGBBitCount != b.dwRGBBitCount || IsPalettized(a) != IsPalettized(b)) return false;
    if (IsPalettized(a)) return true;
    return a.dwRBitMask == b.dwRBitMask && a.dwGBitMask == b.dwGBitMask && a.dwBBitMask == b.dwBBitMask;
}

// Raw pixel value at p (little-endian, 1 to 4 bytes).
inline DWORD LoadPixel(const BYTE* p, DWORD bytes) {
    switch (bytes) {
        case 1: return p[0];
        case 2: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
        case 3: return kgr::ReadLe24(p);
        default: { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
    }
}

inline void StorePixel(BYTE* p, DWORD bytes, DWORD v) {
    switch (bytes) {
        case 1: p[0] = BYTE(v); break;
        case 2: { std::uint16_t w = std::uint16_t(v); std::memcpy(p, &w, 2); break; }
        case 3: p[0] = BYTE(v); p[1] = BYTE(v >> 8); p[2] = BYTE(v >> 16); break;
        default: std::memcpy(p, &v, 4); break;
    }
}

// A channel of the pixel widened to 8 bits by repeating its high bits, as GDI
// does: a 5-bit v gives (v << 3) | (v >> 2).
inline DWORD ExpandChannel(DWORD pixel, DWORD mask) {
    return kgr::ChannelTo8Bits((pixel & mask) >> kgr::ChannelShift(mask), kgr::ChannelBits(mask));
}

// 8-bit channel value reduced to the mask (its top bits kept).
inline DWORD NarrowChannel(DWORD value8, DWORD mask) {
    int bits = kgr::ChannelBits(mask);
    if (bits == 0) return 0;
    DWORD v = bits >= 8 ? (value8 << (bits - 8)) : (value8 >> (8 - bits));
    return (v << kgr::ChannelShift(mask)) & mask;
}

inline DWORD RgbToPixel(DWORD r, DWORD g, DWORD b, const DDPIXELFORMAT& f) {
    return NarrowChannel(r, f.dwRBitMask) | NarrowChannel(g, f.dwGBitMask) | NarrowChannel(b, f.dwBBitMask);
}

// 0x00RRGGBB of an RGB pixel.
inline DWORD PixelToXrgb(DWORD pixel, const DDPIXELFORMAT& f) {
    return (ExpandChannel(pixel, f.dwRBitMask) << 16) | (ExpandChannel(pixel, f.dwGBitMask) << 8) |
           ExpandChannel(pixel, f.dwBBitMask);
}

// The fixed palette of the 8-bit display before any palette is realized:
// the twenty static colours at 0-9 and 246-255, a colour cube and greys between.
const PALETTEENTRY* DefaultSystemPalette();

// Index of the entry closest to the colour (squared distance; ties: lowest index).
inline int NearestPaletteIndex(const PALETTEENTRY* palette, int r, int g, int b) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        long dr = palette[i].peRed - r, dg = palette[i].peGreen - g, db = palette[i].peBlue - b;
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return best;
}

}  // namespace kgr::platform
