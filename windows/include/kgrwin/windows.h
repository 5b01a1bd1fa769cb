// The Windows build's stand-in for the platform's <kgrwin/windows.h>: the
// module's code includes it, and here it is the real Windows headers.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the macros
#endif
#include <windows.h>
#include <mmsystem.h>  // timeGetTime

#include "ddraw.h"
#include "kgrplatform.h"

// The movies: multimedia streams (amstream) and the filter graph (DirectShow).
#include <amstream.h>
#include <ddstream.h>
#include <dshow.h>  // strmif.h, control.h, evcode.h, the class identifiers
#include <mmstream.h>
