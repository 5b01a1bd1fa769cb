// The pixel kernels on whole frames, on every kernel path, and the platform's
// keyed blits (1:1 and stretched twice), next to a plain memcpy of the same
// bytes, to pixman doing the nearest operation and to SDL2's nearest software
// blit, all in one run. Counters: x_memcpy, x_pixman, x_sdl (and x_sdl_rle for
// the 1:1 keyed blit: SDL's run-length coded colour key) are the speed of ours
// divided by the peer's (above 1: faster than the peer).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <kgrwin/windows.h>

#include "display/pixel_kernels.h"

namespace {

struct Size {
    int w, h;
};
// Both sizes are even in each direction, so the half-size sources of the stretched blits come out
// exact: 640x480 is stretched from 320x240 and 1920x1080 from 960x540.
const Size kSizes[] = {{640, 480}, {1920, 1080}};
const int kDepths[] = {16, 24, 32};
enum class Op { BlendPercent, BlendMask, AddColors, SubtractColors, NegateColors };
const char* OpName(Op op) {
    // Indexed by the enumerator's value, so this list must keep the order of Op. A new operation
    // needs its name at the same position, or benchmarks get registered under the wrong name.
    const char* names[] = {"BlendPercent", "BlendMask", "AddColors", "SubtractColors", "NegateColors"};
    return names[int(op)];
}

// The interface is made on the first call and the result is kept, null included: a failed creation
// is not tried again, and every later MakeSurface then returns null.
IDirectDraw4* DirectDraw() {
    static IDirectDraw4* dd = [] {
        IDirectDraw* first = nullptr;
        IDirectDraw4* d4 = nullptr;
        if (DirectDrawCreate(nullptr, &first, nullptr) != DD_OK) return d4;
        first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&d4));
        // The IDirectDraw4 pointer holds its own reference, so the first interface can be let go
        // here without ending the object.
        first->Release();
        return d4;
    }();
    return dd;
}

// Makes an offscreen surface in system memory and fills it with noise from the seed, so a given
// size, depth and seed yields the same pixels in each run. Without a DirectDraw object s simply
// stays null, the filling is skipped and null is returned, as it is when CreateSurface fails.
IDirectDrawSurface4* MakeSurface(int bits, int w, int h, unsigned seed) {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = DWORD(w);
    d.dwHeight = DWORD(h);
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    DDPIXELFORMAT& f = d.ddpfPixelFormat;
    f.dwSize = sizeof f;
    f.dwFlags = DDPF_RGB;
    f.dwRGBBitCount = DWORD(bits);
    // 16 bits means 5-6-5; 24 and 32 bits share the 8-8-8 masks. PixmanFormat and SdlFormat name
    // the same layouts, so a change here has to be made there too, or the peers would work on
    // different pixels.
    f.dwRBitMask = bits == 16 ? 0xF800 : 0xFF0000;
    f.dwGBitMask = bits == 16 ? 0x07E0 : 0xFF00;
    f.dwBBitMask = bits == 16 ? 0x001F : 0xFF;
    IDirectDrawSurface4* s = nullptr;
    if (DirectDraw() && DirectDraw()->CreateSurface(&d, &s, nullptr) != DD_OK) return nullptr;
    DDSURFACEDESC2 l{};
    l.dwSize = sizeof l;
    if (s && s->Lock(nullptr, &l, DDLOCK_WAIT, nullptr) == DD_OK) {
        std::mt19937 rng(seed);
        for (int y = 0; y < h; ++y) {
            // Rows are found through lPitch, since a surface's rows may be longer than their
            // pixels.
            auto* row = static_cast<std::uint8_t*>(l.lpSurface) + y * l.lPitch;
            // x counts bytes, not pixels: a 640 pixel row at 24 bits is 640 * 24 / 8 = 1920 bytes.
            // Padding behind the row is left alone.
            for (int x = 0; x < w * bits / 8; ++x) row[x] = std::uint8_t(rng());
        }
        // DirectDraw refuses to blit a surface that is still locked, so the lock must be gone
        // before the surface is handed out.
        s->Unlock(nullptr);
    }
    return s;
}

// The pictures of one size and depth, made once.
struct Frame {
    IDirectDrawSurface4* first = nullptr;
    IDirectDrawSurface4* source = nullptr;
    // One byte per pixel with no padding between rows; RunKernel passes the width along with it.
    std::vector<BYTE> mask;
    // Pixel bytes only, without row padding: 1920x1080 at 32 bits is 8,294,400. The same number
    // sizes the memcpy it is compared with.
    std::size_t bytes = 0;
};

