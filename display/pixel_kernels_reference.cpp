/*
 * Computes the pixel operations in scalar code, from surface format to finished row.
 * MakePixelLayout turns a DirectDraw pixel format into the PixelLayout that the rows take; a row
 * then loads raw pixel values, passes over those equal to the key where it has one, applies its
 * one-pixel formula and stores the result. The blends, addition and subtraction run their rule
 * channel by channel through PerChannel, while negation works on the raw value.
 * ReferenceRowKernels hands the rows out as a constant table.
 */
#include "display/pixel_kernels_reference.h"

#include <cstring>

#include <kgr/byte_order.h>
#include <kgr/channel_mask.h>

namespace {

std::uint32_t Load(const std::uint8_t* p, int bytes) {
    switch (bytes) {
        case 2: { std::uint16_t v; std::memcpy(&v, p, 2); return v; }
        case 3: return kgr::ReadLe24(p);
        default: { std::uint32_t v; std::memcpy(&v, p, 4); return v; }
    }
}

void Store(std::uint8_t* p, int bytes, std::uint32_t v) {
    switch (bytes) {
        case 2: { std::uint16_t w = std::uint16_t(v); std::memcpy(p, &w, 2); break; }
        case 3: p[0] = std::uint8_t(v); p[1] = std::uint8_t(v >> 8); p[2] = std::uint8_t(v >> 16); break;
        default: std::memcpy(p, &v, 4); break;
    }
}

// 24 bits: the rule on each byte; otherwise on each channel mask, ORed.
template <typename Rule>
std::uint32_t PerChannel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s, Rule rule) {
    std::uint32_t r = 0;
    if (layout.bytesPerPixel == 3) {
        for (int i = 0; i < 3; ++i) {
            std::uint32_t b = rule((s >> (8 * i)) & 255u, (a >> (8 * i)) & 255u, 255u);
            r |= (b & 255u) << (8 * i);
        }
        return r;
    }
    // Channels stay at their place in the pixel, so the rules compute on unshifted values. With
    // contiguous masks, bits outside them come out as 0, and an empty mask contributes 0.
    for (std::uint32_t m : layout.mask) r |= rule(s & m, a & m, m);
    return r;
}

}  // namespace

int MakePixelLayout(const DDPIXELFORMAT& format, PixelLayout* layout) {
    int bits = int(format.dwRGBBitCount);
    if (bits != 16 && bits != 24 && bits != 32) return 0;
    PixelLayout l{};
    l.bytesPerPixel = bits / 8;
    if (bits == 24) {
        const std::uint32_t masks[3] = {0xFF0000u, 0xFF00u, 0xFFu};
        std::memcpy(l.mask, masks, sizeof masks);
    } else {
        l.mask[0] = format.dwRBitMask;
        l.mask[1] = format.dwGBitMask;
        l.mask[2] = format.dwBBitMask;
    }
    int friendly = 1;
    for (int c = 0; c < 3; ++c) {
        std::uint32_t m = l.mask[c];
        l.shift[c] = kgr::ChannelShift(m);
        l.bits[c] = kgr::ChannelBits(m);
        const bool contiguous = m == 0 || kgr::IsContiguousMask(m);
        if (!contiguous || l.bits[c] > 8) friendly = 0;
        // The masks are 32-bit values, so one may reach past a 16-bit pixel. For 5-6-5 the red
        // mask 0xF800 has shift 11 and 5 bits, and 11 + 5 = 16 still passes.
        if (bits == 16 && l.shift[c] + l.bits[c] > 16) friendly = 0;
        // 32 bits: the vector rows work on bytes; a mask must be one of the low three.
        if (bits == 32 && m != 0 && m != 0xFFu && m != 0xFF00u && m != 0xFF0000u) friendly = 0;
    }
    l.vectorFriendly = friendly;
    *layout = l;
    return 1;
}

std::uint32_t ReferenceBlendPercentPixel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s, std::uint32_t k) {
    // The early returns give exact results that the formula would miss, since it divides by 256
    // with weights adding up to 255: equal channels of 100 would become 25500 >> 8 = 99, and k =
    // 255 would turn 200 into 199.
    if (s == a) return s;
    if (k == 255) return a;
    if (k == 0) return s;
    return PerChannel(layout, a, s, [k](std::uint32_t sc, std::uint32_t ac, std::uint32_t m) {
        // Source 200, first 100 and k 128 give (25400 + 12800) >> 8 = 149. The final mask drops
        // the fraction bits that the shift pushes below the channel.
        return ((sc * (255u - k) + ac * k) >> 8) & m;
    });
}

