/*
 * Draws a decoded video frame onto a DirectDraw surface in stages. swscale first scales and
 * converts it into staging_, with 32-bit colour as the halfway form for 8-bit surfaces. Those then
 * have each pixel turned into a palette index through paletteMap_, a cache that lasts from call to
 * call until the palette changes. Only then is the surface locked and filled row by row. The
 * scaler and buffers are reused and the scaling runs outside the state lock, so one copier must
 * serve one call at a time.
 */
#include "media_frame_copy.h"

#include <cstring>
#include <mutex>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include "ddraw_surface.h"
#include "platform_internal.h"

namespace kgr::platform {
namespace {

AVPixelFormat TargetFormat(const DDPIXELFORMAT& pf) {
    switch (pf.dwRGBBitCount) {
        case 8:
        case 32: return AV_PIX_FMT_BGR0;
        case 24: return AV_PIX_FMT_BGR24;
        // A green mask of 0x03E0 covers five bits, which means 5-5-5; any other mask is taken as
        // 5-6-5.
        case 16: return pf.dwGBitMask == 0x03E0 ? AV_PIX_FMT_RGB555LE : AV_PIX_FMT_RGB565LE;
        default: return AV_PIX_FMT_NONE;
    }
}

int BytesPerPixel(AVPixelFormat f) {
    return f == AV_PIX_FMT_BGR24 ? 3 : (f == AV_PIX_FMT_BGR0 ? 4 : 2);
}

// The palette entry nearest to a 5-5-5 colour.
std::uint8_t Nearest(const PALETTEENTRY* palette, int r, int g, int b) {
    // The start value exceeds the largest possible distance, 3 * 255 * 255 = 195075, so entry 0
    // always replaces it. On a tie the lowest index wins.
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int dr = palette[i].peRed - r, dg = palette[i].peGreen - g, db = palette[i].peBlue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return std::uint8_t(best);
}

}  // namespace

FrameCopier::~FrameCopier() { sws_freeContext(scaler_); }

HRESULT FrameCopier::CopyInto(const AVFrame* frame, IDirectDrawSurface4* surface) {
    if (!frame || !surface) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (HRESULT hr = surface->GetSurfaceDesc(&desc); hr != DD_OK) return hr;
    const AVPixelFormat target = TargetFormat(desc.ddpfPixelFormat);
    if (target == AV_PIX_FMT_NONE || desc.dwWidth == 0 || desc.dwHeight == 0) return DDERR_INVALIDPIXELFORMAT;
    const int w = int(desc.dwWidth), h = int(desc.dwHeight);
    // Returns the same context while sizes and formats are unchanged, else frees it and makes a
    // new one, so the old pointer must not be used again.
    scaler_ = sws_getCachedContext(scaler_, frame->width, frame->height, AVPixelFormat(frame->format), w, h, target,
                                   SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) return DDERR_INVALIDPIXELFORMAT;
    const int bpp = BytesPerPixel(target);
    // Rounds up to a multiple of 16: 101 pixels of 3 bytes are 303, giving 304.
    const int stride = (w * bpp + 15) & ~15;
    staging_.resize(std::size_t(stride) * h + 64);
    std::uint8_t* planes[4] = {staging_.data(), nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    sws_scale(scaler_, frame->data, frame->linesize, 0, frame->height, planes, strides);

    const bool indexed = desc.ddpfPixelFormat.dwRGBBitCount == 8;
    const int rowBytes = indexed ? w : w * bpp;
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    if (indexed) {
        // Mapped through the palette the screen shows now.
        const PALETTEENTRY* palette = ScreenPalette();
        if (paletteMap_.empty() || std::memcmp(palette, mappedPalette_, sizeof mappedPalette_) != 0) {
            std::memcpy(mappedPalette_, palette, sizeof mappedPalette_);
            paletteMap_.assign(1 << 15, -1);  // each colour found when it first appears
        }
        indices_.resize(std::size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* p = staging_.data() + std::size_t(y) * stride;
            for (int x = 0; x < w; ++x, p += 4) {
                // Bytes lie blue, green, red. Red 200, green 100, blue 50 become 25, 12, 6, so c
                // is 25990; the lookup below widens them to the middle of their steps, 204, 100,
                // 52.
                const int c = (p[2] >> 3) << 10 | (p[1] >> 3) << 5 | (p[0] >> 3);
                if (paletteMap_[c] < 0)
                    paletteMap_[c] = Nearest(palette, (c >> 10 & 31) << 3 | 4, (c >> 5 & 31) << 3 | 4, (c & 31) << 3 | 4);
                indices_[std::size_t(y) * w + x] = std::uint8_t(paletteMap_[c]);
            }
        }
    }
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof locked;
    if (HRESULT hr = surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr); hr != DD_OK) return hr;
    const std::uint8_t* from = indexed ? indices_.data() : staging_.data();
    const int fromStride = indexed ? w : stride;
    // Row by row, because the surface's pitch can differ from the stride of the source buffer.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(locked.lpSurface) + std::ptrdiff_t(y) * locked.lPitch,
                    from + std::size_t(y) * fromStride, std::size_t(rowBytes));
    return surface->Unlock(nullptr);
}

}  // namespace kgr::platform
