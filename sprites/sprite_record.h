// One slot of a sprite plane's table: a rectangle of a virtual screen shown at
// a rectangle of the back surface, with its place in the plane's z-ordered list,
// its render settings and its mask-pattern link.
#pragma once

#include <kgrwin/windows.h>

class VisualStockEntry;

inline constexpr int kSpriteNameSize = 260;

struct SpriteRecord {
    // A free record: not in the list, no virtual screen, default render
    // settings. The rectangles and pattern fields other than the link stay.
    // The format block must have been freed (FreeFormat) before.
    void Reset();
    bool InUse() const { return m_nIndex != -1; }

    // Shows chip `chip` of the virtual screen: the source rectangle changes, the
    // screen rectangle does not. 0 without a report on a free record or a
    // virtual screen without chips; a chip outside its chips is reported by the
    // virtual screen. The caller marks the area.
    int SetChip(int chip);
    // Moves the screen rectangle's top-left corner to (x, y), keeping its size.
    // A pattern sprite takes its stamp along (restore, move, save, stamp).
    void SetPosition(int x, int y);

    // Mask pattern (mask_pattern.cpp). The copies act on a master whose
    // partner (the pattern sprite) is in use, and do nothing otherwise.
    // Links this record to partner with the rectangle and colour; flag 1 makes
    // it the master, which takes its old stamp back first.
    void ApplyPattern(SpriteRecord* partner, const RECT& rect, DWORD colour, int masterFlag);
    // Master's virtual screen under the stamp → pattern sprite's at m_rcPattern.
    void SavePattern();
    // The saved pixels back into the master's virtual screen.
    void RestorePattern();
    // The pattern sprite's picture into the master's virtual screen, keyed on
    // m_nPatternColor (-1: unkeyed).
    void StampPattern();

    // The mask-file block: allocated with AllocFormat, released with FreeFormat.
    static BYTE* AllocFormat(DWORD size);
    void FreeFormat();

    VisualStockEntry* m_pVisual;
    int m_nIndex;
    RECT m_rcSource;
    RECT m_rcScreen;
    int m_bShow;
    int m_bMask;
    int m_nChip;
    SpriteRecord* m_pBack;
    SpriteRecord* m_pFront;
    SpriteRecord* m_pPattern;
    RECT m_rcPattern;
    DWORD m_nPatternColor;
    int m_bPatternMaster;
    int m_nRenderType;
    int m_nRenderParam1;
    COLORREF m_nRenderParam2;
    BYTE* m_pFormat;
    char m_szFormatFile[kSpriteNameSize];
    char m_szFormatPack[kSpriteNameSize];
    // Bytes in m_pFormat, so the mask data is never read past its end.
    DWORD m_dwFormatSize;
};
