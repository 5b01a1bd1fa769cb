// Reads back what `kgr run --record` wrote: a folder of PNGs listed in
// frames.txt, or a video file decoded with FFmpeg.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client_pixels.h"

namespace kgr::host {

// The largest frame read back, in pixels.
inline constexpr long long kMaxRecordedFramePixels = 64LL << 20;

// Called with each frame in order and its time in ms from the first; false
// stops the reading.
using FrameVisitor = std::function<bool(const ClientPicture& picture, std::uint32_t ms)>;

// A folder (with frames.txt) or a video file. False with the reason in error
// for unreadable input.
bool ReadRecordedFrames(const std::string& input, const FrameVisitor& visit, std::string& error);
bool ReadFrameFolder(const std::string& folder, const FrameVisitor& visit, std::string& error);
bool ReadVideoFrames(const std::string& path, const FrameVisitor& visit, std::string& error);

}  // namespace kgr::host
