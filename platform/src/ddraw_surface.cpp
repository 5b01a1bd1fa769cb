// Surfaces: creation and placement, reference counting, descriptions, colour
// keys, loss and restoration, locks, DCs, clippers and palettes.
#include "ddraw_surface.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "ddraw_object.h"
#include "display.h"
#include "gdi_dc.h"
#include "pixel_format.h"

namespace kgr::platform {
namespace {

// Implements the life of a software surface, whose pixels are its own or a share of the screen
// buffer. Create registers each finished surface in one list, which mode loss, palette lookup and
// the DirectDraw object walk. Methods check their arguments, then work under the recursive state
// lock; those that change the screen notify it after leaving their locked block. A lock and a DC
// exclude each other, and both stop Restore. A lost surface refuses new locks and DCs until
// restored, and an orphaned one stays lost.
std::lock_guard<std::recursive_mutex> Guard() { return std::lock_guard<std::recursive_mutex>(StateLock()); }

// Holds plain pointers and no references: Create adds a surface and the destructor removes it, so
// an entry never keeps a surface alive.
std::vector<SurfaceImpl*>& Registry() {
    static std::vector<SurfaceImpl*> surfaces;
    return surfaces;
}

// Counts from 1, leaving 0 for a surface that has had no SetPalette call. The counter is not
// atomic, so call it with the state lock held.
std::uint64_t NextPaletteSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// Contents a restored video-memory surface has: noise, so that code which
// forgets to redraw after a loss shows it at once.
void FillGarbage(BYTE* bits, LONG pitch, DWORD rowBytes, DWORD height) {
    // The shifts and XORs below would turn a zero state into zero for good, so the seed must not
    // be 0. Being fixed, it gives the same noise on every run.
    std::uint32_t x = 0x9E3779B9u;
    for (DWORD y = 0; y < height; ++y) {
        BYTE* row = bits + std::ptrdiff_t(y) * pitch;
        for (DWORD i = 0; i < rowBytes; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            row[i] = BYTE(x >> 24);
        }
    }
}

// Caps are rebuilt from where the surface ended up, not from the request. A plain off-screen
// surface that found no video budget therefore reports DDSCAPS_SYSTEMMEMORY.
DWORD KnownCaps(bool primary, bool video) {
    if (primary) return DDSCAPS_PRIMARYSURFACE | DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM;
    return DDSCAPS_OFFSCREENPLAIN | (video ? DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM : DDSCAPS_SYSTEMMEMORY);
}

}  // namespace

// Right and bottom are exclusive, so a rectangle equal to the bounds passes, while an empty one
// such as left 10, right 10 fails.
bool RectInside(const RECT& r, const RECT& b) {
    return r.left < r.right && r.top < r.bottom && r.left >= b.left && r.top >= b.top && r.right <= b.right &&
           r.bottom <= b.bottom;
}

const std::vector<SurfaceImpl*>& AllSurfaces() { return Registry(); }

// Gives null for a null pointer and for an object that is not a SurfaceImpl.
SurfaceImpl* AsSurface(IDirectDrawSurface4* surface) { return dynamic_cast<SurfaceImpl*>(surface); }

HRESULT SurfaceImpl::Create(DirectDrawImpl* owner, const DDSURFACEDESC2& d, SurfaceImpl** out) {
    auto lock = Guard();
    // Until the final release() the unique_ptr owns the surface, so an early return runs the
    // destructor, which copes with a surface that is not yet registered.
    std::unique_ptr<SurfaceImpl> s(new SurfaceImpl());
    s->owner = owner;
    // Restore compares against this mode and format, and refuses with DDERR_WRONGMODE while the
    // display differs.
    s->createdMode = CurrentDisplayMode();
    s->createdFormat = DisplayPixelFormat();
    DWORD requested = d.ddsCaps.dwCaps;
    if (requested & DDSCAPS_PRIMARYSURFACE) {
        // The shared pointer keeps this buffer alive after a mode change replaces the current one,
        // so the raw bits pointer taken from it stays valid.
        s->screen_ = CurrentScreenBuffer();
        if (!s->screen_) return DDERR_OUTOFMEMORY;
        s->primary = true;
        s->videoMemory = true;
        s->width = s->screen_->mode.width;
        s->height = s->screen_->mode.height;
        s->format = s->screen_->format;
        s->pitch = s->screen_->pitch;
        s->bits = s->screen_->bits.get();
    } else {
        s->width = d.dwWidth;
        s->height = d.dwHeight;
        s->format = d.ddpfPixelFormat;
        // Rounded up to 4 bytes: 5 pixels of 3 bytes give (15 + 3) & ~3 = 16.
        s->pitch = LONG((d.dwWidth * BytesPerPixel(s->format) + 3) & ~3u);
        std::uint64_t size = std::uint64_t(s->pitch) * d.dwHeight;
        bool wantsSystem = (requested & DDSCAPS_SYSTEMMEMORY) != 0;
        bool wantsVideo = (requested & (DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM)) != 0;
        // Video memory is a budget, while the pixels always come from the heap. Without a stated
        // preference, a surface falls back to system memory when the budget is short; one that
        // asked for video memory fails instead.
        if (!wantsSystem && ReserveVideoMemory(size)) {
            s->videoMemory = true;
            s->videoBytes = size;
        } else if (wantsVideo) {
            return DDERR_OUTOFVIDEOMEMORY;
        }
        // The trailing parentheses zero the pixels, so a new surface starts at value 0 throughout.
        s->ownBits_.reset(new (std::nothrow) BYTE[size]());
        if (!s->ownBits_) {
            ReturnVideoMemory(s->videoBytes);
            // Cleared so that the destructor, which runs on this return, does not give the same
            // budget back twice.
            s->videoBytes = 0;
            return DDERR_OUTOFMEMORY;
        }
        s->bits = s->ownBits_.get();
    }
    s->caps = KnownCaps(s->primary, s->videoMemory);
    if (d.dwFlags & DDSD_CKSRCBLT) {
        DWORD mask = DepthMask(s->format.dwRGBBitCount);
        s->hasKey = true;
        s->key.dwColorSpaceLowValue = d.ddckCKSrcBlt.dwColorSpaceLowValue & mask;
        // A high value below the low one is raised to it: 5 and 0 become the single key 5..5.
        // SetColorKey refuses such a range instead.
        s->key.dwColorSpaceHighValue =
            std::max(d.ddckCKSrcBlt.dwColorSpaceHighValue & mask, s->key.dwColorSpaceLowValue);
    }
    // Registered only when complete, and before release(), so the surface is still owned if
    // growing the list throws.
    Registry().push_back(s.get());
    *out = s.release();
    return DD_OK;
}

// After Orphan the budget count is 0 and both attachments are null, so nothing is given back
// twice.
SurfaceImpl::~SurfaceImpl() {
    auto lock = Guard();
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    if (videoBytes) ReturnVideoMemory(videoBytes);
    if (dc) DestroySurfaceDC(dc, nullptr);
    if (clipper) clipper->Release();
    if (palette) palette->Release();
}

void SurfaceImpl::Orphan() {
    // Releasing the DirectDraw object takes the surface's memory and
    // attachments with it. The object itself lives on, lost for good, until its
    // last reference goes: a stale pointer then fails cleanly instead of
    // touching freed memory.
    owner = nullptr;
    // With no owner, Restore returns DDERR_INVALIDOBJECT, so this flag is never cleared again.
    lost = true;
    if (videoBytes) ReturnVideoMemory(videoBytes);
    videoBytes = 0;
    if (clipper) clipper->Release();
    clipper = nullptr;
    if (palette) palette->Release();
    palette = nullptr;
    if (!locked) ReleasePixels();  // a held lock keeps them until Unlock
}

// Drops only this surface's share of a screen buffer. Must not run while a caller holds a lock,
// since the pointer from Lock leads into this memory.
void SurfaceImpl::ReleasePixels() {
    bits = nullptr;
    ownBits_.reset();
    screen_.reset();
}

void SurfaceImpl::FillDescription(DDSURFACEDESC2* d) const {
    *d = DDSURFACEDESC2{};
    d->dwSize = sizeof(DDSURFACEDESC2);
    d->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    d->dwWidth = width;
    d->dwHeight = height;
    d->lPitch = pitch;
    d->ddpfPixelFormat = format;
    d->ddsCaps.dwCaps = caps;
    if (hasKey) {
        d->dwFlags |= DDSD_CKSRCBLT;
        d->ddckCKSrcBlt = key;
    }
}

HRESULT SurfaceImpl::GetSurfaceDesc(LPDDSURFACEDESC2 description) {
    if (!description || description->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    FillDescription(description);
    return DD_OK;
}

HRESULT SurfaceImpl::GetPixelFormat(LPDDPIXELFORMAT out) {
    if (!out) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    *out = format;
    return DD_OK;
}

HRESULT SurfaceImpl::GetCaps(DDSCAPS2* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    *out = DDSCAPS2{caps, 0, 0, 0};
    return DD_OK;
}

HRESULT SurfaceImpl::SetColorKey(DWORD flags, LPDDCOLORKEY newKey) {
    // Only source keys are kept. Asking for a destination or overlay key gives DDERR_UNSUPPORTED,
    // even when combined with DDCKEY_SRCBLT.
    if ((flags & DDCKEY_SRCBLT) == 0 || (flags & ~DWORD(DDCKEY_SRCBLT | DDCKEY_COLORSPACE)) != 0)
        return (flags & (DDCKEY_DESTBLT | DDCKEY_DESTOVERLAY | DDCKEY_SRCOVERLAY)) ? DDERR_UNSUPPORTED
                                                                                   : DDERR_INVALIDPARAMS;
    auto lock = Guard();
    // A null key removes the current one.
    if (!newKey) {
        hasKey = false;
        key = DDCOLORKEY{};
        return DD_OK;
    }
    DWORD mask = DepthMask(format.dwRGBBitCount);
    DWORD low = newKey->dwColorSpaceLowValue & mask;
    // Without DDCKEY_COLORSPACE the high value is ignored: 10 and 20 give the key 10..10, and with
    // the flag 10..20.
    DWORD high = (flags & DDCKEY_COLORSPACE) ? newKey->dwColorSpaceHighValue & mask : low;
    if (high < low) return DDERR_INVALIDPARAMS;
    hasKey = true;
    key = DDCOLORKEY{low, high};
    return DD_OK;
}

HRESULT SurfaceImpl::GetColorKey(DWORD flags, LPDDCOLORKEY out) {
    if (!out || flags != DDCKEY_SRCBLT) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    if (!hasKey) return DDERR_NOCOLORKEY;
    *out = key;
    return DD_OK;
}

HRESULT SurfaceImpl::IsLost() {
    auto lock = Guard();
    return lost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT SurfaceImpl::Restore() {
    auto lock = Guard();
    if (!lost) return DD_OK;
    if (!owner) return DDERR_INVALIDOBJECT;
    if (locked || dc) return DDERR_SURFACEBUSY;
    DisplayMode mode = CurrentDisplayMode();
    if (!(mode == createdMode) || !SameFormat(DisplayPixelFormat(), createdFormat)) return DDERR_WRONGMODE;
    if (primary) {
        // The screen may have been replaced by a mode change and back.
        std::shared_ptr<ScreenBuffer> screen = CurrentScreenBuffer();
        if (!screen) return DDERR_OUTOFMEMORY;
        screen_ = std::move(screen);
        bits = screen_->bits.get();
        pitch = screen_->pitch;
    } else if (videoMemory) {
        // Surfaces in system memory skip this and keep their old pixels.
        FillGarbage(bits, pitch, width * BytesPerPixel(format), height);
    }
    lost = false;
    return DD_OK;
}

// The description covers the whole surface, but lpSurface points at the corner of the requested
// rectangle. With a pitch of 2560 and 4-byte pixels, a rectangle at (10, 2) starts 2 * 2560 + 10 *
// 4 = 5160 bytes in. The state lock is dropped on return; the locked flag is what marks the
// surface as busy.
HRESULT SurfaceImpl::Lock(LPRECT rect, LPDDSURFACEDESC2 description, DWORD flags, HANDLE) {
    if (!description || description->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    if (lost) return DDERR_SURFACELOST;
    // One lock at a time; DDLOCK_WAIT cannot help since nothing here finishes later.
    if (locked || dc) return DDERR_SURFACEBUSY;
    RECT r = rect ? *rect : Bounds();
    if (!RectInside(r, Bounds())) return DDERR_INVALIDRECT;
    FillDescription(description);
    description->dwFlags |= DDSD_LPSURFACE;
    description->lpSurface = PixelAt(r.left, r.top);
    locked = true;
    lockReadOnly = (flags & DDLOCK_READONLY) != 0;
    lockRect = r;
    return DD_OK;
}

// The argument is ignored; the area recorded by Lock is what gets reported. Loss is not checked,
// so a surface lost while locked can still be unlocked.
HRESULT SurfaceImpl::Unlock(LPRECT) {
    RECT changed;
    bool notify;
    {
        auto lock = Guard();
        if (!locked) return DDERR_NOTLOCKED;
        locked = false;
        // Orphan left the pixels in place for the holder of this lock, so they are freed here.
        if (!owner) {
            ReleasePixels();
            return DD_OK;
        }
        changed = lockRect;
        notify = primary && !lockReadOnly;
    }
    if (notify) NotifyScreenChanged(&changed);
    return DD_OK;
}

HRESULT SurfaceImpl::SetClipper(LPDIRECTDRAWCLIPPER newClipper) {
    ClipperImpl* c = nullptr;
    if (newClipper && !(c = AsClipper(newClipper))) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    // Adding the new reference before dropping the old one matters when the same clipper is
    // attached again and this surface holds its last reference.
    if (c) c->AddRef();
    if (clipper) clipper->Release();
    clipper = c;
    return DD_OK;
}

HRESULT SurfaceImpl::GetClipper(LPDIRECTDRAWCLIPPER* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    *out = clipper;
    if (!clipper) return DDERR_NOCLIPPERATTACHED;
    clipper->AddRef();
    return DD_OK;
}

HRESULT SurfaceImpl::SetPalette(LPDIRECTDRAWPALETTE newPalette) {
    PaletteImpl* p = nullptr;
    if (newPalette && !(p = AsPalette(newPalette))) return DDERR_INVALIDPARAMS;
    bool notify;
    {
        auto lock = Guard();
        if (!IsPalettized(format)) return DDERR_NOTPALETTIZED;
        if (p) p->AddRef();
        if (palette) palette->Release();
        palette = p;
        // Renewed on every call, even for the same palette, so that this surface moves to the
        // front in ScreenPalette.
        paletteSerial = NextPaletteSerial();
        notify = primary;
    }
    if (notify) NotifyScreenChanged(nullptr);
    return DD_OK;
}

HRESULT SurfaceImpl::GetPalette(LPDIRECTDRAWPALETTE* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    *out = nullptr;
    if (!IsPalettized(format)) return DDERR_NOTPALETTIZED;
    if (!palette) return DDERR_NOPALETTEATTACHED;
    palette->AddRef();
    *out = palette;
    return DD_OK;
}

HRESULT SurfaceImpl::GetDC(HDC* out) {
    if (!out) return DDERR_INVALIDPARAMS;
    auto lock = Guard();
    *out = nullptr;
    if (lost) return DDERR_SURFACELOST;
    if (dc) return DDERR_DCALREADYCREATED;
    if (locked) return DDERR_SURFACEBUSY;
    // The handle is kept until ReleaseDC, and while it is set Lock and Restore answer
    // DDERR_SURFACEBUSY.
    dc = CreateSurfaceDC(this);
    if (!dc) return DDERR_CANTCREATEDC;
    *out = dc;
    return DD_OK;
}

HRESULT SurfaceImpl::ReleaseDC(HDC handle) {
    RECT drawn{};
    bool any;
    bool notify;
    {
        auto lock = Guard();
        if (!dc) return DDERR_NODC;
        if (handle != dc) return DDERR_INVALIDPARAMS;
        any = DestroySurfaceDC(dc, &drawn);
        dc = nullptr;
        notify = primary;
    }
    if (notify) NotifyScreenChanged(any ? &drawn : nullptr);
    return DD_OK;
}

// Comparing buffers leaves out a primary that still holds the screen of an earlier mode. Among the
// rest the highest serial wins, so 7 beats 3. The result points into the palette itself, so it is
// good only while the caller keeps the state lock.
const PALETTEENTRY* ScreenPalette() {
    auto lock = Guard();
    std::shared_ptr<ScreenBuffer> screen = CurrentScreenBuffer();
    const SurfaceImpl* best = nullptr;
    for (const SurfaceImpl* s : Registry())
        if (s->primary && s->palette && s->Screen() == screen && (!best || s->paletteSerial > best->paletteSerial))
            best = s;
    return best ? best->palette->Entries() : DefaultSystemPalette();
}

// Only sets the flag: memory, budget, locks and DCs stay as they are, so a pointer obtained from
// Lock remains usable until Unlock.
void LoseAllSurfaces() {
    auto lock = Guard();
    for (SurfaceImpl* s : Registry()) s->lost = true;
}

}  // namespace kgr::platform

KGRAPI void kgrLoseAllSurfaces() { kgr::platform::LoseAllSurfaces(); }
