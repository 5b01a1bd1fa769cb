// N moving keyed 64x64 sprites over a 1920x1080 background (N = 10, 100,
// 1000; 16 and 32 bits): the module (sprite plane, RecomposeAll, FlushDirty)
// against SDL2's software blits with a plain colour key and with a
// run-length coded one (SDL_RLEACCEL). The frames are checked identical
// pixel for pixel first. Each side is timed in interleaved rounds within one
// run; the medians and the ratios ours/SDL are printed. Arguments: the number
// of rounds (5), then "profile" to run the module's scene alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_view.h"
#include "keyed_scene_layout.h"
#include "sdl_scene.h"

namespace {

using namespace kgrbench;

// Build() runs once in the constructor, and its message is empty when all went well. Frame() takes
// the plane and its sprites as given, so ask Error() before the first frame.
class ModuleKeyedScene {
public:
    ModuleKeyedScene(int bits, int sprites) : m_sprites(sprites), m_view(keyed::kWidth, keyed::kHeight, bits) {
        m_error = Build();
    }
    const std::string& Error() const { return m_error; }

    // The places depend on the sprite and the frame number passed in, not on the frame drawn
    // before, so the same number can be given to the SDL scene and the two pictures compared.
    void Frame(int frame) {
        GraphicsSystem& gs = m_view.System();
        SpritePlane& plane = m_view.Plane(0);
        for (int i = 0; i < m_sprites; ++i) {
            const Place p = keyed::PlaceOf(i, frame);
            m_view.MoveSprite(0, *plane.At(i), p.x, p.y);
        }
        gs.RecomposeAll();
        gs.FlushDirty();
        // RecomposeAll has drawn the whole view, so what the moves marked is spent; left in place
        // it would carry over into the next frame.
        gs.m_Compositor.m_Pending.Clear();
    }
    std::uint32_t Pixel(int x, int y) { return ReadSurfacePixel(m_view.System().m_lpBack, x, y); }

    // The whole back surface, row by row.
    std::vector<std::uint32_t> Pixels() {
        // Stays empty when the surface cannot be locked, which Differences() tells apart from a
        // frame that was read.
        std::vector<std::uint32_t> out;
        IDirectDrawSurface4* back = m_view.System().m_lpBack;
        DDSURFACEDESC2 desc{};
        // DirectDraw checks dwSize before it fills the description, so it is set ahead of Lock.
        desc.dwSize = sizeof desc;
        if (back->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) return out;
        const int bytes = int(desc.ddpfPixelFormat.dwRGBBitCount / 8);
        out.reserve(std::size_t(keyed::kWidth) * keyed::kHeight);
        for (int y = 0; y < keyed::kHeight; ++y) {
            // Rows lie lPitch bytes apart, which may be more than the width times the pixel size,
            // so the start of a row is never worked out from the width.
            const BYTE* row = static_cast<const BYTE*>(desc.lpSurface) + std::ptrdiff_t(y) * desc.lPitch;
            for (int x = 0; x < keyed::kWidth; ++x) {
                // memcpy fills just 2 of the 4 bytes at 16 bits; the zero start keeps the rest
                // clear, so the value compares equal to SDL's.
                std::uint32_t v = 0;
                std::memcpy(&v, row + x * bytes, std::size_t(bytes));
                out.push_back(v);
            }
        }
        back->Unlock(nullptr);
        return out;
    }

private:
    std::string Build() {
        if (!m_view.Ok()) return "the view cannot be made on the virtual display";
        if (!m_view.PaintBackground(BackgroundRgb)) return "the background cannot be painted";
        VisualStockEntry* looks[keyed::kLooks];
        for (int k = 0; k < keyed::kLooks; ++k) {
            looks[k] = m_view.MakeVisual(
                k, kSpriteSize, kSpriteSize, [k](int x, int y) { return SpriteRgb(k, x, y); }, true);
            if (!looks[k]) return "a sprite picture cannot be made";
        }
        SpritePlane& plane = m_view.Plane(0);
        if (!plane.Create(m_sprites)) return "the sprite plane cannot be made";
        for (int i = 0; i < m_sprites; ++i) {
            // The pictures are shared: sprite i takes look i % kLooks, so sprites outnumbering the
            // looks reuse them in turn.
            if (!plane.Entry(i, looks[i % keyed::kLooks], RECT{0, 0, kSpriteSize, kSpriteSize}, 1))
                return "a sprite cannot be entered";
            const Place p = keyed::PlaceOf(i, 0);
            plane.At(i)->SetPosition(p.x, p.y);
        }
        m_view.Settle();
        return {};
    }

