// The melt: a cross-fade cell by cell in a wave spreading from seed cells.
#include "display/graphics_system.h"
#include "display/pixel_kernels.h"
#include "transitions/melt_grid.h"
#include "transitions/step_timer.h"
#include "transitions/transitions.h"
#include "transitions/work_surface.h"

namespace transitions {

int Melt(GraphicsSystem& gs, int cellWidth, int cellHeight, int seeds, int x, int y, int delay) {
    if (seeds == 0 || !gs.m_lpBack) return 0;
    const RECT r = WorkArea(gs);
    WorkSurface old, fresh;
    const bool haveOld = old.CopyBack(gs);
    gs.ComposeDirty();
    const bool haveNew = fresh.CopyBack(gs);
    if (!haveOld || !haveNew) {
        // Without both pictures there is nothing to mix: the new frame at once.
        gs.Present(&r);
        gs.m_DirtyRegion.Clear();
        return 1;
    }
    BlitRect(gs.m_lpBack, BackBounds(gs), old.Get(), BackBounds(gs));

    // A cell of no width or height makes no grid: the frame loop then runs its one last frame.
    const int cols = cellWidth > 0 ? (r.right - r.left) / cellWidth : 0;
    const int rows = cellHeight > 0 ? (r.bottom - r.top) / cellHeight : 0;
    MeltGrid grid(rows, cols);
    grid.Seed(seeds, x, y, cellWidth, cellHeight);

    StepTimer timer;
    bool drawn;
    do {
        timer.Begin();
        drawn = false;
        for (std::size_t i = 0; i < grid.cells.size(); ++i) {
            const int level = MeltGrid::Level(grid.cells[i]);
            if (!level) continue;
            const int row = int(i / std::size_t(grid.cols)), col = int(i % std::size_t(grid.cols));
            const LONG left = r.left + col * cellWidth, top = r.top + row * cellHeight;
            const RECT cell{left, top, left + cellWidth, top + cellHeight};
            BlendPercent(fresh.Get(), cell, old.Get(), cell, gs.m_lpBack, &cell, 0, 0, level);
            drawn = true;
        }
        // The last frame shows the whole new frame: the strips past the last
        // whole cell, and every cell where the kernel drew nothing (8 bits).
        if (!drawn) BlitRect(gs.m_lpBack, r, fresh.Get(), r);
        gs.Present(&r);
        grid.Update();
        timer.Wait(delay);
    } while (drawn);

    old.Release();
    fresh.Release();
    gs.m_DirtyRegion.Clear();
    return 1;
}

}  // namespace transitions
