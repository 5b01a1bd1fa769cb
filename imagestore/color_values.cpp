#include "imagestore/color_values.h"

#include <cstring>

#include "display/view_state.h"
#include "imagestore/surface_guards.h"

namespace {

constexpr DWORD kNoColor = 0xFFFFFFFF;

// The bytes of pixel (0, 0) as they lie in memory; kept raw so that putting
// them back is exact even for bits GDI does not see (the spare bit of 5-5-5,
// the fourth byte of 32-bit pixels).
struct SavedPixel {
    bool valid = false;
    std::size_t size = 0;
    BYTE bytes[4] = {};
};

// Kept within 1 to 4 so that copies fit SavedPixel::bytes and a DWORD; 24 bits give 3.
std::size_t PixelBytes(const DDSURFACEDESC2& desc) {
    std::size_t n = desc.ddpfPixelFormat.dwRGBBitCount / 8;
    if (n < 1) return 1;
    return n > 4 ? 4 : n;
}

// The whole surface, locked again while it is still drawing.
struct WholeLock : SurfaceLock {
    WholeLock(IDirectDrawSurface4* surface, DWORD flags) : SurfaceLock(surface, nullptr, flags, true) {}
};

SavedPixel SaveOrigin(IDirectDrawSurface4* surface) {
    SavedPixel saved;
    WholeLock lock(surface, DDLOCK_WAIT);
    if (!lock.Locked()) return saved;
    const DDSURFACEDESC2& desc = lock.Desc();
    if (desc.lpSurface) {
        saved.size = PixelBytes(desc);
        std::memcpy(saved.bytes, desc.lpSurface, saved.size);
        saved.valid = true;
    }
    return saved;
}

void RestoreOrigin(IDirectDrawSurface4* surface, const SavedPixel& saved) {
    if (!saved.valid) return;
    WholeLock lock(surface, DDLOCK_WAIT);
    if (!lock.Locked()) return;
    const DDSURFACEDESC2& desc = lock.Desc();
    if (desc.lpSurface && PixelBytes(desc) == saved.size) std::memcpy(desc.lpSurface, saved.bytes, saved.size);
}

bool HasDirectColorBack(const ViewState& gs) { return gs.m_lpBack && gs.m_ddpf.dwRGBBitCount >= 16; }

}  // namespace

DWORD ColorToPixel(ViewState& gs, COLORREF color) {
    if (!HasDirectColorBack(gs)) return 0;
    IDirectDrawSurface4* back = gs.m_lpBack;
    const SavedPixel saved = color != kNoColor ? SaveOrigin(back) : SavedPixel{};

    if (color != kNoColor) {
        SurfaceDC dc(back);
        if (dc) SetPixel(dc.Get(), 0, 0, color);
    }

    DWORD result = kNoColor;
    if (WholeLock lock(back, 0); lock.Locked()) {
        const DDSURFACEDESC2& desc = lock.Desc();
        if (desc.lpSurface) {
            // Only the pixel's own bytes are read: a narrow surface may hold
            // fewer than four bytes in its first row.
            DWORD word = 0;
            std::memcpy(&word, desc.lpSurface, PixelBytes(desc));
            const DWORD bits = gs.m_ddpf.dwRGBBitCount;
            result = bits < 32 ? (word & ((DWORD(1) << bits) - 1)) : word;
        }
    }

    RestoreOrigin(back, saved);
    return result;
}

COLORREF PixelToColor(ViewState& gs, DWORD value) {
    if (!HasDirectColorBack(gs)) return 0;
    IDirectDrawSurface4* back = gs.m_lpBack;
    const SavedPixel saved = SaveOrigin(back);

    if (WholeLock lock(back, DDLOCK_WAIT); lock.Locked()) {
        const DDSURFACEDESC2& desc = lock.Desc();
        if (desc.lpSurface) {
            // 2 bytes at 16 bits, the low three (lowest first) at 24, all four at 32.
            BYTE bytes[4] = {BYTE(value), BYTE(value >> 8), BYTE(value >> 16), BYTE(value >> 24)};
            std::memcpy(desc.lpSurface, bytes, PixelBytes(desc));
        }
    }

    COLORREF result = 0;
    if (SurfaceDC dc(back); dc) result = GetPixel(dc.Get(), 0, 0);
    RestoreOrigin(back, saved);
    return result;
}

COLORREF ValueToColor(ViewState& gs, DWORD value) {
    if (gs.m_nColorBits == 8) {
        PALETTEENTRY entry{};
        if (value > 255 || !gs.m_lpPalette || gs.m_lpPalette->GetEntries(0, value, 1, &entry) != DD_OK) return 0;
        return RGB(entry.peRed, entry.peGreen, entry.peBlue);
    }
    return PixelToColor(gs, value);
}