    int m_sprites;
    ModuleView m_view;
    std::string m_error;
};

// Runs three batches and keeps the fastest, which sheds batches slowed by other work on the
// machine. frame is advanced in the caller, so the sprites go on moving from batch to batch;
// frames must be above 0 as it divides the time.
template <typename Scene>
double SecondsPerFrame(Scene& scene, int& frame, int frames) {
    using Clock = std::chrono::steady_clock;
    double best = 1e30;
    for (int batch = 0; batch < 3; ++batch) {
        auto t0 = Clock::now();
        for (int i = 0; i < frames; ++i) scene.Frame(++frame);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / frames);
    }
    return best;
}

// Sorts its own copy, so the caller's rounds keep their order. An even count gives the upper
// middle value: of 4 values, the third smallest. v must not be empty.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Pixels that differ between the module's frame and SDL's after drawing frame f.
long Differences(ModuleKeyedScene& module, SdlKeyedScene& sdl, int f) {
    module.Frame(f);
    sdl.Frame(f);
    const std::vector<std::uint32_t> ours = module.Pixels();
    // -1 marks a frame that could not be read; main tests for anything but 0, so it counts as a
    // difference.
    if (ours.empty()) return -1;
    long differ = 0;
    for (int y = 0; y < keyed::kHeight; ++y)
        for (int x = 0; x < keyed::kWidth; ++x)
            differ += ours[std::size_t(y) * keyed::kWidth + x] != sdl.Pixel(x, y);
    return differ;
}

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 leaves a driver already chosen in the environment as it is.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // atoi gives 0 for text that is no number, and max lifts that to 1, so Median() has at least
    // one round to work on.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // "profile": the module's 32-bit scene of 1000 sprites alone, for a profiler.
    if (argc > 2 && std::strcmp(argv[2], "profile") == 0) {
        ModuleKeyedScene module(32, 1000);
        int frame = 0;
        for (int r = 0; r < rounds; ++r) std::printf("%.0f fps\n", 1 / SecondsPerFrame(module, frame, 100));
        return 0;
    }
    int status = 0;
    std::printf("%-6s %5s %10s %10s %10s %9s %9s  frames\n", "depth", "N", "kgr fps", "sdl fps", "rle fps",
                "kgr/sdl", "kgr/rle");
    for (int bits : {16, 32}) {
        for (int n : {10, 100, 1000}) {
            auto module = std::make_unique<ModuleKeyedScene>(bits, n);
            SdlKeyedScene plain(bits, n, false), rle(bits, n, true);
            // One failed side drops the whole row, since the ratios need all three; the other rows
            // still run and the exit status becomes 1.
            if (!module->Error().empty() || !plain.Error().empty() || !rle.Error().empty()) {
                std::printf("%dbpp N=%d: not usable: %s%s%s\n", bits, n, module->Error().c_str(),
                            plain.Error().c_str(), rle.Error().c_str());
                status = 1;
                continue;
            }
            int frame = 0;
            const long d1 = Differences(*module, plain, 7), d2 = Differences(*module, rle, 8);
            const int frames = n >= 1000 ? 10 : 20;
            std::vector<double> ours, sdl, sdlRle, rPlain, rRle;
            for (int r = 0; r < rounds; ++r) {
                // The three sides take turns within each round, so a slow spell of the machine
                // falls on all of them. They share one frame counter: with 20 frames a batch, the
                // first round gives the module frames 1 to 60, plain 61 to 120 and rle 121 to 180.
                const double o = SecondsPerFrame(*module, frame, frames);
                const double p = SecondsPerFrame(plain, frame, frames);
                const double q = SecondsPerFrame(rle, frame, frames);
                ours.push_back(o), sdl.push_back(p), sdlRle.push_back(q);
                // Seconds of SDL over seconds of the module equal the module's fps over SDL's:
                // 0.004 / 0.002 = 2 means the module is twice as fast. The median is taken over
                // these per-round ratios, so it may differ slightly from the ratio of the printed
                // fps.
                rPlain.push_back(p / o), rRle.push_back(q / o);
            }
            std::printf("%-6d %5d %10.0f %10.0f %10.0f %9.2f %9.2f  %s\n", bits, n, 1 / Median(ours),
                        1 / Median(sdl), 1 / Median(sdlRle), Median(rPlain), Median(rRle),
                        d1 == 0 && d2 == 0 ? "identical" : "DIFFER");
            if (d1 != 0 || d2 != 0) {
                std::printf("  %ld / %ld pixels differ from SDL's frames\n", d1, d2);
                status = 1;
            }
        }
    }
    return status;
}
