// DrawTextA, TextOutA and GetTextExtentPoint32A on surface DCs.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "font_object.h"
#include "font_sjis.h"
#include "text_layout.h"
#include "text_render.h"

using namespace kgr::platform;

namespace {

// Turns a byte string into painted or measured text. The three entry points take StateLock through
// Guard, look up the DC and its font, and let Shape decode the text into characters with glyphs
// and advances. DrawTextA then has BreakLines split them into lines, while the other two treat the
// text as one line. PaintLine draws a line through a TextPainter that BeginTextPaint must have set
// up first. Guard returns a lock_guard, which can be neither copied nor moved, and so depends on
// the guaranteed elision of C++17.
std::lock_guard<std::recursive_mutex> Guard() { return std::lock_guard<std::recursive_mutex>(StateLock()); }

// Text positions are worked out in 64 bits and brought back into int range:
// a text placed near the end of the range keeps every pixel that lies inside
// a surface, and no sum overflows.
int Saturate(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The characters of a text with their glyphs, shaped in one font. Only the
// glyphs that can reach the painter's clip are rendered.
struct ShapedText {
    std::vector<LaidChar> chars;
    std::vector<FontGlyph> glyphs;  // without a face: nothing to draw
};

// prefixes: DrawTextA's '&' handling: "&&" is one '&', '&x' underlines x.
// breaks: CR and LF break lines and take no room.
ShapedText Shape(const GdiFont& font, const char* text, std::size_t length, bool smooth, bool prefixes,
                 bool underlinePrefixes, bool breaks) {
    ShapedText out;
    std::vector<TextChar> decoded = DecodeShiftJis(text, length);
    out.chars.reserve(decoded.size());
    out.glyphs.reserve(decoded.size());
    bool underlineNext = false;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const TextChar& c = decoded[i];
        if (prefixes && c.code == U'&') {
            if (i + 1 < decoded.size() && decoded[i + 1].code == U'&') {
                ++i;  // "&&": one ampersand drawn
            } else {
                underlineNext = underlinePrefixes;
                continue;
            }
        }
        LaidChar laid;
        laid.code = c.code;
        laid.wide = c.wide;
        laid.underline = underlineNext;
        underlineNext = false;
        FontGlyph glyph;
        if (!(breaks && (c.code == U'\r' || c.code == U'\n'))) {
            glyph = GlyphOf(font, c.code, smooth);
            laid.advance = glyph.advance;
        }
        out.chars.push_back(laid);
        out.glyphs.push_back(std::move(glyph));
    }
    return out;
}

// Whether a glyph with its pen at (pen, baseline) can touch the clip.
bool MayReach(const RECT& clip, const GlyphBox& box, long long pen, long long baseline) {
    if (!box.known) return true;
    const long long left = pen + box.left, top = baseline - box.top;
    return left < clip.right && left + box.width > clip.left && top < clip.bottom && top + box.height > clip.top;
}

// One line with its cell's top-left corner at (x, y).
void PaintLine(TextPainter& p, const DeviceContext& dc, const GdiFont& font, const ShapedText& text,
               const TextLine& line, int x, int y, bool glyphs) {
    const FontMetrics& m = font.metrics;
    const long long right = (long long)x + line.width;
    if (dc.bkMode == OPAQUE && glyphs)
        PaintRect(p, RECT{x, y, Saturate(right), Saturate((long long)y + m.height)},
                  ColorToPixel(dc.bkColor, p.target));
    const long long baseline = (long long)y + m.ascent;
    const int underTop = Saturate(baseline + m.underlineOffset);
    const int underBottom = Saturate(baseline + m.underlineOffset + m.underlineThickness);
    long long pen = x;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const LaidChar& c = text.chars[i];
        const FontGlyph& shaped = text.glyphs[i];
        if (glyphs && shaped.face && MayReach(p.clip, shaped.box, pen, baseline)) {
            const std::shared_ptr<const Glyph> g = shaped.Render();
            PaintGlyph(p, *g, Saturate(pen + g->left), Saturate(baseline - g->top));
        }
        if (c.underline)
            PaintRect(p, RECT{Saturate(pen), underTop, Saturate(pen + c.advance), underBottom}, p.textPixel);
        pen += c.advance;
    }
    if (!glyphs) return;
    if (font.underline) PaintRect(p, RECT{x, underTop, Saturate(right), underBottom}, p.textPixel);
    if (font.strikeOut)
        PaintRect(p, RECT{x, Saturate(baseline - m.strikeoutOffset), Saturate(right),
                          Saturate(baseline - m.strikeoutOffset + m.strikeoutThickness)},
                  p.textPixel);
}

