// Copies through the pixel kernels: percentage blend, mask blend with a mask
// file, additive and negative. The results go into the destination.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "display/view_state.h"
#include "display/pixel_kernels.h"
#include "imagestore/memory_file.h"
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

std::int32_t ReadInt32(const BYTE* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                     (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
}

LONG Saturated(long long v) { return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

// The cells of a mask file as the mask blend kernel reads them.
struct MaskCells {
    int width = 0, height = 0;
    const BYTE* cells = nullptr;
    std::vector<BYTE> padded;
};

// A file that ends before its W x H cells: the missing cells count as 0 (the
// destination stays), like the cells outside the mask. Only the part of the
// mask that can lie under the source screen is kept.
bool ReadMaskCells(const MemoryFile& file, int sourceWidth, int sourceHeight, MaskCells* mask) {
    if (!file.m_lpBuffer || file.m_dwSize < 8) return false;
    const std::int32_t w = ReadInt32(file.m_lpBuffer), h = ReadInt32(file.m_lpBuffer + 4);
    if (w < 0 || h < 0) return false;
    mask->width = w;
    mask->height = h;
    const unsigned long long available = file.m_dwSize - 8;
    if ((unsigned long long)w * (unsigned long long)h <= available) {
        mask->cells = file.m_lpBuffer + 8;
        return true;
    }
    mask->width = std::min(w, std::max(sourceWidth, 1));
    mask->height = std::min(h, std::max(sourceHeight, 1));
    mask->padded.assign(std::size_t(mask->width) * std::size_t(mask->height), 0);
    for (long long y = 0; y < mask->height; ++y) {
        const unsigned long long from = (unsigned long long)y * (unsigned long long)w;
        if (from >= available) break;
        const std::size_t n = std::size_t(std::min<unsigned long long>(mask->width, available - from));
        std::memcpy(&mask->padded[std::size_t(y) * mask->width], file.m_lpBuffer + 8 + from, n);
    }
    mask->cells = mask->padded.data();
    return true;
}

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
    MemoryFile file;
    if (!file.Load(fileName, packName)) return 0;
    MaskCells mask;
    if (!ReadMaskCells(file, m_nWidth, m_nHeight, &mask)) {
        ReportError(kCatVisualStock, kMsgFileReadFailed);
        return 0;
    }
    // The rectangles take the file's size; the cells beyond it lie outside.
    const std::int32_t w = ReadInt32(file.m_lpBuffer), h = ReadInt32(file.m_lpBuffer + 4);
    RECT sr{sx, sy, Saturated((long long)sx + w), Saturated((long long)sy + h)};
    RECT dr{dx, dy, Saturated((long long)dx + w), Saturated((long long)dy + h)};
    ClipRects(destination, dr, sr);
    KernelSource source(*this, destination);
    if (!source.Surface()) return 0;
    return BlendMask(destination.m_lpSurface, dr, source.Surface(), sr, nullptr, nullptr, mask.width, mask.height,
                     mask.cells, 0);
}
