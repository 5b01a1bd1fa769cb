// IDirectDrawClipper: limits blits onto a surface to a window's visible client area.
#pragma once

#include <vector>

#include "ddraw_com.h"

namespace kgr::platform {

class ClipperImpl final : public IDirectDrawClipper {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND window) override;
    HRESULT STDMETHODCALLTYPE GetHWnd(HWND* window) override;
    HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* changed) override;

    // The rectangles (surface coordinates) a blit may write, cut to bounds. Lock held.
    std::vector<RECT> ClipRects(const RECT& bounds) const;

private:
    RefCount refs_;
    HWND window_ = nullptr;
    std::vector<RECT> lastRegion_;
};

ClipperImpl* AsClipper(IDirectDrawClipper* clipper);

}  // namespace kgr::platform
