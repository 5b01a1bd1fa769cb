// FFmpeg's demuxer and decoders behind MediaSource.
#include "media_source.h"

#include <algorithm>
#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "media_audio.h"

namespace kgr::platform {
namespace {

// Frames decoded ahead of the clock. With sound the queue may grow past this
// while the sound runs short, so the sound never waits on the pictures.
constexpr std::size_t kAheadFrames = 8;
// The limit while sound is short; at this length PushVideo drops the oldest frame instead of
// waiting.
constexpr std::size_t kMostFrames = 60;
// Sound decoded ahead of what is heard.
constexpr std::size_t kAheadSound = KGR_AUDIO_RATE / 2;
// Below a fifth of a second of queued sound, PushVideo stops holding the decoder back at
// kAheadFrames.
constexpr std::size_t kShortSound = KGR_AUDIO_RATE / 5;

AVCodecContext* OpenDecoder(AVFormatContext* format, int index) {
    const AVCodecParameters* par = format->streams[index]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(par->codec_id);
    if (!codec) return nullptr;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) return nullptr;
    ctx->thread_count = 1;
    if (avcodec_parameters_to_context(ctx, par) < 0 || avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

}  // namespace

void FrameDeleter::operator()(AVFrame* frame) const { av_frame_free(&frame); }

MediaSource::~MediaSource() {
    // Joins the decoding thread first, since it uses the contexts freed below.
    Stop();
    avcodec_free_context(&video_);
    avcodec_free_context(&sound_);
    swr_free(&resampler_);
    avformat_close_input(&format_);
}

HRESULT MediaSource::Open(const std::string& path, bool withSound, std::shared_ptr<MediaSource>* out) {
    // Each early return below destroys this half-opened source; the destructor copes because the
    // FFmpeg free functions accept pointers that are still null.
    std::shared_ptr<MediaSource> s(new MediaSource);
    av_log_set_level(AV_LOG_QUIET);
    const int opened = avformat_open_input(&s->format_, path.c_str(), nullptr, nullptr);
    if (opened < 0)
        return opened == AVERROR(ENOENT) || opened == AVERROR(EACCES) || opened == AVERROR(EISDIR)
                   ? HRESULT_FROM_WIN32_FILE_NOT_FOUND
                   : VFW_E_UNKNOWN_FILE_TYPE;
    if (avformat_find_stream_info(s->format_, nullptr) < 0) return VFW_E_UNKNOWN_FILE_TYPE;
    s->videoIndex_ = av_find_best_stream(s->format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s->videoIndex_ < 0) return VFW_E_CANNOT_RENDER;
    s->video_ = OpenDecoder(s->format_, s->videoIndex_);
    if (!s->video_ || s->video_->width <= 0 || s->video_->height <= 0 || s->video_->width > 16384 ||
        s->video_->height > 16384)
        return VFW_E_CANNOT_RENDER;
    s->width_ = s->video_->width;
    s->height_ = s->video_->height;
    const AVStream* vs = s->format_->streams[s->videoIndex_];
    const AVRational rate = av_guess_frame_rate(s->format_, const_cast<AVStream*>(vs), nullptr);
    // 25 frames a second gives 0.04 s. Without a known rate the default of 1/30 stays.
    if (rate.num > 0 && rate.den > 0) s->frameInterval_ = std::clamp(av_q2d(av_inv_q(rate)), 0.001, 1.0);
    // FrameTime subtracts this, so movie time begins at 0 even when the file's own stamps do not.
    if (s->format_->start_time != AV_NOPTS_VALUE) s->startTime_ = double(s->format_->start_time) / AV_TIME_BASE;
    if (s->format_->duration != AV_NOPTS_VALUE) s->duration_ = double(s->format_->duration) / AV_TIME_BASE;

    if (withSound) {
        s->audioIndex_ = av_find_best_stream(s->format_, AVMEDIA_TYPE_AUDIO, -1, s->videoIndex_, nullptr, 0);
        if (s->audioIndex_ >= 0) s->sound_ = OpenDecoder(s->format_, s->audioIndex_);
        if (s->sound_) {
            AVChannelLayout outLayout = AV_CHANNEL_LAYOUT_STEREO;
            AVChannelLayout inLayout{};
            if (s->sound_->ch_layout.nb_channels > 0)
                av_channel_layout_copy(&inLayout, &s->sound_->ch_layout);
            else
                av_channel_layout_default(&inLayout, 2);
            // A resampler that cannot be set up costs only the sound: the decoder is freed and the
            // movie opens silent.
            if (swr_alloc_set_opts2(&s->resampler_, &outLayout, AV_SAMPLE_FMT_S16, KGR_AUDIO_RATE, &inLayout,
                                    s->sound_->sample_fmt, s->sound_->sample_rate, 0, nullptr) < 0 ||
                swr_init(s->resampler_) < 0) {
                swr_free(&s->resampler_);
                avcodec_free_context(&s->sound_);
            }
            av_channel_layout_uninit(&inLayout);
        }
        if (s->sound_) s->audio_ = std::make_shared<AudioStream>();
    }
    // With the index at -1, DecodeLoop drops the sound packets unread.
    if (!s->sound_) s->audioIndex_ = -1;
    *out = std::move(s);
    return S_OK;
}

double MediaSource::FrameTime(const AVFrame* frame, int stream) const {
    const std::int64_t ts = frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    if (ts == AV_NOPTS_VALUE) return -1;
    // 90000 ticks of 1/90000 s with a start time of 0.5 s give 0.5. Callers take a negative result
    // as no known time, which includes stamps before the start.
    return double(ts) * av_q2d(format_->streams[stream]->time_base) - startTime_;
}

double MediaSource::Clock() const {
    double t = 0;
    // Until the mixer has first taken sound since the last Clear, or when there is none, the wall
    // clock set by Run serves.
    if (audio_ && audio_->Position(&t)) return t;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - wallStart_;
    return wallPts_ + since.count();
}

bool MediaSource::Running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_;
}

double MediaSource::Position() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return position_;
}

