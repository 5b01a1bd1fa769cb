// Brushes, pens, stock objects, selection and the DC's colour and background settings.
#include "gdi_dc.h"

#include <unordered_map>

using namespace kgr::platform;

namespace {

// Creates brushes and pens, tracks which DCs use them, and sets the DC's text and background
// attributes. Objects live in a registry and are known by handle; selecting one moves a count from
// the old object to the new, and DeleteObject relies on that count. Setters return the previous
// value so that callers can restore it.
std::lock_guard<std::recursive_mutex> Guard() { return std::lock_guard<std::recursive_mutex>(StateLock()); }

}  // namespace

KGRAPI HBRUSH CreateSolidBrush(COLORREF color) {
    // The mask keeps the 24 colour bits and the marks of PALETTEINDEX and PALETTERGB above them.
    return static_cast<HBRUSH>(RegisterGdiObject(std::make_unique<GdiBrush>(color & 0x03FFFFFF)));
}

KGRAPI HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_NULL) return nullptr;
    return static_cast<HPEN>(RegisterGdiObject(std::make_unique<GdiPen>(style, width, color & 0x03FFFFFF)));
}

KGRAPI HGDIOBJ GetStockObject(int object) { return StockObject(object); }

KGRAPI HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    GdiObject* o = LookupGdiObject(object);
    if (!dc || !o) return nullptr;
    HGDIOBJ* slot = nullptr;
    HGDIOBJ previous = nullptr;
    switch (o->kind) {
        case GdiKind::Brush: slot = &dc->brush; previous = dc->brush; break;
        case GdiKind::Pen: slot = &dc->pen; previous = dc->pen; break;
        case GdiKind::Font: slot = &dc->font; previous = dc->font; break;
    }
    // The lookup copes with an empty slot. Reselecting the current object lowers and raises the
    // same count, leaving it unchanged.
    if (GdiObject* old = LookupGdiObject(*slot)) --old->selections;
    *slot = object;
    ++o->selections;
    return previous;
}

KGRAPI BOOL DeleteObject(HGDIOBJ object) {
    auto lock = Guard();
    GdiObject* o = LookupGdiObject(object);
    if (!o) return FALSE;
    // Reports success while keeping the object, so its handle stays usable.
    if (o->stock) return TRUE;
    // GDI refuses to delete what a DC still uses.
    if (o->selections > 0) return FALSE;
    ForgetGdiObject(object);
    return TRUE;
}

KGRAPI int SetBkMode(HDC handle, int mode) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    // Zero can signal failure because neither accepted mode has that value.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

KGRAPI COLORREF SetTextColor(HDC handle, COLORREF color) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->textColor;
    dc->textColor = color;
    return previous;
}

KGRAPI COLORREF SetBkColor(HDC handle, COLORREF color) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->bkColor;
    dc->bkColor = color;
    return previous;
}
