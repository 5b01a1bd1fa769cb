// CreateFontA and the questions about a DC's font: matching the face,
// sizing it as GDI sizes TrueType faces, and the glyphs of characters.
#include "font_object.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "font_sjis.h"

using namespace kgr::platform;

namespace {

// The default font of a DC: a 16-pixel cell, like the system font.
constexpr int kDefaultHeight = 16;
// Larger requests are drawn at this size; nothing sensible needs more.
constexpr int kMaxPixelHeight = 2048;
constexpr int kMaxWidth = 4096;

// The mutex is recursive, so an entry point holding this guard can still call DefaultFontObject,
// which locks it again on the same thread.
std::lock_guard<std::recursive_mutex> Guard() { return std::lock_guard<std::recursive_mutex>(StateLock()); }

// The environment variable is read once, on the first call; unset or unrecognised text leaves
// smoothing off. After that only kgrSetFontSmoothing changes the value. It is atomic because
// readers and the setter take no lock.
std::atomic<int>& SmoothingSetting() {
    static std::atomic<int> setting = [] {
        const char* v = std::getenv("KGR_FONT_SMOOTHING");
        bool on = v && (std::strcmp(v, "1") == 0 || strcasecmp(v, "on") == 0 || strcasecmp(v, "true") == 0 ||
                        strcasecmp(v, "yes") == 0);
        return on ? 1 : 0;
    }();
    return setting;
}

// Halves round away from zero: 12.5 gives 13 and -2.5 gives -3.
int Round(double v) { return int(std::lround(v)); }

// Matches the face and works out the pixel metrics. GDI's TrueType sizing:
// a cell height maps the Windows ascent + descent onto the pixels, a
// character height maps the em square.
void Realize(GdiFont& f) {
    int weight = f.weight <= 0 ? FW_NORMAL : std::min(f.weight, 1000);  // out of range: the nearest
    // ResolveFace draws the line at the same weight, 600, so the face it looks for and the
    // decision to synthesise bold agree.
    bool bold = weight >= FW_SEMIBOLD;
    FaceChoice choice;
    if (ResolveFace(f.faceName, weight, f.italic, f.pitchAndFamily, &choice)) {
        if (LoadedFace* face = OpenFace(choice)) {
            const FaceUnits& u = UnitsOf(face);
            // Bold and italic are synthesised only when the file itself lacks them, otherwise a
            // real bold face would be thickened twice. The two zero sizes are filled in at the
            // end, once the scale is known.
            f.faces.push_back({face, GlyphStyle{0, 0, bold && !u.bold, f.italic && !u.italic, false}});
            f.family = choice.family;
        }
    }
    for (const FaceChoice& c : FallbackFaces()) {
        LoadedFace* face = OpenFace(c);
        // A fallback that is also the chosen face would only repeat a lookup that already failed,
        // so it is skipped.
        if (!face || (!f.faces.empty() && f.faces.front().face == face)) continue;
        const FaceUnits& u = UnitsOf(face);
        f.faces.push_back({face, GlyphStyle{0, 0, bold && !u.bold, f.italic && !u.italic, false}});
        // When the requested face could not be resolved or opened, the first usable fallback takes
        // its place: it sits at the front, names the family and supplies the metrics below.
        if (f.family.empty()) f.family = c.family;
    }
    if (f.faces.empty()) return;

    const FaceUnits& u = UnitsOf(f.faces.front().face);
    // Widened before taking the absolute value, since negating the smallest int would overflow.
    long long requested = f.height == 0 ? kDefaultHeight : f.height;
    bool cellHeight = requested > 0;
    long long pixels = std::min<long long>(std::llabs(requested), kMaxPixelHeight);
    pixels = std::max<long long>(pixels, 1);
    int cellUnits = u.winAscent + u.winDescent;
    double scale;  // pixels per font unit
    FontMetrics& m = f.metrics;
    if (cellHeight) {
        // With 1000 units per em, ascent 900 and descent 300, a height of 24 gives scale 0.02,
        // ascent 18, descent 6, an em of 20 pixels and so an internal leading of 4.
        scale = double(pixels) / cellUnits;
        m.ascent = Round(u.winAscent * scale);
        // The descent is the remainder, not rounded on its own, so that ascent and descent add up
        // to exactly the requested cell.
        m.descent = int(pixels) - m.ascent;
    } else {
        // The same face at height -24 gets scale 0.024: ascent 22, descent 7, a cell of 29 pixels
        // and an internal leading of 5.
        scale = double(pixels) / u.unitsPerEm;
        m.ascent = Round(u.winAscent * scale);
        m.descent = Round(u.winDescent * scale);
    }
    m.height = m.ascent + m.descent;
    // Sizes are in 1/64 pixel, and 64 keeps the em at one pixel or more.
    long ppemY64 = std::max<long>(64, std::lround(u.unitsPerEm * scale * 64.0));
    m.internalLeading = std::max(0, m.height - int((ppemY64 + 32) >> 6));
    m.externalLeading = Round(u.lineGap * scale);
    int naturalAverage = std::max(1, Round(u.avgCharWidth * scale));
    long ppemX64 = ppemY64;
    int width = int(std::min<long long>(std::llabs(static_cast<long long>(f.width)), kMaxWidth));
    if (width > 0) {
        // A width asks for that average character width: the glyphs are stretched.
        ppemX64 = std::max<long>(64, std::lround(double(ppemY64) * width / (u.avgCharWidth * scale)));
        m.aveCharWidth = width;
    } else {
        m.aveCharWidth = naturalAverage;
    }
    double xScale = scale * double(ppemX64) / double(ppemY64);
    m.maxCharWidth = std::max(1, Round(u.maxAdvance * xScale));
    m.underlineThickness = std::max(1, Round(u.underlineThickness * scale));
    // The font's position is negative below the baseline, hence the sign change; half the
    // thickness is taken off to get from the middle of the line to its top. At least 1 keeps the
    // line off the baseline.
    m.underlineOffset = std::max(1, Round(-u.underlinePosition * scale) - m.underlineThickness / 2);
    m.strikeoutThickness = std::max(1, Round(u.strikeoutSize * scale));
    m.strikeoutOffset = std::max(1, Round(u.strikeoutPosition * scale));
    if (bold && f.faces.front().style.embolden) {
        // Synthesised bold advances one more pixel per glyph, and the reported widths have to
        // include it.
        m.aveCharWidth += 1;
        m.maxCharWidth += 1;
    }
    // Fallback faces share the chosen face's em size, so mixed text matches in scale; their own
    // ascent and descent do not affect the metrics.
    for (FaceUse& use : f.faces) {
        use.style.ppemX64 = ppemX64;
        use.style.ppemY64 = ppemY64;
    }
}

std::unique_ptr<GdiFont> MakeFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                                  bool underline, bool strikeOut, DWORD charSet, DWORD outPrecision,
                                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    // The result belongs to the caller and is not registered yet. It may have no faces, which the
    // caller has to check if it matters.
    auto f = std::make_unique<GdiFont>();
    f->height = height;
    f->width = width;
    f->escapement = escapement;
    f->orientation = orientation;
    f->weight = weight;
    f->italic = italic;
    f->underline = underline;
    f->strikeOut = strikeOut;
    f->charSet = BYTE(charSet);
    f->outPrecision = BYTE(outPrecision);
    f->clipPrecision = BYTE(clipPrecision);
    f->quality = BYTE(quality);
    f->pitchAndFamily = BYTE(pitchAndFamily);
    // LOGFONT keeps 32 bytes of face name, terminator included.
    if (faceName) f->faceName.assign(faceName, strnlen(faceName, 31));
    Realize(*f);
    return f;
}

