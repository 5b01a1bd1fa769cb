// FreeType faces and the glyph cache.
#include "font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace kgr::platform {

// Opens scalable font files through FreeType and turns their glyphs into boxes for measuring or
// coverage bitmaps for drawing. OpenFace keeps one LoadedFace per file and index for the life of
// the process, so its address can serve as part of a cache key. MeasureGlyph and RenderGlyph each
// look in a cache of their own first and on a miss go through LoadStyled, which sets the size and
// applies slant and boldness. One mutex covers the FreeType objects, the table of faces and both
// caches; the public functions take it, and the helpers expect it to be held.
class LoadedFace {
public:
    FT_Face face = nullptr;
    FaceUnits units;
    // In 1/64 pixel; zero until the first size is set. Lets LoadStyled skip FT_Set_Char_Size for a
    // run of glyphs of one size.
    long sizeX64 = 0, sizeY64 = 0;  // the size last set on the face
};

namespace {

// One lock for all faces, as they share a single FT_Library and each load overwrites its face's
// glyph slot. It is not recursive, so code holding it must not call the public functions below.
std::mutex& FaceLock() {
    static std::mutex m;
    return m;
}

// Initialised once. A failure is remembered as null, and OpenFace then returns null for every
// choice.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

// All values are in font units. FreeType's general metrics come first, the OS/2 table replaces
// them where it has usable values, and the last checks fill what is still empty.
FaceUnits ReadUnits(FT_Face face) {
    FaceUnits u;
    u.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    // FreeType gives the descender as negative below the baseline; it is negated because
    // winDescent counts downwards as a positive number.
    int ascender = face->ascender, descender = -face->descender;
    u.winAscent = ascender;
    u.winDescent = descender;
    u.maxAdvance = face->max_advance_width;
    u.underlinePosition = face->underline_position;
    u.underlineThickness = std::max<int>(face->underline_thickness, 1);
    u.strikeoutPosition = u.unitsPerEm * 3 / 10;
    u.strikeoutSize = u.underlineThickness;
    // Version 0xFFFF is how FreeType marks a face without a real OS/2 table.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            u.winAscent = os2->usWinAscent;
            u.winDescent = os2->usWinDescent;
        }
        u.avgCharWidth = os2->xAvgCharWidth;
        if (os2->yStrikeoutSize > 0) {
            u.strikeoutPosition = os2->yStrikeoutPosition;
            u.strikeoutSize = os2->yStrikeoutSize;
        }
    }
    if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        // GDI's external leading: what the line gap adds beyond the Windows cell.
        int hheaHeight = hhea->Ascender - hhea->Descender + hhea->Line_Gap;
        // With ascender 1800, descender -400 and gap 200 the height is 2400; a Windows cell of
        // 2350 leaves 50, and one of 2500 leaves 0 rather than a negative gap.
        u.lineGap = std::max(0, hheaHeight - (u.winAscent + u.winDescent));
    }
    // Splits the em four to one, the descent taking the rest so that both add up to the em
    // exactly: 2048 gives 1638 and 410.
    if (u.winAscent + u.winDescent <= 0) {
        u.winAscent = u.unitsPerEm * 4 / 5;
        u.winDescent = u.unitsPerEm - u.winAscent;
    }
    if (u.avgCharWidth <= 0) u.avgCharWidth = u.unitsPerEm / 2;
    u.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    u.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    return u;
}

// Holds everything that can change a glyph's look. The face is compared by address, which works
// because OpenFace never frees one it has returned.
struct GlyphKey {
    const LoadedFace* face;
    unsigned index;
    long x64, y64;
    unsigned flags;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    std::size_t operator()(const GlyphKey& k) const {
        std::size_t h = std::hash<const void*>()(k.face);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
        mix(k.index);
        mix(std::size_t(k.x64));
        mix(std::size_t(k.y64));
        mix(k.flags);
        return h;
    }
};

// Least recently used entries go first once either bound is reached; cost
// is what an entry counts against the byte bound.
template <typename Value>
class LruCache {
public:
    LruCache(std::size_t maxEntries, std::size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}
    // A hit moves to the front. splice keeps list iterators valid, so map_ needs no update. The
    // pointer returned lasts only until an Add evicts the entry, so callers copy the value while
    // still holding the lock.
    const Value* Find(const GlyphKey& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }
    // The key must not be present yet: a second list node for it would take the map entry along
    // when the older one is evicted. Callers add only after Find has failed. With a bound of 100
    // bytes, adding 50 to an older 60 and a newer 30 makes 140, so the 60 goes and 80 remain. A
    // value costlier than the whole bound is evicted at once.
    void Add(const GlyphKey& key, Value value, std::size_t cost) {
        bytes_ += cost;
        order_.push_front(Entry{key, std::move(value), cost});
        map_[key] = order_.begin();
        while (!order_.empty() && (map_.size() > maxEntries_ || bytes_ > maxBytes_)) {
            // A reference into the node, so its cost and key must be read before pop_back destroys
            // it.
            const Entry& last = order_.back();
            bytes_ -= last.cost;
            map_.erase(last.key);
            order_.pop_back();
        }
    }

private:
    struct Entry {
        GlyphKey key;
        Value value;
        std::size_t cost;
    };
    std::size_t maxEntries_, maxBytes_;
    std::list<Entry> order_;
    std::unordered_map<GlyphKey, typename std::list<Entry>::iterator, GlyphKeyHash> map_;
    std::size_t bytes_ = 0;
};

