// The one module-wide object: the host window, the view rectangles, the
// DirectDraw objects and every manager of the module, owned by value.
#pragma once

#include <kgrwin/windows.h>

#include "animation/animation_manager.h"
#include "animation/vad_slot.h"
#include "display/dirty_region.h"
#include "display/screen_compositor.h"
#include "display/view_font.h"
#include "display/view_state.h"
#include "imagestore/visual_stock.h"
#include "video/graph_movie.h"
#include "video/stream_movie.h"

inline constexpr int kVisualStockSize = 1024;
inline constexpr int kAnimationSlotCount = 10;

// The view's fields (m_hWnd … m_ddpf) are those of its ViewState base.
class GraphicsSystem : public ViewState {
public:
    GraphicsSystem();
    virtual ~GraphicsSystem();
    GraphicsSystem(const GraphicsSystem&) = delete;
    GraphicsSystem& operator=(const GraphicsSystem&) = delete;

    // Surfaces and the DirectDraw object (graphics_system.cpp). 1 success, 0 failure.
    int InitDirectDraw();
    int CreateSurfaces(int width, int height, int bits);
    int CreatePrimaryAndBack();
    int RecreateSurfaces();
    void ReleaseDirectDraw();
    int ClearSurface(IDirectDrawSurface4* surface, DWORD value);
    int SetUpView();
    int AttachSurfaces();
    // After a failed creation: the members let go of every copy of the surfaces
    // and of the DirectDraw object, the virtual screens and the background are
    // emptied, and the surfaces and the DirectDraw object are released.
    void DropView();

    // Composition and presentation (frame_presentation.cpp).
    int ComposeDirty();
    int RecomposeAll();
    int FlushDirty();
    int IdleUpdate();
    void SetDisplayArea(int x, int y, int width, int height);
    // rect null: the display rectangle.
    int Present(const RECT* rect);

    // The view window and screen modes (view_create.cpp, screen_mode.cpp,
    // window_fit.cpp). 1 success, 0 failure.
    int CreateView(const char* title, int width, int height, DWORD modeWord);
    // mode 1 windowed, 2 full screen; recreate non-zero rebuilds the surfaces.
    int SetScreenMode(int mode, int recreate);
    // -1 keeps the current screen width, height, or m_nColorBits.
    int ChangeDisplayMode(int width, int height, int bits);
    // Makes the window's client area width x height and pins the window to that size.
    void FitWindowToClient(HWND window, int width, int height);
    void CentreWindow();

    // Members: built in this order, destroyed in the reverse one.
    VisualStock m_VisualStock;
    ScreenCompositor m_Compositor;
    ViewFont m_Font;
    AnimationManager m_Animations;
    VadSlot m_VadSlots[kVadSlotCount];
    StreamMovie m_StreamMovie;
    GraphMovie m_GraphMovie;
    DirtyRegion m_DirtyRegion;

private:
    void ReleaseSurfaces();
};
