// Composition of the changed area into the back surface and its copy onto the window.
#include "display/graphics_system.h"

#include <algorithm>
#include <climits>

int GraphicsSystem::ComposeDirty() {
    m_DirtyRegion.SetBounds(m_rcDisplay);
    m_Compositor.Compose(m_DirtyRegion, m_rcDisplay, m_lpBack);
    return 1;
}

int GraphicsSystem::RecomposeAll() {
    m_DirtyRegion.SetBounds(m_rcDisplay);
    m_Compositor.RedrawAll(1, m_rcDisplay, m_lpBack);
    m_DirtyRegion.Add(m_rcDisplay);
    return 1;
}

int GraphicsSystem::FlushDirty() {
    RECT r = m_DirtyRegion.m_rcDirty;
    m_Animations.Update(r);
    if (!IsRectEmpty(&r))
        Present(&r);
    else
        m_StreamMovie.DrawInto(m_lpBack);
    m_DirtyRegion.Clear();
    return 1;
}

int GraphicsSystem::IdleUpdate() {
    // The chip sequences change what is pending; the next composition draws them.
    StepVadSlots(m_VadSlots, kVadSlotCount, &m_Compositor, m_Compositor.m_Pending);
    FlushDirty();
    return 1;
}

void GraphicsSystem::SetDisplayArea(int x, int y, int width, int height) {
    // Taken as given; a far-off sum wraps as 32-bit arithmetic does instead of overflowing.
    const auto wrapped = [](int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); };
    SetRect(&m_rcDisplay, x, y, wrapped(x, width), wrapped(y, height));
}

int GraphicsSystem::Present(const RECT* rect) {
    if (!m_lpPrimary) return 1;
    RECT r;
    if (!IntersectRect(&r, rect ? rect : &m_rcDisplay, &m_rcDisplay)) return 1;  // nothing to copy
    POINT p{r.left, r.top};
    ClientToScreen(m_hWnd, &p);
    // A display area may span the whole int range: the sizes are taken in 64
    // bits and the far corner stops at the end of the range.
    const auto farCorner = [](LONG origin, LONG from, LONG to) {
        return LONG(std::clamp<long long>((long long)origin + ((long long)to - from), INT_MIN, INT_MAX));
    };
    RECT screen{p.x, p.y, farCorner(p.x, r.left, r.right), farCorner(p.y, r.top, r.bottom)};
    m_StreamMovie.DrawInto(m_lpBack);
    RECT animated = r;
    m_Animations.UpdateOn(animated, m_lpBack);
    HRESULT hr = m_lpPrimary->Blt(&screen, m_lpBack, &r, DDBLT_WAIT, nullptr);
    if (hr == DDERR_SURFACELOST) {
        if (m_lpPrimary->Restore() != DD_OK) return 0;
        hr = m_lpPrimary->Blt(&screen, m_lpBack, &r, DDBLT_WAIT, nullptr);
    }
    return hr == DD_OK ? 1 : 0;
}
