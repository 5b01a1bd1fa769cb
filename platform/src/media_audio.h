// The platform's sound: every playing movie's sound is one AudioStream of the
// mixer; the audio output (a device, or the null output) pulls the mix. Each
// stream knows the media time of the sound last handed out, which is the
// clock its movie's pictures follow.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include <kgrwin/kgraudio.h>

namespace kgr::platform {

class AudioStream {
public:
    // Queues interleaved frames whose first one is at media time pts (seconds).
    void Push(const SHORT* samples, std::size_t frames, double pts);
    // Frames queued and not yet handed out.
    std::size_t Queued() const;
    // Drops what is queued (a seek or a stop).
    void Clear();
    // The media time of the sound playing now: the time of the next frame to be
    // handed out, carried on by the real time since; false when no sound
    // has been handed out since the last Clear.
    bool Position(double* seconds) const;

    // For the mixer: takes up to frames, adding them into mix; how many.
    std::size_t MixInto(int* mix, std::size_t frames);

private:
    mutable std::mutex mutex_;
    std::deque<SHORT> samples_;
    double frontPts_ = 0;
    bool anchored_ = false;
    double anchorPts_ = 0;
    std::chrono::steady_clock::time_point anchorTime_{};
};

// Adds the stream to the mix (starting the output with the first one) or takes it out
// (stopping the output with the last). Not with the stream's own lock held.
void StartAudio(const std::shared_ptr<AudioStream>& stream);
void StopAudio(const std::shared_ptr<AudioStream>& stream);

}  // namespace kgr::platform
