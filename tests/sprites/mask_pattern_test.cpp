// Mask patterns: the stamp into the master's virtual screen, the pixels kept
// aside and put back when the pattern sprite moves, the pattern screen's own
// transparent colour, and links to slots that were deleted.
#include "render_fixture.h"

namespace kgrtest {
namespace {

constexpr int kOut = kMsgIndexOutOfRange, kNot = kMsgNotValid;

// Sprite 0 (the master) shows all of virtual screen 2: 200 x 100, ground
// colour g with a patch x at (100, 50, 132, 82). Sprite 1 (the pattern)
// shows (32, 0, 64, 32) of virtual screen 3, picture p with a key-coloured
// corner; (0, 0, 32, 32) of screen 3 holds junk j and is the save rectangle.
class MaskPattern : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (HasFatalFailure()) return;
        g = EightBit() ? 20 : Pixel(40, 40, 40);
        x = EightBit() ? 21 : Pixel(255, 0, 0);
        p = EightBit() ? 22 : Pixel(0, 0, 255);
        j = EightBit() ? 23 : Pixel(255, 255, 0);
        key = EightBit() ? 24 : Pixel(0, 255, 0);
        MakeVisual(2, 200, 100, g);
        Fill(2, RECT{100, 50, 132, 82}, x);
        MakeVisual(3, 64, 32, j);
        Fill(3, RECT{32, 0, 64, 32}, p);
        Fill(3, RECT{32, 0, 36, 4}, key);
        ASSERT_EQ(Status(spCreate, {6}), 0);
        ASSERT_EQ(Status(spEntry, {0, 2, 0, 0, 200, 100, 1}), 0);
        ASSERT_EQ(Status(spEntry, {1, 3, 32, 0, 32, 32, 1}), 0);
        ASSERT_EQ(Status(spPosition, {1, 100, 50}), 0);
        System().m_Compositor.m_Pending.Clear();
        Texts();
    }
    SpriteRecord& Record(int s) const { return System().m_Compositor.m_Planes[0].Records()[s]; }
    int Link(int colour, int rx = 0, int ry = 0) { return Status(spMaskPattern, {1, 0, colour, rx, ry, 32, 32}); }

    DWORD g = 0, x = 0, p = 0, j = 0, key = 0;
};

TEST_P(MaskPattern, StampsKeepsTheCoveredPixelsAndHidesThePatternSprite) {
    ASSERT_EQ(Link(int(key)), 0);
    EXPECT_TRUE(System().m_Compositor.m_Pending.IsEmpty()) << "nothing marked";
    EXPECT_EQ(VisualPixel(3, 10, 10), x) << "the covered pixels saved at the rectangle";
    EXPECT_EQ(VisualPixel(2, 110, 60), p) << "stamped";
    EXPECT_EQ(VisualPixel(2, 101, 51), x) << "key pixels left out";
    EXPECT_EQ(VisualPixel(2, 99, 60), g);
    EXPECT_EQ(Record(0).m_bPatternMaster, 1);
    EXPECT_EQ(Record(1).m_bPatternMaster, 0);
    EXPECT_EQ(Record(0).m_pPattern, &Record(1));
    EXPECT_EQ(Record(1).m_pPattern, &Record(0));
    EXPECT_EQ(Entry(3).m_bMask, 0) << "the pattern's screen keeps having no transparent colour";

    // The master shows the stamp; the pattern sprite itself is not drawn.
    const DWORD ground = EightBit() ? 5 : Pixel(10, 10, 10);
    Background(ground);
    ComposeAll();
    EXPECT_EQ(Back(110, 60), p);
    EXPECT_EQ(Back(101, 51), x);
    EXPECT_EQ(Back(210, 60), ground) << "right of the master";
    EXPECT_TRUE(Texts().empty());
}

TEST_P(MaskPattern, MovingThePatternPutsThePixelsBackAndStampsAgain) {
    ASSERT_EQ(Link(int(key)), 0);
    ASSERT_EQ(Status(spPosition, {1, 120, 50}), 0);
    EXPECT_EQ(VisualPixel(2, 105, 60), x) << "the old place has its pixels back";
    EXPECT_EQ(VisualPixel(2, 125, 60), p) << "stamped at the new place";
    EXPECT_EQ(VisualPixel(2, 121, 51), x) << "keyed over what lies there";
    EXPECT_EQ(VisualPixel(2, 145, 60), p);
    EXPECT_EQ(VisualPixel(3, 5, 5), x) << "saved from the new place";
    EXPECT_EQ(VisualPixel(3, 20, 5), g);
    // Moving the master changes neither virtual screen.
    ASSERT_EQ(Status(spPosition, {0, 7, 7}), 0);
    EXPECT_EQ(VisualPixel(2, 125, 60), p);
    EXPECT_EQ(VisualPixel(2, 105, 60), x);
}

TEST_P(MaskPattern, ThePatternScreensOwnTransparentColourIsPutBack) {
    const DWORD own = EightBit() ? 30 : Pixel(255, 0, 255);
    ASSERT_EQ(Status(vsMask, {3, int(own)}), 0);
    ASSERT_EQ(Link(int(key)), 0);
    EXPECT_EQ(Entry(3).m_bMask, 1);
    EXPECT_EQ(Entry(3).m_dwMaskColor, own);
    // Cleared earlier: no transparent colour, the stored value kept.
    ASSERT_EQ(Status(vsMask, {3, -1}), 0);
    ASSERT_EQ(Status(spPosition, {1, 130, 50}), 0);
    EXPECT_EQ(Entry(3).m_bMask, 0);
    EXPECT_EQ(Entry(3).m_dwMaskColor, own);
}

