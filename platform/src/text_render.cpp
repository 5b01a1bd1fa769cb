// Glyph painting. Without smoothing every covered pixel gets exactly the text
// colour's pixel value, so colour-keyed pictures never pick up in-between
// colours; with smoothing, edges are mixed with the pixels already there.
#include "text_render.h"

#include <algorithm>

#include "pixel_format.h"

namespace kgr::platform {
namespace {

// Writes glyph coverage and solid rectangles straight into the pixel memory of a DC's target.
// BeginTextPaint must come first, as it fills the TextPainter with target, clip, colour and
// smoothing choice. PaintGlyph and PaintRect cut their area to that clip before asking At for an
// address, because At checks no bounds. Both report what they painted through MarkDcDrawn.
BYTE* At(const DcTarget& t, LONG x, LONG y) {
    return t.bits + std::ptrdiff_t(y) * t.pitch + std::ptrdiff_t(x) * BytesPerPixel(t.format);
}

DWORD Blend(const TextPainter& p, DWORD below, unsigned alpha) {
    COLORREF back = PixelToColor(below, p.target);
    // The weights add up to 255, so the result stays within 0 to 255, and 127 rounds to nearest:
    // fg 100 over bg 0 at alpha 254 is 25527 / 255 = 100, where plain division would give 99.
    auto mix = [alpha](unsigned fg, unsigned bg) { return (fg * alpha + bg * (255 - alpha) + 127) / 255; };
    COLORREF c = RGB(mix(GetRValue(p.textColor), GetRValue(back)), mix(GetGValue(p.textColor), GetGValue(back)),
                     mix(GetBValue(p.textColor), GetBValue(back)));
    return ColorToPixel(c, p.target);
}

}  // namespace

bool BeginTextPaint(DeviceContext& dc, const RECT* clip, bool smooth, TextPainter* p) {
    if (!GetDcTarget(dc, &p->target)) return false;
    p->dc = &dc;
    RECT bounds{0, 0, p->target.width, p->target.height};
    // The caller's rectangle can only shrink the surface bounds. If the two do not overlap the
    // clip ends up inverted, and the painters then draw nothing.
    if (clip) {
        bounds.left = std::max(bounds.left, clip->left);
        bounds.top = std::max(bounds.top, clip->top);
        bounds.right = std::min(bounds.right, clip->right);
        bounds.bottom = std::min(bounds.bottom, clip->bottom);
    }
    p->clip = bounds;
    // PALETTEINDEX and RGB colours become pixels exactly as SetPixel makes them.
    p->textColor = dc.textColor;
    p->textPixel = ColorToPixel(dc.textColor, p->target);
    // The colour is read back from the pixel so that blended edges start from the same colour as
    // fully covered pixels, after any loss of depth.
    if (!IsPalettized(p->target.format)) p->textColor = PixelToColor(p->textPixel, p->target);
    // Palette indices cannot be mixed, so smoothing is off there and any nonzero coverage gets the
    // full text pixel.
    p->smooth = smooth && !IsPalettized(p->target.format);
    return true;
}

void PaintGlyph(TextPainter& p, const Glyph& g, int x, int y) {
    long x0 = std::max<long>(x, p.clip.left), y0 = std::max<long>(y, p.clip.top);
    long x1 = std::min<long>(long(x) + g.width, p.clip.right), y1 = std::min<long>(long(y) + g.height, p.clip.bottom);
    if (x0 >= x1 || y0 >= y1) return;
    const DWORD bytes = BytesPerPixel(p.target.format);
    // Starts inside out, with left at x1 and right at x0, so the first covered pixel sets all four
    // sides.
    RECT touched{LONG(x1), LONG(y1), LONG(x0), LONG(y0)};
    for (long py = y0; py < y1; ++py) {
        // Coverage holds one byte per pixel in rows of g.width without padding; py - y skips rows
        // cut off by the clip.
        const std::uint8_t* row = g.coverage.data() + std::size_t(py - y) * std::size_t(g.width);
        BYTE* dst = At(p.target, LONG(x0), LONG(py));
        for (long px = x0; px < x1; ++px, dst += bytes) {
            unsigned a = row[px - x];
            if (a == 0) continue;
            if (a == 255 || !p.smooth)
                StorePixel(dst, bytes, p.textPixel);
            else
                StorePixel(dst, bytes, Blend(p, LoadPixel(dst, bytes), a));
            touched.left = std::min<LONG>(touched.left, LONG(px));
            touched.right = std::max<LONG>(touched.right, LONG(px + 1));
            touched.top = std::min<LONG>(touched.top, LONG(py));
            touched.bottom = std::max<LONG>(touched.bottom, LONG(py + 1));
        }
    }
    MarkDcDrawn(*p.dc, touched);
}

void PaintRect(TextPainter& p, const RECT& r, DWORD pixel) {
    RECT c{std::max(r.left, p.clip.left), std::max(r.top, p.clip.top), std::min(r.right, p.clip.right),
           std::min(r.bottom, p.clip.bottom)};
    // Nothing is left after clipping, so nothing is marked as drawn.
    if (c.left >= c.right || c.top >= c.bottom) return;
    const DWORD bytes = BytesPerPixel(p.target.format);
    for (LONG y = c.top; y < c.bottom; ++y) {
        BYTE* dst = At(p.target, c.left, y);
        for (LONG x = c.left; x < c.right; ++x, dst += bytes) StorePixel(dst, bytes, pixel);
    }
    MarkDcDrawn(*p.dc, c);
}

}  // namespace kgr::platform
