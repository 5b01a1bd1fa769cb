// The mask transition: a cross-fade pixel by pixel in the order of the grey
// levels of a mask file, lower values first.
#include <vector>

#include "display/graphics_system.h"
#include "display/pixel_kernels.h"
#include "imagestore/mask_file.h"
#include "plugin/error_report.h"
#include "transitions/format_levels.h"
#include "transitions/step_timer.h"
#include "transitions/transitions.h"
#include "transitions/work_surface.h"

namespace transitions {

int Format(GraphicsSystem& gs, int mode, int delay, const char* name, const char* pack) {
    if (!gs.m_lpBack || !name) return 0;
    const FormatLevels table(mode);
    MaskFile mask(kCatVisualWindow);
    if (!mask.Load(name, pack)) return 0;

    const RECT r = WorkArea(gs);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const RECT m{0, 0, w, h};
    // Levels of the display area's pixels. Pixels the mask does not reach take
    // the last level, so the effect still ends on the whole new frame.
    std::vector<BYTE> levels(std::size_t(w) * std::size_t(h), mask.Covers(w, h) ? 0 : BYTE(table.count - 1));
    const bool invert = (mode & 0x20) != 0;
    for (int yy = 0; yy < h && yy < mask.Height(); ++yy)
        for (int xx = 0; xx < w && xx < mask.Width(); ++xx) {
            BYTE b = mask.Cells()[std::size_t(yy) * std::size_t(mask.Width()) + std::size_t(xx)];
            if (invert) b = BYTE(255 - b);
            levels[std::size_t(yy) * std::size_t(w) + std::size_t(xx)] = BYTE(b >> table.shift);
        }
    mask.Free();

    WorkSurface old, fresh;
    const bool haveOld = old.CopyBackRect(gs, m, r);
    gs.ComposeDirty();
    const bool haveNew = fresh.CopyBackRect(gs, m, r);
    if (!haveOld || !haveNew) {
        gs.Present(&r);
    } else {
        std::vector<BYTE> states(levels.size(), 0);
        StepTimer timer;
        const int frames = table.Frames();
        for (int k = 0; k < frames; ++k) {
            timer.Begin();
            AdvanceFormatStates(states, levels, k);
            const int drawn = BlendMask(old.Get(), m, fresh.Get(), m, gs.m_lpBack, &r, w, h, states.data(), 0);
            if (k == frames - 1 && !drawn) BlitRect(gs.m_lpBack, r, fresh.Get(), m);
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
