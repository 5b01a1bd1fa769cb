// The open: the new picture grows out of a point (the display area itself
// widening step by step), or the old picture shrinks into it.
#include <algorithm>
#include <climits>

#include "display/graphics_system.h"
#include "transitions/step_timer.h"
#include "transitions/transitions.h"
#include "transitions/work_surface.h"

namespace transitions {
namespace {

LONG Clamped(long long v) { return static_cast<LONG>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// (i * d) >> 8: an arithmetic shift, rounding towards minus infinity.
long long Offset(long long i, long long d) { return (i * d) >> 8; }

}  // namespace

int Open(GraphicsSystem& gs, int steps, int mode, int x, int y, int delay) {
    if (!gs.m_lpBack) return 0;
    const RECT saved = gs.m_rcDisplay;
    if (steps >= 1) {
        const RECT bounds = BackBounds(gs);
        // Presents never reach past the back surface.
        const RECT r = WorkArea(gs);
        const long long dl = ((long long)x - r.left) * 256 / steps, dr = ((long long)r.right - x) * 256 / steps;
        const long long dt = ((long long)y - r.top) * 256 / steps, db = ((long long)r.bottom - y) * 256 / steps;
        StepTimer timer;
        if (mode != 0) {
            for (int i = 1; i <= steps; ++i) {
                timer.Begin();
                RECT shown = r;
                if (i < steps) {
                    RECT step{Clamped(x - Offset(i, dl)), Clamped(y - Offset(i, dt)), Clamped(x + Offset(i, dr)),
                              Clamped(y + Offset(i, db))};
                    // The display area never reaches past the back surface.
                    IntersectRect(&step, &step, &bounds);
                    gs.m_rcDisplay = step;
                    shown = step;
                } else {
                    gs.m_rcDisplay = saved;
                }
                gs.RecomposeAll();
                gs.Present(&shown);
                timer.Wait(delay);
            }
        } else {
            WorkSurface old;
            const bool haveOld = old.CopyBack(gs);
            for (int i = 1; i <= steps; ++i) {
                timer.Begin();
                gs.RecomposeAll();
                if (i < steps && haveOld) {
                    RECT keep{Clamped(r.left + Offset(i, dl)), Clamped(r.top + Offset(i, dt)),
                              Clamped(r.right - Offset(i, dr)), Clamped(r.bottom - Offset(i, db))};
                    IntersectRect(&keep, &keep, &bounds);
                    BlitRect(gs.m_lpBack, keep, old.Get(), keep);
                }
                gs.Present(&r);
                timer.Wait(delay);
            }
        }
    }
    gs.m_rcDisplay = saved;
    gs.m_DirtyRegion.Clear();
    return 1;
}

}  // namespace transitions
