// Face matching. GDI matches the face name first and falls back to a face of
// the requested character set; our stand-ins for the Windows Japanese faces
// are the IPA faces of the same kind (gothic: sans, mincho: serif).
#include "font_resolve.h"

#include <fontconfig/fontconfig.h>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include <map>
#include <mutex>
#include <tuple>

#include "font_sjis.h"

namespace kgr::platform {
namespace {

constexpr const char* kDefaultFamily = "IPAGothic";

struct Alias {
    const char* name;  // normalised
    const char* family;
};

// The Windows Japanese faces by their Japanese and English names.
constexpr Alias kAliases[] = {
    {"ms ゴシック", "IPAGothic"},     {"ms gothic", "IPAGothic"},
    {"ms pゴシック", "IPAPGothic"},   {"ms pgothic", "IPAPGothic"},
    {"ms ui gothic", "IPAPGothic"},   {"メイリオ", "IPAPGothic"},
    {"meiryo", "IPAPGothic"},         {"meiryo ui", "IPAPGothic"},
    {"ms 明朝", "IPAMincho"},         {"ms mincho", "IPAMincho"},
    {"ms p明朝", "IPAPMincho"},       {"ms pmincho", "IPAPMincho"},
};

// Other names that say what kind of face they are.
constexpr Alias kKinds[] = {
    {"ゴシック", "IPAGothic"}, {"ｺﾞｼｯｸ", "IPAGothic"}, {"gothic", "IPAGothic"},
    {"明朝", "IPAMincho"},     {"ﾐﾝﾁｮｳ", "IPAMincho"}, {"mincho", "IPAMincho"},
};

// The process's current configuration, so that fontconfig's own calls that
// take no configuration use the same one. Loading it loses a few bytes inside
// fontconfig (its configuration parser); the leak checker is told to look away.
FcConfig* Config() {
    static FcConfig* config = [] {
#ifdef __SANITIZE_ADDRESS__
        __lsan::ScopedDisabler notOurs;
#endif
        return FcInit() ? FcConfigGetCurrent() : nullptr;
    }();
    return config;
}

std::string GetString(FcPattern* p, const char* object, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, n, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

// The installed face of that family closest to the weight and slant; false
// when fontconfig's best match is a face of another family.
bool MatchFamily(const std::string& family, int weight, bool italic, FaceChoice* out) {
    FcConfig* config = Config();
    if (!config || family.empty()) return false;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    bool same = false;
    std::string wanted = NormalizeFaceName(family);
    for (int n = 0;; ++n) {
        std::string name = GetString(match, FC_FAMILY, n);
        if (name.empty()) break;
        if (NormalizeFaceName(name) == wanted) {
            same = true;
            break;
        }
    }
    if (same) {
        out->file = GetString(match, FC_FILE);
        out->family = GetString(match, FC_FAMILY);
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        out->index = index;
        same = !out->file.empty();
    }
    FcPatternDestroy(match);
    return same;
}

// Any face that has Japanese glyphs, when even the default is missing.
bool MatchJapanese(int weight, bool italic, FaceChoice* out) {
    FcConfig* config = Config();
    if (!config) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (!pattern) return false;
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    out->file = GetString(match, FC_FILE);
    out->family = GetString(match, FC_FAMILY);
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    out->index = index;
    FcPatternDestroy(match);
    return !out->file.empty();
}

const char* StandIn(const std::string& normalized) {
    for (const Alias& a : kAliases)
        if (normalized == a.name) return a.family;
    for (const Alias& a : kKinds)
        if (normalized.find(a.name) != std::string::npos) return a.family;
    return nullptr;
}

std::mutex& ResolveLock() {
    static std::mutex m;
    return m;
}

}  // namespace

std::string NormalizeFaceName(const std::string& utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        // U+FF01-U+FF5E (EF BC 81 - EF BD 9E) and U+3000 (E3 80 80).
        if (b == 0xEF && i + 2 < utf8.size()) {
            unsigned c = ((unsigned(static_cast<unsigned char>(utf8[i + 1])) & 0x3F) << 6) |
                         (unsigned(static_cast<unsigned char>(utf8[i + 2])) & 0x3F);
            unsigned code = 0xF000 | c;
            if (code >= 0xFF01 && code <= 0xFF5E) {
                char ascii = static_cast<char>(code - 0xFF01 + 0x21);
                out += (ascii >= 'A' && ascii <= 'Z') ? static_cast<char>(ascii - 'A' + 'a') : ascii;
                i += 3;
                continue;
            }
        }
        if (b == 0xE3 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
            static_cast<unsigned char>(utf8[i + 2]) == 0x80) {
            out += ' ';
            i += 3;
            continue;
        }
        out += (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : static_cast<char>(b);
        ++i;
    }
    std::size_t first = out.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    out = out.substr(first, out.find_last_not_of(" \t") - first + 1);
    if (!out.empty() && out[0] == '@') out.erase(0, 1);
    return out;
}

bool ResolveFace(const std::string& faceNameShiftJis, int weight, bool italic, int pitchAndFamily, FaceChoice* out) {
    std::lock_guard<std::mutex> lock(ResolveLock());
    if (weight <= 0) weight = 400;
    if (weight > 1000) weight = 1000;
    bool bold = weight >= 600;
    using Key = std::tuple<std::string, bool, bool, int>;
    static std::map<Key, FaceChoice> known;
    std::string name = NormalizeFaceName(ShiftJisToUtf8(faceNameShiftJis));
    // Only the roman family decides anything for an unknown name.
    int kind = (pitchAndFamily & 0xF0) == 0x10 ? 0x10 : 0;
    Key key{name, bold, italic, kind};
    if (auto it = known.find(key); it != known.end()) {
        *out = it->second;
        return true;
    }
    FaceChoice choice;
    std::string installedName = ShiftJisToUtf8(faceNameShiftJis);
    if (!installedName.empty() && installedName[0] == '@') installedName.erase(0, 1);
    bool found = MatchFamily(installedName, weight, italic, &choice);
    if (!found) {
        if (const char* family = StandIn(name)) {
            found = MatchFamily(family, weight, italic, &choice);
            // A proportional stand-in that is missing: its fixed-pitch sibling.
            std::string fixed = family;
            if (!found && fixed.rfind("IPAP", 0) == 0) found = MatchFamily("IPA" + fixed.substr(4), weight, italic, &choice);
        }
    }
    if (!found && kind == 0x10) found = MatchFamily("IPAMincho", weight, italic, &choice);
    if (!found) found = MatchFamily(kDefaultFamily, weight, italic, &choice);
    if (!found) found = MatchJapanese(weight, italic, &choice);
    if (!found) return false;
    known.emplace(key, choice);
    *out = choice;
    return true;
}

const std::vector<FaceChoice>& FallbackFaces() {
    static const std::vector<FaceChoice> faces = [] {
        std::lock_guard<std::mutex> lock(ResolveLock());
        std::vector<FaceChoice> list;
        FaceChoice c;
        if (MatchFamily(kDefaultFamily, 400, false, &c) || MatchJapanese(400, false, &c)) list.push_back(c);
        // Latin faces carry the replacement mark and symbols the Japanese ones lack.
        if (MatchFamily("DejaVu Sans", 400, false, &c)) list.push_back(c);
        return list;
    }();
    return faces;
}

}  // namespace kgr::platform