// Hands out a reference into a static map, which stays valid while later sizes are added because
// std::map does not move its elements. The surfaces are kept for the rest of the run, so every
// operation and path of one size and depth works on the same pair.
Frame& FrameFor(int bits, Size size) {
    static std::map<std::tuple<int, int, int>, Frame> frames;
    Frame& f = frames[{bits, size.w, size.h}];
    // A null first picture doubles as the mark for "not made yet", so after a failed creation the
    // next call tries again.
    if (!f.first) {
        f.first = MakeSurface(bits, size.w, size.h, 1);
        // A different seed from the first picture's, so that the two operands are not identical.
        f.source = MakeSurface(bits, size.w, size.h, 2);
        f.mask.resize(std::size_t(size.w) * size.h);
        std::mt19937 rng(3);
        for (auto& m : f.mask) m = BYTE(rng());
        f.bytes = std::size_t(size.w) * size.h * bits / 8;
    }
    return f;
}

int RunKernel(Op op, Frame& f, Size size) {
    const RECT r{0, 0, size.w, size.h};
    switch (op) {
        // The 50 corresponds to the half alpha given to the peers: 0x8000 of 0xFFFF in pixman and
        // 128 of 255 in SDL. Changing it alone would make the ratios compare different blends.
        case Op::BlendPercent: return BlendPercent(f.first, r, f.source, r, nullptr, nullptr, 0, 0, 50);
        case Op::BlendMask: return BlendMask(f.first, r, f.source, r, nullptr, nullptr, size.w, size.h, f.mask.data(), 1);
        case Op::AddColors: return AddColors(f.first, r, f.source, r, nullptr, nullptr, 0, 0);
        case Op::SubtractColors: return SubtractColors(f.first, r, f.source, r, nullptr, nullptr, 0, 0);
        case Op::NegateColors: return NegateColors(f.first, r, f.source, r);
    }
    return 0;
}

// Seconds per call of fn: the best of several timed batches.
template <typename Fn>
double SecondsPerCall(Fn fn) {
    using Clock = std::chrono::steady_clock;
    // One untimed call first, so that cold caches and one-time preparation inside the callee do
    // not count. With the batches below, fn runs 1 + 5 * 10 = 51 times.
    fn();
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        const int calls = 10;
        auto t0 = Clock::now();
        for (int i = 0; i < calls; ++i) fn();
        // Each batch gives the mean of its calls and the smallest mean wins, which drops batches
        // slowed by other work on the machine. The starting 1e30 only has to be larger than any
        // real time.
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / calls);
    }
    return best;
}

// ---- the peers ----------------------------------------------------------------

double MemcpySeconds(std::size_t bytes) {
    // Measured once per byte count and then reused, so all operations and paths of one size and
    // depth are divided into the same memcpy time.
    static std::map<std::size_t, double> cache;
    auto it = cache.find(bytes);
    if (it != cache.end()) return it->second;
    // Both vectors are written when they are built, so their pages are already mapped when the
    // timing starts.
    std::vector<std::uint8_t> from(bytes, 1), to(bytes);
    double s = SecondsPerCall([&] {
        std::memcpy(to.data(), from.data(), bytes);
        // These two calls make the compiler assume that the copied bytes are read; without them it
        // could drop the memcpy and time an empty loop.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    return cache[bytes] = s;
}

pixman_format_code_t PixmanFormat(int bits) {
    return bits == 16 ? PIXMAN_r5g6b5 : bits == 24 ? PIXMAN_r8g8b8 : PIXMAN_x8r8g8b8;
}

// pixman's nearest operation: ADD for AddColors, OVER through a 50 % solid
// mask for BlendPercent (and BlendMask, with an a8 mask picture). The others
// have no pixman counterpart; they are compared with ADD.
double PixmanSeconds(Op op, int bits, Size size) {
    static std::map<std::tuple<int, int, int, int>, double> cache;
    // Subtraction and negation are turned into AddColors before the key is built, so all three
    // share one measurement instead of timing ADD again.
    Op peer = (op == Op::BlendPercent || op == Op::BlendMask) ? op : Op::AddColors;
    auto key = std::tuple{int(peer), bits, size.w, size.h};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // With null bits and stride 0 pixman allocates the pixels itself and frees them with the last
    // unref.
    pixman_image_t* src = pixman_image_create_bits(PixmanFormat(bits), size.w, size.h, nullptr, 0);
    pixman_image_t* dst = pixman_image_create_bits(PixmanFormat(bits), size.w, size.h, nullptr, 0);
    pixman_image_t* mask = nullptr;
    if (peer == Op::BlendPercent) {
        // pixman colours have 16 bits per channel, so 0x8000 is about half. Only the alpha matters
        // in a mask.
        pixman_color_t half{0, 0, 0, 0x8000};
        mask = pixman_image_create_solid_fill(&half);
    } else if (peer == Op::BlendMask) {
        mask = pixman_image_create_bits(PIXMAN_a8, size.w, size.h, nullptr, 0);
    }
    std::mt19937 rng(4);
    // Without an a8 mask the third entry is src again, which is merely refilled. The solid mask
    // must stay out of this list: it has no pixel memory for pixman_image_get_data to return.
    for (pixman_image_t* img : {src, dst, peer == Op::BlendMask ? mask : src}) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(img));
        // The stride is in bytes and differs between the pictures: the a8 mask has one byte per
        // pixel whatever the depth of the others.
        std::size_t n = std::size_t(pixman_image_get_stride(img)) * size.h;
        for (std::size_t i = 0; i < n; ++i) bytes[i] = std::uint8_t(rng());
    }
    const pixman_op_t pop = peer == Op::AddColors ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    double s = SecondsPerCall([&] {
        pixman_image_composite32(pop, src, mask, dst, 0, 0, 0, 0, 0, 0, size.w, size.h);
        benchmark::ClobberMemory();
    });
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    return cache[key] = s;
}

