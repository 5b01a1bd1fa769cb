/*
 * Composes a frame in two stages: the pending area moves into the caller's target region, then the
 * background and the planes, in NextPlane order, are drawn inside it.
 */
#include "display/screen_compositor.h"

#include "sprites/sprite_drawing.h"

ScreenCompositor::ScreenCompositor() = default;

int ScreenCompositor::Compose(DirtyRegion& target, const RECT& display, IDirectDrawSurface4* back) {
    target.Add(m_Pending.m_rcDirty);
    m_Pending.Clear();
    if (target.IsEmpty()) return 0;
    RECT r;
    // A change wholly outside the display rectangle draws nothing yet returns 1, and the target
    // keeps its unclipped area.
    if (!IntersectRect(&r, &display, &target.m_rcDirty)) return 1;
    target.m_rcDirty = r;
    m_Background.Draw(back, r);
    for (int plane = NextPlane(-1); plane != -1; plane = NextPlane(plane)) DrawPlane(m_Planes[plane], r);
    return 1;
}

int ScreenCompositor::RedrawAll(int withBackground, const RECT& display, IDirectDrawSurface4* back) {
    if (withBackground) m_Background.Draw(back, display);
    // Each plane passes its own surface rectangle, so DrawPlane is limited by m_rcClip alone.
    for (int plane = NextPlane(-1); plane != -1; plane = NextPlane(plane))
        DrawPlane(m_Planes[plane], m_Planes[plane].m_rcSurface);
    return 1;
}

int ScreenCompositor::DrawPlane(SpritePlane& plane, const RECT& area) {
    if (!plane.m_bShow) return 0;
    RECT k;
    if (!IntersectRect(&k, &plane.m_rcClip, &area)) return 0;
    DrawPlaneSprites(plane, k);
    return 1;
}

void ScreenCompositor::Release() {
    m_Background.Release();
    for (int i = kSpritePlaneCount - 1; i >= 0; --i) m_Planes[i].SetSurface(nullptr);
}
