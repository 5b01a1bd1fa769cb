// A video file's frames through FFmpeg, timed by their presentation
// timestamps in ms from the first frame.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "recorded_frames.h"

namespace kgr::host {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Everything FFmpeg hands out for one reading, freed in one place.
struct Decoding {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* sws = nullptr;
    int stream = -1;
    // Set at the first frame converted; from then on, first holds the timestamp that counts as 0
    // ms.
    bool started = false;
    std::int64_t first = 0;
    // Overwritten by each frame, so a visitor must copy what it wants to keep.
    ClientPicture picture;

    // Runs on every return from ReadVideoFrames, however far the setup got; FFmpeg's free
    // functions accept the members that are still null.
    ~Decoding() {
        sws_freeContext(sws);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

// Converts and hands on each frame the decoder gives; 0 to go on, 1 when the
// visitor stopped, a negative FFmpeg code on failure.
int Drain(Decoding& d, const FrameVisitor& visit, const std::string& path, std::string& error) {
    for (;;) {
        int code = avcodec_receive_frame(d.codec, d.frame);
        // EAGAIN means the decoder wants another packet, EOF that it has been flushed empty;
        // neither is an error.
        if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return 0;
        if (code < 0) return code;
        const int w = d.frame->width, h = d.frame->height;
        // Checked before the pixel buffer is sized, and multiplied as long long so that large
        // sides cannot overflow an int.
        if (w < 1 || h < 1 || (long long)w * h > kMaxRecordedFramePixels) {
            error = path + ": a frame of " + std::to_string(w) + "x" + std::to_string(h) + " pixels is beyond reading";
            return AVERROR_INVALIDDATA;
        }
        // The context is reused while size and format stay the same and rebuilt if they change in
        // mid-stream. Source and target sizes are equal, so only the pixel format is converted.
        d.sws = sws_getCachedContext(d.sws, w, h, AVPixelFormat(d.frame->format), w, h, AV_PIX_FMT_BGR0, SWS_BILINEAR,
                                     nullptr, nullptr, nullptr);
        if (!d.sws) {
            error = path + ": no conversion from the video's pixel format";
            return AVERROR_INVALIDDATA;
        }
        d.picture.width = w;
        d.picture.height = h;
        d.picture.pixels.assign(std::size_t(w) * std::size_t(h), 0);
        std::uint8_t* dst[1] = {reinterpret_cast<std::uint8_t*>(d.picture.pixels.data())};
        int dstStride[1] = {w * 4};
        sws_scale(d.sws, d.frame->data, d.frame->linesize, 0, h, dst, dstStride);
        // The fourth byte of BGR0 is padding; clearing it leaves plain 0xRRGGBB values.
        for (std::uint32_t& p : d.picture.pixels) p &= 0xffffffu;
        std::int64_t ts = d.frame->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE) ts = d.started ? d.first : 0;
        if (!d.started) {
            d.started = true;
            d.first = ts;
        }
        // With a time base of 1/90000, a first timestamp of 9000 and this one at 12000, the 3000
        // ticks between them give 33 ms.
        std::int64_t ms = av_rescale_q(ts - d.first, d.format->streams[d.stream]->time_base, AVRational{1, 1000});
        av_frame_unref(d.frame);
        // A frame stamped earlier than the first one is reported at 0 ms, and times too large for
        // 32 bits stay at the maximum.
        if (!visit(d.picture, std::uint32_t(ms < 0 ? 0 : ms > 0xffffffffLL ? 0xffffffffLL : ms))) return 1;
    }
}

}  // namespace

bool ReadVideoFrames(const std::string& path, const FrameVisitor& visit, std::string& error) {
    av_log_set_level(AV_LOG_ERROR);
    Decoding d;
    auto fail = [&](int code) {
        // Drain may already have given a more exact reason, which is kept; this is also why error
        // is cleared before the first step.
        if (error.empty()) error = path + ": not a video FFmpeg can read (" + AvError(code) + ")";
        return false;
    };
    error.clear();
    int code = avformat_open_input(&d.format, path.c_str(), nullptr, nullptr);
    if (code < 0) return fail(code);
    code = avformat_find_stream_info(d.format, nullptr);
    if (code < 0) return fail(code);
    const AVCodec* decoder = nullptr;
    d.stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (d.stream < 0 || !decoder) return fail(d.stream < 0 ? d.stream : AVERROR_DECODER_NOT_FOUND);
    d.codec = avcodec_alloc_context3(decoder);
    d.frame = av_frame_alloc();
    d.packet = av_packet_alloc();
    if (!d.codec || !d.frame || !d.packet) return fail(AVERROR(ENOMEM));
    code = avcodec_parameters_to_context(d.codec, d.format->streams[d.stream]->codecpar);
    if (code < 0) return fail(code);
    code = avcodec_open2(d.codec, decoder, nullptr);
    if (code < 0) return fail(code);
    while ((code = av_read_frame(d.format, d.packet)) >= 0) {
        // Packets of other streams, such as sound, are dropped; code then still holds the reader's
        // success value.
        if (d.packet->stream_index == d.stream) code = avcodec_send_packet(d.codec, d.packet);
        av_packet_unref(d.packet);
        if (code < 0 && code != AVERROR(EAGAIN)) return fail(code);
        code = Drain(d, visit, path, error);
        if (code < 0) return fail(code);
        // The visitor had enough, which counts as success, and the rest of the file is not read.
        if (code == 1) return true;
    }
    // The loop ends on any negative code, but only the end of the file is a normal finish.
    if (code != AVERROR_EOF) return fail(code);
    // A null packet starts the flush: the decoder then gives out the frames it was still holding
    // back, and without it the last ones could be lost.
    code = avcodec_send_packet(d.codec, nullptr);
    if (code < 0) return fail(code);
    code = Drain(d, visit, path, error);
    if (code < 0) return fail(code);
    // Reading to the end without error is not enough: a stream that gave no frame at all is a
    // failure.
    if (!d.started) {
        error = path + ": the video has no frames";
        return false;
    }
    return true;
}

}  // namespace kgr::host
