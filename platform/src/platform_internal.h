// How the parts of the platform library reach each other. Nothing outside
// platform/ includes this.
#pragma once

#include <mutex>
#include <vector>

#include <kgrwin/windows.h>

namespace kgr::platform {

// One lock for the platform's shared state (windows, display, surfaces).
// Never hold it while calling out: window procedures, hooks, callbacks.
std::recursive_mutex& StateLock();

// ---- display.cpp -------------------------------------------------------
struct DisplayMode {
    DWORD width;
    DWORD height;
    DWORD bitsPerPixel;
};
DisplayMode CurrentDisplayMode();
// The pixel format a surface of the current display has (dwSize set, DDPF_RGB
// or DDPF_PALETTEINDEXED8, the masks of 5-6-5 / 5-5-5, 24-bit B,G,R, X8R8G8B8).
DDPIXELFORMAT DisplayPixelFormat();
DDPIXELFORMAT PixelFormatForDepth(DWORD bitsPerPixel);

// ---- user_windows.cpp --------------------------------------------------
// The parts of a window's client area that are visible on the screen, in
// screen coordinates: the client rectangle cut to the screen and, for parents
// with WS_CLIPCHILDREN, less their visible children; empty when the window or
// a parent is hidden or the window is gone. Also used by the clipper.
std::vector<RECT> VisibleClientRegion(HWND window);
// SendMessageA to every top-level window (in creation order). Call without the lock.
void SendToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam);

// ---- ddraw_surface.cpp -------------------------------------------------
// Every surface of every DirectDraw object becomes lost.
void LoseAllSurfaces();
// The primary surface changed in the given screen rectangle (null: all):
// bumps the screen version and calls the screen hook. Call without the lock.
void NotifyScreenChanged(const RECT* changed);
// A blit reached the primary surface in that screen rectangle: calls the
// present hook (present_hook.cpp). Call without the lock.
void NotifyPresented(const RECT* changed);

}  // namespace kgr::platform
