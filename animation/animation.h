// One slot of the frame animations: only the storage a slot needs. The frame
// animations (cells of a virtual screen shown one after another) are not built
// yet: nothing enters an animation into a slot, so every slot stays free.
#pragma once

#include <kgrwin/windows.h>

#include "animation/animation_frame.h"
#include "imagestore/memory_file.h"

class VisualStockEntry;

// The block of the memory file is meant for the frame records.
class Animation : public MemoryFile {
public:
    Animation() = default;

    VisualStockEntry* m_pVisual = nullptr;  // null: the slot is free
    int m_nFrameCount = 0;
    RECT m_rcScreen{0, 0, 0, 0};
    int m_nFrame = 0;
    DWORD m_dwFrameStart = 0;
    AnimationFrame m_Shown{};
    int m_nState = 1;  // 0 playing, 1 stopped, 2 paused
    int m_bLoop = 0;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
    int m_nColumns = 0;
    DWORD m_dwFrameTime = 0;
};
