// One animation slot: cells of a virtual screen shown one after another at a
// place on the back surface, timed by the records of an animation file.
#pragma once

#include <kgrwin/windows.h>

#include "animation/animation_frame.h"
#include "imagestore/memory_file.h"

class VisualStockEntry;

// Play states.
inline constexpr int kAnimPlaying = 0;
inline constexpr int kAnimStopped = 1;
inline constexpr int kAnimPaused = 2;

// The block of the memory file holds the frame records.
class Animation : public MemoryFile {
public:
    Animation() = default;

    // The file (pack null: from disk) into this free slot, stopped on frame 0
    // at (0, 0). The loop flag, the last shown cell and the frame start stay.
    // Reports (Animation, 6) for a file that cannot be read or does not hold
    // its records, (Animation, 1) when the virtual screen is narrower than one
    // cell or a cell side is not positive, (Animation, 2) when the table
    // cannot be had; the slot stays free on failure.
    int Entry(VisualStockEntry* entry, const char* name, const char* pack);
    // Handles the current record and draws into surface when there is
    // something to show; non-zero when the animation's rectangle is to be
    // presented. area is what is being presented.
    int Advance(IDirectDrawSurface4* surface, const RECT& area);
    // The last shown cell at m_rcScreen, keyed on the virtual screen's
    // transparent colour.
    void DrawCell(IDirectDrawSurface4* surface);
    // m_rcScreen becomes a cell's rectangle with its top-left corner at (x, y).
    void SetPosition(int x, int y);
    const AnimationFrame* Frames() const { return reinterpret_cast<const AnimationFrame*>(m_lpBuffer); }

    VisualStockEntry* m_pVisual = nullptr;  // null: the slot is free
    int m_nFrameCount = 0;
    RECT m_rcScreen{0, 0, 0, 0};
    int m_nFrame = 0;
    DWORD m_dwFrameStart = 0;
    AnimationFrame m_Shown{};
    int m_nState = kAnimStopped;
    int m_bLoop = 0;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nColumns = 0;
    DWORD m_dwFrameTime = 0;
};
