/*
 * Keeps the background in a single VisualStockEntry and passes each operation on to it. Create has
 * to succeed first; the other operations test for the surface before they touch the entry.
 */
#include "display/background_layer.h"

#include "imagestore/render_type.h"

int BackgroundLayer::Create(IDirectDraw4* dd, IDirectDrawSurface4* back) {
    if (!m_Entry.CreateCopyOf(dd, back)) return 0;
    SetColor(0);
    return 1;
}

int BackgroundLayer::RecreateIfLost(IDirectDraw4* dd, IDirectDrawSurface4* back) {
    // Having no surface counts as success here, since there is nothing to restore.
    if (!m_Entry.m_lpSurface) return 1;
    return m_Entry.RecreateIfLost(dd, back);
}

int BackgroundLayer::SetColor(DWORD value) {
    if (!m_Entry.m_lpSurface) return 0;
    return m_Entry.Clear(value);
}

int BackgroundLayer::SetVisual(VisualStockEntry* source) {
    if (!m_Entry.m_lpSurface || !source) return 0;
    return source->CopyWhole(m_Entry, 0, 0, 0);
}

int BackgroundLayer::LoadPicture(const char* fileName, const char* packName) {
    if (!m_Entry.m_lpSurface) return 0;
    return m_Entry.LoadPicture(fileName, packName, 0, 0);
}

int BackgroundLayer::Draw(IDirectDrawSurface4* surface, const RECT& rect) {
    if (!m_Entry.m_lpSurface) return 0;
    // Source and destination are the same rectangle, so the background is never shifted or scaled.
    return m_Entry.Blit(surface, rect, rect, 0, nullptr, RenderCopy);
}
