// The cross: the new picture drawn in one-pixel lines two pixels apart, from
// opposite edges towards each other.
#include "display/graphics_system.h"
#include "transitions/step_timer.h"
#include "transitions/transitions.h"
#include "transitions/work_surface.h"

namespace transitions {
namespace {

struct Strip {
    RECT rect;
    int dx, dy;
    bool active;
};

}  // namespace

int Cross(GraphicsSystem& gs, int mode, int delay) {
    if (mode == 0 || !gs.m_lpBack) return 0;
    const RECT r = WorkArea(gs);
    WorkSurface old, fresh;
    const bool haveOld = old.CopyBack(gs);
    gs.ComposeDirty();
    const bool haveNew = fresh.CopyBack(gs);
    const bool columns = (mode & 2) != 0, rows = (mode & 1) != 0;
    if (!haveOld || !haveNew || (!columns && !rows)) {
        // No strips to draw (or no pictures to draw them from): the new frame at once.
        gs.Present(&r);
        gs.m_DirtyRegion.Clear();
        return 1;
    }
    BlitRect(gs.m_lpBack, BackBounds(gs), old.Get(), BackBounds(gs));

    Strip strips[4] = {
        {{r.left, r.top, r.left + 1, r.bottom}, 2, 0, columns},
        {{r.right - 1, r.top, r.right, r.bottom}, -2, 0, columns},
        {{r.left, r.top, r.right, r.top + 1}, 0, 2, rows},
        {{r.left, r.bottom - 1, r.right, r.bottom}, 0, -2, rows},
    };
    const auto anyActive = [&] {
        for (const Strip& s : strips)
            if (s.active) return true;
        return false;
    };
    StepTimer timer;
    while (anyActive()) {
        timer.Begin();
        for (int i = 0; i < 4; ++i) {
            Strip& s = strips[i];
            if (!(i < 2 ? columns : rows)) continue;
            s.active = IntersectRect(&s.rect, &s.rect, &r) != 0;
            if (s.active) BlitRect(gs.m_lpBack, s.rect, fresh.Get(), s.rect);
            if (i % 2 == 1) {
                OffsetRect(&strips[i - 1].rect, strips[i - 1].dx, strips[i - 1].dy);
                OffsetRect(&s.rect, s.dx, s.dy);
            }
        }
        // The frame in which every strip has left the area is the last: with
        // an odd width or height the strips draw the same lines, so the whole
        // new frame is shown here.
        if (!anyActive()) BlitRect(gs.m_lpBack, r, fresh.Get(), r);
        gs.Present(&r);
        timer.Wait(delay);
    }
    old.Release();
    fresh.Release();
    gs.m_DirtyRegion.Clear();
    return 1;
}

}  // namespace transitions
