// Frames as a video through FFmpeg: H.264 in .mp4, lossless FFV1 in .mkv. The
// presents set the timing: each frame's pts is its time in ms, in a 1/1000 time
// base, so the frame rate is as variable as the presents were.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "frame_recorder.h"

namespace kgr::host {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

class VideoRecorder final : public FrameRecorder {
public:
    explicit VideoRecorder(std::string path) : path_(std::move(path)) {
        // Only FFmpeg's errors reach the terminal, not the encoder's statistics.
        av_log_set_level(AV_LOG_ERROR);
    }

    ~VideoRecorder() override {
        if (format_ && opened_ && !(format_->oformat->flags & AVFMT_NOFILE)) avio_closep(&format_->pb);
        avformat_free_context(format_);
        avcodec_free_context(&codec_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        sws_freeContext(sws_);
    }

    bool Add(const ClientPicture& picture, std::uint32_t ms, std::string& error) override {
        if (!codec_ && !Open(picture.width, picture.height, error)) return false;
        if (picture.width != sourceWidth_ || picture.height != sourceHeight_) {
            error = path_ + ": the client area changed size while recording";
            return false;
        }
        // Even sides for 4:2:0; the added row or column repeats the edge.
        const int w = codec_->width, h = codec_->height;
        padded_.resize(size_t(w) * size_t(h));
        for (int y = 0; y < h; ++y) {
            const std::uint32_t* row = picture.pixels.data() + size_t(y < sourceHeight_ ? y : sourceHeight_ - 1) * sourceWidth_;
            std::memcpy(&padded_[size_t(y) * w], row, size_t(sourceWidth_) * 4);
            if (w > sourceWidth_) padded_[size_t(y) * w + w - 1] = row[sourceWidth_ - 1];
        }
        int code = av_frame_make_writable(frame_);
        if (code < 0) return Fail(code, error);
        const std::uint8_t* src[1] = {reinterpret_cast<const std::uint8_t*>(padded_.data())};
        int srcStride[1] = {w * 4};
        sws_scale(sws_, src, srcStride, 0, h, frame_->data, frame_->linesize);
        // Two presents in one millisecond: the later one a millisecond on.
        std::int64_t pts = ms;
        if (lastPts_ >= 0 && pts <= lastPts_) pts = lastPts_ + 1;
        lastPts_ = pts;
        frame_->pts = pts;
        return Encode(frame_, error);
    }

    bool Finish(std::string& error) override {
        if (!codec_) {
            error = path_ + ": nothing was presented, no video written";
            return false;
        }
        if (!Encode(nullptr, error)) return false;
        int code = av_write_trailer(format_);
        if (code < 0) return Fail(code, error);
        return true;
    }

private:
    bool Fail(int code, std::string& error) {
        error = path_ + ": " + AvError(code);
        return false;
    }

    bool Open(int width, int height, std::string& error) {
        sourceWidth_ = width;
        sourceHeight_ = height;
        int code = avformat_alloc_output_context2(&format_, nullptr, nullptr, path_.c_str());
        if (code < 0 || !format_) return Fail(code, error);
        const bool mkv = path_.size() >= 4 && path_.compare(path_.size() - 4, 4, ".mkv") == 0;
        const AVCodec* encoder = mkv ? avcodec_find_encoder(AV_CODEC_ID_FFV1) : avcodec_find_encoder(AV_CODEC_ID_H264);
        if (!encoder && !mkv) encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        if (!encoder) {
            error = path_ + ": FFmpeg has no encoder for it";
            return false;
        }
        AVStream* stream = avformat_new_stream(format_, nullptr);
        codec_ = avcodec_alloc_context3(encoder);
        frame_ = av_frame_alloc();
        packet_ = av_packet_alloc();
        if (!stream || !codec_ || !frame_ || !packet_) return Fail(AVERROR(ENOMEM), error);
        stream_ = stream;
        const AVPixelFormat pixels = mkv ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
        codec_->width = mkv ? width : (width + 1) & ~1;
        codec_->height = mkv ? height : (height + 1) & ~1;
        codec_->pix_fmt = pixels;
        codec_->time_base = AVRational{1, 1000};
        codec_->gop_size = 50;
        // Frames in present order: B-frames would reorder them, and with
        // uneven pts some players lose the first one.
        codec_->max_b_frames = 0;
        stream->time_base = codec_->time_base;
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* settings = nullptr;
        if (!mkv) {
            av_dict_set(&settings, "preset", "veryfast", 0);
            av_dict_set(&settings, "crf", "18", 0);
        }
        code = avcodec_open2(codec_, encoder, &settings);
        av_dict_free(&settings);
        if (code < 0) return Fail(code, error);
        code = avcodec_parameters_from_context(stream->codecpar, codec_);
        if (code < 0) return Fail(code, error);
        frame_->format = pixels;
        frame_->width = codec_->width;
        frame_->height = codec_->height;
        code = av_frame_get_buffer(frame_, 0);
        if (code < 0) return Fail(code, error);
        sws_ = sws_getContext(codec_->width, codec_->height, AV_PIX_FMT_BGR0, codec_->width, codec_->height, pixels,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws_) {
            error = path_ + ": no pixel conversion to the encoder's format";
            return false;
        }
        if (!(format_->oformat->flags & AVFMT_NOFILE)) {
            code = avio_open(&format_->pb, path_.c_str(), AVIO_FLAG_WRITE);
            if (code < 0) return Fail(code, error);
            opened_ = true;
        }
        code = avformat_write_header(format_, nullptr);
        if (code < 0) return Fail(code, error);
        return true;
    }

    // Sends a frame (null: the end) and writes the packets that come out.
    bool Encode(AVFrame* frame, std::string& error) {
        int code = avcodec_send_frame(codec_, frame);
        if (code < 0) return Fail(code, error);
        for (;;) {
            code = avcodec_receive_packet(codec_, packet_);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return true;
            if (code < 0) return Fail(code, error);
            // The muxer times each frame up to the next one; the last frame,
            // with nothing after it, shows for 1 ms rather than none (a frame
            // of no duration is dropped by some readers).
            if (packet_->duration <= 0) packet_->duration = 1;
            av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
            packet_->stream_index = stream_->index;
            code = av_interleaved_write_frame(format_, packet_);
            if (code < 0) return Fail(code, error);
        }
    }

    std::string path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    bool opened_ = false;
    int sourceWidth_ = 0, sourceHeight_ = 0;
    std::int64_t lastPts_ = -1;
    std::vector<std::uint32_t> padded_;
};

}  // namespace

std::unique_ptr<FrameRecorder> MakeVideoRecorder(const std::string& path, std::string& error) {
    // The file is opened at the first frame, when its size is known; check the
    // container now so a bad name fails before the script runs.
    if (!av_guess_format(nullptr, path.c_str(), nullptr)) {
        error = "--record " + path + ": FFmpeg knows no such container";
        return nullptr;
    }
    return std::make_unique<VideoRecorder>(path);
}

}  // namespace kgr::host
