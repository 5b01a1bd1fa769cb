// The DirectShow filter graph: building a graph that plays a file.
#pragma once

#include "objbase.h"
#include "winbase.h"

using REFERENCE_TIME = LONGLONG;  // 100-nanosecond units
using REFTIME = double;           // seconds
using OAHWND = LONG_PTR;
using OAEVENT = LONG_PTR;
using OAFilterState = LONG;
using BSTR = WCHAR*;

// HRESULTs of the filter graph.
#define VFW_S_STATE_INTERMEDIATE ((HRESULT)0x00040237)
#define VFW_E_INVALIDMEDIATYPE ((HRESULT)0x80040200)
#define VFW_E_NOT_CONNECTED ((HRESULT)0x80040209)
#define VFW_E_CANNOT_RENDER ((HRESULT)0x80040218)
#define VFW_E_WRONG_STATE ((HRESULT)0x80040227)
#define VFW_E_UNKNOWN_FILE_TYPE ((HRESULT)0x80040240)
#define VFW_E_NOT_FOUND ((HRESULT)0x80040216)
#define VFW_E_NO_DISPLAY_PALETTE ((HRESULT)0x80040250)
#define HRESULT_FROM_WIN32_FILE_NOT_FOUND ((HRESULT)0x80070002)

struct IGraphBuilder : IUnknown {
    // Builds the graph that plays the file (its video and, if any, its sound).
    // The file must hold a video stream that can be decoded.
    virtual HRESULT STDMETHODCALLTYPE RenderFile(LPCWSTR file, LPCWSTR playList) = 0;
};

KGRAPI const CLSID CLSID_FilterGraph;
KGRAPI const IID IID_IGraphBuilder;
