// The animation slots, drawn straight into the back surface whenever the
// screen is flushed or presented.
#pragma once

#include <kgrwin/windows.h>

#include "animation/animation.h"
#include "imagestore/memory_file.h"

// The block of the memory file holds one pointer per slot.
class AnimationManager : public MemoryFile {
public:
    AnimationManager() = default;
    ~AnimationManager() override;

    // Replaces the slots by count new, free ones; reports (Animation, 2) on failure.
    int Create(int count);
    void SetSurface(IDirectDrawSurface4* surface) { m_pSurface = surface; }
    // Draws the animations that are due into m_pSurface and widens the
    // rectangle by what they drew; non-zero when the rectangle is not empty.
    int Update(RECT& rect) { return UpdateOn(rect, m_pSurface); }
    int UpdateOn(RECT& rect, IDirectDrawSurface4* surface);

    Animation* Slot(int index) const { return reinterpret_cast<Animation**>(m_lpBuffer)[index]; }

    IDirectDrawSurface4* m_pSurface = nullptr;
    int m_nSlots = 0;

private:
    void DeleteSlots();
};
