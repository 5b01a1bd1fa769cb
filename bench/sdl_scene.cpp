/*
 * Draws two sprite scenes with SDL2 blits between memory surfaces. The constructors make the
 * frame, the display and the background in one pixel format, and sprite sources whose key and
 * blend settings are fixed in advance, so that Frame does nothing but blit: background, sprites in
 * index order, then the frame onto the display. A failed step leaves its text in the error string
 * and ends the construction. Error() must therefore be empty before Pixel is called, which reads
 * the frame surface without a test.
 */
#include "sdl_scene.h"

#include "bench_view.h"
#include "sprite_scene_layout.h"

namespace kgrbench {
namespace {

// RGB888 is SDL's name for 32-bit pixels with an unused top byte; every depth but 16 gets it.
Uint32 FrameFormat(int bits) { return bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888; }

// format ARGB8888: the key colour becomes alpha 0, every other pixel opaque.
SDL_Surface* MakeSurface(int width, int height, Uint32 format, const Picture& picture) {
    const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
    // SDL counts only the used bits, 24 for RGB888, so the storage size is worked out here: 16
    // stays 16, everything else is 32.
    const int bits = SDL_BITSPERPIXEL(format) == 16 ? 16 : 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, bits, format);
    // A null picture makes an empty function, which tests false: the frame and the display are
    // returned unpainted.
    if (!s || !picture) return s;
    SDL_LockSurface(s);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = picture(x, y);
            const Uint8 a = alpha && rgb == kKeyRgb ? 0 : 255;
            // The casts cut one channel each out of 0x00RRGGBB. In a format without alpha bits,
            // SDL leaves the alpha value out.
            const Uint32 p = SDL_MapRGBA(s->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), a);
            if (bits == 16)
                reinterpret_cast<Uint16*>(row)[x] = Uint16(p);
            else
                reinterpret_cast<Uint32*>(row)[x] = p;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// The settings that make an SDL blit nearest to the module's render type.
// Subtraction has no software blend mode in SDL2 (SDL_ComposeCustomBlendMode
// is for renderers only); MOD (destination times source), also one read and
// one multiply per channel, stands in for it.
// With an alpha channel the transparent pixels come from it: no colour key, and
// the zoom blends (alpha 0 or 255 only, so it acts as a keyed copy).
bool Configure(SDL_Surface* s, SpriteKind kind, bool alpha) {
    // Each later result is and-ed in, so one failed call makes the whole result false without
    // skipping the calls after it.
    bool ok = true;
    // The key goes through the surface's own format, as the pixels did in MakeSurface, so both are
    // cut alike and match exactly: 0xF81F in RGB565. A plain copy gets no key and shows its
    // key-coloured corners.
    if (kind != SpriteKind::Copy && !alpha)
        ok &= SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 0xFF, 0x00, 0xFF)) == 0;
    switch (kind) {
        case SpriteKind::Copy:
        case SpriteKind::KeyedCopy: ok &= SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE) == 0; break;
        case SpriteKind::Zoom:
            // Without the blend mode a scaled blit would copy the alpha-0 pixels as well. With a
            // colour key SDL skips them itself, so no blending is needed.
            ok &= SDL_SetSurfaceBlendMode(s, alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE) == 0;
            break;
        case SpriteKind::Blend:
            // With kBlendPercent 50, k is 50 * 255 / 100 = 127 and the alpha modulation 128. It
            // multiplies the pixel's own alpha, so pixels with alpha 0 stay invisible.
            ok &= SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND) == 0;
            // The module weighs the destination k = percent x 255 / 100 and the source 255 - k.
            ok &= SDL_SetSurfaceAlphaMod(s, Uint8(255 - kBlendPercent * 255 / 100)) == 0;
            break;
        case SpriteKind::Add: ok &= SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_ADD) == 0; break;
        case SpriteKind::Subtract: ok &= SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_MOD) == 0; break;
    }
    return ok;
}

}  // namespace

SdlScene::SdlScene(int bits, SdlSprites sprites) { m_error = Build(bits, sprites); }

SdlScene::~SdlScene() {
    // SDL_FreeSurface accepts null, so a scene whose Build stopped halfway is released by the same
    // code.
    for (SDL_Surface* s : m_sources) SDL_FreeSurface(s);
    SDL_FreeSurface(m_background);
    SDL_FreeSurface(m_display);
    SDL_FreeSurface(m_frame);
}

std::string SdlScene::Build(int bits, SdlSprites sprites) {
    const Uint32 format = FrameFormat(bits);
    m_frame = MakeSurface(kSceneWidth, kSceneHeight, format, nullptr);
    m_display = MakeSurface(kSceneWidth, kSceneHeight, format, nullptr);
    m_background = MakeSurface(kSceneWidth, kSceneHeight, format, BackgroundRgb);
    if (!m_frame || !m_display || !m_background) return std::string("SDL surfaces: ") + SDL_GetError();
    for (int k = 0; k < kSpriteKinds; ++k) {
        const SpriteKind kind = SpriteKind(k);
        // Copy and KeyedCopy stay in the frame's format in both modes, so their blits need no
        // format conversion.
        const bool alpha = sprites == SdlSprites::AlphaChannel && kind != SpriteKind::Copy &&
                           kind != SpriteKind::KeyedCopy;
        // The kind's number also picks the sprite's look, so each kind has its own colour, and
        // Frame finds the source by the same number.
        m_sources[k] = MakeSurface(kSpriteSize, kSpriteSize, alpha ? Uint32(SDL_PIXELFORMAT_ARGB8888) : format,
                                   [k](int x, int y) { return SpriteRgb(k, x, y); });
        if (!m_sources[k] || !Configure(m_sources[k], kind, alpha))
            return std::string("SDL sprite surface: ") + SDL_GetError();
    }
    return {};
}

