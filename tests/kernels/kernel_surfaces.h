// Small surfaces of every layout for the kernel tests, made on a DirectDraw
// object of their own, with raw pixel access through the shared pixel reader.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <kgrwin/windows.h>

#include "display/pixel_kernels.h"
#include "pixels.h"

namespace kgrtest {

enum class Fmt { Rgb565, Rgb555, Bgr24, Xrgb32, Pal8 };
const char* FmtName(Fmt f);
DDPIXELFORMAT MakeFormat(Fmt f);
// Channel values in the layout's own widths (5, 6 or 8 bits).
std::uint32_t Pack(Fmt f, std::uint32_t r, std::uint32_t g, std::uint32_t b);

// The kernel paths this processor and build have.
std::vector<KernelPath> AvailablePaths();

class KernelSurfaceTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    IDirectDrawSurface4* Make(Fmt f, int width, int height);
    static void Fill(IDirectDrawSurface4* s, std::uint32_t value);
    static void Set(IDirectDrawSurface4* s, int x, int y, std::uint32_t value);
    static std::uint32_t Get(IDirectDrawSurface4* s, int x, int y);
    // Every pixel, row by row.
    static std::vector<std::uint32_t> All(IDirectDrawSurface4* s);

    IDirectDraw4* m_dd = nullptr;
    std::vector<IDirectDrawSurface4*> m_surfaces;
    KernelPath m_savedPath{};
};

}  // namespace kgrtest
