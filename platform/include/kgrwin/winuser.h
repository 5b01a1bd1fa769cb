// USER: window classes, windows, message queues, message boxes, system metrics,
// rectangle functions and display settings.
#pragma once

#include "wintypes.h"

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
// Carries the exit code of PostQuitMessage in wParam. It goes to the thread's queue rather than to
// a window, so a window procedure does not see it.
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_GETMINMAXINFO 0x0024
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_DISPLAYCHANGE 0x007E
#define WM_NCHITTEST 0x0084
#define WM_SYNCPAINT 0x0088
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSCHAR 0x0106
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_TIMER 0x0113
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTECHANGED 0x0311
// As on Windows, WM_USER up to 0x7FFF is for messages private to a window class, and WM_APP up to
// 0xBFFF for messages private to the program.
#define WM_APP 0x8000
#define WM_USER 0x0400

// WM_NCHITTEST results.
#define HTERROR (-2)
// Tells the system to look further, at the windows of the same thread that lie beneath this one.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18

// Virtual-key codes.
#define VK_BACK 0x08
// Letters and digits have no names here because their key codes equal the ASCII characters '0' to
// '9' and 'A' to 'Z'.
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_NUMPAD0 0x60
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// Function keys are consecutive, so the ones not named follow by addition: F4 is 0x70 + 3 = 0x73
// and F12 is 0x70 + 11 = 0x7B.
#define VK_F1 0x70
#define VK_F4 0x73
#define VK_F12 0x7B
// By Windows' rules key messages carry the plain VK_SHIFT, VK_CONTROL or VK_MENU in wParam; these
// codes tell the left key from the right.
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

// Found in the low word of WM_ACTIVATE's wParam. The high word is nonzero for a minimized window,
// so compare LOWORD(wParam), not the whole value.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// Bits in the wParam of mouse messages. WM_MOUSEWHEEL keeps them in the low word, because its high
// word holds the signed wheel movement.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// Window styles.
#define WS_OVERLAPPED 0x00000000L
// The L suffix makes this a 64-bit positive number on 64-bit Linux. Stored in a LONG, as in
// CREATESTRUCTA::style, it turns negative, so compare styles after converting both sides to DWORD.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Two bits, WS_BORDER | WS_DLGFRAME. Test for a caption with (style & WS_CAPTION) == WS_CAPTION,
// since a nonzero result alone may mean just a border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
// Works out to 0x00CF0000. WS_VISIBLE is not in it, so a window created with this style alone
// starts hidden.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L

// The smallest int, so it cannot be mistaken for a real coordinate, including the negative ones
// left of or above the primary screen.
#define CW_USEDEFAULT ((int)0x80000000)

// The predefined indices are negative because, by Windows' rules, indices from zero up are byte
// offsets into the cbWndExtra bytes of the window.
#define GWL_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_USERDATA GWL_USERDATA

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11

// The SWP_NO... bits switch off parts of a change: with SWP_NOSIZE the cx and cy arguments are
// ignored, with SWP_NOMOVE x and y, with SWP_NOZORDER insertAfter.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_FRAMECHANGED 0x0020
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
// Equal to a null handle, so passing null as insertAfter asks for the top of the Z order; leaving
// the order alone takes SWP_NOZORDER.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_BROADCAST ((HWND)0xffff)

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
// Without this class style Windows sends a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK.
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020

// System metrics.
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CYMENU 15
// The client area of a maximized window on the primary screen, not the screen's size; that is
// SM_CXSCREEN.
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXMAXTRACK 59
#define SM_CYMAXTRACK 60
// Can be negative when a monitor lies left of the primary one, so a negative result is no error.
#define SM_XVIRTUALSCREEN 76
#define SM_YVIRTUALSCREEN 77
#define SM_CXVIRTUALSCREEN 78
#define SM_CYVIRTUALSCREEN 79
#define SM_CXSIZEFRAME SM_CXFRAME
#define SM_CYSIZEFRAME SM_CYFRAME
#define SM_CMONITORS 80

// Message boxes.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
// The button sets are numbers, not bits, so mask before comparing: MB_YESNO | MB_ICONWARNING is
// 0x34, and 0x34 & 0x0F gives 4, MB_YESNO. MB_YESNOCANCEL (3) would otherwise look like 1 and 2
// combined.
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION 0x00000040L
#define MB_DEFBUTTON1 0x00000000L
// The field counts buttons from zero in bits 8 to 11: MB_YESNO | MB_DEFBUTTON2 is 0x104, which
// names the second button, No, and so the answer IDNO.
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_DEFMASK 0x00000F00L
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

