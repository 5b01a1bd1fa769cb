// Fuzzes the module as a host drives it: KroGr12.so loaded in process beside
// the test host of tests/harness (its host window, call contexts and
// accessors), InitFunc, then the input read as a sequence of steps, each a
// script call of a built catalogue function with hostile arguments, or a host
// event between calls (idle calls, window messages, surfaces lost to another
// program, display mode changes, a network loader that refuses, rewrites or
// calls back into the module), and EndFunc. Every input starts from a fresh
// window, module state and fixture folder.
//
// Input: a byte per step. Below 0xE0: a call of catalogue function (byte %
// count; an unbuilt one gives way to the next built one), its arguments read
// as script_call_signatures.h lists them. From 0xE0: host event byte - 0xE0.
// An int argument: a byte c, then c < 0x40: c & 15; c < 0x80: the hostile value
// kHostileInts[c - 0x40]; c < 0xC0: the next 2 bytes as int16; else the next
// 4 as int32 (little-endian). A string: a byte, the fixture string of that
// index. Past the end every byte reads 0.
//
// Stops on a script call that reads other kinds or another number of
// arguments than its signature, or returns a status outside 0, 1, 2.
//
// While an input runs, the working folder is the fixture folder: give
// libFuzzer an absolute -artifact_prefix (fuzz/run.sh does), or a crash
// input is written there.
//
// KGR_SEQ_FUZZ_TRACE=1 in the environment prints every step (run the program
// on one input file to read a reproducer). Built with
// -DKGR_SEQ_FUZZ_AVOID_KNOWN=ON (local runs only, never by fuzz/run.sh) it
// keeps away from faults that are known and being mended: no FIFO and no huge
// run-length bitmap among the names, no second vwCreate, mild ints for the
// calls whose extreme coordinates or font sizes meet them.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <kgrwin/kgrplatform.h>
#include <kgrwin/windows.h>

#include "call_context.h"
#include "host_window.h"
#include "module_host.h"
#include "script_call_signatures.h"
#include "script_fixtures.h"