LruCache<std::shared_ptr<const Glyph>>& Cache() {
    // The values are shared pointers, so a glyph evicted while a caller still holds it stays
    // alive.
    static LruCache<std::shared_ptr<const Glyph>> cache(kGlyphCacheMaxGlyphs, kGlyphCacheMaxBytes);
    return cache;
}

// Boxes are small: many more of them are kept than rendered glyphs, so that
// measuring text in a huge font never waits for rendering.
LruCache<GlyphBox>& BoxCache() {
    // The largest size_t switches the byte bound off, leaving only the entry count.
    static LruCache<GlyphBox> cache(kGlyphBoxCacheMaxEntries, ~std::size_t(0));
    return cache;
}

std::atomic<std::size_t> renderCount{0};

// The flags take one bit each: embolden 1, oblique 2, smooth 4, so bold and smooth make 5. A new
// style field that alters the glyph must be added here, or different looks would share one cache
// entry.
GlyphKey KeyOf(const LoadedFace* face, unsigned glyphIndex, const GlyphStyle& style) {
    return GlyphKey{face, glyphIndex, style.ppemX64, style.ppemY64,
                    unsigned(style.embolden) | (unsigned(style.oblique) << 1) | (unsigned(style.smooth) << 2)};
}

// The glyph loaded into the face's slot at the style's size, sheared and
// emboldened as the style says; its pen advance in 1/64 pixel, or -1 when it
// cannot be loaded.
long LoadStyled(LoadedFace* f, unsigned index, const GlyphStyle& style) {
    FT_Face face = f->face;
    if (f->sizeX64 != style.ppemX64 || f->sizeY64 != style.ppemY64) {
        // At 72 dpi a point is a pixel, so sizes in 1/64 point equal 1/64 pixel: 768 is 12 pixels.
        // The size is recorded only after success, so a failed one is tried again.
        if (FT_Set_Char_Size(face, style.ppemX64, style.ppemY64, 72, 72) != 0) return -1;
        f->sizeX64 = style.ppemX64;
        f->sizeY64 = style.ppemY64;
    }
    // Embedded bitmaps are refused because slant and boldness work on outlines. The hinting target
    // matches the mode Render will use.
    FT_Int32 load = FT_LOAD_NO_BITMAP | (style.smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Glyph(face, index, load) != 0) return -1;
    FT_GlyphSlot slot = face->glyph;
    long advance64 = slot->advance.x;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (style.oblique) {
            // The shear of a synthesised italic: x += y * 0.21.
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
            // Points move in proportion to their height above the baseline: one 640 units up
            // shifts about 136 to the right, while descenders shift left. The advance is
            // unchanged.
            FT_Outline_Transform(&slot->outline, &shear);
        }
        // The strength is cut to whole pixels in 1/64 units. At 12 pixels 768 / 24 is 32, raised
        // to 64, one pixel; at 48 pixels 3072 / 24 is 128, two pixels.
        if (style.embolden) {
            // At least one pixel thicker, growing to the right, as GDI's simulated bold.
            long strength = std::max<long>(64, style.ppemY64 / 24) & ~63L;
            FT_Outline_EmboldenXY(&slot->outline, strength, 0);
            FT_Outline_Translate(&slot->outline, strength / 2, 0);
            advance64 += strength;
        }
    }
    return advance64;
}

GlyphBox Measure(LoadedFace* f, unsigned index, const GlyphStyle& style) {
    GlyphBox box;
    long advance64 = LoadStyled(f, index, style);
    if (advance64 < 0) return box;
    // Rounds to the nearest pixel: 600 becomes 9 and 610 becomes 10. Render rounds alike, so
    // measured and drawn text advance equally.
    box.advance = int((advance64 + 32) >> 6);
    FT_GlyphSlot slot = f->face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return box;  // no outline: the box stays unknown
    FT_BBox cbox;
    FT_Outline_Get_CBox(&slot->outline, &cbox);
    // The control box holds the outline; rendering may round it out to whole
    // pixels, which the margin covers.
    constexpr long kMargin = 2;
    // Left edges round down and right edges up. With xMin -10 and xMax 500, left is -1 - 2 = -3,
    // the right edge 8 + 2 = 10 and the width 13.
    box.left = int((cbox.xMin >> 6) - kMargin);
    box.top = int(((cbox.yMax + 63) >> 6) + kMargin);
    box.width = int(((cbox.xMax + 63) >> 6) + kMargin - box.left);
    // Heights count upwards from the baseline, so the height is top minus bottom. An empty outline
    // such as a space still gets a known box, 4 by 4, made of margin alone.
    box.height = int(box.top - ((cbox.yMin >> 6) - kMargin));
    box.known = true;
    return box;
}

