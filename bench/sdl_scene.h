// The sprite scene of sprite_scene_layout.h drawn with SDL2's software
// blitting (SDL_BlitSurface, SDL_BlitScaled), on surfaces only (no window, no video subsystem): the background
// copied, then every sprite with the nearest SDL blit, then the frame copied
// to a second surface as a presentation would.
#pragma once

#include <cstdint>
#include <string>

#include <SDL2/SDL.h>

namespace kgrbench {

// How the sprites' transparent pixels reach SDL. ColourKey: every keyed sprite
// is in the frame's format with a colour key, as in the module. AlphaChannel:
// the blended, added, subtracted and zoomed sprites are ARGB8888 with alpha 0
// where the key colour was, the usual SDL way, which avoids SDL's slow
// generic path for colour key together with a blend mode.
enum class SdlSprites { ColourKey, AlphaChannel };

class SdlScene {
public:
    // bits: 16 (RGB565) or 32 (XRGB8888).
    SdlScene(int bits, SdlSprites sprites);
    ~SdlScene();
    SdlScene(const SdlScene&) = delete;
    SdlScene& operator=(const SdlScene&) = delete;

    // Empty when the scene is ready; else why not.
    const std::string& Error() const { return m_error; }
    void Frame(int frame);
    // The composed frame's raw pixel.
    std::uint32_t Pixel(int x, int y) const;

private:
    std::string Build(int bits, SdlSprites sprites);

    SDL_Surface* m_frame = nullptr;    // composed into
    SDL_Surface* m_display = nullptr;  // "presented" onto
    SDL_Surface* m_background = nullptr;
    SDL_Surface* m_sources[6] = {};    // one per sprite kind, with its blit settings
    std::string m_error;
};

}  // namespace kgrbench

namespace kgrbench {

// N keyed sprites over a background (keyed_scene_layout.h), drawn with
// SDL_BlitSurface: the plain colour key, or the colour key run-length coded
// (SDL_RLEACCEL), SDL's fastest road for keyed sprites.
class SdlKeyedScene {
public:
    SdlKeyedScene(int bits, int sprites, bool rle);
    ~SdlKeyedScene();
    SdlKeyedScene(const SdlKeyedScene&) = delete;
    SdlKeyedScene& operator=(const SdlKeyedScene&) = delete;

    const std::string& Error() const { return m_error; }
    void Frame(int frame);
    std::uint32_t Pixel(int x, int y) const;

private:
    int m_sprites;
    SDL_Surface* m_frame = nullptr;
    SDL_Surface* m_display = nullptr;
    SDL_Surface* m_background = nullptr;
    SDL_Surface* m_looks[4] = {};
    std::string m_error;
};

}  // namespace kgrbench
