// GDI's colour conversion between COLORREF and the pixels of a surface.
#include "gdi_dc.h"
#include "pixel_format.h"

namespace kgr::platform {
namespace {

bool IsPaletteIndex(COLORREF c) { return (c >> 24) == 0x01; }

}  // namespace

DWORD ColorToPixel(COLORREF color, const DcTarget& target) {
    if (IsPaletteIndex(color)) {
        // The index is the low 16 bits: 0x01000005 gives 5, and anything above 255 falls back to
        // entry 0. A palettized surface takes the index as its pixel without any colour search.
        DWORD index = color & 0xFFFF;
        if (index > 255) index = 0;
        if (IsPalettized(target.format)) return index;
        // No logical palette is selected: the index means a system colour.
        const PALETTEENTRY& e = DefaultSystemPalette()[index];
        return RgbToPixel(e.peRed, e.peGreen, e.peBlue, target.format);
    }
    DWORD r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    if (IsPalettized(target.format)) {
        // A target without a palette is matched against the default system palette; PixelToColor
        // makes the same choice, so both directions use one table.
        const PALETTEENTRY* palette = target.palette ? target.palette : DefaultSystemPalette();
        return DWORD(NearestPaletteIndex(palette, int(r), int(g), int(b)));
    }
    return RgbToPixel(r, g, b, target.format);
}

// Not an exact inverse of ColorToPixel: on a palettized surface the result is the nearest entry's
// colour, not the one originally asked for.
COLORREF PixelToColor(DWORD pixel, const DcTarget& target) {
    if (IsPalettized(target.format)) {
        const PALETTEENTRY* palette = target.palette ? target.palette : DefaultSystemPalette();
        const PALETTEENTRY& e = palette[pixel & 0xFF];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    const DDPIXELFORMAT& f = target.format;
    return RGB(ExpandChannel(pixel, f.dwRBitMask), ExpandChannel(pixel, f.dwGBitMask),
               ExpandChannel(pixel, f.dwBBitMask));
}

}  // namespace kgr::platform
