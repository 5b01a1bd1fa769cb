// The screen memory the primary surfaces map onto: one buffer for the current
// display mode. Primaries made under an earlier mode keep theirs alive.
#pragma once

#include <memory>

#include "platform_internal.h"

namespace kgr::platform {

struct ScreenBuffer {
    DisplayMode mode{};
    DDPIXELFORMAT format{};
    LONG pitch = 0;
    std::unique_ptr<BYTE[]> bits;
};

// The current mode's buffer, made (black) on first use after a mode change. Lock held.
std::shared_ptr<ScreenBuffer> CurrentScreenBuffer();
// The mode changed: the next CurrentScreenBuffer is a new black screen. Lock held.
void ResetScreenBuffer();

}  // namespace kgr::platform
