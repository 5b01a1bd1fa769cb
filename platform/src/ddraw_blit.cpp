// Blt and BltFast: colour fill, copy, stretch and source colour key, clipped
// by the destination's clipper. Rows are copied and filled with memcpy/memset;
// keyed and stretched copies run the vector rows of blit_rows.h.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <kgr/stretch_map.h>

#include "blit_rows.h"
#include "ddraw_surface.h"
#include "pixel_format.h"

namespace kgr::platform {
namespace {

// Checks a blit request, reduces its destination to a list of rectangles, and fills or copies each
// of them. Blt and BltFast both end in BltCore; Blt lets the clipper shape the list, while BltFast
// demands a destination inside the surface. Under the state lock, BltCore picks FillPiece,
// CopyPiece or MapPiece, passing each piece together with the whole destination so that clipping
// does not shift the picture. A change to the primary surface is announced only after that lock
// scope ends.
struct KeyRange {
    bool on = false;
    DWORD low = 0;
    DWORD high = 0;
};

// Where the pixels of a blit come from.
struct SourcePixels {
    // Address of pixel (0, 0) in the coordinates of rect, not of the rectangle's first pixel. The
    // memory is borrowed, so it must outlive the piece loop.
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
    // Steps by whole pixels, so 24-bit patterns stay packed at three bytes each.
    for (std::size_t i = 0; i < rowBytes; i += bytes) StorePixel(&row[i], bytes, value);
    for (LONG y = t.top; y < t.bottom; ++y) std::memcpy(dst.PixelAt(t.left, y), row.data(), rowBytes);
}

// 1:1 copy of dest piece t; dest d maps onto src.rect.
void CopyPiece(SurfaceImpl& dst, const RECT& t, const RECT& d, const SourcePixels& src) {
    DWORD bytes = BytesPerPixel(dst.format);
    std::size_t rowBytes = std::size_t(Width(t)) * bytes;
    LONG sx = src.rect.left + (t.left - d.left);
    LONG sy = src.rect.top + (t.top - d.top);
    const BYTE* in = src.bits + std::ptrdiff_t(sy) * src.pitch + std::ptrdiff_t(sx) * bytes;
    BYTE* out = dst.PixelAt(t.left, t.top);
    const std::ptrdiff_t inPitch = src.pitch, outPitch = dst.pitch;
    for (LONG i = 0, h = Height(t); i < h; ++i) std::memcpy(out + i * outPitch, in + i * inPitch, rowBytes);
}

// 1:1 copy with a source colour key, one vector row at a time.
void KeyedPiece(SurfaceImpl& dst, const RECT& t, const RECT& d, const SourcePixels& src, const KeyRange& key) {
    const DWORD bytes = BytesPerPixel(dst.format);
    const KeyedCopyRow row = ActiveBlitRows().keyed[bytes - 1];
    const LONG sx = src.rect.left + (t.left - d.left);
    const LONG sy = src.rect.top + (t.top - d.top);
    // Row pointers kept in locals: the row is called through a pointer, after
    // which the surface's fields would be read again for every row.
    const BYTE* in = src.bits + std::ptrdiff_t(sy) * src.pitch + std::ptrdiff_t(sx) * bytes;
    BYTE* out = dst.PixelAt(t.left, t.top);
    const std::ptrdiff_t inPitch = src.pitch, outPitch = dst.pitch;
    const int n = int(Width(t));
    const BlitKey blitKey{key.low, key.high};
    for (LONG i = 0, h = Height(t); i < h; ++i) row(in + i * inPitch, out + i * outPitch, n, blitKey);
}

// 1:1 copy, keyed or not, of one piece onto an overlapping rectangle of the
// same surface, without copying the source first: rows in the order that
// reads each before it is overwritten, and within a row memmove, or for a
// key chunks through the stack in the order that does the same.
void OverlappingPiece(SurfaceImpl& surface, const RECT& t, const RECT& d, const RECT& s, const KeyRange& key) {
    const DWORD bytes = BytesPerPixel(surface.format);
    const LONG dy = d.top - s.top, dx = d.left - s.left;
    const std::size_t n = std::size_t(Width(t));
    const KeyedCopyRow row = ActiveBlitRows().keyed[bytes - 1];
    const bool upwards = dy > 0;  // the destination lies lower: bottom row first
    for (LONG i = 0; i < Height(t); ++i) {
        const LONG y = upwards ? t.bottom - 1 - i : t.top + i;
        BYTE* out = surface.PixelAt(t.left, y);
        const BYTE* in = surface.PixelAt(t.left - dx, y - dy);
        if (!key.on) {
            std::memmove(out, in, n * bytes);
            continue;
        }
        constexpr std::size_t kChunk = 1024;  // pixels
        alignas(32) BYTE chunk[kChunk * 4];
        const bool fromRight = out > in;
        for (std::size_t done = 0; done < n;) {
            const std::size_t count = std::min(kChunk, n - done);
            const std::size_t at = fromRight ? n - done - count : done;
            std::memcpy(chunk, in + at * bytes, count * bytes);
            row(chunk, out + at * bytes, int(count), BlitKey{key.low, key.high});
            done += count;
        }
    }
}

// Stretched copy, keyed or not: the shared nearest-neighbour mapping over the
// whole destination rectangle d, so a clipped piece keeps the mapping.
void MapPiece(SurfaceImpl& dst, const RECT& t, const RECT& d, const SourcePixels& src, const KeyRange& key) {
    const DWORD bytes = BytesPerPixel(dst.format);
    const std::int64_t dw = Width(d), dh = Height(d), sw = Width(src.rect), sh = Height(src.rect);
    std::vector<std::int32_t> columns(std::size_t(Width(t)));
    for (LONG x = t.left; x < t.right; ++x)
        columns[std::size_t(x - t.left)] =
            std::int32_t((src.rect.left + kgr::StretchedOffset(x - d.left, sw, dw)) * bytes);
    // Columns whose whole 32-bit word lies inside the source row.
    const std::int64_t rowEnd = std::int64_t(src.rect.right) * bytes;
    int wide = int(columns.size());
    while (wide > 0 && columns[std::size_t(wide - 1)] + 4 > rowEnd) --wide;
    const MappedRow row = ActiveBlitRows().mapped[bytes - 1];
    const BlitKey blitKey{key.low, key.high};
    for (LONG y = t.top; y < t.bottom; ++y) {
        LONG sy = LONG(src.rect.top + kgr::StretchedOffset(y - d.top, sh, dh));
        row(src.bits + std::ptrdiff_t(sy) * src.pitch, columns.data(), wide, dst.PixelAt(t.left, y),
            int(columns.size()), key.on ? &blitKey : nullptr);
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
        // One piece without a clipper, kept off the heap: the common sprite draw.
        std::vector<RECT> clipped;
        const RECT* pieceList = &d;
        std::size_t pieceCount = 1;
        if (useClipper && clipper) {
            for (const RECT& c : clipper->ClipRects(bounds)) {
                RECT t;
                if (IntersectRect(&t, &c, &d)) clipped.push_back(t);
            }
            pieceList = clipped.data();
            pieceCount = clipped.size();
        } else if (!RectInside(d, bounds)) {
            return DDERR_INVALIDRECT;
        }
        if (pieceCount == 0) return DD_OK;
        const struct {
            const RECT* b;
            const RECT* e;
            const RECT* begin() const { return b; }
            const RECT* end() const { return e; }
            const RECT& front() const { return *b; }
        } pieces{pieceList, pieceList + pieceCount};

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
            // Blitting within one surface behaves as if the source had been
            // read first: one 1:1 piece in a safe order, else from a copy.
            bool stretched = Width(s) != Width(d) || Height(s) != Height(d);
            std::vector<BYTE> copy;
            RECT common;
            const bool overlap = source == this && IntersectRect(&common, &s, &d);
            bool drawn = false;
            if (overlap && !stretched && pieceCount == 1) {
                OverlappingPiece(*this, pieces.front(), d, s, key);
                drawn = true;
            } else if (overlap) {
                DWORD bytes = BytesPerPixel(format);
                std::size_t rowBytes = std::size_t(Width(s)) * bytes;
                copy.resize(rowBytes * std::size_t(Height(s)));
                for (LONG y = s.top; y < s.bottom; ++y)
                    std::memcpy(&copy[std::size_t(y - s.top) * rowBytes], PixelAt(s.left, y), rowBytes);
                from = SourcePixels{copy.data(), LONG(rowBytes), RECT{0, 0, Width(s), Height(s)}};
            }
            for (const RECT& t : pieces) {
                if (drawn) break;
                if (stretched)
                    MapPiece(*this, t, d, from, key);
                else if (key.on)
                    KeyedPiece(*this, t, d, from, key);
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
    // A source that is not one of this library's surfaces is an error for a copy, but a colour
    // fill ignores the source altogether.
    if (source && !(from = AsSurface(source)) && !(flags & DDBLT_COLORFILL)) return DDERR_INVALIDPARAMS;
    return BltCore(destRect, (flags & DDBLT_COLORFILL) ? nullptr : from, sourceRect, flags, fx, true);
}

HRESULT SurfaceImpl::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect, DWORD flags) {
    constexpr DWORD destKey = 0x00000002;
    if (flags & destKey) return DDERR_UNSUPPORTED;
    if (flags & ~DWORD(DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT)) return DDERR_INVALIDPARAMS;
    SurfaceImpl* from = source ? AsSurface(source) : nullptr;
    if (!from) return DDERR_INVALIDPARAMS;
    // A negative coordinate arrives as a large unsigned number, so it is refused here before the
    // casts to LONG.
    if (x > 0x7FFFFFFFu || y > 0x7FFFFFFFu) return DDERR_INVALIDRECT;
    RECT s;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        // BltFast never clips, so DirectDraw refuses it where a clipper applies.
        if (clipper) return DDERR_UNSUPPORTED;
        s = sourceRect ? *sourceRect : from->Bounds();
    }
    // Summed in 64 bits so the limit test sees the true edge: x 0x7FFFFFF0 plus a width of 32 is
    // 0x80000010, too large for LONG.
    std::int64_t right = std::int64_t(x) + (std::int64_t(s.right) - s.left);
    std::int64_t bottom = std::int64_t(y) + (std::int64_t(s.bottom) - s.top);
    if (right > 0x7FFFFFFF || bottom > 0x7FFFFFFF) return DDERR_INVALIDRECT;
    RECT d{LONG(x), LONG(y), LONG(right), LONG(bottom)};
    // The destination has the source's size, so this path never stretches. An empty source
    // rectangle yields an empty destination, which BltCore rejects.
    return BltCore(&d, from, &s, (flags & DDBLTFAST_SRCCOLORKEY) ? DWORD(DDBLT_KEYSRC) : 0, nullptr, false);
}

}  // namespace kgr::platform
