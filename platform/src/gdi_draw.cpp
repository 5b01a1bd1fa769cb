// Pixels and filled rectangles on surface DCs.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gdi_dc.h"
#include "pixel_format.h"

using namespace kgr::platform;

namespace {

std::lock_guard<std::recursive_mutex> Guard() { return std::lock_guard<std::recursive_mutex>(StateLock()); }

BYTE* PixelAddress(const DcTarget& t, LONG x, LONG y) {
    return t.bits + std::ptrdiff_t(y) * t.pitch + std::ptrdiff_t(x) * BytesPerPixel(t.format);
}

bool Inside(const DcTarget& t, int x, int y) { return x >= 0 && y >= 0 && x < t.width && y < t.height; }

}  // namespace

KGRAPI COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    DcTarget t;
    if (!dc || !GetDcTarget(*dc, &t) || !Inside(t, x, y)) return CLR_INVALID;
    DWORD pixel = ColorToPixel(color, t);
    StorePixel(PixelAddress(t, x, y), BytesPerPixel(t.format), pixel);
    MarkDcDrawn(*dc, RECT{x, y, x + 1, y + 1});
    return PixelToColor(pixel, t);
}

KGRAPI COLORREF GetPixel(HDC handle, int x, int y) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    DcTarget t;
    if (!dc || !GetDcTarget(*dc, &t) || !Inside(t, x, y)) return CLR_INVALID;
    return PixelToColor(LoadPixel(PixelAddress(t, x, y), BytesPerPixel(t.format)), t);
}

KGRAPI int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    auto* brush = LookupGdi<GdiBrush>(brushHandle, GdiKind::Brush);
    DcTarget t;
    if (!dc || !rect || !brush || !GetDcTarget(*dc, &t)) return 0;
    RECT r{std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0), std::min<LONG>(rect->right, t.width),
           std::min<LONG>(rect->bottom, t.height)};
    if (r.left >= r.right || r.top >= r.bottom) return 1;
    DWORD bytes = BytesPerPixel(t.format);
    DWORD pixel = ColorToPixel(brush->color, t);
    std::size_t rowBytes = std::size_t(r.right - r.left) * bytes;
    std::vector<BYTE> row(rowBytes);
    for (std::size_t i = 0; i < rowBytes; i += bytes) StorePixel(&row[i], bytes, pixel);
    for (LONG y = r.top; y < r.bottom; ++y) std::memcpy(PixelAddress(t, r.left, y), row.data(), rowBytes);
    MarkDcDrawn(*dc, r);
    return 1;
}
