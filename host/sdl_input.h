// SDL input as the window messages a Windows host window gets: mouse messages
// with client coordinates (mapped back through the picture's scaling), key
// messages with virtual-key codes, activation, painting and close requests.
#pragma once

#include <vector>

#include <SDL.h>

#include <kgrwin/windows.h>

namespace kgr::host {

// Where the client picture sits in the SDL window: scaled to fit, aspect kept,
// centred. All in the same units (window units for input, pixels for drawing).
SDL_Rect FitPicture(int clientWidth, int clientHeight, int outerWidth, int outerHeight);

// The Windows virtual-key code of an SDL key, 0 when there is none.
unsigned VirtualKeyFromSdl(SDL_Keycode key);

struct WindowMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool invalidate;  // not a message: repaint the whole client area (InvalidateRect)
};

class InputTranslator {
public:
    // The client size and the picture's rectangle in SDL window units.
    void SetMapping(int clientWidth, int clientHeight, SDL_Rect picture);
    // Messages for one event (none for events a Windows window would not see).
    std::vector<WindowMessage> Translate(const SDL_Event& event);
    unsigned Buttons() const { return buttons_; }

private:
    bool ToClient(int x, int y, int* cx, int* cy, bool clamp) const;
    WPARAM MouseKeys(SDL_Keymod mod) const;

    int clientWidth_ = 0, clientHeight_ = 0;
    SDL_Rect picture_ = {0, 0, 0, 0};
    unsigned buttons_ = 0;  // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON
    int lastX_ = 0, lastY_ = 0;
};

}  // namespace kgr::host
