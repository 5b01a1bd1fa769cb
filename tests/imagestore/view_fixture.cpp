/*
 * Starts the module on the test's host window, builds its view and shuts it down again. A test
 * calls OpenView itself, since the depth is its choice, and must do so before using the accessors,
 * which dereference the global graphics system. Platform settings that OpenView changes are saved
 * in SetUp and put back in TearDown.
 */
#include "view_fixture.h"

#include "display/graphics_system.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"

extern "C" int InitFunc(HWND hostWindow, HINSTANCE instance, HMODULE hostModule);
extern "C" void EndFunc();

namespace kgrtest {

void ViewTest::SetUp() {
    kgrGetRegistryMode(&m_savedMode);
    m_savedBudget = kgrGetVideoMemoryBudget();
    m_savedRgb555 = kgrGetRgb555();
    HostWindowTest::SetUp();
}

// The module ends while its window still exists, and texts sent on the way are dropped. EndFunc
// must bear a second call, as a test may already have called it.
void ViewTest::TearDown() {
    EndFunc();
    TakeHostTexts();
    HostWindowTest::TearDown();
    kgrSetVideoMemoryBudget(m_savedBudget);
    kgrSetRgb555(m_savedRgb555);
    kgrSetRegistryMode(&m_savedMode);
}

void ViewTest::OpenView(int bits, bool rgb555, int width, int height) {
    // Pixel layout and display mode are in place before InitFunc runs.
    kgrSetRgb555(rgb555 ? TRUE : FALSE);
    KGR_DISPLAYMODE mode{1024, 768, static_cast<DWORD>(bits)};
    ASSERT_TRUE(kgrSetRegistryMode(&mode));
    ASSERT_EQ(InitFunc(m_hWnd, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)), 1);
    m_bits = bits;
    m_width = width;
    m_height = height;
    OpenViewAgain();
}

void ViewTest::OpenViewAgain() {
    GraphicsSystem& gs = System();
    SetRect(&gs.m_rcView, 0, 0, m_width, m_height);
    gs.m_rcDisplay = gs.m_rcView;
    ASSERT_EQ(gs.CreateSurfaces(m_width, m_height, m_bits), 1);
    ASSERT_EQ(gs.SetUpView(), 1);
    // Discards texts from the setup, so a test starts with an empty list.
    TakeHostTexts();
}

GraphicsSystem& ViewTest::System() const { return *g_pGraphicsSystem; }
VisualStock& ViewTest::Stock() const { return g_pGraphicsSystem->m_VisualStock; }
VisualStockEntry& ViewTest::Entry(int index) const { return *Stock().At(index); }

int ViewTest::Run(int (*function)(KROI_CONTEXT), CallContext& call) { return function(call.Handle()); }

std::vector<std::string> ViewTest::Texts() {
    std::vector<std::string> texts;
    for (const HostText& text : TakeHostTexts()) texts.push_back(text.bytes);
    return texts;
}

std::string ViewTest::StockReport(int message) {
    return std::string(ErrorCategory[kCatVisualStock]) + "::" + ErrorMessage[message];
}

}  // namespace kgrtest
