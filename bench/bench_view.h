// A module view for the benchmarks: a host window on the platform's virtual
// display and a GraphicsSystem with its surfaces, 1024 virtual screens, the
// background and the sprite planes set up as vwCreate leaves them. Plus the
// pictures both the module and its peers draw, so they show the same pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <kgrwin/windows.h>

#include "display/graphics_system.h"

namespace kgrbench {

// Colours are 0x00RRGGBB. Sprite pictures use kKeyRgb for their transparent pixels.
inline constexpr std::uint32_t kKeyRgb = 0x00FF00FF;
using Picture = std::function<std::uint32_t(int x, int y)>;

// A smooth gradient with some texture, never the key colour.
std::uint32_t BackgroundRgb(int x, int y);
// A 64 x 64 sprite picture of one of a few looks: a striped disc on kKeyRgb.
std::uint32_t SpriteRgb(int look, int x, int y);

// The raw pixel of an RGB colour in a format given by its channel masks
// (channels cut to the mask's width, as GDI and SDL do for 16 bits).
std::uint32_t PixelOf(std::uint32_t rgb, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask);
std::uint32_t PixelOf(std::uint32_t rgb, const DDPIXELFORMAT& format);

// Fills a whole 16- or 32-bit surface with the picture. false if it cannot be locked.
bool FillSurface(IDirectDrawSurface4* surface, const Picture& picture);
// One pixel's raw value; 0xDEADBEEF when it cannot be read.
std::uint32_t ReadSurfacePixel(IDirectDrawSurface4* surface, int x, int y);

class ModuleView {
public:
    // A width x height view in 16 (5-6-5) or 32 bits on a display large
    // enough to show all of it; Ok() tells whether it was made.
    ModuleView(int width, int height, int bits);
    ~ModuleView();
    ModuleView(const ModuleView&) = delete;
    ModuleView& operator=(const ModuleView&) = delete;

    bool Ok() const { return m_ok; }
    GraphicsSystem& System() { return *m_gs; }
    SpritePlane& Plane(int plane) { return m_gs->m_Compositor.m_Planes[plane]; }
    std::uint32_t Pixel(std::uint32_t rgb) const { return PixelOf(rgb, m_gs->m_ddpf); }

    bool PaintBackground(const Picture& picture);
    // Virtual screen `index` made width x height (as vsCreate makes it) and
    // painted; keyed: its transparent colour is kKeyRgb (as vsMask sets it).
    VisualStockEntry* MakeVisual(int index, int width, int height, const Picture& picture, bool keyed);
    // Moves a sprite the way spPosition does: old and new rectangle pending.
    void MoveSprite(int plane, SpriteRecord& sprite, int x, int y);
    // Everything composed and presented once; nothing pending afterwards.
    void Settle();

private:
    HWND m_hWnd = nullptr;
    GraphicsSystem* m_gs = nullptr;
    KGR_DISPLAYMODE m_savedMode{};
    BOOL m_savedRgb555 = FALSE;
    bool m_ok = false;
};

// One scene of a kind at a time, made anew when the depth changes: a scene's
// view owns the display, so two cannot live side by side.
template <typename Scene>
Scene& SceneOfDepth(int bits) {
    static std::unique_ptr<Scene> scene;
    if (!scene || scene->Bits() != bits) {
        scene.reset();
        scene = std::make_unique<Scene>(bits);
    }
    return *scene;
}

// Whether the benchmarks print to the console: with a machine-readable
// --benchmark_format the summary goes to stderr, keeping stdout clean.
bool ConsoleFormat(int argc, char** argv);

}  // namespace kgrbench
