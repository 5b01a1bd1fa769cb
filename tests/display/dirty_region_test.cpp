/*
 * Checks a region that keeps one rectangle, growing it to span each added change and cutting it to
 * the bounds. The table cases add twice to a cleared region, then compare the rectangle, the empty
 * flag and the second result. The last test moves the bounds between two adds, where rectangle and
 * flag come apart.
 */
#include <gtest/gtest.h>

#include "display/dirty_region.h"

namespace {

struct AddCase {
    const char* what;
    RECT first;   // added first; empty adds nothing
    RECT second;
    RECT dirty;   // m_rcDirty afterwards
    int empty;    // m_bEmpty afterwards
    int result;   // of the second Add
};

class DirtyRegionAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(DirtyRegionAdd, UnionsAndClipsToTheBounds) {
    const AddCase& c = GetParam();
    DirtyRegion region;
    region.SetBounds(RECT{0, 0, 100, 80});
    region.Clear();
    region.Add(c.first);
    EXPECT_EQ(region.Add(c.second), c.result) << c.what;
    EXPECT_TRUE(EqualRect(&region.m_rcDirty, &c.dirty)) << c.what << ": " << region.m_rcDirty.left << ","
                                                        << region.m_rcDirty.top << "," << region.m_rcDirty.right
                                                        << "," << region.m_rcDirty.bottom;
    EXPECT_EQ(region.IsEmpty(), c.empty) << c.what;
}

// The last case shows that the result tells whether the region holds an area, not whether this Add
// brought one: the empty rectangle still gets 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirtyRegionAdd,
    ::testing::Values(AddCase{"empty into empty", {}, {5, 5, 5, 9}, {0, 0, 0, 0}, 1, 0},
                      AddCase{"wholly outside the bounds", {}, {120, 10, 140, 20}, {0, 0, 0, 0}, 1, 0},
                      AddCase{"far apart: the span of both", {1, 2, 3, 4}, {60, 50, 70, 60}, {1, 2, 70, 60}, 0, 1},
                      AddCase{"half outside: cut at the bounds", {}, {90, -10, 130, 10}, {90, 0, 100, 10}, 0, 1},
                      AddCase{"an empty one adds nothing", {10, 10, 20, 20}, {50, 50, 50, 60}, {10, 10, 20, 20}, 0,
                              1}));

TEST(DirtyRegion, BoundsMovedAwayLeaveAnEmptyRectangleThatStillCounts) {
    DirtyRegion region;
    region.SetBounds(RECT{0, 0, 100, 100});
    ASSERT_EQ(region.Add(RECT{10, 10, 20, 20}), 1);
    region.SetBounds(RECT{50, 50, 100, 100});
    // Even an empty Add cuts the kept rectangle to the new bounds: 10..20 against 50..100 leaves
    // nothing. The flag stays 0 until Clear.
    EXPECT_EQ(region.Add(RECT{}), 0);
    EXPECT_TRUE(IsRectEmpty(&region.m_rcDirty));
    EXPECT_EQ(region.IsEmpty(), 0);
    region.Clear();
    EXPECT_EQ(region.IsEmpty(), 1);
    EXPECT_TRUE(IsRectEmpty(&region.m_rcDirty));
}

}  // namespace
