// Every vector row kernel gives the reference's bytes, on random rows of every
// length from 1 to 67 at odd byte alignments, in place and into another row,
// and writes nothing outside its row.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "display/pixel_kernels_reference.h"
#include "kernel_surfaces.h"

namespace kgrtest {
namespace {

// More than one 32-byte AVX2 register, so a full-width store that starts at the last pixel still
// lands inside the buffer, where the comparison sees it.
constexpr int kGuard = 40;  // bytes around each row that must stay as they were

// The three pixel buffers have guards on both sides and start their row at kGuard plus the offset;
// mask holds exactly one byte per pixel and no guard.
struct Rows {
    std::vector<std::uint8_t> a, s, out, mask;
};

// Rows and the comparison of every vector path with the reference, for the
// layout in m_layout.
class RowChecks {
protected:
    void CheckEveryPathAgainstTheReference(const std::function<std::uint32_t(int variant)>& keyFor);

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
    // The fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 m_rng{12345};
};

std::uint32_t KeyFor(Fmt f, int variant) {
    switch (variant) {
        case 0: return 0xFFFFFFFFu;  // the key off
        case 1: return f == Fmt::Bgr24 ? 0xFF00FFu : f == Fmt::Xrgb32 ? 0x00FF00FFu : 0xF81Fu;
        default: return 0x00012345u;
    }
}

void RowChecks::CheckEveryPathAgainstTheReference(const std::function<std::uint32_t(int variant)>& keyFor) {
    const RowKernels* ref = ReferenceRowKernels();
    const int b = m_layout.bytesPerPixel;
    const std::uint32_t weights[] = {0, 1, 76, 127, 128, 200, 254, 255, 300, 0xFFFFFF01u};
    int checked = 0;
    for (const RowKernels* vec : {Sse2RowKernels(), KernelPathAvailable(KernelPath::Avx2) ? Avx2RowKernels() : nullptr}) {
        if (!vec) continue;
        for (int n = 1; n <= 67; ++n) {
            for (int offset : {0, 1, 3}) {
                for (int inPlace : {0, 1}) {
                    const std::uint32_t key = keyFor(n % 3);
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
    ASSERT_GT(checked, 0) << "no vector path in this build";
}

class VectorRows : public RowChecks, public testing::TestWithParam<Fmt> {
protected:
    void SetUp() override { ASSERT_TRUE(MakePixelLayout(MakeFormat(GetParam()), &m_layout)); }
};

TEST_P(VectorRows, EqualTheReferenceBitForBit) {
    CheckEveryPathAgainstTheReference([this](int variant) { return KeyFor(GetParam(), variant); });
}

// Pal8 is left out because the kernels refuse 8-bit surfaces.
INSTANTIATE_TEST_SUITE_P(Layouts, VectorRows, testing::Values(Fmt::Rgb565, Fmt::Rgb555, Fmt::Bgr24, Fmt::Xrgb32),
                         [](const testing::TestParamInfo<Fmt>& info) { return std::string("bpp") + FmtName(info.param); });

// 16-bit layouts in other orders and widths, whose channels are weighed by
// the general path rather than the one built for 5-6-5 and 5-5-5: blue high,
// red at bit 0; and 4-4-4 with a channel at exactly bit 8.
struct Masks16 {
    const char* name;
    DWORD r, g, b;
};

class VectorRows16 : public RowChecks, public testing::TestWithParam<Masks16> {
protected:
    void SetUp() override {
        DDPIXELFORMAT f = MakeFormat(Fmt::Rgb565);
        f.dwRBitMask = GetParam().r, f.dwGBitMask = GetParam().g, f.dwBBitMask = GetParam().b;
        ASSERT_TRUE(MakePixelLayout(f, &m_layout));
        ASSERT_TRUE(m_layout.vectorFriendly);
    }
};

TEST_P(VectorRows16, EqualTheReferenceBitForBit) {
    CheckEveryPathAgainstTheReference([](int variant) { return variant == 0 ? 0xFFFFFFFFu : 0x0F1Fu; });
}

INSTANTIATE_TEST_SUITE_P(Orders, VectorRows16,
                         testing::Values(Masks16{"bgr565", 0x001F, 0x07E0, 0xF800}, Masks16{"rgb444", 0x0F00, 0x00F0, 0x000F},
                                         Masks16{"gbr556", 0x003E, 0xFC00, 0x03C0}),
                         [](const testing::TestParamInfo<Masks16>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kgrtest
