// The virtual display's private side: settings that surfaces and the screen
// buffer need beyond platform_internal.h. Call with the state lock held.
#pragma once

#include <cstdint>

#include "platform_internal.h"

namespace kgr::platform {

inline bool operator==(const DisplayMode& a, const DisplayMode& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

// The format a mode of the given depth has with or without 5-5-5 for 16 bits.
DDPIXELFORMAT PixelFormatFor(DWORD bitsPerPixel, bool rgb555);
// The 5-5-5 choice the next mode change will apply (EnumDisplayModes shows it).
bool Rgb555Setting();
// Snapshot of the offered modes.
std::vector<DisplayMode> OfferedModes();

// Video-memory budget shared by every DirectDraw object.
bool ReserveVideoMemory(std::uint64_t bytes);
void ReturnVideoMemory(std::uint64_t bytes);
std::uint64_t FreeVideoMemory();

}  // namespace kgr::platform
