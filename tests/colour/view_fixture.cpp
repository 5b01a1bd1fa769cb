/*
 * Builds a view on a display whose depth and 16-bit layout the test chooses, and puts the display
 * settings back afterwards. MakeView saves the registry mode and the 5-5-5 switch, then sets both
 * before DirectDraw starts; TearDown restores them only if they were saved. ReadRaw and WriteRaw
 * copy one pixel under a lock held by a scoped object.
 */
#include "view_fixture.h"

#include <cstring>

#include "plugin/module_state.h"
#include "system_on_window.h"

namespace colourtest {

void ViewTest::MakeView(DisplayFormat format, int width, int height) {
    kgrGetRegistryMode(&m_savedMode);
    m_savedRgb555 = kgrGetRgb555();
    m_saved = true;
    kgrSetRgb555(format.rgb555 ? TRUE : FALSE);
    KGR_DISPLAYMODE mode{1024, 768, static_cast<DWORD>(format.bits)};
    ASSERT_TRUE(kgrSetRegistryMode(&mode));
    m_gs = kgrtest::NewSystemOnWindow(m_hWnd, width, height);
    g_bReady = 1;
    ASSERT_EQ(m_gs->InitDirectDraw(), 1);
    ASSERT_EQ(m_gs->CreateSurfaces(width, height, format.bits), 1);
    ASSERT_EQ(m_gs->SetUpView(), 1);
    ASSERT_EQ(m_gs->m_ddpf.dwRGBBitCount, static_cast<DWORD>(format.bits));
}

void ViewTest::TearDown() {
    // The module's pointer and ready flag are cleared before the delete, so neither refers to a
    // destroyed system.
    g_pGraphicsSystem = nullptr;
    g_bReady = 0;
    delete m_gs;
    m_gs = nullptr;
    if (m_saved) {
        kgrSetRgb555(m_savedRgb555);
        kgrSetRegistryMode(&m_savedMode);
    }
    HostWindowTest::TearDown();
}

namespace {
struct Locked {
    IDirectDrawSurface4* surface;
    DDSURFACEDESC2 desc{};
    BYTE* at = nullptr;
    std::size_t bytes = 0;
    Locked(IDirectDrawSurface4* s, int x, int y) : surface(s) {
        desc.dwSize = sizeof(desc);
        EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        bytes = desc.ddpfPixelFormat.dwRGBBitCount / 8;
        at = static_cast<BYTE*>(desc.lpSurface) + std::ptrdiff_t(y) * desc.lPitch + std::ptrdiff_t(x) * bytes;
    }
    ~Locked() { surface->Unlock(nullptr); }
};
}  // namespace

DWORD ReadRaw(IDirectDrawSurface4* surface, int x, int y) {
    Locked lock(surface, x, y);
    // Only the pixel's own bytes are copied, so at 16 bits the upper two stay 0.
    DWORD value = 0;
    if (lock.desc.lpSurface) std::memcpy(&value, lock.at, lock.bytes);
    return value;
}

void WriteRaw(IDirectDrawSurface4* surface, int x, int y, DWORD value) {
    Locked lock(surface, x, y);
    if (lock.desc.lpSurface) std::memcpy(lock.at, &value, lock.bytes);
}

}  // namespace colourtest
