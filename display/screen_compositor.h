// The three sprite planes over the background, and the area that changed
// since the last composition.
#pragma once

#include <kgrwin/windows.h>

#include "display/background_layer.h"
#include "display/dirty_region.h"
#include "sprites/sprite_scene.h"

// The sprite planes and the pending area are those of its SpriteScene base.
class ScreenCompositor : public SpriteScene {
public:
    ScreenCompositor();
    ScreenCompositor(const ScreenCompositor&) = delete;
    ScreenCompositor& operator=(const ScreenCompositor&) = delete;

    // The plane after `plane` in drawing order: -1 gives 0, 2 gives -1.
    static int NextPlane(int plane) { return plane < 0 ? 0 : (plane + 1 < kSpritePlaneCount ? plane + 1 : -1); }
    void SetBounds(const RECT& bounds) { m_Pending.SetBounds(bounds); }
    void InvalidateAll() { m_Pending.Add(m_Pending.m_rcBounds); }

    // Moves the pending area into the target and draws it, within the display
    // rectangle, into the back surface. 0 when nothing was pending.
    int Compose(DirtyRegion& target, const RECT& display, IDirectDrawSurface4* back);
    // Draws every plane whole, and the background over the display rectangle.
    int RedrawAll(int withBackground, const RECT& display, IDirectDrawSurface4* back);
    int DrawPlane(SpritePlane& plane, const RECT& area);

    // Lets go of every surface the planes and the background hold.
    void Release();

    BackgroundLayer m_Background;
};