namespace {

#if defined(KGR_SEQ_FUZZ_AVOID_KNOWN)
constexpr bool kAvoidKnown = true;
#else
constexpr bool kAvoidKnown = false;
#endif

constexpr int kMaxSteps = 48;
// Largest W x H area a call may allocate; sides past the surface limit pass unchanged.
constexpr long long kMaxArea = 1 << 20;
constexpr int kSurfaceLimit = 16384;
// A table count above the first would allocate too much for one input and is
// kept to it; from the second on, a table of records of 32 bytes or more
// passes the module's 2 GiB limit and fails without allocating, so it stays.
constexpr int kMaxTableCount = 65536;
constexpr int kFailingTableCount = 1 << 26;

constexpr int kHostileInts[] = {
    0,        -1,       1,        INT_MIN,  INT_MAX,  INT_MIN + 1, INT_MAX - 1, 16384, 16385, 16383, -16385,
    32767,    32768,    65535,    65536,    -65536,   1023,        1024,        1025,  127,   128,   255,
    256,      2047,     2048,     2049,     639,      640,         479,         480,   8,     16,    24,
    32,       -2,       100,      101,      -100,     0x7FFF0000,  0x00FFFFFF,  0x10000000, -0x10000000,
    INT_MAX / 2 + 1,    (INT_MIN / 2) - 1,  1 << 24,  3,           6,
};

class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int Int() {
        const std::uint8_t c = Byte();
        // Small values are indices: kept to 0..15 so that calls meet the
        // virtual screens and sprites that earlier calls made.
        if (c < 0x40) return c & 0x0F;
        if (c < 0x80) return kHostileInts[(c - 0x40) % std::size(kHostileInts)];
        if (c < 0xC0) {
            const unsigned low = Byte();
            return std::int16_t(std::uint16_t(low | (unsigned(Byte()) << 8)));
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(Byte()) << (8 * i);
        return static_cast<int>(v);
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

struct CatalogueFunction {
    const char* name;
    const kgrfuzz::ScriptSignature* signature;
    ScriptFunction_t fn;  // null: not built
};

struct Host {
    const kgrtest::ModuleEntryPoints* module = nullptr;
    std::vector<CatalogueFunction> catalogue;
    std::unique_ptr<kgrfuzz::ScriptFixtures> fixtures;
    HWND window = nullptr;
    bool started = false;
    bool filesWritten = false;
    bool viewCreated = false;
};

Host g_host;
DWORD g_videoMemoryBudget = 0;  // the platform's setting, put back after every input

[[noreturn]] void Stop(const std::string& why) {
    std::fprintf(stderr, "script-call fuzzer: %s\n", why.c_str());
    std::abort();
}

// ---- the network loader ---------------------------------------------------

enum class LoaderMode { kAccept, kRefuse, kRewrite, kReenter };

struct PendingCall {
    const CatalogueFunction* function = nullptr;
    std::vector<kgrtest::ScriptArg> args;
};

struct LoaderState {
    LoaderMode mode = LoaderMode::kAccept;
    std::string rewrite;
    PendingCall reentry;
    int depth = 0;
};

LoaderState g_loader;

int RunCall(const CatalogueFunction& function, std::vector<kgrtest::ScriptArg> args);

int FuzzLoader(char* name) {
    switch (g_loader.mode) {
        case LoaderMode::kAccept:
            return 1;
        case LoaderMode::kRefuse:
            return 0;
        case LoaderMode::kRewrite:
            // A host never writes past the module's buffer: a name that does not fit is refused.
            if (g_loader.rewrite.size() >= KGR_LOADER_NAME_SIZE) return 0;
            std::memcpy(name, g_loader.rewrite.c_str(), g_loader.rewrite.size() + 1);
            return 1;
        case LoaderMode::kReenter:
            if (g_loader.depth == 0 && g_loader.reentry.function) {
                ++g_loader.depth;
                RunCall(*g_loader.reentry.function, g_loader.reentry.args);
                --g_loader.depth;
            }
            return 1;
    }
    return 1;
}

// ---- script calls ---------------------------------------------------------

const CatalogueFunction* PickFunction(std::uint8_t selector) {
    const std::size_t count = g_host.catalogue.size();
    for (std::size_t i = 0; i < count; ++i) {
        const CatalogueFunction& f = g_host.catalogue[(selector + i) % count];
        if (f.fn) return &f;
    }
    return nullptr;
}

int Mild(int v) { return v < -1024 ? -1024 : (v > 1024 ? 1024 : v); }

std::vector<kgrtest::ScriptArg> ReadArgs(const CatalogueFunction& function, InputReader& in) {
    const char* kinds = function.signature->kinds;
    const bool mild = kAvoidKnown && function.signature->knownExtremeFault;
    std::vector<kgrtest::ScriptArg> args;
    int* width = nullptr;
    int* height = nullptr;
    for (const char* k = kinds; *k; ++k) {
        if (*k == 's') {
            args.emplace_back(g_host.fixtures->Pick(in.Byte()));
            continue;
        }
        int v = in.Int();
        if (*k == 'd') v = v < 0 ? v : v % 3;
        if (*k == 't') v = v <= 0 ? v : 1 + v % 16;
        if (*k == 'n' && v > kMaxTableCount && v < kFailingTableCount) v = kMaxTableCount;
        args.emplace_back(mild ? Mild(v) : v);
    }
    // Keep the allocation small unless a side lies past the limit (which fails fast).
    for (std::size_t i = 0; kinds[i]; ++i) {
        if (kinds[i] == 'W') width = &std::get<int>(args[i]);
        if (kinds[i] == 'H') height = &std::get<int>(args[i]);
    }
    if (width && height && *width > 0 && *height > 0 && *width <= kSurfaceLimit && *height <= kSurfaceLimit &&
        (long long)*width * *height > kMaxArea) {
        int& larger = *width >= *height ? *width : *height;
        const int smaller = *width >= *height ? *height : *width;
        larger = int(kMaxArea / smaller);
    }
    return args;
}

// KGR_SEQ_FUZZ_TRACE set: every step is printed to stderr, for reading a reproducer.
bool Tracing() {
    static const bool on = std::getenv("KGR_SEQ_FUZZ_TRACE") != nullptr;
    return on;
}

void TraceCall(const CatalogueFunction& function, const std::vector<kgrtest::ScriptArg>& args) {
    std::string line = std::string(g_loader.depth ? "  (in the loader) " : "") + function.name + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) line += ", ";
        if (const int* v = std::get_if<int>(&args[i]))
            line += std::to_string(*v);
        else
            line += "\"" + std::get<std::string>(args[i]) + "\"";
    }
    std::fprintf(stderr, "%s)\n", line.c_str());
}

int RunCall(const CatalogueFunction& function, std::vector<kgrtest::ScriptArg> args) {
    if (Tracing()) TraceCall(function, args);
    const std::size_t supplied = args.size();
    kgrtest::CallContext context(std::move(args));
    const int status = function.fn(context.Handle());
    if (Tracing()) std::fprintf(stderr, "  -> %d\n", status);
    if (context.m_misreads != 0 || context.m_next != supplied)
        Stop(std::string(function.name) + " read " + std::to_string(context.m_next) + " arguments with " +
             std::to_string(context.m_misreads) + " misreads; its signature is \"" + function.signature->kinds + "\"");
    if (status < 0 || status > 2) Stop(std::string(function.name) + " returned status " + std::to_string(status));
    return status;
}

void ScriptCall(std::uint8_t selector, InputReader& in) {
    const CatalogueFunction* function = PickFunction(selector);
    if (!function) return;
    std::vector<kgrtest::ScriptArg> args = ReadArgs(*function, in);
    const std::string name = function->name;
    if (name == "vsSave") g_host.filesWritten = true;
    if (name == "vwCreate") {
        // Locally only: a second vwCreate that fails is a fault being mended.
        if (kAvoidKnown && g_host.viewCreated) return;
        g_host.viewCreated = true;
    }
    RunCall(*function, std::move(args));
}

// ---- host events ------------------------------------------------------------

struct DisplayModeChoice {
    DWORD width, height, bits;
};
constexpr DisplayModeChoice kModes[] = {
    {640, 480, 8},   {640, 480, 16},   {640, 480, 24},   {640, 480, 32},   {800, 600, 16},
    {1024, 768, 32}, {1920, 1080, 32}, {320, 200, 8},    {0, 0, 32},       {16385, 16, 32},
    {800, 600, 15},  {1280, 720, 24},  {640, 480, 0},    {1920, 1080, 8},  {801, 601, 32},
};

LPARAM Pair(InputReader& in) { return MAKELPARAM(WORD(in.Int()), WORD(in.Int())); }

void Restart() {
    if (g_host.started) g_host.module->EndFunc();
    g_host.started = g_host.module->InitFunc(g_host.window, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr)) == 1;
    g_host.viewCreated = false;
    if (!g_host.started) Stop("InitFunc failed");
}

