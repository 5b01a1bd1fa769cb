// Surfaces: creation and placement, descriptions, locks, colour keys, loss and
// restoration, palettes and clippers.
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "ddraw_test_support.h"

using namespace kgrtest;

namespace {

// Exercises DirectDraw surfaces through their COM interfaces and checks the exact result codes as
// well as the pixels. Each test starts in a 640 x 480, 32-bit mode with a fresh DirectDraw object,
// and builds its surfaces, palettes or clippers from that. Many tests step one object through
// several states, so later lines depend on the calls before them. The loss tests change the
// display or call kgrLoseAllSurfaces, then follow each surface through IsLost and Restore.
class Surfaces : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // The mode is set before the object is made and before a test creates surfaces, since
        // surfaces belong to the mode they were made in and a later change would lose them.
        ASSERT_TRUE(SetMode(640, 480, 32));
        dd = MakeDirectDraw();
        ASSERT_TRUE(dd);
    }
    // The object goes first, while the base fixture's set-up still stands.
    void TearDown() override {
        dd.Reset();
        DisplayTest::TearDown();
    }
    DDSCAPS2 Caps(IDirectDrawSurface4* s) {
        DDSCAPS2 caps{};
        EXPECT_EQ(s->GetCaps(&caps), DD_OK);
        return caps;
    }
    Com<IDirectDraw4> dd;
};

// Adds the depth as a parameter: its tests run once per entry of AllDepths, while those on plain
// Surfaces run once and pick the depths they need.
class SurfaceDepths : public Surfaces, public testing::WithParamInterface<Depth> {};

}  // namespace

TEST_P(SurfaceDepths, PrimaryIsTheScreenInTheDisplayFormat) {
    const Depth& depth = GetParam();
    // The switch has to precede SetMode, because it takes part in choosing the 16-bit format the
    // mode is set with.
    kgrSetRgb555(depth.rgb555);
    ASSERT_TRUE(SetMode(800, 600, depth.bits));
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    ASSERT_TRUE(primary);
    DDSURFACEDESC2 d = Description();
    ASSERT_EQ(primary->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.dwWidth, 800u);
    EXPECT_EQ(d.dwHeight, 600u);
    // A lower bound only, as rows may be padded: at 16 bits a row needs at least 1600 bytes.
    EXPECT_GE(d.lPitch, LONG(800 * depth.bits / 8));
    const DDPIXELFORMAT f = FormatOf(depth);
    EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, f.dwRGBBitCount);
    EXPECT_EQ(d.ddpfPixelFormat.dwRBitMask, f.dwRBitMask);
    EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, f.dwGBitMask);
    EXPECT_EQ(d.ddpfPixelFormat.dwBBitMask, f.dwBBitMask);
    // Only the palette bit is compared, so other format flags may differ without failing the test.
    EXPECT_EQ(d.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8, f.dwFlags & DDPF_PALETTEINDEXED8);
    EXPECT_TRUE(Caps(primary.get()).dwCaps & DDSCAPS_PRIMARYSURFACE);

    // An off-screen surface without a format takes the display's.
    Com<IDirectDrawSurface4> back = MakeSurface(dd.get(), 10, 5, nullptr);
    DDPIXELFORMAT pf{};
    ASSERT_EQ(back->GetPixelFormat(&pf), DD_OK);
    EXPECT_EQ(pf.dwRGBBitCount, f.dwRGBBitCount);
    EXPECT_EQ(pf.dwGBitMask, f.dwGBitMask);
}

