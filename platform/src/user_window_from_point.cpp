// The window under a screen point: the topmost visible top-level window whose
// outer rectangle holds it, then down through its visible children, the highest
// first, as real mouse input finds its window.
#include <mutex>

#include "user_internal.h"

namespace kgr::platform::user {
namespace {

bool Holds(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

HWND Deepest(HWND handle, POINT p) {
    const Window* w = Find(handle);
    if (!w) return nullptr;
    if (!Holds(w->client, p)) return handle;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        const Window* c = Find(*it);
        if (c && (c->style & WS_VISIBLE) && !c->destroying && Holds(c->window, p)) return Deepest(*it, p);
    }
    return handle;
}

}  // namespace
}  // namespace kgr::platform::user

KGRAPI HWND WindowFromPoint(POINT point) {
    using namespace kgr::platform::user;
    std::lock_guard<std::recursive_mutex> lock(kgr::platform::StateLock());
    const auto& order = TopLevelOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const Window* w = Find(*it);
        if (w && (w->style & WS_VISIBLE) && !w->destroying && Holds(w->window, point)) return Deepest(*it, point);
    }
    return nullptr;
}
