// One sprite chip animation slot: a frame file that switches the chips a
// sprite shows while it plays.
#pragma once

#include <kgrwin/windows.h>

class DirtyRegion;
class MemoryFile;
class SpriteScene;
struct SpriteRecord;

inline constexpr int kVadSlotCount = 128;

// The slot drives its sprite by plane and number, looked up at every step:
// a sprite deleted, a plane re-created or released leaves nothing to point at,
// and a sprite entered again at that number is driven from then on.
class VadSlot {
public:
    VadSlot() = default;
    ~VadSlot() { Release(); }
    VadSlot(const VadSlot&) = delete;
    VadSlot& operator=(const VadSlot&) = delete;

    // The file (pack null: from disk), replacing what the slot held: stopped
    // on record 0, no sprite, not looping. 0 when it cannot be loaded (the
    // loader reports) or does not hold the records its header claims
    // (reported (Vad, 6)); the slot is free then.
    int Create(const char* name, const char* pack);
    // Frees the frame file and unlinks the sprite; the sprite keeps its chip.
    void Release();
    bool IsInUse() const { return m_pFile != nullptr; }

    void Link(int plane, int sprite) {
        m_nSpritePlane = plane;
        m_nSprite = sprite;
    }
    bool HasSprite() const { return m_nSprite >= 0; }
    // The record the slot drives, or null when it has none or the record is
    // no longer in use.
    SpriteRecord* Sprite(const SpriteScene* scene) const;

    // One idle tick: 1 when the slot moved on to its next record.
    int Step(const SpriteScene* scene);

    int FrameCount() const { return m_nFrameCount; }
    int CellWidth() const { return m_nCellWidth; }
    int CellHeight() const { return m_nCellHeight; }

    MemoryFile* m_pFile = nullptr;  // owned; null marks a free slot
    int m_nSpritePlane = 0;
    int m_nSprite = -1;  // -1: no sprite linked
    int m_bPlaying = 0;
    int m_nFrame = 0;
    DWORD m_dwFrameStart = 0;
    int m_bLoop = 0;
    DWORD m_dwWait = 0;

private:
    int m_nFrameCount = 0;
    int m_nCellWidth = 0;
    int m_nCellHeight = 0;
};

// The idle update: every slot in use steps once; a slot that moved on adds its
// sprite's screen rectangle to region.
void StepVadSlots(VadSlot* slots, int count, const SpriteScene* scene, DirtyRegion& region);

// The running module's kVadSlotCount slots, null outside InitFunc … EndFunc.
// Provided by the graphics system, which owns them (display/subsystem_links.cpp).
VadSlot* CurrentVadSlots();
