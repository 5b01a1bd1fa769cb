// A full frame of many sprites: a 1280x720 background and 200 sprites of
// 64x64 with mixed render types (copy, keyed copy, blend, add, subtract,
// zoom), every sprite moved and everything recomposed and presented each
// frame. The module draws it through its sprite planes (RecomposeAll,
// FlushDirty); SDL2 draws the same scene with its software blits in the same
// run, once with colour keys as the module uses them and once with alpha
// channels (SDL's faster road for blended sprites). Counters: fps, and
// x_sdl / x_sdl_alpha = the module's frames per second over SDL's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bench_view.h"
#include "sdl_scene.h"
#include "sprite_scene_layout.h"

namespace {

using namespace kgrbench;

class ModuleScene {
public:
    explicit ModuleScene(int bits) : m_bits(bits), m_view(kSceneWidth, kSceneHeight, bits) { m_error = Build(); }

    int Bits() const { return m_bits; }
    const std::string& Error() const { return m_error; }
    ModuleView& View() { return m_view; }

    void Frame(int frame) {
        GraphicsSystem& gs = m_view.System();
        SpritePlane& plane = m_view.Plane(0);
        for (int i = 0; i < kSceneSprites; ++i) {
            const Place p = PlaceOf(i, frame);
            m_view.MoveSprite(0, *plane.At(i), p.x, p.y);
        }
        gs.RecomposeAll();
        gs.FlushDirty();
        // Everything was redrawn: what the moves marked is done with.
        gs.m_Compositor.m_Pending.Clear();
    }

private:
    std::string Build() {
        if (!m_view.Ok()) return "the view cannot be made on the virtual display";
        if (!m_view.PaintBackground(BackgroundRgb)) return "the background cannot be painted";
        VisualStockEntry* visuals[kSpriteKinds];
        for (int k = 0; k < kSpriteKinds; ++k) {
            visuals[k] = m_view.MakeVisual(
                k, kSpriteSize, kSpriteSize, [k](int x, int y) { return SpriteRgb(k, x, y); },
                SpriteKind(k) != SpriteKind::Copy);
            if (!visuals[k]) return "a sprite picture cannot be made";
        }
        SpritePlane& plane = m_view.Plane(0);
        if (!plane.Create(kSceneSprites)) return "the sprite plane cannot be made";
        for (int i = 0; i < kSceneSprites; ++i) {
            const SpriteKind kind = KindOf(i);
            const int keyed = kind != SpriteKind::Copy;
            if (!plane.Entry(i, visuals[int(kind)], RECT{0, 0, kSpriteSize, kSpriteSize}, keyed))
                return "a sprite cannot be entered";
            int type = 0, param = 100;
            switch (kind) {
                case SpriteKind::Copy:
                case SpriteKind::KeyedCopy: break;
                case SpriteKind::Blend: type = 1, param = kBlendPercent; break;
                case SpriteKind::Add: type = 4; break;
                case SpriteKind::Subtract: type = 5; break;
                case SpriteKind::Zoom: type = 3, param = kZoomPercent; break;
            }
            if (!plane.SetRenderType(i, type, param, 0)) return "a render type cannot be set";
            // Entered later means nearer the front, as SDL draws later sprites over earlier ones.
            const Place p = PlaceOf(i, 0);
            plane.At(i)->SetPosition(p.x, p.y);
        }
        m_view.Settle();
        return {};
    }

    int m_bits;
    ModuleView m_view;
    std::string m_error;
};

ModuleScene& ModuleSceneFor(int bits) { return kgrbench::SceneOfDepth<ModuleScene>(bits); }

SdlScene& SdlSceneFor(int bits, SdlSprites sprites) {
    static std::map<std::pair<int, SdlSprites>, std::unique_ptr<SdlScene>> scenes;
    auto& scene = scenes[{bits, sprites}];
    if (!scene) scene = std::make_unique<SdlScene>(bits, sprites);
    return *scene;
}

// Share of pixels that the module's back surface and SDL's frame have alike
// after drawing the same frame: background, copies, keyed copies and adds
// agree; blend (SDL divides by 255, the module by 256), subtract (against MOD) and the zoom
// filter may differ. A low share means one side does not draw the scene.
double SamePixels(ModuleScene& module, SdlScene& sdl, int frame) {
    module.Frame(frame);
    sdl.Frame(frame);
    IDirectDrawSurface4* back = module.View().System().m_lpBack;
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (back->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) return 0;
    const int bytes = int(desc.ddpfPixelFormat.dwRGBBitCount / 8);
    long same = 0;
    for (int y = 0; y < kSceneHeight; ++y) {
        const BYTE* row = static_cast<const BYTE*>(desc.lpSurface) + std::ptrdiff_t(y) * desc.lPitch;
        for (int x = 0; x < kSceneWidth; ++x) {
            std::uint32_t v = 0;
            std::memcpy(&v, row + x * bytes, std::size_t(bytes));
            same += v == sdl.Pixel(x, y);
        }
    }
    back->Unlock(nullptr);
    return double(same) / (double(kSceneWidth) * kSceneHeight);
}

// Seconds per frame: the best of several timed batches.
template <typename Scene>
double SecondsPerFrame(Scene& scene, int& frame) {
    using Clock = std::chrono::steady_clock;
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        auto t0 = Clock::now();
        for (int i = 0; i < 10; ++i) scene.Frame(++frame);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / 10);
    }
    return best;
}

