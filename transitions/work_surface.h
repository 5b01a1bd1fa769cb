// Working surfaces of the transitions: system-memory copies of the back
// surface (the old picture before composition, the new one after it), each
// released when the transition returns, and the few blits they share.
#pragma once

#include <kgrwin/ddraw.h>

class GraphicsSystem;

namespace transitions {

// An off-screen surface made from the back surface's own description.
// 1 success; 0 after reporting (VisualStock, 2).
int CreateWorkSurface(GraphicsSystem& gs, IDirectDrawSurface4** out, int systemMemoryOnly);
// CreateWorkSurface, then the whole source blitted onto the whole copy.
int CopyToWorkSurface(GraphicsSystem& gs, IDirectDrawSurface4** out, IDirectDrawSurface4* source,
                      int systemMemoryOnly);
// The same with the given rectangles.
int CopyRectToWorkSurface(GraphicsSystem& gs, IDirectDrawSurface4** out, const RECT& destination,
                          IDirectDrawSurface4* source, const RECT& sourceRect, int systemMemoryOnly);

// Owns one working surface for the length of a transition.
class WorkSurface {
public:
    WorkSurface() = default;
    ~WorkSurface() { Release(); }
    WorkSurface(const WorkSurface&) = delete;
    WorkSurface& operator=(const WorkSurface&) = delete;

    // A copy of the whole back surface; false when it could not be made.
    bool CopyBack(GraphicsSystem& gs);
    // The back surface's `source` placed at `destination` of the copy.
    bool CopyBackRect(GraphicsSystem& gs, const RECT& destination, const RECT& source);
    void Release();
    IDirectDrawSurface4* Get() const { return m_lpSurface; }
    explicit operator bool() const { return m_lpSurface != nullptr; }

private:
    IDirectDrawSurface4* m_lpSurface = nullptr;
};

// One blit with the wait flag and no effects; sizes that differ scale. Empty
// rectangles draw nothing.
void BlitRect(IDirectDrawSurface4* dest, const RECT& destRect, IDirectDrawSurface4* source, const RECT& sourceRect);

// The back surface's rectangle (0, 0, width, height); empty without one.
RECT BackBounds(const GraphicsSystem& gs);
// The display area as far as it lies on the back surface: the kernels and the
// blits of the effects never reach past it.
RECT WorkArea(const GraphicsSystem& gs);

}  // namespace transitions
