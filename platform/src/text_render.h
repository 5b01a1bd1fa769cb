// Putting glyphs and text backgrounds onto a DC's pixels.
#pragma once

#include "font_face.h"
#include "gdi_dc.h"

namespace kgr::platform {

struct TextPainter {
    DeviceContext* dc = nullptr;
    DcTarget target;
    RECT clip{};           // already cut to the surface
    COLORREF textColor = 0;
    DWORD textPixel = 0;   // textColor converted as SetPixel converts it
    bool smooth = false;   // blend partly covered pixels with what is below
};

// Sets up the painter for the DC's surface and text colour; false when the
// DC has no pixels (for instance while its surface is lost).
bool BeginTextPaint(DeviceContext& dc, const RECT* clip, bool smooth, TextPainter* painter);
// The glyph's bitmap with its top-left corner at (x, y).
void PaintGlyph(TextPainter& p, const Glyph& glyph, int x, int y);
// A solid rectangle (background, underline) in one pixel value.
void PaintRect(TextPainter& p, const RECT& rect, DWORD pixel);

}  // namespace kgr::platform
