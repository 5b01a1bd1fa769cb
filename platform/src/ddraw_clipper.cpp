// Clippers: a window's visible client area as the region blits may write.
#include "ddraw_clipper.h"

#include <mutex>

#include "platform_internal.h"

namespace kgr::platform {
namespace {

// Tracks the visible client region of a window and cuts it to a surface for the blits. SetHWnd
// records the region as a baseline, IsClipListChanged compares against it and replaces it, and
// ClipRects queries the region afresh without touching the baseline. The methods that use the
// members directly take the state lock, except ClipRects, which BltCore calls with the lock held.
bool SameRegion(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!EqualRect(&a[i], &b[i])) return false;
    return true;
}

}  // namespace

ClipperImpl* AsClipper(IDirectDrawClipper* clipper) { return dynamic_cast<ClipperImpl*>(clipper); }

HRESULT ClipperImpl::SetHWnd(DWORD, HWND window) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    if (window && !IsWindow(window)) return DDERR_INVALIDPARAMS;
    window_ = window;
    lastRegion_ = window ? VisibleClientRegion(window) : std::vector<RECT>{};
    return DD_OK;
}

HRESULT ClipperImpl::GetHWnd(HWND* window) {
    if (!window) return DDERR_INVALIDPARAMS;
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    *window = window_;
    return DD_OK;
}

HRESULT ClipperImpl::IsClipListChanged(BOOL* changed) {
    if (!changed) return DDERR_INVALIDPARAMS;
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    std::vector<RECT> now = window_ ? VisibleClientRegion(window_) : std::vector<RECT>{};
    *changed = SameRegion(now, lastRegion_) ? FALSE : TRUE;
    // The new region becomes the baseline, so a change is reported once.
    lastRegion_ = std::move(now);
    return DD_OK;
}

std::vector<RECT> ClipperImpl::ClipRects(const RECT& bounds) const {
    std::vector<RECT> out;
    if (!window_) {
        // With no window set, the whole surface may be written.
        out.push_back(bounds);
        return out;
    }
    for (const RECT& r : VisibleClientRegion(window_)) {
        RECT cut;
        if (IntersectRect(&cut, &r, &bounds)) out.push_back(cut);
    }
    return out;
}

}  // namespace kgr::platform
