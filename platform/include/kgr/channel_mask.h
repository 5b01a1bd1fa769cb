// Colour channels described by a bit mask (the red, green and blue masks of a
// DDPIXELFORMAT or of a bit-field bitmap): where a channel starts, how wide it
// is, and its value widened to 8 bits. The one home of these helpers for the
// platform, the utility library, the module and their tests.
#pragma once

#include <bit>
#include <cstdint>

namespace kgr {

// The lowest set bit of the mask; 0 for an empty mask.
constexpr int ChannelShift(std::uint32_t mask) { return mask ? std::countr_zero(mask) : 0; }

// The number of bits set in the mask.
constexpr int ChannelBits(std::uint32_t mask) { return std::popcount(mask); }

// The width of the run of set bits that starts at the lowest one; the same as
// ChannelBits for a contiguous mask.
constexpr int ChannelRunBits(std::uint32_t mask) { return std::countr_one(mask >> ChannelShift(mask)); }

// True for a non-empty mask whose bits are one run.
constexpr bool IsContiguousMask(std::uint32_t mask) {
    return mask != 0 && ChannelRunBits(mask) == ChannelBits(mask);
}

// A channel value of `bits` bits widened to 8 by repeating its high bits, as
// GDI does (a 5-bit v gives (v << 3) | (v >> 2)); wider values keep their top 8 bits.
constexpr std::uint32_t ChannelTo8Bits(std::uint32_t value, int bits) {
    if (bits <= 0) return 0;
    if (bits >= 8) return value >> (bits - 8);
    std::uint32_t out = value << (8 - bits);
    for (int filled = bits; filled < 8; filled += bits) out |= out >> bits;
    return out & 0xFF;
}

}  // namespace kgr
