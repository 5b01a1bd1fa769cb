// Reference counting shared by the DirectDraw objects.
#pragma once

#include <atomic>

#include <kgrwin/ddraw.h>

namespace kgr::platform {

class RefCount {
public:
    ULONG Add() { return count_.fetch_add(1, std::memory_order_relaxed) + 1; }
    // The new count; 0 means the object is to be freed. Releasing at 0 stays at 0.
    ULONG Drop() {
        ULONG old = count_.load(std::memory_order_relaxed);
        while (old != 0 && !count_.compare_exchange_weak(old, old - 1, std::memory_order_acq_rel)) {
        }
        return old == 0 ? 0 : old - 1;
    }

private:
    std::atomic<ULONG> count_{1};
};

}  // namespace kgr::platform
