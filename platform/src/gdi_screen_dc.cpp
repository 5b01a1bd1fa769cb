// The screen's device context (GetDC with no window). The platform draws on
// windows through DirectDraw only, so this DC has no pixels of its own: it is
// the device that GDI's device queries (the system palette) are asked on.
#include "gdi_dc.h"

using namespace kgr::platform;

KGRAPI HDC GetDC(HWND window) {
    if (window) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return CreateSurfaceDC(nullptr);
}

KGRAPI int ReleaseDC(HWND window, HDC dc) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    // Only DCs from GetDC: those of surfaces go back through their surface.
    const DeviceContext* context = LookupDC(dc);
    if (window || !context || context->surface) return 0;
    DestroySurfaceDC(dc, nullptr);
    return 1;
}
