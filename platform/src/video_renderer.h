// The filter graph's video renderer: a window of its own (a pop-up, or the
// child of the owner the program gives it) whose client area shows the frames.
// A rendering thread draws each frame as it comes due onto the screen through
// a DirectDraw primary surface clipped to the window; the window repaints the
// last frame when it is uncovered. Mouse and keyboard messages go to the drain.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <kgrwin/windows.h>

#include "media_frame_copy.h"
#include "media_source.h"

namespace kgr::platform {

class VideoRenderer {
public:
    // onEnd runs on the rendering thread when the movie has no more frames.
    VideoRenderer(std::shared_ptr<MediaSource> source, std::function<void()> onEnd);
    ~VideoRenderer();  // on the thread that made the window

    // The window: a pop-up until an owner is given; made on the calling thread.
    bool SetOwner(HWND owner);
    HWND Owner() const { return owner_; }
    HWND Window() const { return window_; }
    void SetStyle(LONG style);
    LONG Style() const;
    void SetPosition(LONG left, LONG top, LONG width, LONG height);
    void GetPosition(LONG* left, LONG* top, LONG* width, LONG* height) const;
    void SetDrain(HWND drain) { drain_.store(drain); }
    HWND Drain() const { return drain_.load(); }
    void SetVisible(bool visible);
    bool Visible() const;

    // Starts the rendering thread (the source must run); nothing when it runs.
    void Start();
    // Waits for the rendering thread to end (the source must be stopped first).
    void Join();
    bool Rendering() const { return rendering_.load(); }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool MakeWindow(HWND parent);
    void RenderLoop();
    // Draws the last frame into the window's visible area; renderMutex_ held.
    void PresentLocked();
    bool EnsureSurfacesLocked();
    void ReleaseSurfacesLocked();

    std::shared_ptr<MediaSource> source_;
    std::function<void()> onEnd_;
    HWND window_ = nullptr;
    HWND owner_ = nullptr;
    std::atomic<HWND> drain_{nullptr};
    RECT placement_{};  // in the owner's client coordinates (screen without one)

    std::mutex renderMutex_;  // the surfaces and the copier
    IDirectDraw4* dd_ = nullptr;
    IDirectDrawSurface4* primary_ = nullptr;
    IDirectDrawClipper* clipper_ = nullptr;
    IDirectDrawSurface4* frame_ = nullptr;
    FramePtr last_;
    FrameCopier copier_;

    std::thread thread_;
    std::atomic<bool> rendering_{false};
};

}  // namespace kgr::platform
