/*
 * Gives a test a window, a display mode and a graphics system, and puts the display back
 * afterwards. The settings are saved before anything changes them, then the window is made, then
 * the view, either through InitFunc or on a GraphicsSystem the test owns. Both ways leave the
 * system in g_pGraphicsSystem, which System, Stock and the back surface readers go through, so
 * these need a system first. TearDown picks its clean-up by m_ownSystem.
 */
#include "view_fixture.h"

#include "display/graphics_system.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"

namespace kgrtest {

void ViewTest::SaveDisplaySettings() {
    kgrGetRegistryMode(&m_savedMode);
    // The first call, with no buffer, returns only the count that sizes the vector for the second.
    m_savedOffered.resize(kgrGetOfferedModes(nullptr, 0));
    kgrGetOfferedModes(m_savedOffered.data(), static_cast<UINT>(m_savedOffered.size()));
    m_savedBudget = kgrGetVideoMemoryBudget();
    m_savedRgb555 = kgrGetRgb555();
    m_saved = true;
}

void ViewTest::SetUp() {
    SaveDisplaySettings();
    HostWindowTest::SetUp();
}

void ViewTest::SetUpOnDisplay(int bits, bool rgb555) {
    SaveDisplaySettings();
    UseDisplay(bits, rgb555);
    if (HasFatalFailure()) return;
    HostWindowTest::SetUp();
}

void ViewTest::TearDown() {
    // Stops forwarding first, so messages sent during the clean-up no longer reach WndFunc.
    SetForwardedWndFunc(nullptr);
    kgrSetScreenHook(nullptr, nullptr);
    if (m_ownSystem) {
        // Cleared before the delete, so the global never points at a destroyed system.
        g_pGraphicsSystem = nullptr;
        g_bReady = 0;
        delete m_gs;
    } else {
        EndFunc();
    }
    m_gs = nullptr;
    TakeHostTexts();
    HostWindowTest::TearDown();
    // Restored last, once the system and the window are gone; m_saved guards against writing back
    // settings that were never read.
    if (m_saved) {
        kgrSetVideoMemoryBudget(m_savedBudget);
        kgrSetRgb555(m_savedRgb555);
        kgrSetOfferedModes(m_savedOffered.data(), static_cast<UINT>(m_savedOffered.size()));
        kgrSetRegistryMode(&m_savedMode);
    }
}

void ViewTest::UseDisplay(int bits, bool rgb555) {
    kgrSetRgb555(rgb555 ? TRUE : FALSE);
    KGR_DISPLAYMODE mode{kDesktopWidth, kDesktopHeight, static_cast<DWORD>(bits)};
    ASSERT_TRUE(kgrSetRegistryMode(&mode));
}

void ViewTest::OfferDepths(std::vector<DWORD> depths) {
    std::vector<KGR_DISPLAYMODE> modes;
    // Filters the list saved at the start, not the current offer, so a second call can bring back
    // depths the first left out. The saved order is kept.
    for (const KGR_DISPLAYMODE& m : m_savedOffered)
        for (DWORD bits : depths)
            if (m.bitsPerPixel == bits) modes.push_back(m);
    ASSERT_TRUE(kgrSetOfferedModes(modes.data(), static_cast<UINT>(modes.size())));
}

void ViewTest::StartModule() {
    ASSERT_EQ(InitFunc(m_hWnd, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)), 1);
    m_gs = g_pGraphicsSystem;
}

void ViewTest::OpenView(int bits, bool rgb555, int width, int height) {
    UseDisplay(bits, rgb555);
    // ASSERT_TRUE leaves only UseDisplay, so its failure has to be looked for here before going
    // on.
    if (HasFatalFailure()) return;
    StartModule();
    if (HasFatalFailure()) return;
    m_bits = bits;
    m_width = width;
    m_height = height;
    OpenViewAgain();
}

void ViewTest::OpenViewAgain() {
    // Uses the size and depth stored by OpenView, which must have run first.
    GraphicsSystem& gs = System();
    SetRect(&gs.m_rcView, 0, 0, m_width, m_height);
    gs.m_rcDisplay = gs.m_rcView;
    ASSERT_EQ(gs.CreateSurfaces(m_width, m_height, m_bits), 1);
    ASSERT_EQ(gs.SetUpView(), 1);
    // Drops the texts of the set-up, so Texts() starts with what the test itself causes.
    TakeHostTexts();
}

void ViewTest::JoinSystem(int width, int height) {
    m_gs = new GraphicsSystem;
    m_ownSystem = true;
    m_gs->m_hWnd = m_hWnd;
    m_gs->m_hInstance = GetModuleHandleA(nullptr);
    SetRect(&m_gs->m_rcView, 0, 0, width, height);
    m_gs->m_rcDisplay = m_gs->m_rcView;
    g_pGraphicsSystem = m_gs;
    // InitFunc does not run on this path, so the flag is set by hand; TearDown sets it back to 0.
    g_bReady = 1;
}

void ViewTest::OpenSystemView(int bits, bool rgb555, int width, int height) {
    UseDisplay(bits, rgb555);
    if (HasFatalFailure()) return;
    JoinSystem(width, height);
    ASSERT_EQ(m_gs->InitDirectDraw(), 1);
    ASSERT_EQ(m_gs->CreateSurfaces(width, height, bits), 1);
    ASSERT_EQ(m_gs->SetUpView(), 1);
    ASSERT_EQ(m_gs->m_ddpf.dwRGBBitCount, static_cast<DWORD>(bits));
}

GraphicsSystem& ViewTest::System() const { return *g_pGraphicsSystem; }
VisualStock& ViewTest::Stock() const { return g_pGraphicsSystem->m_VisualStock; }
VisualStockEntry& ViewTest::Entry(int index) const { return *Stock().At(index); }

int ViewTest::Run(ScriptFunction_t function, CallContext& call) { return function(call.Handle()); }

int ViewTest::Run(ScriptFunction_t function, std::vector<ScriptArg> args) {
    CallContext call(std::move(args));
    return Run(function, call);
}

std::vector<std::string> ViewTest::Texts() {
    std::vector<std::string> texts;
    for (const HostText& text : TakeHostTexts()) texts.push_back(text.bytes);
    return texts;
}

std::string ViewTest::Report(int category, int message) {
    return std::string(ErrorCategory[category]) + "::" + ErrorMessage[message];
}

std::string ViewTest::StockReport(int message) { return Report(kCatVisualStock, message); }

DWORD ViewTest::BackValue(int x, int y) const { return SurfaceValue(System().m_lpBack, x, y); }

Rgb ViewTest::BackRgb(int x, int y) const {
    // An 8-bit back surface is read through the primary's palette; if this stays null, SurfaceRgb
    // tries the back surface's own.
    IDirectDrawPalette* palette = nullptr;
    if (System().m_lpPrimary) System().m_lpPrimary->GetPalette(&palette);
    const Rgb c = SurfaceRgb(System().m_lpBack, x, y, palette);
    if (palette) palette->Release();
    return c;
}

KGR_DISPLAYMODE ViewTest::CurrentMode() const {
    KGR_DISPLAYMODE mode{};
    kgrGetCurrentMode(&mode);
    return mode;
}

}  // namespace kgrtest
