// TranslateMessage: key presses of printable keys become WM_CHAR (WM_SYSCHAR
// with Alt) for a US keyboard layout, using the modifier keys this thread's
// messages have shown.
#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Gives the US layout's character for punctuation and keypad operators, or -1 for any other key.
// The keypad operators have the same character with and without Shift.
int PunctuationFor(WPARAM vk, bool shift) {
    struct Key {
        WPARAM vk;
        char plain, shifted;
    };
    static constexpr Key keys[] = {{VK_OEM_1, ';', ':'},      {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
                                   {VK_OEM_MINUS, '-', '_'},  {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                                   {VK_OEM_3, '`', '~'},      {VK_OEM_4, '[', '{'},    {VK_OEM_5, '\\', '|'},
                                   {VK_OEM_6, ']', '}'},      {VK_OEM_7, '\'', '"'},   {VK_MULTIPLY, '*', '*'},
                                   {VK_ADD, '+', '+'},        {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
                                   {VK_DIVIDE, '/', '/'}};
    for (const Key& k : keys)
        if (k.vk == vk) return shift ? k.shifted : k.plain;
    return -1;
}

// The character of a key, or -1.
int CharFor(WPARAM vk, const ThreadQueue& q) {
    if (vk >= 'A' && vk <= 'Z') {
        // Control turns letters into control codes, A into 1 and Z into 26. With Alt held as well,
        // Control is ignored and the letter comes out as usual.
        if (q.control && !q.alt) return static_cast<int>(vk - 'A' + 1);
        // Shift and Caps Lock cancel each other: either one alone gives a capital, both together a
        // small letter.
        const bool upper = q.shift != q.capsLock;
        return static_cast<int>(upper ? vk : vk - 'A' + 'a');
    }
    if (vk >= '0' && vk <= '9') {
        if (q.control) return -1;
        // Ordered by digit, so the key's digit is the index: Shift+2 picks '@' and Shift+0 picks
        // ')'.
        static constexpr char shifted[] = ")!@#$%^&*(";
        return q.shift ? shifted[vk - '0'] : static_cast<int>(vk);
    }
    // Keypad digits ignore all modifiers.
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + (vk - VK_NUMPAD0));
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return q.control ? '\n' : '\r';
        case VK_BACK: return q.control ? 0x7F : '\b';
        case VK_TAB: return q.control ? -1 : '\t';
        case VK_ESCAPE: return 0x1B;
        default: break;
    }
    return q.control ? -1 : PunctuationFor(vk, q.shift);
}

// A release clears the flag just as a press sets it. The left and right keys share one flag, so
// releasing either clears it.
void TrackModifiers(ThreadQueue& q, const MSG& m) {
    const bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
    switch (m.wParam) {
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT: q.shift = down; break;
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL: q.control = down; break;
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU: q.alt = down; break;
        case VK_CAPITAL:
            // Toggles on the first press, not on repeats.
            if (down && !(m.lParam & (1 << 30))) q.capsLock = !q.capsLock;
            break;
        default: break;
    }
}

}  // namespace

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

KGRAPI BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    const UINT m = msg->message;
    // Modifier keys are learned only from messages passed in here; a message loop that skips some
    // key messages leaves the flags out of date.
    if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP) return FALSE;
    ThreadQueue& q = OwnQueue();
    int ch = -1;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        // Comes before CharFor, which reads the flags this may change. Releases are tracked too
        // but leave `ch` at -1.
        TrackModifiers(q, *msg);
        if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) ch = CharFor(msg->wParam, q);
    }
    if (ch >= 0) {
        // The copy keeps the window, lParam and time of the key press; only the message and wParam
        // change.
        MSG c = *msg;
        c.message = m == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
        c.wParam = static_cast<WPARAM>(ch);
        PostToFront(c);
    }
    // TRUE for every key message, even when no character came of it.
    return TRUE;
}
