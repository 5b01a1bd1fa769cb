// Writes screen pictures (0x00RRGGBB pixels, as the platform reads them) as PNG.
#pragma once

#include <cstdint>
#include <string>

namespace kgr::host {

// Writes a width x height picture, rows top to bottom, as an 8-bit RGB PNG.
// Returns false with a reason in error when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::uint32_t* pixels, std::string& error);

}  // namespace kgr::host

namespace kgr::host {

struct ClientPicture;

// Reads a PNG of any colour type back into 0x00RRGGBB pixels (alpha dropped);
// false with the reason in error, also for pictures over maxPixels.
bool ReadPngPicture(const std::string& path, ClientPicture& picture, long long maxPixels, std::string& error);

}  // namespace kgr::host
