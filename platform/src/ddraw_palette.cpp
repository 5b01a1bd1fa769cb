// Palettes of 8-bit surfaces.
#include "ddraw_palette.h"

#include <cstring>
#include <mutex>

#include "ddraw_surface.h"
#include "platform_internal.h"

namespace kgr::platform {

// Keeps a private copy of 256 colours, so the caller's array must hold that many and may be freed
// afterwards. Colours are read and changed under the state lock, and a change to a palette
// attached to a primary surface triggers a screen update.
PaletteImpl::PaletteImpl(DWORD caps, const PALETTEENTRY* entries) : caps_(caps) {
    std::memcpy(entries_, entries, sizeof(entries_));
}

PaletteImpl* AsPalette(IDirectDrawPalette* palette) { return dynamic_cast<PaletteImpl*>(palette); }

HRESULT PaletteImpl::GetCaps(LPDWORD caps) {
    if (!caps) return DDERR_INVALIDPARAMS;
    *caps = caps_;
    return DD_OK;
}

HRESULT PaletteImpl::GetEntries(DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries) {
    // Testing the base first keeps 256 - base from wrapping, and subtracting avoids an overflowing
    // sum: base 250 with count 10 fails because 10 > 6.
    if (flags != 0 || !entries || base > 256 || count > 256 - base) return DDERR_INVALIDPARAMS;
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    std::memcpy(entries, entries_ + base, count * sizeof(PALETTEENTRY));
    return DD_OK;
}

HRESULT PaletteImpl::SetEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries) {
    if (flags != 0 || !entries || start > 256 || count > 256 - start) return DDERR_INVALIDPARAMS;
    bool onScreen = false;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        std::memcpy(entries_ + start, entries, count * sizeof(PALETTEENTRY));
        for (const SurfaceImpl* s : AllSurfaces())
            if (s->primary && s->palette == this) onScreen = true;
    }
    if (onScreen) NotifyScreenChanged(nullptr);
    return DD_OK;
}

}  // namespace kgr::platform
