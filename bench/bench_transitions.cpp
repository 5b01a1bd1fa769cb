// One step of each screen transition on a 1280x720 view in 16, 24 and 32 bits,
// as a fraction of a 60 Hz frame (16.7 ms). Each run makes the whole view
// change (a new background colour marked for composition) and runs the effect
// with a delay of 0, so no step waits; the time per step is the run's time over
// the presents it made (one per step; one per tile for vwDisplayRandom, one
// per row for vwDisplayLine). Counters: steps, ms_per_step, of_60hz_frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <kgrwin/kgrplatform.h>

#include "bench_view.h"
#include "transitions/transitions.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kFrameMs = 1000.0 / 60.0;

// The mask is written on the first call and the path is kept for later ones. The stream closes as
// the lambda ends, so the file is complete before a caller gets its name.
std::string MaskPath() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kgr-bench-transitions.msk").string();
        std::ofstream out(p, std::ios::binary);
        // Two 32-bit sizes, then one byte per pixel, row by row: 8 + 1280 * 720 = 921608 bytes.
        const std::int32_t header[2] = {kWidth, kHeight};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        std::vector<char> row(kWidth);
        for (int y = 0; y < kHeight; ++y) {
            // A ramp from 0 to 255 across the row, shifted by one for each row and wrapped to a
            // byte: x = 1279 gives 255 in row 0 and 0 in row 1.
            for (int x = 0; x < kWidth; ++x) row[std::size_t(x)] = char((x * 255 / (kWidth - 1) + y) & 0xFF);
            out.write(row.data(), std::streamsize(row.size()));
        }
        return p;
    }();
    return path;
}

struct Effect {
    const char* name;
    std::function<void(GraphicsSystem&)> run;
};

std::vector<Effect> Effects() {
    using namespace transitions;
    // line and random compose the dirty view themselves before the display call, while the other
    // effects are handed it still dirty. open and close are the same function, told apart by its
    // third argument.
    return {
        {"fade", [](GraphicsSystem& gs) { Fade(gs, 16, RGB(255, 255, 255), 0); }},
        {"blend", [](GraphicsSystem& gs) { Blend(gs, 16, 0); }},
        {"melt", [](GraphicsSystem& gs) { Melt(gs, 80, 80, 0x20, 0, 0, 0); }},
        {"format", [](GraphicsSystem& gs) { Format(gs, 3, 0, MaskPath().c_str(), nullptr); }},
        {"line", [](GraphicsSystem& gs) { gs.ComposeDirty(); DisplayLine(gs, 0, 0); }},
        {"random", [](GraphicsSystem& gs) { gs.ComposeDirty(); DisplayRandom(gs, 80, 45, 0); }},
        {"slide", [](GraphicsSystem& gs) { Slide(gs, 16, 0, 0); }},
        {"turn", [](GraphicsSystem& gs) { Turn(gs, 16, 0, 0); }},
        {"open", [](GraphicsSystem& gs) { Open(gs, 16, 1, kWidth / 2, kHeight / 2, 0); }},
        {"close", [](GraphicsSystem& gs) { Open(gs, 16, 0, kWidth / 2, kHeight / 2, 0); }},
        {"cross", [](GraphicsSystem& gs) { Cross(gs, 3, 0); }},
    };
}

class TransitionScene {
public:
    explicit TransitionScene(int bits) : m_bits(bits), m_view(kWidth, kHeight, bits) {
        if (m_view.Ok()) m_view.Settle();
    }
    int Bits() const { return m_bits; }
    bool Ok() const { return m_view.Ok(); }
    // The whole view changed: the next composition draws it in a new colour.
    void NewFrame() {
        // The colours alternate, starting from neither of them, so each run changes the view from
        // the one before and no effect works on an unchanged picture.
        m_colour = m_colour == 0x00204080 ? 0x00C08020 : 0x00204080;
        GraphicsSystem& gs = m_view.System();
        gs.m_Compositor.m_Background.SetColor(m_view.Pixel(m_colour));
        gs.m_Compositor.InvalidateAll();
    }
    GraphicsSystem& System() { return m_view.System(); }

private:
    int m_bits;
    kgrbench::ModuleView m_view;
    std::uint32_t m_colour = 0;
};

// Raised by the present hook and set back to 0 by BM_Step before each run.
long g_presents = 0;
void CountPresent(void*, const RECT*) { ++g_presents; }

void BM_Step(benchmark::State& state, int bits, Effect effect) {
    TransitionScene& scene = kgrbench::SceneOfDepth<TransitionScene>(bits);
    if (!scene.Ok()) {
        state.SkipWithError("no view of that depth");
        return;
    }
    // Set after the check above, so the early return leaves no hook behind; the matching call
    // after the loop takes it away again.
    kgrSetPresentHook(&CountPresent, nullptr);
    long steps = 0;
    double seconds = 0;
    for (auto _ : state) {
        scene.NewFrame();
        // Reset after NewFrame and before the clock starts, so the count and the time cover the
        // effect alone.
        g_presents = 0;
        const auto start = std::chrono::steady_clock::now();
        effect.run(scene.System());
        const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A run without presents counts as one step, which keeps the division below valid.
        const long presents = g_presents > 0 ? g_presents : 1;
        // The time reported is that of one step, not of the run: 0.032 s over 16 presents is 0.002
        // s. It takes effect through UseManualTime in main.
        state.SetIterationTime(run / double(presents));
        steps += presents;
        seconds += run;
    }
    kgrSetPresentHook(nullptr, nullptr);
    // Total time over total steps, so a run with more presents weighs more.
    const double msPerStep = steps ? seconds * 1000.0 / double(steps) : 0.0;
    state.counters["steps"] = double(steps) / double(state.iterations());
    state.counters["ms_per_step"] = msPerStep;
    // 2 ms a step gives 0.12 of the 16.67 ms frame.
    state.counters["of_60hz_frame"] = msPerStep / kFrameMs;
}

}  // namespace

int main(int argc, char** argv) {
    for (int bits : {16, 24, 32})
        for (const Effect& effect : Effects()) {
            const std::string name = std::string("step/") + effect.name + "/" + std::to_string(bits) + "bpp/" +
                                     std::to_string(kWidth) + "x" + std::to_string(kHeight);
            // The benchmark keeps its own copies of the name and the effect, as both are gone when
            // the loops end, before anything runs.
            benchmark::RegisterBenchmark(name.c_str(), BM_Step, bits, effect)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    // If no format step ran, MaskPath() makes the file here and it is removed at once; a failed
    // removal does not change the exit status.
    std::filesystem::remove(MaskPath(), ignored);
    return 0;
}
