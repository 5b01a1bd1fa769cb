// HFONT: what CreateFontA was asked for and the face and pixel metrics it was
// matched to. Text drawing reads fonts only through this.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "font_face.h"
#include "gdi_dc.h"

namespace kgr::platform {

// Pixel metrics as GetTextMetricsA reports them.
struct FontMetrics {
    int ascent = 0, descent = 0, height = 0;
    int internalLeading = 0, externalLeading = 0;
    int aveCharWidth = 0, maxCharWidth = 0;
    int underlineOffset = 0, underlineThickness = 1;  // top of the line, below the baseline
    int strikeoutOffset = 0, strikeoutThickness = 1;  // top of the line, above the baseline
};

// One face a font draws with and how its glyphs are styled.
struct FaceUse {
    LoadedFace* face = nullptr;
    GlyphStyle style;  // smooth is decided per drawing
};

struct GdiFont : GdiObject {
    GdiFont() : GdiObject(GdiKind::Font) {}
    // The request, as given.
    int height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
    bool italic = false, underline = false, strikeOut = false;
    BYTE charSet = 0, outPrecision = 0, clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    std::string faceName;  // Shift-JIS bytes
    // What it was matched to: the chosen face first, then the faces asked for
    // characters it lacks.
    std::vector<FaceUse> faces;
    std::string family;  // UTF-8 name of the chosen face
    FontMetrics metrics;
};

// A shaped character: its advance and where its pixels can lie in the font;
// the glyph itself is rendered only when it is drawn.
struct FontGlyph {
    LoadedFace* face = nullptr;  // null: nothing to draw
    unsigned index = 0;
    GlyphStyle style;
    GlyphBox box;
    int advance = 0;
    // The glyph from the cache, rendered on a miss; empty without a face.
    std::shared_ptr<const Glyph> Render() const;
};

// The font the DC draws with: the selected one, else the default font.
const GdiFont& FontOfDc(const DeviceContext& dc);
// Whether the font's glyph edges are blended on that target.
bool SmoothFor(const GdiFont& font, const DcTarget* target);
// The glyph for a character, measured: from the chosen face, a fallback face,
// or the replacement mark when no face has it. Control characters without a
// glyph are empty.
FontGlyph GlyphOf(const GdiFont& font, char32_t code, bool smooth);

// The platform setting behind DEFAULT_QUALITY.
bool FontSmoothingEnabled();

}  // namespace kgr::platform
