// Small pictures for the virtual-screen tests, and the pixel values they give
// in a surface's format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <kgrwin/windows.h>

#include "pixels.h"
#include "test_files.h"

namespace kgrtest {

// 4 x 3: colours every depth shows exactly (8 bits: palette indices 1 ... 12).
inline constexpr int kPictureWidth = 4;
inline constexpr int kPictureHeight = 3;
extern const Rgb kPictureColors[kPictureHeight][kPictureWidth];

// The picture as a 24-bit file (8 bits: an 8-bit file of indices 1 ... 12).
std::vector<std::uint8_t> PictureFile(int displayBits);
// The pixel value picture point (x, y) has in a surface of that format.
DWORD PicturePixel(int x, int y, const DDPIXELFORMAT& format);
// A colour in the format, top bits kept as GDI does.
DWORD PixelOf(Rgb color, const DDPIXELFORMAT& format);

}  // namespace kgrtest
