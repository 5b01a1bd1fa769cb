// The virtual display: current, registry and offered modes, the 5-5-5 switch,
// the video-memory budget, and the display-settings calls that change them.
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display.h"
#include "ddraw_surface.h"
#include "screen_buffer.h"

namespace kgr::platform {
namespace {

// Keeps one process-wide record of the offered, registry and current modes, the 5-5-5 choice and
// the video-memory counters, filled from the environment on first use. Access goes through
// Display() under StateLock, which is recursive, so helpers can take it again. The calls that
// change the mode meet in ApplyMode, which checks the target, updates the record and resets the
// screen and surfaces, then notifies windows after giving up its own hold on the lock. The setters
// for offered modes, 5-5-5 and the budget only store a value for later calls to read.
constexpr DisplayMode kDefaultRegistryMode{1920, 1080, 32};
constexpr std::uint64_t kDefaultVideoMemory = 64ull << 20;
// Also keeps width and height within the two 16-bit halves of the WM_DISPLAYCHANGE parameter.
constexpr DWORD kMaxDimension = 16384;

struct DisplayState {
    bool initialised = false;
    std::vector<DisplayMode> offered;
    DisplayMode registry{};
    DisplayMode current{};
    bool rgb555Setting = false;  // applies at the next mode change
    bool rgb555Active = false;   // what the current mode uses
    // Lowering the budget does not touch used, so used can exceed it; the memory functions allow
    // for that before subtracting.
    std::uint64_t budget = kDefaultVideoMemory;
    std::uint64_t used = 0;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

bool ValidMode(const DisplayMode& m) {
    bool depthOk = m.bitsPerPixel == 8 || m.bitsPerPixel == 16 || m.bitsPerPixel == 24 || m.bitsPerPixel == 32;
    return depthOk && m.width >= 1 && m.width <= kMaxDimension && m.height >= 1 && m.height <= kMaxDimension;
}

// The order matters: EnumDisplaySettingsA indexes straight into this list. Five sizes at four
// depths give 20 modes; index 0 is 640x480x8 and index 4 is 800x600x8.
std::vector<DisplayMode> DefaultOfferedModes() {
    static constexpr DWORD sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
    std::vector<DisplayMode> modes;
    for (const auto& s : sizes)
        for (DWORD bits : {8u, 16u, 24u, 32u}) modes.push_back({s[0], s[1], bits});
    return modes;
}

// "WxHxBPP" exactly, decimal numbers.
bool ParseMode(const std::string& text, DisplayMode* mode) {
    unsigned long v[3];
    const char* p = text.c_str();
    for (int i = 0; i < 3; ++i) {
        // strtoul would skip spaces and accept a sign, so each number must begin with a digit.
        if (*p < '0' || *p > '9') return false;
        char* end = nullptr;
        v[i] = std::strtoul(p, &end, 10);
        // At most five digits, which rules out overflow; the real limits are checked by ValidMode
        // at the end.
        if (end == p || end - p > 5) return false;
        p = end;
        if (i < 2) {
            if (*p != 'x' && *p != 'X') return false;
            ++p;
        }
    }
    if (*p != '\0') return false;
    *mode = {DWORD(v[0]), DWORD(v[1]), DWORD(v[2])};
    // The output is already written when this returns false, so callers must go by the result.
    return ValidMode(*mode);
}

// Defaults go in first and a variable replaces one only if it parses; a bad value is reported on
// stderr and the default stays.
void ReadEnvironment(DisplayState& s) {
    s.offered = DefaultOfferedModes();
    s.registry = kDefaultRegistryMode;
    if (const char* text = std::getenv("KGR_DISPLAY_MODE")) {
        DisplayMode m{};
        if (ParseMode(text, &m))
            s.registry = m;
        else
            std::fprintf(stderr, "kgrplatform: KGR_DISPLAY_MODE \"%s\" is not WxHxBPP; using 1920x1080x32\n", text);
    }
    if (const char* text = std::getenv("KGR_DISPLAY_MODES")) {
        std::vector<DisplayMode> modes;
        std::string list = text;
        bool ok = !list.empty();
        std::size_t start = 0;
        // The <= lets a trailing comma yield an empty last item: in "640x480x8," start becomes 10,
        // the length, and the empty text fails to parse. One bad item rejects the whole list.
        while (ok && start <= list.size()) {
            std::size_t comma = list.find(',', start);
            std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            DisplayMode m{};
            ok = ParseMode(item, &m);
            // Duplicates are dropped, so each mode has one index in the enumeration.
            if (ok && std::find(modes.begin(), modes.end(), m) == modes.end()) modes.push_back(m);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (ok)
            s.offered = modes;
        else
            std::fprintf(stderr, "kgrplatform: KGR_DISPLAY_MODES \"%s\" is not a list of WxHxBPP; using the defaults\n",
                         text);
    }
    if (const char* text = std::getenv("KGR_RGB555")) {
        if (std::strcmp(text, "1") == 0)
            s.rgb555Setting = true;
        else if (std::strcmp(text, "0") != 0 && text[0] != '\0')
            std::fprintf(stderr, "kgrplatform: KGR_RGB555 \"%s\" is not 0 or 1; using 5-6-5\n", text);
    }
    if (const char* text = std::getenv("KGR_VIDEO_MEMORY")) {
        char* end = nullptr;
        unsigned long long v = std::strtoull(text, &end, 10);
        // The digit test refuses signs and leading spaces. The upper bound keeps the budget within
        // the DWORD that kgrGetVideoMemoryBudget returns; 0 is accepted and leaves nothing to
        // reserve.
        if (text[0] >= '0' && text[0] <= '9' && end && *end == '\0' && v <= 0xFFFFFFFFull)
            s.budget = v;
        else
            std::fprintf(stderr, "kgrplatform: KGR_VIDEO_MEMORY \"%s\" is not a byte count; using 64 MiB\n", text);
    }
    // The display starts in the registry mode, whether or not it is in the offered list, and with
    // the 5-5-5 choice already active.
    s.current = s.registry;
    s.rgb555Active = s.rgb555Setting;
}

// The state, its settings read from the environment on first use. Lock held.
DisplayState& Display() {
    DisplayState& s = State();
    if (!s.initialised) {
        s.initialised = true;
        ReadEnvironment(s);
    }
    return s;
}

// Depth counts too: offering 800x600x16 does not admit 800x600x32.
bool IsOffered(const DisplayState& s, const DisplayMode& m) {
    return std::find(s.offered.begin(), s.offered.end(), m) != s.offered.end();
}

// Makes target the current mode. A real change clears the screen, loses every
// surface and tells the top-level windows; the same mode changes nothing.
LONG ApplyMode(const DisplayMode& target, bool storeInRegistry, bool test, bool mustBeOffered) {
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        DisplayState& s = Display();
        if (!ValidMode(target) || (mustBeOffered && !IsOffered(s, target))) return DISP_CHANGE_BADMODE;
        // A test ends here, after validation but before the first write, so it leaves the state as
        // it was.
        if (test) return DISP_CHANGE_SUCCESSFUL;
        // Stored before the no-change return, so making the current mode the registry mode still
        // takes effect.
        if (storeInRegistry) s.registry = target;
        // A pending 5-5-5 switch makes even the same size and depth a real change, because the
        // pixel layout may differ.
        if (target == s.current && s.rgb555Active == s.rgb555Setting) return DISP_CHANGE_SUCCESSFUL;
        s.current = target;
        s.rgb555Active = s.rgb555Setting;
        // Runs after the new mode is stored, so code asking for the current mode from here on gets
        // the new one.
        ResetScreenBuffer();
        LoseAllSurfaces();
    }
    // Sent outside the block so that this function's lock is not held while windows handle the
    // message. It uses target, since the shared state may have moved on by now. For 800x600 the
    // parameter is 0x02580320, height in the high half.
    SendToTopLevelWindows(WM_DISPLAYCHANGE, target.bitsPerPixel, MAKELPARAM(target.width, target.height));
    NotifyScreenChanged(nullptr);
    return DISP_CHANGE_SUCCESSFUL;
}

void FillDevMode(const DisplayMode& m, DEVMODEA* mode) {
    // A zero size is filled in so the structure can go straight to ChangeDisplaySettingsA, whose
    // size check would refuse 0.
    if (mode->dmSize == 0) mode->dmSize = sizeof(DEVMODEA);
    mode->dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    mode->dmBitsPerPel = m.bitsPerPixel;
    mode->dmPelsWidth = m.width;
    mode->dmPelsHeight = m.height;
    mode->dmDisplayFlags = 0;
    mode->dmDisplayFrequency = 60;
}

}  // namespace

DisplayMode CurrentDisplayMode() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return Display().current;
}

// Works from its arguments alone and needs no lock. Palettized 8-bit formats keep zero masks; 24
// and 32 bits share the same ones. At 16 bits green has five bits (0x03E0) with 5-5-5 and six
// (0x07E0) without.
DDPIXELFORMAT PixelFormatFor(DWORD bitsPerPixel, bool rgb555) {
    DDPIXELFORMAT f{};
    f.dwSize = sizeof(DDPIXELFORMAT);
    f.dwFlags = DDPF_RGB;
    f.dwRGBBitCount = bitsPerPixel;
    switch (bitsPerPixel) {
        case 8: f.dwFlags |= DDPF_PALETTEINDEXED8; break;
        case 16:
            if (rgb555) {
                f.dwRBitMask = 0x7C00; f.dwGBitMask = 0x03E0; f.dwBBitMask = 0x001F;
            } else {
                f.dwRBitMask = 0xF800; f.dwGBitMask = 0x07E0; f.dwBBitMask = 0x001F;
            }
            break;
        default:
            f.dwRBitMask = 0xFF0000; f.dwGBitMask = 0x00FF00; f.dwBBitMask = 0x0000FF;
            break;
    }
    return f;
}

// Uses the active 5-5-5 state, not the pending setting, so formats match the mode now in force.
DDPIXELFORMAT PixelFormatForDepth(DWORD bitsPerPixel) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return PixelFormatFor(bitsPerPixel, Display().rgb555Active);
}

