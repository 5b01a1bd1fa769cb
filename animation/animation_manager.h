// The view's frame animation slots: made with the view, dropped with it. No
// slot plays yet (the frame animations are not built), so flushing and
// presenting the screen draw nothing from here.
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
    // Where the due animations will be drawn into m_pSurface, widening the
    // rectangle by what they draw. Today it draws nothing and leaves the
    // rectangle as it is; non-zero when that rectangle is not empty.
    int Update(RECT& rect) { return UpdateOn(rect, m_pSurface); }
    int UpdateOn(RECT& rect, IDirectDrawSurface4* surface);

    Animation* Slot(int index) const { return reinterpret_cast<Animation**>(m_lpBuffer)[index]; }

    IDirectDrawSurface4* m_pSurface = nullptr;
    int m_nSlots = 0;

private:
    void DeleteSlots();
};
