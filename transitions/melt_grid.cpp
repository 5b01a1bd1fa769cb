/*
 * Spreads the melt's wave over a flat, row-ordered cell array: seeds start at 1, and each update
 * pass ages the live cells and wakes their untouched neighbours above, below, left and right.
 */
#include "transitions/melt_grid.h"

namespace transitions {

// A count of zero or less on either side makes both 0, so cells is empty and Update never divides
// by a zero cols.
MeltGrid::MeltGrid(int rowCount, int columnCount)
    : rows(rowCount > 0 && columnCount > 0 ? rowCount : 0),
      cols(rowCount > 0 && columnCount > 0 ? columnCount : 0),
      cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0) {}

void MeltGrid::Seed(int seeds, int x, int y, int cellWidth, int cellHeight) {
    if (cells.empty()) return;
    const auto set = [&](long long row, long long col) {
        if (row >= 0 && row < rows && col >= 0 && col < cols) cells[std::size_t(row * cols + col)] = 1;
    };
    // Bits 0x2 to 0x200 lie as the digits 1 to 9 of a numeric keypad.
    if ((seeds & 0x1) && cellWidth > 0 && cellHeight > 0) set(y / cellHeight, x / cellWidth);
    if (seeds & 0x2) set(rows - 1, 0);
    if (seeds & 0x4) set(rows - 1, cols / 2);
    if (seeds & 0x8) set(rows - 1, cols - 1);
    if (seeds & 0x10) set(rows / 2, 0);
    // With 4 rows and 6 columns this is row 2, column 3, the lower right of the four middle cells.
    if (seeds & 0x20) set(rows / 2, cols / 2);
    if (seeds & 0x40) set(rows / 2, cols - 1);
    if (seeds & 0x80) set(0, 0);
    if (seeds & 0x100) set(0, cols / 2);
    if (seeds & 0x200) set(0, cols - 1);
}

void MeltGrid::Update() {
    const long long n = static_cast<long long>(cells.size());
    for (long long i = 0; i < n; ++i) {
        const long long column = i % cols;
        int& s = cells[std::size_t(i)];
        if (s >= 1 && s <= 4) {
            ++s;
            // Cells already passed start next frame as 1; those still ahead are
            // marked -1 so that this pass does not advance them.
            if (column > 0 && cells[std::size_t(i - 1)] == 0) cells[std::size_t(i - 1)] = 1;
            if (i - cols >= 0 && cells[std::size_t(i - cols)] == 0) cells[std::size_t(i - cols)] = 1;
            if (column < cols - 1 && cells[std::size_t(i + 1)] == 0) cells[std::size_t(i + 1)] = -1;
            if (i + cols < n && cells[std::size_t(i + cols)] == 0) cells[std::size_t(i + cols)] = -1;
        }
        // A mark set by an earlier cell of this pass becomes 1 here, after the spreading test, so
        // the cell spreads only from the next pass on.
        if (s == -1) s = 1;
    }
}

}  // namespace transitions
