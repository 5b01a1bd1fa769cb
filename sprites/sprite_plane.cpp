#include "sprites/sprite_plane.h"

void SpritePlane::SetOwner(ScreenCompositor* compositor, int plane) {
    m_pCompositor = compositor;
    m_nPlane = plane;
}

int SpritePlane::SetSurface(IDirectDrawSurface4* surface) {
    if (!surface) {
        // The surfaces are being remade: nothing may be drawn into the old one.
        m_pSurface = nullptr;
        SetRectEmpty(&m_rcSurface);
        SetRectEmpty(&m_rcClip);
        return 1;
    }
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_ALL;
    if (surface->GetSurfaceDesc(&desc) != DD_OK) return 0;
    SetRect(&m_rcSurface, 0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
    m_pSurface = surface;
    m_rcClip = m_rcSurface;
    return 1;
}
