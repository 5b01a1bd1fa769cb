// What the screen shows of a client area: cut to the screen, less clipped
// children and the windows above.
#include <algorithm>

#include "user_test_support.h"

namespace kgr::test {
namespace {

// The tests place overlapping, nested and hidden windows and compare what
// kgrGetVisibleClientRegion reports for them, in screen coordinates. Visible returns the
// rectangles sorted, so a comparison does not depend on the order they come in. Where a region can
// be split into rectangles in more than one way, Area compares the total instead.
std::vector<Box> Visible(HWND h) {
    RECT rects[32];
    const UINT n = kgrGetVisibleClientRegion(h, rects, 32);
    std::vector<Box> out;
    for (UINT i = 0; i < n && i < 32; ++i) out.push_back(B(rects[i]));
    std::sort(out.begin(), out.end());
    return out;
}

long long Area(const std::vector<Box>& boxes) {
    long long a = 0;
    // The width is widened first so that the product is computed in 64 bits. The sum is the true
    // area only if the boxes do not overlap.
    for (const Box& b : boxes) a += static_cast<long long>(b[2] - b[0]) * (b[3] - b[1]);
    return a;
}

using VisibleRegion = UserTest;

TEST_F(VisibleRegion, ClipChildrenRemovesVisibleChildren) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 100, 40, parent);
    // The child covers the top 40 rows over the full width, so one rectangle is left.
    EXPECT_EQ(Visible(parent), (std::vector<Box>{{0, 40, 100, 100}}));
    EXPECT_EQ(Visible(child), (std::vector<Box>{{0, 0, 100, 40}}));
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(Visible(parent), (std::vector<Box>{{0, 0, 100, 100}}));
    EXPECT_TRUE(Visible(child).empty());
    // Without WS_CLIPCHILDREN the parent keeps all of its client area.
    ShowWindow(child, SW_SHOWNA);
    // Clears just this one style bit and keeps the others, WS_VISIBLE among them.
    SetWindowLongA(parent, GWL_STYLE, GetWindowLongA(parent, GWL_STYLE) & ~LONG(WS_CLIPCHILDREN));
    EXPECT_EQ(Visible(parent), (std::vector<Box>{{0, 0, 100, 100}}));
}

TEST_F(VisibleRegion, HigherTopLevelWindowsAreSubtracted) {
    HWND low = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND high = Make(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
    const auto lowRegion = Visible(low);
    // The overlap is 50 by 50, so 7500 of 10000 pixels remain. They form an L, which no single
    // rectangle can describe.
    EXPECT_EQ(Area(lowRegion), 100 * 100 - 50 * 50);
    for (const Box& b : lowRegion) EXPECT_FALSE(b[0] >= 50 && b[1] >= 50) << b[0] << "," << b[1];
    EXPECT_EQ(Visible(high), (std::vector<Box>{{50, 50, 150, 150}}));
    // Putting it at the bottom turns the overlap around.
    ASSERT_TRUE(SetWindowPos(high, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_EQ(Visible(low), (std::vector<Box>{{0, 0, 100, 100}}));
    EXPECT_EQ(Area(Visible(high)), 100 * 100 - 50 * 50);
    // A child of the lower window loses what the higher window covers.
    HWND child = Make(WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, high);
    EXPECT_TRUE(Visible(child).empty());
}

TEST_F(VisibleRegion, CutToTheScreenAndToTheParent) {
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    HWND h = Make(WS_POPUP | WS_VISIBLE, sw - 10, sh - 20, 100, 100);
    EXPECT_EQ(Visible(h), (std::vector<Box>{{sw - 10, sh - 20, sw, sh}}));
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 40, -5, 30, 30, parent);
    // On the screen the child spans 40,-5 to 70,25; the parent cuts the right side at 50 and the
    // top at 0.
    EXPECT_EQ(Visible(child), (std::vector<Box>{{40, 0, 50, 25}}));
    EXPECT_TRUE(Visible(nullptr).empty());
    EXPECT_TRUE(Visible(Make(WS_POPUP, 0, 0, 10, 10)).empty());
}

TEST_F(VisibleRegion, HidingAWindowExposesWhatWasBelow) {
    HWND low = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND high = Make(WS_POPUP | WS_VISIBLE, 50, 50, 100, 100);
    // Clears the paint owed from creation, so that the update region below comes only from hiding
    // high.
    ValidateRect(low, nullptr);
    ShowWindow(high, SW_HIDE);
    RECT u{};
    ASSERT_TRUE(GetUpdateRect(low, &u, FALSE));
    // High covered 50,50 to 150,150, but only the part inside low, up to 100,100, needs painting
    // again.
    EXPECT_EQ(B(u), (Box{50, 50, 100, 100}));
}

}  // namespace
}  // namespace kgr::test
