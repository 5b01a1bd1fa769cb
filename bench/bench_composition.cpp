// What composing only the changed rectangle saves. A 1920x1080 view with a
// background picture and a field of still sprites; each frame one 64x64 sprite
// moves a few pixels. The dirty path is the module's own: the move marks the
// old and new rectangle pending, ComposeDirty redraws that rectangle into the
// back surface and FlushDirty presents it. The full path moves the same sprite
// and redraws and presents everything (RecomposeAll, FlushDirty).
// Counters: dirty/full is the dirty frame's time over the full frame's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bench_view.h"
#include "sprite_scene_layout.h"

namespace {

using kgrbench::ModuleView;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStillSprites = 48;
constexpr int kStepX = 5, kStepY = 3;

enum class Path { Dirty, Full };

class CompositionScene {
public:
    explicit CompositionScene(int bits) : m_bits(bits), m_view(kWidth, kHeight, bits) { m_error = Build(); }

    int Bits() const { return m_bits; }
    // Empty when the scene is ready; else why not.
    const std::string& Error() const { return m_error; }

    void Frame(Path path) {
        GraphicsSystem& gs = m_view.System();
        Step();
        if (path == Path::Dirty) {
            gs.ComposeDirty();
            m_lastDirty = gs.m_DirtyRegion.m_rcDirty;
            gs.FlushDirty();
        } else {
            gs.RecomposeAll();
            gs.FlushDirty();
            // Everything was redrawn: what the move marked is done with.
            gs.m_Compositor.m_Pending.Clear();
        }
    }
    const RECT& LastDirty() const { return m_lastDirty; }

private:
    static kgrbench::Place MoverPlace(int frame) {
        return {kgrbench::detail::Bounce(200 + kStepX * frame, kWidth - kgrbench::kSpriteSize),
                kgrbench::detail::Bounce(100 + kStepY * frame, kHeight - kgrbench::kSpriteSize)};
    }

    void Step() {
        ++m_frame;
        const kgrbench::Place p = MoverPlace(m_frame);
        m_view.MoveSprite(1, *m_mover, p.x, p.y);
    }

    std::string Build() {
        if (!m_view.Ok()) return "the view cannot be made on the virtual display";
        if (!m_view.PaintBackground(kgrbench::BackgroundRgb)) return "the background cannot be painted";
        // Six looks side by side on one keyed virtual screen.
        const int size = kgrbench::kSpriteSize;
        VisualStockEntry* atlas = m_view.MakeVisual(
            0, size * 6, size, [size](int x, int y) { return kgrbench::SpriteRgb(x / size, x % size, y); }, true);
        if (!atlas) return "the sprite picture cannot be made";
        SpritePlane& still = m_view.Plane(0);
        SpritePlane& front = m_view.Plane(1);
        if (!still.Create(kStillSprites) || !front.Create(1)) return "the sprite planes cannot be made";
        for (int i = 0; i < kStillSprites; ++i) {
            const int look = i % 6;
            if (!still.Entry(i, atlas, RECT{look * size, 0, look * size + size, size}, 1))
                return "a still sprite cannot be entered";
            still.At(i)->SetPosition(40 + (i % 12) * 155, 60 + (i / 12) * 250);
        }
        if (!front.Entry(0, atlas, RECT{0, 0, size, size}, 1)) return "the moving sprite cannot be entered";
        m_mover = front.At(0);
        const kgrbench::Place p = MoverPlace(0);
        m_mover->SetPosition(p.x, p.y);
        m_view.Settle();

        // The moved sprite must reach the back surface through the dirty path.
        Frame(Path::Dirty);
        const kgrbench::Place now = MoverPlace(m_frame);
        const std::uint32_t want = m_view.Pixel(kgrbench::SpriteRgb(0, 32, 32));
        if (kgrbench::ReadSurfacePixel(m_view.System().m_lpBack, now.x + 32, now.y + 32) != want)
            return "the moved sprite does not show on the back surface";
        const RECT& d = m_lastDirty;
        if (d.right - d.left > size + kStepX || d.bottom - d.top > size + kStepY)
            return "the dirty rectangle is larger than the moved sprite's old and new place";
        return {};
    }

    int m_bits;
    ModuleView m_view;
    SpriteRecord* m_mover = nullptr;
    int m_frame = 0;
    RECT m_lastDirty{};
    std::string m_error;
};

CompositionScene& SceneFor(int bits) { return kgrbench::SceneOfDepth<CompositionScene>(bits); }

// Seconds per frame: the best of several timed batches.
double SecondsPerFrame(CompositionScene& scene, Path path) {
    using Clock = std::chrono::steady_clock;
    const int frames = path == Path::Dirty ? 200 : 10;
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) scene.Frame(path);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / frames);
    }
    return best;
}

struct Times {
    double dirty = 0, full = 0;
    RECT dirtyRect{};
};
std::map<int, Times> g_times;

void BM_Frame(benchmark::State& state, int bits, Path path) {
    CompositionScene& scene = SceneFor(bits);
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    // The other path, timed now under the same conditions, for the ratio.
    const double peer = SecondsPerFrame(scene, path == Path::Dirty ? Path::Full : Path::Dirty);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) scene.Frame(path);
    const double perFrame = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                            double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double dirty = path == Path::Dirty ? perFrame : peer;
    const double full = path == Path::Full ? perFrame : peer;
    Times& t = g_times[bits];
    (path == Path::Dirty ? t.dirty : t.full) = perFrame;
    if (path == Path::Dirty) t.dirtyRect = scene.LastDirty();
    if (path == Path::Full && t.dirty == 0) t.dirty = peer;
    if (path == Path::Dirty && t.full == 0) t.full = peer;
    state.counters["dirty_us"] = dirty * 1e6;
    state.counters["full_us"] = full * 1e6;
    state.counters["dirty/full"] = dirty / full;
    state.counters["fps"] = 1.0 / perFrame;
}

void PrintSummary(std::FILE* out) {
    for (int bits : {32, 16}) {
        auto it = g_times.find(bits);
        if (it == g_times.end() || it->second.dirty <= 0 || it->second.full <= 0) continue;
        const Times& t = it->second;
        const RECT& r = t.dirtyRect;
        std::fprintf(out,
            "%dbpp %dx%d: dirty-rectangle frame = %.2f%% of a full recomposition "
            "(dirty %.1f us, full %.1f us; a 64x64 sprite moved by (%d, %d), dirty rectangle %ldx%ld, "
            "%d still sprites)\n",
            bits, kWidth, kHeight, 100.0 * t.dirty / t.full, t.dirty * 1e6, t.full * 1e6, kStepX, kStepY,
            long(r.right - r.left), long(r.bottom - r.top), kStillSprites);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int bits : {32, 16}) {
        char dirty[64], full[64];
        std::snprintf(dirty, sizeof dirty, "dirty_rect_frame/%dbpp/%dx%d", bits, kWidth, kHeight);
        std::snprintf(full, sizeof full, "full_recomposition/%dbpp/%dx%d", bits, kWidth, kHeight);
        benchmark::RegisterBenchmark(dirty, BM_Frame, bits, Path::Dirty);
        benchmark::RegisterBenchmark(full, BM_Frame, bits, Path::Full);
    }
    const bool console = kgrbench::ConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary(console ? stdout : stderr);
    return 0;
}
