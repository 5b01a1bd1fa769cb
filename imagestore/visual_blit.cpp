// The blit dispatcher: every transfer of a virtual screen's picture onto a
// surface, clipped, then copied by DirectDraw or drawn by a pixel kernel.
#include "imagestore/render_type.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <kgr/stretch_map.h>

#include "display/pixel_kernels.h"
#include "display/view_state.h"
#include "imagestore/mask_file.h"
#include "imagestore/surface_guards.h"
#include "imagestore/visual_stock_entry.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"

namespace {

// Far-off script coordinates saturate instead of overflowing.
LONG Shifted(LONG r, LONG p, LONG q) {
    long long v = (long long)r + p - q;
    return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// A zoomed picture: S stretched onto (left, top, left + w, top + h).
struct ZoomMapping {
    long long left, top, w, h;
    RECT S;
    bool keyed;
    DWORD key;
};

// The pixels of `piece` (inside the surface) of a nearest-neighbour stretch:
// destination column x takes source column S.left + StretchedOffset(x - left,
// width(S), w), the mapping the platform's stretching blit follows over a whole rectangle.
int StretchPiece(IDirectDrawSurface4* destination, const RECT& piece, IDirectDrawSurface4* source,
                 const ZoomMapping& map) {
    if (destination == source) return 0;
    // Unlocked in reverse: the source first.
    SurfaceLock destinationLock(destination, nullptr, DDLOCK_WAIT | DDLOCK_NOSYSLOCK);
    if (!destinationLock.Locked()) return 0;
    SurfaceLock sourceLock(source, nullptr, DDLOCK_WAIT | DDLOCK_NOSYSLOCK | DDLOCK_READONLY);
    if (!sourceLock.Locked()) return 0;
    const DDSURFACEDESC2 &dd = destinationLock.Desc(), &sd = sourceLock.Desc();
    const DWORD bits = dd.ddpfPixelFormat.dwRGBBitCount;
    const int ok = bits == sd.ddpfPixelFormat.dwRGBBitCount && bits >= 8 && bits % 8 == 0 && map.S.left >= 0 &&
                   map.S.top >= 0 && map.S.right <= LONG(sd.dwWidth) && map.S.bottom <= LONG(sd.dwHeight) &&
                   piece.left >= 0 && piece.top >= 0 && piece.right <= LONG(dd.dwWidth) &&
                   piece.bottom <= LONG(dd.dwHeight);
    if (ok) {
        const std::size_t b = bits / 8;
        const DWORD mask = bits >= 32 ? 0xFFFFFFFFu : ((1u << bits) - 1);
        const long long sw = map.S.right - map.S.left, sh = map.S.bottom - map.S.top;
        for (LONG y = piece.top; y < piece.bottom; ++y) {
            const long long sy = map.S.top + kgr::StretchedOffset(y - map.top, sh, map.h);
            const BYTE* srow = static_cast<const BYTE*>(sd.lpSurface) + std::ptrdiff_t(sy) * sd.lPitch;
            BYTE* out = static_cast<BYTE*>(dd.lpSurface) + std::ptrdiff_t(y) * dd.lPitch + std::size_t(piece.left) * b;
            for (LONG x = piece.left; x < piece.right; ++x, out += b) {
                const BYTE* in = srow + std::size_t(map.S.left + kgr::StretchedOffset(x - map.left, sw, map.w)) * b;
                if (map.keyed) {
                    DWORD v = 0;
                    std::memcpy(&v, in, b);
                    if ((v & mask) == (map.key & mask)) continue;
                }
                std::memcpy(out, in, b);
            }
        }
    }
    return ok;
}

}  // namespace

void ShiftRectByDelta(const RECT& p, const RECT& q, RECT& r) {
    r.left = Shifted(r.left, p.left, q.left);
    r.top = Shifted(r.top, p.top, q.top);
    r.right = Shifted(r.right, p.right, q.right);
    r.bottom = Shifted(r.bottom, p.bottom, q.bottom);
}

int VisualStockEntry::Blit(IDirectDrawSurface4* destination, const RECT& dstRect, const RECT& srcRect,
                           int keyFlag, const RECT* clip, int renderType) {
    if (!EnsureReady(1)) return 0;
    if (!destination) return 0;

    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (destination->GetSurfaceDesc(&desc) != DD_OK) {
        ReportError(kCatVisualStock, kMsgBlitFailed);
        return 0;
    }
    const RECT bounds{0, 0, LONG(desc.dwWidth), LONG(desc.dwHeight)};
    RECT K = bounds;
    if (clip && !IntersectRect(&K, clip, &bounds)) return 1;

    RECT S;
    if (!IntersectRect(&S, &srcRect, &m_rcClip)) return 1;
    RECT D = dstRect;
    ShiftRectByDelta(S, srcRect, D);
    const int keyOn = keyFlag != 0 && m_bMask != 0;
    const DWORD flags = DDBLT_WAIT | (keyOn ? DDBLT_KEYSRC : 0);
    // The zoom scales the whole picture about the whole destination; enlarged,
    // it reaches past D, so it is not cut to K here.
    if (renderType == RenderZoom) return BlitZoom(destination, D, S, K, flags);

    RECT T;
    if (!IntersectRect(&T, &D, &K)) return 1;
    ShiftRectByDelta(T, D, S);

    switch (renderType) {
        case RenderBlend:
            return BlendPercent(destination, T, m_lpSurface, S, nullptr, nullptr, keyOn, m_dwMaskColor, m_nParam1);
        case RenderColorBlend:
            return BlitColorBlend(destination, T, S);
        case RenderAdd:
            return AddColors(destination, T, m_lpSurface, S, nullptr, nullptr, keyOn, m_dwMaskColor);
        case RenderSubtract:
            return SubtractColors(destination, T, m_lpSurface, S, nullptr, nullptr, keyOn, m_dwMaskColor);
        case RenderFormat: {
            if (!m_pFormatData) return 0;
            const MaskLayout mask = CheckedMaskLayout(m_pFormatData);
            return BlendMask(destination, T, m_lpSurface, S, nullptr, nullptr, mask.width, mask.height, mask.cells,
                             m_bChipSource);
        }
        default: break;
    }

    HRESULT hr = destination->Blt(&T, m_lpSurface, &S, flags, nullptr);
    if (hr == DDERR_SURFACELOST) {
        if (destination->Restore() != DD_OK) {
            ReportError(kCatVisualStock, kMsgBlitFailed);
            return 0;
        }
        hr = destination->Blt(&T, m_lpSurface, &S, flags, nullptr);
    }
    if (hr != DD_OK) {
        ReportError(kCatVisualStock, kMsgBlitFailed);
        return 0;
    }
    return 1;
}

int VisualStockEntry::BlitColorBlend(IDirectDrawSurface4* destination, const RECT& T, const RECT& S) {
    const int w = S.right - S.left, h = S.bottom - S.top;
    const ViewState* view = CurrentView();
    if (!view || !view->m_lpDD) return 0;
    VisualStockEntry colour;
    if (!colour.CreateSurface(view->m_lpDD, destination, w, h, 1)) return 0;
    if (!colour.FillClip(COLORREF(m_nParam2))) return 0;
    const RECT whole{0, 0, w, h};
    // Keyed whatever m_bMask says: the transparent colour stays out of the tint.
    return BlendPercent(colour.m_lpSurface, whole, m_lpSurface, S, destination, &T, 1, m_dwMaskColor, m_nParam1);
}

int VisualStockEntry::BlitZoom(IDirectDrawSurface4* destination, const RECT& D, const RECT& S, const RECT& K,
                               DWORD bltFlags) {
    const long long p = std::max(m_nParam1, 1);
    const long long sw = S.right - S.left, sh = S.bottom - S.top;
    const long long zw = sw * p / 100, zh = sh * p / 100;
    if (zw <= 0 || zh <= 0) return 1;
    // Centred on the whole destination rectangle, not on the part inside the
    // clip: the picture must stand where it stands whatever area is being
    // recomposed, and a sprite half off the screen must not slide inward.
    const long long left = D.left + ((long long)(D.right - D.left) - zw) / 2;
    const long long top = D.top + ((long long)(D.bottom - D.top) - zh) / 2;
    const long long rl = std::max<long long>(left, K.left), rt = std::max<long long>(top, K.top);
    const long long rr = std::min<long long>(left + zw, K.right), rb = std::min<long long>(top + zh, K.bottom);
    if (rl >= rr || rt >= rb) return 1;
    if (rl == left && rt == top && rr == left + zw && rb == top + zh) {
        RECT R{LONG(rl), LONG(rt), LONG(rr), LONG(rb)};
        return destination->Blt(&R, m_lpSurface, const_cast<RECT*>(&S), bltFlags, nullptr) == DD_OK ? 1 : 0;
    }
    // Only part of the zoomed picture lies inside K: each pixel there takes
    // the source pixel the whole stretch would give it, so a piece drawn now
    // matches the same piece of a drawing of the whole.
    ZoomMapping map{left, top, zw, zh, S, (bltFlags & DDBLT_KEYSRC) != 0, m_dwMaskColor};
    return StretchPiece(destination, RECT{LONG(rl), LONG(rt), LONG(rr), LONG(rb)}, m_lpSurface, map);
}
