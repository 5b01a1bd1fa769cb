// The kernels' exact results in every layout, on every kernel path.
#include <gtest/gtest.h>

#include <ostream>

#include "kernel_surfaces.h"

namespace kgrtest {
namespace {

enum class Op { Blend, Mask, Add, Subtract, Negate };

// One uniform picture per case: every pixel of the first surface is a and every source pixel is s.
// Negate ignores a, and only Blend, Add and Subtract are given the key flag and key. Param matters
// to Blend and Mask alone.
struct ValueCase {
    const char* what;
    Op op;
    Fmt fmt;
    std::uint32_t a, s;  // first and source pixel
    int param;           // percent, or the mask byte
    int keyFlag;
    std::uint32_t key;
    // The raw pixel as stored, including the top byte in 32 bits and the unused top bit in 555.
    // Copied or untouched pixels keep those bits, while 32-bit arithmetic results have the top
    // byte cleared.
    std::uint32_t expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of ValueCase;
// without it a failure would print the case as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.what << " (" << FmtName(c.fmt) << ")"; }

constexpr Fmt k565 = Fmt::Rgb565, k555 = Fmt::Rgb555, k24 = Fmt::Bgr24, k32 = Fmt::Xrgb32;

std::uint32_t P(Fmt f, std::uint32_t r, std::uint32_t g, std::uint32_t b) { return Pack(f, r, g, b); }

// The two blend weights add up to 255 but the sum is divided by 256. At 30 % the first weighs 76
// and the source 179: (50 × 76 + 250 × 179) >> 8 = 189. Equal pixels would lose one that way (200
// × 255 >> 8 = 199), which is why they have rows expecting no change. Subtract takes the first
// from the source, so 5 - 20 stops at 0 while 30 - 10 gives 20. The key is compared in full, so
// 0x11234 does not match the 16-bit pixel 0x1234.
const ValueCase kCases[] = {
    // 50 % weighs the first by 127 and the source by 128, divided by 256.
    {"blend 50 bytes", Op::Blend, k24, P(k24, 100, 100, 100), P(k24, 200, 200, 200), 50, 0, 0, P(k24, 149, 149, 149)},
    {"blend 50 bytes", Op::Blend, k32, P(k32, 100, 100, 100), P(k32, 200, 200, 200), 50, 0, 0, P(k32, 149, 149, 149)},
    {"blend 50 mixed", Op::Blend, k24, P(k24, 100, 0, 255), P(k24, 200, 255, 0), 50, 0, 0, P(k24, 149, 127, 126)},
    {"blend 50 mixed, top byte cleared", Op::Blend, k32, 0xAA000000u | P(k32, 100, 0, 255), P(k32, 200, 255, 0), 50, 0, 0,
     P(k32, 149, 127, 126)},
    {"blend 50 channels", Op::Blend, k565, P(k565, 10, 20, 5), P(k565, 20, 30, 25), 50, 0, 0, P(k565, 14, 24, 14)},
    {"blend 50 channels", Op::Blend, k555, P(k555, 10, 20, 5), P(k555, 20, 30, 25), 50, 0, 0, P(k555, 14, 24, 14)},
    {"blend 30: weight 76", Op::Blend, k24, P(k24, 50, 50, 50), P(k24, 250, 250, 250), 30, 0, 0, P(k24, 189, 189, 189)},
    // 100 % keeps the first, 0 % copies the source, equal pixels stay as they are.
    {"blend 100", Op::Blend, k565, P(k565, 1, 2, 3), P(k565, 30, 60, 31), 100, 0, 0, P(k565, 1, 2, 3)},
    {"blend 100", Op::Blend, k32, 0x11123456u, 0x00ABCDEFu, 100, 0, 0, 0x11123456u},
    {"blend 0", Op::Blend, k555, P(k555, 1, 2, 3), 0x8000u | P(k555, 30, 29, 31), 0, 0, 0, 0x8000u | P(k555, 30, 29, 31)},
    {"blend 0", Op::Blend, k24, 0x123456u, 0xABCDEFu, 0, 0, 0, 0xABCDEFu},
    {"blend equal", Op::Blend, k24, 0xC8C8C8u, 0xC8C8C8u, 50, 0, 0, 0xC8C8C8u},
    {"blend equal", Op::Blend, k32, 0x55C8C8C8u, 0x55C8C8C8u, 50, 0, 0, 0x55C8C8C8u},
    {"blend equal", Op::Blend, k565, 0xFFFFu, 0xFFFFu, 50, 0, 0, 0xFFFFu},
    // The colour key: a keyed source pixel leaves the first as it was.
    {"blend keyed", Op::Blend, k565, P(k565, 1, 2, 3), P(k565, 31, 0, 31), 50, 1, P(k565, 31, 0, 31), P(k565, 1, 2, 3)},
    {"blend keyed", Op::Blend, k24, 0x010203u, 0xFF00FFu, 0, 1, 0xFF00FFu, 0x010203u},
    {"blend key off", Op::Blend, k24, 0x010203u, 0xFF00FFu, 0, 0, 0xFF00FFu, 0xFF00FFu},
    {"blend key beyond 16 bits", Op::Blend, k565, 0x0001u, 0x1234u, 0, 1, 0x11234u, 0x1234u},
    {"blend all-ones 32-bit pixel skipped with the key off", Op::Blend, k32, 0x00102030u, 0xFFFFFFFFu, 0, 0, 0,
     0x00102030u},
    // Mask bytes: 255 the source, 0 the first, otherwise weighted.
    {"mask 128", Op::Mask, k24, P(k24, 100, 100, 100), P(k24, 200, 200, 200), 128, 0, 0, P(k24, 149, 149, 149)},
    {"mask 128", Op::Mask, k32, P(k32, 100, 100, 100), P(k32, 200, 200, 200), 128, 0, 0, P(k32, 149, 149, 149)},
    {"mask 128", Op::Mask, k565, P(k565, 10, 20, 5), P(k565, 20, 30, 25), 128, 0, 0, P(k565, 14, 24, 14)},
    {"mask 128", Op::Mask, k555, P(k555, 10, 20, 5), P(k555, 20, 30, 25), 128, 0, 0, P(k555, 14, 24, 14)},
    {"mask 64", Op::Mask, k24, P(k24, 0, 0, 0), P(k24, 255, 255, 255), 64, 0, 0, P(k24, 63, 63, 63)},
    {"mask 255", Op::Mask, k32, 0x11000000u, 0x22ABCDEFu, 255, 0, 0, 0x22ABCDEFu},
    {"mask 0", Op::Mask, k565, 0x1234u, 0xFFFFu, 0, 0, 0, 0x1234u},
    // Add saturates per channel, subtract stops at 0 without borrowing.
    {"add red 20+20", Op::Add, k565, P(k565, 20, 40, 3), P(k565, 20, 30, 4), 0, 0, 0, P(k565, 31, 63, 7)},
    {"add red 20+20", Op::Add, k555, P(k555, 20, 20, 3), P(k555, 20, 15, 4), 0, 0, 0, P(k555, 31, 31, 7)},
    {"add", Op::Add, k24, P(k24, 200, 100, 0), P(k24, 100, 100, 7), 0, 0, 0, P(k24, 255, 200, 7)},
    {"add", Op::Add, k32, 0x77000000u | P(k32, 200, 100, 0), P(k32, 100, 100, 7), 0, 0, 0, P(k32, 255, 200, 7)},
    {"add keyed", Op::Add, k32, 0x00010101u, 0x00FF00FFu, 0, 1, 0x00FF00FFu, 0x00010101u},
    {"subtract red 5-20", Op::Subtract, k565, P(k565, 20, 10, 20), P(k565, 5, 30, 20), 0, 0, 0, P(k565, 0, 20, 0)},
    {"subtract red 5-20", Op::Subtract, k555, P(k555, 20, 10, 20), P(k555, 5, 30, 20), 0, 0, 0, P(k555, 0, 20, 0)},
    {"subtract red 5-20", Op::Subtract, k24, P(k24, 20, 100, 20), P(k24, 5, 200, 20), 0, 0, 0, P(k24, 0, 100, 0)},
    {"subtract red 5-20", Op::Subtract, k32, P(k32, 20, 100, 20), P(k32, 5, 200, 20), 0, 0, 0, P(k32, 0, 100, 0)},
    {"subtract keyed", Op::Subtract, k555, 0x0001u, 0x7FFFu, 0, 1, 0x7FFFu, 0x0001u},
    // Negative: 16 bits whole, 24 bits each byte, 32 bits with the top byte cleared.
    {"negate", Op::Negate, k32, 0, 0xAB102030u, 0, 0, 0, P(k32, 239, 223, 207)},
    {"negate", Op::Negate, k24, 0, P(k24, 16, 32, 48), 0, 0, 0, P(k24, 239, 223, 207)},
    {"negate", Op::Negate, k565, 0, 0x1234u, 0, 0, 0, 0xEDCBu},
    {"negate", Op::Negate, k555, 0, 0x0000u, 0, 0, 0, 0xFFFFu},
};

// The surface fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class KernelValues : public KernelSurfaceTest, public testing::WithParamInterface<ValueCase> {};

// 37 × 3 pixels: long enough for every vector width and a scalar tail.
TEST_P(KernelValues, EveryPixelOnEveryPath) {
    const ValueCase& c = GetParam();
    // 37 is no multiple of 4, 8, 16 or 32 and leaves 1, 5, 5 and 5 pixels over, so a row ends in a
    // remainder for each of these group sizes.
    constexpr int w = 37, h = 3;
    const RECT r{0, 0, w, h};
    // As large as the picture, so no pixel falls outside the mask, where it would count as 0.
    std::vector<BYTE> mask(w * h, BYTE(c.param));
    for (KernelPath path : AvailablePaths()) {
        SetKernelPath(path);
        // Made anew for each path, because the kernels are given no output surface and write their
        // result into the first. TearDown releases them all.
        IDirectDrawSurface4* first = Make(c.fmt, w, h);
        IDirectDrawSurface4* source = Make(c.fmt, w, h);
        Fill(first, c.a);
        Fill(source, c.s);
        // Stays 0 if an operation is added to Op but not to the switch, so the check below fails
        // instead of comparing an untouched surface.
        int done = 0;
        switch (c.op) {
            case Op::Blend: done = BlendPercent(first, r, source, r, nullptr, nullptr, c.keyFlag, c.key, c.param); break;
            case Op::Mask: done = BlendMask(first, r, source, r, nullptr, nullptr, w, h, mask.data(), 1); break;
            case Op::Add: done = AddColors(first, r, source, r, nullptr, nullptr, c.keyFlag, c.key); break;
            case Op::Subtract: done = SubtractColors(first, r, source, r, nullptr, nullptr, c.keyFlag, c.key); break;
            case Op::Negate: done = NegateColors(first, r, source, r); break;
        }
        ASSERT_EQ(done, 1) << KernelPathName(path);
        // Since all pixels start alike, a wrong value in only some positions points to one part of
        // the row, such as the remainder after the last full vector.
        for (std::uint32_t v : All(first)) ASSERT_EQ(v, c.expected) << c.what << " on " << KernelPathName(path);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KernelValues, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ValueCase>& info) {
                             // The index keeps the names unique, as many cases share a layout and
                             // even a description. The description itself holds spaces and signs
                             // that gtest does not allow in names. The first case becomes "0_24".
                             std::string name = std::to_string(info.index) + "_" + FmtName(info.param.fmt);
                             return name;
                         });

}  // namespace
}  // namespace kgrtest