TEST_P(SurfaceDepths, OffscreenSurfacesHaveTheRequestedFormatAndLockTheirPixels) {
    const Depth& depth = GetParam();
    // Seven pixels make a row of 7 bytes at 8 bits and 14 at 16, neither a multiple of four, so
    // code that takes the pitch to be width times pixel size can be told apart.
    Com<IDirectDrawSurface4> s = MakeSurface(dd.get(), 7, 3, &depth);
    ASSERT_TRUE(s);
    DDSURFACEDESC2 d = Description();
    ASSERT_EQ(s->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.dwWidth, 7u);
    EXPECT_EQ(d.dwHeight, 3u);
    EXPECT_EQ(d.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_CAPS),
              DWORD(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_CAPS));
    EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, depth.bits);
    EXPECT_EQ(d.ddpfPixelFormat.dwGBitMask, FormatOf(depth).dwGBitMask);

    // Lock of a rectangle points at its top-left pixel; rows are lPitch apart.
    DDSURFACEDESC2 whole = Description();
    ASSERT_EQ(s->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DD_OK);
    ASSERT_NE(whole.lpSurface, nullptr);
    EXPECT_GE(whole.lPitch, LONG(7 * depth.bits / 8));
    // Kept after the unlock purely for comparison with the second lock; the test expects the
    // pixels to stay at the same address between locks.
    BYTE* base = static_cast<BYTE*>(whole.lpSurface);
    ASSERT_EQ(s->Unlock(nullptr), DD_OK);
    RECT r{2, 1, 5, 3};
    DDSURFACEDESC2 part = Description();
    ASSERT_EQ(s->Lock(&r, &part, DDLOCK_WAIT, nullptr), DD_OK);
    // The rectangle starts at column 2, row 1, so its pointer lies one pitch plus two pixels after
    // the base: at 16 bits, pitch + 4 bytes.
    EXPECT_EQ(static_cast<BYTE*>(part.lpSurface), base + whole.lPitch + 2 * (depth.bits / 8));
    EXPECT_EQ(part.dwFlags & DDSD_LPSURFACE, DWORD(DDSD_LPSURFACE));
    ASSERT_EQ(s->Unlock(&r), DD_OK);

    // The bottom-right pixel of a 7 x 3 surface, the last one that is still inside.
    WritePixel(s.get(), 6, 2, depth.white);
    EXPECT_EQ(ReadPixel(s.get(), 6, 2), depth.white);
}

INSTANTIATE_TEST_SUITE_P(Depths, SurfaceDepths, testing::ValuesIn(AllDepths()), DepthName);

TEST_F(Surfaces, CreationRefusesBadDescriptions) {
    // One row of the table: the fields are copied into a description, and expected is the code
    // CreateSurface must return for it.
    struct Case {
        const char* name;
        DWORD flags, caps, width, height;
        DDPIXELFORMAT format;
        DWORD size;
        HRESULT expected;
    };
    // The bit count is an accepted one, but the three 4-bit masks match no supported 16-bit
    // layout, so the masks alone must cause the refusal.
    DDPIXELFORMAT odd{};
    odd.dwSize = sizeof(odd);
    odd.dwFlags = DDPF_RGB;
    odd.dwRGBBitCount = 16;
    odd.dwRBitMask = 0x000F;
    odd.dwGBitMask = 0x00F0;
    odd.dwBBitMask = 0x0F00;
    // Keeps the same masks and changes only the bit count, which must be refused as well.
    DDPIXELFORMAT twelve = odd;
    twelve.dwRGBBitCount = 12;
    const DWORD wh = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    // Entries without DDSD_PIXELFORMAT carry a zeroed format, which the flags declare absent. The
    // first entry lacks the width and height flags, not just the values.
    const Case cases[] = {
        {"no size", DDSD_CAPS, DDSCAPS_OFFSCREENPLAIN, 0, 0, {}, sizeof(DDSURFACEDESC2), DDERR_INVALIDPARAMS},
        {"zero width", wh, DDSCAPS_OFFSCREENPLAIN, 0, 4, {}, sizeof(DDSURFACEDESC2), DDERR_INVALIDPARAMS},
        {"huge", wh, DDSCAPS_OFFSCREENPLAIN, 100000, 4, {}, sizeof(DDSURFACEDESC2), DDERR_INVALIDPARAMS},
        {"wrong dwSize", wh, DDSCAPS_OFFSCREENPLAIN, 4, 4, {}, 120, DDERR_INVALIDPARAMS},
        {"both memories", wh, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY, 4, 4, {},
         sizeof(DDSURFACEDESC2), DDERR_INVALIDCAPS},
        {"odd masks", wh | DDSD_PIXELFORMAT, DDSCAPS_OFFSCREENPLAIN, 4, 4, odd, sizeof(DDSURFACEDESC2),
         DDERR_INVALIDPIXELFORMAT},
        {"12 bits", wh | DDSD_PIXELFORMAT, DDSCAPS_OFFSCREENPLAIN, 4, 4, twelve, sizeof(DDSURFACEDESC2),
         DDERR_INVALIDPIXELFORMAT},
        {"primary with a size", wh, DDSCAPS_PRIMARYSURFACE, 4, 4, {}, sizeof(DDSURFACEDESC2), DDERR_INVALIDPARAMS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DDSURFACEDESC2 d = Description();
        // Overrides the size that Description filled in; most cases put the correct one back.
        d.dwSize = c.size;
        d.dwFlags = c.flags;
        d.ddsCaps.dwCaps = c.caps;
        d.dwWidth = c.width;
        d.dwHeight = c.height;
        d.ddpfPixelFormat = c.format;
        // Starts as a non-null marker that is never dereferenced, so the null check below proves
        // that a failed CreateSurface clears the output pointer.
        IDirectDrawSurface4* s = reinterpret_cast<IDirectDrawSurface4*>(1);
        EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), c.expected);
        EXPECT_EQ(s, nullptr);
    }
}