// ---- benchmarks ----------------------------------------------------------------

// ---- SDL2's nearest blits ------------------------------------------------------

Uint32 SdlFormat(int bits) {
    // SDL names BGR24 by byte order in memory, which on a little-endian machine is the layout with
    // red in 0xFF0000 that MakeSurface uses. RGB888 is the 32-bit format with an unused top byte,
    // not a 3-byte one.
    return bits == 16 ? SDL_PIXELFORMAT_RGB565 : bits == 24 ? SDL_PIXELFORMAT_BGR24 : SDL_PIXELFORMAT_RGB888;
}

SDL_Surface* SdlRandomSurface(int w, int h, Uint32 format, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    if (!s) return nullptr;
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(s->pixels) + std::ptrdiff_t(y) * s->pitch;
        for (int x = 0; x < w * int(SDL_BYTESPERPIXEL(format)); ++x) row[x] = std::uint8_t(rng());
    }
    return s;
}

// What SDL does for each of ours: BLEND with a 50 % alpha modulation for
// BlendPercent, an ARGB source with per-pixel alpha for BlendMask, ADD, MOD for
// subtraction (SDL has none), and a plain copy for negation (nor that).
enum class SdlPeer { Blend, PixelAlpha, Add, Mod, Copy, ColourKey, ColourKeyRle, ColourKeyScaled };

// Maps kernel operations only; the three colour key peers are picked by BM_KeyedBlit. The default
// covers NegateColors.
SdlPeer PeerOf(Op op) {
    switch (op) {
        case Op::BlendPercent: return SdlPeer::Blend;
        case Op::BlendMask: return SdlPeer::PixelAlpha;
        case Op::AddColors: return SdlPeer::Add;
        case Op::SubtractColors: return SdlPeer::Mod;
        default: return SdlPeer::Copy;
    }
}

// Keyed sources: random pixels, about a third of them the key (0).
void KeyThird(std::uint8_t* bits, int pitch, int w, int h, int bytes) {
    // The fixed seed and the row by row order put the key at the same positions for equal sizes,
    // so SDL's source and the platform's have the same pattern of gaps. Zeroing all bytes of a
    // pixel gives the value 0 at every depth.
    std::mt19937 rng(9);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (rng() % 3 == 0) std::memset(bits + std::ptrdiff_t(y) * pitch + x * bytes, 0, std::size_t(bytes));
}

