// Millisecond clocks: a monotonic count since the platform was loaded, cut to
// 32 bits so that it wraps at 2^32 as the Windows counters do.
#include <atomic>
#include <chrono>
#include <thread>

#include <kgrwin/winkernel.h>

namespace {

using Clock = std::chrono::steady_clock;

// The first use starts the count, even during another library's static start-up.
Clock::time_point Start() {
    static const Clock::time_point start = Clock::now();
    return start;
}
[[maybe_unused]] const Clock::time_point startAtLoad = Start();
// Added to the count; lets tests put the clock just before the wrap.
std::atomic<std::uint32_t> offset{0};

std::uint64_t ElapsedMilliseconds() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Start()).count());
}

}  // namespace

namespace kgr::platform {

// Makes timeGetTime return `now` at this instant and count on from there.
__attribute__((visibility("default"))) void SetTimeForTesting(DWORD now) {
    offset.store(static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(ElapsedMilliseconds())));
}

}  // namespace kgr::platform

KGRAPI DWORD timeGetTime() { return static_cast<DWORD>(ElapsedMilliseconds() + offset.load()); }

KGRAPI DWORD GetTickCount() { return timeGetTime(); }

KGRAPI void Sleep(DWORD milliseconds) {
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
