// Decoding of every Windows bitmap kind into top-down 0x00RRGGBB pixels.
#include "dib_decoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include <kgr/byte_order.h>
#include <kgr/channel_mask.h>
#include <kgrwin/kgrplatform.h>

namespace kgr::platform {
namespace {

constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 28;

DWORD QuadToRgb(const RGBQUAD& q) { return (DWORD(q.rgbRed) << 16) | (DWORD(q.rgbGreen) << 8) | q.rgbBlue; }

// One colour channel described by a bit mask, scaled to 8 bits.
struct Channel {
    DWORD mask = 0;
    int shift = 0;
    int bits = 0;

    // The channel's width is the run of bits from its lowest one.
    explicit Channel(DWORD m) : mask(m), shift(kgr::ChannelShift(m)), bits(m ? kgr::ChannelRunBits(m) : 0) {}
    // Full intensity maps to 255.
    DWORD Extract(DWORD v) const { return kgr::ChannelTo8Bits((v & mask) >> shift, bits); }
};

struct Palette {
    DWORD colors[256] = {};
    int count = 0;
    DWORD At(unsigned index) const { return index < unsigned(count) ? colors[index] : 0; }
};

Palette ReadPalette(const BITMAPINFOHEADER& h, const BYTE* info) {
    Palette pal;
    if (h.biBitCount > 8) return pal;
    unsigned entries = h.biClrUsed ? h.biClrUsed : (1u << h.biBitCount);
    if (entries > (1u << h.biBitCount)) entries = 1u << h.biBitCount;
    const auto* table = reinterpret_cast<const RGBQUAD*>(info + h.biSize);
    for (unsigned i = 0; i < entries; ++i) pal.colors[i] = QuadToRgb(table[i]);
    pal.count = int(entries);
    return pal;
}

void Masks(const BITMAPINFOHEADER& h, const BYTE* info, DWORD* r, DWORD* g, DWORD* b) {
    if (h.biCompression == BI_BITFIELDS) {
        // The masks follow a plain 40-byte header, or sit inside a larger one at the same place.
        const BYTE* p = info + sizeof(BITMAPINFOHEADER);
        *r = kgr::ReadLe32(p);
        *g = kgr::ReadLe32(p + 4);
        *b = kgr::ReadLe32(p + 8);
        return;
    }
    if (h.biBitCount == 16) {
        *r = 0x7C00, *g = 0x03E0, *b = 0x001F;
    } else {
        *r = 0xFF0000, *g = 0xFF00, *b = 0xFF;
    }
}

void DecodeRows(const BITMAPINFOHEADER& h, const BYTE* info, const BYTE* bits, const Palette& pal, DecodedDib* out) {
    const int w = out->width, rows = out->height;
    const std::size_t stride = ((std::size_t(w) * h.biBitCount + 31) / 32) * 4;
    const bool bottomUp = h.biHeight > 0;
    DWORD rm = 0, gm = 0, bm = 0;
    Masks(h, info, &rm, &gm, &bm);
    const Channel rc(rm), gc(gm), bc(bm);

    for (int y = 0; y < rows; ++y) {
        const BYTE* src = bits + stride * std::size_t(bottomUp ? rows - 1 - y : y);
        DWORD* dst = out->pixels.data() + std::size_t(y) * std::size_t(w);
        switch (h.biBitCount) {
            case 1:
                for (int x = 0; x < w; ++x) dst[x] = pal.At((src[x >> 3] >> (7 - (x & 7))) & 1);
                break;
            case 4:
                for (int x = 0; x < w; ++x) dst[x] = pal.At((src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
                break;
            case 8:
                for (int x = 0; x < w; ++x) dst[x] = pal.At(src[x]);
                break;
            case 16:
                for (int x = 0; x < w; ++x) {
                    const DWORD v = kgr::ReadLe16(src + 2 * x);
                    dst[x] = rc.Extract(v) << 16 | gc.Extract(v) << 8 | bc.Extract(v);
                }
                break;
            case 24:
                for (int x = 0; x < w; ++x) dst[x] = kgr::ReadLe24(src + 3 * x);
                break;
            case 32:
                for (int x = 0; x < w; ++x) {
                    const DWORD v = kgr::ReadLe32(src + 4 * x);
                    dst[x] = (h.biCompression == BI_BITFIELDS) ? (rc.Extract(v) << 16 | gc.Extract(v) << 8 | bc.Extract(v))
                                                              : (v & 0xFFFFFF);
                }
                break;
        }
    }
}

// Run-length data: rows stored bottom-up; skipped pixels stay at colour 0.
bool DecodeRle(const BITMAPINFOHEADER& h, const BYTE* bits, const Palette& pal, DecodedDib* out) {
    const bool four = h.biCompression == BI_RLE4;
    const std::size_t size = h.biSizeImage;
    const int w = out->width, rows = out->height;
    std::size_t i = 0;
    int x = 0, y = 0;  // y counts rows from the bottom
    auto put = [&](unsigned index) {
        if (x < w && y < rows) out->pixels[std::size_t(rows - 1 - y) * std::size_t(w) + std::size_t(x)] = pal.At(index);
        if (x < w) ++x;  // past the row nothing lands; x stays bounded however long the data
    };
    while (y < rows) {
        if (i + 2 > size) return true;  // data ends without an end marker: what was decoded stands
        BYTE count = bits[i], value = bits[i + 1];
        i += 2;
        if (count) {
            for (int n = 0; n < count; ++n) put(four ? ((n & 1) ? value & 0xF : value >> 4) : value);
            continue;
        }
        switch (value) {
            case 0: x = 0, ++y; break;
            case 1: return true;
            case 2:
                if (i + 2 > size) return true;
                x = std::min(x + bits[i], w), y += bits[i + 1];
                i += 2;
                break;
            default: {
                std::size_t bytes = four ? (std::size_t(value) + 1) / 2 : value;
                std::size_t padded = (bytes + 1) & ~std::size_t(1);
                if (i + bytes > size) return false;
                for (int n = 0; n < value; ++n) {
                    BYTE b = bits[i + (four ? std::size_t(n) / 2 : std::size_t(n))];
                    put(four ? ((n & 1) ? b & 0xF : b >> 4) : b);
                }
                i += padded;
            }
        }
    }
    return true;
}

}  // namespace

std::size_t DibDataSize(const BITMAPINFOHEADER& h) {
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) return h.biSizeImage;
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
    std::uint64_t rows = h.biHeight < 0 ? std::uint64_t(-std::int64_t(h.biHeight)) : std::uint64_t(h.biHeight);
    std::uint64_t stride = ((std::uint64_t(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    return std::size_t(stride * rows);
}

bool DecodeDib(const BITMAPINFO* info, const void* bits, DecodedDib* out) {
    if (!info || !bits || !out) return false;
    // A header inside a loaded file sits wherever the file put it (14 bytes in),
    // so it is copied out rather than read in place.
    const BYTE* infoBytes = reinterpret_cast<const BYTE*>(info);
    BITMAPINFOHEADER h;
    std::memcpy(&h, infoBytes, sizeof h);
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return false;
    std::uint64_t rows = h.biHeight < 0 ? std::uint64_t(-std::int64_t(h.biHeight)) : std::uint64_t(h.biHeight);
    const std::uint64_t pixels = std::uint64_t(h.biWidth) * rows;
    if (pixels > kMaxPixels || pixels > kgrGetMaxPicturePixels()) return false;

    const WORD bpp = h.biBitCount;
    const bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
    if (rle) {
        if ((h.biCompression == BI_RLE8 && bpp != 8) || (h.biCompression == BI_RLE4 && bpp != 4)) return false;
        if (h.biHeight < 0) return false;  // run-length bitmaps are bottom-up only
        // Every row change costs the data at least 4 bytes per 255 rows and every
        // 255 pixels of a row at least 2 bytes: a picture far larger than its data
        // could describe is a lie, refused before its pixels are allocated.
        std::uint64_t size = h.biSizeImage;
        if (rows > 64 * size + 1 || std::uint64_t(h.biWidth) > 128 * size + 255) return false;
    } else if (h.biCompression == BI_RGB) {
        if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    } else if (h.biCompression == BI_BITFIELDS) {
        if (bpp != 16 && bpp != 32) return false;
    } else {
        return false;
    }

    out->width = h.biWidth;
    out->height = int(rows);
    try {
        out->pixels.assign(std::size_t(h.biWidth) * rows, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    Palette pal = ReadPalette(h, infoBytes);
    const auto* data = static_cast<const BYTE*>(bits);
    if (rle) return DecodeRle(h, data, pal, out);
    DecodeRows(h, infoBytes, data, pal, out);
    return true;
}

}  // namespace kgr::platform
