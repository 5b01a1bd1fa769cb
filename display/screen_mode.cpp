// Display modes and the switch between windowed and full screen. Full screen
// is a borderless window over a display set to the view's resolution.
#include "display/graphics_system.h"
#include "display/view_window.h"

SIZE g_SavedDesktopSize{640, 480};

namespace {

constexpr LONG kFrameBits = WS_CAPTION | WS_SYSMENU;

HRESULT CALLBACK NoteFoundMode(LPDDSURFACEDESC2, LPVOID context) {
    *static_cast<int*>(context) = 1;
    // One match answers the question, so the enumeration stops here.
    return DDENUMRET_CANCEL;
}

}  // namespace

int ColorBitsFromModeWord(DWORD modeWord) {
    // The highest bit is tested first: 0x60 gives 24, and a word without colour bits gives 8.
    if (modeWord & kScreenColor32) return 32;
    if (modeWord & kScreenColor24) return 24;
    if (modeWord & kScreenColor16) return 16;
    return 8;
}

int BitsFromColourCode(int code) {
    switch (code) {
        case 0x10: return 8;
        case 0x20: return 16;
        case 0x40: return 24;
        case 0x80: return 32;
        default: return code;
    }
}

int GraphicsSystem::ChangeDisplayMode(int width, int height, int bits) {
    DEVMODEA mode{};
    mode.dmSize = kDevModeSize;
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
    // All three fields are flagged as set, so an omitted size must be filled with the current one.
    // An omitted depth becomes the view's own, not the desktop's.
    mode.dmPelsWidth = static_cast<DWORD>(width != kAnyValue ? width : GetSystemMetrics(SM_CXSCREEN));
    mode.dmPelsHeight = static_cast<DWORD>(height != kAnyValue ? height : GetSystemMetrics(SM_CYSCREEN));
    mode.dmBitsPerPel = static_cast<DWORD>(bits != kAnyValue ? bits : m_nColorBits);
    // A dynamic change: EndFunc puts the registry mode back.
    return ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_SUCCESSFUL ? 1 : 0;
}

int CheckDisplayMode(int width, int height, int bits) {
    int found = 0;
    IDirectDraw* first = nullptr;
    if (DirectDrawCreate(nullptr, &first, nullptr) != DD_OK || !first) return 0;
    void* dd4 = nullptr;
    if (first->QueryInterface(IID_IDirectDraw4, &dd4) != S_OK || !dd4) {
        first->Release();
        return 0;
    }
    IDirectDraw4* dd = static_cast<IDirectDraw4*>(dd4);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    // A value left out sets no flag, so the enumeration does not filter on it.
    if (width != kAnyValue) {
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwFlags |= DDSD_WIDTH;
    }
    if (height != kAnyValue) {
        desc.dwHeight = static_cast<DWORD>(height);
        desc.dwFlags |= DDSD_HEIGHT;
    }
    if (bits != kAnyValue) {
        desc.ddpfPixelFormat.dwRGBBitCount = static_cast<DWORD>(bits);
        desc.dwFlags |= DDSD_PIXELFORMAT;
    }
    // The callback runs before this call returns, so a pointer to the local is enough. If nothing
    // matches, found stays 0.
    dd->EnumDisplayModes(0, &desc, &found, NoteFoundMode);
    dd->Release();
    first->Release();
    return found;
}

int GraphicsSystem::SetScreenMode(int mode, int recreate) {
    // The mode values 1 and 2 equal the windowed and full-screen bits of the mode word. A mode
    // already set returns here, without rebuilding surfaces even if recreate is set; CreateView
    // clears both bits first to get past this.
    if (m_dwScreenMode & static_cast<DWORD>(mode)) return 1;
    const int w = m_rcView.right - m_rcView.left;
    const int h = m_rcView.bottom - m_rcView.top;
    if (mode == kModeWindowed) {
        // Whether the desktop size comes back or not, the window gets its frame.
        ChangeDisplayMode(g_SavedDesktopSize.cx, g_SavedDesktopSize.cy, kAnyValue);
        EditWindowStyle(m_hWnd, GWL_STYLE, 0, kFrameBits);
        FitWindowToClient(m_hWnd, w, h);
        CentreWindow();
        m_dwScreenMode = (m_dwScreenMode | kScreenWindowed) & ~kScreenFull;
    } else if (mode == kModeFullScreen) {
        // Must be read before the change, after which the metrics report the view's size.
        g_SavedDesktopSize = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // On failure the window style and the mode word are still untouched, so the view stays as
        // it was.
        if (!ChangeDisplayMode(w, h, kAnyValue)) return 0;
        EditWindowStyle(m_hWnd, GWL_STYLE, kFrameBits, 0);
        FitWindowToClient(m_hWnd, w, h);
        CentreWindow();
        // Exactly one of the two mode bits remains and the colour bits are kept: 0x81 becomes
        // 0x82.
        m_dwScreenMode = (m_dwScreenMode | kScreenFull) & ~kScreenWindowed;
    } else {
        return 1;
    }
    // The mode change lost the surfaces; the next idle flush shows the rebuilt frame.
    if (recreate && RecreateSurfaces() == 1) RecomposeAll();
    return 1;
}