// By Windows' convention cbSize must hold sizeof(WNDCLASSEXA) before the call to RegisterClassExA.
struct WNDCLASSEXA {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};

// Reached through lParam in WM_NCCREATE and WM_CREATE, with lpCreateParams holding the last
// argument of CreateWindowExA. Note the reversed order: cy before cx and y before x, so
// initializing it by position in the usual order swaps them.
struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// The lParam of WM_GETMINMAXINFO. It arrives filled with defaults, and the window procedure
// overwrites just the limits it wants to change.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

// Filled by BeginPaint and handed unchanged to EndPaint. A nonzero fErase means the background
// still has to be erased by the program.
struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// lParam of WM_WINDOWPOSCHANGING (may be changed by the window) and WM_WINDOWPOSCHANGED.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    // SWP_ bits, which also say which members above count: with SWP_NOSIZE set, cx and cy carry no
    // new size.
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;

// Display settings.
#define CCHDEVICENAME 32
#define CCHFORMNAME 32
#define DM_BITSPERPEL 0x00040000L
#define DM_PELSWIDTH 0x00080000L
#define DM_PELSHEIGHT 0x00100000L
#define DM_DISPLAYFREQUENCY 0x00400000L

struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    // DM_ bits naming the members that hold a request. A width written to dmPelsWidth without
    // DM_PELSWIDTH here is not taken as one.
    DWORD dmFields;
    SHORT dmOrientation;
    SHORT dmPaperSize;
    SHORT dmPaperLength;
    SHORT dmPaperWidth;
    SHORT dmScale;
    SHORT dmCopies;
    SHORT dmDefaultSource;
    SHORT dmPrintQuality;
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
using LPDEVMODEA = DEVMODEA*;

#define CDS_UPDATEREGISTRY 0x00000001
#define CDS_TEST 0x00000002
#define CDS_FULLSCREEN 0x00000004
#define DISP_CHANGE_SUCCESSFUL 0
// Positive, unlike the failure codes, yet the mode is not in effect; compare with
// DISP_CHANGE_SUCCESSFUL instead of testing for a negative result.
#define DISP_CHANGE_RESTART 1
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)
#define DISP_CHANGE_NOTUPDATED (-3)
#define DISP_CHANGE_BADFLAGS (-4)
#define DISP_CHANGE_BADPARAM (-5)
// Becomes 0xFFFFFFFF, far outside the mode indices, which count up from 0 until
// EnumDisplaySettingsA returns FALSE.
#define ENUM_CURRENT_SETTINGS ((DWORD)-1)
#define ENUM_REGISTRY_SETTINGS ((DWORD)-2)

