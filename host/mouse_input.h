// Mouse input as a user gives it: a message at a client point of the host
// window goes to the window under that point (a child window, such as a
// movie's video window, included), in that window's client coordinates.
#pragma once

#include <kgrwin/windows.h>

namespace kgr::host {

// message is one of 0x200 to 0x209; the result of PostMessageA.
BOOL PostMouseInput(HWND host, UINT message, WPARAM wParam, int x, int y);

}  // namespace kgr::host
