// kgr_wintest: a Win32 host for KroGr12.dll, with no script engine. It loads
// the module with LoadLibraryA, exports the six KROI_* accessors itself, runs
// a fixed list of calls (the entry points, the whole catalogue by name, a view
// with virtual screens, a sprite and text) and checks the pixels it reads back
// from its own window, writes and reads a bitmap file through the module. It
// also round-trips a pack archive through
// KroUty12.dll, over an existing file, in binary. Prints one line per check
// and "N passed, M failed"; the exit code is 0 only when nothing failed.
//
//   kgr_wintest [folder of KroGr12.dll]
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <KroGr12/KroGr12.h>
#include <KroUty12.h>
#include <ku_pack_writer.h>

#include "../../tests/plugin/catalogue_names.h"

namespace {

int g_passed = 0;
int g_failed = 0;

void Check(bool ok, const std::string& what) {
    (ok ? g_passed : g_failed)++;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
}

// One script call: its arguments in order and the result the module sets.
struct CallContext {
    std::vector<std::string> args;  // ints are held as text, as a script engine might
    std::vector<bool> isString;
    std::size_t next = 0;
    int retInt = 0;
    std::string retString;
};

CallContext* Context(KROI_CONTEXT c) { return static_cast<CallContext*>(c); }

}  // namespace

// The accessors the module finds by name in this program (InitFunc's host module).
extern "C" __declspec(dllexport) int __cdecl KROI_GetArgInt(KROI_CONTEXT c) {
    CallContext* call = Context(c);
    return call->next < call->args.size() ? std::atoi(call->args[call->next++].c_str()) : 0;
}
extern "C" __declspec(dllexport) double __cdecl KROI_GetArgDouble(KROI_CONTEXT c) {
    CallContext* call = Context(c);
    return call->next < call->args.size() ? std::atof(call->args[call->next++].c_str()) : 0.0;
}
extern "C" __declspec(dllexport) const char* __cdecl KROI_GetArgString(KROI_CONTEXT c) {
    CallContext* call = Context(c);
    return call->next < call->args.size() ? call->args[call->next++].c_str() : "";
}
extern "C" __declspec(dllexport) void __cdecl KROI_SetRetInt(KROI_CONTEXT c, int value) { Context(c)->retInt = value; }
extern "C" __declspec(dllexport) void __cdecl KROI_SetRetDouble(KROI_CONTEXT c, double value) {
    Context(c)->retInt = static_cast<int>(value);
}
extern "C" __declspec(dllexport) void __cdecl KROI_SetRetString(KROI_CONTEXT c, const char* value) {
    Context(c)->retString = value ? value : "";
}

namespace {

HMODULE g_module = nullptr;
WndFunc_t g_wndFunc = nullptr;
int g_texts = 0;

template <typename Fn>
Fn Find(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(g_module, name)));
}

// An argument list: numbers and strings in the order the function reads them.
struct Arg {
    Arg(int v) : text(std::to_string(v)) {}
    Arg(const char* s) : text(s), isString(true) {}
    std::string text;
    bool isString = false;
};

// Calls a script function by name; gives its status (-1 when it is not exported).
int Call(const char* name, std::initializer_list<Arg> args, int* result = nullptr) {
    auto fn = Find<ScriptFunction_t>(name);
    if (!fn) return -1;
    CallContext call;
    for (const Arg& a : args) {
        call.args.push_back(a.text);
        call.isString.push_back(a.isString);
    }
    const int status = fn(&call);
    if (result) *result = call.retInt;
    return status;
}

LRESULT CALLBACK HostWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == KGR_WM_TEXT) {
        ++g_texts;
        std::printf("     module text %ld: %s\n", static_cast<long>(lParam), reinterpret_cast<const char*>(wParam));
        return 0;
    }
    if (g_wndFunc && g_wndFunc(window, message, wParam, lParam)) return 0;
    return DefWindowProcA(window, message, wParam, lParam);
}

void Pump(HWND window) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    UpdateWindow(window);
}

COLORREF WindowPixel(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
}

std::string Hex(COLORREF c) {
    char text[16];
    std::snprintf(text, sizeof text, "%06lx", static_cast<unsigned long>(c));
    return text;
}

bool Near(COLORREF a, COLORREF b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(GetRValue(a), GetRValue(b)) <= 8 && d(GetGValue(a), GetGValue(b)) <= 8 && d(GetBValue(a), GetBValue(b)) <= 8;
}

bool NotBuiltYet(const char* name) {
    for (const char* n : kNotBuiltYetNames)
        if (std::strcmp(n, name) == 0) return true;
    return false;
}

