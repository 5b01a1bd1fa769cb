// The palette of the 8-bit display mode, taken from a bitmap file.
#pragma once

class GraphicsSystem;

// Replaces the display palette by one built from the bitmap file on disk and
// attaches it to the primary surface. Outside the 8-bit mode nothing changes
// and 0 is returned; any later failure leaves no palette. 1 on success.
int LoadPalette(GraphicsSystem& gs, const char* file);
