// DirectDrawCreate and the DirectDraw object.
#include "ddraw_object.h"

#include <algorithm>
#include <mutex>

#include "ddraw_clipper.h"
#include "ddraw_palette.h"
#include "ddraw_surface.h"
#include "display.h"
#include "pixel_format.h"

// The well-known identity of IUnknown. Weak, so that another part of the
// library may define the same constant without a clash.
extern "C" __attribute__((visibility("default"), weak)) const IID IID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
KGRAPI const IID IID_IDirectDraw = {0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
KGRAPI const IID IID_IDirectDraw4 = {0x9C59509A, 0x39BD, 0x11D1, {0x8C, 0x4A, 0x00, 0xC0, 0x4F, 0xD9, 0x30, 0xC5}};
KGRAPI const IID IID_IDirectDrawSurface4 = {0x0B2B8630, 0xAD35, 0x11D0,
                                            {0x8E, 0xA6, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
KGRAPI const IID IID_IDirectDrawClipper = {0x6C14DB85, 0xA733, 0x11CE,
                                           {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
KGRAPI const IID IID_IDirectDrawPalette = {0x6C14DB84, 0xA733, 0x11CE,
                                           {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

namespace kgr::platform {
namespace {

constexpr DWORD kMaxSurfaceSide = 16384;

// Bind the result to a named local: an unnamed guard would unlock at the end of its own statement.
// lock_guard cannot be moved, so returning it relies on C++17 building it directly in the caller.
// The mutex is recursive, which lets CreateSurface and RestoreAllSurfaces hold it while the
// surface code they call takes it again.
std::lock_guard<std::recursive_mutex> Guard() { return std::lock_guard<std::recursive_mutex>(StateLock()); }

DDSURFACEDESC2 ModeDescription(const DisplayMode& m, const DDPIXELFORMAT& format) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(DDSURFACEDESC2);
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    d.dwWidth = m.width;
    d.dwHeight = m.height;
    // Rows are rounded up to a multiple of 4 bytes: 1366 pixels at 8 bits give (1366 + 3) & ~3 =
    // 1368.
    d.lPitch = LONG((m.width * (m.bitsPerPixel / 8) + 3) & ~3u);
    d.dwRefreshRate = 60;
    d.ddpfPixelFormat = format;
    return d;
}

}  // namespace

// Surfaces keep only a plain pointer to their owner, so each one made here must be cut loose
// before this object goes. Orphan leaves the surface list unchanged, which keeps the loop's
// iterators valid.
DirectDrawImpl::~DirectDrawImpl() {
    auto lock = Guard();
    for (SurfaceImpl* s : AllSurfaces())
        if (s->owner == this) s->Orphan();
}

HRESULT DirectDrawImpl::SetCooperativeLevel(HWND window, DWORD flags) {
    // Only the normal (windowed) level exists: full screen is a mode change plus
    // a borderless window.
    if ((flags & DDSCL_NORMAL) == 0 || (flags & (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)) != 0) return DDERR_INVALIDPARAMS;
    if (window && !IsWindow(window)) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    window_ = window;
    // Creating a primary surface is refused until this has been set. A null window is accepted and
    // sets it too.
    cooperativeLevelSet_ = true;
    return DD_OK;
}

HRESULT DirectDrawImpl::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) {
    if (!clipper) return DDERR_INVALIDPARAMS;
    *clipper = nullptr;
    if (flags != 0 || outer) return DDERR_INVALIDPARAMS;
    *clipper = new ClipperImpl();
    return DD_OK;
}

HRESULT DirectDrawImpl::CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                      IUnknown* outer) {
    if (!palette) return DDERR_INVALIDPARAMS;
    *palette = nullptr;
    if (!entries || outer) return DDERR_INVALIDPARAMS;
    // Tested ahead of the general mask so that these known but unsupported kinds get their own
    // error: DDPCAPS_8BIT with DDPCAPS_4BIT returns DDERR_UNSUPPORTED, not DDERR_INVALIDPARAMS.
    if (flags & (DDPCAPS_4BIT | DDPCAPS_8BITENTRIES)) return DDERR_UNSUPPORTED;
    constexpr DWORD known = DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_PRIMARYSURFACE;
    if ((flags & DDPCAPS_8BIT) == 0 || (flags & ~known) != 0) return DDERR_INVALIDPARAMS;
    *palette = new PaletteImpl(flags, entries);
    return DD_OK;
}

// Checks the request and fills in the pixel format, then leaves memory and registration to
// SurfaceImpl::Create. The output pointer is cleared first, so a later failure leaves it null.
HRESULT DirectDrawImpl::CreateSurface(LPDDSURFACEDESC2 description, LPDIRECTDRAWSURFACE4* surface, IUnknown* outer) {
    if (!surface) return DDERR_INVALIDPARAMS;
    *surface = nullptr;
    if (!description || description->dwSize != sizeof(DDSURFACEDESC2) || outer) return DDERR_INVALIDPARAMS;
    // Work on a copy: the caps and pixel format are normalised below, and the caller's description
    // must stay as it was.
    DDSURFACEDESC2 d = *description;
    DWORD caps = (d.dwFlags & DDSD_CAPS) ? d.ddsCaps.dwCaps : 0;
    constexpr DWORD knownCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PRIMARYSURFACE | DDSCAPS_SYSTEMMEMORY |
                                DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    if (caps & ~knownCaps) return DDERR_INVALIDCAPS;
    // A surface cannot be asked to live in both memories. Naming neither is fine, and
    // SurfaceImpl::Create then chooses.
    if ((caps & DDSCAPS_SYSTEMMEMORY) && (caps & (DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM)))
        return DDERR_INVALIDCAPS;

    // Held through SurfaceImpl::Create, so no second primary can slip in between the search below
    // and the registration of the new one.
    auto lock = Guard();
    if (caps & DDSCAPS_PRIMARYSURFACE) {
        if (caps & DDSCAPS_OFFSCREENPLAIN) return DDERR_INVALIDCAPS;
        // A primary takes its size and format from the current screen buffer, so the caller may
        // not give them.
        if (d.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT)) return DDERR_INVALIDPARAMS;
        if (!cooperativeLevelSet_) return DDERR_NOCOOPERATIVELEVELSET;
        // The limit is one primary for each DirectDraw object, not one overall. A lost primary
        // still counts until it is destroyed.
        for (SurfaceImpl* s : AllSurfaces())
            if (s->owner == this && s->primary) return DDERR_PRIMARYSURFACEALREADYEXISTS;
    } else {
        if ((d.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT)) != (DDSD_WIDTH | DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
        // The upper limit also keeps the later pitch arithmetic within 32 bits: 16384 pixels of 4
        // bytes make a row of 65536 bytes.
        if (d.dwWidth < 1 || d.dwWidth > kMaxSurfaceSide || d.dwHeight < 1 || d.dwHeight > kMaxSurfaceSide)
            return DDERR_INVALIDPARAMS;
        if (d.dwFlags & DDSD_PIXELFORMAT) {
            const DDPIXELFORMAT& f = d.ddpfPixelFormat;
            // The green mask tells the two 16-bit layouts apart: 0x03E0 selects 5-5-5. The
            // caller's format must then match the canonical one for its depth, and that canonical
            // copy is what the surface stores.
            DDPIXELFORMAT canonical = PixelFormatFor(f.dwRGBBitCount, f.dwGBitMask == 0x03E0);
            bool supported = (f.dwRGBBitCount == 8 || f.dwRGBBitCount == 16 || f.dwRGBBitCount == 24 ||
                              f.dwRGBBitCount == 32) &&
                             SameFormat(f, canonical) && f.dwRGBAlphaBitMask == 0 &&
                             (f.dwFlags & ~DWORD(DDPF_RGB | DDPF_PALETTEINDEXED8)) == 0;
            if (!supported) return DDERR_INVALIDPIXELFORMAT;
            d.ddpfPixelFormat = canonical;
        } else {
            // With no format given, an off-screen surface follows the display.
            d.ddpfPixelFormat = DisplayPixelFormat();
        }
    }
    d.ddsCaps.dwCaps = caps;
    SurfaceImpl* made = nullptr;
    HRESULT hr = SurfaceImpl::Create(this, d, &made);
    if (FAILED(hr)) return hr;
    *surface = made;
    return DD_OK;
}

HRESULT DirectDrawImpl::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 description, LPVOID context,
                                         LPDDENUMMODESCALLBACK2 callback) {
    if (!callback || (flags & ~DWORD(DDEDM_REFRESHRATES))) return DDERR_INVALIDPARAMS;
    if (description && description->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    // The modes and the 5-5-5 setting are taken once, so changes made by the callback do not alter
    // the list being walked.
    std::vector<DisplayMode> modes = OfferedModes();
    bool rgb555 = Rgb555Setting();
    // The callback runs without the lock: it may call back into DirectDraw.
    for (const DisplayMode& m : modes) {
        if (description) {
            if ((description->dwFlags & DDSD_WIDTH) && description->dwWidth != m.width) continue;
            if ((description->dwFlags & DDSD_HEIGHT) && description->dwHeight != m.height) continue;
            // Only the depth is compared, not the masks, so a 16-bit filter matches whichever
            // 16-bit layout is in force.
            if ((description->dwFlags & DDSD_PIXELFORMAT) &&
                description->ddpfPixelFormat.dwRGBBitCount != m.bitsPerPixel)
                continue;
        }
        DDSURFACEDESC2 d = ModeDescription(m, PixelFormatFor(m.bitsPerPixel, rgb555));
        // Stopping early is a normal end, and the caller still gets DD_OK.
        if (callback(&d, context) == DDENUMRET_CANCEL) break;
    }
    return DD_OK;
}

HRESULT DirectDrawImpl::GetDisplayMode(LPDDSURFACEDESC2 description) {
    if (!description || description->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    *description = ModeDescription(CurrentDisplayMode(), DisplayPixelFormat());
    return DD_OK;
}

// Tries every surface of this object even after a failure and returns the first error met, so one
// busy surface does not keep the others lost.
HRESULT DirectDrawImpl::RestoreAllSurfaces() {
    auto lock = Guard();
    HRESULT result = DD_OK;
    // Loops over a copy of the list, so the walk does not depend on the registry staying unchanged
    // while surfaces are restored.
    for (SurfaceImpl* s : std::vector<SurfaceImpl*>(AllSurfaces())) {
        if (s->owner != this) continue;
        HRESULT hr = s->Restore();
        if (FAILED(hr) && result == DD_OK) result = hr;
    }
    return result;
}

HRESULT DirectDrawImpl::GetAvailableVidMem(DDSCAPS2*, LPDWORD total, LPDWORD free) {
    if (!total && !free) return DDERR_INVALIDPARAMS;
    if (total) *total = kgrGetVideoMemoryBudget();
    // The free figure is 64-bit and is capped rather than cut: 5 GiB reports as 0xFFFFFFFF instead
    // of wrapping to 1 GiB.
    if (free) *free = DWORD(std::min<std::uint64_t>(FreeVideoMemory(), 0xFFFFFFFFull));
    return DD_OK;
}

}  // namespace kgr::platform

using namespace kgr::platform;

// Creates only the default device, so any GUID is refused, as is aggregation. IDirectDraw4 is
// reached from the returned object through QueryInterface.
KGRAPI HRESULT DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer) {
    if (!directDraw) return DDERR_INVALIDPARAMS;
    *directDraw = nullptr;
    if (guid) return DDERR_INVALIDPARAMS;
    if (outer) return DDERR_INVALIDPARAMS;
    *directDraw = new DirectDrawImpl();
    return DD_OK;
}
