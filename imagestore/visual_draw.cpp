// Lines and boxes drawn into a virtual screen through GDI.
#include "imagestore/visual_stock_entry.h"

// LineTo leaves out its end point, so (x2, y2) stays undrawn: from (0, 0) to (5, 0) only pixels 0
// to 4 are set.
int VisualStockEntry::DrawLine(int x1, int y1, int x2, int y2, COLORREF color) {
    if (!EnsureReady(1)) return 0;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    if (!pen) return 0;
    HDC dc = nullptr;
    if (m_lpSurface->GetDC(&dc) != DD_OK) {
        DeleteObject(pen);
        return 0;
    }
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    // The old pen goes back first, because GDI cannot delete one still selected into a device
    // context.
    SelectObject(dc, old);
    m_lpSurface->ReleaseDC(dc);
    DeleteObject(pen);
    return 1;
}

// Right and bottom edges lie outside the box: {0, 0, 4, 4} covers pixels 0 to 3, filled or framed.
int VisualStockEntry::DrawBox(const RECT& rect, COLORREF color, int fill) {
    if (!EnsureReady(1)) return 0;
    HBRUSH brush = CreateSolidBrush(color);
    if (!brush) return 0;
    HDC dc = nullptr;
    if (m_lpSurface->GetDC(&dc) != DD_OK) {
        DeleteObject(brush);
        return 0;
    }
    HGDIOBJ old = SelectObject(dc, brush);
    if (fill)
        FillRect(dc, &rect, brush);
    else
        FrameRect(dc, &rect, brush);
    SelectObject(dc, old);
    m_lpSurface->ReleaseDC(dc);
    DeleteObject(brush);
    return 1;
}
