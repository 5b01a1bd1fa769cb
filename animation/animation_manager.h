// The animation slots, drawn straight into the back surface whenever the
// screen is flushed or presented.
#pragma once

#include <kgrwin/windows.h>

#include "animation/animation.h"
#include "imagestore/memory_file.h"

class VisualStockEntry;

// The block of the memory file holds one pointer per slot.
class AnimationManager : public MemoryFile {
public:
    AnimationManager() = default;
    ~AnimationManager() override;

    // Replaces the slots by count new, free ones; reports (Animation, 2) on failure.
    int Create(int count);
    void SetSurface(IDirectDrawSurface4* surface) { m_pSurface = surface; }
    // The file into slot anim (pack null: from disk). Reports (Animation, 4)
    // outside the slots, (Animation, 3) for a slot in use, and what
    // Animation::Entry reports.
    int Entry(int anim, VisualStockEntry* entry, const char* name, const char* pack);
    // Draws the animations that are due into m_pSurface and widens the
    // rectangle by what they drew; non-zero when the rectangle is not empty.
    int Update(RECT& rect) { return UpdateOn(rect, m_pSurface); }
    int UpdateOn(RECT& rect, IDirectDrawSurface4* surface);

    // The slot check: null after (Animation, 4) outside the slots, and then
    // (Animation, 5) too when alsoInvalid is set.
    Animation* CheckSlot(int anim, int alsoInvalid) const;
    // The slot check (with (Animation, 5)) and the slot in use: null after
    // (Animation, 5) for a free slot.
    Animation* CheckInUse(int anim) const;
    Animation* Slot(int index) const { return reinterpret_cast<Animation**>(m_lpBuffer)[index]; }

    IDirectDrawSurface4* m_pSurface = nullptr;
    int m_nSlots = 0;

private:
    void DeleteSlots();
};

// The running module's animation slots, null outside InitFunc … EndFunc.
// Provided by the graphics system, which owns them (display/subsystem_links.cpp).
AnimationManager* CurrentAnimations();
