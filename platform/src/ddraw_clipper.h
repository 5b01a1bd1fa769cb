// IDirectDrawClipper: limits blits onto a surface to a window's visible client area.
#pragma once

#include <vector>

#include "ddraw_com.h"

namespace kgr::platform {

class ClipperImpl final : public ComObject<ClipperImpl, IDirectDrawClipper> {
public:
    HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND window) override;
    HRESULT STDMETHODCALLTYPE GetHWnd(HWND* window) override;
    HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* changed) override;

    // The rectangles (surface coordinates) a blit may write, cut to bounds. Lock held.
    std::vector<RECT> ClipRects(const RECT& bounds) const;

private:
    HWND window_ = nullptr;
    std::vector<RECT> lastRegion_;
};

ClipperImpl* AsClipper(IDirectDrawClipper* clipper);

}  // namespace kgr::platform
