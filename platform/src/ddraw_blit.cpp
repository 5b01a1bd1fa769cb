// Blt and BltFast: colour fill, copy, stretch and source colour key, clipped
// by the destination's clipper. Rows are copied and filled with memcpy/memset;
// keyed and stretched copies run one tight loop per pixel size.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <kgr/stretch_map.h>

#include "ddraw_surface.h"
#include "pixel_format.h"

namespace kgr::platform {
namespace {

struct KeyRange {
    bool on = false;
    DWORD low = 0;
    DWORD high = 0;
};

// Where the pixels of a blit come from.
struct SourcePixels {
    const BYTE* bits;
    LONG pitch;
    RECT rect;  // in the coordinates of bits
};

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

void FillPiece(SurfaceImpl& dst, const RECT& t, DWORD value) {
    DWORD bytes = BytesPerPixel(dst.format);
    std::size_t rowBytes = std::size_t(Width(t)) * bytes;
    if (bytes == 1) {
        for (LONG y = t.top; y < t.bottom; ++y) std::memset(dst.PixelAt(t.left, y), int(value & 0xFF), rowBytes);
        return;
    }
    // One row of the pattern, then copied to every row.
    std::vector<BYTE> row(rowBytes);
    for (std::size_t i = 0; i < rowBytes; i += bytes) StorePixel(&row[i], bytes, value);
    for (LONG y = t.top; y < t.bottom; ++y) std::memcpy(dst.PixelAt(t.left, y), row.data(), rowBytes);
}

// 1:1 copy of dest piece t; dest d maps onto src.rect.
void CopyPiece(SurfaceImpl& dst, const RECT& t, const RECT& d, const SourcePixels& src) {
    DWORD bytes = BytesPerPixel(dst.format);
    std::size_t rowBytes = std::size_t(Width(t)) * bytes;
    LONG sx = src.rect.left + (t.left - d.left);
    LONG sy = src.rect.top + (t.top - d.top);
    for (LONG y = t.top; y < t.bottom; ++y, ++sy)
        std::memcpy(dst.PixelAt(t.left, y), src.bits + std::ptrdiff_t(sy) * src.pitch + std::ptrdiff_t(sx) * bytes,
                    rowBytes);
}

// General case: keyed and/or stretched. The shared nearest-neighbour mapping
// over the whole destination rectangle d, so a clipped piece keeps the mapping.
template <DWORD B, bool Keyed>
void MapPiece(SurfaceImpl& dst, const RECT& t, const RECT& d, const SourcePixels& src, const KeyRange& key) {
    const std::int64_t dw = Width(d), dh = Height(d), sw = Width(src.rect), sh = Height(src.rect);
    std::vector<std::ptrdiff_t> columns(std::size_t(Width(t)));
    for (LONG x = t.left; x < t.right; ++x)
        columns[std::size_t(x - t.left)] = std::ptrdiff_t(src.rect.left + kgr::StretchedOffset(x - d.left, sw, dw)) * B;
    const DWORD low = key.low, high = key.high;
    for (LONG y = t.top; y < t.bottom; ++y) {
        LONG sy = LONG(src.rect.top + kgr::StretchedOffset(y - d.top, sh, dh));
        const BYTE* srow = src.bits + std::ptrdiff_t(sy) * src.pitch;
        BYTE* out = dst.PixelAt(t.left, y);
        for (std::ptrdiff_t column : columns) {
            const BYTE* p = srow + column;
            if constexpr (Keyed) {
                DWORD v = LoadPixel(p, B);
                if (v < low || v > high) StorePixel(out, B, v);
            } else {
                std::memcpy(out, p, B);
            }
            out += B;
        }
    }
}

template <bool Keyed>
void MapPieceAnyDepth(SurfaceImpl& dst, const RECT& t, const RECT& d, const SourcePixels& src, const KeyRange& key) {
    switch (BytesPerPixel(dst.format)) {
        case 1: MapPiece<1, Keyed>(dst, t, d, src, key); break;
        case 2: MapPiece<2, Keyed>(dst, t, d, src, key); break;
        case 3: MapPiece<3, Keyed>(dst, t, d, src, key); break;
        default: MapPiece<4, Keyed>(dst, t, d, src, key); break;
    }
}

bool ValidFx(const DDBLTFX* fx) { return fx && fx->dwSize == sizeof(DDBLTFX); }

}  // namespace

HRESULT SurfaceImpl::BltCore(const RECT* destRect, SurfaceImpl* source, const RECT* sourceRect, DWORD flags,
                             const DDBLTFX* fx, bool useClipper) {
    constexpr DWORD harmless = DDBLT_WAIT | DDBLT_ASYNC | DDBLT_DONOTWAIT;
    constexpr DWORD supported = DDBLT_COLORFILL | DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE | DDBLT_ROP | harmless;
    constexpr DWORD unsupported = DDBLT_DDFX | DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE;
    if (flags & unsupported) return DDERR_UNSUPPORTED;
    if (flags & ~supported) return DDERR_INVALIDPARAMS;
    const bool fill = (flags & DDBLT_COLORFILL) != 0;
    if (fill && !ValidFx(fx)) return DDERR_INVALIDPARAMS;
    if (!fill && (flags & DDBLT_ROP)) {
        // Only the plain source copy among the raster operations.
        if (!ValidFx(fx)) return DDERR_INVALIDPARAMS;
        if (fx->dwROP != SRCCOPY) return DDERR_UNSUPPORTED;
    }
    if ((flags & DDBLT_KEYSRCOVERRIDE) && !ValidFx(fx)) return DDERR_INVALIDPARAMS;
    if (!fill && !source) return DDERR_INVALIDPARAMS;

    RECT changed{};
    bool notify = false;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        if (lost || (!fill && source->lost)) return DDERR_SURFACELOST;
        if (locked || dc || (!fill && (source->locked || source->dc))) return DDERR_SURFACEBUSY;
        if (!fill && !SameFormat(format, source->format)) return DDERR_INVALIDPIXELFORMAT;

        const RECT bounds = Bounds();
        const RECT d = destRect ? *destRect : bounds;
        if (d.left >= d.right || d.top >= d.bottom) return DDERR_INVALIDRECT;
        RECT s{};
        if (!fill) {
            s = sourceRect ? *sourceRect : source->Bounds();
            if (!RectInside(s, source->Bounds())) return DDERR_INVALIDRECT;
        }
        std::vector<RECT> pieces;
        if (useClipper && clipper) {
            for (const RECT& c : clipper->ClipRects(bounds)) {
                RECT t;
                if (IntersectRect(&t, &c, &d)) pieces.push_back(t);
            }
        } else {
            if (!RectInside(d, bounds)) return DDERR_INVALIDRECT;
            pieces.push_back(d);
        }
        if (pieces.empty()) return DD_OK;

        if (fill) {
            DWORD value = fx->dwFillColor & DepthMask(format.dwRGBBitCount);
            for (const RECT& t : pieces) FillPiece(*this, t, value);
        } else {
            KeyRange key;
            if (flags & DDBLT_KEYSRCOVERRIDE) {
                DWORD mask = DepthMask(format.dwRGBBitCount);
                key.on = true;
                key.low = fx->ddckSrcColorkey.dwColorSpaceLowValue & mask;
                key.high = std::max(fx->ddckSrcColorkey.dwColorSpaceHighValue & mask, key.low);
            } else if ((flags & DDBLT_KEYSRC) && source->hasKey) {
                key.on = true;
                key.low = source->key.dwColorSpaceLowValue;
                key.high = source->key.dwColorSpaceHighValue;
            }
            SourcePixels from{source->bits, source->pitch, s};
            // Blitting within one surface reads from a copy, so overlapping
            // rectangles behave as if the source had been read first.
            std::vector<BYTE> copy;
            if (source == this) {
                DWORD bytes = BytesPerPixel(format);
                std::size_t rowBytes = std::size_t(Width(s)) * bytes;
                copy.resize(rowBytes * std::size_t(Height(s)));
                for (LONG y = s.top; y < s.bottom; ++y)
                    std::memcpy(&copy[std::size_t(y - s.top) * rowBytes], PixelAt(s.left, y), rowBytes);
                from = SourcePixels{copy.data(), LONG(rowBytes), RECT{0, 0, Width(s), Height(s)}};
            }
            bool stretched = Width(s) != Width(d) || Height(s) != Height(d);
            for (const RECT& t : pieces) {
                if (key.on)
                    MapPieceAnyDepth<true>(*this, t, d, from, key);
                else if (stretched)
                    MapPieceAnyDepth<false>(*this, t, d, from, key);
                else
                    CopyPiece(*this, t, d, from);
            }
        }
        if (primary) {
            changed = pieces.front();
            for (const RECT& t : pieces) UnionRect(&changed, &changed, &t);
            notify = true;
        }
    }
    if (notify) NotifyScreenChanged(&changed);
    if (notify && !fill) NotifyPresented(&changed);
    return DD_OK;
}

