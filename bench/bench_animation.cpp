// What animations cost an idle tick. A 1920x1080 view with a background
// picture; 10 frame animations play (every record shows a cell, so each tick
// draws all ten and presents the rectangle around them) and 128 chip
// animation slots drive 128 sprites (every record switches the chip, so each
// tick marks every sprite for the next composition). One idle tick is the
// module's IdleUpdate: the chip steps, the animation update and the
// presentation. It is set beside one full recomposition (RecomposeAll and
// FlushDirty, as bench_composition times it) in the same run.
// Counters: idle/full is the idle tick's time over the full recomposition's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "animation/animation_file.h"
#include "animation/vad_slot.h"
#include "bench_view.h"

namespace {

using kgrbench::ModuleView;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kAnimations = 10;
constexpr int kChipSlots = kVadSlotCount;
constexpr int kCell = 64;   // animation cells
constexpr int kChip = 32;   // sprite chips

// An animation file of show-cell records 0..count-1, written where the slots can load it.
std::string WriteCells(const std::string& name, int side, int count) {
    std::vector<AnimationFrame> frames(count);
    for (int i = 0; i < count; ++i) frames[i] = AnimationFrame{kFrameShowCell, i, 0, {}};
    std::vector<std::uint8_t> bytes(AnimationFileSize(count));
    WriteAnimationFile(side, side, frames.data(), count, bytes.data());
    const std::string path = "/tmp/kgr-bench-" + std::to_string(getpid()) + "-" + name;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
}

class AnimationScene {
public:
    explicit AnimationScene(int bits) : m_bits(bits), m_view(kWidth, kHeight, bits) { m_error = Build(); }
    ~AnimationScene() {
        for (const std::string& f : m_files) unlink(f.c_str());
    }

    int Bits() const { return m_bits; }
    const std::string& Error() const { return m_error; }

    void IdleTick() {
        GraphicsSystem& gs = m_view.System();
        gs.IdleUpdate();
        // What the chips marked waits for a composition the idle tick does not make.
        gs.m_Compositor.m_Pending.Clear();
    }
    void FullRecomposition() {
        GraphicsSystem& gs = m_view.System();
        gs.RecomposeAll();
        gs.FlushDirty();
    }

private:
    std::string Build() {
        if (!m_view.Ok()) return "the view cannot be made on the virtual display";
        if (!m_view.PaintBackground(kgrbench::BackgroundRgb)) return "the background cannot be painted";
        GraphicsSystem& gs = m_view.System();
        // Eight animation cells and four chips, each a sprite look on the key colour.
        VisualStockEntry* cells = m_view.MakeVisual(
            1, kCell * 4, kCell * 2,
            [](int x, int y) { return kgrbench::SpriteRgb((x / kCell + y / kCell * 4) % 6, x % kCell, y % kCell); },
            true);
        VisualStockEntry* chips = m_view.MakeVisual(
            2, kChip * 4, kChip, [](int x, int y) { return kgrbench::SpriteRgb(x / kChip, 2 * (x % kChip), 2 * y); },
            true);
        if (!cells || !chips || !chips->SetChips(kChip, kChip)) return "the pictures cannot be made";

        m_files.push_back(WriteCells("cells.anm", kCell, 8));
        for (int i = 0; i < kAnimations; ++i) {
            Animation* a = gs.m_Animations.Slot(i);
            if (!gs.m_Animations.Entry(i, cells, m_files.back().c_str(), nullptr)) return "an animation cannot be entered";
            // Two rows of five across the view.
            a->SetPosition(120 + (i % 5) * 380, 200 + (i / 5) * 560);
            a->m_bLoop = 1;
            a->m_nState = kAnimPlaying;
        }

        m_files.push_back(WriteCells("chips.anm", kChip, 4));
        SpritePlane& plane = m_view.Plane(0);
        if (!plane.Create(kChipSlots)) return "the sprite plane cannot be made";
        for (int i = 0; i < kChipSlots; ++i) {
            if (!plane.EntryChip(i, chips, 3, 1)) return "a sprite cannot be entered";
            plane.At(i)->SetPosition(20 + (i % 16) * 118, 60 + (i / 16) * 128);
            VadSlot& slot = gs.m_VadSlots[i];
            if (!slot.Create(m_files.back().c_str(), nullptr)) return "a chip slot cannot be loaded";
            slot.Link(0, i);
            slot.m_bLoop = 1;
            slot.m_bPlaying = 1;
        }
        m_view.Settle();

        // One tick must switch the chips and draw the animations.
        const int chipBefore = plane.At(0)->m_nChip;
        IdleTick();
        if (plane.At(0)->m_nChip == chipBefore) return "the idle tick does not switch the chips";
        if (gs.m_Animations.Slot(0)->m_nFrame == 0) return "the idle tick does not advance the animations";
        return {};
    }

    int m_bits;
    ModuleView m_view;
    std::vector<std::string> m_files;
    std::string m_error;
};

// One scene at a time (its view owns the display), let go of before the
// program ends so that the platform's objects are still there to release it.
std::unique_ptr<AnimationScene> g_scene;
AnimationScene& SceneFor(int bits) {
    if (!g_scene || g_scene->Bits() != bits) {
        g_scene.reset();
        g_scene = std::make_unique<AnimationScene>(bits);
    }
    return *g_scene;
}

template <typename Step>
double SecondsPer(Step step, int count) {
    using Clock = std::chrono::steady_clock;
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        auto t0 = Clock::now();
        for (int i = 0; i < count; ++i) step();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / count);
    }
    return best;
}

struct Times {
    double idle = 0, full = 0;
};
Times g_times[33];

void BM_IdleTick(benchmark::State& state, int bits) {
    AnimationScene& scene = SceneFor(bits);
    if (!scene.Error().empty()) {
        state.SkipWithError(scene.Error().c_str());
        return;
    }
    // The full recomposition, timed now under the same conditions, for the ratio.
    const double full = SecondsPer([&] { scene.FullRecomposition(); }, 10);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) scene.IdleTick();
    const double idle = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
                        double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    g_times[bits] = {idle, full};
    state.counters["idle_us"] = idle * 1e6;
    state.counters["full_us"] = full * 1e6;
    state.counters["idle/full"] = idle / full;
}

}  // namespace

int main(int argc, char** argv) {
    for (int bits : {32, 16}) {
        char name[64];
        std::snprintf(name, sizeof name, "idle_tick/%dbpp/%dx%d", bits, kWidth, kHeight);
        benchmark::RegisterBenchmark(name, BM_IdleTick, bits);
    }
    const bool console = kgrbench::ConsoleFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_scene.reset();
    std::FILE* out = console ? stdout : stderr;
    for (int bits : {32, 16}) {
        const Times& t = g_times[bits];
        if (t.idle <= 0 || t.full <= 0) continue;
        std::fprintf(out,
                     "%dbpp %dx%d: idle tick = %.2f%% of a full recomposition (idle %.1f us, full %.1f us; "
                     "%d animations of %dx%d drawing every tick, %d chip slots switching every tick)\n",
                     bits, kWidth, kHeight, 100.0 * t.idle / t.full, t.idle * 1e6, t.full * 1e6, kAnimations, kCell,
                     kCell, kChipSlots);
    }
    return 0;
}
