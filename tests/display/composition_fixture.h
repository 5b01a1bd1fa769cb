// A GraphicsSystem with its view made on the host window, in one display
// depth, with pixel helpers for the back surface and the screen.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <kgrwin/kgrplatform.h>

#include "display/graphics_system.h"
#include "host_window.h"

namespace kgrtest {

class CompositionTest : public HostWindowTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;
    int Bits() const { return GetParam(); }

    // Raw pixel values of the display format.
    DWORD Red() const;
    DWORD Green() const;

    DWORD BackPixel(int x, int y) const { return SurfacePixel(m_gs->m_lpBack, x, y); }
    static DWORD SurfacePixel(IDirectDrawSurface4* surface, int x, int y);
    // The screen under the client point, as 0x00RRGGBB.
    DWORD ScreenPixel(int x, int y) const;
    // Client-area rectangle in screen coordinates.
    RECT OnScreen(RECT client) const;

    // Everything composed and presented once, then nothing pending.
    void SettleBlack();

    // Screen rectangles changed since the last call.
    std::vector<RECT> TakeScreenChanges();

    GraphicsSystem* m_gs = nullptr;

private:
    static void OnScreenChange(void* user, const RECT* changed);
    std::vector<RECT> m_changes;
    KGR_DISPLAYMODE m_savedMode{};
};

}  // namespace kgrtest
