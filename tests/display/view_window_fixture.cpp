/*
 * Starts the module on a fixed 32-bit desktop and gives tests short ways to call script functions
 * and measure the window. SetUp saves the display mode and the offered modes, starts the module,
 * and only then forwards messages to it. TearDown stops the forwarding, ends the module and puts
 * both back.
 */
#include "view_window_fixture.h"

#include "display/graphics_system.h"
#include "display/view_window.h"
#include "message_boxes.h"
#include "plugin/module_state.h"

namespace kgrtest {

void ViewWindowTest::SetUp() {
    kgrGetRegistryMode(&m_savedMode);
    // The call without a buffer gives the number of modes, which sizes the vector for the second
    // call.
    m_savedOffered.resize(kgrGetOfferedModes(nullptr, 0));
    kgrGetOfferedModes(m_savedOffered.data(), static_cast<UINT>(m_savedOffered.size()));
    KGR_DISPLAYMODE desktop{kDesktopWidth, kDesktopHeight, 32};
    ASSERT_TRUE(kgrSetRegistryMode(&desktop));
    // This global outlives a test, so it is reset to a size unlike the desktop's; tests can then
    // tell whether entering full screen saved the real one.
    g_SavedDesktopSize = SIZE{640, 480};
    HostWindowTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitFunc(m_hWnd, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)), 1);
    SetForwardedWndFunc(WndFunc);
    PumpMessages();
    ClearMessageBoxes();
}

void ViewWindowTest::TearDown() {
    SetForwardedWndFunc(nullptr);
    EndFunc();
    HostWindowTest::TearDown();
    kgrSetOfferedModes(m_savedOffered.data(), static_cast<UINT>(m_savedOffered.size()));
    kgrSetRegistryMode(&m_savedMode);
}

GraphicsSystem& ViewWindowTest::System() const { return *g_pGraphicsSystem; }

int ViewWindowTest::Run(ScriptFunction_t function, CallContext& call) { return function(call.Handle()); }

// The context dies with this call, so only the status survives. A test that needs the script's
// result passes its own context.
int ViewWindowTest::Run(ScriptFunction_t function, std::vector<ScriptArg> args) {
    CallContext call(std::move(args));
    return Run(function, call);
}

int ViewWindowTest::Create(int width, int height, int modeWord, const char* title) {
    return Run(vwCreate, {std::string(title), width, height, modeWord});
}

KGR_DISPLAYMODE ViewWindowTest::CurrentMode() const {
    KGR_DISPLAYMODE mode{};
    kgrGetCurrentMode(&mode);
    return mode;
}

SIZE ViewWindowTest::ClientSize() const {
    RECT r{};
    GetClientRect(m_hWnd, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

RECT ViewWindowTest::WindowRect() const {
    RECT r{};
    GetWindowRect(m_hWnd, &r);
    return r;
}

POINT ViewWindowTest::ClientOrigin() const {
    POINT p{0, 0};
    ClientToScreen(m_hWnd, &p);
    return p;
}

LONG ViewWindowTest::Style() const { return GetWindowLongA(m_hWnd, GWL_STYLE); }

// Filters the list saved in SetUp, not the current one, so a second call can offer depths that the
// first removed.
void ViewWindowTest::OfferDepths(std::vector<DWORD> depths) {
    std::vector<KGR_DISPLAYMODE> modes;
    for (const KGR_DISPLAYMODE& m : m_savedOffered)
        for (DWORD bits : depths)
            if (m.bitsPerPixel == bits) modes.push_back(m);
    ASSERT_TRUE(kgrSetOfferedModes(modes.data(), static_cast<UINT>(modes.size())));
}

}  // namespace kgrtest
