// Mask patterns: one sprite's picture stamped into another sprite's virtual
// screen, the covered pixels kept on the stamped sprite's own virtual screen so
// that they can be put back when it moves.
#include "sprites/mask_pattern.h"

#include "imagestore/visual_stock_entry.h"
#include "sprites/sprite_plane.h"

namespace {

// The virtual screens of a live pair, or false when either has none.
bool ScreensOf(const SpriteRecord& master, const SpriteRecord& pattern, VisualStockEntry*& masterScreen,
               VisualStockEntry*& patternScreen) {
    masterScreen = master.m_pVisual;
    patternScreen = pattern.m_pVisual;
    return masterScreen && patternScreen;
}

}  // namespace

int SpritePlane::SetMaskPattern(int master, int pattern, DWORD colour, const RECT& rect) {
    // Both checked, so a bad index reports even when the other one is bad too.
    SpriteRecord* m = CheckSprite(master);
    SpriteRecord* p = CheckSprite(pattern);
    if (!m || !p) return 0;
    m->ApplyPattern(p, rect, colour, 1);
    p->ApplyPattern(m, rect, colour, 0);
    return 1;
}

void SpriteRecord::ApplyPattern(SpriteRecord* partner, const RECT& rect, DWORD colour, int masterFlag) {
    // The old stamp goes before the link changes.
    if (m_pPattern && m_bPatternMaster == 1) RestorePattern();
    m_pPattern = partner;
    m_rcPattern = rect;
    m_nPatternColor = colour;
    m_bPatternMaster = masterFlag;
    SavePattern();
    StampPattern();
}

void SpriteRecord::SavePattern() {
    SpriteRecord* pattern = LivePatternOf(*this);
    VisualStockEntry *mine, *theirs;
    if (!pattern || !ScreensOf(*this, *pattern, mine, theirs)) return;
    mine->Copy(*theirs, m_rcPattern, pattern->m_rcScreen, 0);
}

void SpriteRecord::RestorePattern() {
    SpriteRecord* pattern = LivePatternOf(*this);
    VisualStockEntry *mine, *theirs;
    if (!pattern || !ScreensOf(*this, *pattern, mine, theirs)) return;
    theirs->Copy(*mine, pattern->m_rcScreen, m_rcPattern, 0);
}

void SpriteRecord::StampPattern() {
    SpriteRecord* pattern = LivePatternOf(*this);
    VisualStockEntry *mine, *theirs;
    if (!pattern || !ScreensOf(*this, *pattern, mine, theirs)) return;
    // The pattern's virtual screen may be shown by other sprites: its own
    // transparent colour is put back once the stamp is made.
    const int hadMask = theirs->m_bMask;
    const DWORD ownColour = theirs->m_dwMaskColor;
    theirs->SetMask(m_nPatternColor);
    theirs->Copy(*mine, pattern->m_rcScreen, pattern->m_rcSource, 1);
    if (hadMask) {
        theirs->SetMask(ownColour);
    } else {
        theirs->m_bMask = 0;
        theirs->m_dwMaskColor = ownColour;
    }
}
