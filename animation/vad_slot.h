// One sprite chip animation slot: only its storage and Release. Playing a
// frame file that switches the chips a sprite shows is not built yet, so
// nothing fills a slot and every slot stays free.
#pragma once

#include <kgrwin/windows.h>

class MemoryFile;
struct SpriteRecord;

class VadSlot {
public:
    VadSlot() = default;
    ~VadSlot() { Release(); }
    VadSlot(const VadSlot&) = delete;
    VadSlot& operator=(const VadSlot&) = delete;

    // Frees the frame file and unlinks the sprite; the sprite keeps its chip.
    void Release();
    bool IsInUse() const { return m_pFile != nullptr; }

    MemoryFile* m_pFile = nullptr;  // owned; null marks a free slot
    SpriteRecord* m_pSprite = nullptr;
    int m_bPlaying = 0;
    int m_nFrame = 0;
    DWORD m_dwFrameStart = 0;
    int m_bLoop = 0;
    DWORD m_dwWait = 0;
};
