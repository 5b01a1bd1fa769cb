// The virtual display: offered, current and registry modes, the settings
// calls, DirectDraw's view of the modes, and WM_DISPLAYCHANGE.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "ddraw_test_support.h"

using namespace kgrtest;

// Global, so that std::find finds it.
static bool operator==(const KGR_DISPLAYMODE& a, const KGR_DISPLAYMODE& b) {
    return a.width == b.width && a.height == b.height && a.bitsPerPixel == b.bitsPerPixel;
}

namespace {

// m starts zeroed and the call's result is dropped, so a read that wrote nothing yields 0x0x0,
// which no test here expects, instead of stack garbage.
KGR_DISPLAYMODE Current() {
    KGR_DISPLAYMODE m{};
    kgrGetCurrentMode(&m);
    return m;
}

KGR_DISPLAYMODE Registry() {
    KGR_DISPLAYMODE m{};
    kgrGetRegistryMode(&m);
    return m;
}

// dmFields says which members count, so size and depth are flagged together here. A caller that
// wants to name less, such as the depth alone, has to build its own DEVMODEA. dmSize must be right
// too, as the "short DEVMODE" step below shows.
DEVMODEA DevMode(DWORD width, DWORD height, DWORD bits) {
    DEVMODEA mode{};
    mode.dmSize = sizeof(mode);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmBitsPerPel = bits;
    return mode;
}

// Starts each test with the same five offered modes and 800x600x32 in the registry. The gaps
// matter as much as the entries: 640x480x32 and 1024x768x8 are left out, and tests use them as
// modes to be refused. Counts, filters and the enumeration order in the tests depend on this list,
// so change them together.
class DisplayModes : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        const KGR_DISPLAYMODE modes[] = {{640, 480, 8}, {640, 480, 16}, {800, 600, 16}, {800, 600, 32}, {1024, 768, 24}};
        ASSERT_TRUE(kgrSetOfferedModes(modes, 5));
        const KGR_DISPLAYMODE start{800, 600, 32};
        ASSERT_TRUE(kgrSetRegistryMode(&start));
    }
};

}  // namespace

TEST(DisplayDefaults, OfferTheUsualModesAndStartAtFullHd) {
    if (std::getenv("KGR_DISPLAY_MODES") || std::getenv("KGR_DISPLAY_MODE")) GTEST_SKIP() << "display set by environment";
    // With no buffer the call returns just the count, which sizes the vector for the second call.
    // Five sizes at four depths make the 20 expected.
    std::vector<KGR_DISPLAYMODE> modes(kgrGetOfferedModes(nullptr, 0));
    ASSERT_EQ(modes.size(), 20u);
    kgrGetOfferedModes(modes.data(), UINT(modes.size()));
    const DWORD sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
    for (const auto& size : sizes)
        for (DWORD bits : {8u, 16u, 24u, 32u}) {
            KGR_DISPLAYMODE m{size[0], size[1], bits};
            EXPECT_NE(std::find(modes.begin(), modes.end(), m), modes.end()) << size[0] << "x" << size[1] << "x" << bits;
        }
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_TRUE((Registry() == KGR_DISPLAYMODE{1920, 1080, 32}));
}

