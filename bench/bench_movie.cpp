// The cost of playing a movie: CPU time of the whole process (decoding thread,
// sound, conversion into the sample surface) per frame of a 1280 x 720,
// 30 frames a second movie, as a fraction of the frame interval, for 16-, 24-
// and 32-bit displays. Below 1 the movie keeps up; the rest is left for the view.
// LoopGap plays it twice as a looping movie does (to the end, back to the
// start, on) and gives the time from the last frame of the first pass to the
// first of the second, beside the frame interval.
//   bench_movie  (the movie is made into the build tree with ffmpeg)
#include <time.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <kgrwin/windows.h>

namespace {

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

template <typename T>
void Drop(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

void PlayMovie(benchmark::State& state) {
    KGR_DISPLAYMODE mode{1920, 1080, static_cast<DWORD>(state.range(0))};
    if (!kgrSetRegistryMode(&mode)) {
        state.SkipWithError("display mode not offered");
        return;
    }
    const std::string path = KGR_BENCH_MOVIE;
    std::vector<WCHAR> wide(path.size() + 1);
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), int(wide.size()));
    double frames = 0, cpu = 0;
    for (auto _ : state) {
        IDirectDraw* first = nullptr;
        void* p = nullptr;
        DirectDrawCreate(nullptr, &first, nullptr);
        first->QueryInterface(IID_IDirectDraw4, &p);
        first->Release();
        auto* dd = static_cast<IDirectDraw4*>(p);
        CoCreateInstance(CLSID_AMMultiMediaStream, nullptr, CLSCTX_INPROC_SERVER, IID_IAMMultiMediaStream, &p);
        auto* mm = static_cast<IAMMultiMediaStream*>(p);
        mm->Initialize(STREAMTYPE_READ, 0, nullptr);
        mm->AddMediaStream(dd, &MSPID_PrimaryVideo, 0, nullptr);
        mm->AddMediaStream(nullptr, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, nullptr);
        if (FAILED(mm->OpenFile(wide.data(), 0))) {
            state.SkipWithError("the movie cannot be opened");
            mm->Release();
            dd->Release();
            return;
        }
        IMediaStream* video = nullptr;
        mm->GetMediaStream(MSPID_PrimaryVideo, &video);
        video->QueryInterface(IID_IDirectDrawMediaStream, &p);
        auto* dds = static_cast<IDirectDrawMediaStream*>(p);
        IDirectDrawStreamSample* sample = nullptr;
        dds->CreateSample(nullptr, nullptr, 0, &sample);
        const double start = ProcessSeconds();
        mm->SetState(STREAMSTATE_RUN);
        int n = 0;
        while (sample->Update(0, nullptr, nullptr, 0) == S_OK) ++n;
        mm->SetState(STREAMSTATE_STOP);
        cpu += ProcessSeconds() - start;
        frames += n;
        Drop(sample);
        Drop(dds);
        Drop(video);
        Drop(mm);
        Drop(dd);
    }
    const double interval = 1.0 / 30;
    state.counters["frames"] = frames;
    state.counters["cpu_ms_per_frame"] = frames > 0 ? 1000 * cpu / frames : 0;
    state.counters["fraction_of_interval"] = frames > 0 ? cpu / frames / interval : 0;
}

// The stream movie's loop: each Update gives the next frame when its time has
// come; at the end the stream seeks back to 0 and plays on.
void LoopGap(benchmark::State& state) {
    KGR_DISPLAYMODE mode{1920, 1080, 32};
    if (!kgrSetRegistryMode(&mode)) {
        state.SkipWithError("display mode not offered");
        return;
    }
    const std::string path = KGR_BENCH_MOVIE;
    std::vector<WCHAR> wide(path.size() + 1);
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), int(wide.size()));
    using Clock = std::chrono::steady_clock;
    double gapMs = 0, intervalMs = 0;
    for (auto _ : state) {
        IDirectDraw* first = nullptr;
        void* p = nullptr;
        DirectDrawCreate(nullptr, &first, nullptr);
        first->QueryInterface(IID_IDirectDraw4, &p);
        first->Release();
        auto* dd = static_cast<IDirectDraw4*>(p);
        CoCreateInstance(CLSID_AMMultiMediaStream, nullptr, CLSCTX_INPROC_SERVER, IID_IAMMultiMediaStream, &p);
        auto* mm = static_cast<IAMMultiMediaStream*>(p);
        mm->Initialize(STREAMTYPE_READ, 0, nullptr);
        mm->AddMediaStream(dd, &MSPID_PrimaryVideo, 0, nullptr);
        mm->AddMediaStream(nullptr, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, nullptr);
        if (FAILED(mm->OpenFile(wide.data(), 0))) {
            state.SkipWithError("the movie cannot be opened");
            mm->Release();
            dd->Release();
            return;
        }
        IMediaStream* video = nullptr;
        mm->GetMediaStream(MSPID_PrimaryVideo, &video);
        video->QueryInterface(IID_IDirectDrawMediaStream, &p);
        auto* dds = static_cast<IDirectDrawMediaStream*>(p);
        IDirectDrawStreamSample* sample = nullptr;
        dds->CreateSample(nullptr, nullptr, 0, &sample);
        IMultiMediaStream* seekable = nullptr;
        mm->QueryInterface(IID_IMultiMediaStream, reinterpret_cast<void**>(&seekable));
        std::vector<Clock::time_point> pass[2];
        mm->SetState(STREAMSTATE_RUN);
        for (int i = 0; i < 2; ++i) {
            while (sample->Update(0, nullptr, nullptr, 0) == S_OK) pass[i].push_back(Clock::now());
            if (i == 0 && (!seekable || FAILED(seekable->Seek(0)))) break;
        }
        mm->SetState(STREAMSTATE_STOP);
        if (pass[0].size() > 2 && !pass[1].empty()) {
            std::vector<double> steps;
            for (size_t k = 1; k < pass[0].size(); ++k)
                steps.push_back(std::chrono::duration<double, std::milli>(pass[0][k] - pass[0][k - 1]).count());
            std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
            intervalMs = steps[steps.size() / 2];
            gapMs = std::chrono::duration<double, std::milli>(pass[1].front() - pass[0].back()).count();
        } else {
            state.SkipWithError("the movie did not play twice");
        }
        Drop(seekable);
        Drop(sample);
        Drop(dds);
        Drop(video);
        Drop(mm);
        Drop(dd);
    }
    state.counters["loop_gap_ms"] = gapMs;
    state.counters["frame_interval_ms"] = intervalMs;
    state.counters["gap/interval"] = intervalMs > 0 ? gapMs / intervalMs : 0;
}

BENCHMARK(PlayMovie)->Arg(16)->Arg(24)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoopGap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
