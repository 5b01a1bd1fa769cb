#include "imagestore/visual_stock_entry.h"

void VisualStockEntry::Reset() {
    m_nIndex = -1;
    m_lpSurface = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_dwMaskColor = 0;
    m_bMask = 0;
    m_bChip = 0;
    m_szFileName[0] = '\0';
    m_szPackName[0] = '\0';
    m_bFromFile = 0;
    m_nParam1 = 100;
    m_nParam2 = 0;
    m_bChipSource = 0;
}

int VisualStockEntry::Release() {
    if (!m_lpSurface) return 1;
    m_lpSurface->Release();
    Reset();
    return 1;
}