void MediaSource::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (running_) return;
    if (decoder_.joinable()) {
        lock.unlock();
        decoder_.join();
        lock.lock();
    }
    if (seekPending_) {
        // Done here because no decoding thread is running, so the demuxer and decoders can be
        // moved freely.
        SeekFile(position_);
        seekPending_ = false;
    }
    // Both flags are set under the lock before the thread starts, or DecodeLoop could see the last
    // stop and end at once.
    running_ = true;
    stopDecoding_ = false;
    decoder_ = std::thread(&MediaSource::DecodeLoop, this);
    // Prerolled as a graph pauses before it runs: the clock starts once the
    // first picture is ready (or the sound decoded ahead is full), so a slow
    // start does not make the first pictures late.
    const auto prerollEnd = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Polls every 5 ms because filling the sound queue does not signal changed_. Two seconds is
    // the longest wait.
    while (frames_.empty() && !decodedAll_ && !(audio_ && audio_->Queued() >= kAheadSound) &&
           std::chrono::steady_clock::now() < prerollEnd)
        changed_.wait_for(lock, std::chrono::milliseconds(5));
    wallPts_ = position_;
    wallStart_ = std::chrono::steady_clock::now();
    lock.unlock();
    // The stream joins the mix only after the preroll, so the sound clock does not start before
    // the pictures are ready.
    if (audio_) StartAudio(audio_);
}

void MediaSource::StopLocked(std::unique_lock<std::mutex>& lock) {
    // Entered and left with the lock held, but released during the join: the decoding thread needs
    // mutex_ to see stopDecoding_, and joining under the lock would deadlock. NextFrame is woken
    // too and returns Stopped.
    const bool wasRunning = running_;
    running_ = false;
    stopDecoding_ = true;
    changed_.notify_all();
    if (decoder_.joinable()) {
        std::thread t = std::move(decoder_);
        lock.unlock();
        t.join();
        lock.lock();
    }
    if (wasRunning) {
        // What was decoded ahead is dropped; the next run reads again from the
        // last frame handed out.
        frames_.clear();
        decodedAll_ = false;
        // The file has been read beyond position_, so the next Run must seek back. A source that
        // was not running has read nothing further and keeps its place.
        seekPending_ = true;
    }
}

void MediaSource::Stop() {
    std::unique_lock<std::mutex> lock(mutex_);
    StopLocked(lock);
    lock.unlock();
    if (audio_) {
        // Leaving the mixer comes before Clear; otherwise a pull in between could anchor the clock
        // again on old sound.
        StopAudio(audio_);
        audio_->Clear();
    }
}

