/*
 * Keeps at most one GDI font handle; Release also nulls it, so Create and the destructor can call
 * it whether or not a font exists.
 */
#include "display/view_font.h"

int ViewFont::Create(const char* face, int height, int weight, int italic) {
    Release();
    m_hFont = CreateFontA(height, 0, 0, 0, weight, static_cast<DWORD>(italic), 0, 0, SHIFTJIS_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                          face ? face : "");
    return m_hFont ? 1 : 0;
}

void ViewFont::Release() {
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = nullptr;
}
