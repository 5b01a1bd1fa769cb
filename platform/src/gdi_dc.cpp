// Device contexts of surfaces and the table of GDI objects.
#include "gdi_dc.h"

#include <algorithm>
#include <unordered_map>

#include "ddraw_surface.h"
#include "pixel_format.h"

namespace kgr::platform {
namespace {

// The map owns the contexts through pointers, so a rehash does not move them and a handle, being
// the context's address, stays valid until it is erased.
std::unordered_map<HDC, std::unique_ptr<DeviceContext>>& Contexts() {
    static std::unordered_map<HDC, std::unique_ptr<DeviceContext>> contexts;
    return contexts;
}

std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>>& Objects() {
    static std::unordered_map<HGDIOBJ, std::unique_ptr<GdiObject>> objects;
    return objects;
}

// A handle that is no longer in the table is passed over.
void Deselect(HGDIOBJ handle) {
    if (GdiObject* o = LookupGdiObject(handle)) --o->selections;
}

}  // namespace

HGDIOBJ RegisterGdiObject(std::unique_ptr<GdiObject> object) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    // Taken before the move, which leaves object empty. From here on the table owns the object,
    // and its address is the handle.
    HGDIOBJ handle = object.get();
    Objects()[handle] = std::move(object);
    return handle;
}

GdiObject* LookupGdiObject(HGDIOBJ handle) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    auto it = Objects().find(handle);
    return it == Objects().end() ? nullptr : it->second.get();
}

void ForgetGdiObject(HGDIOBJ handle) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Objects().erase(handle);
}

// Each stock object is made on first request and its handle cached, so repeated calls return the
// same one. An index outside 0 to NULL_PEN gives null.
HGDIOBJ StockObject(int index) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    static HGDIOBJ stock[NULL_PEN + 1] = {};
    if (index < 0 || index > NULL_PEN) return nullptr;
    if (!stock[index]) {
        std::unique_ptr<GdiObject> o;
        switch (index) {
            case WHITE_BRUSH: o = std::make_unique<GdiBrush>(RGB(255, 255, 255)); break;
            case LTGRAY_BRUSH: o = std::make_unique<GdiBrush>(RGB(192, 192, 192)); break;
            case GRAY_BRUSH: o = std::make_unique<GdiBrush>(RGB(128, 128, 128)); break;
            case DKGRAY_BRUSH: o = std::make_unique<GdiBrush>(RGB(64, 64, 64)); break;
            case BLACK_BRUSH: o = std::make_unique<GdiBrush>(RGB(0, 0, 0)); break;
            case NULL_BRUSH: o = std::make_unique<GdiBrush>(RGB(0, 0, 0), true); break;
            case WHITE_PEN: o = std::make_unique<GdiPen>(PS_SOLID, 1, RGB(255, 255, 255)); break;
            case BLACK_PEN: o = std::make_unique<GdiPen>(PS_SOLID, 1, RGB(0, 0, 0)); break;
            default: o = std::make_unique<GdiPen>(PS_NULL, 1, RGB(0, 0, 0)); break;
        }
        o->stock = true;
        stock[index] = RegisterGdiObject(std::move(o));
    }
    return stock[index];
}

// The context starts with a white brush, a black pen and the default font. It keeps a plain
// pointer to the surface and does not own it.
HDC CreateSurfaceDC(SurfaceImpl* surface) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    auto dc = std::make_unique<DeviceContext>();
    dc->surface = surface;
    dc->brush = StockObject(WHITE_BRUSH);
    dc->pen = StockObject(BLACK_PEN);
    dc->font = DefaultFontObject();
    HDC handle = reinterpret_cast<HDC>(dc.get());
    Contexts()[handle] = std::move(dc);
    return handle;
}

// Returns whether anything was drawn, so false covers both an untouched context and an unknown
// handle. For an unknown handle drawnBounds is not written.
bool DestroySurfaceDC(HDC handle, RECT* drawnBounds) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    auto it = Contexts().find(handle);
    if (it == Contexts().end()) return false;
    DeviceContext& dc = *it->second;
    // The flag and bounds are copied out first, because erasing the entry below frees the context
    // that dc refers to.
    bool drawn = dc.drawn;
    if (drawnBounds) *drawnBounds = dc.drawnBounds;
    Deselect(dc.brush);
    Deselect(dc.pen);
    Deselect(dc.font);
    Contexts().erase(it);
    return drawn;
}

DeviceContext* LookupDC(HDC handle) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    auto it = Contexts().find(handle);
    return it == Contexts().end() ? nullptr : it->second.get();
}

// Fails without touching the target when there is no surface or its pixels have no address. The
// target only borrows the bits and palette, so it must not outlive them.
bool GetDcTarget(const DeviceContext& dc, DcTarget* target) {
    const SurfaceImpl* s = dc.surface;
    if (!s || !s->bits) return false;
    target->bits = s->bits;
    target->pitch = s->pitch;
    target->width = LONG(s->width);
    target->height = LONG(s->height);
    target->format = s->format;
    target->palette = nullptr;
    // An 8-bit surface without a palette of its own draws in the colours the
    // screen shows: the primary's palette, else the system palette.
    if (IsPalettized(s->format)) target->palette = s->palette ? s->palette->Entries() : ScreenPalette();
    return true;
}

// Grows the bounds to the smallest rectangle around everything drawn; empty or inverted rectangles
// are ignored. (0,0,10,10) followed by (20,5,30,8) gives (0,0,30,10), gap included.
void MarkDcDrawn(DeviceContext& dc, const RECT& r) {
    if (r.left >= r.right || r.top >= r.bottom) return;
    // The first rectangle is copied whole, as there are no earlier bounds to merge with.
    if (!dc.drawn) {
        dc.drawnBounds = r;
        dc.drawn = true;
        return;
    }
    RECT& b = dc.drawnBounds;
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
}

}  // namespace kgr::platform
