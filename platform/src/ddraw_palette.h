// IDirectDrawPalette: 256 colours of an 8-bit surface.
#pragma once

#include "ddraw_com.h"

namespace kgr::platform {

class PaletteImpl final : public ComObject<PaletteImpl, IDirectDrawPalette> {
public:
    PaletteImpl(DWORD caps, const PALETTEENTRY* entries);

    HRESULT STDMETHODCALLTYPE GetCaps(LPDWORD caps) override;
    HRESULT STDMETHODCALLTYPE GetEntries(DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries) override;
    HRESULT STDMETHODCALLTYPE SetEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries) override;

    // Read with the state lock held.
    const PALETTEENTRY* Entries() const { return entries_; }

private:
    DWORD caps_;
    PALETTEENTRY entries_[256];
};

// Our palette behind an interface pointer, or null for a foreign one.
PaletteImpl* AsPalette(IDirectDrawPalette* palette);

}  // namespace kgr::platform
