// The Windows build's stand-in for the platform's own calls that the module
// and the utility library use. There is no platform layer on Windows: each
// DLL carries these (windows/src/kgr_files.cpp, kgr_limits.cpp), not exported.
#pragma once

#include <windows.h>

// Files by name: only a regular file is handed on (GetFileType), in binary
// mode. KGR_FILE_READ opens an existing one, KGR_FILE_WRITE creates or
// empties one. Gives a C runtime descriptor for _close, or -1 with errno set.
#define KGR_FILE_READ 0
#define KGR_FILE_WRITE 1
extern "C" int kgrOpenFile(LPCSTR path, UINT mode);

// The largest picture the module loads, in pixels: 64 Mi, or the setting
// KGR_MAX_PICTURE_PIXELS as on Linux.
extern "C" DWORD kgrGetMaxPicturePixels();
