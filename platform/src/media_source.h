// A movie file read with FFmpeg: its first video stream decoded into frames
// that come due on the movie's clock, and its sound, when it is to be heard,
// decoded into an AudioStream of the mixer. A decoding thread of its own runs
// while the source runs. The clock is the sound's when there is sound (the
// pictures follow what is heard), else the real time since the start.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <kgrwin/windows.h>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct SwrContext;

namespace kgr::platform {

class AudioStream;

struct FrameDeleter {
    void operator()(AVFrame* frame) const;
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

class MediaSource {
public:
    ~MediaSource();
    MediaSource(const MediaSource&) = delete;
    MediaSource& operator=(const MediaSource&) = delete;

    // S_OK with the source, or the failure: the file missing or unreadable
    // (HRESULT_FROM_WIN32_FILE_NOT_FOUND), of no known format
    // (VFW_E_UNKNOWN_FILE_TYPE), without a video stream FFmpeg can decode
    // (VFW_E_CANNOT_RENDER). withSound false: the sound is never played.
    static HRESULT Open(const std::string& path, bool withSound, std::shared_ptr<MediaSource>* source);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasSound() const { return audio_ != nullptr; }
    double Duration() const { return duration_; }
    double FrameInterval() const { return frameInterval_; }

    // Starts decoding and the sound from the current position; nothing when running.
    void Run();
    // Stops decoding and the sound; a later Run goes on from the last frame handed out.
    void Stop();
    bool Running() const;
    // Moves to the time (seconds); a running source goes on from there.
    void Seek(double seconds);
    // The position: the time of the last frame handed out (or the sought one).
    double Position() const;

    enum class Next { Frame, End, Stopped };
    // Waits until the next frame is due on the clock and hands it out; End
    // when the movie has no more frames, Stopped when the source is not running
    // (or stops while waiting). Frames already too late are skipped.
    Next NextFrame(FramePtr* frame);

private:
    MediaSource() = default;
    void DecodeLoop();
    // Hands on every frame the decoder has ready; false once told to stop.
    bool DecodeVideo();
    bool DecodeAudio();
    bool PushVideo(FramePtr frame);
    void PushAudio(AVFrame* frame);
    double FrameTime(const AVFrame* frame, int stream) const;
    double Clock() const;
    void StopLocked(std::unique_lock<std::mutex>& lock);
    void SeekFile(double seconds);

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* sound_ = nullptr;
    SwrContext* resampler_ = nullptr;
    int videoIndex_ = -1;
    int audioIndex_ = -1;
    int width_ = 0, height_ = 0;
    double duration_ = 0;
    double frameInterval_ = 1.0 / 30;
    double startTime_ = 0;
    std::shared_ptr<AudioStream> audio_;

    // Shared with the decoding thread.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<FramePtr> frames_;
    bool running_ = false;
    bool stopDecoding_ = false;
    bool decodedAll_ = false;
    double position_ = 0;       // of the last frame handed out
    double skipBefore_ = -1;    // after a seek: frames and sound before this are dropped
    bool seekPending_ = false;
    double wallPts_ = 0;
    std::chrono::steady_clock::time_point wallStart_{};
    double lastVideoPts_ = 0;
    std::thread decoder_;
};

}  // namespace kgr::platform
