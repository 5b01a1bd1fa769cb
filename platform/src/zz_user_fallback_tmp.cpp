// TEMPORARY: weak stand-ins until the USER part of the library exists.
#include "platform_internal.h"

extern "C" __attribute__((weak, visibility("default"))) BOOL IsWindow(HWND) { return FALSE; }
namespace kgr::platform {
__attribute__((weak)) std::vector<RECT> VisibleClientRegion(HWND) { return {}; }
__attribute__((weak)) void SendToTopLevelWindows(UINT, WPARAM, LPARAM) {}
}  // namespace kgr::platform
