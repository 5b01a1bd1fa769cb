// Colour values: what scripts pass as a colour (a pixel value of the display
// format, or a palette index in the 8-bit mode) and the GDI colours drawing
// needs. Both directions are asked of GDI itself through pixel (0, 0) of the
// back surface, so a value always means the pixel GDI draws for the colour;
// that pixel holds exactly what it held before each conversion.
#pragma once

#include <kgrwin/windows.h>

struct ViewState;

// The pixel value GDI draws for the colour; 0 without a back surface or below
// 16 bits per pixel, 0xFFFFFFFF when the back surface cannot be locked. The
// colour 0xFFFFFFFF (an unreadable GetPixel) writes nothing and gives the
// pixel value found at (0, 0).
DWORD ColorToPixel(ViewState& gs, COLORREF color);
// The GDI colour of a pixel value; 0 without a back surface or below 16 bits per pixel.
COLORREF PixelToColor(ViewState& gs, DWORD value);
// A script's colour value as a GDI colour: the palette entry in the 8-bit mode
// (black outside 0-255 or without a palette), else PixelToColor.
COLORREF ValueToColor(ViewState& gs, DWORD value);
