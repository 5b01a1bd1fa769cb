/*
 * Makes the off-screen copies the transitions draw from and the clipped rectangles they draw in.
 * Each copy takes its description from the back surface, so that surface must exist first.
 * WorkSurface holds one such copy and goes through the free functions to create and fill it.
 * WorkArea cuts the display area to BackBounds, and an empty result passes through BlitRect
 * without drawing.
 */
#include "transitions/work_surface.h"

#include "display/graphics_system.h"
#include "plugin/error_report.h"

namespace transitions {

int CreateWorkSurface(GraphicsSystem& gs, IDirectDrawSurface4** out, int systemMemoryOnly) {
    *out = nullptr;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_ALL;
    if (!gs.m_lpDD || !gs.m_lpBack || gs.m_lpBack->GetSurfaceDesc(&desc) != DD_OK) {
        ReportError(kCatVisualStock, kMsgCreateFailed);
        return 0;
    }
    desc.dwFlags |= DDSD_CAPS;
    // The caps read from the back surface are replaced, not extended, so the new surface is a
    // plain off-screen one with the same size and pixel format.
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (systemMemoryOnly ? DDSCAPS_SYSTEMMEMORY : 0);
    HRESULT hr = gs.m_lpDD->CreateSurface(&desc, out, nullptr);
    // Without systemMemoryOnly the first try leaves the kind of memory open; if it fails, system
    // memory is asked for explicitly.
    if (hr != DD_OK && !systemMemoryOnly) {
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        hr = gs.m_lpDD->CreateSurface(&desc, out, nullptr);
    }
    if (hr != DD_OK || !*out) {
        *out = nullptr;
        ReportError(kCatVisualStock, kMsgCreateFailed);
        return 0;
    }
    return 1;
}

int CopyToWorkSurface(GraphicsSystem& gs, IDirectDrawSurface4** out, IDirectDrawSurface4* source,
                      int systemMemoryOnly) {
    if (!CreateWorkSurface(gs, out, systemMemoryOnly)) return 0;
    (*out)->Blt(nullptr, source, nullptr, DDBLT_WAIT, nullptr);
    return 1;
}

int CopyRectToWorkSurface(GraphicsSystem& gs, IDirectDrawSurface4** out, const RECT& destination,
                          IDirectDrawSurface4* source, const RECT& sourceRect, int systemMemoryOnly) {
    if (!CreateWorkSurface(gs, out, systemMemoryOnly)) return 0;
    BlitRect(*out, destination, source, sourceRect);
    return 1;
}

bool WorkSurface::CopyBack(GraphicsSystem& gs) {
    // CreateWorkSurface sets the pointer to null, so a surface still held has to be released
    // before it.
    Release();
    return CopyToWorkSurface(gs, &m_lpSurface, gs.m_lpBack, 1) == 1;
}

bool WorkSurface::CopyBackRect(GraphicsSystem& gs, const RECT& destination, const RECT& source) {
    Release();
    return CopyRectToWorkSurface(gs, &m_lpSurface, destination, gs.m_lpBack, source, 1) == 1;
}

void WorkSurface::Release() {
    if (m_lpSurface) m_lpSurface->Release();
    // Clearing the pointer lets a transition release early and the destructor run later without a
    // second release of the same surface.
    m_lpSurface = nullptr;
}

void BlitRect(IDirectDrawSurface4* dest, const RECT& destRect, IDirectDrawSurface4* source, const RECT& sourceRect) {
    if (!dest || !source || IsRectEmpty(&destRect) || IsRectEmpty(&sourceRect)) return;
    // Blt takes pointers to non-const rectangles, hence the local copies.
    RECT d = destRect, s = sourceRect;
    dest->Blt(&d, source, &s, DDBLT_WAIT, nullptr);
}

RECT BackBounds(const GraphicsSystem& gs) {
    RECT bounds{0, 0, 0, 0};
    if (!gs.m_lpBack) return bounds;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (gs.m_lpBack->GetSurfaceDesc(&desc) != DD_OK) return bounds;
    bounds.right = static_cast<LONG>(desc.dwWidth);
    bounds.bottom = static_cast<LONG>(desc.dwHeight);
    return bounds;
}

RECT WorkArea(const GraphicsSystem& gs) {
    RECT bounds = BackBounds(gs), area{0, 0, 0, 0};
    // Without an overlap IntersectRect leaves area empty, which is also the result when there is
    // no back surface.
    IntersectRect(&area, &gs.m_rcDisplay, &bounds);
    return area;
}

}  // namespace transitions