void CheckCatalogue() {
    auto count = Find<GetJobFuncCount_t>("GetJobFuncCount");
    auto nameOf = Find<GetJobFuncName_t>("GetJobFuncName");
    Check(count && nameOf, "GetJobFuncCount and GetJobFuncName are exported");
    if (!count || !nameOf) return;
    const int n = count();
    Check(n == 136, "GetJobFuncCount is 136 (" + std::to_string(n) + ")");
    int right = 0, resolved = 0;
    for (int i = 0; i < n && i < 136; ++i) {
        const char* name = nameOf(i);
        if (!name || std::strcmp(name, kCatalogueNames[i]) != 0) {
            Check(false, "GetJobFuncName(" + std::to_string(i) + ") is " + kCatalogueNames[i]);
            continue;
        }
        ++right;
        const bool exported = GetProcAddress(g_module, name) != nullptr;
        if (exported != !NotBuiltYet(name))
            Check(false, std::string(name) + (exported ? " is exported but not built" : " is built but not exported"));
        else
            ++resolved;
    }
    Check(right == 136, "every catalogue name in order (" + std::to_string(right) + ")");
    Check(resolved == 136, "each name resolves exactly when built (" + std::to_string(resolved) + ")");
    Check(nameOf(136) == nullptr && nameOf(-1) == nullptr, "GetJobFuncName(136) and (-1) are null");
    for (const char* entry : kEntryPointNames)
        Check(GetProcAddress(g_module, entry) != nullptr, std::string("entry point ") + entry);
}

// Bitmap files through the module's own file opening, in binary: a 10 x 13
// area has 0x0a and 0x0d in its header, which text mode would change.
void CheckPictureFiles(const std::string& folder, int red) {
    const std::string saved = folder + "\\kgr_wintest.bmp";
    DeleteFileA(saved.c_str());
    Check(Call("vsSave", {1, 205, 25, 10, 13, saved.c_str()}) == 0, "vsSave writes a 10 x 13 area");
    Check(Call("vsCreatePicture", {3, saved.c_str(), 0}) == 0, "vsCreatePicture reads it back");
    int width = 0, height = 0, pixel = 0;
    Call("vsGetWidth", {3}, &width);
    Call("vsGetHeight", {3}, &height);
    Call("vsGetPixel", {3, 4, 6}, &pixel);
    Check(width == 10 && height == 13 && pixel == red,
          "the picture is 10 x 13 and red (" + std::to_string(width) + " x " + std::to_string(height) + ", " +
              Hex(pixel) + ")");
    Check(Call("vsCreatePicture", {4, folder.c_str(), 0}) == 1, "a folder is not opened as a picture");
    DeleteFileA(saved.c_str());
}

void CheckView(HWND window, const std::string& folder) {
    int red = 0, blue = 0, green = 0;
    Check(Call("calcRGB", {255, 0, 0}, &red) == 0, "calcRGB(255, 0, 0)");
    Check(Call("vwCreate", {"kgr_wintest", 320, 200, 0x81}) == 0, "vwCreate 320 x 200, windowed, 32 bits");
    Pump(window);
    int width = 0;
    Call("vwGetWidth", {}, &width);
    Check(width == 320, "vwGetWidth is 320 (" + std::to_string(width) + ")");
    Call("calcRGB", {255, 0, 0}, &red);
    Call("calcRGB", {30, 60, 120}, &blue);
    Call("calcRGB", {0, 200, 0}, &green);
    Check(red == 0xff0000, "calcRGB(255, 0, 0) in 32 bits is 0xff0000 (" + Hex(red) + ")");

    Check(Call("vsCreate", {1, 320, 200}) == 0, "vsCreate(1, 320, 200)");
    Check(Call("vsClear", {1, blue}) == 0, "vsClear(1)");
    int pixel = 0;
    Call("vsGetPixel", {1, 5, 5}, &pixel);
    Check(pixel == blue, "vsGetPixel reads the cleared value (" + Hex(pixel) + ")");
    Check(Call("vsBox", {1, 200, 20, 40, 30, red, 1}) == 0, "vsBox filled on virtual screen 1");
    Check(Call("vwFont", {"Arial", -20, 700, 0}) == 0, "vwFont");
    Check(Call("vsText", {1, 10, 150, 300, 40, "KroGr12 on Windows", 0xffffff, 0}) == 0, "vsText");
    int textWidth = 0;
    const int textStatus = Call("vsGetTextWidth", {1, "KroGr12"}, &textWidth);
    Check(textStatus == 0 && textWidth > 0, "vsGetTextWidth is positive (" + std::to_string(textWidth) + ")");
    Check(Call("vwSetBackVs", {1}) == 0, "vwSetBackVs(1)");

    // A sprite of virtual screen 2 (green) at (60, 40).
    Check(Call("vsCreate", {2, 32, 24}) == 0 && Call("vsClear", {2, green}) == 0, "vsCreate and vsClear(2)");
    Check(Call("spCurrent", {1}) == 0 && Call("spCreate", {4}) == 0, "spCurrent(1), spCreate(4)");
    Check(Call("spEntry", {0, 2, 0, 0, 32, 24, 0}) == 0, "spEntry(0) of virtual screen 2");
    Check(Call("spPosition", {0, 60, 40}) == 0 && Call("spShow", {0, 1}) == 0, "spPosition, spShow");
    Check(Call("vwDisplay", {}) == 0, "vwDisplay");
    auto idle = Find<IdleFunc_t>("IdleFunc");
    for (int i = 0; i < 5; ++i) {
        if (idle) idle();
        Pump(window);
        Sleep(20);
    }

    const COLORREF back = WindowPixel(window, 5, 5);
    Check(Near(back, RGB(30, 60, 120)), "the window shows the background (" + Hex(back) + ")");
    const COLORREF box = WindowPixel(window, 220, 35);
    Check(Near(box, RGB(255, 0, 0)), "the window shows the red box (" + Hex(box) + ")");
    const COLORREF sprite = WindowPixel(window, 70, 50);
    Check(Near(sprite, RGB(0, 200, 0)), "the window shows the green sprite (" + Hex(sprite) + ")");
    int light = 0;
    for (int y = 150; y < 190; ++y)
        for (int x = 10; x < 200; x += 2)
            if (GetRValue(WindowPixel(window, x, y)) > 200) ++light;
    Check(light > 20, "the text is drawn in white (" + std::to_string(light) + " light pixels)");

    // Moving the sprite away shows the background where it was.
    Call("spPosition", {0, 120, 100});
    Call("vwDisplay", {});
    Pump(window);
    Check(Near(WindowPixel(window, 70, 50), RGB(30, 60, 120)) && Near(WindowPixel(window, 130, 110), RGB(0, 200, 0)),
          "the moved sprite is drawn at its new place only");
    CheckPictureFiles(folder, red);
    // The movies go through the system's multimedia components; a file that
    // is not there fails cleanly on both paths.
    const std::string missing = folder + "\\no_such_movie.mpg";
    Check(Call("movCreate", {missing.c_str()}) == 1, "movCreate of a missing file fails");
    Check(Call("mov2Create", {missing.c_str()}) == 1, "mov2Create of a missing file fails");
    Check(Call("vsCreate", {5000, 8, 8}) == 1, "vsCreate with an index outside the table fails");
    Check(Call("vwDestroy", {}) == 0, "vwDestroy");
}

