// The screen memory of the current display mode, its change counter and hook.
#include "screen_buffer.h"

#include <atomic>
#include <mutex>
#include <new>

#include "pixel_format.h"

namespace kgr::platform {
namespace {

// Holds one shared screen allocation, built on demand for the display mode in force, with a change
// counter and an optional callback. ResetScreenBuffer drops only the reference kept here, so
// holders of the old shared_ptr still have valid memory. StateLock guards the buffer, while the
// counter is atomic. NotifyScreenChanged raises the counter before it calls the hook.
std::shared_ptr<ScreenBuffer>& Current() {
    static std::shared_ptr<ScreenBuffer> buffer;
    return buffer;
}

std::atomic<DWORD>& Version() {
    static std::atomic<DWORD> version{0};
    return version;
}

// The hook has its own lock: it is read on every change, from any drawing thread,
// and called with no lock held.
struct Hook {
    std::mutex mutex;
    KGR_SCREENHOOK hook = nullptr;
    void* user = nullptr;
};

Hook& ScreenHook() {
    static Hook hook;
    return hook;
}

}  // namespace

std::shared_ptr<ScreenBuffer> CurrentScreenBuffer() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    std::shared_ptr<ScreenBuffer>& current = Current();
    if (!current) {
        auto buffer = std::make_shared<ScreenBuffer>();
        buffer->mode = CurrentDisplayMode();
        buffer->format = DisplayPixelFormat();
        // Rows are padded to a multiple of 4 bytes: 3 pixels of 3 bytes take 9, rounded up to 12.
        buffer->pitch = LONG((buffer->mode.width * BytesPerPixel(buffer->format) + 3) & ~3u);
        std::size_t size = std::size_t(buffer->pitch) * buffer->mode.height;
        buffer->bits.reset(new (std::nothrow) BYTE[size]());
        // Current() is still empty here, so a later call tries the allocation again.
        if (!buffer->bits) return nullptr;
        current = std::move(buffer);
    }
    return current;
}

void ResetScreenBuffer() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Current().reset();
}

void NotifyScreenChanged(const RECT* changed) {
    Version().fetch_add(1, std::memory_order_relaxed);
    KGR_SCREENHOOK hook;
    void* user;
    {
        // Function and user pointer are copied under one lock so they belong together; releasing
        // it before the call lets the hook call kgrSetScreenHook without deadlock.
        Hook& h = ScreenHook();
        std::lock_guard<std::mutex> lock(h.mutex);
        hook = h.hook;
        user = h.user;
    }
    if (hook) hook(user, changed);
}

}  // namespace kgr::platform

using namespace kgr::platform;

KGRAPI DWORD kgrGetScreenVersion() { return Version().load(std::memory_order_relaxed); }

KGRAPI void kgrSetScreenHook(KGR_SCREENHOOK hook, void* user) {
    Hook& h = ScreenHook();
    std::lock_guard<std::mutex> lock(h.mutex);
    h.hook = hook;
    h.user = user;
}
