// Drawing of one sprite record through the blit dispatcher of the virtual
// screen it shows. Generic over the record type so the compositor needs
// nothing of the record but the fields it reads.
#pragma once

#include <kgrwin/windows.h>

#include "imagestore/visual_stock_entry.h"

// The sprite's screen rectangle, clipped to clip (the plane's area), drawn onto
// surface with the sprite's render settings. Hidden sprites, the pattern half
// of a mask pattern and sprites outside the clip are skipped and succeed.
template <typename Record>
int DrawSprite(Record& sprite, IDirectDrawSurface4* surface, const RECT& clip) {
    if (!sprite.m_bShow) return 1;
    if (sprite.m_pPattern && !sprite.m_bPatternMaster) return 1;
    RECT meet;
    if (!IntersectRect(&meet, &clip, &sprite.m_rcScreen)) return 1;
    VisualStockEntry* visual = sprite.m_pVisual;
    if (!visual) return 0;  // a record in use always shows a virtual screen
    visual->m_nParam1 = sprite.m_nRenderParam1;
    visual->m_nParam2 = static_cast<int>(sprite.m_nRenderParam2);
    visual->m_bChipSource = sprite.m_nChip != -1 ? 1 : 0;
    visual->m_pFormatData = reinterpret_cast<const BYTE*>(sprite.m_pFormat);
    // The clip handed on is the plane's area, not the sprite's own rectangle.
    return visual->Blit(surface, sprite.m_rcScreen, sprite.m_rcSource, sprite.m_bMask, &clip,
                        static_cast<int>(sprite.m_nRenderType));
}

// Every sprite of the plane's list, back-most first. Results are ignored.
template <typename Plane>
void DrawPlaneSprites(Plane& plane, const RECT& clip) {
    for (auto* sprite = plane.m_pBack; sprite; sprite = sprite->m_pFront) DrawSprite(*sprite, plane.m_pSurface, clip);
}