// A stock object, so that SelectObject hands it out and takes it back like any font.
GdiFont* DefaultFont() {
    static GdiFont* font = [] {
        auto f = MakeFont(kDefaultHeight, 0, 0, 0, FW_NORMAL, false, false, false, SHIFTJIS_CHARSET, 0, 0,
                          DEFAULT_QUALITY, 0, "");
        f->stock = true;
        // The pointer is taken before ownership moves into the object table. Unlike CreateFontA,
        // this registers the font even without faces, so FontOfDc always has something to refer
        // to.
        GdiFont* raw = f.get();
        RegisterGdiObject(std::move(f));
        return raw;
    }();
    return font;
}

}  // namespace

namespace kgr::platform {

HGDIOBJ DefaultFontObject() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return static_cast<GdiObject*>(DefaultFont());
}

bool FontSmoothingEnabled() { return SmoothingSetting().load() != 0; }

const GdiFont& FontOfDc(const DeviceContext& dc) {
    if (auto* f = LookupGdi<GdiFont>(dc.font, GdiKind::Font)) return *f;
    return *DefaultFont();
}

bool SmoothFor(const GdiFont& font, const DcTarget* target) {
    // Palette surfaces get the nearest index of the text colour, nothing between.
    if (target && (target->format.dwFlags & DDPF_PALETTEINDEXED8)) return false;
    switch (font.quality) {
        case NONANTIALIASED_QUALITY: return false;
        case ANTIALIASED_QUALITY:
        case CLEARTYPE_QUALITY: return true;
        // Every other quality value, not just DEFAULT_QUALITY, follows the process setting.
        default: return FontSmoothingEnabled();
    }
}

