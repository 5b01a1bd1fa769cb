// COM start-up, counted per thread: the first successful call gives S_OK,
// nested calls S_FALSE, and each must be balanced by CoUninitialize.
#include <kgrwin/winkernel.h>

namespace {
thread_local int initCount = 0;
thread_local DWORD threadModel = 0;
}  // namespace

KGRAPI HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit) {
    if (reserved) return E_INVALIDARG;
    const DWORD model = coInit & COINIT_APARTMENTTHREADED;
    if (initCount > 0) {
        if (model != threadModel) return RPC_E_CHANGED_MODE;
        ++initCount;
        return S_FALSE;
    }
    threadModel = model;
    initCount = 1;
    return S_OK;
}

KGRAPI HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

KGRAPI void CoUninitialize() {
    if (initCount > 0) --initCount;
}
