#include "display/graphics_system.h"

namespace {

template <typename T>
void ReleaseInterface(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

DDSURFACEDESC2 EmptyDescription(DWORD flags) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = flags;
    return desc;
}

}  // namespace

GraphicsSystem::GraphicsSystem() = default;

GraphicsSystem::~GraphicsSystem() {
    // The members have not been destroyed yet when this body runs; they must
    // let go of their surfaces before the DirectDraw object goes, so they are
    // emptied here in the order their destructors would run.
    m_GraphMovie.Release();
    m_StreamMovie.Release();
    for (int i = kVadSlotCount - 1; i >= 0; --i) m_VadSlots[i].Release();
    m_Animations.SetSurface(nullptr);
    m_Font.Release();
    m_Compositor.Release();
    m_VisualStock.ReleaseAll();
    ReleaseSurfaces();
    ReleaseDirectDraw();
}

void GraphicsSystem::ReleaseSurfaces() {
    ReleaseInterface(m_lpPalette);
    ReleaseInterface(m_lpClipper);
    ReleaseInterface(m_lpBack);
    ReleaseInterface(m_lpPrimary);
}

int GraphicsSystem::InitDirectDraw() {
    IDirectDraw* first = nullptr;
    if (DirectDrawCreate(nullptr, &first, nullptr) != DD_OK || !first) {
        ReleaseDirectDraw();
        return 0;
    }
    void* dd4 = nullptr;
    if (first->QueryInterface(IID_IDirectDraw4, &dd4) != S_OK || !dd4) {
        first->Release();
        ReleaseDirectDraw();
        return 0;
    }
    m_lpDD = static_cast<IDirectDraw4*>(dd4);
    first->Release();
    return 1;
}

void GraphicsSystem::ReleaseDirectDraw() { ReleaseInterface(m_lpDD); }

int GraphicsSystem::CreateSurfaces(int width, int height, int bits) {
    if (!m_hWnd) return 0;
    m_nColorBits = bits;
    m_nSurfaceWidth = width;
    m_nSurfaceHeight = height;
    // Without the DirectDraw object (released by an earlier failure) nothing can be made.
    if (!m_lpDD) return 0;
    if (m_lpDD->SetCooperativeLevel(m_hWnd, DDSCL_NORMAL) != DD_OK) {
        ReleaseDirectDraw();
        return 0;
    }
    // A second view keeps one clipper rather than leaking the first.
    ReleaseInterface(m_lpClipper);
    if (m_lpDD->CreateClipper(0, &m_lpClipper, nullptr) != DD_OK) {
        m_lpClipper = nullptr;
        ReleaseDirectDraw();
        return 0;
    }
    if (!CreatePrimaryAndBack()) return 0;
    DDSURFACEDESC2 desc = EmptyDescription(DDSD_ALL);
    if (m_lpPrimary->GetSurfaceDesc(&desc) != DD_OK) return 0;
    m_ddpf = desc.ddpfPixelFormat;
    return 1;
}

int GraphicsSystem::CreatePrimaryAndBack() {
    // After a failed creation the DirectDraw object is gone: the surfaces that
    // are left are not touched again until destruction.
    if (!m_lpDD) return 0;
    if (m_lpClipper) m_lpClipper->SetHWnd(0, nullptr);
    // The playback thread lets go of the old primary before it goes.
    m_StreamMovie.AttachDisplay(nullptr, nullptr);
    ReleaseInterface(m_lpBack);
    ReleaseInterface(m_lpPrimary);

    DDSURFACEDESC2 primary = EmptyDescription(DDSD_CAPS);
    primary.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (m_lpDD->CreateSurface(&primary, &m_lpPrimary, nullptr) != DD_OK) {
        m_lpPrimary = nullptr;
        ReleaseDirectDraw();
        return 0;
    }

    // No pixel format and no memory placement: the display's format, and
    // DirectDraw decides where the surface lives.
    DDSURFACEDESC2 back = EmptyDescription(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT);
    back.dwWidth = static_cast<DWORD>(m_nSurfaceWidth);
    back.dwHeight = static_cast<DWORD>(m_nSurfaceHeight);
    back.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    if (m_lpDD->CreateSurface(&back, &m_lpBack, nullptr) != DD_OK) {
        m_lpBack = nullptr;
        ReleaseDirectDraw();
        return 0;
    }

    if (m_lpClipper) {
        m_lpClipper->SetHWnd(0, m_hWnd);
        if (m_lpPrimary->SetClipper(m_lpClipper) != DD_OK) {
            ReleaseDirectDraw();
            return 0;
        }
    }
    ClearSurface(m_lpBack, 0);
    ClearSurface(m_lpPrimary, 0);
    return 1;
}

int GraphicsSystem::ClearSurface(IDirectDrawSurface4* surface, DWORD value) {
    if (!surface) return 0;
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = value;
    return surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx) == DD_OK ? 1 : 0;
}

int GraphicsSystem::SetUpView() {
    if (!m_VisualStock.Allocate(kVisualStockSize)) return 0;
    if (!m_Animations.Create(kAnimationSlotCount)) return 0;
    m_Compositor.SetBounds(m_rcView);
    AttachSurfaces();
    return m_GraphMovie.Init(m_hInstance, m_hWnd);
}

int GraphicsSystem::AttachSurfaces() {
    m_VisualStock.AttachDevice(m_lpDD, m_lpBack);
    for (SpritePlane& plane : m_Compositor.m_Planes) plane.SetSurface(m_lpBack);
    m_Animations.SetSurface(m_lpBack);
    return m_StreamMovie.AttachDisplay(m_lpDD, m_lpPrimary);
}

int GraphicsSystem::RecreateSurfaces() {
    if (!m_lpPrimary) return 0;
    m_StreamMovie.AttachDisplay(nullptr, nullptr);
    if (!CreatePrimaryAndBack()) {
        DropView();
        return 0;
    }
    AttachSurfaces();
    if (!m_VisualStock.RestoreAll()) return 0;
    // The background lies outside the table; a surface of the old mode cannot
    // be restored, so it is rebuilt here like the table's entries.
    if (!m_Compositor.m_Background.RecreateIfLost(m_lpDD, m_lpBack)) return 0;
    m_StreamMovie.AttachDisplay(m_lpDD, m_lpPrimary);
    return 1;
}

void GraphicsSystem::DropView() {
    m_StreamMovie.AttachDisplay(nullptr, nullptr);
    m_VisualStock.AttachDevice(nullptr, nullptr);
    m_Compositor.Release();  // the planes' copies of the back surface and the background
    m_Animations.SetSurface(nullptr);
    // Their surfaces belong to the DirectDraw object that goes; the entries stay
    // where they are, empty, for whatever still points at them.
    if (m_VisualStock.m_nCount > 0) m_VisualStock.Allocate(m_VisualStock.m_nCount);
    ReleaseSurfaces();
    ReleaseDirectDraw();
}
