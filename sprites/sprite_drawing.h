// Drawing of one sprite record through the blit dispatcher of the virtual
// screen it shows. Generic over the record type so the compositor needs
// nothing of the record but the fields it reads.
#pragma once

#include <algorithm>
#include <cstdint>

#include <kgrwin/windows.h>

#include "imagestore/render_type.h"
#include "imagestore/visual_stock_entry.h"

// Everything the sprite's drawing may touch: its screen rectangle and, for a
// zoom above 100 %, the whole enlarged picture centred on it. Marking and
// recomposing use this area, so an enlarged sprite leaves nothing behind when
// it moves and is drawn again wherever any part of it is recomposed.
template <typename Record>
RECT SpriteDrawnArea(const Record& sprite) {
    RECT area = sprite.m_rcScreen;
    if (sprite.m_nRenderType != RenderZoom || sprite.m_nRenderParam1 <= 100) return area;
    const long long p = sprite.m_nRenderParam1;
    const RECT& s = sprite.m_rcSource;
    const RECT& d = sprite.m_rcScreen;
    const long long zw = ((long long)s.right - s.left) * p / 100, zh = ((long long)s.bottom - s.top) * p / 100;
    if (zw <= 0 || zh <= 0) return area;
    const long long left = d.left + ((long long)d.right - d.left - zw) / 2;
    const long long top = d.top + ((long long)d.bottom - d.top - zh) / 2;
    auto fit = [](long long v) { return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
    const RECT zoom{fit(left), fit(top), fit(left + zw), fit(top + zh)};
    UnionRect(&area, &area, &zoom);
    return area;
}

// The sprite drawn onto surface with its render settings, within clip (the
// plane's area). Hidden sprites, the pattern half of a mask pattern and
// sprites whose drawing lies outside the clip are skipped and succeed.
template <typename Record>
int DrawSprite(Record& sprite, IDirectDrawSurface4* surface, const RECT& clip) {
    if (!sprite.m_bShow) return 1;
    if (sprite.m_pPattern && !sprite.m_bPatternMaster) return 1;
    RECT meet;
    const RECT area = SpriteDrawnArea(sprite);
    if (!IntersectRect(&meet, &clip, &area)) return 1;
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