// Times one SDL blit per peer, depth and size and remembers it. If a surface or a blend setting
// fails, the time stays 0, and the caller's counter, which divides this time by ours, then shows
// 0.
double SdlSeconds(SdlPeer peer, int bits, Size size) {
    static std::map<std::tuple<int, int, int, int>, double> cache;
    auto key = std::tuple{int(peer), bits, size.w, size.h};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    const Uint32 format = SdlFormat(bits);
    const bool scaled = peer == SdlPeer::ColourKeyScaled;
    const int sw = scaled ? size.w / 2 : size.w, sh = scaled ? size.h / 2 : size.h;
    // Per-pixel alpha needs a source with an alpha channel, so this peer reads ARGB8888 even when
    // the target has 16 or 24 bits.
    SDL_Surface* src = SdlRandomSurface(sw, sh, peer == SdlPeer::PixelAlpha ? Uint32(SDL_PIXELFORMAT_ARGB8888) : format, 5);
    SDL_Surface* dst = SdlRandomSurface(size.w, size.h, format, 6);
    double s = 0;
    if (src && dst) {
        bool ok = true;
        switch (peer) {
            case SdlPeer::Blend:
                ok = SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND) == 0 && SDL_SetSurfaceAlphaMod(src, 128) == 0;
                break;
            case SdlPeer::PixelAlpha: ok = SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND) == 0; break;
            case SdlPeer::Add: ok = SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_ADD) == 0; break;
            case SdlPeer::Mod: ok = SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_MOD) == 0; break;
            case SdlPeer::Copy: ok = SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE) == 0; break;
            case SdlPeer::ColourKey:
            case SdlPeer::ColourKeyRle:
            case SdlPeer::ColourKeyScaled:
                // The key pixels are written before run-length coding is requested: an RLE surface
                // has to be locked before its pixels may be touched directly.
                KeyThird(static_cast<std::uint8_t*>(src->pixels), src->pitch, sw, sh, int(SDL_BYTESPERPIXEL(format)));
                // Blending is switched off so that the key test alone decides whether a pixel is
                // copied.
                ok = SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE) == 0 && SDL_SetColorKey(src, SDL_TRUE, 0) == 0 &&
                     (peer != SdlPeer::ColourKeyRle || SDL_SetSurfaceRLE(src, 1) == 0);
                break;
        }
        // SDL writes the clipped rectangle back into this one. It covers the whole target, so
        // clipping leaves it unchanged and it can be reused for every call.
        SDL_Rect to{0, 0, size.w, size.h};
        if (ok)
            s = SecondsPerCall([&] {
                if (scaled)
                    SDL_BlitScaled(src, nullptr, dst, &to);
                else
                    SDL_BlitSurface(src, nullptr, dst, &to);
                benchmark::ClobberMemory();
            });
    }
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
    return cache[key] = s;
}

// pixman's nearest to a keyed blit: OVER from an a8r8g8b8 picture whose alpha
// is 0 where the key is, stretched with a nearest-neighbour transform.
double PixmanKeyedSeconds(int bits, Size size, bool stretched) {
    const int sw = stretched ? size.w / 2 : size.w, sh = stretched ? size.h / 2 : size.h;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, sw, sh, nullptr, 0);
    pixman_image_t* dst = pixman_image_create_bits(PixmanFormat(bits), size.w, size.h, nullptr, 0);
    std::mt19937 rng(7);
    auto* px = reinterpret_cast<std::uint32_t*>(pixman_image_get_data(src));
    // Walks the whole stride, counted in 4-byte pixels. A pixel of 0 has alpha 0 and OVER leaves
    // the target as it was; the others get alpha 0xFF and replace it, so the blend acts like a
    // keyed copy.
    for (std::size_t i = 0; i < std::size_t(pixman_image_get_stride(src) / 4) * sh; ++i)
        px[i] = rng() % 3 == 0 ? 0 : (rng() | 0xFF000000u);
    if (stretched) {
        pixman_transform_t t;
        // A pixman transform leads from target to source coordinates, so enlarging twice takes a
        // scale of 0.5: target column 638 reads around source column 319.
        pixman_transform_init_scale(&t, pixman_double_to_fixed(0.5), pixman_double_to_fixed(0.5));
        // pixman keeps its own copy of the transform, so the local may go out of scope before the
        // picture is composited.
        pixman_image_set_transform(src, &t);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
    double s = SecondsPerCall([&] {
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, size.w, size.h);
        benchmark::ClobberMemory();
    });
    pixman_image_unref(src);
    pixman_image_unref(dst);
    return s;
}

// ---- the platform's keyed blits -------------------------------------------------

struct KeyedFrame {
    IDirectDrawSurface4* source = nullptr;  // full size for 1:1, half size for the stretch
    IDirectDrawSurface4* target = nullptr;
};

