/*
 * Turns SDL events into Win32-style window messages and works out where the scaled client picture
 * sits in its window. Translate picks a case by event type and returns at most one message. Motion
 * and button positions go through ToClient, which undoes the scaling with the sizes last given to
 * SetMapping; until a mapping is set, those events yield nothing. Held buttons and the last mouse
 * position persist between calls, so events must be passed in the order they happened.
 */
#include "sdl_input.h"

#include <algorithm>

namespace kgr::host {

namespace {

// Windows virtual-key codes (the VK_* values of a Windows host).
constexpr unsigned kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkShift = 0x10, kVkControl = 0x11,
                   kVkMenu = 0x12, kVkPause = 0x13, kVkCapital = 0x14, kVkEscape = 0x1B, kVkSpace = 0x20,
                   kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23, kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26,
                   kVkRight = 0x27, kVkDown = 0x28, kVkInsert = 0x2D, kVkDelete = 0x2E, kVkNumpad0 = 0x60,
                   kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D, kVkDecimal = 0x6E, kVkDivide = 0x6F,
                   kVkF1 = 0x70, kVkOem1 = 0xBA, kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD,
                   kVkOemPeriod = 0xBE, kVkOem2 = 0xBF, kVkOem3 = 0xC0, kVkOem4 = 0xDB, kVkOem5 = 0xDC,
                   kVkOem6 = 0xDD, kVkOem7 = 0xDE;

LPARAM KeyLParam(const SDL_KeyboardEvent& key, bool up) {
    DWORD bits = 1 | ((static_cast<DWORD>(key.keysym.scancode) & 0xFF) << 16);
    // Bit 30 says the key was already down and bit 31 that it is being released. A release
    // therefore sets both, an auto-repeat only bit 30, and a first press neither.
    if (up) bits |= 0xC0000000u;
    else if (key.repeat) bits |= 0x40000000u;
    return static_cast<LPARAM>(bits);
}

unsigned ButtonFlag(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return MK_LBUTTON;
    case SDL_BUTTON_RIGHT: return MK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return MK_MBUTTON;
    // Other buttons have no flag here; the 0 makes Translate drop them.
    default: return 0;
    }
}

UINT ButtonMessage(unsigned flag, bool down) {
    switch (flag) {
    case MK_LBUTTON: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case MK_RBUTTON: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
}

}  // namespace

SDL_Rect FitPicture(int clientWidth, int clientHeight, int outerWidth, int outerHeight) {
    if (clientWidth <= 0 || clientHeight <= 0 || outerWidth <= 0 || outerHeight <= 0) return {0, 0, 0, 0};
    // The larger picture that fits: compare the two aspect ratios in integers.
    long long byWidth = static_cast<long long>(outerWidth) * clientHeight;
    long long byHeight = static_cast<long long>(outerHeight) * clientWidth;
    int w, h;
    // Both products are the outer sides cross-multiplied, so the smaller one names the side that
    // limits the size. For a 640x480 client in 1920x1080 they are 921600 and 691200: the height
    // limits, w is 691200 / 480 = 1440, and the picture starts at x = 240.
    if (byWidth <= byHeight) {
        w = outerWidth;
        h = static_cast<int>(byWidth / clientWidth);
    } else {
        h = outerHeight;
        w = static_cast<int>(byHeight / clientHeight);
    }
    return {(outerWidth - w) / 2, (outerHeight - h) / 2, w, h};
}

unsigned VirtualKeyFromSdl(SDL_Keycode key) {
    // SDL's letter keycodes are lower-case ASCII, virtual keys the upper-case codes: SDLK_c gives
    // 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + static_cast<unsigned>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + static_cast<unsigned>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return kVkF1 + static_cast<unsigned>(key - SDLK_F1);
    // SDL places keypad 0 after keypad 9, so it cannot join this range and has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return kVkNumpad0 + 1 + static_cast<unsigned>(key - SDLK_KP_1);
    switch (key) {
    case SDLK_BACKSPACE: return kVkBack;
    case SDLK_TAB: return kVkTab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return kVkReturn;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return kVkShift;
    case SDLK_LCTRL: case SDLK_RCTRL: return kVkControl;
    case SDLK_LALT: case SDLK_RALT: return kVkMenu;
    case SDLK_PAUSE: return kVkPause;
    case SDLK_CAPSLOCK: return kVkCapital;
    case SDLK_ESCAPE: return kVkEscape;
    case SDLK_SPACE: return kVkSpace;
    case SDLK_PAGEUP: return kVkPrior;
    case SDLK_PAGEDOWN: return kVkNext;
    case SDLK_END: return kVkEnd;
    case SDLK_HOME: return kVkHome;
    case SDLK_LEFT: return kVkLeft;
    case SDLK_UP: return kVkUp;
    case SDLK_RIGHT: return kVkRight;
    case SDLK_DOWN: return kVkDown;
    case SDLK_INSERT: return kVkInsert;
    case SDLK_DELETE: return kVkDelete;
    case SDLK_KP_0: return kVkNumpad0;
    case SDLK_KP_MULTIPLY: return kVkMultiply;
    case SDLK_KP_PLUS: return kVkAdd;
    case SDLK_KP_MINUS: return kVkSubtract;
    case SDLK_KP_PERIOD: return kVkDecimal;
    case SDLK_KP_DIVIDE: return kVkDivide;
    case SDLK_SEMICOLON: return kVkOem1;
    case SDLK_EQUALS: return kVkOemPlus;
    case SDLK_COMMA: return kVkOemComma;
    case SDLK_MINUS: return kVkOemMinus;
    case SDLK_PERIOD: return kVkOemPeriod;
    case SDLK_SLASH: return kVkOem2;
    case SDLK_BACKQUOTE: return kVkOem3;
    case SDLK_LEFTBRACKET: return kVkOem4;
    case SDLK_BACKSLASH: return kVkOem5;
    case SDLK_RIGHTBRACKET: return kVkOem6;
    case SDLK_QUOTE: return kVkOem7;
    default: return 0;
    }
}

void InputTranslator::SetMapping(int clientWidth, int clientHeight, SDL_Rect picture) {
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    picture_ = picture;
}

bool InputTranslator::ToClient(int x, int y, int* cx, int* cy, bool clamp) const {
    // An empty picture has no mapping, even with clamp, and would divide by zero below.
    if (picture_.w <= 0 || picture_.h <= 0) return false;
    // Floor division keeps points left of or above the picture outside it.
    auto scale = [](int offset, int size, int client) {
        long long v = static_cast<long long>(offset) * client;
        // With a 640-wide client shown 1440 wide, offset 720 gives 320. Offset -1 gives v = -640,
        // which plain division would round to 0, inside the client; the adjusted form gives -2079
        // / 1440 = -1.
        return static_cast<int>(v >= 0 ? v / size : (v - size + 1) / size);
    };
    int mx = scale(x - picture_.x, picture_.w, clientWidth_);
    int my = scale(y - picture_.y, picture_.h, clientHeight_);
    bool inside = mx >= 0 && my >= 0 && mx < clientWidth_ && my < clientHeight_;
    // Without clamp an outside point fails and leaves *cx and *cy unset; with it the point moves
    // to the nearest client edge.
    if (!inside && !clamp) return false;
    *cx = std::clamp(mx, 0, std::max(clientWidth_ - 1, 0));
    *cy = std::clamp(my, 0, std::max(clientHeight_ - 1, 0));
    return true;
}

WPARAM InputTranslator::MouseKeys(SDL_Keymod mod) const {
    WPARAM keys = buttons_;
    if (mod & KMOD_SHIFT) keys |= MK_SHIFT;
    if (mod & KMOD_CTRL) keys |= MK_CONTROL;
    return keys;
}

std::vector<WindowMessage> InputTranslator::Translate(const SDL_Event& event) {
    std::vector<WindowMessage> out;
    // SDL mouse events carry no modifier state, so it is asked for here; key messages use the
    // state stored in their own event.
    SDL_Keymod mod = SDL_GetModState();
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        int x, y;
        // While a button is held, motion outside the picture is clamped to its edge, so a drag
        // keeps reporting; otherwise it is dropped.
        if (!ToClient(event.motion.x, event.motion.y, &x, &y, buttons_ != 0)) break;
        lastX_ = x;
        lastY_ = y;
        out.push_back({WM_MOUSEMOVE, MouseKeys(mod), MAKELPARAM(x, y), false});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        unsigned flag = ButtonFlag(event.button.button);
        if (!flag) break;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        int x, y;
        // A press outside the picture is not the window's; a release always is,
        // so the module never sees a button stuck down.
        if (!ToClient(event.button.x, event.button.y, &x, &y, !down)) break;
        // Updated before MouseKeys reads buttons_, so a press message includes its own button and
        // a release message does not.
        if (down) buttons_ |= flag;
        else buttons_ &= ~flag;
        lastX_ = x;
        lastY_ = y;
        out.push_back({ButtonMessage(flag, down), MouseKeys(mod), MAKELPARAM(x, y), false});
        break;
    }
    case SDL_MOUSEWHEEL: {
        // One notch is 120 in Windows units. A y of -1 gives -120, stored as 0xFF88 in the high
        // word; a purely horizontal scroll gives 0 and no message.
        int delta = event.wheel.y * 120;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
        if (delta == 0) break;
        out.push_back({WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(mod), delta), MAKELPARAM(lastX_, lastY_), false});
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        unsigned vk = VirtualKeyFromSdl(event.key.keysym.sym);
        if (!vk) break;
        bool up = event.type == SDL_KEYUP;
        // When Alt itself is released the event's modifiers may no longer include it, so the key
        // code is tested too and the release still becomes WM_SYSKEYUP.
        bool alt = (event.key.keysym.mod & KMOD_ALT) != 0 || vk == kVkMenu;
        UINT message = up ? (alt ? WM_SYSKEYUP : WM_KEYUP) : (alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
        out.push_back({message, vk, KeyLParam(event.key, up), false});
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({WM_ACTIVATE, WA_ACTIVE, 0, false}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({WM_ACTIVATE, WA_INACTIVE, 0, false}); break;
        case SDL_WINDOWEVENT_EXPOSED: out.push_back({WM_PAINT, 0, 0, true}); break;
        case SDL_WINDOWEVENT_CLOSE: out.push_back({WM_CLOSE, 0, 0, false}); break;
        default: break;
        }
        break;
    // SDL can also raise this without a window close event, for example on an interrupt signal.
    case SDL_QUIT:
        out.push_back({WM_CLOSE, 0, 0, false});
        break;
    default:
        break;
    }
    return out;
}

}  // namespace kgr::host
