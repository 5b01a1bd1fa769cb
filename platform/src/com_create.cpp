// CoCreateInstance over the classes the platform serves in process.
#include "media_factories.h"

// Creates the multimedia stream or filter graph object for its class id, clearing the caller's
// pointer before any other check can fail, and converts wide file names to the ANSI code page.
KGRAPI HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
    if (clsid == CLSID_AMMultiMediaStream) return kgr::platform::CreateMultiMediaStream(iid, object);
    if (clsid == CLSID_FilterGraph) return kgr::platform::CreateFilterGraph(iid, object);
    return REGDB_E_CLASSNOTREG;
}

namespace kgr::platform {

bool NarrowFileName(LPCWSTR wide, std::string* name) {
    if (!wide) return false;
    char bytes[4 * MAX_PATH];
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, -1, bytes, sizeof bytes, nullptr, nullptr);
    // The count includes the terminator, so 1 means an empty name and 0 a failed conversion.
    if (n <= 1) return false;
    *name = bytes;
    return true;
}

}  // namespace kgr::platform