DDPIXELFORMAT DisplayPixelFormat() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    const DisplayState& s = Display();
    return PixelFormatFor(s.current.bitsPerPixel, s.rgb555Active);
}

bool Rgb555Setting() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return Display().rgb555Setting;
}

std::vector<DisplayMode> OfferedModes() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return Display().offered;
}

bool ReserveVideoMemory(std::uint64_t bytes) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    DisplayState& s = Display();
    // Comparing with the remainder avoids overflow in used + bytes. With 64 MiB budgeted and 60
    // used, 4 MiB still fits exactly and one byte more fails without changing used.
    if (s.used > s.budget || bytes > s.budget - s.used) return false;
    s.used += bytes;
    return true;
}

void ReturnVideoMemory(std::uint64_t bytes) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    DisplayState& s = Display();
    // Returning more than is reserved stops at zero instead of wrapping to a huge count.
    s.used = bytes > s.used ? 0 : s.used - bytes;
}

std::uint64_t FreeVideoMemory() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    const DisplayState& s = Display();
    return s.used >= s.budget ? 0 : s.budget - s.used;
}

}  // namespace kgr::platform

using namespace kgr::platform;

KGRAPI LONG ChangeDisplaySettingsA(LPDEVMODEA mode, DWORD flags) {
    // CDS_FULLSCREEN is accepted but changes nothing further; flags outside these three are
    // refused.
    if (flags & ~DWORD(CDS_UPDATEREGISTRY | CDS_TEST | CDS_FULLSCREEN)) return DISP_CHANGE_BADFLAGS;
    DisplayMode target{};
    bool restoreRegistry = false;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        DisplayState& s = Display();
        // The structure must reach through dmPelsHeight, the last member read below.
        if (mode && mode->dmSize < offsetof(DEVMODEA, dmPelsHeight) + sizeof(mode->dmPelsHeight))
            return DISP_CHANGE_BADPARAM;
        // No mode, or one with no fields set, asks for a return to the registry mode.
        if (!mode || mode->dmFields == 0) {
            target = s.registry;
            restoreRegistry = true;
        } else {
            // Fields not flagged keep their current values. From 1920x1080x32, setting only the
            // depth to 16 gives 1920x1080x16; setting only the width to 800 gives 800x1080x32,
            // which the default list does not offer.
            target = s.current;
            if (mode->dmFields & DM_PELSWIDTH) target.width = mode->dmPelsWidth;
            if (mode->dmFields & DM_PELSHEIGHT) target.height = mode->dmPelsHeight;
            if (mode->dmFields & DM_BITSPERPEL) target.bitsPerPixel = mode->dmBitsPerPel;
        }
    }
    // The registry mode is the desktop's own and always acceptable.
    return ApplyMode(target, (flags & CDS_UPDATEREGISTRY) != 0, (flags & CDS_TEST) != 0, !restoreRegistry);
}

