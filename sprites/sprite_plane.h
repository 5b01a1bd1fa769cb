// One of the three sprite planes: a table of sprite records drawn into the
// back surface, clipped to the plane's rectangle.
#pragma once

#include <kgrwin/windows.h>

#include "imagestore/memory_file.h"

class ScreenCompositor;
struct SpriteRecord;

class SpritePlane : public MemoryFile {
public:
    SpritePlane() = default;
    ~SpritePlane() override = default;

    // Set once by the compositor that holds the plane.
    void SetOwner(ScreenCompositor* compositor, int plane);
    // The plane draws into this surface from now on; its clip returns to the
    // whole surface. A null surface lets go of the previous one.
    int SetSurface(IDirectDrawSurface4* surface);

    IDirectDrawSurface4* m_pSurface = nullptr;
    RECT m_rcSurface{0, 0, 0, 0};
    int m_nCount = 0;
    SpriteRecord* m_pFront = nullptr;
    SpriteRecord* m_pBack = nullptr;
    int m_bShow = 0;
    RECT m_rcClip{0, 0, 0, 0};
    ScreenCompositor* m_pCompositor = nullptr;
    int m_nPlane = 0;
};
