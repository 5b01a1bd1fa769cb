// The picture under all sprite planes: a virtual screen of its own, as large
// as the back surface once the view exists. Nothing here marks the screen for
// composition: a new background shows where the next composition redraws.
#pragma once

#include <kgrwin/windows.h>

#include "imagestore/visual_stock_entry.h"

class BackgroundLayer {
public:
    BackgroundLayer() = default;
    ~BackgroundLayer() { Release(); }
    BackgroundLayer(const BackgroundLayer&) = delete;
    BackgroundLayer& operator=(const BackgroundLayer&) = delete;

    // Results: 1 success, 0 failure. Every operation but Create does nothing
    // and gives 0 while the background has no surface.

    // A system-memory copy of the back surface, then black (pixel value 0).
    int Create(IDirectDraw4* dd, IDirectDrawSurface4* back);
    void Release() { m_Entry.Release(); }
    // After a display change: a surface that cannot be restored in the new
    // mode is made again (black, or its picture file redrawn). 1 without a surface.
    int RecreateIfLost(IDirectDraw4* dd, IDirectDrawSurface4* back);
    // The whole background takes the raw pixel value.
    int SetColor(DWORD value);
    // The whole virtual screen copied unkeyed to the top-left corner; what it
    // does not cover keeps its pixels. Null source: 0.
    int SetVisual(VisualStockEntry* source);
    // The picture drawn at (0, 0) and remembered for redrawing after a loss;
    // packName null or empty: a disk file.
    int LoadPicture(const char* fileName, const char* packName);
    // The rectangle of the background copied to the same place of the surface.
    int Draw(IDirectDrawSurface4* surface, const RECT& rect);

    VisualStockEntry m_Entry;
};
