// GDI: colours, device contexts on surfaces, bitmaps and palette entries.
#pragma once

#include "wintypes.h"

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c)&0xff))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xff))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xff))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define CLR_INVALID 0xFFFFFFFF

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
using LPPALETTEENTRY = PALETTEENTRY*;
#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

// Bitmap headers as stored in a Windows bitmap file (packed, little-endian).
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "file header is 14 bytes on disk");

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "info header is 40 bytes on disk");

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
using LPBITMAPINFO = BITMAPINFO*;

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// Raster operations and background modes.
#define SRCCOPY 0x00CC0020
#define TRANSPARENT 1
#define OPAQUE 2

// Pen styles (solid and null pens are drawn; the others draw as solid).
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8

// Device contexts of surfaces come from IDirectDrawSurface4::GetDC. A DC starts
// with the white brush, the black pen and the current position (0, 0) selected.
KGRAPI COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
KGRAPI COLORREF GetPixel(HDC dc, int x, int y);
KGRAPI int SetBkMode(HDC dc, int mode);
KGRAPI COLORREF SetTextColor(HDC dc, COLORREF color);
KGRAPI COLORREF SetBkColor(HDC dc, COLORREF color);
KGRAPI HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
KGRAPI BOOL DeleteObject(HGDIOBJ object);
KGRAPI HGDIOBJ GetStockObject(int object);
KGRAPI HBRUSH CreateSolidBrush(COLORREF color);
KGRAPI HPEN CreatePen(int style, int width, COLORREF color);
KGRAPI int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A frame one pixel wide just inside the rectangle.
KGRAPI int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
KGRAPI BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// A line from the current position with the selected pen; the end point is
// left out and becomes the current position.
KGRAPI BOOL LineTo(HDC dc, int x, int y);

// Draws a device-independent bitmap (any Windows kind: 1, 4, 8, 16, 24, 32 bits,
// RGB, RLE4, RLE8, bit fields, bottom-up or top-down) into the DC's surface,
// converted to its pixel format. Returns the number of scan lines drawn, 0 on failure.
KGRAPI int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// The system palette of the 8-bit display, asked on a device context (the
// screen's from GetDC(nullptr), or a surface's); 0 without one.
KGRAPI UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries);

// ---- Fonts and text -------------------------------------------------------
// Fonts are matched by face name (Shift-JIS bytes) against the installed
// faces; a name that cannot be matched still gives a font, the nearest one.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_EXTRALIGHT 200
#define FW_ULTRALIGHT FW_EXTRALIGHT
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_REGULAR FW_NORMAL
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_DEMIBOLD FW_SEMIBOLD
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_ULTRABOLD FW_EXTRABOLD
#define FW_HEAVY 900
#define FW_BLACK FW_HEAVY

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define SHIFTJIS_CHARSET 128
#define HANGUL_CHARSET 129
#define GB2312_CHARSET 134
#define CHINESEBIG5_CHARSET 136
#define OEM_CHARSET 255

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define OUT_CHARACTER_PRECIS 2
#define OUT_STROKE_PRECIS 3
#define OUT_TT_PRECIS 4
#define OUT_DEVICE_PRECIS 5
#define OUT_RASTER_PRECIS 6
#define OUT_TT_ONLY_PRECIS 7
#define OUT_OUTLINE_PRECIS 8

#define CLIP_DEFAULT_PRECIS 0
#define CLIP_CHARACTER_PRECIS 1
#define CLIP_STROKE_PRECIS 2

// DEFAULT_QUALITY follows the platform's font smoothing setting;
// NONANTIALIASED_QUALITY never smooths, ANTIALIASED/CLEARTYPE_QUALITY always do.
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50

// DrawTextA formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using LPTEXTMETRICA = TEXTMETRICA*;

// height < 0: character (em) height in pixels; > 0: cell height (ascent +
// descent); 0: the default size. width 0: the face's own proportions.
// Escapement and orientation are accepted and ignored (text is horizontal).
KGRAPI HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                         DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
// Text in Shift-JIS bytes; count -1: up to the terminating zero. Returns the
// height of the text (with DT_VCENTER or DT_BOTTOM on a single line: the offset
// from the rectangle's top to the bottom of the text), 0 on failure.
KGRAPI int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
// The text on one line in the DC's font; cy is the font's cell height.
KGRAPI BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
// Draws one line with its cell's top-left corner at (x, y).
KGRAPI BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
KGRAPI BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
// The face name of the installed face the DC's font was matched to (Shift-JIS).
// Returns the length copied without the zero.
KGRAPI int GetTextFaceA(HDC dc, int count, LPSTR faceName);
