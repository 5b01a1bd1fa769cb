// The one pixel reader of the tests: a pixel of a surface as its raw value or
// as red, green and blue, in every layout (8-bit palette indices, 5-6-5, 5-5-5,
// B, G, R bytes, X8R8G8B8), and a pixel of the window as the screen shows it.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include <kgrwin/windows.h>

namespace kgrtest {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
void PrintTo(const Rgb& c, std::ostream* os);
// 0x00RRGGBB, as the screen and kgrReadScreen give a colour.
inline Rgb RgbOf(DWORD xrgb) {
    return {std::uint8_t(xrgb >> 16), std::uint8_t(xrgb >> 8), std::uint8_t(xrgb)};
}

// The raw value of pixel (x, y): as many bytes as a pixel has, the first the
// lowest. A surface that cannot be locked fails the test and reads 0xDEADBEEF.
DWORD SurfaceValue(IDirectDrawSurface4* surface, int x, int y);
void SetSurfaceValue(IDirectDrawSurface4* surface, int x, int y, DWORD value);
// Every pixel's raw value, row by row.
std::vector<DWORD> SurfaceValues(IDirectDrawSurface4* surface);
void FillSurfaceValue(IDirectDrawSurface4* surface, DWORD value);

// The colour of pixel (x, y), each channel scaled to 0 .. 255. An 8-bit pixel
// is looked up in `palette`, else in the surface's own palette; without
// either the test fails.
Rgb SurfaceRgb(IDirectDrawSurface4* surface, int x, int y, IDirectDrawPalette* palette = nullptr);

// What the screen shows under the window's client point (x, y), as 0x00RRGGBB
// (8-bit screens through the primary's palette); 0xDEADBEEF and a failure when
// the point is off the screen.
DWORD WindowPixel(HWND window, int x, int y);
inline Rgb WindowRgb(HWND window, int x, int y) { return RgbOf(WindowPixel(window, x, y)); }

}  // namespace kgrtest
