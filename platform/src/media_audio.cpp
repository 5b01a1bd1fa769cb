// The mixer, the null output and the audio-output hook.
#include "media_audio.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <thread>
#include <vector>

namespace kgr::platform {
namespace {

constexpr std::size_t kChannels = KGR_AUDIO_CHANNELS;

// Lock order: outputMutex first, then mutex, then a stream's own lock. kgrPullAudio skips
// outputMutex, so a pull already under way can finish while StopOutput waits for the null thread.
struct Mixer {
    std::mutex mutex;  // the stream list
    std::vector<std::shared_ptr<AudioStream>> streams;
    std::atomic<std::uint64_t> framesPlayed{0};

    // The output's life: started with the first stream, stopped with the last.
    std::mutex outputMutex;
    const KGR_AUDIOOUTPUT* output = nullptr;
    // Kept apart from output so that StopOutput stops the device that was started, even if
    // kgrSetAudioOutput has since put another in its place.
    const KGR_AUDIOOUTPUT* running = nullptr;  // the device that was started
    bool nullRunning = false;
    std::thread nullThread;
    std::mutex nullMutex;
    std::condition_variable nullWake;
    bool nullStop = false;
};

Mixer& TheMixer() {
    static Mixer* mixer = new Mixer;  // outlives every static that may still play
    return *mixer;
}

// Pulls 10 ms chunks at the real rate, as a device would.
void NullOutputLoop() {
    Mixer& m = TheMixer();
    constexpr UINT kChunk = KGR_AUDIO_RATE / 100;
    std::vector<SHORT> buffer(kChunk * kChannels);
    auto next = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(m.nullMutex);
    while (!m.nullStop) {
        // The pull runs without nullMutex, so StopOutput can set the flag meanwhile and never
        // waits on the mixing to do it.
        lock.unlock();
        kgrPullAudio(buffer.data(), kChunk);
        lock.lock();
        // Deadlines are counted from the first one, not from now, so a late pull does not shift
        // the rate: the next wait is shorter, or returns at once.
        next += std::chrono::milliseconds(10);
        m.nullWake.wait_until(lock, next, [&] { return m.nullStop; });
    }
}

void StartOutput(Mixer& m) {
    // With no device, no Start function or a Start that returns false, the null output takes over,
    // so queued sound is still used up and the streams' clocks advance.
    if (m.output && m.output->Start && m.output->Start(m.output->user)) {
        m.running = m.output;
        return;
    }
    {
        // An earlier StopOutput left the flag true; it must be cleared before the thread exists,
        // or the loop would end at once.
        std::lock_guard<std::mutex> lock(m.nullMutex);
        m.nullStop = false;
    }
    m.nullThread = std::thread(NullOutputLoop);
    m.nullRunning = true;
}

void StopOutput(Mixer& m) {
    if (m.running) {
        if (m.running->Stop) m.running->Stop(m.running->user);
        m.running = nullptr;
    }
    if (m.nullRunning) {
        {
            std::lock_guard<std::mutex> lock(m.nullMutex);
            m.nullStop = true;
        }
        m.nullWake.notify_all();
        // The thread may be inside kgrPullAudio waiting for Mixer::mutex, so callers must not hold
        // that mutex here.
        m.nullThread.join();
        m.nullRunning = false;
    }
}

}  // namespace

void AudioStream::Push(const SHORT* samples, std::size_t frames, double pts) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only a push into an empty queue sets the time. Later pushes are taken to follow on without a
    // gap, and MixInto moves the time by counting frames.
    if (samples_.empty()) frontPts_ = pts;
    samples_.insert(samples_.end(), samples, samples + frames * kChannels);
}

std::size_t AudioStream::Queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_.size() / kChannels;
}

void AudioStream::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    samples_.clear();
    anchored_ = false;
}

bool AudioStream::Position(double* seconds) const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!anchored_) return false;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - anchorTime_;
    *seconds = anchorPts_ + since.count();
    return true;
}

std::size_t AudioStream::MixInto(int* mix, std::size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t taken = std::min(frames, samples_.size() / kChannels);
    // An empty queue leaves the old anchor alone, so Position keeps running on real time through a
    // gap in the sound.
    if (taken == 0) return 0;
    // The sound handed out now starts here: this is the movie's time.
    anchored_ = true;
    anchorPts_ = frontPts_;
    anchorTime_ = std::chrono::steady_clock::now();
    auto it = samples_.begin();
    // Sums are kept as int, so loud streams do not wrap here; kgrPullAudio clamps once all are
    // added.
    for (std::size_t i = 0; i < taken * kChannels; ++i, ++it) mix[i] += *it;
    samples_.erase(samples_.begin(), it);
    frontPts_ += double(taken) / KGR_AUDIO_RATE;
    return taken;
}

void StartAudio(const std::shared_ptr<AudioStream>& stream) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> life(m.outputMutex);
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        if (std::find(m.streams.begin(), m.streams.end(), stream) != m.streams.end()) return;
        first = m.streams.empty();
        m.streams.push_back(stream);
    }
    // Mixer::mutex is released by now, so an output that pulls from within Start does not deadlock
    // on it.
    if (first) StartOutput(m);
}

void StopAudio(const std::shared_ptr<AudioStream>& stream) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> life(m.outputMutex);
    bool last = false;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        auto it = std::find(m.streams.begin(), m.streams.end(), stream);
        if (it == m.streams.end()) return;
        m.streams.erase(it);
        last = m.streams.empty();
    }
    if (last) StopOutput(m);
}

}  // namespace kgr::platform

using namespace kgr::platform;

KGRAPI void kgrSetAudioOutput(const KGR_AUDIOOUTPUT* output) {
    Mixer& m = TheMixer();
    std::lock_guard<std::mutex> life(m.outputMutex);
    // Takes effect at the next StartOutput; a running output is left as it is. Only the pointer is
    // kept, so the structure must stay valid while it is set or running.
    m.output = output;
}

KGRAPI void kgrPullAudio(SHORT* samples, UINT frames) {
    if (!samples) return;
    Mixer& m = TheMixer();
    std::vector<int> mix(std::size_t(frames) * kChannels, 0);
    std::size_t handed = 0;
    {
        std::lock_guard<std::mutex> lock(m.mutex);
        // Streams sound together, so the longest share counts, not the sum: 300 and 480 frames
        // hand out 480.
        for (const auto& s : m.streams) handed = std::max(handed, s->MixInto(mix.data(), frames));
    }
    // 30000 + 10000 gives 40000, stored as 32767. Places no stream filled are still 0, which is
    // silence.
    for (std::size_t i = 0; i < mix.size(); ++i) samples[i] = SHORT(std::clamp(mix[i], -32768, 32767));
    m.framesPlayed.fetch_add(handed, std::memory_order_relaxed);
}

KGRAPI ULONGLONG kgrGetAudioFramesPlayed() { return TheMixer().framesPlayed.load(std::memory_order_relaxed); }
