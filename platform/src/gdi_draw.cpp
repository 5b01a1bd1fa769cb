// Pixels, filled and framed rectangles and lines on surface DCs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi_dc.h"
#include "pixel_format.h"

using namespace kgr::platform;

namespace {

// Draws straight into the pixels of the surface behind a DC, one stored value at a time. Each
// exported call takes the recursive state lock, turns its handles into live objects, and asks
// GetDcTarget for the memory, whose clipping and pixel format the rest of the call relies on.
// Colours become pixel values once per call, before the writes. Whatever is written is then
// reported through MarkDcDrawn, which gathers the bounds handed out when the DC is released.
// MoveToEx and LineTo share the DC's current position, so their order matters.
std::lock_guard<std::recursive_mutex> Guard() { return std::lock_guard<std::recursive_mutex>(StateLock()); }

// No bounds check here: callers clip or test with Inside first. Both coordinates are widened
// before multiplying, so the offset is not computed in 32 bits.
BYTE* PixelAddress(const DcTarget& t, LONG x, LONG y) {
    return t.bits + std::ptrdiff_t(y) * t.pitch + std::ptrdiff_t(x) * BytesPerPixel(t.format);
}

bool Inside(const DcTarget& t, int x, int y) { return x >= 0 && y >= 0 && x < t.width && y < t.height; }

// Fills r, cut to the target, with one pixel value.
void FillArea(DeviceContext& dc, const DcTarget& t, const RECT& area, DWORD pixel) {
    // Right and bottom are exclusive. On a target 8 wide, columns -3 to 12 become 0 to 8.
    RECT r{std::max<LONG>(area.left, 0), std::max<LONG>(area.top, 0), std::min<LONG>(area.right, t.width),
           std::min<LONG>(area.bottom, t.height)};
    // Must precede the row size, since a negative width would turn into a huge unsigned count.
    // Nothing is marked as drawn either.
    if (r.left >= r.right || r.top >= r.bottom) return;
    DWORD bytes = BytesPerPixel(t.format);
    std::size_t rowBytes = std::size_t(r.right - r.left) * bytes;
    std::vector<BYTE> row(rowBytes);
    // The pixel is encoded for one row only, which is then copied to each line.
    for (std::size_t i = 0; i < rowBytes; i += bytes) StorePixel(&row[i], bytes, pixel);
    for (LONG y = r.top; y < r.bottom; ++y) std::memcpy(PixelAddress(t, r.left, y), row.data(), rowBytes);
    MarkDcDrawn(dc, r);
}

}  // namespace

KGRAPI COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    DcTarget t;
    if (!dc || !GetDcTarget(*dc, &t) || !Inside(t, x, y)) return CLR_INVALID;
    DWORD pixel = ColorToPixel(color, t);
    StorePixel(PixelAddress(t, x, y), BytesPerPixel(t.format), pixel);
    MarkDcDrawn(*dc, RECT{x, y, x + 1, y + 1});
    // Gives the colour as stored, which may differ from the one asked for when the format has
    // fewer bits or a palette.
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
    // A hollow brush still counts as success, but leaves pixels and drawn bounds alone.
    if (!brush->hollow) FillArea(*dc, t, *rect, ColorToPixel(brush->color, t));
    return 1;
}

KGRAPI int FrameRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    auto* brush = LookupGdi<GdiBrush>(brushHandle, GdiKind::Brush);
    DcTarget t;
    if (!dc || !rect || !brush || !GetDcTarget(*dc, &t)) return 0;
    const RECT& r = *rect;
    // Without the emptiness test the one-pixel strips below would paint even for a rectangle with
    // no area.
    if (brush->hollow || r.left >= r.right || r.top >= r.bottom) return 1;
    DWORD pixel = ColorToPixel(brush->color, t);
    // The edges lie inside the rectangle: for {0,0,4,3} they are rows 0 and 2 and columns 0 and 3.
    // Each is clipped by itself, so an edge off the target is not drawn at the border instead.
    FillArea(*dc, t, RECT{r.left, r.top, r.right, r.top + 1}, pixel);
    FillArea(*dc, t, RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
    FillArea(*dc, t, RECT{r.left, r.top, r.left + 1, r.bottom}, pixel);
    FillArea(*dc, t, RECT{r.right - 1, r.top, r.right, r.bottom}, pixel);
    return 1;
}

