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

// The system palette of the 8-bit display.
KGRAPI UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries);
