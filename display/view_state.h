// What every subsystem may read of the view: the host window, the view's
// rectangles, the DirectDraw objects and the display's pixel format. These are
// the GraphicsSystem's own fields; it keeps them in this base so subsystems
// below the graphics system read them without knowing the managers it owns.
#pragma once

#include <kgrwin/windows.h>

struct ViewState {
    HWND m_hWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nColorBits = 8;
    int m_nSurfaceWidth = 0;
    int m_nSurfaceHeight = 0;
    RECT m_rcView{0, 0, 0, 0};
    RECT m_rcWindow{0, 0, 0, 0};
    DWORD m_dwScreenMode = 0;
    RECT m_rcDisplay{0, 0, 0, 0};
    IDirectDraw4* m_lpDD = nullptr;
    IDirectDrawSurface4* m_lpPrimary = nullptr;
    IDirectDrawSurface4* m_lpBack = nullptr;
    IDirectDrawClipper* m_lpClipper = nullptr;
    IDirectDrawPalette* m_lpPalette = nullptr;
    DDPIXELFORMAT m_ddpf{};
};

// The running module's view, null outside InitFunc … EndFunc. Provided by the
// graphics system, which owns it (display/subsystem_links.cpp).
ViewState* CurrentView();
// The view font's handle (vwFont), null without one.
HFONT CurrentViewFont();
