// Lines and boxes drawn into a virtual screen through GDI.
#include "imagestore/visual_stock_entry.h"

#include "imagestore/surface_guards.h"

// The line takes in (x1, y1) but not (x2, y2), because LineTo stops short of its end point: from
// (0, 0) to (10, 0) it colours columns 0 to 9.
int VisualStockEntry::DrawLine(int x1, int y1, int x2, int y2, COLORREF color) {
    if (!EnsureReady(1)) return 0;
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    if (!pen) return 0;
    SurfaceDC dc(m_lpSurface);
    if (!dc) {
        DeleteObject(pen);
        return 0;
    }
    HGDIOBJ old = SelectObject(dc.Get(), pen);
    MoveToEx(dc.Get(), x1, y1, nullptr);
    LineTo(dc.Get(), x2, y2);
    // GDI does not delete a pen that is still selected into a device context, so the old one goes
    // back in first.
    SelectObject(dc.Get(), old);
    dc.Release();
    DeleteObject(pen);
    return 1;
}

int VisualStockEntry::DrawBox(const RECT& rect, COLORREF color, int fill) {
    if (!EnsureReady(1)) return 0;
    HBRUSH brush = CreateSolidBrush(color);
    if (!brush) return 0;
    SurfaceDC dc(m_lpSurface);
    if (!dc) {
        DeleteObject(brush);
        return 0;
    }
    HGDIOBJ old = SelectObject(dc.Get(), brush);
    // Both calls leave out the right and bottom edges.
    if (fill)
        FillRect(dc.Get(), &rect, brush);
    else
        FrameRect(dc.Get(), &rect, brush);
    SelectObject(dc.Get(), old);
    dc.Release();
    DeleteObject(brush);
    return 1;
}
