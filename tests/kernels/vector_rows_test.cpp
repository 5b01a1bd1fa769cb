// Every vector row kernel gives the reference's bytes, on random rows of every
// length from 1 to 67 at odd byte alignments, in place and into another row,
// and writes nothing outside its row.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "display/pixel_kernels_reference.h"
#include "kernel_surfaces.h"

namespace kgrtest {
namespace {

constexpr int kGuard = 40;  // bytes around each row that must stay as they were

struct Rows {
    std::vector<std::uint8_t> a, s, out, mask;
};

class VectorRows : public testing::TestWithParam<Fmt> {
protected:
    void SetUp() override { ASSERT_TRUE(MakePixelLayout(MakeFormat(GetParam()), &m_layout)); }

    // Random pixels, a quarter of them equal in both rows, an eighth equal to the key
    // and a quarter one byte away from either.
    Rows Make(int n, int offset, std::uint32_t key) {
        const int b = m_layout.bytesPerPixel, size = 2 * kGuard + n * b + offset;
        Rows r{std::vector<std::uint8_t>(size), std::vector<std::uint8_t>(size), std::vector<std::uint8_t>(size),
               std::vector<std::uint8_t>(n)};
        for (auto* v : {&r.a, &r.s, &r.out})
            for (auto& byte : *v) byte = std::uint8_t(m_rng());
        for (int x = 0; x < n; ++x) {
            std::uint8_t* sp = &r.s[kGuard + offset + x * b];
            int pick = int(m_rng() % 8);
            if (pick < 2) std::memcpy(sp, &r.a[kGuard + offset + x * b], b);
            if (pick == 2) std::memcpy(sp, &key, b);
            // Nearly equal: one byte off, so a rule per pixel is not taken for one per byte.
            if (pick == 3) std::memcpy(sp, &r.a[kGuard + offset + x * b], b);
            if (pick == 4) std::memcpy(sp, &key, b);
            if (pick == 3 || pick == 4) sp[m_rng() % b] ^= std::uint8_t(1 + m_rng() % 255);
            int m = int(m_rng() % 4);
            r.mask[x] = m == 0 ? 0 : m == 1 ? 255 : std::uint8_t(m_rng());
        }
        return r;
    }

    PixelLayout m_layout{};
    std::mt19937 m_rng{12345};
};

std::uint32_t KeyFor(Fmt f, int variant) {
    switch (variant) {
        case 0: return 0xFFFFFFFFu;  // the key off
        case 1: return f == Fmt::Bgr24 ? 0xFF00FFu : f == Fmt::Xrgb32 ? 0x00FF00FFu : 0xF81Fu;
        default: return 0x00012345u;
    }
}

TEST_P(VectorRows, EqualTheReferenceBitForBit) {
    const RowKernels* ref = ReferenceRowKernels();
    const int b = m_layout.bytesPerPixel;
    const std::uint32_t weights[] = {0, 1, 76, 127, 128, 200, 254, 255, 300, 0xFFFFFF01u};
    int checked = 0;
    for (const RowKernels* vec : {Sse2RowKernels(), KernelPathAvailable(KernelPath::Avx2) ? Avx2RowKernels() : nullptr}) {
        if (!vec) continue;
        for (int n = 1; n <= 67; ++n) {
            for (int offset : {0, 1, 3}) {
                for (int inPlace : {0, 1}) {
                    const std::uint32_t key = KeyFor(GetParam(), n % 3);
                    const Rows rows = Make(n, offset, key);
                    const std::size_t at = kGuard + offset;
                    auto run = [&](const RowKernels* k, int op, std::uint32_t weight) {
                        Rows r = rows;
                        std::uint8_t* out = inPlace ? r.a.data() + at : r.out.data() + at;
                        const std::uint8_t *a = r.a.data() + at, *s = r.s.data() + at;
                        switch (op) {
                            case 0: k->blendPercent(m_layout, a, s, out, n, key, weight); break;
                            case 1: k->blendMask(m_layout, a, s, out, n, r.mask.data()); break;
                            case 2: k->addColors(m_layout, a, s, out, n, key); break;
                            case 3: k->subtractColors(m_layout, a, s, out, n, key); break;
                            default: k->negateColors(m_layout, s, out, n); break;
                        }
                        return inPlace ? r.a : r.out;
                    };
                    for (int op = 0; op < 5; ++op) {
                        for (std::uint32_t weight : weights) {
                            if (op != 0 && weight != weights[0]) break;
                            ASSERT_EQ(run(vec, op, weight), run(ref, op, weight))
                                << vec->name << " op " << op << " n " << n << " offset " << offset << " in place "
                                << inPlace << " weight " << weight << " key " << key << " bytes " << b;
                            ++checked;
                        }
                    }
                }
            }
        }
    }
    if (checked == 0) GTEST_SKIP() << "no vector path in this build";
}

INSTANTIATE_TEST_SUITE_P(Layouts, VectorRows, testing::Values(Fmt::Rgb565, Fmt::Rgb555, Fmt::Bgr24, Fmt::Xrgb32),
                         [](const testing::TestParamInfo<Fmt>& info) { return std::string("bpp") + FmtName(info.param); });

}  // namespace
}  // namespace kgrtest
