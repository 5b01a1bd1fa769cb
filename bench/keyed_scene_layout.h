// The keyed sprite scene: N keyed 64x64 sprites of four looks drifting over a
// 1920x1080 background, drawn by bench_keyed_sprites with the module and SDL2.
#pragma once

#include "sprite_scene_layout.h"

namespace kgrbench::keyed {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;
inline constexpr int kLooks = 4;

// Each sprite bounces inside the scene on its own path.
inline Place PlaceOf(int sprite, int frame) {
    const int spanX = kWidth - kSpriteSize, spanY = kHeight - kSpriteSize;
    const int vx = 1 + sprite % 7, vy = 1 + (sprite / 7) % 5;
    const int startX = (sprite * 577) % spanX, startY = (sprite * 313) % spanY;
    return {detail::Bounce(startX + vx * frame, spanX), detail::Bounce(startY + vy * frame, spanY)};
}

}  // namespace kgrbench::keyed
