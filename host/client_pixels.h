// The host window's client area as it is shown on the platform's screen.
#pragma once

#include <cstdint>
#include <vector>

#include <kgrwin/windows.h>

namespace kgr::host {

struct ClientPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, rows top to bottom
};

// False when the window has no client area. Parts of the client area that lie
// off the screen read black.
bool ReadClientArea(HWND window, ClientPicture& picture);

// One pixel of the client area as shown; false outside the client area.
bool ReadClientPixel(HWND window, int x, int y, std::uint32_t& rgb);

}  // namespace kgr::host
