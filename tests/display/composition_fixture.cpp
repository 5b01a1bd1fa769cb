/*
 * Opens a view in the test's colour depth, gives it a background layer and records which screen
 * rectangles change. SetUp registers a hook that appends each change to one list, and
 * TakeScreenChanges hands that list over and leaves it empty. SettleBlack composes and flushes the
 * whole view, then discards the recorded changes, so what a test sees afterwards is its own.
 */
#include "composition_fixture.h"

#include "plugin/module_state.h"

namespace kgrtest {

void CompositionTest::SetUp() {
    SetUpOnDisplay(Bits());
    // A failed ASSERT leaves only the function it stands in, so SetUp has to stop by itself.
    if (HasFatalFailure()) return;
    OpenSystemView(Bits(), false, kWidth, kHeight);
    if (HasFatalFailure()) return;
    ASSERT_EQ(m_gs->m_Compositor.m_Background.Create(m_gs->m_lpDD, m_gs->m_lpBack), 1);
    kgrSetScreenHook(&CompositionTest::OnScreenChange, this);
    TakeHostTexts();
}

DWORD CompositionTest::Red() const {
    switch (Bits()) {
        // Red is the top five colour bits: 10 to 14 in 5-5-5 and 11 to 15 in 5-6-5.
        case 16: return kgrGetRgb555() ? 0x7C00u : 0xF800u;
        default: return 0x00FF0000u;
    }
}

DWORD CompositionTest::Green() const {
    switch (Bits()) {
        case 16: return kgrGetRgb555() ? 0x03E0u : 0x07E0u;
        default: return 0x0000FF00u;
    }
}

RECT CompositionTest::OnScreen(RECT client) const {
    POINT p{client.left, client.top};
    ClientToScreen(m_hWnd, &p);
    return RECT{p.x, p.y, p.x + (client.right - client.left), p.y + (client.bottom - client.top)};
}

void CompositionTest::SettleBlack() {
    m_gs->m_Compositor.InvalidateAll();
    m_gs->ComposeDirty();
    m_gs->FlushDirty();
    TakeScreenChanges();
}

std::vector<RECT> CompositionTest::TakeScreenChanges() {
    std::vector<RECT> changes;
    changes.swap(m_changes);
    return changes;
}

void CompositionTest::OnScreenChange(void* user, const RECT* changed) {
    auto* self = static_cast<CompositionTest*>(user);
    // A change without a rectangle is stored as one large enough to cover the whole screen.
    self->m_changes.push_back(changed ? *changed : RECT{0, 0, 1 << 30, 1 << 30});
}

}  // namespace kgrtest
