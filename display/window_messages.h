// The host forwards its main window's messages here (through WndFunc): the
// view repaints from the back surface, keeps its size and survives display changes.
#pragma once

#include <kgrwin/windows.h>

// Without a GraphicsSystem every message is ignored. The result is not used.
int HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