template <typename Scene>
double TimeLoop(benchmark::State& state, Scene& scene, int& frame) {
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) scene.Frame(++frame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
           double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

struct Rates {
    double module = 0, sdl[2] = {0, 0}, same = -1;
};
std::map<int, Rates> g_rates;
int g_frame = 0;

void BM_Module(benchmark::State& state, int bits) {
    ModuleScene& scene = ModuleSceneFor(bits);
    if (!scene.Error().empty()) {
        const std::string reason = "module scene not usable: " + scene.Error();
        state.SkipWithError(reason.c_str());
        return;
    }
    SdlScene& sdl = SdlSceneFor(bits, SdlSprites::ColourKey);
    SdlScene& sdlAlpha = SdlSceneFor(bits, SdlSprites::AlphaChannel);
    const double same = sdl.Error().empty() ? SamePixels(scene, sdl, g_frame) : -1;
    if (same >= 0 && same < 0.5) {
        char reason[128];
        std::snprintf(reason, sizeof reason, "the module's frame matches SDL's in only %.0f%% of its pixels", 100 * same);
        state.SkipWithError(reason);
        return;
    }
    // SDL timed now under the same conditions, for the ratios.
    const double sdlSeconds = sdl.Error().empty() ? SecondsPerFrame(sdl, g_frame) : 0;
    const double alphaSeconds = sdlAlpha.Error().empty() ? SecondsPerFrame(sdlAlpha, g_frame) : 0;
    const double seconds = TimeLoop(state, scene, g_frame);
    Rates& r = g_rates[bits];
    r.module = 1 / seconds;
    r.same = same;
    if (r.sdl[0] == 0 && sdlSeconds > 0) r.sdl[0] = 1 / sdlSeconds;
    if (r.sdl[1] == 0 && alphaSeconds > 0) r.sdl[1] = 1 / alphaSeconds;
    state.counters["fps"] = 1 / seconds;
    if (sdlSeconds > 0) {
        state.counters["sdl_fps"] = 1 / sdlSeconds;
        state.counters["x_sdl"] = sdlSeconds / seconds;
    }
    if (alphaSeconds > 0) state.counters["x_sdl_alpha"] = alphaSeconds / seconds;
    if (same >= 0) state.counters["same_px"] = same;
}

void BM_Sdl(benchmark::State& state, int bits, SdlSprites sprites) {
    SdlScene& scene = SdlSceneFor(bits, sprites);
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    const double seconds = TimeLoop(state, scene, g_frame);
    g_rates[bits].sdl[int(sprites)] = 1 / seconds;
    state.counters["fps"] = 1 / seconds;
    if (g_rates[bits].module > 0) state.counters["x_sdl"] = g_rates[bits].module * seconds;
}

void PrintSummary(std::FILE* out) {
    for (int bits : {32, 16}) {
        auto it = g_rates.find(bits);
        if (it == g_rates.end() || it->second.module <= 0 || it->second.sdl[0] <= 0) continue;
        const Rates& r = it->second;
        std::fprintf(out,
                     "%dbpp %dx%d, %d sprites of %dx%d (copy, keyed, blend %d%%, add, subtract [SDL: MOD], "
                     "zoom %d%%): KroGr12 %.0f fps, SDL2 %.0f fps, ours/SDL = %.2f (%.0f%% of pixels alike)",
                     bits, kSceneWidth, kSceneHeight, kSceneSprites, kSpriteSize, kSpriteSize, kBlendPercent,
                     kZoomPercent, r.module, r.sdl[0], r.module / r.sdl[0], 100 * r.same);
        if (r.sdl[1] > 0)
            std::fprintf(out, "; SDL2 with alpha channels %.0f fps, ours/SDL = %.2f", r.sdl[1], r.module / r.sdl[1]);
        std::fprintf(out, "\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    // No window is opened; the dummy driver keeps SDL off any real display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (int bits : {32, 16}) {
        char ours[64], keyed[64], alpha[64];
        std::snprintf(ours, sizeof ours, "kgr_sprites/%dbpp/%dx%d", bits, kSceneWidth, kSceneHeight);
        std::snprintf(keyed, sizeof keyed, "sdl2_sprites/%dbpp/%dx%d", bits, kSceneWidth, kSceneHeight);
        std::snprintf(alpha, sizeof alpha, "sdl2_alpha_sprites/%dbpp/%dx%d", bits, kSceneWidth, kSceneHeight);
        benchmark::RegisterBenchmark(ours, BM_Module, bits);
        benchmark::RegisterBenchmark(keyed, BM_Sdl, bits, SdlSprites::ColourKey);
        benchmark::RegisterBenchmark(alpha, BM_Sdl, bits, SdlSprites::AlphaChannel);
    }
    const bool console = kgrbench::ConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary(console ? stdout : stderr);
    return 0;
}
