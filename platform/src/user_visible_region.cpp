// The parts of a client area the screen shows: cut to the screen and to every
// parent's client area, less the children of a WS_CLIPCHILDREN window, the
// higher siblings of WS_CLIPSIBLINGS windows, and every visible top-level
// window above the window's own top-level window.
#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Windows above `handle` among its siblings, lock held.
std::vector<HWND> HigherSiblings(const Window& w) {
    const Window* parent = Find(w.parent);
    const auto& order = parent ? parent->children : TopLevelOrder();
    std::vector<HWND> higher;
    bool seen = false;
    for (HWND h : order) {
        if (seen) higher.push_back(h);
        if (h == w.handle) seen = true;
    }
    return higher;
}

}  // namespace

}  // namespace kgr::platform::user

namespace kgr::platform {

using namespace user;

std::vector<RECT> VisibleClientRegion(HWND window) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = Find(window);
    if (!w || w->destroying || !IsVisibleOnScreen(*w)) return {};
    Region region{Intersect(w->client, ScreenRect())};
    if (RectEmpty(region.front())) return {};
    if (w->style & WS_CLIPCHILDREN) {
        for (HWND c : w->children) {
            const Window* child = Find(c);
            if (child && (child->style & WS_VISIBLE)) RegionSubtract(region, child->window);
        }
    }
    for (const Window* level = w; level && !region.empty(); level = Find(level->parent)) {
        if (level != w) RegionIntersect(region, level->client);
        // Top-level windows always clip each other; children only with WS_CLIPSIBLINGS.
        if (level->parent && !(level->style & WS_CLIPSIBLINGS)) continue;
        for (HWND h : HigherSiblings(*level)) {
            const Window* above = Find(h);
            if (above && !above->destroying && (above->style & WS_VISIBLE)) RegionSubtract(region, above->window);
        }
    }
    return region;
}

}  // namespace kgr::platform

KGRAPI UINT kgrGetVisibleClientRegion(HWND window, RECT* rects, UINT capacity) {
    const std::vector<RECT> region = kgr::platform::VisibleClientRegion(window);
    for (UINT i = 0; rects && i < capacity && i < region.size(); ++i) rects[i] = region[i];
    return static_cast<UINT>(region.size());
}
