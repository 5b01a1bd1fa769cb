// The one lock of the platform's shared state.
#include "platform_internal.h"

namespace kgr::platform {

std::recursive_mutex& StateLock() {
    // Never destroyed: threads that end after main() returns still take it.
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

}  // namespace kgr::platform
