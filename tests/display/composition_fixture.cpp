/*
 * Puts a graphics system on a real host window at the parameter's colour depth and reads pixels
 * back from surfaces and from the screen. SetUp sets the registry display mode before the window
 * and surfaces are made, then installs a hook that records each screen change until a test takes
 * the list. TearDown undoes this in reverse, starting with the hook, which holds a pointer to the
 * fixture.
 */
#include "composition_fixture.h"

#include "plugin/module_state.h"
#include "system_on_window.h"

namespace kgrtest {

void CompositionTest::SetUp() {
    kgrGetRegistryMode(&m_savedMode);
    KGR_DISPLAYMODE mode{1024, 768, static_cast<DWORD>(Bits())};
    ASSERT_TRUE(kgrSetRegistryMode(&mode));
    HostWindowTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so it has to be checked here
    // before m_hWnd is used.
    if (HasFatalFailure()) return;
    m_gs = NewSystemOnWindow(m_hWnd, kWidth, kHeight);
    ASSERT_EQ(m_gs->InitDirectDraw(), 1);
    ASSERT_EQ(m_gs->CreateSurfaces(kWidth, kHeight, Bits()), 1);
    ASSERT_EQ(m_gs->SetUpView(), 1);
    ASSERT_EQ(m_gs->m_Compositor.m_Background.Create(m_gs->m_lpDD, m_gs->m_lpBack), 1);
    kgrSetScreenHook(&CompositionTest::OnScreenChange, this);
    TakeHostTexts();
}

void CompositionTest::TearDown() {
    kgrSetScreenHook(nullptr, nullptr);
    g_pGraphicsSystem = nullptr;
    delete m_gs;
    HostWindowTest::TearDown();
    kgrSetRegistryMode(&m_savedMode);
}

DWORD CompositionTest::Red() const {
    switch (Bits()) {
        case 16: return kgrGetRgb555() ? 0x7C00u : 0xF800u;
        default: return 0x00FF0000u;
    }
}

DWORD CompositionTest::Green() const {
    switch (Bits()) {
        case 16: return kgrGetRgb555() ? 0x03E0u : 0x07E0u;
        default: return 0x0000FF00u;
    }
}

DWORD CompositionTest::SurfacePixel(IDirectDrawSurface4* surface, int x, int y) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    RECT one{x, y, x + 1, y + 1};
    if (surface->Lock(&one, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) {
        ADD_FAILURE() << "cannot lock at " << x << "," << y;
        return 0xDEADBEEF;
    }
    // The lock covers one pixel, so lpSurface already points at it and no pitch is needed. Joining
    // single bytes keeps a 24-bit read to its three bytes; 16-bit bytes 00 F8 give 0xF800.
    const BYTE* p = static_cast<const BYTE*>(desc.lpSurface);
    DWORD value = 0;
    for (DWORD i = 0; i < desc.ddpfPixelFormat.dwRGBBitCount / 8; ++i) value |= DWORD(p[i]) << (8 * i);
    surface->Unlock(&one);
    return value;
}

RECT CompositionTest::OnScreen(RECT client) const {
    POINT p{client.left, client.top};
    ClientToScreen(m_hWnd, &p);
    return RECT{p.x, p.y, p.x + (client.right - client.left), p.y + (client.bottom - client.top)};
}

DWORD CompositionTest::ScreenPixel(int x, int y) const {
    RECT r = OnScreen(RECT{x, y, x + 1, y + 1});
    DWORD pixel = 0xDEADBEEF;
    EXPECT_TRUE(kgrReadScreen(&r, &pixel, 1));
    return pixel;
}

void CompositionTest::SettleBlack() {
    m_gs->m_Compositor.InvalidateAll();
    m_gs->ComposeDirty();
    m_gs->FlushDirty();
    TakeScreenChanges();
}

std::vector<RECT> CompositionTest::TakeScreenChanges() {
    std::vector<RECT> changes;
    changes.swap(m_changes);
    return changes;
}

void CompositionTest::OnScreenChange(void* user, const RECT* changed) {
    auto* self = static_cast<CompositionTest*>(user);
    // A null rectangle is recorded as one far larger than the screen, so the change still counts.
    self->m_changes.push_back(changed ? *changed : RECT{0, 0, 1 << 30, 1 << 30});
}

}  // namespace kgrtest
