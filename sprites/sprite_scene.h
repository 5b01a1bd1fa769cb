// The sprites' part of the compositor: the current plane number, the three
// planes and the area waiting to be composed. The compositor holds these in
// this base, so sprite operations mark their areas without knowing the rest
// of the compositor (the background, the composition itself).
#pragma once

#include <kgrwin/windows.h>

#include "display/dirty_region.h"
#include "sprites/sprite_plane.h"

inline constexpr int kSpritePlaneCount = 3;

class SpriteScene {
public:
    SpriteScene();
    SpriteScene(const SpriteScene&) = delete;
    SpriteScene& operator=(const SpriteScene&) = delete;

    void AddDirty(const RECT& rect) { m_Pending.Add(rect); }

    int m_nCurrentPlane;
    SpritePlane m_Planes[kSpritePlaneCount];
    DirtyRegion m_Pending;

protected:
    ~SpriteScene() = default;
};

// The running module's sprite planes, null outside InitFunc … EndFunc.
// Provided by the graphics system, which owns them (display/subsystem_links.cpp).
SpriteScene* CurrentSpriteScene();
