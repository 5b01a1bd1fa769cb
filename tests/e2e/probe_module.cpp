// A stand-in module for the host's end-to-end tests: the same exports as
// KroGr12, with script functions that show what the host does (argument order,
// results, texts, the loader's buffer, window messages, drawing on the screen)
// instead of graphics. Loaded with `kgr run --module`.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <kgrwin/windows.h>

#include "plugin/module_api.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

HWND g_window = nullptr;
KROI_GetArgInt_t g_getInt = nullptr;
KROI_GetArgString_t g_getString = nullptr;
KROI_SetRetInt_t g_setInt = nullptr;
KROI_SetRetString_t g_setString = nullptr;
KGR_NETWORK_LOADER g_loader = nullptr;
bool g_started = false;
int g_idleCount = 0;

struct SeenMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<SeenMessage> g_seen;

// One buffer for every text, as the real module has: the host must copy.
char g_text[1024];

LPDIRECTDRAW4 g_dd = nullptr;
LPDIRECTDRAWSURFACE4 g_primary = nullptr;
LPDIRECTDRAWPALETTE g_palette = nullptr;

// The catalogue; "probeNotBuilt" is listed but not exported.
const char* const kNames[] = {
    "probeEcho",     "probeStatus",    "probeSetInt", "probeSetTwice", "probeReadInts",  "probeText",
    "probeSprite",   "probeBox",       "probeOpen",   "probeSeen",     "probeNotBuilt",  "probeFill",
    "probePalette",  "probeIdleCount", "probeOpenTwice",
};
constexpr int kCount = sizeof kNames / sizeof kNames[0];

void SendText(const char* text, LPARAM code) {
    std::snprintf(g_text, sizeof g_text, "%s", text);
    SendMessageA(g_window, WM_USER + 1, reinterpret_cast<WPARAM>(g_text), code);
}

bool EnsurePrimary() {
    if (g_primary) return true;
    LPDIRECTDRAW dd = nullptr;
    if (DirectDrawCreate(nullptr, &dd, nullptr) != DD_OK || !dd) return false;
    HRESULT hr = dd->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&g_dd));
    dd->Release();
    if (hr != DD_OK || !g_dd) return false;
    g_dd->SetCooperativeLevel(g_window, DDSCL_NORMAL);
    DDSURFACEDESC2 desc = {};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    return g_dd->CreateSurface(&desc, &g_primary, nullptr) == DD_OK && g_primary;
}

void ReleaseDirectDraw() {
    if (g_palette) g_palette->Release();
    if (g_primary) g_primary->Release();
    if (g_dd) g_dd->Release();
    g_palette = nullptr;
    g_primary = nullptr;
    g_dd = nullptr;
}

}  // namespace

PROBE_EXPORT int InitFunc(HWND hostWindow, HINSTANCE, HMODULE hostModule) {
    g_window = hostWindow;
    g_getInt = reinterpret_cast<KROI_GetArgInt_t>(reinterpret_cast<void (*)()>(GetProcAddress(hostModule, "KROI_GetArgInt")));
    g_getString = reinterpret_cast<KROI_GetArgString_t>(reinterpret_cast<void (*)()>(GetProcAddress(hostModule, "KROI_GetArgString")));
    g_setInt = reinterpret_cast<KROI_SetRetInt_t>(reinterpret_cast<void (*)()>(GetProcAddress(hostModule, "KROI_SetRetInt")));
    g_setString = reinterpret_cast<KROI_SetRetString_t>(reinterpret_cast<void (*)()>(GetProcAddress(hostModule, "KROI_SetRetString")));
    bool doubles = GetProcAddress(hostModule, "KROI_GetArgDouble") && GetProcAddress(hostModule, "KROI_SetRetDouble");
    g_started = g_getInt && g_getString && g_setInt && g_setString && doubles;
    return g_started ? 1 : 0;
}

PROBE_EXPORT void EndFunc() {
    ReleaseDirectDraw();
    g_started = false;
}

PROBE_EXPORT int IdleFunc() {
    ++g_idleCount;
    return 1;
}

PROBE_EXPORT int WndFunc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    g_seen.push_back({message, wParam, lParam});
    return message == WM_ERASEBKGND ? 1 : 0;
}

PROBE_EXPORT int GetJobFuncCount() { return kCount; }

PROBE_EXPORT const char* GetJobFuncName(int index) { return index >= 0 && index < kCount ? kNames[index] : nullptr; }

PROBE_EXPORT void SetNetworkLoader(KGR_NETWORK_LOADER loader) { g_loader = loader; }

PROBE_EXPORT void TestMessage() {}

// int a, string s, int b → result "a|s|b", status 0.
PROBE_EXPORT int probeEcho(KROI_CONTEXT c) {
    int a = g_getInt(c);
    std::string s = g_getString(c);
    int b = g_getInt(c);
    std::string result = std::to_string(a) + "|" + s + "|" + std::to_string(b);
    g_setString(c, result.c_str());
    return 0;
}

// The status is the argument; no result.
PROBE_EXPORT int probeStatus(KROI_CONTEXT c) { return g_getInt(c); }

PROBE_EXPORT int probeSetInt(KROI_CONTEXT c) {
    g_setInt(c, g_getInt(c));
    return 0;
}

// The last result set wins.
PROBE_EXPORT int probeSetTwice(KROI_CONTEXT c) {
    g_setInt(c, 7);
    g_setString(c, "last");
    return 0;
}