KeyedFrame& KeyedFrameFor(int bits, Size size, bool stretched) {
    static std::map<std::tuple<int, int, int, bool>, KeyedFrame> frames;
    // The stretch flag is part of the key because the 1:1 and the stretched blit need sources of
    // different size.
    KeyedFrame& f = frames[{bits, size.w, size.h, stretched}];
    if (!f.source) {
        f.source = MakeSurface(bits, stretched ? size.w / 2 : size.w, stretched ? size.h / 2 : size.h, 8);
        f.target = MakeSurface(bits, size.w, size.h, 9);
        DDSURFACEDESC2 l{};
        l.dwSize = sizeof l;
        if (f.source && f.source->Lock(nullptr, &l, DDLOCK_WAIT, nullptr) == DD_OK) {
            // Lock has filled in the pitch, width and height, so the half-size source is keyed
            // over its own extent and not over the target's.
            KeyThird(static_cast<std::uint8_t*>(l.lpSurface), int(l.lPitch), int(l.dwWidth), int(l.dwHeight), bits / 8);
            f.source->Unlock(nullptr);
        }
        // Low and high bound are equal, so exactly one value, the 0 written by KeyThird, is
        // transparent.
        DDCOLORKEY key{0, 0};
        // DDBLT_KEYSRC takes the key from the source surface, which is why it is set here and not
        // passed with each Blt.
        if (f.source) f.source->SetColorKey(DDCKEY_SRCBLT, &key);
    }
    return f;
}

// bytes_per_second counts one frame of the depth per call; Mpixel/s is the
// plain number of million pixels per second (Google Benchmark still scales it:
// 4.1k means 4100 Mpixel/s).
void Pixels(benchmark::State& state, std::size_t bytes, Size size, double secondsPerCall) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    // A 1920x1080 frame is 2.0736 million pixels; at 0.5 ms per call that gives about 4147
    // Mpixel/s.
    state.counters["Mpixel/s"] = double(size.w) * size.h / 1e6 / secondsPerCall;
}

// Wall time of the timed loop, per iteration.
struct LoopTimer {
    benchmark::State& state;
    // The clock starts when the struct is built, so a LoopTimer belongs directly before the loop,
    // after all pictures have been made.
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    // Reads the clock at the moment of the call, so it has to be called straight after the loop;
    // peer measurements made before it would be counted as ours. The iteration count is raised to
    // at least 1 to avoid a division by zero.
    double PerCall() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
               double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }
};

void BM_Kernel(benchmark::State& state, Op op, int bits, Size size, KernelPath path) {
    // Asked before the path is set, so a processor without the instructions reports a skipped
    // benchmark instead of executing them.
    if (!KernelPathAvailable(path)) {
        state.SkipWithError("path not available on this processor");
        return;
    }
    Frame& f = FrameFor(bits, size);
    if (!f.first || !f.source) {
        state.SkipWithError("no surfaces");
        return;
    }
    // The value returned here is put back after the loop, so that the forced path does not carry
    // over into later benchmarks.
    KernelPath saved = SetKernelPath(path);
    LoopTimer timer{state};
    for (auto _ : state) benchmark::DoNotOptimize(RunKernel(op, f, size));
    const double perCall = timer.PerCall();
    SetKernelPath(saved);
    Pixels(state, f.bytes, size, perCall);
    // The peer's time goes on top: a peer at 2 ms against ours at 1 ms gives 2.0. The peers run
    // after the timed loop, so their cost appears neither in perCall nor in the benchmark's own
    // time.
    state.counters["x_memcpy"] = MemcpySeconds(f.bytes) / perCall;
    state.counters["x_pixman"] = PixmanSeconds(op, bits, size) / perCall;
    state.counters["x_sdl"] = SdlSeconds(PeerOf(op), bits, size) / perCall;
}

