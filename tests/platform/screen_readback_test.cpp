// Reading the screen back as 0x00RRGGBB, and the notices of screen changes
// that the window back end follows.
#include "ddraw_test_support.h"

using namespace kgrtest;

namespace {

// These tests draw on a DirectDraw primary surface and check two things: the colours kgrReadScreen
// gives back, and the calls and version numbers that announce a change. The fixture sets the pixel
// format and mode, then creates the DirectDraw object and the primary from it, and releases them
// in reverse order. Its tests run once for each depth, while the palette test uses the plain
// DisplayTest and sets 8 bits itself.
class Screen : public DisplayTest, public testing::WithParamInterface<Depth> {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        kgrSetRgb555(GetParam().rgb555);
        ASSERT_TRUE(SetMode(640, 480, GetParam().bits));
        dd = MakeDirectDraw();
        ASSERT_TRUE(dd);
        primary = MakePrimary(dd.get());
        ASSERT_TRUE(primary);
    }
    void TearDown() override {
        primary.Reset();
        dd.Reset();
        DisplayTest::TearDown();
    }
    Com<IDirectDraw4> dd;
    Com<IDirectDrawSurface4> primary;
};

// Gathers what the screen hook was told. A null rectangle stands for the whole screen and sets
// whole; last then keeps the rectangle of the call before.
struct HookLog {
    int calls = 0;
    bool whole = false;
    RECT last{};
    static void Record(void* user, const RECT* changed) {
        auto* log = static_cast<HookLog*>(user);
        ++log->calls;
        log->whole = changed == nullptr;
        if (changed) log->last = *changed;
    }
};

}  // namespace

TEST_P(Screen, ReadsThePrimaryAsXrgb) {
    const Depth& d = GetParam();
    Fill(primary.get(), d.blue);
    RECT r{10, 20, 12, 21};
    Fill(primary.get(), d.red, &r);
    DWORD px[3 * 2];
    // The area is 3 by 2 pixels and starts one column left of the red strip. Red covers columns 10
    // and 11 of row 20, which are px[1] and px[2]; px[3] to px[5] belong to row 21 and stay blue.
    RECT area{9, 20, 12, 22};
    ASSERT_TRUE(kgrReadScreen(&area, px, 3));
    // 8 bits: the system palette's static colours, since no palette is attached.
    EXPECT_EQ(px[0], 0x0000FFu);
    EXPECT_EQ(px[1], 0xFF0000u);
    EXPECT_EQ(px[2], 0xFF0000u);
    EXPECT_EQ(px[3], 0x0000FFu);
    EXPECT_EQ(px[5], 0x0000FFu);

    // Outside the screen reads 0; a row stride shorter than the width is refused.
    DWORD edge[4];
    RECT corner{638, 478, 640, 480};
    // Only the top left pixel, 639,479, is on the screen; the other three lie to the right, below,
    // or both.
    RECT off{639, 479, 641, 481};
    ASSERT_TRUE(kgrReadScreen(&off, edge, 2));
    EXPECT_EQ(edge[0], 0x0000FFu);
    EXPECT_EQ(edge[1], 0u);
    EXPECT_EQ(edge[3], 0u);
    EXPECT_FALSE(kgrReadScreen(&corner, edge, 1));
    EXPECT_FALSE(kgrReadScreen(&corner, nullptr, 2));
}

TEST_F(DisplayTest, EightBitScreensShowThroughThePrimarysPalette) {
    ASSERT_TRUE(SetMode(640, 480, 8));
    Com<IDirectDraw4> dd = MakeDirectDraw();
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    PALETTEENTRY e[256]{};
    e[7] = {10, 20, 30, 0};
    Com<IDirectDrawPalette> palette;
    ASSERT_EQ(dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, e, palette.out(), nullptr), DD_OK);
    Fill(primary.get(), 7);
    ASSERT_EQ(primary->SetPalette(palette.get()), DD_OK);
    DWORD px = 0;
    RECT one{0, 0, 1, 1};
    ASSERT_TRUE(kgrReadScreen(&one, &px, 1));
    // The entry 10, 20, 30 is 0x0A, 0x14, 0x1E, with red in the highest of the three bytes.
    EXPECT_EQ(px, 0x0A141Eu);
    PALETTEENTRY changed{200, 100, 50, 0};
    // Nothing is drawn again here. The pixel still holds index 7, and changing that palette entry
    // alone must change the colour read back.
    ASSERT_EQ(palette->SetEntries(0, 7, 1, &changed), DD_OK);
    ASSERT_TRUE(kgrReadScreen(&one, &px, 1));
    EXPECT_EQ(px, 0xC86432u);
}

