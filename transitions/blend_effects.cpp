// The fade towards a colour and the cross-fade of the whole display area,
// through the percentage blend kernel.
#include "display/graphics_system.h"
#include "display/pixel_kernels.h"
#include "transitions/step_timer.h"
#include "transitions/transitions.h"
#include "transitions/work_surface.h"

namespace transitions {

int Fade(GraphicsSystem& gs, int steps, COLORREF colour, int delay) {
    if (!gs.m_lpBack) return 0;
    WorkSurface old, fill;
    if (!old.CopyBack(gs) || !fill.CopyBack(gs)) return 0;
    HBRUSH brush = CreateSolidBrush(colour);
    if (!brush) return 0;
    HDC dc = nullptr;
    if (fill.Get()->GetDC(&dc) == DD_OK) {
        FillRect(dc, &gs.m_rcView, brush);
        fill.Get()->ReleaseDC(dc);
    }
    DeleteObject(brush);

    const RECT r = WorkArea(gs);
    // Below one step the colour is shown at once, as a single last step.
    if (steps < 1) steps = 1;
    const int inc = 25500 / steps;
    StepTimer timer;
    for (int i = 1; i <= steps; ++i) {
        timer.Begin();
        const bool last = i == steps;
        const int level = last ? 100 : (i * inc) >> 8;
        const int drawn = BlendPercent(fill.Get(), r, old.Get(), r, gs.m_lpBack, &r, 0, 0, level);
        // Where the kernel draws nothing (8-bit views) the last step still ends on the colour.
        if (last && !drawn) BlitRect(gs.m_lpBack, r, fill.Get(), r);
        gs.Present(&r);
        timer.Wait(delay);
    }
    old.Release();
    fill.Release();
    gs.m_DirtyRegion.Clear();
    gs.m_Compositor.InvalidateAll();
    return 1;
}

int Blend(GraphicsSystem& gs, int steps, int delay) {
    if (!gs.m_lpBack) return 0;
    WorkSurface old, fresh;
    const bool haveOld = old.CopyBack(gs);
    gs.ComposeDirty();
    const bool haveNew = fresh.CopyBack(gs);
    const RECT r = WorkArea(gs);
    if (!haveOld || !haveNew || steps < 1) {
        // Nothing to mix: the new frame, composed already, is shown at once.
        gs.Present(&r);
    } else {
        const int inc = 100 / steps;
        StepTimer timer;
        for (int i = 1; i <= steps; ++i) {
            timer.Begin();
            const bool last = i == steps;
            const int level = last ? 100 : i * inc;
            const int drawn = BlendPercent(fresh.Get(), r, old.Get(), r, gs.m_lpBack, &r, 0, 0, level);
            if (last && !drawn) BlitRect(gs.m_lpBack, r, fresh.Get(), r);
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