TEST_P(MaskPattern, ColourMinusOneStampsWithoutKey) {
    ASSERT_EQ(Link(-1), 0);
    EXPECT_EQ(VisualPixel(2, 101, 51), key);
    EXPECT_EQ(VisualPixel(2, 110, 60), p);
}

TEST_P(MaskPattern, RelinkingTakesTheOldStampBackFirst) {
    ASSERT_EQ(Link(int(key)), 0);
    ASSERT_EQ(Status(spEntry, {2, 3, 32, 0, 32, 32, 1}), 0);
    ASSERT_EQ(Status(spPosition, {2, 20, 20}), 0);
    ASSERT_EQ(Status(spMaskPattern, {2, 0, int(key), 0, 0, 32, 32}), 0);
    EXPECT_EQ(VisualPixel(2, 110, 60), x) << "the first stamp is gone";
    EXPECT_EQ(VisualPixel(2, 30, 30), p) << "the new one is there";
    EXPECT_EQ(Record(0).m_pPattern, &Record(2));
}

TEST_P(MaskPattern, BadIndicesReportBothAndChangeNeither) {
    struct Case {
        int pattern, master;
        std::vector<int> reports;
    } cases[] = {
        {9, 0, {kOut, kNot}},
        {1, 9, {kOut, kNot}},
        {8, 7, {kOut, kNot, kOut, kNot}},
        {3, 0, {kNot}},
        {3, 4, {kNot, kNot}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Status(spMaskPattern, {c.pattern, c.master, int(key), 0, 0, 32, 32}), 1);
        EXPECT_EQ(Texts(), Reports(kCatSprite, c.reports));
    }
    EXPECT_EQ(Record(0).m_pPattern, nullptr);
    EXPECT_EQ(Record(1).m_pPattern, nullptr);
    EXPECT_EQ(VisualPixel(2, 110, 60), x);
}

TEST_P(MaskPattern, ALinkToADeletedSlotCopiesNothing) {
    ASSERT_EQ(Link(int(key)), 0);
    // The master goes: the pattern sprite still names its slot and stays undrawn.
    ASSERT_EQ(Status(spDelete, {0}), 0);
    EXPECT_EQ(Record(1).m_pPattern, &Record(0));
    ASSERT_EQ(Status(spPosition, {1, 150, 60}), 0);
    EXPECT_EQ(VisualPixel(2, 110, 60), p) << "nothing restored into a screen no live sprite links";
    EXPECT_EQ(VisualPixel(3, 5, 5), x) << "nothing saved";
    ComposeAll();
    EXPECT_NE(Back(160, 70), p) << "the pattern sprite still holds its link and is not drawn";
    // A new sprite in the master's slot holds no link of its own: moving the
    // pattern sprite still copies nothing.
    ASSERT_EQ(Status(spEntry, {0, 2, 0, 0, 200, 100, 1}), 0);
    ASSERT_EQ(Status(spPosition, {1, 10, 10}), 0);
    EXPECT_EQ(VisualPixel(2, 15, 15), g);

    // The pattern sprite goes: the master keeps the link, and its copies find a free slot.
    ASSERT_EQ(Link(int(key)), 0);
    ASSERT_EQ(Status(spDelete, {1}), 0);
    EXPECT_EQ(Record(0).m_pPattern, &Record(1));
    ASSERT_EQ(Status(spMaskPattern, {2, 0, int(key), 0, 0, 32, 32}), 1) << "slot 2 is free";
    Texts();
    // A new sprite in the pattern's slot takes the old one's place in the master's link.
    ASSERT_EQ(Status(spEntry, {1, 3, 32, 0, 32, 32, 1}), 0);
    ASSERT_EQ(Status(spPosition, {1, 10, 10}), 0);
    EXPECT_EQ(VisualPixel(2, 15, 15), p) << "the new sprite holds no link: moving it copies nothing";
    ASSERT_EQ(Status(spEntry, {2, 3, 32, 0, 32, 32, 1}), 0);
    ASSERT_EQ(Status(spPosition, {2, 60, 60}), 0);
    ASSERT_EQ(Status(spMaskPattern, {2, 0, int(key), 0, 0, 32, 32}), 0);
    EXPECT_EQ(VisualPixel(2, 15, 15), g) << "the old stamp was taken back from under the new sprite's place";
    EXPECT_EQ(VisualPixel(2, 70, 70), p);
    EXPECT_TRUE(Texts().empty());
}

TEST_P(MaskPattern, ReleasingThePlaneLeavesNoLinkBehind) {
    ASSERT_EQ(Link(int(key)), 0);
    ASSERT_EQ(Status(spCreate, {6}), 0);
    ASSERT_EQ(Status(spEntry, {1, 3, 32, 0, 32, 32, 1}), 0);
    EXPECT_EQ(Record(0).m_pPattern, nullptr);
    EXPECT_EQ(Record(1).m_pPattern, nullptr);
    ASSERT_EQ(Status(spPosition, {1, 0, 0}), 0);
    ComposeAll();
    EXPECT_EQ(Back(20, 10), p) << "an ordinary sprite again";
}

INSTANTIATE_TEST_SUITE_P(Depths, MaskPattern, ::testing::ValuesIn(kAllDepths), DepthName);

}  // namespace
}  // namespace kgrtest
