// The cell grid of the melt: one state per cell in row order (0 untouched,
// 1 to 4 fading in, 5 done; -1 marks a cell reached during the current update
// pass), the seed cells and the update pass that spreads the wave.
#pragma once

#include <vector>

namespace transitions {

struct MeltGrid {
    MeltGrid(int rowCount, int columnCount);
    // Seeds the cells named by the bits of `seeds`; (x, y) is the point of bit
    // 0x1 in display-area pixels. A point outside the grid seeds nothing.
    void Seed(int seeds, int x, int y, int cellWidth, int cellHeight);
    // One update pass: cells fading in advance, and their untouched neighbours
    // start in the next frame.
    void Update();
    // The blend percent of a state, 0 for one that is not drawn.
    static int Level(int state) { return state >= 1 && state <= 4 ? state * 25 : 0; }

    int rows;
    int cols;
    std::vector<int> cells;
};

}  // namespace transitions
