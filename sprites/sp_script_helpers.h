// Small pieces shared by the sp script functions.
#pragma once

#include <cstdint>

#include <kgrwin/windows.h>

namespace sp_script {

// a + b as the 32-bit arithmetic of the script's integers gives it: wrapping,
// never overflowing.
inline LONG WrapAdd(int a, int b) {
    return static_cast<LONG>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// (x, y, x + width, y + height).
inline RECT RectOfSize(int x, int y, int width, int height) {
    return RECT{x, y, WrapAdd(x, width), WrapAdd(y, height)};
}

// right - left (or bottom - top) with the same wrapping.
inline int WrapSpan(LONG low, LONG high) {
    return static_cast<int>(static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low));
}

}  // namespace sp_script
