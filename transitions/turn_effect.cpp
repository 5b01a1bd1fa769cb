// The turn: the old picture squeezed to a line at the centre, a frame of the
// background alone, then the new picture widened from that line.
#include "display/graphics_system.h"
#include "transitions/step_timer.h"
#include "transitions/transitions.h"
#include "transitions/work_surface.h"

namespace transitions {

int Turn(GraphicsSystem& gs, int steps, int direction, int delay) {
    if (!gs.m_lpBack) return 0;
    const RECT r = WorkArea(gs);
    const int half = steps / 2;
    if (steps < 2) {
        gs.ComposeDirty();
        gs.Present(&r);
        gs.m_DirtyRegion.Clear();
        return 1;
    }
    WorkSurface old, fresh;
    const bool haveOld = old.CopyBack(gs);
    gs.ComposeDirty();
    const bool haveNew = fresh.CopyBack(gs);
    if (!haveOld || !haveNew) {
        gs.Present(&r);
        gs.m_DirtyRegion.Clear();
        return 1;
    }
    const bool vertical = (direction & 2) != 0;
    const long long extent = vertical ? r.bottom - r.top : r.right - r.left;
    const long long stp = extent / half;
    const long long mid = stp * half / 2;
    const auto band = [&](long long s) {
        const LONG from = static_cast<LONG>((vertical ? r.top : r.left) + mid - s / 2);
        const LONG to = static_cast<LONG>(from + s);
        return vertical ? RECT{r.left, from, r.right, to} : RECT{from, r.top, to, r.bottom};
    };
    IDirectDrawSurface4* background = gs.m_Compositor.m_Background.m_Entry.m_lpSurface;

    StepTimer timer;
    for (int k = half; k >= 0; --k) {
        timer.Begin();
        BlitRect(gs.m_lpBack, r, background, r);
        if (k != 0) BlitRect(gs.m_lpBack, band(stp * k), old.Get(), r);
        gs.Present(&r);
        timer.Wait(delay);
    }
    for (int k = 1; k <= half; ++k) {
        timer.Begin();
        BlitRect(gs.m_lpBack, band(stp * k), fresh.Get(), r);
        // The last band is shorter than the area when the extent is not a
        // multiple of half the steps: the last frame shows the whole new frame.
        if (k == half && stp * half != extent) BlitRect(gs.m_lpBack, r, fresh.Get(), r);
        gs.Present(&r);
        timer.Wait(delay);
    }
    old.Release();
    fresh.Release();
    gs.m_DirtyRegion.Clear();
    return 1;
}

}  // namespace transitions
