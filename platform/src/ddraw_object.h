// The DirectDraw object: IDirectDraw as DirectDrawCreate hands it out and
// IDirectDraw4 through QueryInterface, one object with one reference count.
#pragma once

#include "ddraw_com.h"
#include "platform_internal.h"

namespace kgr::platform {

// Creates clippers, palettes and surfaces and answers questions about display modes and video
// memory. A cooperative level has to be set before a primary surface can be made. Surfaces point
// back to this object without holding a reference, so its destructor orphans those that remain;
// they survive as lost objects until their own last release.
class DirectDrawImpl final : public ComObject<DirectDrawImpl, IDirectDraw, IDirectDraw4> {
public:
    DirectDrawImpl() = default;
    ~DirectDrawImpl();

    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE4* surface,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 description, LPVOID context,
                                               LPDDENUMMODESCALLBACK2 callback) override;
    HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 description) override;
    HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() override;
    HRESULT STDMETHODCALLTYPE GetAvailableVidMem(DDSCAPS2* caps, LPDWORD total, LPDWORD free) override;

private:
    // Set by a successful SetCooperativeLevel and not cleared again in this class.
    bool cooperativeLevelSet_ = false;
    HWND window_ = nullptr;
};

}  // namespace kgr::platform
