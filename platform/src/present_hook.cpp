// The present hook: what a host sees of each blit onto the primary surface.
#include <mutex>

#include <kgrwin/kgrplatform.h>

#include "platform_internal.h"

namespace kgr::platform {
namespace {

// Its own lock: read from any drawing thread, and called with no lock held.
struct PresentHook {
    std::mutex mutex;
    KGR_PRESENTHOOK hook = nullptr;
    void* user = nullptr;
};

PresentHook& Hook() {
    static PresentHook hook;
    return hook;
}

}  // namespace

void NotifyPresented(const RECT* changed) {
    KGR_PRESENTHOOK hook;
    void* user;
    {
        PresentHook& h = Hook();
        std::lock_guard<std::mutex> lock(h.mutex);
        hook = h.hook;
        user = h.user;
    }
    if (hook) hook(user, changed);
}

}  // namespace kgr::platform

KGRAPI void kgrSetPresentHook(KGR_PRESENTHOOK hook, void* user) {
    kgr::platform::PresentHook& h = kgr::platform::Hook();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.hook = hook;
    h.user = user;
}