void MediaSource::Seek(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    const bool wasRunning = running_;
    StopLocked(lock);
    frames_.clear();
    decodedAll_ = false;
    position_ = std::max(0.0, seconds);
    seekPending_ = true;
    lock.unlock();
    if (audio_) {
        StopAudio(audio_);
        audio_->Clear();
    }
    // Run takes mutex_ itself, so the lock has to be released by here.
    if (wasRunning) Run();
}

// With the lock held and the decoder stopped.
void MediaSource::SeekFile(double seconds) {
    // In the video stream's own time base: containers seek best on the stream they index.
    const AVStream* vs = format_->streams[videoIndex_];
    const std::int64_t origin = vs->start_time != AV_NOPTS_VALUE ? vs->start_time : 0;
    // How much later the video starts than the movie as a whole; it turns movie time into time
    // since the video stream's first stamp.
    const double offset = vs->start_time != AV_NOPTS_VALUE ? double(vs->start_time) * av_q2d(vs->time_base) - startTime_ : 0;
    // A second early: containers without a key-frame index (MPEG program
    // streams) land on any packet, and decoding starts at the next key frame;
    // what comes before the time is decoded and dropped.
    const double from = std::max(0.0, seconds - 1.0 - offset);
    // Seeking to 10 s with an offset of 0.2 and a time base of 1/90000: from is 8.8, so the target
    // lies about 792000 ticks after origin.
    const std::int64_t target = seconds <= 0 ? origin : origin + std::int64_t(from / av_q2d(vs->time_base));
    if (av_seek_frame(format_, videoIndex_, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(format_, videoIndex_, origin, AVSEEK_FLAG_BACKWARD);
    // Frames held from the old place must not come out after the seek. The flush also lets a
    // decoder that was drained at the end of the file take packets again.
    avcodec_flush_buffers(video_);
    if (sound_) avcodec_flush_buffers(sound_);
    if (resampler_) swr_init(resampler_);
    // Half a frame of tolerance: for 2.0 s at 0.04 s a frame the limit is 1.98, so a frame stamped
    // 1.99 is kept. -1 turns dropping off.
    skipBefore_ = seconds <= 0 ? -1 : seconds - frameInterval_ / 2;
    lastVideoPts_ = seconds;
}

MediaSource::Next MediaSource::NextFrame(FramePtr* frame) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (!running_) return Next::Stopped;
        if (!frames_.empty()) {
            const double clock = Clock();
            const double due = frames_.front()->pts == AV_NOPTS_VALUE ? 0 : double(frames_.front()->pts) / 1e6;
            // With frames at 0, 0.04 and 0.08 and the clock at 0.05, the first is dropped and the
            // second handed out.
            if (clock >= due) {
                // A frame whose successor is due already is never shown.
                while (frames_.size() > 1 && double(frames_[1]->pts) / 1e6 <= clock) frames_.pop_front();
                *frame = std::move(frames_.front());
                frames_.pop_front();
                position_ = double((*frame)->pts) / 1e6;
                // Wakes PushVideo, which may be waiting for room in the queue.
                changed_.notify_all();
                return Next::Frame;
            }
            // At most 20 ms at a time, since the sound clock can shift when the mixer pulls, and
            // that signals nobody.
            const double wait = std::min(due - clock, 0.02);
            changed_.wait_for(lock, std::chrono::duration<double>(wait));
            continue;
        }
        // Tested only once the queue is empty, so frames decoded before the end are still shown.
        if (decodedAll_) return Next::End;
        changed_.wait_for(lock, std::chrono::milliseconds(20));
    }
}