void SdlScene::Frame(int frame) {
    // The background is as large as the frame and copied whole, which wipes out the sprites of the
    // frame before.
    SDL_BlitSurface(m_background, nullptr, m_frame, nullptr);
    for (int i = 0; i < kSceneSprites; ++i) {
        const SpriteKind kind = KindOf(i);
        const Place p = PlaceOf(i, frame);
        SDL_Surface* source = m_sources[int(kind)];
        if (kind == SpriteKind::Zoom) {
            // Centred on the sprite's place, as the module's zoom is.
            const int size = kSpriteSize * kZoomPercent / 100;
            // At 150 % the size is 64 * 150 / 100 = 96 and the offset (64 - 96) / 2 = -16: a
            // sprite placed at x = 100 covers 84 to 180. PlaceOf keeps a margin of the same 16
            // pixels, so the enlarged picture stays inside the scene.
            SDL_Rect to{p.x + (kSpriteSize - size) / 2, p.y + (kSpriteSize - size) / 2, size, size};
            SDL_BlitScaled(source, nullptr, m_frame, &to);
        } else {
            // Built anew for each sprite, because SDL writes the clipped rectangle back into it.
            SDL_Rect to{p.x, p.y, kSpriteSize, kSpriteSize};
            SDL_BlitSurface(source, nullptr, m_frame, &to);
        }
    }
    SDL_BlitSurface(m_frame, nullptr, m_display, nullptr);
}

std::uint32_t SdlScene::Pixel(int x, int y) const {
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to the pixel
    // type. x and y must lie inside the frame; they are not checked.
    const auto* row = static_cast<const Uint8*>(m_frame->pixels) + std::ptrdiff_t(y) * m_frame->pitch;
    return m_frame->format->BytesPerPixel == 2 ? reinterpret_cast<const Uint16*>(row)[x]
                                               : reinterpret_cast<const Uint32*>(row)[x];
}

}  // namespace kgrbench

#include "keyed_scene_layout.h"

namespace kgrbench {

SdlKeyedScene::SdlKeyedScene(int bits, int sprites, bool rle) : m_sprites(sprites) {
    const Uint32 format = FrameFormat(bits);
    m_frame = MakeSurface(keyed::kWidth, keyed::kHeight, format, nullptr);
    m_display = MakeSurface(keyed::kWidth, keyed::kHeight, format, nullptr);
    m_background = MakeSurface(keyed::kWidth, keyed::kHeight, format, BackgroundRgb);
    if (!m_frame || !m_display || !m_background) {
        m_error = std::string("SDL surfaces: ") + SDL_GetError();
        return;
    }
    // Only the looks get a surface, however many sprites there are; Frame shares them out.
    for (int k = 0; k < keyed::kLooks; ++k) {
        SDL_Surface* s = MakeSurface(kSpriteSize, kSpriteSize, format, [k](int x, int y) { return SpriteRgb(k, x, y); });
        // Stored before the checks, so the destructor frees the surface even when one of its
        // settings fails.
        m_looks[k] = s;
        // Run-length coding comes last, after the pixels are painted and the key is set. Once it
        // is on, the pixels may be touched only between SDL_LockSurface and SDL_UnlockSurface.
        if (!s || SDL_SetColorKey(s, SDL_TRUE, SDL_MapRGB(s->format, 0xFF, 0x00, 0xFF)) != 0 ||
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE) != 0 || (rle && SDL_SetSurfaceRLE(s, 1) != 0)) {
            m_error = std::string("SDL sprite surface: ") + SDL_GetError();
            return;
        }
    }
}

SdlKeyedScene::~SdlKeyedScene() {
    for (SDL_Surface* s : m_looks) SDL_FreeSurface(s);
    SDL_FreeSurface(m_background);
    SDL_FreeSurface(m_display);
    SDL_FreeSurface(m_frame);
}

void SdlKeyedScene::Frame(int frame) {
    SDL_BlitSurface(m_background, nullptr, m_frame, nullptr);
    for (int i = 0; i < m_sprites; ++i) {
        const Place p = keyed::PlaceOf(i, frame);
        SDL_Rect to{p.x, p.y, kSpriteSize, kSpriteSize};
        // Looks repeat in turn: sprite 5 uses look 5 % 4 = 1. Later sprites cover earlier ones.
        SDL_BlitSurface(m_looks[i % keyed::kLooks], nullptr, m_frame, &to);
    }
    SDL_BlitSurface(m_frame, nullptr, m_display, nullptr);
}

// Reads the composed frame, not the display copy; the value is raw, in the format chosen by the
// constructor's bits.
std::uint32_t SdlKeyedScene::Pixel(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(m_frame->pixels) + std::ptrdiff_t(y) * m_frame->pitch;
    return m_frame->format->BytesPerPixel == 2 ? reinterpret_cast<const Uint16*>(row)[x]
                                               : reinterpret_cast<const Uint32*>(row)[x];
}

}  // namespace kgrbench
