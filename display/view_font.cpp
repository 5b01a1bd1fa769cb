#include "display/view_font.h"

void ViewFont::Release() {
    if (m_hFont) DeleteObject(m_hFont);
    m_hFont = nullptr;
}
