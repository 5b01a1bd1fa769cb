// Plain, whole, chip and wave-shaped copies between virtual screens, the clip
// of both rectangles for the kernel copies, and the capture of the frame.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "display/view_state.h"
#include "imagestore/render_type.h"
#include "imagestore/visual_stock_entry.h"
#include "plugin/module_state.h"

namespace {

constexpr double kPi = 3.141592654;

LONG Saturated(long long v) { return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

bool FitsLong(long long v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

int VisualStockEntry::Copy(VisualStockEntry& destination, const RECT& dstRect, const RECT& srcRect, int keyed) {
    return Blit(destination.m_lpSurface, dstRect, srcRect, keyed, &destination.m_rcClip, RenderCopy);
}

int VisualStockEntry::CopyWhole(VisualStockEntry& destination, int x, int y, int keyed) {
    const RECT dst{x, y, Saturated((long long)x + m_nWidth), Saturated((long long)y + m_nHeight)};
    const RECT src{0, 0, m_nWidth, m_nHeight};
    return Blit(destination.m_lpSurface, dst, src, keyed, &destination.m_rcClip, RenderCopy);
}

int VisualStockEntry::CopyChip(VisualStockEntry& destination, int x, int y, int chip, int keyed) {
    RECT src;
    if (!GetChipRect(chip, &src)) return 0;
    const RECT dst{x, y, Saturated((long long)x + m_nChipWidth), Saturated((long long)y + m_nChipHeight)};
    return Blit(destination.m_lpSurface, dst, src, keyed, &destination.m_rcClip, RenderCopy);
}

void VisualStockEntry::ClipRects(const VisualStockEntry& destination, RECT& dstRect, RECT& srcRect) const {
    RECT s1, d2;
    IntersectRect(&s1, &srcRect, &m_rcClip);
    RECT d1 = dstRect;
    ShiftRectByDelta(s1, srcRect, d1);
    IntersectRect(&d2, &d1, &destination.m_rcClip);
    RECT s2 = s1;
    ShiftRectByDelta(d2, d1, s2);
    // Rectangles of unequal size (far-off coordinates that saturated) are cut
    // to the smaller one, so the kernels never walk past either.
    const long long w = std::min<long long>((long long)d2.right - d2.left, (long long)s2.right - s2.left);
    const long long h = std::min<long long>((long long)d2.bottom - d2.top, (long long)s2.bottom - s2.top);
    if (w <= 0 || h <= 0) {
        d2.right = d2.left;
        s2.right = s2.left;
    } else {
        d2.right = LONG(d2.left + w);
        s2.right = LONG(s2.left + w);
        d2.bottom = LONG(d2.top + h);
        s2.bottom = LONG(s2.top + h);
    }
    dstRect = d2;
    srcRect = s2;
}

int VisualStockEntry::CopyRaster(VisualStockEntry& destination, int dx, int dy, int sx, int sy, int w, int h,
                                 int amplitude, int waves, int phase) {
    if (h <= 0) return 1;
    if (!m_lpSurface || !destination.m_lpSurface) return 1;
    // No period fits (waves 0, or more waves than rows): the rows stay on the
    // wave's centre line, each moved by the amplitude alone.
    const long long p = waves == 0 ? 0 : (long long)h / waves;
    // Rows outside either surface would be refused one by one; they are not tried.
    const long long first = std::max<long long>({0, -(long long)sy, -(long long)dy});
    const long long last = std::min<long long>(
        {(long long)h, (long long)m_nHeight - sy, (long long)destination.m_nHeight - dy});
    for (long long k = first; k < last; ++k) {
        long long offset = 0;
        if (p != 0) {
            const long long r = ((long long)phase + k) % p;
            // |p| = 1 leaves only r = 0, so p / 2 is never 0 where it divides.
            const double angle = r == 0 ? kPi : double(r) * kPi / double(p / 2);
            offset = (long long)(std::sin(angle) * amplitude);
        }
        const long long left = (long long)dx + amplitude + offset;
        if (!FitsLong(left) || !FitsLong(left + w) || !FitsLong((long long)sx + w)) continue;
        RECT src{sx, LONG(sy + k), LONG((long long)sx + w), LONG(sy + k + 1)};
        RECT dst{LONG(left), LONG(dy + k), LONG(left + w), LONG(dy + k + 1)};
        destination.m_lpSurface->Blt(&dst, m_lpSurface, &src, 0, nullptr);
    }
    return 1;
}

void VisualStockEntry::CopyScreen() {
    const ViewState* view = CurrentView();
    if (!m_lpSurface || !view || !view->m_lpBack) return;
    m_lpSurface->Blt(nullptr, view->m_lpBack, nullptr, DDBLT_WAIT, nullptr);
}