// The device name is ignored. The two special indexes are tested before the list, and an index
// past its end returns FALSE, which ends a caller's counting loop.
KGRAPI BOOL EnumDisplaySettingsA(LPCSTR, DWORD modeIndex, LPDEVMODEA mode) {
    if (!mode) return FALSE;
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    const DisplayState& s = Display();
    if (modeIndex == ENUM_CURRENT_SETTINGS)
        FillDevMode(s.current, mode);
    else if (modeIndex == ENUM_REGISTRY_SETTINGS)
        FillDevMode(s.registry, mode);
    else if (modeIndex < s.offered.size())
        FillDevMode(s.offered[modeIndex], mode);
    else
        return FALSE;
    return TRUE;
}

// The new list is built and checked first, so one invalid entry leaves the old list in place. A
// count of 0 empties it. The current mode stays even if it is no longer offered.
KGRAPI BOOL kgrSetOfferedModes(const KGR_DISPLAYMODE* modes, UINT count) {
    if (count > 0 && !modes) return FALSE;
    std::vector<DisplayMode> list;
    for (UINT i = 0; i < count; ++i) {
        DisplayMode m{modes[i].width, modes[i].height, modes[i].bitsPerPixel};
        if (!ValidMode(m)) return FALSE;
        if (std::find(list.begin(), list.end(), m) == list.end()) list.push_back(m);
    }
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Display().offered = std::move(list);
    return TRUE;
}

