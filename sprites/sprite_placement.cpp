// Moving a sprite's screen rectangle; a pattern sprite takes its stamp along.
#include "sprites/sprite_record.h"

namespace {

// The master whose virtual screen holds this pattern sprite's stamp, or null.
SpriteRecord* StampedMaster(const SpriteRecord& sprite) {
    SpriteRecord* partner = sprite.m_pPattern;
    if (!partner || sprite.m_bPatternMaster || !partner->InUse()) return nullptr;
    return partner;
}

}  // namespace

void SpriteRecord::SetPosition(int x, int y) {
    SpriteRecord* master = StampedMaster(*this);
    if (master) master->RestorePattern();
    // Width and height kept as they were, computed wide so that an extreme
    // position wraps the way 32-bit arithmetic does instead of overflowing.
    const auto width = static_cast<long long>(m_rcScreen.right) - m_rcScreen.left;
    const auto height = static_cast<long long>(m_rcScreen.bottom) - m_rcScreen.top;
    m_rcScreen.left = x;
    m_rcScreen.top = y;
    m_rcScreen.right = static_cast<LONG>(static_cast<unsigned long long>(x + width) & 0xFFFFFFFFull);
    m_rcScreen.bottom = static_cast<LONG>(static_cast<unsigned long long>(y + height) & 0xFFFFFFFFull);
    if (master) {
        master->SavePattern();
        master->StampPattern();
    }
}
