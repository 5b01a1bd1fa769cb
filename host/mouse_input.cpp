#include "mouse_input.h"

namespace kgr::host {

BOOL PostMouseInput(HWND host, UINT message, WPARAM wParam, int x, int y) {
    POINT p{x, y};
    ClientToScreen(host, &p);
    HWND target = WindowFromPoint(p);
    // Outside the host window's own windows (a button held while leaving it)
    // the host window keeps the input, as with a mouse capture.
    HWND walk = target;
    while (walk && walk != host) walk = GetParent(walk);
    if (!walk) target = host;
    ScreenToClient(target, &p);
    return PostMessageA(target, message, wParam, MAKELPARAM(p.x, p.y));
}

}  // namespace kgr::host
