// What the platform offers beyond the Windows calls: its settings, the events
// that other programs cause on a real desktop, and the hooks a display back end
// (headless or a real window) and a host use to see the screen and the message
// boxes. Settings start from environment variables (read once, at first use)
// and can be changed at run time.
//
//   KGR_DISPLAY_MODE    registry mode "WxHxBPP"            default 1920x1080x32
//   KGR_DISPLAY_MODES   offered modes "WxHxBPP,..."        default: the list in display.cpp
//   KGR_RGB555          "1": 16-bit modes use 5-5-5        default 5-6-5
//   KGR_VIDEO_MEMORY    video-memory budget in bytes       default 64 MiB
//   KGR_TEMP_DIR        private temporary folder           default $XDG_RUNTIME_DIR/kgr/temp
//                                                          or /tmp/kgr-UID/temp (read at each call)
//   KGR_WINDOWS_DIR     the "Windows directory"            default $XDG_RUNTIME_DIR/kgr/windows
//                                                          or /tmp/kgr-UID/windows (read at each call)
//   KGR_FONT_SMOOTHING  "1": glyph edges blended           default off (hard edges keep
//                                                          colour-keyed pictures clean)
//   KGR_MAX_PICTURE_PIXELS  largest picture decoded, in    default 67108864 (64 Mi)
//                       pixels (width x height)
//   KGR_CLOCK           "stepped": timeGetTime steps        default real time
#pragma once

#include "wintypes.h"

struct KGR_DISPLAYMODE {
    DWORD width;
    DWORD height;
    DWORD bitsPerPixel;
};

// Offered modes (what EnumDisplayModes and ChangeDisplaySettingsA accept).
KGRAPI BOOL kgrSetOfferedModes(const KGR_DISPLAYMODE* modes, UINT count);
KGRAPI UINT kgrGetOfferedModes(KGR_DISPLAYMODE* modes, UINT capacity);
// The mode stored in the registry; also becomes the current mode.
KGRAPI BOOL kgrSetRegistryMode(const KGR_DISPLAYMODE* mode);
KGRAPI void kgrGetCurrentMode(KGR_DISPLAYMODE* mode);
KGRAPI void kgrGetRegistryMode(KGR_DISPLAYMODE* mode);
// 16-bit modes as 5-5-5 instead of 5-6-5; takes effect at the next mode change.
KGRAPI void kgrSetRgb555(BOOL on);
KGRAPI BOOL kgrGetRgb555();
KGRAPI void kgrSetVideoMemoryBudget(DWORD bytes);
KGRAPI DWORD kgrGetVideoMemoryBudget();
KGRAPI DWORD kgrGetVideoMemoryUsed();
// Font smoothing, as the system setting: fonts made with DEFAULT_QUALITY blend
// glyph edges with the pixels below when on. 8-bit surfaces are never blended.
KGRAPI void kgrSetFontSmoothing(BOOL on);
KGRAPI BOOL kgrGetFontSmoothing();
// Bitmaps of more pixels are refused before anything is allocated for them:
// by StretchDIBits and by the module's picture loading.
KGRAPI void kgrSetMaxPicturePixels(DWORD pixels);
KGRAPI DWORD kgrGetMaxPicturePixels();

// Files by name, the one way the module and the utility library open them.
// Never waits (a FIFO without a peer, a device) and hands on only a regular
// file: KGR_FILE_READ opens an existing one, KGR_FILE_WRITE creates or empties
// one. Gives a POSIX file descriptor (close-on-exec, blocking reads and
// writes) for the caller to close, or -1 with errno set.
#define KGR_FILE_READ 0
#define KGR_FILE_WRITE 1
KGRAPI int kgrOpenFile(LPCSTR path, UINT mode);

// The clock behind timeGetTime and GetTickCount. Real: milliseconds of real
// time. Stepped: each read gives the clock's value and moves it on by 1 ms,
// kgrAdvanceClock moves it on further, nothing else does; tests and scripts
// then see time pass without waiting for it. Both wrap at 2^32, and a switch
// goes on from the reading of the clock it replaces. FALSE for another mode.
#define KGR_CLOCK_REAL 0
#define KGR_CLOCK_STEPPED 1
KGRAPI BOOL kgrSetClockMode(DWORD mode);
KGRAPI DWORD kgrGetClockMode();
// Moves the stepped clock on by that many milliseconds; FALSE (and nothing
// changes) on the real clock.
KGRAPI BOOL kgrAdvanceClock(DWORD milliseconds);

// Another program took the display: every surface is lost until restored.
KGRAPI void kgrLoseAllSurfaces();
// Another program changed the display mode dynamically: as ChangeDisplaySettingsA,
// surfaces lost and WM_DISPLAYCHANGE sent to every top-level window.
KGRAPI LONG kgrExternalDisplayChange(DWORD width, DWORD height, DWORD bitsPerPixel);

// Message boxes. Every MessageBoxA is recorded (the newest 1000; record 0 is
// the oldest kept); with no hook installed it is also
// printed to stderr as raw bytes. The hook sees each box as it is shown.
using KGR_MESSAGEBOXHOOK = void (*)(void* user, HWND owner, LPCSTR text, LPCSTR caption, UINT type);
KGRAPI void kgrSetMessageBoxHook(KGR_MESSAGEBOXHOOK hook, void* user);
KGRAPI UINT kgrGetMessageBoxCount();
// Copies record i's text (zero-terminated, cut to size) and gives its style; FALSE past the end.
KGRAPI BOOL kgrGetMessageBox(UINT index, LPSTR text, UINT size, UINT* type, HWND* owner);
// Record i's caption ("Error" when the box had none), cut to size; FALSE past the end.
KGRAPI BOOL kgrGetMessageBoxCaption(UINT index, LPSTR caption, UINT size);
KGRAPI void kgrClearMessageBoxes();

// What the screen shows of a window's client area, in screen coordinates, as
// non-overlapping rectangles (what a clipper on the window lets through).
// Copies up to capacity of them and returns how many there are.
KGRAPI UINT kgrGetVisibleClientRegion(HWND window, RECT* rects, UINT capacity);

// The screen. The primary surface is the whole screen; reading converts each
// pixel to 0x00RRGGBB (through the primary's palette in the 8-bit mode).
// rect is in screen coordinates and is clipped to the screen; pixels outside read 0.
KGRAPI BOOL kgrReadScreen(const RECT* rect, DWORD* pixels, LONG pixelsPerRow);
// Counts every change of the screen's contents (blits and fills onto the primary,
// unlocks and released DCs of it, palette changes, mode changes).
KGRAPI DWORD kgrGetScreenVersion();
// Called after each such change with the changed screen rectangle (null: all).
// It may run on any thread that draws onto the primary surface.
using KGR_SCREENHOOK = void (*)(void* user, const RECT* changed);
KGRAPI void kgrSetScreenHook(KGR_SCREENHOOK hook, void* user);
// Presents: called after each blit (not a colour fill) that reached the primary
// surface, with the screen rectangle it changed, on the thread that blitted.
using KGR_PRESENTHOOK = void (*)(void* user, const RECT* changed);
KGRAPI void kgrSetPresentHook(KGR_PRESENTHOOK hook, void* user);
