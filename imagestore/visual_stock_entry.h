// One virtual screen: an off-screen surface with what drawing from it, into it
// and rebuilding it needs.
#pragma once

#include <kgrwin/windows.h>

inline constexpr int kVisualNameSize = 256;

class VisualStockEntry {
public:
    VisualStockEntry() { Reset(); }
    VisualStockEntry(const VisualStockEntry&) = delete;
    VisualStockEntry& operator=(const VisualStockEntry&) = delete;
    virtual ~VisualStockEntry() { Release(); }

    // The fields a free entry has; size-independent settings stay.
    void Reset();
    // Lets go of the surface and resets; an empty entry is left as it is. Always 1.
    int Release();

    int m_nIndex;
    IDirectDrawSurface4* m_lpSurface;
    int m_nWidth;
    int m_nHeight;
    DDPIXELFORMAT m_ddpf{};
    RECT m_rcClip{};
    DWORD m_dwMaskColor;
    int m_bMask;
    int m_bChip;
    int m_nChipWidth = 0;
    int m_nChipHeight = 0;
    int m_nChipCount = 0;
    int m_nChipColumns = 0;
    int m_nChipRows = 0;
    char m_szFileName[kVisualNameSize];
    char m_szPackName[kVisualNameSize];
    int m_bFromFile;
    int m_bVideoMemory = 0;
    // Set by the drawing of a sprite just before each blit from this entry.
    int m_nParam1;
    int m_nParam2;
    int m_bChipSource;
    const BYTE* m_pFormatData = nullptr;
};
