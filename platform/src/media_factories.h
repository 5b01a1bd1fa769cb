// The media classes CoCreateInstance serves.
#pragma once

#include <string>

#include <kgrwin/windows.h>

namespace kgr::platform {

HRESULT CreateMultiMediaStream(REFIID iid, void** object);
HRESULT CreateFilterGraph(REFIID iid, void** object);

// A wide file name back to the bytes the program gave (the system code page
// passes bytes through); false when it does not fit.
bool NarrowFileName(LPCWSTR wide, std::string* name);

}  // namespace kgr::platform
