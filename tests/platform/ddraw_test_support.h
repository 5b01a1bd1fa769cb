// Shared pieces of the DirectDraw and GDI tests: the five surface depths, a
// small owning pointer for COM objects, surface helpers and a fixture that puts
// the display settings back after each test.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include <kgrwin/windows.h>

namespace kgrtest {

// One surface layout the platform supports.
struct Depth {
    const char* name;
    DWORD bits;
    bool rgb555;
    // Raw pixel values of that layout (palette indices of the system palette in 8 bits).
    DWORD red, green, blue, white;
};
const std::vector<Depth>& AllDepths();
inline void PrintTo(const Depth& depth, std::ostream* os) { *os << depth.name << " bpp"; }
// The five colours the drawing tests use and their raw values on a depth; an
// 8-bit surface carries TestPalette: black, red, green, blue, white, then grey.
enum Colour { Black, Red, Green, Blue, White };
DWORD RawColour(const Depth& depth, Colour colour);
void TestPalette(PALETTEENTRY* entries);
// The surface as rows of '.', 'r', 'g', 'b', '#' for the colours ('?' for others).
std::vector<std::string> Picture(IDirectDrawSurface4* surface, const Depth& depth);
DDPIXELFORMAT FormatOf(const Depth& depth);
std::string DepthName(const testing::TestParamInfo<Depth>& info);

// Owns one reference; Release on destruction.
template <class T>
class Com {
public:
    Com() = default;
    explicit Com(T* p) : p_(p) {}
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    Com(Com&& other) noexcept : p_(other.release()) {}
    Com& operator=(Com&& other) noexcept {
        if (this != &other) {
            Reset();
            p_ = other.release();
        }
        return *this;
    }
    ~Com() { Reset(); }
    void Reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T** out() {
        Reset();
        return &p_;
    }
    T* release() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

// A DirectDraw object as the module makes it: DirectDrawCreate, then IDirectDraw4.
Com<IDirectDraw4> MakeDirectDraw();
DDSURFACEDESC2 Description();
// Off-screen surface of the depth (null: the display's format) with extra caps.
Com<IDirectDrawSurface4> MakeSurface(IDirectDraw4* dd, DWORD width, DWORD height, const Depth* depth,
                                     DWORD caps = 0, HRESULT* result = nullptr);
Com<IDirectDrawSurface4> MakePrimary(IDirectDraw4* dd);

// Raw pixels through Lock.
DWORD ReadPixel(IDirectDrawSurface4* surface, LONG x, LONG y);
void WritePixel(IDirectDrawSurface4* surface, LONG x, LONG y, DWORD value);
void Fill(IDirectDrawSurface4* surface, DWORD value, RECT* rect = nullptr);
// Rows of raw pixels, top to bottom, of the whole surface.
std::vector<std::vector<DWORD>> ReadAll(IDirectDrawSurface4* surface);

// Sets a display mode through the settings call; true on success.
bool SetMode(DWORD width, DWORD height, DWORD bits);

// Puts the registry mode, current mode, offered modes, 5-5-5 switch and
// video-memory budget back as they were before the test.
class DisplayTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    KGR_DISPLAYMODE registry_{};
    std::vector<KGR_DISPLAYMODE> offered_;
    BOOL rgb555_ = FALSE;
    DWORD budget_ = 0;
};

// A visible top-level window with a default procedure that counts
// WM_DISPLAYCHANGE; null when USER cannot make windows.
struct TestWindow {
    HWND hwnd = nullptr;
    TestWindow(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
};
struct DisplayChangeRecord {
    HWND hwnd;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<DisplayChangeRecord>& DisplayChanges();

}  // namespace kgrtest