// Never returns null. A glyph that cannot be loaded comes back empty, and one that loads but
// cannot be rendered keeps its advance with no coverage.
std::shared_ptr<const Glyph> Render(LoadedFace* f, unsigned index, const GlyphStyle& style) {
    auto glyph = std::make_shared<Glyph>();
    // Counted before loading, so failed attempts count too, while cache hits and measuring do not.
    renderCount.fetch_add(1, std::memory_order_relaxed);
    long advance64 = LoadStyled(f, index, style);
    if (advance64 < 0) return glyph;
    FT_GlyphSlot slot = f->face->glyph;
    glyph->advance = int((advance64 + 32) >> 6);
    if (FT_Render_Glyph(slot, style.smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return glyph;
    const FT_Bitmap& bm = slot->bitmap;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = int(bm.width);
    glyph->height = int(bm.rows);
    glyph->coverage.assign(std::size_t(glyph->width) * std::size_t(glyph->height), 0);
    for (int y = 0; y < glyph->height; ++y) {
        // FreeType's rows lie pitch bytes apart, which can exceed the width; the coverage rows are
        // packed with no padding.
        const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        std::uint8_t* out = glyph->coverage.data() + std::size_t(y) * std::size_t(glyph->width);
        for (int x = 0; x < glyph->width; ++x) {
            // Mono rows hold eight pixels a byte, leftmost in the top bit: x = 10 tests 0x20 in
            // byte 1. Gray rows with fewer than 256 levels are stretched to 0..255, so level 15 of
            // 16 becomes 255.
            if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
            else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
                out[x] = bm.num_grays == 256 ? row[x] : std::uint8_t(row[x] * 255 / std::max(1, bm.num_grays - 1));
        }
    }
    return glyph;
}

}  // namespace

// Returns null on failure, which is not remembered, so the next call tries the file again. The
// table owns the face; callers must not free it.
LoadedFace* OpenFace(const FaceChoice& choice) {
    std::lock_guard<std::mutex> lock(FaceLock());
    static std::map<std::pair<std::string, int>, std::unique_ptr<LoadedFace>> faces;
    auto key = std::make_pair(choice.file, choice.index);
    if (auto it = faces.find(key); it != faces.end()) return it->second.get();
    FT_Library library = Library();
    FT_Face face = nullptr;
    if (!library || choice.file.empty() || FT_New_Face(library, choice.file.c_str(), choice.index, &face) != 0)
        return nullptr;
    // Faces holding only bitmaps are turned away, since LoadStyled needs outlines that scale to
    // any size.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    auto loaded = std::make_unique<LoadedFace>();
    loaded->face = face;
    loaded->units = ReadUnits(face);
    LoadedFace* result = loaded.get();
    faces.emplace(key, std::move(loaded));
    return result;
}

// Needs no lock, as the units are not written after OpenFace has filled them. Unlike the glyph
// functions it does not accept a null face.
const FaceUnits& UnitsOf(const LoadedFace* face) { return face->units; }

// Gives 0 for a null face, the same answer FreeType gives for a character the font lacks.
unsigned GlyphIndexOf(LoadedFace* face, char32_t code) {
    std::lock_guard<std::mutex> lock(FaceLock());
    return face ? FT_Get_Char_Index(face->face, FT_ULong(code)) : 0;
}

std::shared_ptr<const Glyph> RenderGlyph(LoadedFace* face, unsigned glyphIndex, const GlyphStyle& style) {
    std::lock_guard<std::mutex> lock(FaceLock());
    if (!face) return std::make_shared<Glyph>();
    const GlyphKey key = KeyOf(face, glyphIndex, style);
    if (auto hit = Cache().Find(key)) return *hit;
    std::shared_ptr<const Glyph> glyph = Render(face, glyphIndex, style);
    // Empty results from failed glyphs are cached too, at no byte cost, and so are not tried again
    // while they stay in the cache.
    Cache().Add(key, glyph, glyph->coverage.size());
    return glyph;
}

// Returns the box by value, so it stays usable after the lock is released and the entry evicted.
GlyphBox MeasureGlyph(LoadedFace* face, unsigned glyphIndex, const GlyphStyle& style) {
    std::lock_guard<std::mutex> lock(FaceLock());
    if (!face) return GlyphBox{};
    const GlyphKey key = KeyOf(face, glyphIndex, style);
    if (const GlyphBox* hit = BoxCache().Find(key)) return *hit;
    GlyphBox box = Measure(face, glyphIndex, style);
    BoxCache().Add(key, box, 0);
    return box;
}

// Reads the atomic counter without the lock, so it does not wait for a glyph being rendered.
__attribute__((visibility("default"))) std::size_t GlyphRenderCount() { return renderCount.load(std::memory_order_relaxed); }

}  // namespace kgr::platform
