// Opening the view in the host's main window: title, display depth, screen
// mode, window size, surfaces and members.
#include "display/graphics_system.h"
#include "display/view_window.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"

int GraphicsSystem::CreateView(const char* title, int width, int height, DWORD modeWord) {
    // A view without pixels cannot have surfaces; refused before the display,
    // the window or the DirectDraw object is touched.
    if (width < 1 || height < 1) return 0;
    SetWindowTextA(m_hWnd, title);
    g_bReady = 0;
    // A view made again after a full-screen one starts from the desktop and the
    // framed window, so that the new mode word is met whatever the old one was.
    if (m_dwScreenMode & kScreenFull) {
        m_dwScreenMode &= ~(kScreenFull | kScreenWindowed);
        SetScreenMode(kModeWindowed, 0);
    }
    m_rcView = RECT{0, 0, width, height};
    m_rcDisplay = m_rcView;
    const int bits = ColorBitsFromModeWord(modeWord);
    m_nColorBits = bits;
    // The current resolution at the new depth, in windowed mode too.
    if (!ChangeDisplayMode(kAnyValue, kAnyValue, bits)) {
        ShowDisplaySetupFailedBox(bits);
        return 0;
    }
    // A display without a mode of the view's size leaves the view windowed,
    // and the mode word says so.
    if ((modeWord & kScreenFull) && !SetScreenMode(kModeFullScreen, 1))
        modeWord = (modeWord & ~kScreenFull) | kScreenWindowed;
    FitWindowToClient(m_hWnd, width, height);
    CentreWindow();
    // A failed view released the DirectDraw object; this one starts from a new one.
    if (!m_lpDD && !InitDirectDraw()) return 0;
    if (!CreateSurfaces(width, height, bits) || !SetUpView()) {
        DropView();
        return 0;
    }
    m_dwScreenMode = (modeWord & kScreenFull) ? modeWord : (modeWord | kScreenWindowed);
    g_bReady = 1;
    m_Compositor.m_Background.Create(m_lpDD, m_lpBack);
    m_Compositor.InvalidateAll();
    return 1;
}
