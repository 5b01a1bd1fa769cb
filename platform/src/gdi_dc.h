// Device contexts on surfaces and the GDI objects drawn with them. A DC lives
// between IDirectDrawSurface4::GetDC and ReleaseDC; everything here is used
// with the state lock held.
#pragma once

#include <memory>

#include "platform_internal.h"

namespace kgr::platform {

class SurfaceImpl;

enum class GdiKind { Brush, Pen, Font };

struct GdiObject {
    explicit GdiObject(GdiKind k) : kind(k) {}
    virtual ~GdiObject() = default;
    GdiKind kind;
    int selections = 0;  // DCs it is selected into
    bool stock = false;  // never deleted
};

struct GdiBrush : GdiObject {
    explicit GdiBrush(COLORREF c, bool isNull = false) : GdiObject(GdiKind::Brush), color(c), hollow(isNull) {}
    COLORREF color;
    bool hollow;  // NULL_BRUSH: paints nothing
};

struct GdiPen : GdiObject {
    GdiPen(int s, int w, COLORREF c) : GdiObject(GdiKind::Pen), style(s), width(w), color(c) {}
    int style;
    int width;
    COLORREF color;
};

// Registers an object; its handle is the pointer. Lookup gives null for
// anything that is not a live object (of that kind).
HGDIOBJ RegisterGdiObject(std::unique_ptr<GdiObject> object);
GdiObject* LookupGdiObject(HGDIOBJ handle);
void ForgetGdiObject(HGDIOBJ handle);
template <class T>
T* LookupGdi(HGDIOBJ handle, GdiKind kind) {
    GdiObject* o = LookupGdiObject(handle);
    return o && o->kind == kind ? static_cast<T*>(o) : nullptr;
}

struct DeviceContext {
    SurfaceImpl* surface = nullptr;
    HGDIOBJ brush = nullptr;  // selected objects; brush and pen start as stock ones
    HGDIOBJ pen = nullptr;
    HGDIOBJ font = nullptr;   // null: the default font of the text renderer
    int bkMode = OPAQUE;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    POINT position{0, 0};
    bool drawn = false;
    RECT drawnBounds{0, 0, 0, 0};
};

// The pixels a DC draws on.
struct DcTarget {
    BYTE* bits = nullptr;
    LONG pitch = 0;
    LONG width = 0;
    LONG height = 0;
    DDPIXELFORMAT format{};
    const PALETTEENTRY* palette = nullptr;  // 8-bit: the surface's, the screen's or the system palette; else null
};

HDC CreateSurfaceDC(SurfaceImpl* surface);
// Destroys the DC; gives the bounds drawn since GetDC (false when nothing was).
bool DestroySurfaceDC(HDC dc, RECT* drawnBounds);
DeviceContext* LookupDC(HDC dc);
// GetStockObject's objects (brushes and pens); null for any other index.
HGDIOBJ StockObject(int index);
// The font a new DC starts with (font_object.cpp).
HGDIOBJ DefaultFontObject();
bool GetDcTarget(const DeviceContext& dc, DcTarget* target);
// Drawing code records what it touched, so releasing a primary's DC shows it.
void MarkDcDrawn(DeviceContext& dc, const RECT& rect);

// GDI's colour conversions for a target: COLORREF (RGB or PALETTEINDEX) to the
// nearest pixel value, and a pixel value back to RGB.
DWORD ColorToPixel(COLORREF color, const DcTarget& target);
COLORREF PixelToColor(DWORD pixel, const DcTarget& target);

}  // namespace kgr::platform
