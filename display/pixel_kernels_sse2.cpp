// SSE2 row kernels: the x86-64 baseline.
#include "display/pixel_kernel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#include <cstring>

#include <kgr/byte_order.h>

namespace {

#include "display/pixel_kernels_sse2_rows24.inc"

// The 16-byte set of operations for VectorRows, limited to SSE2 instructions so the rows run on
// any x86-64 processor. SSE2 has no byte shuffle, so Mask32 and Mask24 spread their mask bytes by
// unpacking and by integer multiplication.
struct Sse2 {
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
    using R = __m128i;
    using C = __m128i;
    static constexpr int kBytes = 16;
    static constexpr int kPixels24 = 4;  // 12 of the 16 bytes
    // The step is 12 bytes but the access 16, so the four bytes after the four pixels must also be
    // accessible memory.
    static constexpr int kTouch24 = 16;

    static R Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(std::uint8_t* p, R v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
    static R Load24(const std::uint8_t* p) { return Load(p); }
    static void Store24(std::uint8_t* p, R v) { Store(p, v); }

    static R Zero() { return _mm_setzero_si128(); }
    static R Set8(int v) { return _mm_set1_epi8(char(v)); }
    static R Set16(int v) { return _mm_set1_epi16(short(v)); }
    static R Set32(int v) { return _mm_set1_epi32(v); }
    // One count serves the whole register and is read from the low 64 bits; a shift of 16 or more
    // clears the words.
    static C Count(int n) { return _mm_cvtsi32_si128(n); }

    static R And(R a, R b) { return _mm_and_si128(a, b); }
    static R Or(R a, R b) { return _mm_or_si128(a, b); }
    // The first operand is the one inverted: ~a & b.
    static R AndNot(R a, R b) { return _mm_andnot_si128(a, b); }
    // Byte pairs multiplied and added: SSSE3 and later.
    static constexpr bool kPairs = false;
    static R Select(R m, R yes, R no) { return _mm_or_si128(_mm_and_si128(m, yes), _mm_andnot_si128(m, no)); }
    static R Xor(R a, R b) { return _mm_xor_si128(a, b); }
    static R Eq8(R a, R b) { return _mm_cmpeq_epi8(a, b); }
    static R Eq16(R a, R b) { return _mm_cmpeq_epi16(a, b); }
    static R Eq32(R a, R b) { return _mm_cmpeq_epi32(a, b); }
    static R Add16(R a, R b) { return _mm_add_epi16(a, b); }
    static R Sub16(R a, R b) { return _mm_sub_epi16(a, b); }
    static R Mul16(R a, R b) { return _mm_mullo_epi16(a, b); }
    static R MulHiU16(R a, R b) { return _mm_mulhi_epu16(a, b); }
    static R SubSatU16(R a, R b) { return _mm_subs_epu16(a, b); }
    static R AddSatU16(R a, R b) { return _mm_adds_epu16(a, b); }
    // No unsigned minimum before SSE4.1: a - max(a - b, 0).
    static R MinU16(R a, R b) { return _mm_sub_epi16(a, _mm_subs_epu16(a, b)); }
    static R AddSatU8(R a, R b) { return _mm_adds_epu8(a, b); }
    static R SubSatU8(R a, R b) { return _mm_subs_epu8(a, b); }
    static R Srl16(R a, C n) { return _mm_srl_epi16(a, n); }
    static R Sll16(R a, C n) { return _mm_sll_epi16(a, n); }
    static R Srli16by8(R a) { return _mm_srli_epi16(a, 8); }
    // With zero as b, bytes 0 to 7 become words of the same value; UnpackHi8 does the same with
    // bytes 8 to 15.
    static R UnpackLo8(R a, R b) { return _mm_unpacklo_epi8(a, b); }
    static R UnpackHi8(R a, R b) { return _mm_unpackhi_epi8(a, b); }
    // The words count as signed, so 0x8000 and above pack to 0, not 255; values from 0 to 255 pass
    // unchanged.
    static R PackUs16(R a, R b) { return _mm_packus_epi16(a, b); }
    // Moves each byte to the next lower address, so a pixel's second byte lands on its first; zero
    // enters at byte 15.
    static R ByteShiftRight1(R a) { return _mm_srli_si128(a, 1); }
    static R ByteShiftRight2(R a) { return _mm_srli_si128(a, 2); }
    static R ByteShiftLeft1(R a) { return _mm_slli_si128(a, 1); }
    static R ByteShiftLeft2(R a) { return _mm_slli_si128(a, 2); }

    // Bytes 0, 3, 6 and 9: where the four pixels start.
    static R Starts24() { return _mm_setr_epi8(-1, 0, 0, -1, 0, 0, -1, 0, 0, -1, 0, 0, 0, 0, 0, 0); }
    // Bytes 12..15: the next pixels', written back as they were.
    static R Tail24() { return _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, -1, -1); }
    static R Repeat24(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2) {
        char c0 = char(b0), c1 = char(b1), c2 = char(b2);
        // The last four bytes stay 0 because they belong to pixels outside this group of four.
        return _mm_setr_epi8(c0, c1, c2, c0, c1, c2, c0, c1, c2, c0, c1, c2, 0, 0, 0, 0);
    }

    // 8 mask bytes widened to 16-bit lanes.
    static R Mask16(const std::uint8_t* m) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(m)), _mm_setzero_si128());
    }
    // 4 mask bytes, each over the four bytes of its pixel.
    static R Mask32(const std::uint8_t* m) {
        const int v = kgr::ReadLeI32(m);
        R x = _mm_cvtsi32_si128(v);
        // Bytes 1 2 3 4 become 1 1 2 2 3 3 4 4, and doubling the words then gives 1 1 1 1 2 2 2 2
        // and so on.
        x = _mm_unpacklo_epi8(x, x);
        return _mm_unpacklo_epi16(x, x);
    }
    // 4 mask bytes, each over the three bytes of its pixel.
    static R Mask24(const std::uint8_t* m) {
        const std::uint64_t rep = 0x010101u;
        // Multiplying by 0x010101 repeats a byte three times without a carry: 0x80 gives 0x808080.
        // Pixel 2 straddles the 64-bit halves, with bytes 6 and 7 in lo and byte 8 in hi; bytes 12
        // to 15 of the result stay 0.
        std::uint64_t lo = (m[0] * rep) | ((m[1] * rep) << 24) | (std::uint64_t(m[2]) * 0x0101u << 48);
        std::uint64_t hi = std::uint64_t(m[2]) | ((m[3] * rep) << 8);
        // The intrinsic takes the high half first.
        return _mm_set_epi64x(static_cast<long long>(hi), static_cast<long long>(lo));
    }
};

#include "display/pixel_kernels_simd.inc"

}  // namespace

const RowKernels* Sse2RowKernels() { return VectorRows<Sse2>::Table("sse2"); }

#else

// Keeps the function defined in a build without SSE2, so callers still link and get null.
const RowKernels* Sse2RowKernels() { return nullptr; }

#endif
