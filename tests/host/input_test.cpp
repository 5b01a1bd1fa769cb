/*
 * Tests the path from SDL events to window messages: where the picture sits in the output, how
 * mouse positions map back to client coordinates, and which messages buttons, keys and window
 * events become. InputTranslator keeps the mapping and the held buttons between calls, so the
 * order of events within a test matters. The key name table is checked separately.
 */
#include <gtest/gtest.h>

#include "key_names.h"
#include "sdl_input.h"

namespace kgr::host {
namespace {

TEST(FitPicture, KeepsTheAspectAndCentres) {
    struct Case {
        int cw, ch, ow, oh;
        SDL_Rect expected;
    } cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},
        {640, 480, 1920, 1080, {240, 0, 1440, 1080}},  // pillar boxes
        {800, 300, 1600, 1200, {0, 300, 1600, 600}},   // letter boxes
        {640, 480, 0, 480, {0, 0, 0, 0}},
    };
    // The smaller of the two scales wins. For 640x480 in 1920x1080 the scales are 3 and 2.25, so
    // the picture is 1440x1080 and the left margin is (1920 - 1440) / 2 = 240. An output without
    // width gives an empty rectangle.
    for (const Case& c : cases) {
        SDL_Rect r = FitPicture(c.cw, c.ch, c.ow, c.oh);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

SDL_Event Motion(int x, int y) {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e = {};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(InputTranslator, MouseMapsBackThroughTheScaling) {
    InputTranslator input;
    input.SetMapping(640, 480, SDL_Rect{240, 0, 1440, 1080});
    // The point lies 720 into a picture 1440 wide, so x is 720 * 640 / 1440 = 320; y is 540 * 480
    // / 1080 = 240.
    auto m = input.Translate(Motion(240 + 720, 540));
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(LOWORD(m[0].lParam), 320);
    EXPECT_EQ(HIWORD(m[0].lParam), 240);
    // The pillar boxes are not the client area.
    EXPECT_TRUE(input.Translate(Motion(100, 540)).empty());
    // A press in the margin yields no message, unlike the release and the drag in the next test.
    EXPECT_TRUE(input.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 10)).empty());
}

TEST(InputTranslator, ButtonsAndTheirState) {
    InputTranslator input;
    input.SetMapping(100, 100, SDL_Rect{0, 0, 100, 100});
    auto down = input.Translate(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].message, static_cast<UINT>(WM_RBUTTONDOWN));
    EXPECT_EQ(input.Buttons(), static_cast<unsigned>(MK_RBUTTON));
    // A drag keeps reporting, clamped to the client area.
    auto drag = input.Translate(Motion(500, -5));
    ASSERT_EQ(drag.size(), 1u);
    EXPECT_EQ(LOWORD(drag[0].lParam), 99);
    EXPECT_EQ(HIWORD(drag[0].lParam), 0);
    EXPECT_TRUE(drag[0].wParam & MK_RBUTTON);
    // The release arrives even outside the picture.
    auto up = input.Translate(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 500, 500));
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].message, static_cast<UINT>(WM_RBUTTONUP));
    EXPECT_EQ(input.Buttons(), 0u);
}

TEST(InputTranslator, KeysAndWindowEvents) {
    InputTranslator input;
    SDL_Event key = {};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    auto m = input.Translate(key);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, static_cast<UINT>(WM_KEYDOWN));
    // SDLK_a is the lower-case character code, while the virtual key code of a letter is its
    // upper-case one.
    EXPECT_EQ(m[0].wParam, static_cast<WPARAM>('A'));
    key.type = SDL_KEYUP;
    m = input.Translate(key);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].message, static_cast<UINT>(WM_KEYUP));
    // Bits 30 and 31 of lParam mark a key that was down before and is now being released.
    EXPECT_EQ(static_cast<DWORD>(m[0].lParam) & 0xC0000000u, 0xC0000000u);

    struct Case {
        Uint8 event;
        UINT message;
    } windowCases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, WM_ACTIVATE},
        {SDL_WINDOWEVENT_FOCUS_LOST, WM_ACTIVATE},
        {SDL_WINDOWEVENT_EXPOSED, WM_PAINT},
        {SDL_WINDOWEVENT_CLOSE, WM_CLOSE},
    };
    // Gaining and losing focus both give WM_ACTIVATE; only the message number is compared here,
    // not wParam.
    for (const Case& c : windowCases) {
        SDL_Event e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.event;
        auto out = input.Translate(e);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].message, c.message);
    }
}

TEST(KeyNames, Names) {
    struct Case {
        const char* name;
        unsigned code;
    } cases[] = {
        {"a", 'A'},      {"Z", 'Z'},       {"7", '7'},       {"f1", 0x70},      {"F12", 0x7B},
        {"f13", 0},      {"f0", 0},        {"f01", 0},       {"left", 0x25},    {"SPACE", 0x20},
        {"enter", 0x0D}, {"return", 0x0D}, {"esc", 0x1B},    {"ctrl", 0x11},    {"numpad5", 0x65},
        {"", 0},         {"?", 0},         {"leftx", 0},
    };
    // Zero stands for an unknown name. Case is ignored, function keys run from f1 to f12 without
    // leading zeros, and the whole name must match, so "leftx" is not "left".
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromName(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace kgr::host