// Reads three ints; the result is their sum.
PROBE_EXPORT int probeReadInts(KROI_CONTEXT c) {
    int a = g_getInt(c);
    int b = g_getInt(c);
    int d = g_getInt(c);
    g_setInt(c, a + b + d);
    return 0;
}

// Sends the string argument as a text with the int argument as its code.
PROBE_EXPORT int probeText(KROI_CONTEXT c) {
    std::string text = g_getString(c);
    int code = g_getInt(c);
    SendText(text.c_str(), code);
    return 0;
}

// Two reports through the one buffer: (Sprite, 4) and the file-open text.
PROBE_EXPORT int probeSprite(KROI_CONTEXT) {
    static const unsigned char kSprite4[] = {
        0x53, 0x70, 0x72, 0x69, 0x74, 0x65, 0x3A, 0x3A, 0x94, 0xCD, 0x88, 0xCD, 0x8A, 0x4F, 0x82, 0xCC,
        0x83, 0x43, 0x83, 0x93, 0x83, 0x66, 0x83, 0x62, 0x83, 0x4E, 0x83, 0x58, 0x82, 0xAA, 0x8E, 0x67,
        0x97, 0x70, 0x82, 0xB3, 0x82, 0xEA, 0x82, 0xDC, 0x82, 0xB5, 0x82, 0xBD, 0x81, 0x42, 0x00};
    SendText(reinterpret_cast<const char*>(kSprite4), 0);
    SendText("[ File Open Err] : nothing.bmp", 0);
    return 1;
}

PROBE_EXPORT int probeBox(KROI_CONTEXT c) {
    std::string text = g_getString(c);
    MessageBoxA(g_window, text.c_str(), nullptr, MB_ICONERROR);
    return 0;
}

// The loader protocol on a buffer guarded on both sides: status 2 refused,
// 3 a guard byte was overwritten, 0 with the name it would open as result.
namespace {
int OfferToLoader(const char* name, std::string& opened) {
    constexpr int kGuard = 64;
    unsigned char block[kGuard + KGR_LOADER_NAME_SIZE + kGuard];
    std::memset(block, 0xA5, sizeof block);
    char* buffer = reinterpret_cast<char*>(block + kGuard);
    std::snprintf(buffer, KGR_LOADER_NAME_SIZE, "%s", name);
    if (g_loader && !g_loader(buffer)) return 2;
    for (int i = 0; i < kGuard; ++i)
        if (block[i] != 0xA5 || block[kGuard + KGR_LOADER_NAME_SIZE + i] != 0xA5) return 3;
    if (!std::memchr(buffer, 0, KGR_LOADER_NAME_SIZE)) return 3;
    opened = buffer;
    return 0;
}
}  // namespace

PROBE_EXPORT int probeOpen(KROI_CONTEXT c) {
    std::string name = g_getString(c);
    std::string opened;
    int status = OfferToLoader(name.c_str(), opened);
    if (status == 0) g_setString(c, opened.c_str());
    return status;
}

// Two files in one call, as the Pack functions and transitions may offer.
PROBE_EXPORT int probeOpenTwice(KROI_CONTEXT c) {
    std::string first = g_getString(c);
    std::string second = g_getString(c);
    std::string a, b;
    int status = OfferToLoader(first.c_str(), a);
    if (status == 0) status = OfferToLoader(second.c_str(), b);
    if (status == 0) g_setString(c, (a + "+" + b).c_str());
    return status;
}

// How often WndFunc saw the message; the last wParam, lParam as "w,l" result.
PROBE_EXPORT int probeSeen(KROI_CONTEXT c) {
    UINT message = static_cast<UINT>(g_getInt(c));
    int count = 0;
    std::string last = "none";
    for (const SeenMessage& m : g_seen) {
        if (m.message != message) continue;
        ++count;
        last = std::to_string(static_cast<long long>(m.wParam)) + "," + std::to_string(static_cast<long long>(m.lParam));
    }
    g_setString(c, last.c_str());
    return count;
}

PROBE_EXPORT int probeIdleCount(KROI_CONTEXT c) {
    g_setInt(c, g_idleCount);
    return 0;
}

// Fills a client rectangle (x, y, w, h) of the host window on the primary
// surface with a pixel value; status 1 when DirectDraw refuses.
PROBE_EXPORT int probeFill(KROI_CONTEXT c) {
    int x = g_getInt(c), y = g_getInt(c), w = g_getInt(c), h = g_getInt(c);
    DWORD value = static_cast<DWORD>(g_getInt(c));
    if (!EnsurePrimary()) return 1;
    POINT origin = {x, y};
    ClientToScreen(g_window, &origin);
    RECT rect = {origin.x, origin.y, origin.x + w, origin.y + h};
    DDBLTFX fx = {};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = value;
    return g_primary->Blt(&rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx) == DD_OK ? 0 : 1;
}

// Sets palette entry index of the 8-bit primary to (r, g, b).
PROBE_EXPORT int probePalette(KROI_CONTEXT c) {
    int index = g_getInt(c), r = g_getInt(c), g = g_getInt(c), b = g_getInt(c);
    if (!EnsurePrimary() || index < 0 || index > 255) return 1;
    if (!g_palette) {
        PALETTEENTRY entries[256] = {};
        if (g_dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &g_palette, nullptr) != DD_OK) return 1;
        if (g_primary->SetPalette(g_palette) != DD_OK) return 1;
    }
    PALETTEENTRY entry = {static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), 0};
    return g_palette->SetEntries(0, static_cast<DWORD>(index), 1, &entry) == DD_OK ? 0 : 1;
}
