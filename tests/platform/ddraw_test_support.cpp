/*
 * Builds the DirectDraw objects and surfaces the tests draw on, moves raw pixels in and out
 * through Lock, and turns a surface into rows of characters that can be compared as text.
 * MakeDirectDraw comes first, its result feeds MakeSurface and MakePrimary, and Picture then
 * combines ReadAll with RawColour to name each pixel. FormatOf supplies the masks a surface is
 * created with, so it has to agree with the raw values in the depth table. DisplayTest saves the
 * display settings before a test and restores them afterwards, while DisplayChanges is one shared
 * list that test windows append to and SetUp empties.
 */
#include "ddraw_test_support.h"

#include <cstring>

namespace kgrtest {

// Tests pick entries by position as well as by loop: index 0 has to stay the 8-bit layout and
// index 4 the 32-bit one. The names end up in gtest parameter names, so they may hold letters,
// digits and underscores only.
const std::vector<Depth>& AllDepths() {
    // 8 bits: the system palette's static colours 249 (red), 250 (green), 252 (blue), 255 (white).
    static const std::vector<Depth> depths = {
        {"8", 8, false, 249, 250, 252, 255},
        {"16_565", 16, false, 0xF800, 0x07E0, 0x001F, 0xFFFF},
        {"16_555", 16, true, 0x7C00, 0x03E0, 0x001F, 0x7FFF},
        {"24", 24, false, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
        {"32", 32, false, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
    };
    return depths;
}

// On 8 bits the result is the Colour's own number, because TestPalette stores the colours at
// indices 0 to 4; the table's 249 to 255 belong to the system palette and are not used here.
DWORD RawColour(const Depth& d, Colour c) {
    if (d.bits == 8) return DWORD(c);
    switch (c) {
        case Red: return d.red;
        case Green: return d.green;
        case Blue: return d.blue;
        case White: return d.white;
        default: return 0;
    }
}

// Needs room for 256 entries. The first five must follow the order of Colour, since RawColour uses
// the enum value as the palette index.
void TestPalette(PALETTEENTRY* e) {
    for (int i = 0; i < 256; ++i) e[i] = {128, 128, 128, 0};
    e[0] = {0, 0, 0, 0};
    e[1] = {255, 0, 0, 0};
    e[2] = {0, 255, 0, 0};
    e[3] = {0, 0, 255, 0};
    e[4] = {255, 255, 255, 0};
}

std::vector<std::string> Picture(IDirectDrawSurface4* surface, const Depth& d) {
    std::vector<std::string> rows;
    for (const auto& row : ReadAll(surface)) {
        std::string s;
        for (DWORD v : row) {
            // Raw values within one depth are distinct, so at most one name matches. 0x07E0 gives
            // 'g' on 16_565 but stays '?' on 16_555, where green is 0x03E0. The whole DWORD is
            // compared, so a stray top byte on 32 bits also gives '?'.
            char c = '?';
            const char names[] = ".rgb#";
            for (int i = 0; i < 5; ++i)
                if (v == RawColour(d, Colour(i))) c = names[i];
            s += c;
        }
        rows.push_back(s);
    }
    return rows;
}

DDPIXELFORMAT FormatOf(const Depth& d) {
    DDPIXELFORMAT f{};
    f.dwSize = sizeof(f);
    f.dwFlags = DDPF_RGB;
    f.dwRGBBitCount = d.bits;
    if (d.bits == 8) {
        f.dwFlags |= DDPF_PALETTEINDEXED8;
    } else if (d.bits == 16) {
        f.dwRBitMask = d.rgb555 ? 0x7C00 : 0xF800;
        f.dwGBitMask = d.rgb555 ? 0x03E0 : 0x07E0;
        f.dwBBitMask = 0x001F;
    } else {
        f.dwRBitMask = 0xFF0000;
        f.dwGBitMask = 0x00FF00;
        f.dwBBitMask = 0x0000FF;
    }
    return f;
}

std::string DepthName(const testing::TestParamInfo<Depth>& info) { return std::string("bpp") + info.param.name; }

Com<IDirectDraw4> MakeDirectDraw() {
    Com<IDirectDraw> first;
    Com<IDirectDraw4> dd;
    EXPECT_EQ(DirectDrawCreate(nullptr, first.out(), nullptr), DD_OK);
    if (!first) return dd;
    // The query adds a reference that dd owns; the one held by first is released on return. EXPECT
    // is used because gtest's ASSERT macros cannot return from a function with a result.
    EXPECT_EQ(first->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(dd.out())), S_OK);
    if (dd) {
        EXPECT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    }
    return dd;
}

DDSURFACEDESC2 Description() {
    DDSURFACEDESC2 d{};
    d.dwSize = sizeof(d);
    return d;
}

Com<IDirectDrawSurface4> MakeSurface(IDirectDraw4* dd, DWORD width, DWORD height, const Depth* depth, DWORD caps,
                                     HRESULT* result) {
    DDSURFACEDESC2 d = Description();
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = width;
    d.dwHeight = height;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | caps;
    if (depth) {
        d.dwFlags |= DDSD_PIXELFORMAT;
        d.ddpfPixelFormat = FormatOf(*depth);
    }
    Com<IDirectDrawSurface4> s;
    HRESULT hr = dd->CreateSurface(&d, s.out(), nullptr);
    // A caller that passes result judges the HRESULT itself, so a test can ask for a surface that
    // is meant to fail without being marked as failed here.
    if (result)
        *result = hr;
    else
        EXPECT_EQ(hr, DD_OK);
    return s;
}

Com<IDirectDrawSurface4> MakePrimary(IDirectDraw4* dd) {
    DDSURFACEDESC2 d = Description();
    d.dwFlags = DDSD_CAPS;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    Com<IDirectDrawSurface4> s;
    EXPECT_EQ(dd->CreateSurface(&d, s.out(), nullptr), DD_OK);
    return s;
}

namespace {

// Takes at most 4 bytes; those not copied stay zero, so the 24-bit bytes FF 00 00 load as
// 0x0000FF.
DWORD Load(const BYTE* p, DWORD bytes) {
    DWORD v = 0;
    std::memcpy(&v, p, bytes);  // little-endian
    return v;
}

}  // namespace

DWORD ReadPixel(IDirectDrawSurface4* s, LONG x, LONG y) {
    DDSURFACEDESC2 d = Description();
    // Right and bottom are exclusive, so this locks one pixel and lpSurface points straight at it,
    // with no pitch arithmetic.
    RECT r{x, y, x + 1, y + 1};
    EXPECT_EQ(s->Lock(&r, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
    if (!d.lpSurface) return 0xDEADBEEF;
    DWORD v = Load(static_cast<BYTE*>(d.lpSurface), d.ddpfPixelFormat.dwRGBBitCount / 8);
    s->Unlock(&r);
    return v;
}

void WritePixel(IDirectDrawSurface4* s, LONG x, LONG y, DWORD value) {
    DDSURFACEDESC2 d = Description();
    RECT r{x, y, x + 1, y + 1};
    // A failed ASSERT leaves just this helper; the calling test carries on.
    ASSERT_EQ(s->Lock(&r, &d, DDLOCK_WAIT | DDLOCK_WRITEONLY, nullptr), DD_OK);
    std::memcpy(d.lpSurface, &value, d.ddpfPixelFormat.dwRGBBitCount / 8);
    s->Unlock(&r);
}

// The value is raw in the surface's own format, not RGB, and a null rect fills the whole surface.
void Fill(IDirectDrawSurface4* s, DWORD value, RECT* rect) {
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = value;
    ASSERT_EQ(s->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
}

std::vector<std::vector<DWORD>> ReadAll(IDirectDrawSurface4* s) {
    DDSURFACEDESC2 d = Description();
    std::vector<std::vector<DWORD>> rows;
    EXPECT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
    if (!d.lpSurface) return rows;
    DWORD bytes = d.ddpfPixelFormat.dwRGBBitCount / 8;
    for (DWORD y = 0; y < d.dwHeight; ++y) {
        // Rows are lPitch bytes apart, which can exceed width times pixel size. The signed cast
        // keeps the product from being computed as unsigned.
        const BYTE* row = static_cast<BYTE*>(d.lpSurface) + std::ptrdiff_t(y) * d.lPitch;
        std::vector<DWORD> out(d.dwWidth);
        for (DWORD x = 0; x < d.dwWidth; ++x) out[x] = Load(row + x * bytes, bytes);
        rows.push_back(std::move(out));
    }
    s->Unlock(nullptr);
    return rows;
}

bool SetMode(DWORD width, DWORD height, DWORD bits) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    return ChangeDisplaySettingsA(&mode, 0) == DISP_CHANGE_SUCCESSFUL;
}

void DisplayTest::SetUp() {
    kgrGetRegistryMode(&registry_);
    // The first call, without a buffer, gives the count; the second fills the vector sized from
    // it.
    offered_.resize(kgrGetOfferedModes(nullptr, 0));
    kgrGetOfferedModes(offered_.data(), UINT(offered_.size()));
    rgb555_ = kgrGetRgb555();
    budget_ = kgrGetVideoMemoryBudget();
    DisplayChanges().clear();
    // Every test starts from the usual modes, whatever the environment says.
    const DWORD sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
    std::vector<KGR_DISPLAYMODE> usual;
    for (const auto& size : sizes)
        for (DWORD bits : {8u, 16u, 24u, 32u}) usual.push_back({size[0], size[1], bits});
    kgrSetOfferedModes(usual.data(), UINT(usual.size()));
}

void DisplayTest::TearDown() {
    kgrSetOfferedModes(offered_.data(), UINT(offered_.size()));
    kgrSetRgb555(rgb555_);
    kgrSetVideoMemoryBudget(budget_);
    kgrSetRegistryMode(&registry_);
    // SetUp saves no hook, so one set by a test is removed rather than restored.
    kgrSetScreenHook(nullptr, nullptr);
}

std::vector<DisplayChangeRecord>& DisplayChanges() {
    static std::vector<DisplayChangeRecord> records;
    return records;
}

namespace {

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DISPLAYCHANGE) DisplayChanges().push_back({hwnd, wParam, lParam});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

const char* ClassName() {
    // The static's initialiser runs once, so the class is registered before the first window is
    // created and not again for later ones.
    static const char* name = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "KgrDdrawTestWindow";
        RegisterClassA(&wc);
        return "KgrDdrawTestWindow";
    }();
    return name;
}

}  // namespace

TestWindow::TestWindow(int x, int y, int width, int height, DWORD style) {
    hwnd = CreateWindowExA(0, ClassName(), "test", style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
}

TestWindow::~TestWindow() {
    if (hwnd) DestroyWindow(hwnd);
}

}  // namespace kgrtest
