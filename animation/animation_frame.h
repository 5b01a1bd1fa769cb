// One 68-byte record of an animation file.
#pragma once

#include <cstdint>

struct AnimationFrame {
    std::int32_t nKind;    // 1 show a cell, 2 wait, 3 wait a random time
    std::int32_t nValue;   // cell index, or duration / base duration in ms
    std::int32_t nSpread;  // kind 3: spread in ms
    std::int32_t anUnused[14];
};
static_assert(sizeof(AnimationFrame) == 68, "an animation frame record is 68 bytes");
