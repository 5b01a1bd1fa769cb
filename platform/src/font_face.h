// Installed faces opened with FreeType, and their glyphs rendered to coverage
// maps through a bounded cache (per face, size and style).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "font_resolve.h"

namespace kgr::platform {

// A face's design metrics in font units (the Windows ones from the OS/2
// table where it has one).
struct FaceUnits {
    int unitsPerEm = 1000;
    int winAscent = 800;
    int winDescent = 200;
    int lineGap = 0;        // hhea line gap beyond ascent + descent
    int avgCharWidth = 0;
    int maxAdvance = 0;
    int underlinePosition = -100;  // below the baseline: negative
    int underlineThickness = 50;
    int strikeoutPosition = 250;
    int strikeoutSize = 50;
    // The face's own style, as the file says (fontconfig may report styles it
    // would only synthesise).
    bool bold = false;
    bool italic = false;
};

class LoadedFace;

// Opens the face once and keeps it for the life of the process; null when
// FreeType cannot read it.
LoadedFace* OpenFace(const FaceChoice& choice);
const FaceUnits& UnitsOf(const LoadedFace* face);
// Glyph for the character; 0 when the face has none.
unsigned GlyphIndexOf(LoadedFace* face, char32_t code);

// Coverage of one glyph: 0 (untouched) to 255 (text colour) per pixel; with
// smoothing off only 0 and 255 occur.
struct Glyph {
    int advance = 0;            // pixels to the next glyph
    int left = 0, top = 0;      // bitmap offset from the pen: right, and up from the baseline
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
};

// Sizes are in 1/64 pixel.
struct GlyphStyle {
    long ppemX64 = 0;
    long ppemY64 = 0;
    bool embolden = false;  // synthesised bold: thicker strokes, one more pixel of advance
    bool oblique = false;   // synthesised italic: the outline sheared to the right
    bool smooth = false;
};

// The glyph from the cache, rendered on a miss. Never null: a glyph that
// cannot be rendered comes back empty (no pixels, no advance).
std::shared_ptr<const Glyph> RenderGlyph(LoadedFace* face, unsigned glyphIndex, const GlyphStyle& style);

// Where a glyph's pixels can lie (a box holding its bitmap, relative to the pen
// as Glyph's) and its advance, known without rendering it. Not known: the
// glyph has to be rendered to tell.
struct GlyphBox {
    int advance = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool known = false;
};

// The box from its own cache (it keeps far more entries than the glyph cache);
// the advance is the one RenderGlyph gives for the same style.
GlyphBox MeasureGlyph(LoadedFace* face, unsigned glyphIndex, const GlyphStyle& style);

// Glyphs rasterised since the process started; exported for the tests, which
// see from it what was rendered.
std::size_t GlyphRenderCount();

// How many glyphs and coverage bytes the cache holds; it stays within these bounds.
inline constexpr std::size_t kGlyphCacheMaxGlyphs = 8192;
inline constexpr std::size_t kGlyphCacheMaxBytes = 8u << 20;
inline constexpr std::size_t kGlyphBoxCacheMaxEntries = 65536;

}  // namespace kgr::platform
