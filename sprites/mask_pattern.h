// The mask-pattern link between two sprites of one plane: the pattern sprite's
// picture stamped into the master's virtual screen, with the pixels it covers
// kept aside on the pattern sprite's virtual screen.
#pragma once

#include "sprites/sprite_record.h"

// A sprite that holds a link and is not its master: it is never drawn.
inline bool IsPatternSprite(const SpriteRecord& sprite) {
    return sprite.m_pPattern != nullptr && sprite.m_bPatternMaster == 0;
}

// The pattern sprite the copies of a master act on: the master holds a link,
// is the master, and the linked slot is in use. Null otherwise, so a link to a
// slot that was deleted copies nothing (the slot itself stays valid memory for
// as long as the plane's table does, and both partners live in that table).
inline SpriteRecord* LivePatternOf(const SpriteRecord& master) {
    SpriteRecord* pattern = master.m_pPattern;
    if (!pattern || master.m_bPatternMaster != 1 || !pattern->InUse()) return nullptr;
    return pattern;
}
