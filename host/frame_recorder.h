// Where `kgr run --record OUT` writes the frames presented to the host window:
// numbered PNGs with a frames.txt in a folder, or a video file (.mp4, .mkv).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "client_pixels.h"

namespace kgr::host {

class FrameRecorder {
public:
    virtual ~FrameRecorder() = default;
    // One frame, ms after the first one. False with the reason in error.
    virtual bool Add(const ClientPicture& picture, std::uint32_t ms, std::string& error) = 0;
    // Completes the output (frames.txt, the video's trailer).
    virtual bool Finish(std::string& error) = 0;
};

// A video when the path ends in .mp4 or .mkv, a folder otherwise.
bool IsVideoPath(const std::string& path);
// Null with the reason in error when the output cannot be made.
std::unique_ptr<FrameRecorder> MakePngFolderRecorder(const std::string& folder, std::string& error);
std::unique_ptr<FrameRecorder> MakeVideoRecorder(const std::string& path, std::string& error);
std::unique_ptr<FrameRecorder> MakeFrameRecorder(const std::string& path, std::string& error);

// Takes the client area as shown at each present, timed by the platform's
// clock from the first one (on the stepped clock each reading moves it 1 ms).
// The first failure stops the recording and is kept for the end of the run.
class PresentRecording {
public:
    explicit PresentRecording(std::unique_ptr<FrameRecorder> recorder) : recorder_(std::move(recorder)) {}
    void Capture(HWND window);
    // Completes the output; false with the first failure.
    bool Finish(std::string& error);

private:
    std::unique_ptr<FrameRecorder> recorder_;
    bool started_ = false;
    std::uint32_t first_ = 0;
    std::string error_;
    ClientPicture picture_;
};

}  // namespace kgr::host