TEST_F(Surfaces, OnePrimaryPerObjectAndOnlyAfterTheCooperativeLevel) {
    // Created directly rather than with MakeDirectDraw, so that no cooperative level is in force
    // at the first CreateSurface.
    Com<IDirectDraw> raw;
    ASSERT_EQ(DirectDrawCreate(nullptr, raw.out(), nullptr), DD_OK);
    Com<IDirectDraw4> fresh;
    ASSERT_EQ(raw->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(fresh.out())), S_OK);
    DDSURFACEDESC2 d = Description();
    d.dwFlags = DDSD_CAPS;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    Com<IDirectDrawSurface4> s;
    EXPECT_EQ(fresh->CreateSurface(&d, s.out(), nullptr), DDERR_NOCOOPERATIVELEVELSET);
    // Exclusive full-screen use needs a window, so a null one is refused; the normal level on the
    // next line accepts null.
    EXPECT_EQ(fresh->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DDERR_INVALIDPARAMS);
    ASSERT_EQ(fresh->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    ASSERT_EQ(fresh->CreateSurface(&d, s.out(), nullptr), DD_OK);
    Com<IDirectDrawSurface4> second;
    EXPECT_EQ(fresh->CreateSurface(&d, second.out(), nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);
    // Drops the only reference to the first primary. The same request that was just refused must
    // then succeed.
    s.Reset();
    EXPECT_EQ(fresh->CreateSurface(&d, second.out(), nullptr), DD_OK) << "the released primary makes room";
}

TEST_F(Surfaces, VideoMemoryBudgetDecidesWhereSurfacesLand) {
    const Depth& xrgb = AllDepths()[4];
    const DWORD bytes = 64 * 64 * 4;
    // Counts from what is already in use, so earlier allocations don't matter. One surface takes
    // 64 * 64 * 4 = 16384 bytes and the room left is 24576: enough for one, not for two.
    kgrSetVideoMemoryBudget(kgrGetVideoMemoryUsed() + bytes + bytes / 2);
    DDSCAPS2 none{};
    DWORD total = 0, free = 0;
    ASSERT_EQ(dd->GetAvailableVidMem(&none, &total, &free), DD_OK);
    EXPECT_EQ(free, bytes + bytes / 2);

    Com<IDirectDrawSurface4> first = MakeSurface(dd.get(), 64, 64, &xrgb);
    EXPECT_TRUE(Caps(first.get()).dwCaps & DDSCAPS_VIDEOMEMORY);
    ASSERT_EQ(dd->GetAvailableVidMem(&none, &total, &free), DD_OK);
    // After the first surface 8192 bytes are left, half of what the next one needs.
    EXPECT_EQ(free, bytes / 2);

    Com<IDirectDrawSurface4> second = MakeSurface(dd.get(), 64, 64, &xrgb);
    DDSCAPS2 caps = Caps(second.get());
    EXPECT_TRUE(caps.dwCaps & DDSCAPS_SYSTEMMEMORY) << "video memory full: system memory";
    EXPECT_FALSE(caps.dwCaps & DDSCAPS_VIDEOMEMORY);

    HRESULT hr = DD_OK;
    // Naming video memory rules out the fallback that the second surface took, so the call fails
    // instead of landing in system memory.
    Com<IDirectDrawSurface4> forced = MakeSurface(dd.get(), 64, 64, &xrgb, DDSCAPS_VIDEOMEMORY, &hr);
    EXPECT_EQ(hr, DDERR_OUTOFVIDEOMEMORY);
    EXPECT_FALSE(forced);

    // Needs 16 * 16 * 4 = 1024 bytes of the 8192 left: the earlier failure was about size and did
    // not close video memory.
    Com<IDirectDrawSurface4> small = MakeSurface(dd.get(), 16, 16, &xrgb, DDSCAPS_VIDEOMEMORY);
    EXPECT_TRUE(Caps(small.get()).dwCaps & DDSCAPS_VIDEOMEMORY) << "what still fits";
    // Would fit in video memory with its 256 bytes, yet an explicit request for system memory is
    // followed.
    Com<IDirectDrawSurface4> asked = MakeSurface(dd.get(), 8, 8, &xrgb, DDSCAPS_SYSTEMMEMORY);
    EXPECT_TRUE(Caps(asked.get()).dwCaps & DDSCAPS_SYSTEMMEMORY);

    first.Reset();
    ASSERT_EQ(dd->GetAvailableVidMem(&none, &total, &free), DD_OK);
    // Only the small surface still counts: 24576 - 1024 = 23552 bytes. The two in system memory
    // take nothing from the budget, and another 64 x 64 surface fits again.
    EXPECT_EQ(free, bytes + bytes / 2 - 16 * 16 * 4) << "a freed surface gives its memory back";
    Com<IDirectDrawSurface4> third = MakeSurface(dd.get(), 64, 64, &xrgb);
    EXPECT_TRUE(Caps(third.get()).dwCaps & DDSCAPS_VIDEOMEMORY);
}

TEST_F(Surfaces, LocksAndDcsExcludeEachOther) {
    Com<IDirectDrawSurface4> s = MakeSurface(dd.get(), 8, 8, &AllDepths()[1]);
    DDSURFACEDESC2 d = Description();
    // The right edge is 9 on a surface 8 wide, so one column too many is enough for a refusal.
    RECT outside{4, 4, 9, 8};
    EXPECT_EQ(s->Lock(&outside, &d, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT);
    // Left equals right, a rectangle with no width, which is refused rather than treated as an
    // empty lock.
    RECT empty{3, 3, 3, 5};
    EXPECT_EQ(s->Lock(&empty, &d, DDLOCK_WAIT, nullptr), DDERR_INVALIDRECT);
    DDSURFACEDESC2 small = Description();
    small.dwSize = 100;
    EXPECT_EQ(s->Lock(nullptr, &small, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    // Also shows that the three refused locks above left nothing locked.
    EXPECT_EQ(s->Unlock(nullptr), DDERR_NOTLOCKED);

    // This lock is held through the checks that follow: a second lock, a DC and a colour fill must
    // each be turned away as busy until Unlock.
    ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    DDSURFACEDESC2 again = Description();
    EXPECT_EQ(s->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    HDC dc = nullptr;
    EXPECT_EQ(s->GetDC(&dc), DDERR_SURFACEBUSY);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DDERR_SURFACEBUSY);
    ASSERT_EQ(s->Unlock(nullptr), DD_OK);

    ASSERT_EQ(s->GetDC(&dc), DD_OK);
    HDC second = nullptr;
    // While a DC is out, a second GetDC has its own error code; Lock reports the surface as busy,
    // as it did under a lock.
    EXPECT_EQ(s->GetDC(&second), DDERR_DCALREADYCREATED);
    EXPECT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    // A handle that isn't this surface's DC is refused and the real one stays out, which is why
    // the next release still succeeds.
    EXPECT_EQ(s->ReleaseDC(reinterpret_cast<HDC>(0x1234)), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(s->ReleaseDC(dc), DDERR_NODC);
    // The old handle is used after its release on purpose: GDI must report failure and not draw on
    // the surface.
    EXPECT_EQ(SetPixel(dc, 0, 0, RGB(1, 2, 3)), CLR_INVALID) << "a released DC draws nothing";
}

TEST_F(Surfaces, ColourKeysAreKeptAndReported) {
    const Depth& depth = AllDepths()[1];
    Com<IDirectDrawSurface4> s = MakeSurface(dd.get(), 4, 4, &depth);
    DDCOLORKEY key{};
    // A new surface has no key, and that is an error code of its own rather than a key of zero.
    EXPECT_EQ(s->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);
    DDCOLORKEY set{0x1F, 0x1F};
    ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, &set), DD_OK);
    ASSERT_EQ(s->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    EXPECT_EQ(key.dwColorSpaceLowValue, 0x1Fu);
    EXPECT_EQ(key.dwColorSpaceHighValue, 0x1Fu);
    DDSURFACEDESC2 d = Description();
    ASSERT_EQ(s->GetSurfaceDesc(&d), DD_OK);
    // The flag tells a caller that the key field of the description is valid; a surface without a
    // key could not be told from one keyed on zero otherwise.
    EXPECT_TRUE(d.dwFlags & DDSD_CKSRCBLT);
    EXPECT_EQ(d.ddckCKSrcBlt.dwColorSpaceLowValue, 0x1Fu);
    EXPECT_EQ(s->SetColorKey(DDCKEY_DESTBLT, &set), DDERR_UNSUPPORTED);
    // A null key removes the one in force, after which the surface answers as it did when new.
    ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, nullptr), DD_OK);
    EXPECT_EQ(s->GetColorKey(DDCKEY_SRCBLT, &key), DDERR_NOCOLORKEY);

    // A key given at creation.
    DDSURFACEDESC2 c = Description();
    // Without DDSD_CKSRCBLT the key field below would not be declared as present.
    c.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_CKSRCBLT;
    c.dwWidth = c.dwHeight = 2;
    c.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    c.ddpfPixelFormat = FormatOf(depth);
    c.ddckCKSrcBlt = {0xF800, 0xF800};
    Com<IDirectDrawSurface4> keyed;
    ASSERT_EQ(dd->CreateSurface(&c, keyed.out(), nullptr), DD_OK);
    ASSERT_EQ(keyed->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    EXPECT_EQ(key.dwColorSpaceLowValue, 0xF800u);
}

namespace {

// What a test sees of surfaces that were lost.
void ExpectLost(IDirectDrawSurface4* s) {
    // The checks are EXPECTs, so one wrong answer does not hide the rest. Blt, Lock and GetDC
    // should all fail here, which leaves no lock or DC to give back.
    EXPECT_EQ(s->IsLost(), DDERR_SURFACELOST);
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    EXPECT_EQ(s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DDERR_SURFACELOST);
    DDSURFACEDESC2 d = Description();
    EXPECT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    HDC dc = nullptr;
    EXPECT_EQ(s->GetDC(&dc), DDERR_SURFACELOST);
}

}  // namespace

TEST_F(Surfaces, AnotherProgramTakingTheDisplayLosesEverySurface) {
    const Depth& xrgb = AllDepths()[4];
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    Com<IDirectDrawSurface4> video = MakeSurface(dd.get(), 16, 8, &xrgb, DDSCAPS_VIDEOMEMORY);
    Com<IDirectDrawSurface4> system = MakeSurface(dd.get(), 16, 8, &xrgb, DDSCAPS_SYSTEMMEMORY);
    // A second DirectDraw object whose surface is lost with the others but has to be restored
    // separately.
    Com<IDirectDraw4> other = MakeDirectDraw();
    Com<IDirectDrawSurface4> foreign = MakeSurface(other.get(), 4, 4, &xrgb);
    // Three different colours, so that after a restore each surface's pixels show whether its old
    // contents came back.
    Fill(video.get(), 0x123456);
    Fill(system.get(), 0x654321);
    Fill(primary.get(), 0x00FF00);

    kgrLoseAllSurfaces();
    for (IDirectDrawSurface4* s : {primary.get(), video.get(), system.get(), foreign.get()}) ExpectLost(s);

    ASSERT_EQ(video->Restore(), DD_OK);
    EXPECT_EQ(video->IsLost(), DD_OK);
    // Video memory comes back with undefined contents: not what was there.
    std::set<DWORD> seen;
    // Gathers the distinct values of all 128 pixels; the old colour must be gone, and more than
    // eight values must be present.
    for (const auto& row : ReadAll(video.get())) seen.insert(row.begin(), row.end());
    EXPECT_EQ(seen.count(0x123456), 0u);
    EXPECT_GT(seen.size(), 8u) << "a pattern, not a plain fill";

    ASSERT_EQ(dd->RestoreAllSurfaces(), DD_OK);
    EXPECT_EQ(system->IsLost(), DD_OK);
    // Pixel (15, 7) is the last one of the 16 x 8 surface, so the contents are checked at the far
    // end.
    EXPECT_EQ(ReadPixel(system.get(), 15, 7), 0x654321u) << "system memory keeps its contents";
    EXPECT_EQ(primary->IsLost(), DD_OK);
    EXPECT_EQ(ReadPixel(primary.get(), 5, 5), 0x00FF00u) << "the screen itself stayed";
    EXPECT_EQ(foreign->IsLost(), DDERR_SURFACELOST) << "RestoreAllSurfaces restores its own object's surfaces";
    EXPECT_EQ(foreign->Restore(), DD_OK);
    EXPECT_EQ(primary->Restore(), DD_OK) << "restoring what is not lost is fine";
}

TEST_F(Surfaces, ModeChangesLoseSurfacesUntilTheirModeIsBack) {
    const Depth& xrgb = AllDepths()[4];
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    // Takes the display's format, while the next surface names its own and lives in system memory;
    // a mode change must lose both.
    Com<IDirectDrawSurface4> back = MakeSurface(dd.get(), 16, 8, nullptr);
    Com<IDirectDrawSurface4> system = MakeSurface(dd.get(), 16, 8, &xrgb, DDSCAPS_SYSTEMMEMORY);

    ASSERT_TRUE(SetMode(640, 480, 32));
    EXPECT_EQ(back->IsLost(), DD_OK) << "setting the mode in force changes nothing";

    ASSERT_TRUE(SetMode(800, 600, 32));
    for (IDirectDrawSurface4* s : {primary.get(), back.get(), system.get()}) {
        ExpectLost(s);
        // Restore does not convert a surface to the new mode. It fails for as long as the display
        // is in another mode than the one the surface was made in.
        EXPECT_EQ(s->Restore(), DDERR_WRONGMODE);
    }
    // The new mode's primary is the new screen.
    Com<IDirectDrawSurface4> newPrimary;
    // The old primary has to go first, even though it is lost, because an object may hold only one
    // primary.
    primary.Reset();
    newPrimary = MakePrimary(dd.get());
    DDSURFACEDESC2 d = Description();
    ASSERT_EQ(newPrimary->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.dwWidth, 800u);

    ASSERT_TRUE(SetMode(640, 480, 32));
    EXPECT_EQ(back->Restore(), DD_OK);
    EXPECT_EQ(system->Restore(), DD_OK);
    // The rule works both ways: this primary was made at 800 x 600, so it is the one that cannot
    // be restored now.
    EXPECT_EQ(newPrimary->Restore(), DDERR_WRONGMODE);

    // 16 bits: the 5-5-5 switch is part of the mode.
    ASSERT_TRUE(SetMode(640, 480, 16));
    Com<IDirectDrawSurface4> back16 = MakeSurface(dd.get(), 4, 4, nullptr);
    kgrSetRgb555(TRUE);
    // Size and depth are the same as in the call before, yet the surface is lost; setting an
    // unchanged mode, as at the start of the test, loses nothing.
    ASSERT_TRUE(SetMode(640, 480, 16));
    EXPECT_EQ(back16->IsLost(), DDERR_SURFACELOST);
    EXPECT_EQ(back16->Restore(), DDERR_WRONGMODE);
}

TEST_F(Surfaces, PalettesBelongToEightBitSurfaces) {
    PALETTEENTRY entries[256];
    // Red, green and blue follow different formulas, so a wrong index or swapped channels show.
    // Entry 101 is red 101, green 154, blue 50.
    for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    Com<IDirectDrawPalette> palette;
    EXPECT_EQ(dd->CreatePalette(DDPCAPS_8BIT, nullptr, palette.out(), nullptr), DDERR_INVALIDPARAMS);
    // Refused for its flags alone: the entries are valid, but DDPCAPS_8BIT is missing.
    EXPECT_EQ(dd->CreatePalette(0, entries, palette.out(), nullptr), DDERR_INVALIDPARAMS);
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, palette.out(), nullptr), DD_OK);
    DWORD caps = 0;
    ASSERT_EQ(palette->GetCaps(&caps), DD_OK);
    EXPECT_EQ(caps & (DDPCAPS_8BIT | DDPCAPS_ALLOW256), DWORD(DDPCAPS_8BIT | DDPCAPS_ALLOW256));

    PALETTEENTRY got[3]{};
    ASSERT_EQ(palette->GetEntries(0, 100, 3, got), DD_OK);
    // Reading began at 100, so got[1] is entry 101.
    EXPECT_EQ(got[1].peRed, 101);
    EXPECT_EQ(got[1].peGreen, 154);
    PALETTEENTRY changed[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
    // Writes entries 254 and 255, the last two; the read of entry 255 must therefore give the
    // second colour, with blue 6.
    ASSERT_EQ(palette->SetEntries(0, 254, 2, changed), DD_OK);
    ASSERT_EQ(palette->GetEntries(0, 255, 1, got), DD_OK);
    EXPECT_EQ(got[0].peBlue, 6);
    // Starts at a valid entry but would need entry 256, so the whole range is checked and not just
    // its start.
    EXPECT_EQ(palette->SetEntries(0, 255, 2, changed), DDERR_INVALIDPARAMS);
    EXPECT_EQ(palette->GetEntries(0, 256, 1, got), DDERR_INVALIDPARAMS);

    Com<IDirectDrawSurface4> eight = MakeSurface(dd.get(), 4, 4, &AllDepths()[0]);
    Com<IDirectDrawSurface4> sixteen = MakeSurface(dd.get(), 4, 4, &AllDepths()[1]);
    Com<IDirectDrawPalette> attached;
    EXPECT_EQ(eight->GetPalette(attached.out()), DDERR_NOPALETTEATTACHED);
    EXPECT_EQ(sixteen->SetPalette(palette.get()), DDERR_NOTPALETTIZED);
    ASSERT_EQ(eight->SetPalette(palette.get()), DD_OK);
    ASSERT_EQ(eight->GetPalette(attached.out()), DD_OK);
    // The surface hands back the very palette object that was attached, not a copy of it.
    EXPECT_EQ(attached.get(), palette.get());
    // Null detaches the palette, and the surface reports that none is attached, as it did before.
    ASSERT_EQ(eight->SetPalette(nullptr), DD_OK);
    EXPECT_EQ(eight->GetPalette(attached.out()), DDERR_NOPALETTEATTACHED);
}

TEST_F(Surfaces, ClippersRememberTheirWindow) {
    Com<IDirectDrawClipper> clipper;
    ASSERT_EQ(dd->CreateClipper(0, clipper.out(), nullptr), DD_OK);
    // Preset to a value that is neither null nor a real window, so the check for null proves
    // GetHWnd wrote its answer.
    HWND hwnd = reinterpret_cast<HWND>(1);
    ASSERT_EQ(clipper->GetHWnd(&hwnd), DD_OK);
    EXPECT_EQ(hwnd, nullptr);
    EXPECT_EQ(clipper->SetHWnd(0, reinterpret_cast<HWND>(0x7777)), DDERR_INVALIDPARAMS) << "not a window";
    TestWindow window(10, 10, 50, 40);
    // The part that needs a real window is skipped when none could be made; attaching the clipper
    // to the primary is tested either way.
    if (window.hwnd) {
        ASSERT_EQ(clipper->SetHWnd(0, window.hwnd), DD_OK);
        ASSERT_EQ(clipper->GetHWnd(&hwnd), DD_OK);
        EXPECT_EQ(hwnd, window.hwnd);
    }
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    Com<IDirectDrawClipper> got;
    EXPECT_EQ(primary->GetClipper(got.out()), DDERR_NOCLIPPERATTACHED);
    ASSERT_EQ(primary->SetClipper(clipper.get()), DD_OK);
    ASSERT_EQ(primary->GetClipper(got.out()), DD_OK);
    // Same object again, and the detached state after a null SetClipper matches the state before
    // the first one.
    EXPECT_EQ(got.get(), clipper.get());
    ASSERT_EQ(primary->SetClipper(nullptr), DD_OK);
    EXPECT_EQ(primary->GetClipper(got.out()), DDERR_NOCLIPPERATTACHED);
}

TEST_F(Surfaces, DescriptionsNeedTheirSize) {
    Com<IDirectDrawSurface4> s = MakeSurface(dd.get(), 4, 4, nullptr);
    // One size of zero, one too small and one four bytes too large: a bigger structure is refused
    // too, not read in part.
    for (DWORD size : {0u, 108u, DWORD(sizeof(DDSURFACEDESC2) + 4)}) {
        DDSURFACEDESC2 d = Description();
        d.dwSize = size;
        EXPECT_EQ(s->GetSurfaceDesc(&d), DDERR_INVALIDPARAMS) << size;
    }
    EXPECT_EQ(s->GetSurfaceDesc(nullptr), DDERR_INVALIDPARAMS);
}

TEST_F(Surfaces, ADrawingThreadSurvivesModeChangesUnderneath) {
    // As a movie playback thread does: draw onto the primary and restore it
    // when lost, while the display changes on the main thread.
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    // Both surfaces are made in the mode the test ends in, before any change: a
    // surface made in a mode that has since changed cannot be restored
    // (DDERR_WRONGMODE, as on Windows), so a frame the thread made in passing
    // at 800 x 600 would stay lost.
    Com<IDirectDrawSurface4> frame = MakeSurface(dd.get(), 64, 48, &AllDepths()[4], DDSCAPS_SYSTEMMEMORY);
    ASSERT_TRUE(frame);
    // The two atomics carry the control between the threads: the main thread sets stop, and the
    // player counts its finished blits in drawn.
    std::atomic<bool> stop{false};
    std::atomic<int> drawn{0};
    std::thread player([&] {
        while (!stop) {
            // 64 x 48, the size of the frame, so the blit is not stretched.
            RECT to{10, 10, 74, 58};
            HRESULT hr = primary->Blt(&to, frame.get(), nullptr, DDBLT_WAIT, nullptr);
            if (hr == DDERR_SURFACELOST) {
                // Both results are ignored on purpose. While the display is in another mode
                // Restore fails, and the next turn of the loop simply tries again. Both surfaces
                // are restored because a mode change loses the frame as well.
                primary->Restore();
                frame->Restore();
            } else if (hr == DD_OK) {
                ++drawn;
            }
            DDSURFACEDESC2 d = Description();
            // The mode can change between the blit and this lock, so failure is an ordinary
            // outcome. Unlock is called only after a lock that succeeded, and the pointer is used
            // only in between.
            if (primary->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) == DD_OK) {
                static_cast<BYTE*>(d.lpSurface)[0] ^= 0xFF;
                primary->Unlock(nullptr);
            }
        }
    });
    for (int i = 0; i < 40; ++i) {
        // Even turns set 640 x 480 and odd ones 800 x 600. The last turn, 39, ends on 800 x 600,
        // so the SetMode after the loop is a real change back.
        ASSERT_TRUE(SetMode(i % 2 ? 800 : 640, i % 2 ? 600 : 480, 32));
        std::this_thread::yield();
    }
    ASSERT_TRUE(SetMode(640, 480, 32));
    // Back in the primary's own mode, the thread restores it and draws again.
    const int before = drawn.load();
    // Limits the wait to ten seconds, so that a thread which never draws again fails the count
    // below instead of hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (drawn.load() < before + 5 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    // Has to come before the join, since the player's loop ends only when it sees this flag.
    stop = true;
    player.join();
    // Five more blits than at the moment the mode came back: frames drawn during the changes don't
    // count. The thread has ended, so neither this nor the next check races with it.
    EXPECT_GE(drawn.load(), before + 5);
    EXPECT_EQ(primary->IsLost(), DD_OK);
}