HRESULT SurfaceImpl::Blt(LPRECT destRect, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect, DWORD flags, LPDDBLTFX fx) {
    SurfaceImpl* from = nullptr;
    if (source && !(from = AsSurface(source)) && !(flags & DDBLT_COLORFILL)) return DDERR_INVALIDPARAMS;
    return BltCore(destRect, (flags & DDBLT_COLORFILL) ? nullptr : from, sourceRect, flags, fx, true);
}

HRESULT SurfaceImpl::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect, DWORD flags) {
    constexpr DWORD destKey = 0x00000002;
    if (flags & destKey) return DDERR_UNSUPPORTED;
    if (flags & ~DWORD(DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT)) return DDERR_INVALIDPARAMS;
    SurfaceImpl* from = source ? AsSurface(source) : nullptr;
    if (!from) return DDERR_INVALIDPARAMS;
    if (x > 0x7FFFFFFFu || y > 0x7FFFFFFFu) return DDERR_INVALIDRECT;
    RECT s;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        // BltFast never clips, so DirectDraw refuses it where a clipper applies.
        if (clipper) return DDERR_UNSUPPORTED;
        s = sourceRect ? *sourceRect : from->Bounds();
    }
    std::int64_t right = std::int64_t(x) + (std::int64_t(s.right) - s.left);
    std::int64_t bottom = std::int64_t(y) + (std::int64_t(s.bottom) - s.top);
    if (right > 0x7FFFFFFF || bottom > 0x7FFFFFFF) return DDERR_INVALIDRECT;
    RECT d{LONG(x), LONG(y), LONG(right), LONG(bottom)};
    return BltCore(&d, from, &s, (flags & DDBLTFAST_SRCCOLORKEY) ? DWORD(DDBLT_KEYSRC) : 0, nullptr, false);
}

}  // namespace kgr::platform
