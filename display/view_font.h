// The font text is drawn with on virtual screens.
#pragma once

#include <kgrwin/windows.h>

class ViewFont {
public:
    ViewFont() = default;
    ~ViewFont() { Release(); }
    ViewFont(const ViewFont&) = delete;
    ViewFont& operator=(const ViewFont&) = delete;

    // Deletes the current font, if any.
    void Release();

    HFONT m_hFont = nullptr;
};
