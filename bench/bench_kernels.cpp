// The pixel kernels on whole frames, on every kernel path, next to a plain
// memcpy of the same bytes and to pixman doing the nearest operation, all in
// one run. Counters: x_memcpy and x_pixman are the kernel's speed divided by
// the peer's (above 1: faster than the peer).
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
const Size kSizes[] = {{640, 480}, {1280, 720}, {1920, 1080}};
// Each depth must have masks in MakeSurface and a matching format in PixmanFormat, or the kernels
// and pixman would work on different pixel layouts.
const int kDepths[] = {16, 24, 32};
enum class Op { BlendPercent, BlendMask, AddColors, SubtractColors, NegateColors };
const char* OpName(Op op) {
    // Indexed by the enumerator's value, so the names must stay in the order of Op.
    const char* names[] = {"BlendPercent", "BlendMask", "AddColors", "SubtractColors", "NegateColors"};
    return names[int(op)];
}

// Made on the first call and kept for the whole run. A failure is kept too: later calls return the
// same null pointer without trying again.
IDirectDraw4* DirectDraw() {
    static IDirectDraw4* dd = [] {
        IDirectDraw* first = nullptr;
        IDirectDraw4* d4 = nullptr;
        if (DirectDrawCreate(nullptr, &first, nullptr) != DD_OK) return d4;
        first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&d4));
        // The queried interface holds its own reference, so the first one can go.
        first->Release();
        return d4;
    }();
    return dd;
}

// Makes a system memory surface filled with random bytes. Returns null when there is no DirectDraw
// object or the surface cannot be made; if only the lock fails, the surface is returned unfilled.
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
    // 16 bits means 5-6-5; 24 and 32 bits share the same 8-8-8 masks.
    f.dwRBitMask = bits == 16 ? 0xF800 : 0xFF0000;
    f.dwGBitMask = bits == 16 ? 0x07E0 : 0xFF00;
    f.dwBBitMask = bits == 16 ? 0x001F : 0xFF;
    IDirectDrawSurface4* s = nullptr;
    if (DirectDraw() && DirectDraw()->CreateSurface(&d, &s, nullptr) != DD_OK) return nullptr;
    DDSURFACEDESC2 l{};
    l.dwSize = sizeof l;
    if (s && s->Lock(nullptr, &l, DDLOCK_WAIT, nullptr) == DD_OK) {
        // A fixed seed gives the same picture on every run, so timings compare like with like.
        std::mt19937 rng(seed);
        for (int y = 0; y < h; ++y) {
            // Rows are lPitch bytes apart, which may be more than the pixels need. At 640 pixels
            // and 24 bits the loop below fills 640 * 24 / 8 = 1920 bytes and leaves any padding
            // alone.
            auto* row = static_cast<std::uint8_t*>(l.lpSurface) + y * l.lPitch;
            for (int x = 0; x < w * bits / 8; ++x) row[x] = std::uint8_t(rng());
        }
        s->Unlock(nullptr);
    }
    return s;
}

// The pictures of one size and depth, made once.
struct Frame {
    IDirectDrawSurface4* first = nullptr;
    IDirectDrawSurface4* source = nullptr;
    // One byte per pixel at every colour depth.
    std::vector<BYTE> mask;
    std::size_t bytes = 0;
};

// The returned reference stays valid while other frames are added, because std::map does not move
// its elements.
Frame& FrameFor(int bits, Size size) {
    static std::map<std::tuple<int, int, int>, Frame> frames;
    Frame& f = frames[{bits, size.w, size.h}];
    // A null first surface also marks a failed attempt, so the next call for this size and depth
    // tries again.
    if (!f.first) {
        f.first = MakeSurface(bits, size.w, size.h, 1);
        f.source = MakeSurface(bits, size.w, size.h, 2);
        f.mask.resize(std::size_t(size.w) * size.h);
        std::mt19937 rng(3);
        for (auto& m : f.mask) m = BYTE(rng());
        f.bytes = std::size_t(size.w) * size.h * bits / 8;
    }
    return f;
}

// Both rectangles span the whole frame, so nothing is clipped or scaled. BlendMask is the only
// call that needs the mask and its dimensions.
int RunKernel(Op op, Frame& f, Size size) {
    const RECT r{0, 0, size.w, size.h};
    switch (op) {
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
    // One untimed call first, so that one-time costs such as cold caches stay out of the batches.
    fn();
    double best = 1e30;
    for (int batch = 0; batch < 5; ++batch) {
        const int calls = 10;
        auto t0 = Clock::now();
        for (int i = 0; i < calls; ++i) fn();
        // The minimum is kept because interruptions by other work can only make a batch slower.
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / calls);
    }
    return best;
}

// ---- the peers ----------------------------------------------------------------