void HostEvent(std::uint8_t event, InputReader& in) {
    HWND w = g_host.window;
    if (Tracing()) std::fprintf(stderr, "host event %d\n", event);
    switch (event) {
        case 0: {  // the host is idle
            const int n = 1 + in.Byte() % 4;
            for (int i = 0; i < n; ++i) {
                kgrtest::PumpMessages();
                g_host.module->IdleFunc();
            }
            break;
        }
        case 1:  // part of the window uncovered: WM_PAINT at the next pump
            InvalidateRect(w, nullptr, in.Byte() & 1);
            kgrtest::PumpMessages();
            break;
        case 2:
            SendMessageA(w, WM_PAINT, 0, 0);
            break;
        case 3: {  // a display change as the message says it, the mode unchanged
            const int bits = in.Int();
            SendMessageA(w, WM_DISPLAYCHANGE, WPARAM(bits), Pair(in));
            break;
        }
        case 4: {
            const int kind = in.Int();
            SendMessageA(w, WM_SIZE, WPARAM(kind), Pair(in));
            break;
        }
        case 5:
            SendMessageA(w, WM_MOVE, 0, Pair(in));
            break;
        case 6:
            SendMessageA(w, WM_ACTIVATEAPP, in.Byte() & 1, 0);
            break;
        case 7:
            SendMessageA(w, WM_ACTIVATE, in.Byte() % 3, 0);
            break;
        case 8: {  // the user moves and sizes the window
            const int x = in.Int(), y = in.Int();
            const int cw = in.Int() % 4097, ch = in.Int() % 4097;
            MoveWindow(w, x, y, cw, ch, in.Byte() & 1);
            kgrtest::PumpMessages();
            break;
        }
        case 9:  // another program takes the display
            kgrLoseAllSurfaces();
            break;
        case 10: {  // another program changes the display mode
            const DisplayModeChoice& m = kModes[in.Byte() % std::size(kModes)];
            kgrExternalDisplayChange(m.width, m.height, m.bits);
            kgrtest::PumpMessages();
            break;
        }
        case 11:
            g_host.module->SetNetworkLoader(nullptr);
            break;
        case 12:
        case 13:
        case 14:
        case 15:
            g_loader.mode = LoaderMode(event - 12);
            g_loader.rewrite = g_host.fixtures->Pick(in.Byte());
            if (g_loader.mode == LoaderMode::kReenter) {
                if (const CatalogueFunction* f = PickFunction(in.Byte())) {
                    // The loader's own call must not re-create the view (see ScriptCall).
                    const bool skip = kAvoidKnown && std::string(f->name) == "vwCreate";
                    g_loader.reentry = {skip ? nullptr : f, ReadArgs(*f, in)};
                    if (std::string(f->name) == "vsSave") g_host.filesWritten = true;
                }
            }
            g_host.module->SetNetworkLoader(&FuzzLoader);
            break;
        case 16: {
            MINMAXINFO info{};
            SendMessageA(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
            break;
        }
        case 17: {
            static constexpr UINT kMessages[] = {WM_ERASEBKGND, WM_SYNCPAINT, WM_QUERYNEWPALETTE, WM_SETFOCUS,
                                                 WM_KILLFOCUS};
            SendMessageA(w, kMessages[in.Byte() % std::size(kMessages)], 0, 0);
            break;
        }
        case 18: {
            static constexpr int kShows[] = {SW_HIDE, SW_SHOW, SW_MINIMIZE, SW_RESTORE};
            ShowWindow(w, kShows[in.Byte() % std::size(kShows)]);
            kgrtest::PumpMessages();
            break;
        }
        case 19:  // the host ends the module and starts it again on the same window
            Restart();
            break;
        case 20:  // 16-bit modes as 5-5-5 from the next mode change on
            kgrSetRgb555(in.Byte() & 1);
            break;
        case 21: {  // other programs hold most of the video memory
            static constexpr DWORD kBudgets[] = {0, 4096, 1u << 20, 8u << 20};
            kgrSetVideoMemoryBudget(kBudgets[in.Byte() % std::size(kBudgets)]);
            break;
        }
        default:
            g_host.module->IdleFunc();
            break;
    }
}

void IgnoreMessageBox(void*, HWND, LPCSTR, LPCSTR, UINT) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Keeps the harness's accessors linked in, and so exported to the module.
    if (!kgrtest::HostAccessorTable()[0]) std::abort();
    g_host.module = &kgrtest::LoadedModule();
    const kgrtest::ModuleEntryPoints& m = *g_host.module;
    if (!m.module || !m.InitFunc || !m.EndFunc || !m.IdleFunc || !m.WndFunc || !m.GetJobFuncCount ||
        !m.GetJobFuncName || !m.SetNetworkLoader)
        Stop(std::string("cannot load ") + kgrtest::kModuleFile + " and its entry points");
    for (int i = 0; i < m.GetJobFuncCount(); ++i) {
        const char* name = m.GetJobFuncName(i);
        const kgrfuzz::ScriptSignature* signature = name ? kgrfuzz::FindSignature(name) : nullptr;
        if (!signature) Stop(std::string("no signature for catalogue function ") + (name ? name : "(null)"));
        auto fn = reinterpret_cast<ScriptFunction_t>(reinterpret_cast<void (*)()>(GetProcAddress(m.module, name)));
        g_host.catalogue.push_back({name, signature, fn});
    }
    if (!PickFunction(0)) Stop("the module exports no catalogue function");
    g_videoMemoryBudget = kgrGetVideoMemoryBudget();
    g_host.fixtures = std::make_unique<kgrfuzz::ScriptFixtures>(kAvoidKnown);
    kgrSetMessageBoxHook(&IgnoreMessageBox, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputReader in(data, size);
    if (Tracing()) std::fprintf(stderr, "input of %zu bytes\n", size);
    // Whatever the module writes under a relative name lands in the fixture
    // folder, where Restore removes it; libFuzzer's own paths are used between inputs.
    const std::filesystem::path startFolder = std::filesystem::current_path();
    std::filesystem::current_path(g_host.fixtures->Folder());
    g_host.window = kgrtest::CreateHostWindow();
    if (!g_host.window) Stop("the platform cannot create windows");
    kgrtest::SetForwardedWndFunc(g_host.module->WndFunc);
    kgrtest::PumpMessages();
    g_host.started = false;
    Restart();

    for (int step = 0; step < kMaxSteps && !in.AtEnd(); ++step) {
        const std::uint8_t op = in.Byte();
        if (op < 0xE0)
            ScriptCall(op, in);
        else
            HostEvent(op - 0xE0, in);
        kgrtest::TakeHostTexts();
    }

    g_host.module->SetNetworkLoader(nullptr);
    g_loader = LoaderState{};
    g_host.module->EndFunc();
    g_host.started = false;
    kgrtest::SetForwardedWndFunc(nullptr);
    DestroyWindow(g_host.window);
    g_host.window = nullptr;
    kgrtest::PumpMessages();
    kgrtest::TakeHostTexts();
    kgrClearMessageBoxes();
    kgrSetRgb555(FALSE);
    kgrSetVideoMemoryBudget(g_videoMemoryBudget);
    ChangeDisplaySettingsA(nullptr, 0);
    if (g_host.filesWritten) g_host.fixtures->Restore();
    g_host.filesWritten = false;
    std::filesystem::current_path(startFolder);
    return 0;
}
