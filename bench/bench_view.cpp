/*
 * Sets up a real view for the benchmarks and paints test pictures into its surfaces. ModuleView
 * saves the registry mode and the Rgb555 setting, puts in its own, makes a window and publishes a
 * GraphicsSystem through g_pGraphicsSystem; its destructor puts the saved settings back. Pictures
 * are functions from a coordinate to 0x00RRGGBB, which FillSurface turns into raw pixels with
 * PixelOf. Ok() has to be true before the painting, moving and composing methods are used, since
 * they follow m_gs untested.
 */
#include "bench_view.h"

#include <bit>
#include <cstring>

#include "plugin/module_state.h"

namespace kgrbench {
namespace {

constexpr char kWindowClass[] = "KgrBenchHost";

HWND MakeHostWindow(int width, int height) {
    // The class is registered once per process; a failed registration leaves the flag false, so
    // the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kWindowClass;
        registered = RegisterClassA(&wc) != 0;
    }
    // A popup window: its client area is the whole window, at the screen's corner.
    HWND window = CreateWindowExA(0, kWindowClass, "bench", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    // Messages queued while the window was made are handled here, before any drawing starts.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    return window;
}

// Keeps the top bits of an 8-bit channel and moves them to the mask's place: 0xE0 with mask 0x07E0
// has 6 bits at shift 5, so 0xE0 >> 2 = 0x38 and the result is 0x0700. The mask must be one
// unbroken run of at most 8 bits. A zero mask returns early because a shift by 32 would be
// undefined.
std::uint32_t Channel(std::uint32_t value8, std::uint32_t mask) {
    if (!mask) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    return ((value8 >> (8 - bits)) << shift) & mask;
}

}  // namespace

std::uint32_t BackgroundRgb(int x, int y) {
    const std::uint32_t r = std::uint32_t(x * 255 / 1919) & 0xFF;
    const std::uint32_t g = std::uint32_t(y * 255 / 1079) & 0xFF;
    // Blue changes in 16-pixel squares and is only 0x20 or 0x60, so it cannot reach the 0xFF of
    // kKeyRgb.
    const std::uint32_t b = std::uint32_t(((x >> 4) ^ (y >> 4)) & 1 ? 0x60 : 0x20);
    return (r << 16) | (g << 8) | b;
}

std::uint32_t SpriteRgb(int look, int x, int y) {
    const int dx = x - 32, dy = y - 32;
    if (dx * dx + dy * dy >= 31 * 31) return kKeyRgb;
    static constexpr std::uint32_t kLooks[] = {0x00E04020, 0x0020C040, 0x003060E0, 0x00D0D030, 0x00A040C0, 0x0040C0C0};
    // The unsigned cast keeps the index within 0 to 5 for a negative look too.
    const std::uint32_t base = kLooks[unsigned(look) % 6];
    // Diagonal stripes, 6 steps of x + y wide. The mask drops the bit that halving would push from
    // one channel into the next: 0x00E04020 becomes 0x00702010.
    return ((x + y) / 6) % 2 ? base : (base >> 1) & 0x007F7F7F;
}

std::uint32_t PixelOf(std::uint32_t rgb, std::uint32_t redMask, std::uint32_t greenMask, std::uint32_t blueMask) {
    return Channel((rgb >> 16) & 0xFF, redMask) | Channel((rgb >> 8) & 0xFF, greenMask) | Channel(rgb & 0xFF, blueMask);
}

std::uint32_t PixelOf(std::uint32_t rgb, const DDPIXELFORMAT& f) {
    return PixelOf(rgb, f.dwRBitMask, f.dwGBitMask, f.dwBBitMask);
}

bool FillSurface(IDirectDrawSurface4* surface, const Picture& picture) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    if (!surface || surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return false;
    const DDPIXELFORMAT& f = desc.ddpfPixelFormat;
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        // Rows lie lPitch bytes apart, which may be more than the visible width takes.
        BYTE* row = static_cast<BYTE*>(desc.lpSurface) + std::ptrdiff_t(y) * desc.lPitch;
        for (DWORD x = 0; x < desc.dwWidth; ++x) {
            const std::uint32_t p = PixelOf(picture(int(x), int(y)), f);
            // Every depth but 16 is written as four bytes a pixel, so the surface must have 16 or
            // 32 bits.
            if (f.dwRGBBitCount == 16)
                reinterpret_cast<std::uint16_t*>(row)[x] = std::uint16_t(p);
            else
                reinterpret_cast<std::uint32_t*>(row)[x] = p;
        }
    }
    surface->Unlock(nullptr);
    return true;
}

