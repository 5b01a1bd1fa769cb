// StretchDIBits: a decoded bitmap drawn, scaled and clipped, into the surface
// behind a device context, in the surface's pixel format.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include <kgr/stretch_map.h>

#include "dib_decoder.h"
#include "gdi_dc.h"
#include "pixel_format.h"

using namespace kgr::platform;

namespace {

// Pixel values of the target for decoded colours; 8-bit targets search the
// palette once per distinct colour.
class PixelConverter {
public:
    explicit PixelConverter(const DcTarget& target) : m_target(target) {}
    DWORD operator()(DWORD xrgb) {
        if (!IsPalettized(m_target.format))
            return RgbToPixel((xrgb >> 16) & 0xFF, (xrgb >> 8) & 0xFF, xrgb & 0xFF, m_target.format);
        auto found = m_cache.find(xrgb);
        if (found != m_cache.end()) return found->second;
        const PALETTEENTRY* palette = m_target.palette ? m_target.palette : DefaultSystemPalette();
        DWORD index = DWORD(NearestPaletteIndex(palette, int((xrgb >> 16) & 0xFF), int((xrgb >> 8) & 0xFF), int(xrgb & 0xFF)));
        m_cache.emplace(xrgb, index);
        return index;
    }

private:
    const DcTarget& m_target;
    std::unordered_map<DWORD, DWORD> m_cache;
};

}  // namespace

KGRAPI int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (!bits || !info || usage != DIB_RGB_COLORS || rop != SRCCOPY) return 0;
    if (destWidth == 0 || destHeight == 0 || srcWidth == 0 || srcHeight == 0) return 0;

    DecodedDib dib;
    if (!DecodeDib(info, bits, &dib)) return 0;

    std::lock_guard<std::recursive_mutex> lock(StateLock());
    DeviceContext* context = LookupDC(dc);
    DcTarget target;
    if (!context || !GetDcTarget(*context, &target)) return 0;

    // A negative width or height on either side mirrors the picture.
    const bool flipX = (destWidth < 0) != (srcWidth < 0);
    const bool flipY = (destHeight < 0) != (srcHeight < 0);
    const long dw = std::labs(destWidth), dh = std::labs(destHeight);
    const long sw = std::labs(srcWidth), sh = std::labs(srcHeight);
    const long dx0 = destWidth < 0 ? long(xDest) + destWidth + 1 : xDest;
    const long dy0 = destHeight < 0 ? long(yDest) + destHeight + 1 : yDest;
    const long sx0 = srcWidth < 0 ? long(xSrc) + srcWidth + 1 : xSrc;
    // Source rows count from the bottom of a bottom-up bitmap, from the top of a top-down one.
    LONG infoHeight;  // read bytewise: the header need not be aligned
    std::memcpy(&infoHeight, reinterpret_cast<const BYTE*>(info) + offsetof(BITMAPINFOHEADER, biHeight), sizeof infoHeight);
    const bool bottomUp = infoHeight > 0;
    const long syTop = srcHeight < 0 ? long(ySrc) + srcHeight + 1 : ySrc;
    const long sy0 = bottomUp ? long(dib.height) - (syTop + sh) : syTop;

    const long left = dx0 < 0 ? 0 : dx0, top = dy0 < 0 ? 0 : dy0;
    const long right = dx0 + dw > target.width ? target.width : dx0 + dw;
    const long bottom = dy0 + dh > target.height ? target.height : dy0 + dh;
    if (left >= right || top >= bottom) return int(sh);

    const DWORD bytes = BytesPerPixel(target.format);
    PixelConverter convert(target);
    for (long y = top; y < bottom; ++y) {
        long row = long(kgr::StretchedOffset(y - dy0, sh, dh));
        long sy = sy0 + (flipY ? sh - 1 - row : row);
        if (sy < 0 || sy >= dib.height) continue;
        const DWORD* src = dib.pixels.data() + std::size_t(sy) * std::size_t(dib.width);
        BYTE* dst = target.bits + std::size_t(y) * std::size_t(target.pitch);
        for (long x = left; x < right; ++x) {
            long col = long(kgr::StretchedOffset(x - dx0, sw, dw));
            long sx = sx0 + (flipX ? sw - 1 - col : col);
            if (sx < 0 || sx >= dib.width) continue;
            StorePixel(dst + std::size_t(x) * bytes, bytes, convert(src[sx]));
        }
    }
    MarkDcDrawn(*context, RECT{LONG(left), LONG(top), LONG(right), LONG(bottom)});
    return int(sh);
}
