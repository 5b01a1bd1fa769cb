// The timing of one transition step: t0 is read when the step begins, and the
// step ends by busy-waiting until timeGetTime is no longer below t0 + delay, so
// the delay is a minimum period, not a pause after the drawing. Nothing else
// runs while it waits.
#pragma once

#include <kgrwin/windows.h>

namespace transitions {

class StepTimer {
public:
    void Begin() { m_t0 = timeGetTime(); }
    // A delay of 0 or below never waits.
    void Wait(int delay) const {
        if (delay <= 0) return;
        const DWORD end = m_t0 + static_cast<DWORD>(delay);
        while (timeGetTime() < end) {
        }
    }

private:
    DWORD m_t0 = 0;
};

}  // namespace transitions
