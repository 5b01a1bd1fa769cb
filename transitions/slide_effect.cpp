// The slide: the old picture pushed out of the display area while the new one
// follows it in.
#include "display/graphics_system.h"
#include "transitions/step_timer.h"
#include "transitions/transitions.h"
#include "transitions/work_surface.h"

namespace transitions {

int Slide(GraphicsSystem& gs, int steps, int direction, int delay) {
    if (!gs.m_lpBack) return 0;
    WorkSurface old, fresh;
    // The back surface still holds the old picture here; ComposeDirty then draws over it, so this
    // copy has to come first.
    const bool haveOld = old.CopyBack(gs);
    gs.ComposeDirty();
    const bool haveNew = fresh.CopyBack(gs);
    const RECT r = WorkArea(gs);
    const LONG l = r.left, t = r.top, rr = r.right, b = r.bottom;
    if (!haveOld || !haveNew || steps < 1) {
        // No step to move in: the new frame, composed already, at once.
        gs.Present(&r);
    } else {
        const long long distance = (direction == 1 || direction == 3) ? rr - l : b - t;
        // The step length in 1/256 pixel, which keeps the fraction: 100 pixels in 3 steps give
        // 8533, so d is 33, then 66.
        const long long inc = distance * 256 / steps;
        StepTimer timer;
        for (int i = 1; i <= steps; ++i) {
            timer.Begin();
            const LONG d = static_cast<LONG>((i * inc) >> 8);
            // The rounded-down inc can leave d short of the distance, 99 of 100 in that example,
            // so the last step copies the whole new frame.
            if (i == steps) {
                BlitRect(gs.m_lpBack, r, fresh.Get(), r);
            } else {
                RECT oldFrom = r, oldTo = r, newFrom = r, newTo = r;
                // The old picture moves up, right, down or left for 0 to 3, and the new one fills
                // the d pixels it leaves free. Source and target sizes match, so nothing is
                // scaled.
                switch (direction) {
                case 0:
                    oldFrom = {l, t + d, rr, b}; oldTo = {l, t, rr, b - d};
                    newFrom = {l, t, rr, t + d}; newTo = {l, b - d, rr, b};
                    break;
                case 1:
                    oldFrom = {l, t, rr - d, b}; oldTo = {l + d, t, rr, b};
                    newFrom = {rr - d, t, rr, b}; newTo = {l, t, l + d, b};
                    break;
                case 2:
                    oldFrom = {l, t, rr, b - d}; oldTo = {l, t + d, rr, b};
                    newFrom = {l, b - d, rr, b}; newTo = {l, t, rr, t + d};
                    break;
                case 3:
                    oldFrom = {l + d, t, rr, b}; oldTo = {l, t, rr - d, b};
                    newFrom = {l, t, l + d, b}; newTo = {rr - d, t, rr, b};
                    break;
                // All four rectangles stay at r, so the second blit covers the first and the new
                // frame shows from the first step.
                default: break;
                }
                BlitRect(gs.m_lpBack, oldTo, old.Get(), oldFrom);
                BlitRect(gs.m_lpBack, newTo, fresh.Get(), newFrom);
            }
            gs.Present(&r);
            timer.Wait(delay);
        }
    }
    old.Release();
    fresh.Release();
    gs.m_DirtyRegion.Clear();
    return 1;
}

}  // namespace transitions
