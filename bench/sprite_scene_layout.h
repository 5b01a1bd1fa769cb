// The sprite scene that bench_sprites draws twice, with the module and with
// SDL2: which sprite has which render type and where it stands in each frame.
#pragma once

namespace kgrbench {

inline constexpr int kSceneWidth = 1280;
inline constexpr int kSceneHeight = 720;
inline constexpr int kSceneSprites = 200;
inline constexpr int kSpriteSize = 64;
// Blend: 50 % of the destination; zoom: 150 %, centred on the sprite's place.
inline constexpr int kBlendPercent = 50;
inline constexpr int kZoomPercent = 150;

enum class SpriteKind { Copy, KeyedCopy, Blend, Add, Subtract, Zoom };
inline constexpr int kSpriteKinds = 6;
inline const char* const kSpriteKindNames[kSpriteKinds] = {"copy", "keyed", "blend", "add", "subtract", "zoom"};

inline SpriteKind KindOf(int sprite) { return static_cast<SpriteKind>(sprite % kSpriteKinds); }

struct Place {
    int x, y;
};

namespace detail {
// 0, 1, ..., span - 1, span, span - 1, ... 0, ...
inline int Bounce(int t, int span) {
    const int period = 2 * span;
    const int m = ((t % period) + period) % period;
    return m <= span ? m : period - m;
}
}  // namespace detail

// Each sprite drifts on its own bouncing path; a zoomed sprite's enlarged
// picture stays inside the scene too.
inline Place PlaceOf(int sprite, int frame) {
    const int margin = kSpriteSize * (kZoomPercent - 100) / 200;
    const int spanX = kSceneWidth - kSpriteSize - 2 * margin;
    const int spanY = kSceneHeight - kSpriteSize - 2 * margin;
    const int vx = 1 + sprite % 5, vy = 1 + (sprite / 5) % 3;
    const int startX = (sprite * 577) % spanX, startY = (sprite * 313) % spanY;
    return {margin + detail::Bounce(startX + vx * frame, spanX), margin + detail::Bounce(startY + vy * frame, spanY)};
}

}  // namespace kgrbench