bool MediaSource::PushVideo(FramePtr frame) {
    double pts = FrameTime(frame.get(), videoIndex_);
    // A frame without a usable time is placed one interval after the one before it.
    if (pts < 0) pts = lastVideoPts_ + frameInterval_;
    lastVideoPts_ = pts;
    // Dropped after a seek, yet true is returned so that decoding goes on towards the sought time.
    if (skipBefore_ >= 0 && pts < skipBefore_) return true;
    frame->pts = std::int64_t(std::llround(pts * 1e6));  // microseconds from here on
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        if (stopDecoding_) return false;
        const bool soundShort = audio_ && audio_->Queued() < kShortSound;
        // With enough sound queued, waits at 8 frames; with sound short, goes on up to 60, because
        // sound packets may lie behind these pictures in the file.
        if (frames_.size() < kAheadFrames || (soundShort && frames_.size() < kMostFrames)) break;
        if (soundShort) {
            frames_.pop_front();  // nobody takes them: the sound must go on
            break;
        }
        // Timed, because the sound running low does not signal changed_.
        changed_.wait_for(lock, std::chrono::milliseconds(5));
    }
    frames_.push_back(std::move(frame));
    changed_.notify_all();
    return true;
}

void MediaSource::PushAudio(AVFrame* in) {
    double pts = FrameTime(in, audioIndex_);
    // An upper bound that counts samples the resampler still holds; the conversion may give fewer,
    // so only got frames are used.
    const int most = swr_get_out_samples(resampler_, in->nb_samples);
    if (most <= 0) return;
    std::vector<SHORT> out(std::size_t(most) * KGR_AUDIO_CHANNELS);
    std::uint8_t* planes[1] = {reinterpret_cast<std::uint8_t*>(out.data())};
    const int got = swr_convert(resampler_, planes, most, const_cast<const std::uint8_t**>(in->extended_data), in->nb_samples);
    if (got <= 0) return;
    if (pts < 0) pts = 0;
    std::size_t skip = 0;
    // Cuts the part of the block before the sought time: from 1.90 with a limit of 1.98, 0.08 s of
    // frames go. A block wholly before it is not queued.
    if (skipBefore_ >= 0 && pts < skipBefore_)
        skip = std::min<std::size_t>(std::size_t((skipBefore_ - pts) * KGR_AUDIO_RATE), std::size_t(got));
    if (skip < std::size_t(got))
        audio_->Push(out.data() + skip * KGR_AUDIO_CHANNELS, std::size_t(got) - skip, pts + double(skip) / KGR_AUDIO_RATE);
    // Ahead far enough: wait for the listener.
    while (audio_->Queued() > kAheadSound) {
        {
            // The lock is held just for the test, not during the sleep, so Stop and NextFrame are
            // not blocked by a full sound queue.
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopDecoding_) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool MediaSource::DecodeVideo() {
    AVFrame* raw = av_frame_alloc();
    FramePtr holder(raw);
    while (avcodec_receive_frame(video_, raw) == 0) {
        // The queue needs a reference of its own, since raw is emptied and reused for the next
        // frame.
        FramePtr frame(av_frame_clone(raw));
        av_frame_unref(raw);
        if (frame && !PushVideo(std::move(frame))) return false;
    }
    return true;
}

bool MediaSource::DecodeAudio() {
    AVFrame* raw = av_frame_alloc();
    FramePtr holder(raw);
    while (avcodec_receive_frame(sound_, raw) == 0) {
        PushAudio(raw);
        av_frame_unref(raw);
        // PushAudio returns nothing, so a stop during its wait is noticed here.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopDecoding_) return false;
    }
    return true;
}

void MediaSource::DecodeLoop() {
    AVPacket* packet = av_packet_alloc();
    bool going = packet != nullptr;
    while (going) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopDecoding_) break;
        }
        // Any read failure counts as the end of the movie. The null packets make the decoders give
        // out the frames they still hold.
        if (av_read_frame(format_, packet) < 0) {
            avcodec_send_packet(video_, nullptr);
            going = DecodeVideo();
            if (going && sound_) {
                avcodec_send_packet(sound_, nullptr);
                going = DecodeAudio();
            }
            if (going) {
                std::lock_guard<std::mutex> lock(mutex_);
                // Set only after both decoders are drained and no stop came, so NextFrame does not
                // report End too early.
                decodedAll_ = true;
                changed_.notify_all();
            }
            break;
        }
        if (packet->stream_index == videoIndex_) {
            // A packet the decoder refuses is skipped; frames it holds still come out.
            avcodec_send_packet(video_, packet);
            going = DecodeVideo();
        } else if (packet->stream_index == audioIndex_ && sound_) {
            if (avcodec_send_packet(sound_, packet) >= 0) going = DecodeAudio();
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
}

}  // namespace kgr::platform