KGRAPI BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

KGRAPI BOOL LineTo(HDC handle, int x, int y) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    DcTarget t;
    if (!dc || !GetDcTarget(*dc, &t)) return FALSE;
    const POINT from = dc->position;
    // Moved before the pen is looked at, so a null pen still advances the position; a failed
    // lookup above leaves it unchanged.
    dc->position = POINT{x, y};
    auto* pen = LookupGdi<GdiPen>(dc->pen, GdiKind::Pen);
    if (!pen || pen->style == PS_NULL) return TRUE;
    const DWORD pixel = ColorToPixel(pen->color, t);
    const DWORD bytes = BytesPerPixel(t.format);
    // Steps along the longer axis from the start point up to, not including,
    // the end point; only the steps that fall on the target are visited, so
    // far-away coordinates cost nothing.
    const std::int64_t x0 = from.x, y0 = from.y, x1 = x, y1 = y;
    const bool alongX = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    const std::int64_t major0 = alongX ? x0 : y0, major1 = alongX ? x1 : y1;
    const std::int64_t minor0 = alongX ? y0 : x0, minor1 = alongX ? y1 : x1;
    const std::int64_t steps = std::llabs(major1 - major0);
    const std::int64_t dir = major1 >= major0 ? 1 : -1;
    const std::int64_t majorLimit = alongX ? t.width : t.height;
    // Steps i with 0 <= major0 + dir * i < majorLimit, and i < steps.
    std::int64_t first = 0, last = steps - 1;
    // With width 8, going from x -5 to 10 gives i from 5 to 12, hence x 0 to 7. The reverse, 10 to
    // -5, gives i from 3 to 10, hence x 7 down to 0. A zero-length line has last = -1, so the loop
    // and its division by steps never run.
    if (dir > 0) {
        first = std::max<std::int64_t>(first, -major0);
        last = std::min<std::int64_t>(last, majorLimit - 1 - major0);
    } else {
        first = std::max<std::int64_t>(first, major0 - (majorLimit - 1));
        last = std::min<std::int64_t>(last, major0);
    }
    RECT touched{0, 0, 0, 0};
    bool any = false;
    for (std::int64_t i = first; i <= last; ++i) {
        // minor = minor0 + round(i * (minor1 - minor0) / steps), halves away from the start.
        __int128 num = __int128(i) * (minor1 - minor0);
        // Division truncates towards zero, so half a step is added with the sign of num. From
        // (0,0) to (4,2), i = 1 gives (4 + 4) / 8 = 1. The 128-bit type is needed because i times
        // the minor distance can exceed 64 bits.
        __int128 twice = 2 * num + (num >= 0 ? steps : -steps);
        std::int64_t minor = minor0 + std::int64_t(twice / (2 * __int128(steps)));
        std::int64_t major = major0 + dir * i;
        LONG px = LONG(alongX ? major : minor), py = LONG(alongX ? minor : major);
        // The range above bounds the major axis only; the minor one may still be off the target.
        if (!Inside(t, px, py)) continue;
        StorePixel(PixelAddress(t, px, py), bytes, pixel);
        RECT p{px, py, px + 1, py + 1};
        // Starting from the first pixel keeps the zero rectangle from stretching the bounds to the
        // origin.
        if (!any) touched = p;
        touched.left = std::min(touched.left, p.left);
        touched.top = std::min(touched.top, p.top);
        touched.right = std::max(touched.right, p.right);
        touched.bottom = std::max(touched.bottom, p.bottom);
        any = true;
    }
    if (any) MarkDcDrawn(*dc, touched);
    return TRUE;
}
