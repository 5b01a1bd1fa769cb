// Window classes: registered per module instance, found by name (compared
// without case, as Windows does) or by the atom RegisterClass returned.
#include <strings.h>

#include <cstdint>
#include <cstring>

#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Keeps one list of window classes, which RegisterClassA and RegisterClassExA fill, FindClass
// searches and UnregisterClassA shrinks. Both registration calls check their struct and pass its
// fields to Register, which validates them, refuses duplicates and issues the atom. Registering
// and unregistering take StateLock() themselves, while FindClass takes no lock and expects its
// caller to hold it. Entries are shared pointers, so whoever holds one keeps the WindowClass alive
// after it leaves the list.
constexpr std::size_t kMaxClassName = 256;

std::vector<std::shared_ptr<WindowClass>>& Classes() {
    static auto* classes = new std::vector<std::shared_ptr<WindowClass>>;
    return *classes;
}

// As with MAKEINTATOM, a pointer value below 0x10000 is an atom, not text, and must not be
// dereferenced. Null also counts as an atom here, so callers test for it separately.
bool IsAtom(LPCSTR name) { return reinterpret_cast<std::uintptr_t>(name) < 0x10000; }

bool Matches(const WindowClass& c, LPCSTR name) {
    if (IsAtom(name)) return c.atom == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    return strcasecmp(c.name.c_str(), name) == 0;
}

WORD Register(UINT style, WNDPROC proc, int windowExtra, HINSTANCE instance, HBRUSH background, LPCSTR name) {
    // Atoms run from 0xC000 to 0xFFFE, 16383 in all, and are not reused after UnregisterClassA;
    // 0xFFFF marks them as used up.
    static WORD nextAtom = 0xC000;
    // strnlen stops at 256, so the longest accepted name has 255 characters.
    if (!name || IsAtom(name) || !*name || strnlen(name, kMaxClassName) >= kMaxClassName || windowExtra < 0 ||
        windowExtra > 40) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    for (const auto& c : Classes()) {
        if (c->instance == instance && Matches(*c, name)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    if (nextAtom == 0xFFFF) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto c = std::make_shared<WindowClass>();
    c->name = name;
    c->atom = nextAtom++;
    c->instance = instance;
    c->style = style;
    c->proc = proc;
    c->windowExtra = windowExtra;
    c->background = background;
    Classes().push_back(c);
    return c->atom;
}

}  // namespace

std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance, bool anyInstance) {
    if (!name) return nullptr;
    std::shared_ptr<WindowClass> other;
    for (const auto& c : Classes()) {
        if (!Matches(*c, name)) continue;
        if (c->instance == instance) return c;
        // Remembers the earliest registered match of another instance, while the search goes on
        // for one of the right instance.
        if (!other) other = c;
    }
    return anyInstance ? other : nullptr;
}

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

KGRAPI WORD RegisterClassA(const WNDCLASSA* wc) {
    if (!wc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(wc->style, wc->lpfnWndProc, wc->cbWndExtra, wc->hInstance, wc->hbrBackground, wc->lpszClassName);
}

KGRAPI WORD RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || wc->cbSize != sizeof(WNDCLASSEXA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Register(wc->style, wc->lpfnWndProc, wc->cbWndExtra, wc->hInstance, wc->hbrBackground, wc->lpszClassName);
}

KGRAPI BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (!className || (*it)->instance != instance || !Matches(**it, className)) continue;
        if ((*it)->windows > 0) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return FALSE;
        }
        classes.erase(it);
        return TRUE;
    }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
}
