// The hit test: which shown sprite lies under a point, front-most first.
#include <climits>

#include "imagestore/visual_stock_entry.h"
#include "sprites/sprite_plane.h"

namespace {

bool Holds(const RECT& rect, int x, int y) {
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

// The virtual screen's pixel under (x, y) is opaque. Points whose virtual-screen
// coordinates leave the int range lie outside every virtual screen.
bool OpaqueUnder(const SpriteRecord& sprite, int x, int y) {
    if (!sprite.m_pVisual) return false;
    const long long vx = static_cast<long long>(sprite.m_rcSource.left) + x - sprite.m_rcScreen.left;
    const long long vy = static_cast<long long>(sprite.m_rcSource.top) + y - sprite.m_rcScreen.top;
    if (vx < INT_MIN || vx > INT_MAX || vy < INT_MIN || vy > INT_MAX) return false;
    return sprite.m_pVisual->IsOpaqueAt(static_cast<int>(vx), static_cast<int>(vy)) != 0;
}

}  // namespace

int SpritePlane::Search(int x, int y, int test) const {
    for (const SpriteRecord* sprite = m_pFront; sprite; sprite = sprite->m_pBack) {
        if (!sprite->m_bShow || !Holds(sprite->m_rcScreen, x, y)) continue;
        if (test && !OpaqueUnder(*sprite, x, y)) continue;
        return sprite->m_nIndex;
    }
    return -1;
}
