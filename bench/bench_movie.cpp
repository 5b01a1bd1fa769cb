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

// The bench movie opened as the stream movie opens it: a DirectDraw object, a
// multimedia stream with video into a sample surface and sound to the default
// output. Ok() is false when the movie cannot be opened.
class OpenedMovie {
public:
    OpenedMovie() {
        IDirectDraw* first = nullptr;
        void* p = nullptr;
        DirectDrawCreate(nullptr, &first, nullptr);
        first->QueryInterface(IID_IDirectDraw4, &p);
        first->Release();
        dd_ = static_cast<IDirectDraw4*>(p);
        CoCreateInstance(CLSID_AMMultiMediaStream, nullptr, CLSCTX_INPROC_SERVER, IID_IAMMultiMediaStream, &p);
        mm_ = static_cast<IAMMultiMediaStream*>(p);
        mm_->Initialize(STREAMTYPE_READ, 0, nullptr);
        mm_->AddMediaStream(dd_, &MSPID_PrimaryVideo, 0, nullptr);
        mm_->AddMediaStream(nullptr, &MSPID_PrimaryAudio, AMMSF_ADDDEFAULTRENDERER, nullptr);
        const std::string path = KGR_BENCH_MOVIE;
        std::vector<WCHAR> wide(path.size() + 1);
        MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), int(wide.size()));
        if (FAILED(mm_->OpenFile(wide.data(), 0))) return;
        mm_->GetMediaStream(MSPID_PrimaryVideo, &video_);
        video_->QueryInterface(IID_IDirectDrawMediaStream, &p);
        dds_ = static_cast<IDirectDrawMediaStream*>(p);
        dds_->CreateSample(nullptr, nullptr, 0, &sample_);
        mm_->QueryInterface(IID_IMultiMediaStream, &p);
        seekable_ = static_cast<IMultiMediaStream*>(p);
    }
    ~OpenedMovie() {
        Drop(seekable_);
        Drop(sample_);
        Drop(dds_);
        Drop(video_);
        Drop(mm_);
        Drop(dd_);
    }
    OpenedMovie(const OpenedMovie&) = delete;
    OpenedMovie& operator=(const OpenedMovie&) = delete;

    bool Ok() const { return sample_ != nullptr; }
    void Run(bool on) { mm_->SetState(on ? STREAMSTATE_RUN : STREAMSTATE_STOP); }
    // The next frame, when its time has come; false at the end.
    bool NextFrame() { return sample_->Update(0, nullptr, nullptr, 0) == S_OK; }
    bool Rewind() { return seekable_ && SUCCEEDED(seekable_->Seek(0)); }

private:
    IDirectDraw4* dd_ = nullptr;
    IAMMultiMediaStream* mm_ = nullptr;
    IMediaStream* video_ = nullptr;
    IDirectDrawMediaStream* dds_ = nullptr;
    IDirectDrawStreamSample* sample_ = nullptr;
    IMultiMediaStream* seekable_ = nullptr;
};

bool SetDisplay(benchmark::State& state, DWORD bits) {
    KGR_DISPLAYMODE mode{1920, 1080, bits};
    if (kgrSetRegistryMode(&mode)) return true;
    state.SkipWithError("display mode not offered");
    return false;
}

void PlayMovie(benchmark::State& state) {
    if (!SetDisplay(state, static_cast<DWORD>(state.range(0)))) return;
    double frames = 0, cpu = 0;
    for (auto _ : state) {
        OpenedMovie movie;
        if (!movie.Ok()) {
            state.SkipWithError("the movie cannot be opened");
            return;
        }
        const double start = ProcessSeconds();
        movie.Run(true);
        int n = 0;
        while (movie.NextFrame()) ++n;
        movie.Run(false);
        cpu += ProcessSeconds() - start;
        frames += n;
    }
    const double interval = 1.0 / 30;
    state.counters["frames"] = frames;
    state.counters["cpu_ms_per_frame"] = frames > 0 ? 1000 * cpu / frames : 0;
    state.counters["fraction_of_interval"] = frames > 0 ? cpu / frames / interval : 0;
}

// The stream movie's loop: each frame comes when its time has come; at the
// end the stream seeks back to 0 and plays on.
void LoopGap(benchmark::State& state) {
    if (!SetDisplay(state, 32)) return;
    using Clock = std::chrono::steady_clock;
    double gapMs = 0, intervalMs = 0;
    for (auto _ : state) {
        OpenedMovie movie;
        if (!movie.Ok()) {
            state.SkipWithError("the movie cannot be opened");
            return;
        }
        std::vector<Clock::time_point> pass[2];
        movie.Run(true);
        for (int i = 0; i < 2; ++i) {
            while (movie.NextFrame()) pass[i].push_back(Clock::now());
            if (i == 0 && !movie.Rewind()) break;
        }
        movie.Run(false);
        if (pass[0].size() < 3 || pass[1].empty()) {
            state.SkipWithError("the movie did not play twice");
            return;
        }
        std::vector<double> steps;
        for (size_t k = 1; k < pass[0].size(); ++k)
            steps.push_back(std::chrono::duration<double, std::milli>(pass[0][k] - pass[0][k - 1]).count());
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        intervalMs = steps[steps.size() / 2];
        gapMs = std::chrono::duration<double, std::milli>(pass[1].front() - pass[0].back()).count();
    }
    state.counters["loop_gap_ms"] = gapMs;
    state.counters["frame_interval_ms"] = intervalMs;
    state.counters["gap/interval"] = intervalMs > 0 ? gapMs / intervalMs : 0;
}

BENCHMARK(PlayMovie)->Arg(16)->Arg(24)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoopGap)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
