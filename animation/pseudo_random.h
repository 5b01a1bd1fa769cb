// The module's one pseudo-random sequence, shared by the animation slots and
// the chip-animation slots: x <- x * 214013 + 2531011 (mod 2^32), giving bits
// 16..30 of x. It starts at x = 1 when the module is loaded and is never
// reseeded.
#pragma once

#include <cstdint>

// The next integer 0..32767.
int NextPseudoRandom();
// The generator's state x, so a test can foresee the next draws without
// disturbing the sequence.
std::uint32_t PseudoRandomState();
// The integer that follows the state x, and the state after it.
inline int PseudoRandomAfter(std::uint32_t& x) {
    x = x * 214013u + 2531011u;
    return static_cast<int>((x >> 16) & 0x7FFF);
}