// Returns the full count whatever the capacity, so a call with null modes tells how large the
// array must be.
KGRAPI UINT kgrGetOfferedModes(KGR_DISPLAYMODE* modes, UINT capacity) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    const DisplayState& s = Display();
    for (UINT i = 0; modes && i < capacity && i < s.offered.size(); ++i)
        modes[i] = {s.offered[i].width, s.offered[i].height, s.offered[i].bitsPerPixel};
    return UINT(s.offered.size());
}

// Also switches the display to this mode at once, and does not require it to be offered.
KGRAPI BOOL kgrSetRegistryMode(const KGR_DISPLAYMODE* mode) {
    if (!mode) return FALSE;
    DisplayMode m{mode->width, mode->height, mode->bitsPerPixel};
    if (!ValidMode(m)) return FALSE;
    return ApplyMode(m, true, false, false) == DISP_CHANGE_SUCCESSFUL;
}

KGRAPI void kgrGetCurrentMode(KGR_DISPLAYMODE* mode) {
    if (!mode) return;
    DisplayMode m = CurrentDisplayMode();
    *mode = {m.width, m.height, m.bitsPerPixel};
}

KGRAPI void kgrGetRegistryMode(KGR_DISPLAYMODE* mode) {
    if (!mode) return;
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    const DisplayMode& m = Display().registry;
    *mode = {m.width, m.height, m.bitsPerPixel};
}

// Takes effect at the next successful mode change, which may be to the same mode.
KGRAPI void kgrSetRgb555(BOOL on) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Display().rgb555Setting = on != FALSE;
}

KGRAPI BOOL kgrGetRgb555() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return Display().rgb555Setting ? TRUE : FALSE;
}

KGRAPI void kgrSetVideoMemoryBudget(DWORD bytes) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Display().budget = bytes;
}

KGRAPI DWORD kgrGetVideoMemoryBudget() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return DWORD(Display().budget);
}

KGRAPI DWORD kgrGetVideoMemoryUsed() {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    return DWORD(std::min<std::uint64_t>(Display().used, 0xFFFFFFFFull));
}

// The mode must be offered. The registry mode is left alone, so ChangeDisplaySettingsA with a null
// mode can still return to it.
KGRAPI LONG kgrExternalDisplayChange(DWORD width, DWORD height, DWORD bitsPerPixel) {
    return ApplyMode({width, height, bitsPerPixel}, false, false, true);
}
