/*
 * Passes the window's client pixels to a recorder, timed from the first captured frame. The first
 * recorder error stops further captures and is kept until Finish returns it.
 */
#include "frame_recorder.h"

namespace kgr::host {

void PresentRecording::Capture(HWND window) {
    if (!recorder_ || !error_.empty()) return;
    if (!ReadClientArea(window, picture_)) return;
    const std::uint32_t now = timeGetTime();
    if (!started_) {
        started_ = true;
        first_ = now;
    }
    recorder_->Add(picture_, now - first_, error_);
}

bool PresentRecording::Finish(std::string& error) {
    if (!recorder_) return true;
    if (error_.empty()) recorder_->Finish(error_);
    recorder_.reset();
    if (error_.empty()) return true;
    error = error_;
    return false;
}

}  // namespace kgr::host
