// The shared view fixture with a GraphicsSystem's view made on the host
// window in one display depth, its background made, and the screen's changes
// recorded.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <kgrwin/kgrplatform.h>

#include "display/graphics_system.h"
#include "view_fixture.h"

namespace kgrtest {

class CompositionTest : public ViewTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    int Bits() const { return GetParam(); }

    // Raw pixel values of the display format.
    DWORD Red() const;
    DWORD Green() const;

    DWORD BackPixel(int x, int y) const { return BackValue(x, y); }
    // Client-area rectangle in screen coordinates.
    RECT OnScreen(RECT client) const;

    // Everything composed and presented once, then nothing pending.
    void SettleBlack();

    // Screen rectangles changed since the last call.
    std::vector<RECT> TakeScreenChanges();

private:
    static void OnScreenChange(void* user, const RECT* changed);
    std::vector<RECT> m_changes;
};

}  // namespace kgrtest