// The steps run in order on one display, and each starts from the state the step before it left.
// The refused 640x480x32, for example, expects 640x480x16 as the current mode because the first
// step set it. Moving or inserting a row therefore changes what later rows must expect.
TEST_F(DisplayModes, ChangeDisplaySettingsFollowsWindowsRules) {
    struct Step {
        const char* name;
        // When true the call gets a null pointer and the mode member is ignored.
        bool nullMode;
        DEVMODEA mode;
        DWORD flags;
        LONG expected;
        // Both modes as they must stand after the call, whether it succeeded or not.
        KGR_DISPLAYMODE current;
        KGR_DISPLAYMODE registry;
    };
    DEVMODEA tooSmall = DevMode(640, 480, 16);
    // The mode itself is offered, so the wrong size is the one reason left to refuse it.
    tooSmall.dmSize = 60;
    DEVMODEA depthOnly{};
    depthOnly.dmSize = sizeof(depthOnly);
    // Width and height stay zero and unflagged, so they must not be read as a size. The step runs
    // when 800x600x32 is current and must therefore end at 800x600x16.
    depthOnly.dmFields = DM_BITSPERPEL;
    depthOnly.dmBitsPerPel = 16;
    const Step steps[] = {
        {"offered mode", false, DevMode(640, 480, 16), 0, DISP_CHANGE_SUCCESSFUL, {640, 480, 16}, {800, 600, 32}},
        {"mode not offered", false, DevMode(640, 480, 32), 0, DISP_CHANGE_BADMODE, {640, 480, 16}, {800, 600, 32}},
        {"test only", false, DevMode(1024, 768, 24), CDS_TEST, DISP_CHANGE_SUCCESSFUL, {640, 480, 16}, {800, 600, 32}},
        {"test of a bad mode", false, DevMode(1024, 768, 8), CDS_TEST, DISP_CHANGE_BADMODE, {640, 480, 16},
         {800, 600, 32}},
        {"null restores the registry mode", true, {}, 0, DISP_CHANGE_SUCCESSFUL, {800, 600, 32}, {800, 600, 32}},
        {"depth only keeps the size", false, depthOnly, 0, DISP_CHANGE_SUCCESSFUL, {800, 600, 16}, {800, 600, 32}},
        {"stored in the registry", false, DevMode(1024, 768, 24), CDS_UPDATEREGISTRY, DISP_CHANGE_SUCCESSFUL,
         {1024, 768, 24}, {1024, 768, 24}},
        {"unknown flag", false, DevMode(640, 480, 8), 0x100, DISP_CHANGE_BADFLAGS, {1024, 768, 24}, {1024, 768, 24}},
        {"short DEVMODE", false, tooSmall, 0, DISP_CHANGE_BADPARAM, {1024, 768, 24}, {1024, 768, 24}},
        {"dynamic change", false, DevMode(640, 480, 8), 0, DISP_CHANGE_SUCCESSFUL, {640, 480, 8}, {1024, 768, 24}},
        {"null puts the stored mode back", true, {}, 0, DISP_CHANGE_SUCCESSFUL, {1024, 768, 24}, {1024, 768, 24}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The steps are const and the call takes a pointer to a mutable DEVMODEA, so it gets a
        // copy.
        DEVMODEA mode = s.mode;
        EXPECT_EQ(ChangeDisplaySettingsA(s.nullMode ? nullptr : &mode, s.flags), s.expected);
        EXPECT_TRUE(Current() == s.current);
        // Checked after each step, so that a plain change that also wrote the registry would show.
        // Just the CDS_UPDATEREGISTRY step moves it, from 800x600x32 to 1024x768x24, and the last
        // null call then returns to that new mode.
        EXPECT_TRUE(Registry() == s.registry);
    }
}

TEST_F(DisplayModes, SettingsRefuseModesThatCannotExist) {
    // One fault per entry: no width, no height, a depth of 15, and a width far out of range. 5-5-5
    // is chosen with kgrSetRgb555 on a 16-bit mode, not by asking for 15 bits.
    const KGR_DISPLAYMODE bad[] = {{0, 480, 16}, {640, 0, 16}, {640, 480, 15}, {100000, 480, 32}};
    for (const KGR_DISPLAYMODE& m : bad) {
        SCOPED_TRACE(testing::Message() << m.width << "x" << m.height << "x" << m.bitsPerPixel);
        EXPECT_FALSE(kgrSetRegistryMode(&m));
        EXPECT_FALSE(kgrSetOfferedModes(&m, 1));
    }
    // A null list with a count of 2 is refused as well. After all these failures the list and the
    // registry mode must be exactly what SetUp stored.
    EXPECT_FALSE(kgrSetOfferedModes(nullptr, 2));
    EXPECT_FALSE(kgrSetRegistryMode(nullptr));
    EXPECT_EQ(kgrGetOfferedModes(nullptr, 0), 5u) << "the list stayed";
    EXPECT_TRUE((Registry() == KGR_DISPLAYMODE{800, 600, 32}));
    // Duplicates are offered once.
    const KGR_DISPLAYMODE twice[] = {{640, 480, 8}, {640, 480, 8}};
    ASSERT_TRUE(kgrSetOfferedModes(twice, 2));
    EXPECT_EQ(kgrGetOfferedModes(nullptr, 0), 1u);
}

TEST_F(DisplayModes, EnumDisplaySettingsReportsCurrentRegistryAndOffered) {
    // Moves the current mode away from the registry mode, so that the two queries below cannot
    // pass by returning the same one.
    ASSERT_TRUE(SetMode(640, 480, 8));
    DEVMODEA m{};
    m.dmSize = sizeof(m);
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &m));
    EXPECT_EQ(m.dmPelsWidth, 640u);
    EXPECT_EQ(m.dmPelsHeight, 480u);
    EXPECT_EQ(m.dmBitsPerPel, 8u);
    // Masked, because other fields may be flagged as well.
    EXPECT_EQ(m.dmFields & (DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL), DWORD(DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL));
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_REGISTRY_SETTINGS, &m));
    EXPECT_EQ(m.dmPelsWidth, 800u);
    EXPECT_EQ(m.dmBitsPerPel, 32u);
    // Repeats the list from SetUp in the same order: index i must return the i-th mode as it was
    // set.
    const KGR_DISPLAYMODE offered[] = {{640, 480, 8}, {640, 480, 16}, {800, 600, 16}, {800, 600, 32}, {1024, 768, 24}};
    for (DWORD i = 0; i < 5; ++i) {
        ASSERT_TRUE(EnumDisplaySettingsA(nullptr, i, &m)) << i;
        EXPECT_TRUE((KGR_DISPLAYMODE{m.dmPelsWidth, m.dmPelsHeight, m.dmBitsPerPel} == offered[i])) << i;
    }
    // Index 5 is one past the last mode. This failure is how a caller walking the list learns that
    // it has ended.
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 5, &m));
    EXPECT_FALSE(EnumDisplaySettingsA(nullptr, 0, nullptr));
}

