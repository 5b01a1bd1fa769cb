// What the subsystems below the graphics system ask of it: each declares the
// accessor it needs in its own header, and the GraphicsSystem that owns the
// object answers here, so no subsystem includes the graphics system.
#include "display/graphics_system.h"
#include "plugin/module_state.h"

HWND HostWindow() { return g_pGraphicsSystem ? g_pGraphicsSystem->m_hWnd : nullptr; }

ViewState* CurrentView() { return g_pGraphicsSystem; }

HFONT CurrentViewFont() { return g_pGraphicsSystem ? g_pGraphicsSystem->m_Font.m_hFont : nullptr; }

VisualStock* CurrentVisualStock() { return g_pGraphicsSystem ? &g_pGraphicsSystem->m_VisualStock : nullptr; }

AnimationManager* CurrentAnimations() { return g_pGraphicsSystem ? &g_pGraphicsSystem->m_Animations : nullptr; }

VadSlot* CurrentVadSlots() { return g_pGraphicsSystem ? g_pGraphicsSystem->m_VadSlots : nullptr; }

SpriteScene* CurrentSpriteScene() { return g_pGraphicsSystem ? &g_pGraphicsSystem->m_Compositor : nullptr; }

StreamMovie* CurrentStreamMovie() { return g_pGraphicsSystem ? &g_pGraphicsSystem->m_StreamMovie : nullptr; }

GraphMovie* CurrentGraphMovie() { return g_pGraphicsSystem ? &g_pGraphicsSystem->m_GraphMovie : nullptr; }

void MarkViewDirty(const RECT& rect) {
    if (!g_pGraphicsSystem) return;
    g_pGraphicsSystem->m_DirtyRegion.Add(rect);
    g_pGraphicsSystem->m_Compositor.AddDirty(rect);
}
