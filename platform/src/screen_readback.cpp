// Reading the screen back as 0x00RRGGBB, for screenshots and tests.
#include <mutex>

#include "ddraw_surface.h"
#include "pixel_format.h"
#include "screen_buffer.h"

using namespace kgr::platform;

// Copies a rectangle of the screen into the caller's array, converting pixels through the palette
// or the channel masks. StateLock is held throughout, so code that changes the screen buffer under
// that lock cannot do so halfway.
KGRAPI BOOL kgrReadScreen(const RECT* rect, DWORD* pixels, LONG pixelsPerRow) {
    if (!pixels) return FALSE;
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    std::shared_ptr<ScreenBuffer> screen = CurrentScreenBuffer();
    if (!screen) return FALSE;
    const LONG width = LONG(screen->mode.width), height = LONG(screen->mode.height);
    RECT r = rect ? *rect : RECT{0, 0, width, height};
    // Only inverted rectangles are refused; an empty one succeeds and writes nothing.
    if (r.right < r.left || r.bottom < r.top) return FALSE;
    const std::int64_t w = std::int64_t(r.right) - r.left;
    // The row length counts DWORDs, not bytes; surplus ones at a row's end are left untouched.
    if (pixelsPerRow < w) return FALSE;
    const DDPIXELFORMAT& f = screen->format;
    const DWORD bytes = BytesPerPixel(f);
    const PALETTEENTRY* palette = IsPalettized(f) ? ScreenPalette() : nullptr;
    for (LONG y = r.top; y < r.bottom; ++y) {
        DWORD* out = pixels + std::ptrdiff_t(y - r.top) * pixelsPerRow;
        for (LONG x = r.left; x < r.right; ++x, ++out) {
            // Positions off the screen read as black, so the output keeps the shape of the
            // requested rectangle.
            if (x < 0 || y < 0 || x >= width || y >= height) {
                *out = 0;
                continue;
            }
            DWORD p = LoadPixel(screen->bits.get() + std::ptrdiff_t(y) * screen->pitch + std::ptrdiff_t(x) * bytes, bytes);
            if (palette) {
                const PALETTEENTRY& e = palette[p & 0xFF];
                *out = (DWORD(e.peRed) << 16) | (DWORD(e.peGreen) << 8) | e.peBlue;
            } else {
                *out = PixelToXrgb(p, f);
            }
        }
    }
    return TRUE;
}
