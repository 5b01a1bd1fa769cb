/*
 * Reads and writes surface pixels through a short-lived lock and turns raw values into colours.
 * Each surface function builds its own Locked, which locks in its constructor, checks coordinates
 * and unlocks in its destructor, so no lock outlives a call. SurfaceRgb then splits a value by the
 * surface's channel masks or looks it up in a palette; WindowPixel takes no surface and reads the
 * screen instead. Errors are non-fatal test failures, so callers still get a value back.
 */
#include "pixels.h"

#include <cstring>

#include <gtest/gtest.h>
#include <kgrwin/kgrplatform.h>

namespace kgrtest {

void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

namespace {

constexpr DWORD kUnread = 0xDEADBEEF;

// The whole surface locked for the life of the object.
struct Locked {
    IDirectDrawSurface4* surface;
    DDSURFACEDESC2 desc{};
    bool ok = false;
    explicit Locked(IDirectDrawSurface4* s) : surface(s) {
        desc.dwSize = sizeof desc;
        ok = s && s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) == DD_OK && desc.lpSurface;
        if (!ok) ADD_FAILURE() << "cannot lock the surface";
    }
    // Unlocks only what the constructor locked; a null surface never reaches Unlock.
    ~Locked() {
        if (ok) surface->Unlock(nullptr);
    }
    std::size_t Bytes() const { return desc.ddpfPixelFormat.dwRGBBitCount / 8; }
    bool Inside(int x, int y) const {
        const bool inside = x >= 0 && y >= 0 && DWORD(x) < desc.dwWidth && DWORD(y) < desc.dwHeight;
        if (!inside) ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the surface";
        return inside;
    }
    // Rows are stepped by lPitch, not by width times Bytes(), because a row may be padded.
    BYTE* At(int x, int y) const {
        return static_cast<BYTE*>(desc.lpSurface) + std::ptrdiff_t(y) * desc.lPitch + std::ptrdiff_t(x) * Bytes();
    }
    DWORD Get(int x, int y) const {
        // Starts at zero because a pixel narrower than four bytes fills only the low ones.
        DWORD value = 0;
        std::memcpy(&value, At(x, y), Bytes());
        return value;
    }
    void Set(int x, int y, DWORD value) const { std::memcpy(At(x, y), &value, Bytes()); }
};

// A channel of `value` under `mask`, scaled to 0 .. 255.
std::uint8_t Channel(DWORD value, DWORD mask) {
    // A zero mask has no set bit for __builtin_ctz to find, and max would be a zero divisor.
    if (!mask) return 0;
    const int shift = __builtin_ctz(mask);
    const DWORD max = mask >> shift;
    // Adding max / 2 rounds to nearest: green in the 5-6-5 value 0x8410 is 32 of 63, so (32 * 255
    // + 31) / 63 = 130.
    return std::uint8_t((((value & mask) >> shift) * 255 + max / 2) / max);
}

}  // namespace

DWORD SurfaceValue(IDirectDrawSurface4* surface, int x, int y) {
    Locked lock(surface);
    if (!lock.ok || !lock.Inside(x, y)) return kUnread;
    return lock.Get(x, y);
}

void SetSurfaceValue(IDirectDrawSurface4* surface, int x, int y, DWORD value) {
    Locked lock(surface);
    if (lock.ok && lock.Inside(x, y)) lock.Set(x, y, value);
}

std::vector<DWORD> SurfaceValues(IDirectDrawSurface4* surface) {
    Locked lock(surface);
    std::vector<DWORD> values;
    if (!lock.ok) return values;
    for (DWORD y = 0; y < lock.desc.dwHeight; ++y)
        for (DWORD x = 0; x < lock.desc.dwWidth; ++x) values.push_back(lock.Get(int(x), int(y)));
    return values;
}

void FillSurfaceValue(IDirectDrawSurface4* surface, DWORD value) {
    Locked lock(surface);
    if (!lock.ok) return;
    for (DWORD y = 0; y < lock.desc.dwHeight; ++y)
        for (DWORD x = 0; x < lock.desc.dwWidth; ++x) lock.Set(int(x), int(y), value);
}

Rgb SurfaceRgb(IDirectDrawSurface4* surface, int x, int y, IDirectDrawPalette* palette) {
    DDPIXELFORMAT format{};
    DWORD value = 0;
    {
        // The block ends the lock before GetPalette is called; format and value are copied out for
        // use after it.
        Locked lock(surface);
        if (!lock.ok || !lock.Inside(x, y)) return RgbOf(kUnread);
        format = lock.desc.ddpfPixelFormat;
        value = lock.Get(x, y);
    }
    if (!(format.dwFlags & DDPF_PALETTEINDEXED8))
        return {Channel(value, format.dwRBitMask), Channel(value, format.dwGBitMask),
                Channel(value, format.dwBBitMask)};
    IDirectDrawPalette* own = nullptr;
    if (!palette && surface->GetPalette(&own) == DD_OK) palette = own;
    PALETTEENTRY entry{};
    const bool found = palette && palette->GetEntries(0, value & 0xFF, 1, &entry) == DD_OK;
    // GetPalette added a reference to own, while a palette passed in stays the caller's; entry is
    // already copied.
    if (own) own->Release();
    if (!found) {
        ADD_FAILURE() << "an 8-bit pixel without a palette to look it up in";
        return RgbOf(kUnread);
    }
    return {entry.peRed, entry.peGreen, entry.peBlue};
}

DWORD WindowPixel(HWND window, int x, int y) {
    POINT p{x, y};
    ClientToScreen(window, &p);
    const RECT r{p.x, p.y, p.x + 1, p.y + 1};
    DWORD pixel = kUnread;
    EXPECT_TRUE(kgrReadScreen(&r, &pixel, 1)) << "client point (" << x << ", " << y << ")";
    return pixel;
}

}  // namespace kgrtest
