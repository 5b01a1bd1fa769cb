// Rectangle functions with Windows' rules for empty rectangles.
#include <gtest/gtest.h>

#include <kgrwin/windows.h>

#include "user_test_support.h"

namespace kgr::test {
namespace {

// Two parameterised suites feed pairs of rectangles to IntersectRect, UnionRect and SubtractRect
// and compare both the returned BOOL and the rectangle written. Two plain tests cover the
// emptiness, point, copy, offset and inflate functions. Results pass through B, which turns a RECT
// into a comparable Box, while the PrintTo overloads make the inputs of a failing case readable.
struct PairCase {
    RECT a, b;
    BOOL intersects;
    Box intersection;
    BOOL unites;
    Box unionRect;
};

void PrintTo(const RECT& r, std::ostream* os) { *os << r.left << "," << r.top << "," << r.right << "," << r.bottom; }
// GoogleTest finds this overload through the namespace of PairCase; with no such overload it would
// print the parameter as raw bytes.
void PrintTo(const PairCase& c, std::ostream* os) {
    PrintTo(c.a, os);
    *os << " and ";
    PrintTo(c.b, os);
}

class RectPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(RectPairs, IntersectAndUnion) {
    const PairCase& c = GetParam();
    // The nines match no expected result, so a function that returns the right BOOL but leaves the
    // output alone still fails. The same fill is repeated before the union, so that the first
    // result cannot pass for the second.
    RECT out{9, 9, 9, 9};
    EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
    EXPECT_EQ(B(out), c.intersection);
    out = RECT{9, 9, 9, 9};
    EXPECT_EQ(UnionRect(&out, &c.a, &c.b), c.unites);
    EXPECT_EQ(B(out), c.unionRect);
}

// The last case is a cross: the overlap is the small middle part, while the union is the bounding
// box and so takes in corners that lie in neither rectangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPairs,
    ::testing::Values(
        PairCase{{0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}},
        // Disjoint and merely touching rectangles do not intersect; the result is emptied.
        PairCase{{0, 0, 10, 10}, {20, 20, 30, 30}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 30, 30}},
        PairCase{{0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 20, 10}},
        // An empty rectangle takes no part in a union, wherever it lies.
        PairCase{{0, 0, 10, 10}, {50, 50, 50, 60}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 10, 10}},
        PairCase{{-5, -5, -10, 0}, {1, 2, 3, 4}, FALSE, {0, 0, 0, 0}, TRUE, {1, 2, 3, 4}},
        PairCase{{3, 3, 3, 3}, {7, 7, 2, 2}, FALSE, {0, 0, 0, 0}, FALSE, {0, 0, 0, 0}},
        PairCase{{-10, -10, 10, 10}, {-20, -1, 20, 1}, TRUE, {-10, -1, 10, 1}, TRUE, {-20, -10, 20, 10}}));

// The result is TRUE as long as something of a is left, and rest is then one rectangle, even where
// the true difference would need several.
struct SubtractCase {
    RECT a, b;
    BOOL result;
    Box rest;
};

void PrintTo(const SubtractCase& c, std::ostream* os) {
    PrintTo(c.a, os);
    *os << " less ";
    PrintTo(c.b, os);
}

class RectSubtraction : public ::testing::TestWithParam<SubtractCase> {};

TEST_P(RectSubtraction, LeavesOneRectangleOrTheFirst) {
    const SubtractCase& c = GetParam();
    RECT out{9, 9, 9, 9};
    EXPECT_EQ(SubtractRect(&out, &c.a, &c.b), c.result);
    EXPECT_EQ(B(out), c.rest);
}

// A cut happens only where b spans a completely in one direction. Taking {0,0,10,4} from
// {0,0,10,10} covers the full width and leaves {0,4,10,10}.
INSTANTIATE_TEST_SUITE_P(Cases, RectSubtraction,
                         ::testing::Values(SubtractCase{{0, 0, 10, 10}, {0, 0, 10, 4}, TRUE, {0, 4, 10, 10}},
                                           SubtractCase{{0, 0, 10, 10}, {6, -5, 20, 20}, TRUE, {0, 0, 6, 10}},
                                           // A hole in the middle cannot be cut out of one rectangle.
                                           SubtractCase{{0, 0, 10, 10}, {2, 2, 4, 4}, TRUE, {0, 0, 10, 10}},
                                           SubtractCase{{0, 0, 10, 10}, {-1, -1, 11, 11}, FALSE, {0, 0, 0, 0}},
                                           SubtractCase{{5, 5, 5, 9}, {0, 0, 1, 1}, FALSE, {0, 0, 0, 0}}));

TEST(RectFunctions, EmptinessPointsAndEquality) {
    RECT r;
    ASSERT_TRUE(SetRect(&r, 10, 10, 5, 20));  // stored as given, not ordered
    EXPECT_EQ(B(r), (Box{10, 10, 5, 20}));
    // Right is 5 and left is 10, so the width is negative, which counts as empty just as zero
    // does.
    EXPECT_TRUE(IsRectEmpty(&r));
    EXPECT_TRUE(IsRectEmpty(nullptr));
    SetRect(&r, 0, 0, 1, 1);
    EXPECT_FALSE(IsRectEmpty(&r));
    EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
    EXPECT_FALSE(PtInRect(&r, POINT{1, 0}));  // right and bottom are outside
    EXPECT_FALSE(PtInRect(&r, POINT{0, 1}));
    RECT copy;
    ASSERT_TRUE(CopyRect(&copy, &r));
    EXPECT_TRUE(EqualRect(&copy, &r));
    ASSERT_TRUE(SetRectEmpty(&copy));
    EXPECT_FALSE(EqualRect(&copy, &r));
    EXPECT_FALSE(EqualRect(nullptr, &r));
    EXPECT_FALSE(IntersectRect(nullptr, &r, &r));
}

TEST(RectFunctions, OffsetAndInflateWrapInsteadOfOverflowing) {
    RECT r{0, 0, 10, 10};
    ASSERT_TRUE(OffsetRect(&r, 5, -5));
    EXPECT_EQ(B(r), (Box{5, -5, 15, 5}));
    ASSERT_TRUE(InflateRect(&r, 2, -3));
    // The negative amount shrinks: the top goes from -5 to -2 and the bottom from 5 to 2, while
    // the sides move outwards by 2 each.
    EXPECT_EQ(B(r), (Box{3, -2, 17, 2}));
    RECT big{0x7FFFFFF0, 0, 0x7FFFFFFF, 1};
    ASSERT_TRUE(OffsetRect(&big, 0x20, 0));
    // 0x7FFFFFF0 plus 0x20 is 0x80000010, which is negative as a 32-bit LONG.
    EXPECT_LT(big.left, 0);
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

}  // namespace
}  // namespace kgr::test
