// The window back end: an SDL window that mirrors the host window's client area
// as it is on the platform's screen, and feeds SDL input back as window messages.
#include <atomic>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "display_backend.h"
#include "mouse_input.h"
#include "sdl_input.h"

namespace kgr::host {

namespace {

// PollInput carries input from SDL to the host window, and Refresh carries the picture the other
// way. Refresh first lets FollowHostWindow match the SDL window to the host window, then calls
// Draw if something changed. Draw also gives the input translator its mapping, so that mouse
// positions fit the picture last drawn. SDL is used on the host thread; the screen hook, which may
// run elsewhere, touches nothing but the atomic flag.
class SdlBackend final : public DisplayBackend {
public:
    explicit SdlBackend(HWND window) : window_(window) {}
    ~SdlBackend() override;
    bool Open(std::string& error);
    const char* Name() const override { return "window"; }
    void PollInput() override;
    void Refresh() override;

private:
    static void OnScreenChanged(void* user, const RECT*) {
        // May run on a drawing thread: only note it, show it on the host thread.
        static_cast<SdlBackend*>(user)->screenChanged_.store(true, std::memory_order_relaxed);
    }
    bool FollowHostWindow(int* clientWidth, int* clientHeight);
    void Draw(int clientWidth, int clientHeight);

    HWND window_;
    SDL_Window* sdlWindow_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool fullScreen_ = false;
    // Starts true because Open creates the SDL window shown; FollowHostWindow hides it if the host
    // window is not visible.
    bool shown_ = true;
    bool redraw_ = true;
    DWORD screenVersion_ = 0;
    std::atomic<bool> screenChanged_{true};
    std::string title_;
    std::vector<DWORD> pixels_;
    InputTranslator input_;
};

// The hook goes first because it holds a pointer to this object. The texture belongs to the
// renderer and the renderer to the window, so they go in that order. The null checks cover an Open
// that failed halfway.
SdlBackend::~SdlBackend() {
    kgrSetScreenHook(nullptr, nullptr);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (sdlWindow_) SDL_DestroyWindow(sdlWindow_);
    // The video subsystem stays up until the process ends: quitting it unloads
    // the X libraries SDL opened, and what they still hold would be lost.
}

bool SdlBackend::Open(std::string& error) {
    // Ctrl-C keeps ending kgr at once, as in the headless mode.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    RECT client = {};
    GetClientRect(window_, &client);
    // The host window may have an empty client area at this point; 1 stands in for it until
    // FollowHostWindow sets a real size.
    int w = client.right > 0 ? client.right : 1, h = client.bottom > 0 ? client.bottom : 1;
    sdlWindow_ = SDL_CreateWindow("kgr", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, SDL_WINDOW_SHOWN);
    if (!sdlWindow_) {
        error = std::string("cannot open a window (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    renderer_ = SDL_CreateRenderer(sdlWindow_, -1, 0);
    // The first try lets SDL choose a driver; the software renderer is the fallback where that
    // fails.
    if (!renderer_) renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw into the window (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    // Set once the window and renderer exist. The Refresh that follows shows what is already on
    // the screen, without waiting for a change.
    kgrSetScreenHook(&SdlBackend::OnScreenChanged, this);
    Refresh();
    return true;
}

void SdlBackend::PollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A new size moves or scales the picture and its input mapping, though the host's pixels
        // are the same.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw_ = true;
        for (const WindowMessage& m : input_.Translate(event)) {
            // This entry stands for a repaint and not for a message: the host window's whole
            // client area is marked, and the picture is drawn again even if the screen stays
            // unchanged.
            if (m.invalidate) {
                InvalidateRect(window_, nullptr, FALSE);
                redraw_ = true;
                continue;
            }
            LPARAM lParam = m.lParam;
            if (m.message == WM_MOUSEWHEEL) {
                // The wheel message carries screen coordinates.
                POINT p = {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
                // With the client area at (100,50), a wheel turn at client (10,20) is posted as
                // (110,70). The SHORT casts above keep the sign, so 0xFFF6 reads as -10.
                ClientToScreen(window_, &p);
                lParam = MAKELPARAM(p.x, p.y);
            }
            // The range holds moves and the left, right and middle buttons. WM_MOUSEWHEEL lies
            // just above it, so wheel messages take the PostMessageA path with their screen
            // coordinates.
            if (m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONDBLCLK)
                PostMouseInput(window_, m.message, m.wParam, static_cast<SHORT>(LOWORD(lParam)),
                               static_cast<SHORT>(HIWORD(lParam)));
            else
                PostMessageA(window_, m.message, m.wParam, lParam);
        }
    }
}

// Makes the SDL window follow the host window: visibility, title, size and the
// full-screen mode. Returns false when there is no client area to show.
bool SdlBackend::FollowHostWindow(int* clientWidth, int* clientHeight) {
    // The host window can be destroyed while this back end still exists.
    if (!IsWindow(window_)) return false;
    bool visible = IsWindowVisible(window_) != 0;
    if (visible != shown_) {
        shown_ = visible;
        if (visible) SDL_ShowWindow(sdlWindow_);
        else SDL_HideWindow(sdlWindow_);
        redraw_ = true;
    }
    char title[256] = {};
    GetWindowTextA(window_, title, sizeof title);
    // Compared with the last title so that SDL is called only on a change, as this runs on every
    // Refresh.
    if (title_ != title) {
        title_ = title;
        SDL_SetWindowTitle(sdlWindow_, title);  // the bytes as they are: ASCII titles read right
    }
    RECT client = {}, outer = {};
    GetClientRect(window_, &client);
    GetWindowRect(window_, &outer);
    *clientWidth = client.right - client.left;
    *clientHeight = client.bottom - client.top;
    // The size may be zero, for which no texture can be made; the full-screen state is then left
    // as it was.
    if (*clientWidth <= 0 || *clientHeight <= 0) return false;

    // The module's full-screen mode: a window without caption over the whole screen.
    DWORD style = static_cast<DWORD>(GetWindowLongA(window_, GWL_STYLE));
    // On an 800x600 screen, a window without caption from (0,0) to (800,600) counts as full
    // screen, and so does a larger one that covers it. The same window with a caption does not.
    bool full = !(style & WS_CAPTION) && outer.left <= 0 && outer.top <= 0 &&
                outer.right >= GetSystemMetrics(SM_CXSCREEN) && outer.bottom >= GetSystemMetrics(SM_CYSCREEN);
    if (full != fullScreen_) {
        fullScreen_ = full;
        SDL_SetWindowFullscreen(sdlWindow_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        redraw_ = true;
    }
    // In full-screen mode the SDL window keeps the desktop's size and Draw fits the picture into
    // it, so the client size is applied only to a normal window.
    if (!fullScreen_) {
        int w = 0, h = 0;
        SDL_GetWindowSize(sdlWindow_, &w, &h);
        if (w != *clientWidth || h != *clientHeight) {
            SDL_SetWindowSize(sdlWindow_, *clientWidth, *clientHeight);
            redraw_ = true;
        }
    }
    // A hidden window is not drawn. The change of visibility has set redraw_, so the picture is
    // drawn once it is shown again.
    return shown_;
}

void SdlBackend::Refresh() {
    int clientWidth = 0, clientHeight = 0;
    if (!FollowHostWindow(&clientWidth, &clientHeight)) return;
    // Read before Draw copies the pixels: if the screen changes in between, the next Refresh sees
    // another version and draws again.
    DWORD version = kgrGetScreenVersion();
    // The exchange stands first so that the flag is cleared even when the version differs too.
    // Clearing it before drawing means that a change during Draw sets it again for the next
    // Refresh.
    bool changed = screenChanged_.exchange(false, std::memory_order_relaxed) || version != screenVersion_;
    screenVersion_ = version;
    if (!changed && !redraw_ && clientWidth == textureWidth_ && clientHeight == textureHeight_) return;
    redraw_ = false;
    Draw(clientWidth, clientHeight);
}

void SdlBackend::Draw(int clientWidth, int clientHeight) {
    if (!texture_ || clientWidth != textureWidth_ || clientHeight != textureHeight_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, clientWidth,
                                     clientHeight);
        // After a failure the stored size is 0x0, which matches no client area, so the next
        // Refresh tries again.
        textureWidth_ = texture_ ? clientWidth : 0;
        textureHeight_ = texture_ ? clientHeight : 0;
        if (!texture_) return;
    }
    POINT origin = {0, 0};
    ClientToScreen(window_, &origin);
    // The screen is read in screen coordinates: a 640x480 client area at (100,50) covers
    // (100,50)-(740,530).
    RECT area = {origin.x, origin.y, origin.x + clientWidth, origin.y + clientHeight};
    pixels_.assign(static_cast<size_t>(clientWidth) * static_cast<size_t>(clientHeight), 0);
    kgrReadScreen(&area, pixels_.data(), clientWidth);
    // kgrReadScreen takes the row length in pixels, SDL in bytes: 640 pixels are 2560 bytes.
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), clientWidth * 4);

    int outW = 0, outH = 0, winW = 0, winH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_GetWindowSize(sdlWindow_, &winW, &winH);
    SDL_Rect target = FitPicture(clientWidth, clientHeight, outW, outH);
    // Drawing is measured in renderer output pixels but SDL reports the mouse in window units. The
    // two can differ, so the picture is fitted a second time for the input.
    input_.SetMapping(clientWidth, clientHeight, FitPicture(clientWidth, clientHeight, winW, winH));
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clears to black whatever the fitted picture does not cover.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
}

}  // namespace

std::unique_ptr<DisplayBackend> MakeSdlBackend(HWND window, std::string& error) {
    auto backend = std::make_unique<SdlBackend>(window);
    // On failure the destructor releases whatever Open had already created.
    if (!backend->Open(error)) return nullptr;
    return backend;
}

}  // namespace kgr::host
