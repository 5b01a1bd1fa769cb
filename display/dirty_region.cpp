#include "display/dirty_region.h"

void DirtyRegion::Clear() {
    SetRectEmpty(&m_rcDirty);
    m_bEmpty = 1;
}

int DirtyRegion::Add(const RECT& rect) {
    RECT grown;
    UnionRect(&grown, &m_rcDirty, &rect);
    RECT clipped;
    int inside = IntersectRect(&clipped, &grown, &m_rcBounds) ? 1 : 0;
    m_rcDirty = clipped;
    // Only Clear makes the region empty again: bounds that moved away leave an
    // empty rectangle that still counts as something pending.
    if (inside) m_bEmpty = 0;
    return inside;
}
