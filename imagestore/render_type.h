// Render types of the blit dispatcher VisualStockEntry::Blit.
#pragma once

#include <kgrwin/windows.h>

enum RenderType : int {
    RenderCopy = 0,        // DirectDraw blit
    RenderBlend = 1,       // BlendPercent over the destination, m_nParam1 % of the destination
    RenderColorBlend = 2,  // BlendPercent toward the colour m_nParam2, m_nParam1 % of the colour
    RenderZoom = 3,        // DirectDraw stretching blit by m_nParam1 %, centred
    RenderAdd = 4,         // AddColors
    RenderSubtract = 5,    // SubtractColors
    RenderFormat = 6,      // BlendMask with m_pFormatData
};

// r moves by how much p differs from q, side by side:
// r.left += p.left - q.left, and so on for top, right and bottom.
void ShiftRectByDelta(const RECT& p, const RECT& q, RECT& r);
