// Copies through the pixel kernels: percentage blend, mask blend with a mask
// file, additive and negative. The results go into the destination.
#include <algorithm>
#include <cstdint>

#include "display/view_state.h"
#include "display/pixel_kernels.h"
#include "imagestore/mask_file.h"
#include "imagestore/visual_stock_entry.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"

namespace {

// The kernels read one surface while writing another. When source and
// destination are the same virtual screen, a copy of it is read instead, so
// overlapping rectangles give what two different screens would.
// Lost surfaces are not restored here: the kernel's lock fails on them and the
// copy fails quietly, as the kernels do.
class KernelSource {
public:
    KernelSource(VisualStockEntry& source, VisualStockEntry& destination) {
        if (!source.m_lpSurface || !destination.m_lpSurface) return;
        if (source.m_lpSurface != destination.m_lpSurface) {
            m_lpSurface = source.m_lpSurface;
        } else if (source.m_lpSurface->IsLost() != DDERR_SURFACELOST && CurrentView() &&
                   m_Copy.CreateCopyOf(CurrentView()->m_lpDD, source.m_lpSurface)) {
            m_lpSurface = m_Copy.m_lpSurface;
        }
    }
    // Null when either screen has no surface, a lost screen is its own
    // destination, or the copy could not be made.
    IDirectDrawSurface4* Surface() const { return m_lpSurface; }

private:
    VisualStockEntry m_Copy;
    IDirectDrawSurface4* m_lpSurface = nullptr;
};

LONG Saturated(long long v) { return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

int VisualStockEntry::CopyBlend(VisualStockEntry& destination, const RECT& dstRect, const RECT& srcRect,
                                int percent) {
    RECT dr = dstRect, sr = srcRect;
    ClipRects(destination, dr, sr);
    KernelSource source(*this, destination);
    if (!source.Surface()) return 0;
    return BlendPercent(destination.m_lpSurface, dr, source.Surface(), sr, nullptr, nullptr, m_bMask, m_dwMaskColor,
                        percent);
}

int VisualStockEntry::CopyBrightness(VisualStockEntry& destination, const RECT& dstRect, const RECT& srcRect) {
    RECT dr = dstRect, sr = srcRect;
    ClipRects(destination, dr, sr);
    KernelSource source(*this, destination);
    if (!source.Surface()) return 0;
    return AddColors(destination.m_lpSurface, dr, source.Surface(), sr, nullptr, nullptr, m_bMask, m_dwMaskColor);
}

int VisualStockEntry::CopyNega(VisualStockEntry& destination, const RECT& dstRect, const RECT& srcRect) {
    RECT dr = dstRect, sr = srcRect;
    ClipRects(destination, dr, sr);
    KernelSource source(*this, destination);
    if (!source.Surface()) return 0;
    return NegateColors(destination.m_lpSurface, dr, source.Surface(), sr);
}

int VisualStockEntry::CopyFormat(VisualStockEntry& destination, int dx, int dy, int sx, int sy,
                                 const char* fileName, const char* packName) {
    MaskFile mask(kCatVisualStock);
    if (!mask.Load(fileName, packName)) return 0;
    // The rectangles take the file's size; the source's cells beyond it lie
    // outside the mask and keep the destination.
    const int w = mask.Width(), h = mask.Height();
    RECT sr{sx, sy, Saturated((long long)sx + w), Saturated((long long)sy + h)};
    RECT dr{dx, dy, Saturated((long long)dx + w), Saturated((long long)dy + h)};
    ClipRects(destination, dr, sr);
    KernelSource source(*this, destination);
    if (!source.Surface()) return 0;
    return BlendMask(destination.m_lpSurface, dr, source.Surface(), sr, nullptr, nullptr, w, h, mask.Cells(), 0);
}
