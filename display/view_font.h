// The font text is drawn with on virtual screens.
#pragma once

#include <kgrwin/windows.h>

class ViewFont {
public:
    ViewFont() = default;
    ~ViewFont() { Release(); }
    ViewFont(const ViewFont&) = delete;
    ViewFont& operator=(const ViewFont&) = delete;

    // Replaces the font by a Shift-JIS one of this face, height, weight and
    // italic flag, passed to GDI unchanged (a negative height asks for a
    // character height, a positive one for a cell height; weight 0 is the
    // default, 700 bold). 1 when a font was made; on 0 there is none.
    int Create(const char* face, int height, int weight, int italic);
    // Deletes the current font, if any.
    void Release();

    HFONT m_hFont = nullptr;
};
