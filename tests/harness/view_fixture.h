// The one fixture of the suites that build a view: a host window on a display
// of a chosen depth, the display settings a test changes put back afterwards,
// and a GraphicsSystem with its view made in one of two ways:
//  - OpenView: the module started with InitFunc and the view made as vwCreate
//    makes it (surfaces, 1024 empty virtual screens attached to them);
//  - OpenSystemView: a GraphicsSystem of the test's own joined to the window as
//    InitFunc joins one, for tests that drive the system's internals.
// Suites add their own helpers as thin layers on top.
#pragma once

#include <string>
#include <vector>

#include <kgrwin/kgrplatform.h>
#include <kgrwin/windows.h>

#include "call_context.h"
#include "host_window.h"
#include "pixels.h"
#include "plugin/module_api.h"

class GraphicsSystem;
class VisualStock;
class VisualStockEntry;

extern "C" {
int InitFunc(HWND hostWindow, HINSTANCE instance, HMODULE hostModule);
void EndFunc();
int WndFunc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}

namespace kgrtest {

inline constexpr DWORD kDesktopWidth = 1024;
inline constexpr DWORD kDesktopHeight = 768;

class ViewTest : public HostWindowTest {
protected:
    // The window on the display as it is.
    void SetUp() override;
    // The window made on a 1024 x 768 display of this depth (16 bits: 5-6-5, or 5-5-5).
    void SetUpOnDisplay(int bits, bool rgb555 = false);
    void TearDown() override;

    // The display: 1024 x 768 at this depth, as the registry mode.
    void UseDisplay(int bits, bool rgb555 = false);
    // Offers only these depths, at every size of the list offered before the test.
    void OfferDepths(std::vector<DWORD> depths);

    // InitFunc on this window, the program as the host module (it exports the accessors).
    void StartModule();
    // UseDisplay, StartModule, then the view at this depth.
    void OpenView(int bits, bool rgb555 = false, int width = 320, int height = 240);
    // The view made again, as a second vwCreate does.
    void OpenViewAgain();

    // A GraphicsSystem of the test's own joined to the window, as InitFunc joins
    // one but before its DirectDraw object is made: it receives the module's
    // reports and window messages. View and display area are (0, 0, width, height).
    void JoinSystem(int width = 320, int height = 240);
    // UseDisplay, JoinSystem, then InitDirectDraw, CreateSurfaces and SetUpView
    // as the view's creation runs them.
    void OpenSystemView(int bits, bool rgb555 = false, int width = 320, int height = 240);

    GraphicsSystem& System() const;
    VisualStock& Stock() const;
    VisualStockEntry& Entry(int index) const;

    // Runs a script function; the context keeps its results.
    int Run(ScriptFunction_t function, CallContext& call);
    int Run(ScriptFunction_t function, std::vector<ScriptArg> args = {});
    // The texts the module sent since the last call, as their bytes.
    std::vector<std::string> Texts();
    // "Category::" and the message's Shift-JIS bytes.
    static std::string Report(int category, int message);
    static std::string StockReport(int message);

    // Pixels of the back surface and of the window.
    DWORD BackValue(int x, int y) const;
    Rgb BackRgb(int x, int y) const;
    DWORD ScreenPixel(int x, int y) const { return WindowPixel(m_hWnd, x, y); }
    Rgb ScreenRgb(int x, int y) const { return WindowRgb(m_hWnd, x, y); }

    KGR_DISPLAYMODE CurrentMode() const;

    // The system the view lives in (the module's after OpenView, the test's own after JoinSystem).
    GraphicsSystem* m_gs = nullptr;

private:
    void SaveDisplaySettings();
    KGR_DISPLAYMODE m_savedMode{};
    std::vector<KGR_DISPLAYMODE> m_savedOffered;
    DWORD m_savedBudget = 0;
    BOOL m_savedRgb555 = FALSE;
    bool m_saved = false;
    bool m_ownSystem = false;
    int m_bits = 0, m_width = 0, m_height = 0;
};

}  // namespace kgrtest
