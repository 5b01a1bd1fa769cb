// Decoded frames into DirectDraw surfaces: scaled and converted to the
// surface's size and pixel format away from the surface, then copied in with
// the platform's state lock held, so a blit from the surface on another thread
// sees the old frame or the new one, never half of each.
#pragma once

#include <cstdint>
#include <vector>

#include <kgrwin/windows.h>

struct AVFrame;
struct SwsContext;

namespace kgr::platform {

class FrameCopier {
public:
    FrameCopier() = default;
    ~FrameCopier();
    FrameCopier(const FrameCopier&) = delete;
    FrameCopier& operator=(const FrameCopier&) = delete;

    // The whole surface receives the frame. DD_OK, or the surface's failure
    // (DDERR_SURFACELOST …), or DDERR_INVALIDPIXELFORMAT.
    HRESULT CopyInto(const AVFrame* frame, IDirectDrawSurface4* surface);

private:
    SwsContext* scaler_ = nullptr;
    std::vector<std::uint8_t> staging_;
    std::vector<std::uint8_t> indices_;
    std::vector<std::int16_t> paletteMap_;  // 15-bit colour -> palette index, -1 not yet known
    PALETTEENTRY mappedPalette_[256]{};
};

}  // namespace kgr::platform
