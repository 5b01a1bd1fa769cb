// The view window and its screen modes: the mode word of vwCreate, the
// display-mode helpers that need no GraphicsSystem, and the desktop size that
// windowed mode goes back to.
#pragma once

#include <kgrwin/windows.h>

// Bits of the mode word (GraphicsSystem::m_dwScreenMode).
inline constexpr DWORD kScreenWindowed = 0x01;
inline constexpr DWORD kScreenFull = 0x02;
inline constexpr DWORD kScreenColor16 = 0x20;
inline constexpr DWORD kScreenColor24 = 0x40;
inline constexpr DWORD kScreenColor32 = 0x80;

// The values of SetScreenMode.
inline constexpr int kModeWindowed = 1;
inline constexpr int kModeFullScreen = 2;

// "Keep the current value" for ChangeDisplayMode, "any" for CheckDisplayMode.
inline constexpr int kAnyValue = -1;

// dmSize of the DEVMODEA handed to ChangeDisplaySettingsA: the structure as
// far as the fields the module sets (no panning fields).
inline constexpr WORD kDevModeSize = 148;

// The screen size saved when full screen is entered; windowed mode sets the
// display back to it. Starts at 640 x 480, kept across InitFunc and EndFunc.
extern SIZE g_SavedDesktopSize;

// 8, 16, 24 or 32: the highest colour bit of the mode word decides.
int ColorBitsFromModeWord(DWORD modeWord);
// vwScreenCheck's colour code: 0x10, 0x20, 0x40, 0x80 name 8, 16, 24, 32 bits;
// any other value is a number of bits itself (-1: any).
int BitsFromColourCode(int code);

// 1 when the display offers a mode of that size and depth; -1 in any argument means any.
int CheckDisplayMode(int width, int height, int bits);
// Clears and sets bits of a window long; 1 when the value changed.
int EditWindowStyle(HWND window, int index, LONG clear, LONG set);
