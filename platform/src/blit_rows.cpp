// The scalar reference rows of the blits, and the choice among the paths.
#include "blit_rows.h"

#include <cstdlib>
#include <cstring>

namespace kgr::platform {
namespace {

// Holds the one-pixel-at-a-time row loops and picks which table of row functions the blits run. On
// the first ActiveBlitRows call, InitialPath reads the environment, Widest steps down until
// BlitPathAvailable agrees, and BlitRowsOf turns that path into its table. The choice is then kept
// for the whole process.
template <int B>
std::uint32_t Load(const std::uint8_t* p) {
    if constexpr (B == 1) return p[0];
    if constexpr (B == 2) { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
    // Low byte first: the bytes 0x12, 0x34, 0x56 give 0x563412, and the top byte stays zero so the
    // value compares directly with a key.
    if constexpr (B == 3) return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    if constexpr (B == 4) { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
}

template <int B>
void KeyedReference(const std::uint8_t* src, std::uint8_t* dst, int n, BlitKey key) {
    for (int i = 0; i < n; ++i, src += B, dst += B) {
        std::uint32_t v = Load<B>(src);
        if (v < key.low || v > key.high) std::memcpy(dst, src, B);
    }
}

template <int B>
void MappedReference(const std::uint8_t* srow, const std::int32_t* columns, int, std::uint8_t* dst, int n,
                     const BlitKey* key) {
    for (int i = 0; i < n; ++i, dst += B) {
        const std::uint8_t* p = srow + columns[i];
        if (key) {
            std::uint32_t v = Load<B>(p);
            // The loop header still advances dst, so a skipped pixel keeps its old value and the
            // next one lands in its own place.
            if (v >= key->low && v <= key->high) continue;
        }
        std::memcpy(dst, p, B);
    }
}

const BlitRows kReference{"reference",
                          {KeyedReference<1>, KeyedReference<2>, KeyedReference<3>, KeyedReference<4>},
                          {MappedReference<1>, MappedReference<2>, MappedReference<3>, MappedReference<4>}};

BlitPath Widest(BlitPath path) {
    // Ends at the latest on Reference, which is available everywhere.
    while (path != BlitPath::Reference && !BlitPathAvailable(path))
        path = path == BlitPath::Avx2 ? BlitPath::Sse2 : BlitPath::Reference;
    return path;
}

BlitPath InitialPath() {
    const char* wanted = std::getenv("KGR_BLITS");
    if (wanted && std::strcmp(wanted, "reference") == 0) return BlitPath::Reference;
    if (wanted && std::strcmp(wanted, "sse2") == 0) return Widest(BlitPath::Sse2);
    // An unset variable, "avx2" or an unknown name all arrive here.
    return Widest(BlitPath::Avx2);
}

}  // namespace

const BlitRows* ReferenceBlitRows() { return &kReference; }

bool BlitPathAvailable(BlitPath path) {
    switch (path) {
        case BlitPath::Reference: return true;
        case BlitPath::Sse2: return Sse2BlitRows() != nullptr;
        case BlitPath::Avx2:
#if defined(__x86_64__) || defined(__i386__)
            __builtin_cpu_init();  // may run before the library's own initialisers
            return Avx2BlitRows() != nullptr && __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

const BlitRows* BlitRowsOf(BlitPath path) {
    if (!BlitPathAvailable(path)) return nullptr;
    switch (path) {
        case BlitPath::Avx2: return Avx2BlitRows();
        case BlitPath::Sse2: return Sse2BlitRows();
        default: return ReferenceBlitRows();
    }
}

const BlitRows& ActiveBlitRows() {
    // Initialised once, so later changes to the variable have no effect. The pointer is not null
    // because InitialPath returns only available paths.
    static const BlitRows* rows = BlitRowsOf(InitialPath());
    return *rows;
}

}  // namespace kgr::platform
