// Millisecond clocks: a monotonic count since the platform was loaded, cut to
// 32 bits so that it wraps at 2^32 as the Windows counters do. A stepped clock
// can stand in for real time (KGR_CLOCK=stepped or kgrSetClockMode): each read
// moves it on by 1 ms and only kgrAdvanceClock moves it further, so timed
// behaviour runs the same on a slow machine as on a fast one.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <kgrwin/kgrplatform.h>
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

DWORD RealNow() { return static_cast<DWORD>(ElapsedMilliseconds() + offset.load()); }

// The stepped clock's next reading.
std::atomic<std::uint32_t> steppedNow{0};

// The mode, from KGR_CLOCK at first use; a stepped clock starts at the real reading.
std::atomic<DWORD>& Mode() {
    static std::atomic<DWORD> mode{[] {
        const char* text = std::getenv("KGR_CLOCK");
        if (!text || std::strcmp(text, "stepped") != 0) return DWORD(KGR_CLOCK_REAL);
        steppedNow.store(RealNow());
        return DWORD(KGR_CLOCK_STEPPED);
    }()};
    return mode;
}

bool Stepped() { return Mode().load() == KGR_CLOCK_STEPPED; }

}  // namespace

namespace kgr::platform {

// Makes timeGetTime return `now` at this instant and count on from there.
__attribute__((visibility("default"))) void SetTimeForTesting(DWORD now) {
    offset.store(static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(ElapsedMilliseconds())));
    steppedNow.store(now);
}

}  // namespace kgr::platform

KGRAPI DWORD timeGetTime() { return Stepped() ? steppedNow.fetch_add(1) : RealNow(); }

// The clock that takes over goes on from the reading of the one it replaces.
KGRAPI BOOL kgrSetClockMode(DWORD mode) {
    if (mode != KGR_CLOCK_REAL && mode != KGR_CLOCK_STEPPED) return FALSE;
    std::atomic<DWORD>& current = Mode();
    if (current.load() == mode) return TRUE;
    if (mode == KGR_CLOCK_STEPPED) {
        steppedNow.store(RealNow());
    } else {
        offset.store(static_cast<std::uint32_t>(steppedNow.load() - static_cast<std::uint32_t>(ElapsedMilliseconds())));
    }
    current.store(mode);
    return TRUE;
}

KGRAPI DWORD kgrGetClockMode() { return Mode().load(); }

KGRAPI BOOL kgrAdvanceClock(DWORD milliseconds) {
    if (!Stepped()) return FALSE;
    steppedNow.fetch_add(milliseconds);
    return TRUE;
}

KGRAPI DWORD GetTickCount() { return timeGetTime(); }

KGRAPI void Sleep(DWORD milliseconds) {
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
