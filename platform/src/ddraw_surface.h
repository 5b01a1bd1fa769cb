// IDirectDrawSurface4 in software: pixel memory (its own, or the screen for a
// primary), placement, loss and restoration, colour key, lock, DC, clipper and
// palette. The members are read and written with the state lock held.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ddraw_clipper.h"
#include "ddraw_com.h"
#include "ddraw_palette.h"
#include "platform_internal.h"
#include "screen_buffer.h"

namespace kgr::platform {

class DirectDrawImpl;

class SurfaceImpl final : public ComObject<SurfaceImpl, IDirectDrawSurface4> {
public:
    ~SurfaceImpl();

    // Makes a surface from a checked description; DD_OK or the failure.
    static HRESULT Create(DirectDrawImpl* owner, const DDSURFACEDESC2& description, SurfaceImpl** surface);

    HRESULT STDMETHODCALLTYPE Blt(LPRECT destRect, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect, DWORD flags,
                                  LPDDBLTFX fx) override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 source, LPRECT sourceRect,
                                      DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE event) override;
    HRESULT STDMETHODCALLTYPE Unlock(LPRECT rect) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 description) override;
    HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) override;
    HRESULT STDMETHODCALLTYPE GetCaps(DDSCAPS2* caps) override;
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) override;
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) override;
    HRESULT STDMETHODCALLTYPE IsLost() override;
    HRESULT STDMETHODCALLTYPE Restore() override;
    HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) override;
    HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) override;
    HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) override;
    HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) override;
    HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) override;

    // ---- for the DirectDraw object, the blitter, GDI and the screen (lock held)
    DirectDrawImpl* owner = nullptr;  // null once the DirectDraw object is gone
    bool primary = false;
    DWORD caps = 0;  // as GetCaps reports them
    bool videoMemory = false;
    bool lost = false;
    DWORD width = 0;
    DWORD height = 0;
    LONG pitch = 0;
    DDPIXELFORMAT format{};
    BYTE* bits = nullptr;
    DisplayMode createdMode{};
    DDPIXELFORMAT createdFormat{};
    bool hasKey = false;
    DDCOLORKEY key{};  // low..high, equal for a single colour
    bool locked = false;
    bool lockReadOnly = false;
    RECT lockRect{};
    HDC dc = nullptr;
    ClipperImpl* clipper = nullptr;
    PaletteImpl* palette = nullptr;
    std::uint64_t paletteSerial = 0;  // when the palette was attached
    std::uint64_t videoBytes = 0;     // budget held

    RECT Bounds() const { return RECT{0, 0, LONG(width), LONG(height)}; }
    BYTE* PixelAt(LONG x, LONG y) const { return bits + std::ptrdiff_t(y) * pitch + std::ptrdiff_t(x) * (format.dwRGBBitCount / 8); }
    // The DirectDraw object went away: lost for good, memory and budget returned.
    void Orphan();
    const std::shared_ptr<ScreenBuffer>& Screen() const { return screen_; }

private:
    SurfaceImpl() = default;
    HRESULT BltCore(const RECT* destRect, SurfaceImpl* source, const RECT* sourceRect, DWORD flags,
                    const DDBLTFX* fx, bool useClipper);
    void FillDescription(DDSURFACEDESC2* description) const;
    void ReleasePixels();

    std::unique_ptr<BYTE[]> ownBits_;
    std::shared_ptr<ScreenBuffer> screen_;
};

SurfaceImpl* AsSurface(IDirectDrawSurface4* surface);

// Every live surface, in creation order. Lock held.
const std::vector<SurfaceImpl*>& AllSurfaces();

// The palette the screen shows in the 8-bit mode: the one attached last to a
// primary surface on the current screen, else the system palette. Lock held.
const PALETTEENTRY* ScreenPalette();

// Validates and clips rectangles for blits and locks.
bool RectInside(const RECT& r, const RECT& bounds);

}  // namespace kgr::platform