FontGlyph GlyphOf(const GdiFont& font, char32_t code, bool smooth) {
    // Faces are asked in order and the first with a nonzero index wins; the use pointer is left
    // untouched when none has the character.
    auto find = [&font](char32_t c, const FaceUse** use) -> unsigned {
        for (const FaceUse& u : font.faces)
            if (unsigned index = GlyphIndexOf(u.face, c)) {
                *use = &u;
                return index;
            }
        return 0;
    };
    FontGlyph out;
    if (font.faces.empty()) return out;
    const FaceUse* use = nullptr;
    unsigned index = find(code, &use);
    if (!index) {
        if (code < 0x20 || code == 0x7F) return out;  // control characters take no room
        index = find(kReplacementChar, &use);
    }
    if (!index) use = &font.faces.front();  // the face's own missing-glyph box
    out.face = use->face;
    out.index = index;
    out.style = use->style;
    // Set before measuring, because the box and the later rendering must be for the same style.
    out.style.smooth = smooth;
    out.box = MeasureGlyph(out.face, index, out.style);
    out.advance = out.box.advance;
    return out;
}

std::shared_ptr<const Glyph> FontGlyph::Render() const { return RenderGlyph(face, index, style); }

}  // namespace kgr::platform

KGRAPI HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR faceName) {
    auto lock = Guard();
    // Only the low byte of these flags counts, as in LOGFONT's byte fields: 0x100 means off.
    auto font = MakeFont(height, width, escapement, orientation, weight, (italic & 0xFF) != 0,
                         (underline & 0xFF) != 0, (strikeOut & 0xFF) != 0, charSet, outPrecision, clipPrecision,
                         quality, pitchAndFamily, faceName);
    // The font was never registered, so it is simply freed here.
    if (font->faces.empty()) return nullptr;
    return static_cast<HFONT>(RegisterGdiObject(std::move(font)));
}

KGRAPI BOOL GetTextMetricsA(HDC handle, LPTEXTMETRICA tm) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    if (!dc || !tm) return FALSE;
    const GdiFont& f = FontOfDc(*dc);
    const FontMetrics& m = f.metrics;
    *tm = TEXTMETRICA{};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmExternalLeading = m.externalLeading;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    tm->tmWeight = f.weight <= 0 ? FW_NORMAL : std::min(f.weight, 1000);
    tm->tmOverhang = 0;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFC;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = f.italic ? 0xFF : 0;
    tm->tmUnderlined = f.underline ? 0xFF : 0;
    tm->tmStruckOut = f.strikeOut ? 0xFF : 0;
    // Low bit set: a variable-pitch face (GDI's inverted meaning); TrueType.
    tm->tmPitchAndFamily = BYTE((f.pitchAndFamily & 0xF0) | 0x02 | 0x04 | ((f.pitchAndFamily & 3) == FIXED_PITCH ? 0 : 1));
    tm->tmCharSet = f.charSet;
    return TRUE;
}

KGRAPI int GetTextFaceA(HDC handle, int count, LPSTR faceName) {
    auto lock = Guard();
    DeviceContext* dc = LookupDC(handle);
    if (!dc) return 0;
    // This is the family actually matched, which can differ from the name passed to CreateFontA.
    std::string name = Utf8ToShiftJis(FontOfDc(*dc).family);
    // The size query counts the terminator, while the copy below returns the length without it:
    // "IPAGothic" gives 10 here, and a count of 5 stores "IPAG" and returns 4.
    if (!faceName) return int(name.size()) + 1;
    if (count <= 0) return 0;
    std::size_t n = std::min<std::size_t>(name.size(), std::size_t(count) - 1);
    std::memcpy(faceName, name.data(), n);
    faceName[n] = '\0';
    return int(n);
}

// Existing fonts follow the change too, since smoothing is decided per drawing and is not stored
// in the font.
KGRAPI void kgrSetFontSmoothing(BOOL on) { SmoothingSetting().store(on ? 1 : 0); }
KGRAPI BOOL kgrGetFontSmoothing() { return FontSmoothingEnabled() ? TRUE : FALSE; }
