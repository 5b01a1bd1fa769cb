// The blit dispatcher: every transfer of a virtual screen's picture onto a
// surface, clipped, then copied by DirectDraw or drawn by a pixel kernel.
#include "display/blit_dispatch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/graphics_system.h"
#include "display/pixel_kernels.h"
#include "imagestore/visual_stock_entry.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"

namespace {

// Far-off script coordinates saturate instead of overflowing.
LONG Shifted(LONG r, LONG p, LONG q) {
    // The sum is formed in 64 bits, where three 32-bit values cannot overflow: 2147483647 + 10 - 0
    // stays at 2147483647.
    long long v = (long long)r + p - q;
    return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

std::int32_t ReadInt32(const BYTE* p) {
    // Put together byte by byte, low byte first, so p needs no alignment. Each byte is widened to
    // unsigned before the shift, which keeps the top one out of a sign bit.
    std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
                      (std::uint32_t(p[3]) << 24);
    return static_cast<std::int32_t>(v);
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
    // Nothing left to draw counts as success, here and at the later intersections. Without a clip,
    // K stays the whole destination.
    if (clip && !IntersectRect(&K, clip, &bounds)) return 1;

    RECT S;
    if (!IntersectRect(&S, &srcRect, &m_rcClip)) return 1;
    RECT D = dstRect;
    ShiftRectByDelta(S, srcRect, D);
    RECT T;
    if (!IntersectRect(&T, &D, &K)) return 1;
    // Carries the destination's cut back to the source. A 64 x 64 source drawn at (-10, 5) gives
    // T.left = 0 against D.left = -10, so S.left becomes 10 and the picture keeps its place.
    ShiftRectByDelta(T, D, S);

    // Keying needs both the caller's flag and a transparent colour set on this entry.
    const int keyOn = keyFlag != 0 && m_bMask != 0;
    const DWORD flags = DDBLT_WAIT | (keyOn ? DDBLT_KEYSRC : 0);

    switch (renderType) {
        case RenderBlend:
            return BlendPercent(destination, T, m_lpSurface, S, nullptr, nullptr, keyOn, m_dwMaskColor, m_nParam1);
        case RenderColorBlend:
            return BlitColorBlend(destination, T, S);
        case RenderZoom:
            // K goes along because the zoomed picture may reach beyond T and has to be clipped
            // again.
            return BlitZoom(destination, T, S, K, flags);
        case RenderAdd:
            return AddColors(destination, T, m_lpSurface, S, nullptr, nullptr, keyOn, m_dwMaskColor);
        case RenderSubtract:
            return SubtractColors(destination, T, m_lpSurface, S, nullptr, nullptr, keyOn, m_dwMaskColor);
        case RenderFormat:
            // The data begins with two 32-bit numbers, and the rest is passed on from byte 8.
            if (!m_pFormatData) return 0;
            return BlendMask(destination, T, m_lpSurface, S, nullptr, nullptr, ReadInt32(m_pFormatData),
                             ReadInt32(m_pFormatData + 4), m_pFormatData + 8, m_bChipSource);
        default: break;
    }

    HRESULT hr = destination->Blt(&T, m_lpSurface, &S, flags, nullptr);
    // A lost destination is restored and the blit tried once more; a second failure is reported
    // like any other.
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
    if (!g_pGraphicsSystem || !g_pGraphicsSystem->m_lpDD) return 0;
    // A scratch surface of just the clipped size, made for each call and filled with the tint
    // colour. Its rectangle therefore starts at (0, 0), while T still gives the place on the
    // destination.
    VisualStockEntry colour;
    if (!colour.CreateSurface(g_pGraphicsSystem->m_lpDD, destination, w, h, 1)) return 0;
    if (!colour.FillClip(COLORREF(m_nParam2))) return 0;
    const RECT whole{0, 0, w, h};
    // Keyed whatever m_bMask says: the transparent colour stays out of the tint.
    return BlendPercent(colour.m_lpSurface, whole, m_lpSurface, S, destination, &T, 1, m_dwMaskColor, m_nParam1);
}

int VisualStockEntry::BlitZoom(IDirectDrawSurface4* destination, const RECT& T, const RECT& S, const RECT& K,
                               DWORD bltFlags) {
    // At least 1 %, so a zero or negative parameter cannot turn the size around.
    const long long p = std::max(m_nParam1, 1);
    const long long sw = S.right - S.left, sh = S.bottom - S.top;
    const long long zw = sw * p / 100, zh = sh * p / 100;
    // Small zooms can round down to nothing: 1 % of 64 pixels is 0. That also keeps zero out of
    // the divisions below.
    if (zw <= 0 || zh <= 0) return 1;
    // Centred on T: with T.left = 100, a width of 64 and 150 %, zw is 96 and left is 100 + (64 -
    // 96) / 2 = 84.
    const long long left = T.left + ((long long)(T.right - T.left) - zw) / 2;
    const long long top = T.top + ((long long)(T.bottom - T.top) - zh) / 2;
    // The zoomed rectangle is kept inside K; the source is cut in proportion,
    // so a sprite reaching past the edge shows its inside part instead of
    // being refused whole.
    const long long rl = std::max<long long>(left, K.left), rt = std::max<long long>(top, K.top);
    const long long rr = std::min<long long>(left + zw, K.right), rb = std::min<long long>(top + zh, K.bottom);
    if (rl >= rr || rt >= rb) return 1;
    RECT R{LONG(rl), LONG(rt), LONG(rr), LONG(rb)};
    // The left and top edges round down and the right and bottom edges round up, so partly visible
    // source pixels are kept. With left = -16, K.left = 0, sw = 64 and zw = 96, the cut starts at
    // 16 * 64 / 96 = 10 and ends at (96 * 64 + 95) / 96 = 64.
    RECT cut{LONG(S.left + (rl - left) * sw / zw), LONG(S.top + (rt - top) * sh / zh),
             LONG(S.left + ((rr - left) * sw + zw - 1) / zw), LONG(S.top + ((rb - top) * sh + zh - 1) / zh)};
    if (cut.left >= cut.right || cut.top >= cut.bottom) return 1;
    return destination->Blt(&R, m_lpSurface, &cut, bltFlags, nullptr) == DD_OK ? 1 : 0;
}
