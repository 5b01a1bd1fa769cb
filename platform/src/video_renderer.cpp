/*
 * Plays a media source in a window. A rendering thread takes frames from the source, copies them
 * into an off-screen surface and stretches that onto the primary surface, clipped to the window.
 * The window's own thread can draw the last frame again, on WM_PAINT or after a move, so
 * renderMutex_ guards the surfaces and last_ on both sides. Window and surfaces are made on
 * demand: replacing the window drops the surfaces, and the next draw builds them again and refills
 * them from last_.
 */
#include "video_renderer.h"

namespace kgr::platform {
namespace {

constexpr char kClassName[] = "KgrVideoRenderer";

template <typename T>
void ReleaseInterface(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

bool IsInputMessage(UINT message) {
    // WM_SYSKEYDOWN and WM_CHAR fall inside the key range; WM_MOUSEWHEEL lies past
    // WM_MBUTTONDBLCLK and so gets default handling.
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) || (message >= WM_KEYDOWN && message <= 0x0109);
}

HINSTANCE RendererInstance() { return reinterpret_cast<HINSTANCE>(GetModuleHandleA(nullptr)); }

}  // namespace

VideoRenderer::VideoRenderer(std::shared_ptr<MediaSource> source, std::function<void()> onEnd)
    : source_(std::move(source)), onEnd_(std::move(onEnd)) {
    // Reads the member, because the parameter is already moved from and empty here.
    placement_ = RECT{0, 0, source_->Width(), source_->Height()};
}

VideoRenderer::~VideoRenderer() {
    Join();
    if (window_) {
        // DestroyWindow sends messages to WindowProc; with the pointer cleared they get default
        // handling instead of reaching an object being destroyed.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    std::lock_guard<std::mutex> lock(renderMutex_);
    ReleaseSurfacesLocked();
}

bool VideoRenderer::MakeWindow(HWND parent) {
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &VideoRenderer::WindowProc;
        wc.hInstance = RendererInstance();
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = kClassName;
        RegisterClassA(&wc);
    });
    // A replacement window takes over the visibility of the old one; the first window starts
    // hidden.
    const bool visible = window_ && IsWindowVisible(window_);
    const DWORD style = (parent ? WS_CHILD | WS_CLIPSIBLINGS : WS_POPUP | WS_CLIPSIBLINGS) | (visible ? WS_VISIBLE : 0);
    HWND made = CreateWindowExA(0, kClassName, "ActiveMovie Window", style, placement_.left, placement_.top,
                                placement_.right - placement_.left, placement_.bottom - placement_.top, parent,
                                nullptr, RendererInstance(), nullptr);
    // The old window is still in place here, so a failed creation leaves it working.
    if (!made) return false;
    SetWindowLongPtrA(made, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    HWND old = window_;
    {
        // The rendering thread must not draw between the change of window_ and the release of
        // surfaces tied to the old window.
        std::lock_guard<std::mutex> lock(renderMutex_);
        window_ = made;
        // The clipper follows the window.
        ReleaseSurfacesLocked();
    }
    if (old) {
        SetWindowLongPtrA(old, GWLP_USERDATA, 0);
        DestroyWindow(old);
    }
    return true;
}

bool VideoRenderer::SetOwner(HWND owner) {
    if (window_ && owner == owner_) return true;
    if (owner && !IsWindow(owner)) return false;
    owner_ = owner;
    return MakeWindow(owner);
}

void VideoRenderer::SetStyle(LONG style) {
    if (!window_) MakeWindow(owner_);
    // Visibility and the child or pop-up kind stay as the window has them, whatever the caller
    // passes: WS_CHILD given for a pop-up is masked out.
    const LONG kept = GetWindowLongA(window_, GWL_STYLE) & LONG(WS_VISIBLE | WS_CHILD | WS_POPUP);
    SetWindowLongA(window_, GWL_STYLE, (style & ~LONG(WS_VISIBLE | WS_CHILD | WS_POPUP)) | kept);
}

LONG VideoRenderer::Style() const { return window_ ? GetWindowLongA(window_, GWL_STYLE) : 0; }

void VideoRenderer::SetPosition(LONG left, LONG top, LONG width, LONG height) {
    // Stored first, so that a window made on the next line already opens at the new place.
    placement_ = RECT{left, top, LONG(left + width), LONG(top + height)};
    if (!window_) MakeWindow(owner_);
    MoveWindow(window_, left, top, width, height, TRUE);
    // Locked only after MoveWindow, which can deliver WM_PAINT at once; its handler takes this
    // same non-recursive mutex.
    std::lock_guard<std::mutex> lock(renderMutex_);
    PresentLocked();
}

void VideoRenderer::GetPosition(LONG* left, LONG* top, LONG* width, LONG* height) const {
    if (left) *left = placement_.left;
    if (top) *top = placement_.top;
    if (width) *width = placement_.right - placement_.left;
    if (height) *height = placement_.bottom - placement_.top;
}

void VideoRenderer::SetVisible(bool visible) {
    if (!window_) MakeWindow(owner_);
    ShowWindow(window_, visible ? SW_SHOWNA : SW_HIDE);
}

bool VideoRenderer::Visible() const { return window_ && IsWindowVisible(window_); }

void VideoRenderer::Start() {
    if (rendering_.load()) return;
    // A thread that ran to its end is still joinable, and assigning over a joinable std::thread
    // terminates the program.
    Join();
    if (!window_) MakeWindow(owner_);
    SetVisible(true);
    // Set before the thread exists, so that its own store of false at the end cannot be
    // overwritten.
    rendering_.store(true);
    thread_ = std::thread(&VideoRenderer::RenderLoop, this);
}

void VideoRenderer::Join() {
    if (thread_.joinable()) thread_.join();
}

void VideoRenderer::RenderLoop() {
    for (;;) {
        FramePtr frame;
        const MediaSource::Next next = source_->NextFrame(&frame);
        if (next == MediaSource::Next::Stopped) break;
        if (next == MediaSource::Next::End) {
            // Cleared first, so the callback already sees Rendering() as false. The callback runs
            // on this thread and must not call Start or Join, which would make the thread join
            // itself.
            rendering_.store(false);
            if (onEnd_) onEnd_();
            return;
        }
        // Taken only once a frame has arrived, so waiting for the source does not hold up
        // repaints.
        std::lock_guard<std::mutex> lock(renderMutex_);
        last_ = std::move(frame);
        if (EnsureSurfacesLocked()) {
            HRESULT hr = copier_.CopyInto(last_.get(), frame_);
            if (hr == DDERR_SURFACELOST || hr == DDERR_WRONGMODE) {
                ReleaseSurfacesLocked();
                if (EnsureSurfacesLocked()) copier_.CopyInto(last_.get(), frame_);
            }
        }
        PresentLocked();
    }
    rendering_.store(false);
}

bool VideoRenderer::EnsureSurfacesLocked() {
    if (primary_ && frame_ && primary_->IsLost() == DD_OK && frame_->IsLost() == DD_OK) return true;
    // Restore brings back a surface's memory but not its pixels, hence the new copy of last_. If
    // only frame_ is lost, this branch is skipped and everything is rebuilt below.
    if (primary_ && primary_->IsLost() != DD_OK && primary_->Restore() == DD_OK && frame_ &&
        (frame_->IsLost() == DD_OK || frame_->Restore() == DD_OK)) {
        if (last_) copier_.CopyInto(last_.get(), frame_);
        return true;
    }
    ReleaseSurfacesLocked();
    if (!window_) return false;
    IDirectDraw* first = nullptr;
    void* dd4 = nullptr;
    if (DirectDrawCreate(nullptr, &first, nullptr) != DD_OK) return false;
    const HRESULT q = first->QueryInterface(IID_IDirectDraw4, &dd4);
    // The queried interface holds its own reference, so the first one can go whether or not the
    // query succeeded.
    first->Release();
    if (q != S_OK) return false;
    dd_ = static_cast<IDirectDraw4*>(dd4);
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    // The chain stops at the first failure, and the release then frees whatever was made up to
    // that point.
    if (dd_->SetCooperativeLevel(window_, DDSCL_NORMAL) != DD_OK || dd_->CreateSurface(&d, &primary_, nullptr) != DD_OK ||
        dd_->CreateClipper(0, &clipper_, nullptr) != DD_OK || clipper_->SetHWnd(0, window_) != DD_OK ||
        primary_->SetClipper(clipper_) != DD_OK) {
        ReleaseSurfacesLocked();
        return false;
    }
    d = DDSURFACEDESC2{};
    d.dwSize = sizeof d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    d.dwWidth = DWORD(source_->Width());
    d.dwHeight = DWORD(source_->Height());
    if (dd_->CreateSurface(&d, &frame_, nullptr) != DD_OK) {
        ReleaseSurfacesLocked();
        return false;
    }
    if (last_) copier_.CopyInto(last_.get(), frame_);
    return true;
}

void VideoRenderer::ReleaseSurfacesLocked() {
    // Surfaces and clipper go before the DirectDraw object that made them. Each pointer becomes
    // null, so a repeated call does nothing.
    ReleaseInterface(frame_);
    ReleaseInterface(clipper_);
    ReleaseInterface(primary_);
    ReleaseInterface(dd_);
}

void VideoRenderer::PresentLocked() {
    if (!window_ || !IsWindowVisible(window_) || !EnsureSurfacesLocked()) return;
    RECT client{};
    GetClientRect(window_, &client);
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    // A client rectangle starts at 0,0, so right and bottom are its size: origin 100,50 with a
    // 320x240 client gives 100,50,420,290. The primary surface is addressed in screen coordinates.
    RECT screen{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    if (IsRectEmpty(&screen)) return;
    // The surface can be lost after the check above, so the blit is tried once more after a
    // successful recovery.
    if (primary_->Blt(&screen, frame_, nullptr, DDBLT_WAIT, nullptr) == DDERR_SURFACELOST && EnsureSurfacesLocked())
        primary_->Blt(&screen, frame_, nullptr, DDBLT_WAIT, nullptr);
}

LRESULT CALLBACK VideoRenderer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<VideoRenderer*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages sent during creation arrive before MakeWindow has stored the pointer.
    if (!self) return DefWindowProcA(window, message, wParam, lParam);
    if (IsInputMessage(message)) {
        if (HWND drain = self->drain_.load()) PostMessageA(drain, message, wParam, lParam);
        // Input is swallowed even without a drain. Forwarded mouse positions stay relative to this
        // window.
        return 0;
    }
    switch (message) {
        // Claims the background is erased, so the black brush does not flash over the picture.
        case WM_ERASEBKGND: return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // The pair only validates the update region, without which WM_PAINT would keep coming;
            // the drawing itself goes through DirectDraw.
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            std::lock_guard<std::mutex> lock(self->renderMutex_);
            self->PresentLocked();
            return 0;
        }
        default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace kgr::platform