std::uint32_t ReferenceBlendMaskPixel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s, std::uint32_t m) {
    // Here the weight belongs to the source, the opposite of k above. Equal pixels have no early
    // return, so 100 over 100 at weight 128 gives 99, and a vector row has to match that.
    if (m == 255) return s;
    if (m == 0) return a;
    return PerChannel(layout, a, s, [m](std::uint32_t sc, std::uint32_t ac, std::uint32_t mask) {
        return ((ac * (255u - m) + sc * m) >> 8) & mask;
    });
}

std::uint32_t ReferenceAddPixel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s) {
    return PerChannel(layout, a, s, [](std::uint32_t sc, std::uint32_t ac, std::uint32_t m) {
        std::uint32_t t = sc + ac;
        // Clamping at the mask is clamping at full intensity without a shift: red 0xF800 + 0x0800
        // is 0x10000 and becomes 0xF800.
        return t < m ? t : m;
    });
}

// The first picture is taken from the source: source 200 and first 50 give 150, the reverse gives
// 0.
std::uint32_t ReferenceSubtractPixel(const PixelLayout& layout, std::uint32_t a, std::uint32_t s) {
    return PerChannel(layout, a, s,
                      [](std::uint32_t sc, std::uint32_t ac, std::uint32_t) { return sc > ac ? sc - ac : 0u; });
}

std::uint32_t ReferenceNegatePixel(const PixelLayout& layout, std::uint32_t s) {
    switch (layout.bytesPerPixel) {
        // The complement ignores the masks, so a bit of a 16-bit pixel that belongs to no channel
        // flips too.
        case 2: return ~s & 0xFFFFu;
        case 3: return ~s & 0xFFFFFFu;
        default: return ~s & 0x00FFFFFFu;
    }
}

void ReferenceBlendPercentRow(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                              std::uint8_t* out, int n, std::uint32_t key, std::uint32_t k) {
    const int b = layout.bytesPerPixel;
    for (int x = 0; x < n; ++x, a += b, s += b, out += b) {
        std::uint32_t sv = Load(s, b);
        // A skipped pixel writes nothing, so a separate output row keeps its old content there
        // rather than receiving a. At 16 and 24 bits the loaded value has zero upper bits and
        // cannot equal the off key 0xFFFFFFFF.
        if (sv == key) continue;
        Store(out, b, ReferenceBlendPercentPixel(layout, Load(a, b), sv, k));
    }
}

void ReferenceBlendMaskRow(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                           std::uint8_t* out, int n, const std::uint8_t* m) {
    const int b = layout.bytesPerPixel;
    for (int x = 0; x < n; ++x, a += b, s += b, out += b)
        Store(out, b, ReferenceBlendMaskPixel(layout, Load(a, b), Load(s, b), m[x]));
}

void ReferenceAddRow(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s, std::uint8_t* out,
                     int n, std::uint32_t key) {
    const int b = layout.bytesPerPixel;
    for (int x = 0; x < n; ++x, a += b, s += b, out += b) {
        std::uint32_t sv = Load(s, b);
        if (sv == key) continue;
        Store(out, b, ReferenceAddPixel(layout, Load(a, b), sv));
    }
}

void ReferenceSubtractRow(const PixelLayout& layout, const std::uint8_t* a, const std::uint8_t* s,
                          std::uint8_t* out, int n, std::uint32_t key) {
    const int b = layout.bytesPerPixel;
    for (int x = 0; x < n; ++x, a += b, s += b, out += b) {
        std::uint32_t sv = Load(s, b);
        if (sv == key) continue;
        Store(out, b, ReferenceSubtractPixel(layout, Load(a, b), sv));
    }
}

void ReferenceNegateRow(const PixelLayout& layout, const std::uint8_t* s, std::uint8_t* out, int n) {
    const int b = layout.bytesPerPixel;
    for (int x = 0; x < n; ++x, s += b, out += b) Store(out, b, ReferenceNegatePixel(layout, Load(s, b)));
}

const RowKernels* ReferenceRowKernels() {
    // The order must follow the fields of RowKernels; the add and subtract rows share one type, so
    // swapping them would still compile.
    static const RowKernels kernels{"reference",     ReferenceBlendPercentRow, ReferenceBlendMaskRow,
                                    ReferenceAddRow, ReferenceSubtractRow,     ReferenceNegateRow};
    return &kernels;
}
