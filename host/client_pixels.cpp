/*
 * Reads the window's client area back from the screen, whole or one pixel at a time. Both readers
 * let ClientOnScreen convert the client area to screen coordinates, because kgrReadScreen takes a
 * screen rectangle.
 */
#include "client_pixels.h"

namespace kgr::host {

namespace {

bool ClientOnScreen(HWND window, RECT& area) {
    RECT client = {};
    if (!IsWindow(window) || !GetClientRect(window, &client)) return false;
    POINT origin = {0, 0};
    if (!ClientToScreen(window, &origin)) return false;
    // A client area of 640 by 480 with its origin at 10, 20 becomes 10, 20, 650, 500.
    area = {origin.x, origin.y, origin.x + (client.right - client.left), origin.y + (client.bottom - client.top)};
    return area.right > area.left && area.bottom > area.top;
}

}  // namespace

bool ReadClientArea(HWND window, ClientPicture& picture) {
    RECT area;
    if (!ClientOnScreen(window, area)) return false;
    picture.width = area.right - area.left;
    picture.height = area.bottom - area.top;
    picture.pixels.assign(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), 0);
    // Guards the cast below, which lets the vector be filled as DWORDs.
    static_assert(sizeof(DWORD) == sizeof(std::uint32_t));
    return kgrReadScreen(&area, reinterpret_cast<DWORD*>(picture.pixels.data()), picture.width) != FALSE;
}

bool ReadClientPixel(HWND window, int x, int y, std::uint32_t& rgb) {
    RECT area;
    if (!ClientOnScreen(window, area)) return false;
    // Without this check a position outside would read a pixel of something else on the screen.
    if (x < 0 || y < 0 || x >= area.right - area.left || y >= area.bottom - area.top) return false;
    RECT one = {area.left + x, area.top + y, area.left + x + 1, area.top + y + 1};
    DWORD pixel = 0;
    if (!kgrReadScreen(&one, &pixel, 1)) return false;
    rgb = pixel;
    return true;
}

}  // namespace kgr::host
