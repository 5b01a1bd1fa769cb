// The reveals of the changed area: tiles in a pseudo-random order, and a line
// sweeping across.
#include <algorithm>
#include <climits>

#include "display/graphics_system.h"
#include "transitions/step_timer.h"
#include "transitions/transitions.h"

namespace transitions {
namespace {

constexpr int kBlockTiles = 16;
// One pass for each tile of a 16 by 16 block.
constexpr int kPasses = 256;

// Tile edges are computed in 64 bits; clamping keeps one beyond the LONG range at the limit
// instead of wrapping it.
LONG Clamped(long long v) { return static_cast<LONG>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

int NextTileSeed(int v, int m) {
    // Signed 32-bit arithmetic as written, without overflowing in C++.
    if (m == 0) return 0;
    const int product = static_cast<int>(static_cast<unsigned>(v) * 109u + 1021u);
    // The remainder takes the sign of the product. Starting from 0 with m 256 the seeds stay
    // within 0 to 255: 0 gives 253, and 253 gives 28598 % 256 = 182.
    return product % m;
}

int RevealTiles(GraphicsSystem& gs, int tileWidth, int tileHeight, int delay, const RECT* rect) {
    const RECT r = rect ? *rect : gs.m_rcDisplay;
    if (tileWidth < 1 || tileHeight < 1) {
        // No tile to show one by one: the area is shown at once.
        gs.Present(&r);
        return 1;
    }
    const long long blockWidth = 16LL * tileWidth, blockHeight = 16LL * tileHeight;
    StepTimer timer;
    int seed = 0;
    for (int pass = 0; pass < kPasses; ++pass) {
        // With m 256 this sequence visits all 256 values before it repeats, so each pass starts
        // from a different t and every block shows each of its tiles exactly once.
        seed = NextTileSeed(seed, 256);
        int t = NextTileSeed(seed, 256);
        for (long long top = r.top; top < r.bottom; top += blockHeight) {
            for (long long left = r.left; left < r.right; left += blockWidth) {
                timer.Begin();
                // Adding 17 moves one column and one row on, so neighbouring blocks show different
                // tiles. In the first pass t goes from 182 to 199: column 7, row 12 of the first
                // block.
                t = (t + 17) % 256;
                const long long x = left + (long long)(t % kBlockTiles) * tileWidth;
                const long long y = top + (long long)(t / kBlockTiles) * tileHeight;
                const RECT tile{Clamped(x), Clamped(y), Clamped(x + tileWidth), Clamped(y + tileHeight)};
                gs.Present(&tile);
                timer.Wait(delay);
            }
        }
    }
    return 1;
}

int SweepLine(GraphicsSystem& gs, int direction, int delay, const RECT* rect) {
    const RECT r = rect ? *rect : gs.m_rcDisplay;
    RECT s;
    int dx = 0, dy = 0;
    switch (direction) {
    case 0: s = {r.left, r.top, r.right, r.top + 1}; dy = 1; break;
    case 1: s = {r.left, r.bottom - 1, r.right, r.bottom}; dy = -1; break;
    case 2: s = {r.left, r.top, r.left + 1, r.bottom}; dx = 1; break;
    case 3: s = {r.right - 1, r.top, r.right, r.bottom}; dx = -1; break;
    default:
        // No direction to sweep in: the area is shown at once.
        gs.Present(&r);
        return 1;
    }
    StepTimer timer;
    if (!IntersectRect(&s, &s, &r)) return 1;
    do {
        timer.Begin();
        gs.Present(&s);
        OffsetRect(&s, dx, dy);
        timer.Wait(delay);
    } while (IntersectRect(&s, &s, &r));
    return 1;
}

namespace {

template <typename Reveal>
int RevealDirty(GraphicsSystem& gs, Reveal reveal) {
    RECT r = gs.m_DirtyRegion.m_rcDirty;
    // Coordinates left in a region that counts as empty must not reach the animation update.
    if (gs.m_DirtyRegion.IsEmpty()) SetRectEmpty(&r);
    gs.m_Animations.Update(r);
    // Tested after the update, which can widen r even when nothing was dirty before.
    if (!IsRectEmpty(&r)) reveal(r);
    gs.m_DirtyRegion.Clear();
    return 1;
}

}  // namespace

int DisplayRandom(GraphicsSystem& gs, int tileWidth, int tileHeight, int delay) {
    return RevealDirty(gs, [&](const RECT& r) { RevealTiles(gs, tileWidth, tileHeight, delay, &r); });
}

int DisplayLine(GraphicsSystem& gs, int direction, int delay) {
    return RevealDirty(gs, [&](const RECT& r) { SweepLine(gs, direction, delay, &r); });
}

}  // namespace transitions
