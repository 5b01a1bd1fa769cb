// Mask files as `kgr mask` makes and shows them (docs/mask-format.md): int32
// width W and height H, little-endian, then W x H grey bytes, rows from the
// top. Reading applies the module's own checks (imagestore/mask_layout.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kgr::host {

// The largest side kgr mask makes or reads.
inline constexpr int kMaxMaskSide = 16384;
// The largest picture `kgr mask make` reads, in pixels.
inline constexpr long long kMaxPicturePixels = 64LL << 20;

struct MaskImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;  // rows from the top
};

bool WriteMaskFile(const std::string& path, const MaskImage& mask, std::string& error);
bool ReadMaskFile(const std::string& path, MaskImage& mask, std::string& error);

// A grey picture from a PNG file (any colour type, turned grey) or a Windows
// bitmap file (decoded by the platform's StretchDIBits), one byte per pixel.
bool ReadGreyPicture(const std::string& path, MaskImage& grey, std::string& error);

}  // namespace kgr::host
