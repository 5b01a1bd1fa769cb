// AVX2 row kernels; this file alone is compiled with -mavx2 and is only
// called after the processor was found to have AVX2.
#include "display/pixel_kernel_rows.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <cstring>

namespace {

#include "display/pixel_kernels_avx2_rows24.inc"

// The 32-byte set of operations handed to VectorRows as its template argument. Sse2 offers the
// same names on 16-byte registers, apart from MulAddPairs, which kPairs announces, and the helpers
// PerLane and Spread. Unpacks, packs, byte shifts and byte shuffles act inside each 128-bit half,
// so no byte crosses from one half to the other.
struct Avx2 {
    using R = __m256i;
    // 24 bits: whole rows of BlendPercent and BlendMask in Rows24.
    static constexpr bool kRows24 = true;
    static void BlendPercent24(const std::uint8_t* a, const std::uint8_t* s, std::uint8_t* o, int n,
                               std::uint32_t key, std::uint32_t k) {
        Rows24::BlendPercent(a, s, o, n, key, k);
    }
    static void BlendMask24(const std::uint8_t* a, const std::uint8_t* s, std::uint8_t* o, int n,
                            const std::uint8_t* m) {
        Rows24::BlendMask(a, s, o, n, m);
    }
    using C = __m128i;
    static constexpr int kBytes = 32;
    static constexpr int kPixels24 = 8;  // 12 bytes in each 128-bit lane
    // The second 16-byte access covers bytes 12 to 27, so four bytes past the 24 of the eight
    // pixels must still be accessible memory.
    static constexpr int kTouch24 = 28;  // lanes loaded from p and p + 12

    static R Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(std::uint8_t* p, R v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static R Load24(const std::uint8_t* p) {
        // Byte 12 is where pixel 4 starts, so each half begins on a pixel boundary with four whole
        // pixels in its bytes 0 to 11. A plain 32-byte load would split pixel 5 (bytes 15 to 17)
        // across the halves.
        __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12));
        return _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    }
    // The low lane first: its last four bytes are then overwritten by the high lane.
    static void Store24(std::uint8_t* p, R v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(v));
        // Bytes 12 to 15 of this half land at p + 24 to p + 27, on the next pixels, so v has to
        // carry there what memory should keep.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), _mm256_extracti128_si256(v, 1));
    }

    static R Zero() { return _mm256_setzero_si256(); }
    static R Set8(int v) { return _mm256_set1_epi8(char(v)); }
    static R Set16(int v) { return _mm256_set1_epi16(short(v)); }
    static R Set32(int v) { return _mm256_set1_epi32(v); }
    static C Count(int n) { return _mm_cvtsi32_si128(n); }

    static R And(R a, R b) { return _mm256_and_si256(a, b); }
    static R Or(R a, R b) { return _mm256_or_si256(a, b); }
    static R AndNot(R a, R b) { return _mm256_andnot_si256(a, b); }
    // Byte pairs multiplied and added: SSSE3 and later.
    static constexpr bool kPairs = true;
    // w is taken as unsigned bytes and x as signed ones, so the arguments cannot be swapped; each
    // sum saturates at 32767. Bytes 200 and 55 in w with 100 and 100 in x give 25500.
    static R MulAddPairs(R w, R x) { return _mm256_maddubs_epi16(w, x); }
    // Only the top bit of each byte of m decides, while Sse2 selects bit by bit; the two agree
    // when m consists of whole 0x00 or 0xFF bytes, as a compare yields.
    static R Select(R m, R yes, R no) { return _mm256_blendv_epi8(no, yes, m); }
    static R Xor(R a, R b) { return _mm256_xor_si256(a, b); }
    static R Eq8(R a, R b) { return _mm256_cmpeq_epi8(a, b); }
    static R Eq16(R a, R b) { return _mm256_cmpeq_epi16(a, b); }
    static R Eq32(R a, R b) { return _mm256_cmpeq_epi32(a, b); }
    static R Add16(R a, R b) { return _mm256_add_epi16(a, b); }
    static R Sub16(R a, R b) { return _mm256_sub_epi16(a, b); }
    static R Mul16(R a, R b) { return _mm256_mullo_epi16(a, b); }
    static R MulHiU16(R a, R b) { return _mm256_mulhi_epu16(a, b); }
    static R SubSatU16(R a, R b) { return _mm256_subs_epu16(a, b); }
    static R AddSatU16(R a, R b) { return _mm256_adds_epu16(a, b); }
    static R MinU16(R a, R b) { return _mm256_min_epu16(a, b); }
    static R AddSatU8(R a, R b) { return _mm256_adds_epu8(a, b); }
    static R SubSatU8(R a, R b) { return _mm256_subs_epu8(a, b); }
    static R Srl16(R a, C n) { return _mm256_srl_epi16(a, n); }
    static R Sll16(R a, C n) { return _mm256_sll_epi16(a, n); }
    static R Srli16by8(R a) { return _mm256_srli_epi16(a, 8); }
    static R UnpackLo8(R a, R b) { return _mm256_unpacklo_epi8(a, b); }
    static R UnpackHi8(R a, R b) { return _mm256_unpackhi_epi8(a, b); }
    // Words are read as signed: 256 to 32767 become 255, and 0x8000 or more becomes 0. Packing by
    // halves undoes UnpackLo8 and UnpackHi8, so the bytes return to their places.
    static R PackUs16(R a, R b) { return _mm256_packus_epi16(a, b); }
    static R ByteShiftRight1(R a) { return _mm256_srli_si256(a, 1); }
    static R ByteShiftRight2(R a) { return _mm256_srli_si256(a, 2); }
    static R ByteShiftLeft1(R a) { return _mm256_slli_si256(a, 1); }
    static R ByteShiftLeft2(R a) { return _mm256_slli_si256(a, 2); }

    static R PerLane(__m128i v) { return _mm256_broadcastsi128_si256(v); }
    static R Starts24() { return PerLane(_mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, 0, 0, 0, 0)); }
    static R Tail24() { return PerLane(_mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1)); }
    static R Repeat24(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
        char c0 = char(b0), c1 = char(b1), c2 = char(b2);
        return PerLane(_mm_setr_epi8(c0, c1, c2, c0, c1, c2, c0, c1, c2, c0, c1, c2, 0, 0, 0, 0));
    }

    // 16 mask bytes widened to 16-bit lanes.
    static R Mask16(const std::uint8_t* m) {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m)));
    }
    // 8 mask bytes (4 per lane) spread over their pixels' bytes.
    static R Spread(const std::uint8_t* m, R index) {
        __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m));
        // The shuffle can pick only from its own half, so the eight bytes are copied into both;
        // that lets the upper half use indices 4 to 7.
        return _mm256_shuffle_epi8(_mm256_broadcastq_epi64(eight), index);
    }
    static R Mask32(const std::uint8_t* m) {
        const R index = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,
                                         4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
        return Spread(m, index);
    }
    static R Mask24(const std::uint8_t* m) {
        const char z = char(0x80);
        // An index with its top bit set yields 0, so the last four bytes of each half get weight
        // 0, at which a mask blend keeps the first picture.
        const R index = _mm256_setr_epi8(0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, z, z, z, z,
                                         4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, z, z, z, z);
        return Spread(m, index);
    }
};

#include "display/pixel_kernels_simd.inc"

}  // namespace

const RowKernels* Avx2RowKernels() { return VectorRows<Avx2>::Table("avx2"); }

#else

// Defined in this branch too, so callers link the same way and see null.
const RowKernels* Avx2RowKernels() { return nullptr; }

#endif
