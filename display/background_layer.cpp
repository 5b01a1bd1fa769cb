#include "display/background_layer.h"

int BackgroundLayer::Draw(IDirectDrawSurface4* surface, const RECT& rect) {
    if (!m_Entry.m_lpSurface || !surface || IsRectEmpty(&rect)) return 0;
    // The background gets its picture from the view's creation and is copied
    // through the blit dispatcher; neither exists in this build yet, so an
    // entry with a surface cannot occur here.
    return 0;
}
