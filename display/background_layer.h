// The picture under all sprite planes: a virtual screen of its own, as large
// as the back surface once the view exists.
#pragma once

#include <kgrwin/windows.h>

#include "imagestore/visual_stock_entry.h"

class BackgroundLayer {
public:
    BackgroundLayer() = default;
    ~BackgroundLayer() { Release(); }
    BackgroundLayer(const BackgroundLayer&) = delete;
    BackgroundLayer& operator=(const BackgroundLayer&) = delete;

    void Release() { m_Entry.Release(); }
    // Copies the rectangle of the background to the same place of the surface;
    // 0 while the background has no picture.
    int Draw(IDirectDrawSurface4* surface, const RECT& rect);

    VisualStockEntry m_Entry;
};