TEST_F(DisplayModes, DirectDrawEnumeratesTheOfferedModesThroughAFilter) {
    Com<IDirectDraw4> dd = MakeDirectDraw();
    ASSERT_TRUE(dd);
    // Collects what the callback is shown. The default stopAfter of 100 is far above the five
    // modes, so a walk runs to its end unless a test lowers it.
    struct Seen {
        std::vector<KGR_DISPLAYMODE> modes;
        std::vector<DDPIXELFORMAT> formats;
        size_t stopAfter = 100;
    };
    // Captures nothing, so that it converts to the plain function pointer DirectDraw takes; its
    // state comes in through context. The mode is stored before the limit is tested, so stopAfter
    // = 1 still records one mode.
    auto callback = [](LPDDSURFACEDESC2 d, LPVOID context) -> HRESULT {
        auto* seen = static_cast<Seen*>(context);
        seen->modes.push_back({d->dwWidth, d->dwHeight, d->ddpfPixelFormat.dwRGBBitCount});
        seen->formats.push_back(d->ddpfPixelFormat);
        return seen->modes.size() >= seen->stopAfter ? DDENUMRET_CANCEL : DDENUMRET_OK;
    };
    // One filter and the number of the fixture's modes it must let through. 16 bits, for example,
    // matches 640x480x16 and 800x600x16. The depth is compared exactly, so 15 finds nothing
    // although 16-bit modes exist.
    struct Filter {
        const char* name;
        DWORD flags;
        DWORD width, height, bits;
        size_t expected;
    };
    const Filter filters[] = {
        {"everything", 0, 0, 0, 0, 5},
        {"width 640", DDSD_WIDTH, 640, 0, 0, 2},
        {"800x600", DDSD_WIDTH | DDSD_HEIGHT, 800, 600, 0, 2},
        {"16 bits", DDSD_PIXELFORMAT, 0, 0, 16, 2},
        {"15 bits exactly", DDSD_PIXELFORMAT, 0, 0, 15, 0},
        {"1024x768x24", DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT, 1024, 768, 24, 1},
    };
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.name);
        DDSURFACEDESC2 d = Description();
        // Assigned, not added, so that just the members named by the filter are flagged. The
        // others hold zero and must be ignored rather than matched.
        d.dwFlags = f.flags;
        d.dwWidth = f.width;
        d.dwHeight = f.height;
        d.ddpfPixelFormat.dwRGBBitCount = f.bits;
        Seen seen;
        // A row without flags passes null, which asks for all modes.
        EXPECT_EQ(dd->EnumDisplayModes(0, f.flags ? &d : nullptr, &seen, callback), DD_OK);
        EXPECT_EQ(seen.modes.size(), f.expected);
    }
    Seen first;
    first.stopAfter = 1;
    // Cancelling from the callback is a normal end, so the result is still DD_OK.
    EXPECT_EQ(dd->EnumDisplayModes(0, nullptr, &first, callback), DD_OK);
    EXPECT_EQ(first.modes.size(), 1u) << "DDENUMRET_CANCEL stops the walk";

    // The 16-bit modes show the layout the next change will use.
    for (BOOL rgb555 : {FALSE, TRUE}) {
        kgrSetRgb555(rgb555);
        DDSURFACEDESC2 d = Description();
        d.dwFlags = DDSD_PIXELFORMAT;
        d.ddpfPixelFormat.dwRGBBitCount = 16;
        Seen seen;
        ASSERT_EQ(dd->EnumDisplayModes(0, &d, &seen, callback), DD_OK);
        ASSERT_FALSE(seen.formats.empty());
        // Green tells the two layouts apart: 0x07E0 is six bits, 5 to 10, and 0x03E0 is five bits,
        // 5 to 9.
        EXPECT_EQ(seen.formats[0].dwGBitMask, rgb555 ? 0x03E0u : 0x07E0u);
    }
    // A wrong dwSize and a missing callback are each refused with DDERR_INVALIDPARAMS.
    DDSURFACEDESC2 bad = Description();
    bad.dwSize = 100;
    Seen none;
    EXPECT_EQ(dd->EnumDisplayModes(0, &bad, &none, callback), DDERR_INVALIDPARAMS);
    EXPECT_EQ(dd->EnumDisplayModes(0, nullptr, &none, nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(DisplayModes, GetDisplayModeDescribesTheCurrentModeAndLayout) {
    Com<IDirectDraw4> dd = MakeDirectDraw();
    ASSERT_TRUE(dd);
    // The expected description of one mode. gMask is zero at 8 bits, where a pixel is a palette
    // index and has no colour masks.
    struct Expect {
        DWORD width, height, bits;
        bool rgb555;
        DWORD gMask;
        DWORD flags;
    };
    const Expect cases[] = {
        {640, 480, 8, false, 0, DDPF_PALETTEINDEXED8},
        {640, 480, 16, false, 0x07E0, DDPF_RGB},
        {800, 600, 16, true, 0x03E0, DDPF_RGB},
        {1024, 768, 24, false, 0x00FF00, DDPF_RGB},
        {800, 600, 32, false, 0x00FF00, DDPF_RGB},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(testing::Message() << e.width << "x" << e.height << "x" << e.bits << (e.rgb555 ? " 555" : ""));
        // The layout has to be chosen before the mode is set, because it takes hold at the next
        // change.
        kgrSetRgb555(e.rgb555);
        ASSERT_TRUE(SetMode(e.width, e.height, e.bits));
        DDSURFACEDESC2 d = Description();
        ASSERT_EQ(dd->GetDisplayMode(&d), DD_OK);
        EXPECT_EQ(d.dwWidth, e.width);
        EXPECT_EQ(d.dwHeight, e.height);
        EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, e.bits);
        EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, e.gMask);
        EXPECT_EQ(d.ddpfPixelFormat.dwFlags & e.flags, e.flags);
        // A lower bound, since rows may be padded: 640 pixels of 16 bits need at least 1280 bytes.
        EXPECT_GE(d.lPitch, LONG(e.width * e.bits / 8));
    }
    DDSURFACEDESC2 bad = Description();
    bad.dwSize = 0;
    EXPECT_EQ(dd->GetDisplayMode(&bad), DDERR_INVALIDPARAMS);
}

