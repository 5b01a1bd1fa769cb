// The Windows build's stand-in for the platform's <kgrwin/ddraw.h>: DirectDraw itself.
#pragma once

#include <windows.h>
#include <ddraw.h>
