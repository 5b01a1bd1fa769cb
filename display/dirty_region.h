// One accumulated rectangle of changed screen area, clipped to its bounds.
#pragma once

#include <kgrwin/windows.h>

class DirtyRegion {
public:
    DirtyRegion() = default;

    void Clear();
    int IsEmpty() const { return m_bEmpty; }
    void SetBounds(const RECT& bounds) { m_rcBounds = bounds; }
    // Unions the rectangle in (an empty one counts as nothing) and clips the
    // result to the bounds; 1 when the clipped rectangle is not empty.
    int Add(const RECT& rect);

    RECT m_rcDirty{0, 0, 0, 0};
    int m_bEmpty = 1;
    RECT m_rcBounds{0, 0, 0, 0};
};