// KroUty12.dll's pack archives on Windows: binary bytes kept, an archive
// written over an existing one, a folder refused.
void CheckPacks(const std::string& folder) {
    const std::string archive = folder + "\\kgr_wintest.pak";
    std::string data("line\r\nnext\n\x1a\0end", 16);  // what text mode would change
    data += std::string(3000, '\r');
    for (int round = 0; round < 2; ++round) {
        PackWriter writer;
        writer.SetKeyCode("wintest-key");
        const std::string name = round == 0 ? "old.bin" : "bin\\data.bin";
        writer.AddEntry(name.c_str(), data.data(), data.size());
        Check(writer.Write(archive.c_str()) == 1,
              std::string(round == 0 ? "a pack archive is written" : "a pack archive replaces the old one") + " " +
                  writer.GetErrorText());
    }
    CxPackFile pack;
    pack.SetKeyCode("wintest-key");
    Check(pack.Open(archive.c_str(), 0) == 1, std::string("CxPackFile opens it ") + pack.GetErrorText());
    Check(pack.GetFileCount() == 1 && pack.GetFileIndex("old.bin") == -1, "only the new entry is in it");
    const int index = pack.GetFileIndex("BIN/DATA.BIN");
    std::string back(static_cast<std::size_t>(pack.GetOrgSize(index)), '#');
    Check(index == 0 && pack.Expand(index, back.data(), static_cast<long>(back.size())) == 1 && back == data,
          "the entry comes back byte for byte");
    pack.Close();
    CxPackFile notAFile;
    Check(notAFile.Open(folder.c_str(), 0) == 0, "a folder is not opened as an archive");
    DeleteFileA(archive.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : ".";
    const std::string path = folder + "\\KroGr12.dll";
    g_module = LoadLibraryA(path.c_str());
    Check(g_module != nullptr, "LoadLibraryA " + path + " (error " + std::to_string(GetLastError()) + ")");
    if (!g_module) return 1;

    WNDCLASSA wc{};
    wc.lpfnWndProc = HostWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    wc.lpszClassName = "kgr_wintest";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "kgr_wintest", "kgr_wintest", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    Check(window != nullptr, "the host window");
    ShowWindow(window, SW_SHOW);
    Pump(window);

    CheckCatalogue();
    auto init = Find<InitFunc_t>("InitFunc");
    g_wndFunc = Find<WndFunc_t>("WndFunc");
    Check(init && init(window, wc.hInstance, GetModuleHandleA(nullptr)) == 1, "InitFunc finds the six accessors");
    CheckView(window, folder);
    if (auto end = Find<EndFunc_t>("EndFunc")) end();
    g_wndFunc = nullptr;
    CheckPacks(folder);
    DestroyWindow(window);
    FreeLibrary(g_module);
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    return g_failed == 0 ? 0 : 1;
}