void BM_KeyedBlit(benchmark::State& state, int bits, Size size, bool stretched) {
    KeyedFrame& f = KeyedFrameFor(bits, size, stretched);
    if (!f.source || !f.target) {
        state.SkipWithError("no surfaces");
        return;
    }
    RECT to{0, 0, size.w, size.h};
    LoopTimer timer{state};
    for (auto _ : state) {
        // The null source rectangle means the whole source. With a half-size source and the full
        // target rectangle, this same call becomes the stretch by two.
        if (f.target->Blt(&to, f.source, nullptr, DDBLT_KEYSRC | DDBLT_WAIT, nullptr) != DD_OK) {
            state.SkipWithError("Blt failed");
            // After SkipWithError the timed loop must be left at once; returning also skips the
            // counters, which would have no valid time behind them.
            return;
        }
        benchmark::ClobberMemory();
    }
    const double perCall = timer.PerCall();
    // Counts the target frame in both cases, although the stretched blit reads only a quarter as
    // many source pixels.
    const std::size_t bytes = std::size_t(size.w) * size.h * bits / 8;
    Pixels(state, bytes, size, perCall);
    state.counters["x_memcpy"] = MemcpySeconds(bytes) / perCall;
    state.counters["x_pixman"] = PixmanKeyedSeconds(bits, size, stretched) / perCall;
    state.counters["x_sdl"] = SdlSeconds(stretched ? SdlPeer::ColourKeyScaled : SdlPeer::ColourKey, bits, size) / perCall;
    // Only the 1:1 blit has a run-length coded peer, so the stretched benchmark goes without this
    // counter.
    if (!stretched) state.counters["x_sdl_rle"] = SdlSeconds(SdlPeer::ColourKeyRle, bits, size) / perCall;
}

void BM_Memcpy(benchmark::State& state, int bits, Size size) {
    std::size_t bytes = std::size_t(size.w) * size.h * bits / 8;
    std::vector<std::uint8_t> from(bytes, 1), to(bytes);
    LoopTimer timer{state};
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    Pixels(state, bytes, size, timer.PerCall());
}

void BM_Pixman(benchmark::State& state, Op op, int bits, Size size) {
    pixman_image_t* src = pixman_image_create_bits(PixmanFormat(bits), size.w, size.h, nullptr, 0);
    pixman_image_t* dst = pixman_image_create_bits(PixmanFormat(bits), size.w, size.h, nullptr, 0);
    pixman_color_t half{0, 0, 0, 0x8000};
    // A null mask means compositing without one, as the ADD run does. RegisterAll passes only
    // BlendPercent and AddColors; any other operation would run a plain OVER here.
    pixman_image_t* mask = op == Op::BlendPercent ? pixman_image_create_solid_fill(&half) : nullptr;
    const pixman_op_t pop = op == Op::AddColors ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
    LoopTimer timer{state};
    for (auto _ : state) {
        pixman_image_composite32(pop, src, mask, dst, 0, 0, 0, 0, 0, 0, size.w, size.h);
        benchmark::ClobberMemory();
    }
    const double perCall = timer.PerCall();
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    Pixels(state, std::size_t(size.w) * size.h * bits / 8, size, perCall);
}

void RegisterAll() {
    // Each of the 6 pairs of size and depth gets 20 benchmarks: one memcpy, two pixman, two keyed
    // blits, and five operations on three paths, 120 in all.
    for (Size size : kSizes)
        for (int bits : kDepths) {
            // Formatted rather than concatenated: GCC 12 at -O2 warns falsely (-Wrestrict) on the concatenation.
            char tailText[48];
            // The shared tail, such as "/32bpp/1920x1080", lets a name filter pick one depth or
            // size across all kinds of benchmark.
            std::snprintf(tailText, sizeof tailText, "/%dbpp/%dx%d", bits, size.w, size.h);
            const std::string tail = tailText;
            benchmark::RegisterBenchmark(("memcpy" + tail).c_str(), BM_Memcpy, bits, size);
            for (Op op : {Op::BlendPercent, Op::AddColors})
                benchmark::RegisterBenchmark((std::string("pixman_") + (op == Op::AddColors ? "ADD" : "OVER_solid_mask") + tail).c_str(),
                                             BM_Pixman, op, bits, size);
            benchmark::RegisterBenchmark(("KeyedBlit" + tail).c_str(), BM_KeyedBlit, bits, size, false);
            benchmark::RegisterBenchmark(("KeyedStretchBlit" + tail).c_str(), BM_KeyedBlit, bits, size, true);
            // Every path is registered whatever the processor offers; BM_Kernel decides when it
            // runs whether the path can be used.
            for (Op op : {Op::BlendPercent, Op::BlendMask, Op::AddColors, Op::SubtractColors, Op::NegateColors})
                for (KernelPath path : {KernelPath::Reference, KernelPath::Sse2, KernelPath::Avx2})
                    benchmark::RegisterBenchmark((std::string(OpName(op)) + tail + "/" + KernelPathName(path)).c_str(),
                                                 BM_Kernel, op, bits, size, path);
        }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    // Takes the library's own flags out of argv, so whatever is left for the next check is unknown
    // and ends the program with 1 before anything is timed.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
