/*
 * Builds a tiny bitmap file and works out the value each of its pixels must have once drawn on a
 * surface. PictureFile and PicturePixel share the colour table and, at 8 bits, the same index
 * formula, so a change to one needs the same change to the other. PixelOf packs a colour through
 * the channel masks of the surface's format.
 */
#include "visual_pictures.h"

#include <kgr/channel_mask.h>

namespace kgrtest {

const Rgb kPictureColors[kPictureHeight][kPictureWidth] = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
    {{255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {0, 0, 0}},
    {{128, 128, 128}, {64, 0, 192}, {0, 128, 64}, {255, 128, 0}},
};

std::vector<std::uint8_t> PictureFile(int displayBits) {
    std::vector<std::vector<std::uint8_t>> rows;
    if (displayBits == 8) {
        for (int y = 0; y < kPictureHeight; ++y) {
            std::vector<std::uint8_t> row;
            for (int x = 0; x < kPictureWidth; ++x) row.push_back(static_cast<std::uint8_t>(1 + y * kPictureWidth + x));
            rows.push_back(row);
        }
        // The palette can stay black because 8-bit checks compare indices, not colours.
        std::vector<std::uint32_t> palette(256, 0);
        return MakeBitmapFile(kPictureWidth, kPictureHeight, 8, palette, rows);
    }
    for (int y = 0; y < kPictureHeight; ++y) {
        // B, G, R bytes per pixel, the row padded to four bytes.
        std::vector<std::uint8_t> row((kPictureWidth * 3 + 3) / 4 * 4, 0);
        for (int x = 0; x < kPictureWidth; ++x) {
            const Rgb& c = kPictureColors[y][x];
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
        rows.push_back(row);
    }
    return MakeBitmapFile(kPictureWidth, kPictureHeight, 24, {}, rows);
}

namespace {

constexpr auto Shift = kgr::ChannelShift;
constexpr auto Bits = kgr::ChannelRunBits;
// Keeps the top bits of an 8-bit channel: mask 0xF800 has 5 bits, so 128 becomes 16 and lands as
// 0x8000. A mask wider than 8 bits would make the shift count negative.
DWORD Narrow(std::uint8_t v, DWORD mask) { return (DWORD(v >> (8 - Bits(mask))) << Shift(mask)) & mask; }

}  // namespace

DWORD PixelOf(Rgb c, const DDPIXELFORMAT& f) {
    return Narrow(c.r, f.dwRBitMask) | Narrow(c.g, f.dwGBitMask) | Narrow(c.b, f.dwBBitMask);
}

DWORD PicturePixel(int x, int y, const DDPIXELFORMAT& format) {
    if (format.dwRGBBitCount == 8) return DWORD(1 + y * kPictureWidth + x);
    return PixelOf(kPictureColors[y][x], format);
}

}  // namespace kgrtest