std::uint32_t ReadSurfacePixel(IDirectDrawSurface4* surface, int x, int y) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    // Only this pixel is locked, so lpSurface already points at it and no row offset is added.
    RECT one{x, y, x + 1, y + 1};
    if (!surface || surface->Lock(&one, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) return 0xDEADBEEF;
    const BYTE* p = static_cast<const BYTE*>(desc.lpSurface);
    std::uint32_t value = 0;
    // Low byte first: the bytes 0x1F, 0xF8 of a 16-bit pixel give 0xF81F.
    for (DWORD i = 0; i < desc.ddpfPixelFormat.dwRGBBitCount / 8; ++i) value |= std::uint32_t(p[i]) << (8 * i);
    surface->Unlock(&one);
    return value;
}

ModuleView::ModuleView(int width, int height, int bits) {
    // Saved before anything can fail: an early return still leaves a constructed object, whose
    // destructor writes these values back.
    kgrGetRegistryMode(&m_savedMode);
    m_savedRgb555 = kgrGetRgb555();
    kgrSetRgb555(FALSE);
    // A display a little larger than the view, so the whole view is on screen.
    KGR_DISPLAYMODE mode{DWORD(width + 64), DWORD(height + 64), DWORD(bits)};
    if (!kgrSetRegistryMode(&mode)) return;
    m_hWnd = MakeHostWindow(width, height);
    if (!m_hWnd) return;
    m_gs = new GraphicsSystem;
    m_gs->m_hWnd = m_hWnd;
    m_gs->m_hInstance = GetModuleHandleA(nullptr);
    SetRect(&m_gs->m_rcView, 0, 0, width, height);
    m_gs->m_rcDisplay = m_gs->m_rcView;
    g_pGraphicsSystem = m_gs;
    // The chain stops at the first step that does not give 1, so no step runs after a failed one
    // and m_ok stays false.
    m_ok = m_gs->InitDirectDraw() == 1 && m_gs->CreateSurfaces(width, height, bits) == 1 && m_gs->SetUpView() == 1 &&
           m_gs->m_Compositor.m_Background.Create(m_gs->m_lpDD, m_gs->m_lpBack) == 1;
}

ModuleView::~ModuleView() {
    // The global is cleared before the object dies, so it never holds a dangling pointer; the
    // window outlives the graphics system that holds its handle.
    g_pGraphicsSystem = nullptr;
    delete m_gs;
    if (m_hWnd) DestroyWindow(m_hWnd);
    kgrSetRgb555(m_savedRgb555);
    kgrSetRegistryMode(&m_savedMode);
}

bool ModuleView::PaintBackground(const Picture& picture) {
    return FillSurface(m_gs->m_Compositor.m_Background.m_Entry.m_lpSurface, picture);
}

VisualStockEntry* ModuleView::MakeVisual(int index, int width, int height, const Picture& picture, bool keyed) {
    VisualStock& stock = m_gs->m_VisualStock;
    VisualStockEntry* entry = stock.At(index);
    if (!entry || !entry->CreateSurface(stock.m_lpDD, stock.m_lpTemplate, width, height, 1)) return nullptr;
    entry->m_nIndex = index;
    if (!FillSurface(entry->m_lpSurface, picture)) return nullptr;
    // The key is given as a raw pixel of the view's format; with 5-6-5 masks kKeyRgb becomes
    // 0xF81F.
    if (keyed && !entry->SetMask(Pixel(kKeyRgb))) return nullptr;
    return entry;
}

void ModuleView::MoveSprite(int plane, SpriteRecord& sprite, int x, int y) {
    SpritePlane& p = Plane(plane);
    // Marked once at the old place and once at the new, so the picture left behind is redrawn too.
    // A hidden sprite only changes its position.
    if (sprite.m_bShow) p.MarkDirty(&sprite);
    sprite.SetPosition(x, y);
    if (sprite.m_bShow) p.MarkDirty(&sprite);
}

void ModuleView::Settle() {
    // Invalidating first makes the composition cover the whole view; the flush comes last because
    // it presents what was composed.
    m_gs->m_Compositor.InvalidateAll();
    m_gs->ComposeDirty();
    m_gs->FlushDirty();
}

bool ConsoleFormat(int argc, char** argv) {
    // The prefix is 19 characters long, so argv[i] + 19 is the value: "json" gives false. One such
    // argument decides, even if a later one says console.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0 && std::strcmp(argv[i] + 19, "console") != 0)
            return false;
    return true;
}

}  // namespace kgrbench