double MemcpySeconds(std::size_t bytes) {
    // Keyed by byte count alone: the copy is one flat block, so the frame's shape does not matter.
    static std::map<std::size_t, double> cache;
    auto it = cache.find(bytes);
    if (it != cache.end()) return it->second;
    std::vector<std::uint8_t> from(bytes, 1), to(bytes);
    double s = SecondsPerCall([&] {
        std::memcpy(to.data(), from.data(), bytes);
        // Nothing reads the copy, so without these two the compiler could drop it.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
    return cache[bytes] = s;
}

pixman_format_code_t PixmanFormat(int bits) {
    // These formats lay out the channels as the masks in MakeSurface do.
    return bits == 16 ? PIXMAN_r5g6b5 : bits == 24 ? PIXMAN_r8g8b8 : PIXMAN_x8r8g8b8;
}

// pixman's nearest operation: ADD for AddColors, OVER through a 50 % solid
// mask for BlendPercent (and BlendMask, with an a8 mask picture). The others
// have no pixman counterpart; they are compared with ADD.
double PixmanSeconds(Op op, int bits, Size size) {
    static std::map<std::tuple<int, int, int, int>, double> cache;
    // Subtract and negate become AddColors here and in the key, so the three share one measurement
    // per size and depth.
    Op peer = (op == Op::BlendPercent || op == Op::BlendMask) ? op : Op::AddColors;
    auto key = std::tuple{int(peer), bits, size.w, size.h};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    pixman_image_t* src = pixman_image_create_bits(PixmanFormat(bits), size.w, size.h, nullptr, 0);
    pixman_image_t* dst = pixman_image_create_bits(PixmanFormat(bits), size.w, size.h, nullptr, 0);
    pixman_image_t* mask = nullptr;
    if (peer == Op::BlendPercent) {
        // Alpha runs to 0xFFFF, so 0x8000 is 32768 / 65535, about 50 %.
        pixman_color_t half{0, 0, 0, 0x8000};
        mask = pixman_image_create_solid_fill(&half);
    } else if (peer == Op::BlendMask) {
        mask = pixman_image_create_bits(PIXMAN_a8, size.w, size.h, nullptr, 0);
    }
    std::mt19937 rng(4);
    // Only the a8 mask has pixels to fill. A solid mask has no such buffer and ADD has no mask, so
    // src stands in as the third entry and is merely filled twice.
    for (pixman_image_t* img : {src, dst, peer == Op::BlendMask ? mask : src}) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(pixman_image_get_data(img));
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

// bytes_per_second counts one frame of the depth per call; Mpixel/s is the
// plain number of million pixels per second (Google Benchmark still scales it:
// 4.1k means 4100 Mpixel/s).
void Pixels(benchmark::State& state, std::size_t bytes, Size size, double secondsPerCall) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
    // A 1920x1080 frame has 2.0736 million pixels; at 0.5 ms per call that gives about 4147.
    state.counters["Mpixel/s"] = double(size.w) * size.h / 1e6 / secondsPerCall;
}

// Wall time of the timed loop, per iteration.
struct LoopTimer {
    benchmark::State& state;
    // The clock starts when the timer is constructed, so construct it right before the loop.
    std::chrono::steady_clock::time_point t0 = std::chrono::steady_clock::now();
    double PerCall() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
               double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    }
};

void BM_Kernel(benchmark::State& state, Op op, int bits, Size size, KernelPath path) {
    if (!KernelPathAvailable(path)) {
        state.SkipWithError("path not available on this processor");
        return;
    }
    Frame& f = FrameFor(bits, size);
    if (!f.first || !f.source) {
        state.SkipWithError("no surfaces");
        return;
    }
    // The path is a global setting; the earlier one is put back after the loop so that this run
    // does not affect later ones.
    KernelPath saved = SetKernelPath(path);
    LoopTimer timer{state};
    for (auto _ : state) benchmark::DoNotOptimize(RunKernel(op, f, size));
    // Taken before the peers are measured, since PerCall reads the clock when called and would
    // count their time as well.
    const double perCall = timer.PerCall();
    SetKernelPath(saved);
    Pixels(state, f.bytes, size, perCall);
    // Peer time over kernel time: 0.2 ms against 0.4 ms gives 0.5, half the peer's speed.
    state.counters["x_memcpy"] = MemcpySeconds(f.bytes) / perCall;
    state.counters["x_pixman"] = PixmanSeconds(op, bits, size) / perCall;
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
    // A null mask makes pixman composite the source unmasked, as ADD needs.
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

// Each of the 9 size and depth pairs gets 1 memcpy, 2 pixman and 5 * 3 kernel benchmarks, 162 in
// all. Kernel paths the processor lacks are registered too; BM_Kernel skips them with a message.
void RegisterAll() {
    for (Size size : kSizes)
        for (int bits : kDepths) {
            // Formatted rather than concatenated: GCC 12 at -O2 warns falsely (-Wrestrict) on the concatenation.
            char tailText[48];
            std::snprintf(tailText, sizeof tailText, "/%dbpp/%dx%d", bits, size.w, size.h);
            const std::string tail = tailText;
            benchmark::RegisterBenchmark(("memcpy" + tail).c_str(), BM_Memcpy, bits, size);
            for (Op op : {Op::BlendPercent, Op::AddColors})
                benchmark::RegisterBenchmark((std::string("pixman_") + (op == Op::AddColors ? "ADD" : "OVER_solid_mask") + tail).c_str(),
                                             BM_Pixman, op, bits, size);
            for (Op op : {Op::BlendPercent, Op::BlendMask, Op::AddColors, Op::SubtractColors, Op::NegateColors})
                for (KernelPath path : {KernelPath::Reference, KernelPath::Sse2, KernelPath::Avx2})
                    benchmark::RegisterBenchmark((std::string(OpName(op)) + tail + "/" + KernelPathName(path)).c_str(),
                                                 BM_Kernel, op, bits, size, path);
        }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so anything left over is a mistyped
    // option and ends the run before any timing.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
