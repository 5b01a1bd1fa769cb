// The arithmetic of the effects: the tile order, the melt wave and the format
// levels and states.
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "transitions/format_levels.h"
#include "transitions/melt_grid.h"
#include "transitions/transitions.h"

namespace {

using transitions::AdvanceFormatStates;
using transitions::FormatLevels;
using transitions::MeltGrid;
using transitions::NextTileSeed;

// Starting from 0, 256 different results that end on 0 again form one closed cycle, so a pass of
// 256 steps may begin at any of these values and still meet each once. A shorter cycle would bring
// some value twice and fail the insert.
TEST(TileSeed, RunsThroughAll256ValuesBeforeRepeating) {
    std::set<int> seen;
    int v = 0;
    for (int i = 0; i < 256; ++i) {
        v = NextTileSeed(v, 256);
        EXPECT_TRUE(seen.insert(v).second) << "value " << v << " came twice";
    }
    EXPECT_EQ(v, 0) << "back at the start after 256 steps";
    // The first pass starts from 182, so its first two blocks show tiles 199 and 216.
    EXPECT_EQ(NextTileSeed(NextTileSeed(0, 256), 256), 182);
    EXPECT_EQ(NextTileSeed(5, 0), 0) << "no division by zero";
}

// The grid's states as rows of text, for readable failures.
std::vector<std::vector<int>> Rows(const MeltGrid& g) {
    // The cells lie in one array, row after row, so cell (r, c) is at r * cols + c.
    std::vector<std::vector<int>> rows(std::size_t(g.rows));
    for (int r = 0; r < g.rows; ++r)
        for (int c = 0; c < g.cols; ++c) rows[std::size_t(r)].push_back(g.cells[std::size_t(r * g.cols + c)]);
    return rows;
}

// Bit n plants its seed where key n lies on a keypad: 1 << 1 at the bottom left (4, 0), 1 << 5 in
// the centre (2, 2), 1 << 9 at the top right (0, 4).
TEST(MeltGrid, SeedsLieAsTheDigitsOfAKeypad) {
    struct Case {
        int bit, row, col;
    } cases[] = {{0x2, 4, 0}, {0x4, 4, 2}, {0x8, 4, 4}, {0x10, 2, 0}, {0x20, 2, 2},
                 {0x40, 2, 4}, {0x80, 0, 0}, {0x100, 0, 2}, {0x200, 0, 4}};
    for (const Case& c : cases) {
        MeltGrid g(5, 5);
        g.Seed(c.bit, 0, 0, 10, 10);
        for (int i = 0; i < 25; ++i) EXPECT_EQ(g.cells[std::size_t(i)], i == c.row * 5 + c.col ? 1 : 0) << "bit " << c.bit;
    }
    MeltGrid point(5, 5);
    point.Seed(0x1 | 0x400, 37, 21, 10, 10);
    // Bit 0x1 takes the point instead: 37 / 10 = 3 is the column and 21 / 10 = 2 the row.
    EXPECT_EQ(point.cells[2 * 5 + 3], 1) << "the cell holding (37, 21)";
    EXPECT_EQ(std::count(point.cells.begin(), point.cells.end(), 1), 1) << "bit 0x400 names no cell";
}

TEST(MeltGrid, ArgumentsOutsideTheGridSeedNothing) {
    MeltGrid g(3, 4);
    // Column 40 / 10 = 4 is one past the last of four, -15 / 10 = -1 lies before the first, and
    // row 1000 / 10 = 100 is below the three rows.
    g.Seed(0x1, 40, 5, 10, 10);
    g.Seed(0x1, -15, 5, 10, 10);
    g.Seed(0x1, 5, 1000, 10, 10);
    EXPECT_EQ(std::count(g.cells.begin(), g.cells.end(), 0), 12);
    g.Seed(0x1, -9, 5, 10, 10);  // truncating towards zero: column 0
    EXPECT_EQ(g.cells[0], 1);
    MeltGrid empty(0, 7);
    // All ten known bits on a grid without cells: neither call may index into the empty array.
    empty.Seed(0x3FF, 0, 0, 1, 1);
    empty.Update();
    EXPECT_TRUE(empty.cells.empty());
    MeltGrid negative(-3, 5);
    EXPECT_TRUE(negative.cells.empty());
}

// After k updates a cell d steps from the seed, counted along rows and columns, holds k + 1 - d,
// or 0 while the wave has not reached it.
TEST(MeltGrid, TheWaveAdvancesOneCellPerFrameInEveryDirection) {
    MeltGrid g(3, 5);
    g.Seed(0x20, 0, 0, 1, 1);  // the centre, (1, 2)
    g.Update();
    // The seed advanced; its four neighbours start next frame, whichever side they lie on.
    EXPECT_EQ(Rows(g), (std::vector<std::vector<int>>{{0, 0, 1, 0, 0}, {0, 1, 2, 1, 0}, {0, 0, 1, 0, 0}}));
    g.Update();
    EXPECT_EQ(Rows(g), (std::vector<std::vector<int>>{{0, 1, 2, 1, 0}, {1, 2, 3, 2, 1}, {0, 1, 2, 1, 0}}));
}

TEST(MeltGrid, ACellMarkedAheadIsNotAdvancedInTheSamePass) {
    // Without the -1 mark the cell to the right would start and advance in one pass.
    MeltGrid g(1, 3);
    g.Seed(0x80, 0, 0, 1, 1);
    g.Update();
    EXPECT_EQ(g.cells, (std::vector<int>{2, 1, 0}));
    g.Update();
    EXPECT_EQ(g.cells, (std::vector<int>{3, 2, 1}));
}

TEST(MeltGrid, TakesTheLargestDistancePlusFiveFrames) {
    MeltGrid g(5, 5);
    g.Seed(0x20, 0, 0, 1, 1);
    // The corners are 4 steps from the centre, so they reach state 1 after four updates and stay
    // visible for frames 5 to 8. Frame 9 finds nothing to draw and ends the loop. The bound of 100
    // turns a wave that never dies into a failure instead of a hang.
    int frames = 0;
    bool drawn;
    do {
        drawn = false;
        for (int s : g.cells) drawn = drawn || MeltGrid::Level(s) > 0;
        g.Update();
        ++frames;
    } while (drawn && frames < 100);
    EXPECT_EQ(frames, 4 + 5);
    for (int s : g.cells) EXPECT_EQ(s, 5);
    EXPECT_EQ(MeltGrid::Level(1), 25);
    EXPECT_EQ(MeltGrid::Level(4), 100);
    EXPECT_EQ(MeltGrid::Level(5), 0);
    EXPECT_EQ(MeltGrid::Level(-1), 0);
}

TEST(FormatLevels, TheLevelTable) {
    for (int n = 0; n < 8; ++n) {
        // The low three bits pick the row of the table, and the higher bits set here must not
        // change it. For n = 2 there are 8 levels, the shift is 5 and 255 >> 5 = 7.
        FormatLevels levels(n | 0x20 | 0x100);
        EXPECT_EQ(levels.count, 2 << n) << n;
        EXPECT_EQ(levels.shift, 7 - n) << n;
        EXPECT_EQ(levels.Frames(), (2 << n) + 4) << n;
        EXPECT_EQ(255 >> levels.shift, levels.count - 1) << "the brightest byte is the last level";
    }
}

TEST(FormatLevels, StatesRunFromTheFrameOfTheirLevel) {
    // A pixel of level L first changes in frame L, climbs by 48 and is full at its fifth step. The
    // highest level here, 3, is therefore full in frame 3 + 4 = 7, the last of the 4 + 4 frames.
    std::vector<BYTE> levels{0, 1, 3};
    std::vector<BYTE> states(3, 0);
    const std::vector<std::vector<BYTE>> expected{
        {48, 0, 0}, {96, 48, 0}, {144, 96, 0}, {192, 144, 48}, {255, 192, 96}, {255, 255, 144}, {255, 255, 192},
        {255, 255, 255}};
    for (int k = 0; k < int(expected.size()); ++k) {
        AdvanceFormatStates(states, levels, k);
        EXPECT_EQ(states, expected[std::size_t(k)]) << "frame " << k;
    }
}

}  // namespace
