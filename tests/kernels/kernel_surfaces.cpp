/*
 * Builds the surfaces and pixel values on which the kernel tests run. SetUp creates a DirectDraw
 * object for each test, Make creates surfaces on it from the descriptions MakeFormat gives, and
 * TearDown releases them all. The kernel path is shared by the whole process, so it is saved
 * before a test and restored after it. Pixel access goes through the shared surface helpers.
 */
#include "kernel_surfaces.h"


namespace kgrtest {

const char* FmtName(Fmt f) {
    switch (f) {
        case Fmt::Rgb565: return "565";
        case Fmt::Rgb555: return "555";
        case Fmt::Bgr24: return "24";
        case Fmt::Xrgb32: return "32";
        default: return "8";
    }
}

DDPIXELFORMAT MakeFormat(Fmt f) {
    DDPIXELFORMAT p{};
    p.dwSize = sizeof p;
    p.dwFlags = DDPF_RGB;
    switch (f) {
        case Fmt::Rgb565: p.dwRGBBitCount = 16; p.dwRBitMask = 0xF800; p.dwGBitMask = 0x07E0; p.dwBBitMask = 0x1F; break;
        case Fmt::Rgb555: p.dwRGBBitCount = 16; p.dwRBitMask = 0x7C00; p.dwGBitMask = 0x03E0; p.dwBBitMask = 0x1F; break;
        case Fmt::Bgr24:
        case Fmt::Xrgb32:
            p.dwRGBBitCount = f == Fmt::Bgr24 ? 24 : 32;
            p.dwRBitMask = 0xFF0000; p.dwGBitMask = 0xFF00; p.dwBBitMask = 0xFF;
            break;
        case Fmt::Pal8: p.dwRGBBitCount = 8; p.dwFlags |= DDPF_PALETTEINDEXED8; break;
    }
    return p;
}

// Nothing is masked, so each value must fit its channel: in 5-6-5 a green of 64 would spill into
// red. Pal8 takes r as the index and ignores the rest.
std::uint32_t Pack(Fmt f, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    switch (f) {
        case Fmt::Rgb565: return (r << 11) | (g << 5) | b;
        case Fmt::Rgb555: return (r << 10) | (g << 5) | b;
        case Fmt::Pal8: return r;
        default: return (r << 16) | (g << 8) | b;
    }
}

// The reference comes first, so tests that compare with the first result compare with it.
std::vector<KernelPath> AvailablePaths() {
    std::vector<KernelPath> paths;
    for (KernelPath p : {KernelPath::Reference, KernelPath::Sse2, KernelPath::Avx2})
        if (KernelPathAvailable(p)) paths.push_back(p);
    return paths;
}

void KernelSurfaceTest::SetUp() {
    m_savedPath = ActiveKernelPath();
    IDirectDraw* first = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &first, nullptr), DD_OK);
    ASSERT_EQ(first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&m_dd)), DD_OK);
    // QueryInterface took its own reference, so the older interface can go.
    first->Release();
}

void KernelSurfaceTest::TearDown() {
    // Surfaces go before the object that made them; m_dd is still null if SetUp failed early.
    for (IDirectDrawSurface4* s : m_surfaces) s->Release();
    m_surfaces.clear();
    if (m_dd) m_dd->Release();
    SetKernelPath(m_savedPath);
}

// The fixture owns the returned surface, so callers must not release it. A failed creation is
// recorded and returns null.
IDirectDrawSurface4* KernelSurfaceTest::Make(Fmt f, int width, int height) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = DWORD(width);
    d.dwHeight = DWORD(height);
    d.ddpfPixelFormat = MakeFormat(f);
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface4* s = nullptr;
    EXPECT_EQ(m_dd->CreateSurface(&d, &s, nullptr), DD_OK);
    if (s) m_surfaces.push_back(s);
    return s;
}

void KernelSurfaceTest::Set(IDirectDrawSurface4* s, int x, int y, std::uint32_t v) { SetSurfaceValue(s, x, y, v); }

std::uint32_t KernelSurfaceTest::Get(IDirectDrawSurface4* s, int x, int y) { return SurfaceValue(s, x, y); }

void KernelSurfaceTest::Fill(IDirectDrawSurface4* s, std::uint32_t v) { FillSurfaceValue(s, v); }

std::vector<std::uint32_t> KernelSurfaceTest::All(IDirectDrawSurface4* s) {
    const std::vector<DWORD> values = SurfaceValues(s);
    // DWORD and std::uint32_t may be different types of equal width, so the vector is rebuilt
    // element by element.
    return std::vector<std::uint32_t>(values.begin(), values.end());
}

}  // namespace kgrtest