bool TextLength(LPCSTR text, int count, std::size_t* length) {
    // A count of -1 means a zero-terminated string, and null text then has length 0. Other
    // negative counts fail, as does null text with a positive count.
    if (count == -1) {
        *length = text ? std::strlen(text) : 0;
        return true;
    }
    if (count < 0 || (count > 0 && !text)) return false;
    *length = std::size_t(count);
    return true;
}

}  // namespace

KGRAPI int DrawTextA(HDC handle, LPCSTR text, int count, LPRECT rect, UINT format) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    std::size_t length = 0;
    if (!dc || !rect || !TextLength(text, count, &length)) return 0;
    const GdiFont& font = FontOfDc(*dc);
    DcTarget target;
    bool haveTarget = GetDcTarget(*dc, &target);
    bool smooth = SmoothFor(font, haveTarget ? &target : nullptr);
    bool prefixes = !(format & DT_NOPREFIX);
    ShapedText shaped = Shape(font, text, length, smooth, prefixes, !(format & DT_HIDEPREFIX), true);

    const RECT r = *rect;
    std::vector<TextLine> lines = BreakLines(shaped.chars, Saturate((long long)r.right - r.left), format);
    const FontMetrics& m = font.metrics;
    const long long step = (long long)m.height + ((format & DT_EXTERNALLEADING) ? m.externalLeading : 0);
    const int textHeight = Saturate((long long)lines.size() * step);

    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const TextLine& l : lines) widest = std::max(widest, l.width);
        rect->right = Saturate((long long)r.left + widest);
        rect->bottom = Saturate((long long)r.top + textHeight);
        return textHeight;
    }

    int top = r.top;
    bool singleLine = (format & DT_SINGLELINE) != 0;
    if (singleLine && (format & DT_VCENTER))
        top = Saturate(r.top + ((long long)r.bottom - r.top - m.height) / 2);
    else if (singleLine && (format & DT_BOTTOM))
        top = Saturate((long long)r.bottom - m.height);

    TextPainter painter;
    if (haveTarget && BeginTextPaint(*dc, (format & DT_NOCLIP) ? nullptr : &r, smooth, &painter)) {
        long long y = top;
        for (const TextLine& line : lines) {
            long long x = r.left;
            if (format & DT_CENTER)
                x = r.left + ((long long)r.right - r.left - line.width) / 2;
            else if (format & DT_RIGHT)
                x = (long long)r.right - line.width;
            PaintLine(painter, *dc, font, shaped, line, Saturate(x), Saturate(y), !(format & DT_PREFIXONLY));
            y += step;
        }
    }
    if (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) return Saturate((long long)top - r.top + m.height);
    return textHeight;
}

KGRAPI BOOL TextOutA(HDC handle, int x, int y, LPCSTR text, int count) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
    const GdiFont& font = FontOfDc(*dc);
    DcTarget target;
    if (!GetDcTarget(*dc, &target)) return FALSE;
    bool smooth = SmoothFor(font, &target);
    ShapedText shaped = Shape(font, text, std::size_t(count), smooth, false, false, false);
    long long width = 0;
    for (const LaidChar& c : shaped.chars) width += c.advance;
    TextLine line{0, shaped.chars.size(), Saturate(width)};
    TextPainter painter;
    if (!BeginTextPaint(*dc, nullptr, smooth, &painter)) return FALSE;
    PaintLine(painter, *dc, font, shaped, line, x, y, true);
    return TRUE;
}

KGRAPI BOOL GetTextExtentPoint32A(HDC handle, LPCSTR text, int count, LPSIZE size) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
    const GdiFont& font = FontOfDc(*dc);
    DcTarget target;
    bool haveTarget = GetDcTarget(*dc, &target);
    bool smooth = SmoothFor(font, haveTarget ? &target : nullptr);
    ShapedText shaped = Shape(font, text, std::size_t(count), smooth, false, false, false);
    long long width = 0;
    for (const LaidChar& c : shaped.chars) width += c.advance;
    size->cx = Saturate(width);
    size->cy = font.metrics.height;
    return TRUE;
}
