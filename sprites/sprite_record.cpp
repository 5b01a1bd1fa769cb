/*
 * Puts a table slot into its free state, allocates and frees the block of mask-file data, and
 * moves the source rectangle from chip to chip of the virtual screen.
 */
#include "sprites/sprite_record.h"

#include <cstdlib>

#include "imagestore/visual_stock_entry.h"

void SpriteRecord::Reset() {
    m_pVisual = nullptr;
    m_nIndex = -1;
    m_bShow = 1;
    m_bMask = 1;
    m_nChip = -1;
    m_pBack = nullptr;
    m_pFront = nullptr;
    m_pPattern = nullptr;
    m_nRenderType = 0;
    m_nRenderParam1 = 100;
    m_nRenderParam2 = 0;
    m_pFormat = nullptr;
    m_dwFormatSize = 0;
    m_szFormatFile[0] = '\0';
    m_szFormatPack[0] = '\0';
}

// A size of 0 still asks for one byte, so null can only mean failure.
BYTE* SpriteRecord::AllocFormat(DWORD size) { return static_cast<BYTE*>(std::malloc(size ? size : 1)); }

void SpriteRecord::FreeFormat() {
    std::free(m_pFormat);
    m_pFormat = nullptr;
    m_dwFormatSize = 0;
}

int SpriteRecord::SetChip(int chip) {
    if (!InUse() || !m_pVisual || !m_pVisual->m_bChip) return 0;
    RECT rect;
    if (!m_pVisual->GetChipRect(chip, &rect)) return 0;
    m_nChip = chip;
    m_rcSource = rect;
    return 1;
}
