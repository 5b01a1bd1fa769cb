// The plane's z-ordered list: moving a sprite next to another and walking by position.
#include "sprites/sprite_plane.h"

int SpritePlane::Move(SpriteRecord* sprite, SpriteRecord* reference, int behind) {
    if (!sprite || !reference) return 0;
    if (sprite == reference) return 1;
    Unlink(sprite, 0);
    // The reference's links are read only now, so neighbours simply swap.
    if (behind) {
        sprite->m_pFront = reference;
        sprite->m_pBack = reference->m_pBack;
        if (sprite->m_pBack) sprite->m_pBack->m_pFront = sprite;
        reference->m_pBack = sprite;
        if (!sprite->m_pBack) m_pBack = sprite;
    } else {
        sprite->m_pBack = reference;
        sprite->m_pFront = reference->m_pFront;
        if (sprite->m_pFront) sprite->m_pFront->m_pBack = sprite;
        reference->m_pFront = sprite;
        if (!sprite->m_pFront) m_pFront = sprite;
    }
    return 1;
}

SpriteRecord* SpritePlane::AtPosition(int position) const {
    if (position < 0) return nullptr;
    SpriteRecord* sprite = m_pBack;
    for (int i = 0; sprite && i < position; ++i) sprite = sprite->m_pFront;
    return sprite;
}

int SpritePlane::ZOrderOf(const SpriteRecord* sprite) const {
    int position = 0;
    for (const SpriteRecord* walk = m_pBack; walk; walk = walk->m_pFront, ++position)
        if (walk == sprite) return position;
    return -1;
}