TEST_F(DisplayModes, SwitchingTo555TakesEffectAtTheNextChangeOfTheSameMode) {
    ASSERT_TRUE(SetMode(640, 480, 16));
    Com<IDirectDraw4> dd = MakeDirectDraw();
    ASSERT_TRUE(dd);
    kgrSetRgb555(TRUE);
    DDSURFACEDESC2 d = Description();
    ASSERT_EQ(dd->GetDisplayMode(&d), DD_OK);
    EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, 0x07E0u) << "not before a mode change";
    // Size and depth are the same as before, so a shortcut that skips a change to an equal mode
    // must still notice that the layout differs.
    ASSERT_TRUE(SetMode(640, 480, 16));
    ASSERT_EQ(dd->GetDisplayMode(&d), DD_OK);
    EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, 0x03E0u);
}

// Replaces the window's procedure with one that logs WM_DISPLAYCHANGE and probes the lock, then
// goes through changes that must send one message and calls that must send none. The log grows
// across the steps, so each expected count includes the messages before it.
TEST_F(DisplayModes, TopLevelWindowsHearOfEachChangeWithoutTheLockHeld) {
    TestWindow window(0, 0, 100, 100);
    if (!window.hwnd) GTEST_SKIP() << "no windows yet";
    // A procedure that asks another thread to read the display: that thread
    // would block for good if the change were broadcast with the lock held.
    static std::atomic<int> blocked{0};
    // Static, because a window procedure without captures cannot reach locals. It is reset here
    // since it outlives one run of the test.
    blocked = 0;
    struct Probe {
        // Waits for a second thread to read the current mode. The promise is shared and the thread
        // detached, so if the wait times out the thread can still finish later without touching a
        // dead object, and no join hangs the test.
        static void Check() {
            auto done = std::make_shared<std::promise<void>>();
            std::future<void> finished = done->get_future();
            std::thread([done] {
                KGR_DISPLAYMODE m{};
                kgrGetCurrentMode(&m);
                done->set_value();
            }).detach();
            // The limit turns a deadlock into a counted failure.
            if (finished.wait_for(std::chrono::seconds(10)) != std::future_status::ready) ++blocked;
        }
    };
    LONG_PTR old = SetWindowLongPtrA(window.hwnd, GWLP_WNDPROC,
                                     reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                                         // The probe runs inside the handler, while the sender of
                                         // the message is still in its broadcast. Run after
                                         // SetMode has returned, it would prove nothing about the
                                         // lock.
                                         if (m == WM_DISPLAYCHANGE) {
                                             DisplayChanges().push_back({h, w, l});
                                             Probe::Check();
                                         }
                                         return DefWindowProcA(h, m, w, l);
                                     }));
    // Zero would mean that the procedure was not replaced.
    ASSERT_NE(old, 0);

    // The message carries the depth in wParam and the size in lParam, with the width in the low
    // word and the height in the high word.
    ASSERT_TRUE(SetMode(640, 480, 16));
    ASSERT_EQ(DisplayChanges().size(), 1u);
    EXPECT_EQ(DisplayChanges()[0].hwnd, window.hwnd);
    EXPECT_EQ(DisplayChanges()[0].wParam, 16u);
    EXPECT_EQ(DisplayChanges()[0].lParam, MAKELPARAM(640, 480));

    ASSERT_TRUE(SetMode(640, 480, 16));
    EXPECT_EQ(DisplayChanges().size(), 1u) << "the same mode again changes nothing";
    DEVMODEA bad = DevMode(1280, 1024, 16);
    EXPECT_EQ(ChangeDisplaySettingsA(&bad, 0), DISP_CHANGE_BADMODE);
    DEVMODEA test = DevMode(800, 600, 16);
    EXPECT_EQ(ChangeDisplaySettingsA(&test, CDS_TEST), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(DisplayChanges().size(), 1u) << "refused and tested modes change nothing";

    // A change that does not come through ChangeDisplaySettingsA still sends the message and moves
    // the current mode. It is held to the offered list too, so 333x333 is refused.
    EXPECT_EQ(kgrExternalDisplayChange(1024, 768, 24), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(DisplayChanges().size(), 2u);
    EXPECT_EQ(DisplayChanges()[1].wParam, 24u);
    EXPECT_EQ(DisplayChanges()[1].lParam, MAKELPARAM(1024, 768));
    EXPECT_TRUE((Current() == KGR_DISPLAYMODE{1024, 768, 24}));
    EXPECT_EQ(kgrExternalDisplayChange(333, 333, 24), DISP_CHANGE_BADMODE);

    // Null goes back to the registry mode. Getting 800x600 shows that the external change left the
    // registry alone, and the count of three shows that the refused 333x333 sent no message.
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    ASSERT_EQ(DisplayChanges().size(), 3u);
    EXPECT_EQ(DisplayChanges()[2].lParam, MAKELPARAM(800, 600));
    EXPECT_EQ(blocked.load(), 0);
    // The old procedure goes back before the window is destroyed at the end of the scope.
    SetWindowLongPtrA(window.hwnd, GWLP_WNDPROC, old);
}

// The settings come from the environment once, at first use, so each case
// runs in a fresh copy of the test program.
TEST(DisplayEnvironmentDeathTest, SettingsAreReadFromTheEnvironment) {
    // The default style just forks, and the child would inherit settings the parent may already
    // have read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* name;
        const char* variable;
        const char* value;
        bool (*check)();
    };
    // A malformed value is dropped as a whole and the default applies: "640x480x8,junk" gives the
    // 20 usual modes, not the one good entry, and "-5" gives 64 << 20 = 67108864.
    const Case cases[] = {
        {"registry mode", "KGR_DISPLAY_MODE", "800x600x16",
         [] { return Registry() == KGR_DISPLAYMODE{800, 600, 16} && Current() == KGR_DISPLAYMODE{800, 600, 16}; }},
        {"bad registry mode", "KGR_DISPLAY_MODE", "800x600",
         [] { return Registry() == KGR_DISPLAYMODE{1920, 1080, 32}; }},
        {"offered modes", "KGR_DISPLAY_MODES", "640x480x8,1024x768x32",
         [] {
             // One slot more than needed, so that a result of 2 is the length of the list and not
             // the limit of the buffer.
             KGR_DISPLAYMODE m[3]{};
             return kgrGetOfferedModes(m, 3) == 2 && m[0] == KGR_DISPLAYMODE{640, 480, 8} &&
                    m[1] == KGR_DISPLAYMODE{1024, 768, 32};
         }},
        {"bad offered modes", "KGR_DISPLAY_MODES", "640x480x8,junk", [] { return kgrGetOfferedModes(nullptr, 0) == 20; }},
        {"5-5-5", "KGR_RGB555", "1", [] { return kgrGetRgb555() == TRUE; }},
        {"video memory", "KGR_VIDEO_MEMORY", "123456", [] { return kgrGetVideoMemoryBudget() == 123456u; }},
        {"bad video memory", "KGR_VIDEO_MEMORY", "-5", [] { return kgrGetVideoMemoryBudget() == (64u << 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The block runs in the child. It clears the four variables first, so that nothing
        // inherited mixes with the case, and sets the one under test before check() makes the
        // first platform call. The exit code carries the result back, and _exit leaves without
        // running exit handlers.
        EXPECT_EXIT(
            {
                unsetenv("KGR_DISPLAY_MODE");
                unsetenv("KGR_DISPLAY_MODES");
                unsetenv("KGR_RGB555");
                unsetenv("KGR_VIDEO_MEMORY");
                setenv(c.variable, c.value, 1);
                _exit(c.check() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}
