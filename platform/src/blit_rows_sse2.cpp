// SSE2 rows of the blits (every x86-64 processor has SSE2).
#include "blit_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include "blit_rows_simd.inc"

namespace kgr::platform {
namespace {

// Supplies the 16-byte register operations from which blit_simd::Rows builds the SSE2 table. It
// offers the same basic operations under the same names as the AVX2 set, so the shared row code
// can be instantiated with either.
struct Sse2 {
    using R = __m128i;
    static constexpr int kBytes = 16;
    // MoveMask8 yields one bit per byte, so a full 16-byte mask fills just the low 16 bits.
    static constexpr unsigned kAllBytes = 0xFFFFu;
    static R Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(std::uint8_t* p, R v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static R Set8(int v) { return _mm_set1_epi8(char(v)); }
    static R Set16(int v) { return _mm_set1_epi16(short(v)); }
    static R Set32(int v) { return _mm_set1_epi32(v); }
    static R Ones() { return _mm_set1_epi32(-1); }
    static R And(R a, R b) { return _mm_and_si128(a, b); }
    static R Or(R a, R b) { return _mm_or_si128(a, b); }
    static R Xor(R a, R b) { return _mm_xor_si128(a, b); }
    static R AndNot(R a, R b) { return _mm_andnot_si128(a, b); }
    // SSE2 has no blend instruction, so the choice is made bit by bit. Each mask element must be
    // all ones or all zeros; a partly set one would mix bits of both values.
    static R Select(R m, R yes, R no) { return _mm_or_si128(_mm_and_si128(m, yes), _mm_andnot_si128(m, no)); }
    static R Eq8(R a, R b) { return _mm_cmpeq_epi8(a, b); }
    static R Eq16(R a, R b) { return _mm_cmpeq_epi16(a, b); }
    static R Eq32(R a, R b) { return _mm_cmpeq_epi32(a, b); }
    static R Gt16(R a, R b) { return _mm_cmpgt_epi16(a, b); }
    static R Gt32(R a, R b) { return _mm_cmpgt_epi32(a, b); }
    static R MaxU8(R a, R b) { return _mm_max_epu8(a, b); }
    static R MinU8(R a, R b) { return _mm_min_epu8(a, b); }
    static unsigned MoveMask8(R v) { return unsigned(_mm_movemask_epi8(v)); }
    // SSE2 has no gather: the stretched rows stay pixel by pixel.
    template <int B>
    static int Gathered(const std::uint8_t*, const std::int32_t*, int, int, std::uint8_t*, const BlitKey*) {
        // Zero pixels done leaves the whole row to the caller.
        return 0;
    }
};

}  // namespace

const BlitRows* Sse2BlitRows() { return blit_simd::Rows<Sse2>::Table("sse2"); }

}  // namespace kgr::platform

#else

// Null here makes Widest fall back to the reference rows.
const kgr::platform::BlitRows* kgr::platform::Sse2BlitRows() { return nullptr; }

#endif