TEST_P(Screen, EveryChangeOfThePrimaryIsAnnounced) {
    const Depth& d = GetParam();
    HookLog log;
    kgrSetScreenHook(&HookLog::Record, &log);
    // The version is a running number, so the test keeps its value from the start and compares
    // differences.
    DWORD version = kgrGetScreenVersion();

    RECT r{5, 6, 9, 8};
    Fill(primary.get(), d.green, &r);
    EXPECT_EQ(log.calls, 1);
    EXPECT_TRUE(EqualRect(&log.last, &r));

    Com<IDirectDrawSurface4> off = MakeSurface(dd.get(), 4, 4, nullptr);
    Fill(off.get(), d.red);
    EXPECT_EQ(log.calls, 1) << "off-screen drawing is not the screen";

    DDSURFACEDESC2 desc = Description();
    RECT lockRect{1, 1, 3, 3};
    ASSERT_EQ(primary->Lock(&lockRect, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr), DD_OK);
    ASSERT_EQ(primary->Unlock(&lockRect), DD_OK);
    EXPECT_EQ(log.calls, 1) << "a read-only lock changes nothing";
    // Without DDLOCK_READONLY the lock counts as a change of the locked rectangle, even though
    // nothing is written through it here.
    ASSERT_EQ(primary->Lock(&lockRect, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    ASSERT_EQ(primary->Unlock(&lockRect), DD_OK);
    EXPECT_EQ(log.calls, 2);
    EXPECT_TRUE(EqualRect(&log.last, &lockRect));

    HDC dc = nullptr;
    ASSERT_EQ(primary->GetDC(&dc), DD_OK);
    SetPixel(dc, 30, 40, RGB(255, 255, 255));
    ASSERT_EQ(primary->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(log.calls, 3);
    // The notice covers the one pixel that was set, with right and bottom exclusive, and not the
    // whole surface the DC was opened on.
    RECT pixel{30, 40, 31, 41};
    EXPECT_TRUE(EqualRect(&log.last, &pixel));

    // The clipped blit reports what it drew.
    ASSERT_EQ(primary->BltFast(600, 470, off.get(), nullptr, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(log.calls, 4);
    RECT blitted{600, 470, 604, 474};
    EXPECT_TRUE(EqualRect(&log.last, &blitted));

    ASSERT_TRUE(SetMode(800, 600, d.bits));
    EXPECT_EQ(log.calls, 5);
    EXPECT_TRUE(log.whole) << "a mode change is a whole new screen";
    // One step for each of the five notices; the off-screen fill and the read-only lock added
    // none.
    EXPECT_EQ(kgrGetScreenVersion(), version + 5);

    // With the hook gone the call count stays at 5, but the version still moves on, so it can be
    // polled without a hook.
    kgrSetScreenHook(nullptr, nullptr);
    ASSERT_TRUE(SetMode(640, 480, d.bits));
    EXPECT_EQ(log.calls, 5);
    EXPECT_EQ(kgrGetScreenVersion(), version + 6);
}

TEST_P(Screen, ANewModeStartsBlack) {
    Fill(primary.get(), GetParam().white);
    ASSERT_TRUE(SetMode(800, 600, GetParam().bits));
    // Starts at 1 so that a read which writes nothing cannot pass for black.
    DWORD px = 1;
    RECT one{0, 0, 1, 1};
    ASSERT_TRUE(kgrReadScreen(&one, &px, 1));
    EXPECT_EQ(px, 0u);
}

INSTANTIATE_TEST_SUITE_P(Depths, Screen, testing::ValuesIn(AllDepths()), DepthName);
