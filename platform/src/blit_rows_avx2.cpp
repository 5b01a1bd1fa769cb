// AVX2 rows of the blits; this file alone is compiled with -mavx2 and is
// only called after the processor was found to have AVX2.
#include "blit_rows.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include <algorithm>

#include "blit_rows_simd.inc"

namespace kgr::platform {
namespace {

// Supplies the 32-byte register operations from which blit_simd::Rows builds the AVX2 table. Most
// members wrap one instruction. KeyIn32 and Gathered hold the real logic: Gathered fetches
// stretched pixels into 32-bit lanes, tests them against the key there, packs them to the pixel
// size and reports how many it finished.
struct Avx2 {
    using R = __m256i;
    static constexpr int kBytes = 32;
    static constexpr unsigned kAllBytes = 0xFFFFFFFFu;
    static R Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
    static void Store(std::uint8_t* p, R v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
    static R Set8(int v) { return _mm256_set1_epi8(char(v)); }
    static R Set16(int v) { return _mm256_set1_epi16(short(v)); }
    static R Set32(int v) { return _mm256_set1_epi32(v); }
    static R Ones() { return _mm256_set1_epi32(-1); }
    static R And(R a, R b) { return _mm256_and_si256(a, b); }
    static R Or(R a, R b) { return _mm256_or_si256(a, b); }
    static R Xor(R a, R b) { return _mm256_xor_si256(a, b); }
    // The instruction inverts its first operand: the result is ~a & b.
    static R AndNot(R a, R b) { return _mm256_andnot_si256(a, b); }
    // The instruction takes the "no" value first and looks only at the top bit of each mask byte.
    static R Select(R m, R yes, R no) { return _mm256_blendv_epi8(no, yes, m); }
    static R Eq8(R a, R b) { return _mm256_cmpeq_epi8(a, b); }
    static R Eq16(R a, R b) { return _mm256_cmpeq_epi16(a, b); }
    static R Eq32(R a, R b) { return _mm256_cmpeq_epi32(a, b); }
    static R Gt16(R a, R b) { return _mm256_cmpgt_epi16(a, b); }
    static R Gt32(R a, R b) { return _mm256_cmpgt_epi32(a, b); }
    static R MaxU8(R a, R b) { return _mm256_max_epu8(a, b); }
    static R MinU8(R a, R b) { return _mm256_min_epu8(a, b); }
    static unsigned MoveMask8(R v) { return unsigned(_mm256_movemask_epi8(v)); }

    // The key test on pixels held in 32-bit lanes (upper bytes zero).
    static R KeyIn32(R v, const BlitKey& key) {
        // A key of a single value needs just one comparison.
        if (key.low == key.high) return _mm256_cmpeq_epi32(v, _mm256_set1_epi32(int(key.low)));
        // AVX2 compares 32-bit lanes only as signed numbers. Flipping the top bit of both sides
        // keeps the unsigned order: 1 becomes 0x80000001, a very negative number, and 0xFFFFFFFF
        // becomes 0x7FFFFFFF, the largest.
        const R bias = _mm256_set1_epi32(int(0x80000000u));
        R b = _mm256_xor_si256(v, bias);
        R below = _mm256_cmpgt_epi32(_mm256_xor_si256(_mm256_set1_epi32(int(key.low)), bias), b);
        R above = _mm256_cmpgt_epi32(b, _mm256_xor_si256(_mm256_set1_epi32(int(key.high)), bias));
        // A lane is keyed when it is neither below nor above the range; the andnot with all ones
        // does the inversion.
        return _mm256_andnot_si256(_mm256_or_si256(below, above), Ones());
    }
    static R Gather(const std::uint8_t* srow, const std::int32_t* columns) {
        R at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns));
        // Scale 1, because the columns are byte offsets. Four bytes are read at each offset
        // whatever the pixel size, hence the limit to the wide columns.
        return _mm256_i32gather_epi32(reinterpret_cast<const int*>(srow), at, 1);
    }
    // Stretched rows of 2, 3 and 4 bytes through gathers; returns the pixels done.
    template <int B>
    static int Gathered(const std::uint8_t* srow, const std::int32_t* columns, int wide, int n, std::uint8_t* dst,
                        const BlitKey* key) {
        if constexpr (B == 4) {
            int i = 0;
            // Whole groups of eight only: with wide = 21 the groups at 0 and 8 run and 16 is
            // returned.
            for (; i + 8 <= wide; i += 8) {
                R v = Gather(srow, columns + i);
                std::uint8_t* d = dst + std::ptrdiff_t(i) * 4;
                if (key) {
                    R in = KeyIn32(v, *key);
                    // Keyed pixels must keep what the destination holds, so its old pixels are
                    // loaded for the choice.
                    v = blit_simd::Choose<Avx2>(in, Load(d), v);
                }
                Store(d, v);
            }
            return i;
        } else if constexpr (B == 2) {
            // A gathered word also carries the two bytes after the pixel. They must be cleared, or
            // they would spoil the key test and make the unsigned pack below saturate.
            const R low16 = _mm256_set1_epi32(0xFFFF);
            int i = 0;
            for (; i + 16 <= wide; i += 16) {
                R a = _mm256_and_si256(Gather(srow, columns + i), low16);
                R b = _mm256_and_si256(Gather(srow, columns + i + 8), low16);
                // The pack works within each 128-bit half and leaves the quarters as a0-3, b0-3,
                // a4-7, b4-7. 0xD8 swaps the middle two to restore pixel order.
                R v = _mm256_permute4x64_epi64(_mm256_packus_epi32(a, b), 0xD8);
                std::uint8_t* d = dst + std::ptrdiff_t(i) * 2;
                if (key) {
                    // The masks need the signed pack, which keeps -1 as -1; the unsigned one would
                    // turn it into 0 and lose the key.
                    R in = _mm256_permute4x64_epi64(_mm256_packs_epi32(KeyIn32(a, *key), KeyIn32(b, *key)), 0xD8);
                    v = blit_simd::Choose<Avx2>(in, Load(d), v);
                }
                Store(d, v);
            }
            return i;
        } else if constexpr (B == 3) {
            // 8 pixels in 32-bit lanes, 12 bytes of each 128-bit lane stored
            // exactly. With a key the destination's 24 bytes are read as two
            // 16-byte loads reaching 4 bytes further: only while 10 pixels remain.
            const R low24 = _mm256_set1_epi32(0x00FFFFFF);
            const R pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                            8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
            const R unpack = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 0, 1, 2, -1, 3, 4,
                                              5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
            // With a key and n = wide = 16, last is 14, so one group of eight runs and 8 is
            // returned. The second load ends at byte 28, which nine pixels (27 bytes) would not
            // cover.
            const int last = key ? std::min(wide, n - 2) : wide;
            int i = 0;
            for (; i + 8 <= last; i += 8) {
                R v = _mm256_and_si256(Gather(srow, columns + i), low24);
                std::uint8_t* d = dst + std::ptrdiff_t(i) * 3;
                if (key) {
                    __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
                    __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 12));
                    R old = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(d0), d1, 1), unpack);
                    v = blit_simd::Choose<Avx2>(KeyIn32(v, *key), old, v);
                }
                // Drops the empty fourth byte of each lane, leaving 12 packed bytes at the bottom
                // of each half.
                R packed = _mm256_shuffle_epi8(v, pack);
                __m128i lo = _mm256_castsi256_si128(packed), hi = _mm256_extracti128_si256(packed, 1);
                // Each half goes out as 8 + 4 bytes, 24 in total. A full 16-byte store of the
                // upper half would overwrite four bytes after the group.
                _mm_storel_epi64(reinterpret_cast<__m128i*>(d), lo);
                StoreWord(d + 8, _mm_extract_epi32(lo, 2));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(d + 12), hi);
                StoreWord(d + 20, _mm_extract_epi32(hi, 2));
            }
            return i;
        } else {
            // One-byte pixels are not gathered here; zero tells the caller that none are done.
            return 0;
        }
    }
    // Copied bytewise because p need not be aligned for an int.
    static void StoreWord(std::uint8_t* p, int v) { __builtin_memcpy(p, &v, 4); }
};

}  // namespace

const BlitRows* Avx2BlitRows() { return blit_simd::Rows<Avx2>::Table("avx2"); }

}  // namespace kgr::platform

#else

// Without AVX2 in the build, null makes BlitPathAvailable refuse this path, and Widest moves on to
// SSE2.
const kgr::platform::BlitRows* kgr::platform::Avx2BlitRows() { return nullptr; }

#endif