// Window classes and windows.
KGRAPI WORD RegisterClassA(const WNDCLASSA* wc);
KGRAPI WORD RegisterClassExA(const WNDCLASSEXA* wc);
KGRAPI BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
// Sends WM_NCCREATE and WM_CREATE before it returns, so the window procedure runs while the caller
// does not yet have the handle. Refusing either message makes the result null.
KGRAPI HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
KGRAPI BOOL DestroyWindow(HWND window);
KGRAPI BOOL IsWindow(HWND window);
// The screen's device context (window null; a window gives null): it answers
// device queries such as GetSystemPaletteEntries and draws nothing. ReleaseDC
// gives 1 when it released a DC from GetDC.
KGRAPI HDC GetDC(HWND window);
KGRAPI int ReleaseDC(HWND window, HDC dc);
KGRAPI BOOL IsWindowVisible(HWND window);
KGRAPI HWND GetParent(HWND window);
KGRAPI LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Used when a window procedure has been replaced: the new one passes messages it does not handle
// to the old one, as returned by SetWindowLongPtrA.
KGRAPI LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
KGRAPI BOOL SetWindowTextA(HWND window, LPCSTR text);
KGRAPI int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize);
KGRAPI int GetWindowTextLengthA(HWND window);
// LONG has 32 bits here, so a pointer or a window procedure does not fit; those need
// GetWindowLongPtrA and SetWindowLongPtrA.
KGRAPI LONG GetWindowLongA(HWND window, int index);
KGRAPI LONG SetWindowLongA(HWND window, int index, LONG value);
KGRAPI LONG_PTR GetWindowLongPtrA(HWND window, int index);
KGRAPI LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
KGRAPI BOOL GetWindowRect(HWND window, LPRECT rect);
// Client coordinates, so left and top are 0 and right and bottom are the size; GetWindowRect
// answers in screen coordinates and includes the frame.
KGRAPI BOOL GetClientRect(HWND window, LPRECT rect);
KGRAPI BOOL ClientToScreen(HWND window, LPPOINT point);
KGRAPI BOOL ScreenToClient(HWND window, LPPOINT point);
// Turns a wanted client rectangle into the window rectangle around it, so left and top usually
// move outwards. Pass right minus left and bottom minus top as the size when creating the window.
KGRAPI BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu);
KGRAPI BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
KGRAPI BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
KGRAPI BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
KGRAPI BOOL ShowWindow(HWND window, int command);
KGRAPI BOOL UpdateWindow(HWND window);
KGRAPI HWND SetActiveWindow(HWND window);
KGRAPI HWND GetActiveWindow();
KGRAPI BOOL SetForegroundWindow(HWND window);
KGRAPI HWND GetForegroundWindow();
KGRAPI HWND SetFocus(HWND window);
KGRAPI HWND GetFocus();
KGRAPI HWND GetDesktopWindow();
// The visible window under a screen point, child windows included (null: none).
KGRAPI HWND WindowFromPoint(POINT point);

// Invalidation and painting.
KGRAPI BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
KGRAPI BOOL ValidateRect(HWND window, LPCRECT rect);
KGRAPI BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Also validates the update region. A WM_PAINT handler that neither calls this nor ValidateRect
// leaves the region invalid, and WM_PAINT keeps coming.
KGRAPI HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
KGRAPI BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// Messages.
KGRAPI BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for a message, where PeekMessageA returns at once. The result is 0 for WM_QUIT and -1 on
// error, so a loop should test for > 0.
KGRAPI BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax);
// Posts the WM_CHAR that belongs to a WM_KEYDOWN, leaving the message itself unchanged; call it
// before DispatchMessageA.
KGRAPI BOOL TranslateMessage(const MSG* msg);
KGRAPI LRESULT DispatchMessageA(const MSG* msg);
KGRAPI BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
KGRAPI BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Returns after the window procedure has handled the message and gives its result, while
// PostMessageA only queues it. Pointers to local variables are therefore suitable for sending, not
// for posting.
KGRAPI LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
KGRAPI void PostQuitMessage(int exitCode);
KGRAPI DWORD GetCurrentThreadId();
KGRAPI DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);

// Message boxes never block: the text is recorded for the host and printed, and
// the answer is the box's default button (the first one unless MB_DEFBUTTONn
// names another).
KGRAPI int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

KGRAPI int GetSystemMetrics(int index);

// Display settings.
KGRAPI LONG ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD flags);
KGRAPI BOOL EnumDisplaySettingsA(LPCSTR deviceName, DWORD modeIndex, LPDEVMODEA mode);

// Rectangle functions with Windows semantics (right and bottom exclusive).
KGRAPI BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
KGRAPI BOOL SetRectEmpty(LPRECT rect);
KGRAPI BOOL CopyRect(LPRECT dst, LPCRECT src);
KGRAPI BOOL IsRectEmpty(LPCRECT rect);
// Without overlap dst becomes empty and the result is FALSE. Rectangles that merely touch, such as
// 0 to 10 and 10 to 20, do not overlap.
KGRAPI BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
KGRAPI BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);
// Cuts only where the rest is still a rectangle: (0,0,10,10) less (5,0,10,10) leaves (0,0,5,10),
// but less (5,5,10,10) it stays whole.
KGRAPI BOOL SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b);
KGRAPI BOOL OffsetRect(LPRECT rect, int dx, int dy);
// Moves both opposite sides, so the width grows by 2 * dx; negative values shrink it.
KGRAPI BOOL InflateRect(LPRECT rect, int dx, int dy);
// For a rectangle from 0 to 10, x = 0 and x = 9 are inside and x = 10 is not.
KGRAPI BOOL PtInRect(LPCRECT rect, POINT pt);
KGRAPI BOOL EqualRect(LPCRECT a, LPCRECT b);
