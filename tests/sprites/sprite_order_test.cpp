// Order, placement, visibility, chips and the hit test of the sprites of a plane.
#include <array>
#include <climits>

#include <gtest/gtest.h>

#include "imagestore/visual_stock_entry.h"
#include "sprite_test_fixture.h"

namespace kgrtest {
namespace {

// Flattens a RECT into an array, which gtest can compare and print element by element, so a failed
// check shows all four edges.
std::array<LONG, 4> R(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
std::array<LONG, 4> R(LONG l, LONG t, LONG r, LONG b) { return {l, t, r, b}; }

constexpr int kOut = kMsgIndexOutOfRange, kNot = kMsgNotValid;
// The numbers double as sprite index and as starting position: PlaneWith enters the sprites in the
// listed order, each in front of the one before. The third is spelt Rs because R is the helper
// above.
constexpr int P = 0, Q = 1, Rs = 2, T = 3;

// spNext moves a sprite one step toward the back and spPrevious one step toward the front.
// Positions count from the back, starting at 0, so Q ends at position 2 as the front-most of
// three.
TEST_F(SpriteTest, StepsTowardTheFrontAndBackSwapNeighbours) {
    PlaneWith(8, {P, Q, Rs});
    for (int s : {P, Q, Rs}) EXPECT_EQ(Call(spGetZOrder, {s}).result, s);
    EXPECT_EQ(Status(spNext, {Rs}), 0);
    EXPECT_EQ(Order(), (std::vector{P, Rs, Q}));
    EXPECT_EQ(Status(spPrevious, {P}), 0);
    EXPECT_EQ(Order(), (std::vector{Rs, P, Q}));
    // Both walks must give the same list. A swap that relinked m_pFront but forgot m_pBack would
    // pass the check on Order alone.
    EXPECT_EQ(OrderFromFront(), Order());
    EXPECT_EQ(Call(spGetZOrder, {Q}).result, 2);
    // No sprite behind the back-most, none in front of the front-most.
    Pending().Clear();
    // A step that has no neighbour to swap with returns 1, yet it reports nothing, marks nothing
    // and leaves the order as it was.
    EXPECT_EQ(Status(spNext, {Rs}), 1);
    EXPECT_EQ(Status(spPrevious, {Q}), 1);
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Pending().IsEmpty());
    EXPECT_EQ(Order(), (std::vector{Rs, P, Q}));
}

TEST_F(SpriteTest, TopAndBottomMoveToTheEndsAndTopAlwaysMarks) {
    PlaneWith(8, {P, Q, Rs});
    // Moving Rs away from the other two, which both sit at (0, 0), lets the marked rectangle tell
    // which sprite caused it.
    ASSERT_EQ(Status(spPosition, {Rs, 100, 100}), 0);
    Pending().Clear();
    // The two ends differ: spTop marks the sprite's rectangle even when the order does not change,
    // while spBottom on the back-most sprite leaves nothing pending.
    EXPECT_EQ(Status(spTop, {Rs}), 0);  // already at the front
    EXPECT_EQ(R(TakePending()), R(100, 100, 164, 148));
    EXPECT_EQ(Status(spBottom, {P}), 0);  // already at the back
    EXPECT_TRUE(Pending().IsEmpty());
    EXPECT_EQ(Status(spTop, {P}), 0);
    EXPECT_EQ(Order(), (std::vector{Q, Rs, P}));
    EXPECT_EQ(Status(spBottom, {Rs}), 0);
    EXPECT_EQ(Order(), (std::vector{Rs, Q, P}));
    EXPECT_EQ(OrderFromFront(), Order());
    // The pending region is one bounding box. P at (0, 0, 64, 48) and Rs at (100, 100, 164, 148)
    // were both marked since the last take, which joins to (0, 0, 164, 148).
    EXPECT_EQ(R(TakePending()), R(0, 0, 164, 148));
}

TEST_F(SpriteTest, InsertPutsTheSpriteBehindTheHolderOfThePosition) {
    struct Case {
        int sprite, position, status;
        std::vector<int> order;
    } cases[] = {
        {T, 1, 0, {P, T, Q, Rs}}, {P, 2, 0, {Q, P, Rs, T}}, {Q, 1, 0, {P, Q, Rs, T}},
        {Rs, 0, 0, {Rs, P, Q, T}}, {T, 3, 0, {P, Q, Rs, T}}, {P, -1, 1, {P, Q, Rs, T}},
        {P, 4, 1, {P, Q, Rs, T}}, {P, 99, 1, {P, Q, Rs, T}},
    };
    // The position refers to the order before the move. P to 2 finds Rs there and goes right
    // behind it, giving Q, P, Rs, T, so P itself ends at 1. Inserting a sprite at its own
    // position, as with Q to 1, succeeds and changes nothing.
    for (const Case& c : cases) {
        // The plane is built anew for each case, so every row of the table starts from P, Q, Rs,
        // T.
        PlaneWith(8, {P, Q, Rs, T});
        EXPECT_EQ(Status(spInsert, {c.sprite, c.position}), c.status) << c.sprite << " to " << c.position;
        EXPECT_EQ(Order(), c.order) << c.sprite << " to " << c.position;
        EXPECT_EQ(OrderFromFront(), c.order);
        EXPECT_TRUE(Texts().empty());
    }
    PlaneWith(8, {P, Q});
    // The plane has 8 records, so index 8 is out of range, while 5 is a proper index whose record
    // was never entered. The two get different messages.
    EXPECT_EQ(Status(spInsert, {8, 0}), 1);
    EXPECT_EQ(Texts(), Sprite({kOut}));
    EXPECT_EQ(Status(spInsert, {5, 0}), 1);
    EXPECT_EQ(Texts(), Sprite({kNot}));
    // Sprite 8 would be reported as out of range, but the silence shows that the position is
    // looked up first and a missing holder ends the call.
    EXPECT_EQ(Status(spInsert, {8, 2}), 1);  // no sprite at 2: nothing reported
    EXPECT_TRUE(Texts().empty());
    PlaneWith(8, {});
    EXPECT_EQ(Status(spInsert, {P, 0}), 1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SpriteTest, SpriteCheckFailuresOfTheQueriesAndMoves) {
    PlaneWith(4, {P});
    struct Case {
        const char* name;
        ScriptFunction function;
        std::vector<ScriptArg> rest;
        int status;
        std::optional<int> failure;
    } cases[] = {
        {"spTop", spTop, {}, 1, {}},
        {"spBottom", spBottom, {}, 1, {}},
        {"spNext", spNext, {}, 1, {}},
        {"spPrevious", spPrevious, {}, 1, {}},
        {"spGetZOrder", spGetZOrder, {}, 1, -1},
        {"spPosition", spPosition, {5, 5}, 1, {}},
        {"spGetPositionX", spGetPositionX, {}, 1, 0},
        {"spGetPositionY", spGetPositionY, {}, 1, 0},
        {"spGetWidth", spGetWidth, {}, 1, 0},
        {"spGetHeight", spGetHeight, {}, 1, 0},
        {"spShow", spShow, {1}, 1, {}},
        {"spIsShow", spIsShow, {}, 0, 0},
        {"spChip", spChip, {0}, 1, {}},
        {"spGetChip", spGetChip, {}, 1, 0},
    };
    // The failure field holds the script result expected beside the status; it is empty for
    // functions that give none. Note spIsShow, which returns status 0 and result 0 for a sprite
    // that does not exist.
    for (const Case& c : cases) {
        // With 4 records, 4 and -1 lie just outside the range and produce two reports each, out of
        // range and then not valid. Index 2 is in range but was not entered, so it gives the
        // second report alone.
        for (auto [sprite, texts] : {std::pair{4, Sprite({kOut, kNot})}, std::pair{-1, Sprite({kOut, kNot})},
                                     std::pair{2, Sprite({kNot})}}) {
            std::vector<ScriptArg> args{sprite};
            args.insert(args.end(), c.rest.begin(), c.rest.end());
            Outcome out = Call(c.function, args);
            EXPECT_EQ(out.status, c.status) << c.name << " " << sprite;
            EXPECT_EQ(out.result, c.failure) << c.name << " " << sprite;
            EXPECT_EQ(Texts(), texts) << c.name << " " << sprite;
        }
    }
    // None of the failed calls may have marked anything, including the moves and spShow.
    EXPECT_TRUE(Pending().IsEmpty());
}

TEST_F(SpriteTest, PositionMarksBothRectanglesOfAShownSpriteOnly) {
    PlaneWith(4, {P, Q});
    // The old place (0, 0, 64, 48) has to be repainted as well as the new one (100, 20, 164, 68);
    // together they span (0, 0, 164, 68).
    EXPECT_EQ(Status(spPosition, {P, 100, 20}), 0);
    EXPECT_EQ(R(TakePending()), R(0, 0, 164, 68));
    EXPECT_EQ(R(Plane().At(P)->m_rcScreen), R(100, 20, 164, 68));
    ASSERT_EQ(Status(spShow, {Q, 0}), 0);
    Pending().Clear();
    // A hidden sprite still takes the new position, but there is nothing on screen to repaint.
    EXPECT_EQ(Status(spPosition, {Q, 200, 100}), 0);
    EXPECT_TRUE(Pending().IsEmpty());
    EXPECT_EQ(Call(spGetPositionX, {Q}).result, 200);

    EXPECT_EQ(Status(spPosition, {P, -5, -7}), 0);
    Outcome x = Call(spGetPositionX, {P}), y = Call(spGetPositionY, {P});
    EXPECT_EQ(x.status, 0);
    EXPECT_EQ(x.result, -5);
    EXPECT_EQ(y.result, -7);
    EXPECT_EQ(Call(spGetWidth, {P}).result, 64);
    EXPECT_EQ(Call(spGetHeight, {P}).result, 48);
    // At the end of the int range the rectangle wraps instead of overflowing.
    EXPECT_EQ(Status(spPosition, {P, INT_MAX, INT_MAX}), 0);
    EXPECT_EQ(Call(spGetPositionX, {P}).result, INT_MAX);
    // The right edge has wrapped past INT_MAX, and taking the left edge from it wraps back, so the
    // difference is still 64.
    EXPECT_EQ(Call(spGetWidth, {P}).result, 64);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SpriteTest, NegativeExtentsAreFailuresWithoutAReport) {
    PlaneWith(4, {});
    MakeVisual(2, 32, 32, 0);
    // The entry accepts a width of -4. The failure shows up later, when the width is asked for,
    // and the height of the same sprite is still answered.
    ASSERT_EQ(Status(spEntry, {0, 2, 10, 10, -4, 6, 1}), 0);
    Outcome w = Call(spGetWidth, {0}), h = Call(spGetHeight, {0});
    EXPECT_EQ(w.status, 1);
    EXPECT_EQ(w.result, 0);
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.result, 6);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SpriteTest, ShowStoresTheValueAndShowAllAndShowZoneActOnThePlane) {
    PlaneWith(8, {P, Q, Rs});
    ASSERT_EQ(Status(spPosition, {Rs, 200, 100}), 0);
    Pending().Clear();
    // The value is kept as given, not reduced to 0 or 1, so spIsShow returns 7.
    EXPECT_EQ(Status(spShow, {Q, 7}), 0);
    EXPECT_EQ(Call(spIsShow, {Q}).result, 7);
    EXPECT_EQ(R(TakePending()), R(0, 0, 64, 48));
    EXPECT_EQ(Status(spShow, {Q, 0}), 0);
    EXPECT_EQ(R(TakePending()), R(0, 0, 64, 48));  // marked while hidden too

    EXPECT_EQ(Status(spShowAll, {0}), 0);
    // Hiding all three marks the box around them: P and Q at the origin and Rs up to (264, 148).
    EXPECT_EQ(R(TakePending()), R(0, 0, 264, 148));
    for (int s : {P, Q, Rs}) EXPECT_EQ(Call(spIsShow, {s}).result, 0);
    EXPECT_EQ(Status(spShowAll, {3}), 0);
    for (int s : {P, Q, Rs}) EXPECT_EQ(Call(spIsShow, {s}).result, 3);
    Pending().Clear();

    // This writes the plane's own flag. The sprites keep the 3 they were given, and nothing is
    // marked.
    EXPECT_EQ(Status(spShowZone, {0}), 0);
    EXPECT_EQ(Plane().m_bShow, 0);
    EXPECT_TRUE(Pending().IsEmpty());
    // The hit test does not look at the plane's flag.
    EXPECT_EQ(Call(spSearch, {210, 110, 0}).result, Rs);
    EXPECT_TRUE(Texts().empty());
}

// Virtual screen 2: 64 x 32, key colour 0x000000FF everywhere but an opaque
// red square (8, 8)-(24, 24) and the right half (32..64) opaque green.
class SpriteSearchTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        // A failed ASSERT leaves just the function it stands in, so the base SetUp can return here
        // without a usable view.
        if (HasFatalFailure()) return;
        PlaneWith(8, {});
        MakeVisual(2, 64, 32, 0x000000FF);
        // DrawBox takes a COLORREF, the key is a pixel value. RGB(255, 0, 0) has the same number
        // as the key, 0x000000FF, but becomes the pixel 0x00FF0000, so the square stays opaque.
        ASSERT_EQ(Entry(2).DrawBox(RECT{8, 8, 24, 24}, RGB(255, 0, 0), 1), 1);
        ASSERT_EQ(Entry(2).DrawBox(RECT{32, 0, 64, 32}, RGB(0, 255, 0), 1), 1);
        ASSERT_EQ(Status(vsMask, {2, 0x000000FF}), 0);
        Texts();
    }
};

TEST_F(SpriteSearchTest, FrontMostShownSpriteIsHitAndTransparencyFallsThrough) {
    ASSERT_EQ(Status(spEntry, {P, 2, 32, 0, 32, 32, 1}), 0);  // all green
    ASSERT_EQ(Status(spEntry, {Q, 2, 0, 0, 32, 32, 0}), 0);   // key with a red square, in front
    struct Case {
        int x, y, test, hit;
    } cases[] = {
        {2, 2, 0, Q},   {2, 2, 1, P},    {10, 10, 1, Q}, {31, 31, 1, P},
        {32, 0, 0, -1}, {0, 32, 1, -1},  {-1, 0, 0, -1}, {8, 23, 1, Q},
    };
    // Both sprites cover (0, 0, 32, 32). At (2, 2) the front one, Q, holds the key colour, so with
    // the pixel test the hit falls to P. Right and bottom edges are exclusive: (31, 31) hits, (32,
    // 0) does not. A miss is status 0 with result -1.
    for (const Case& c : cases) {
        Outcome out = Call(spSearch, {c.x, c.y, c.test});
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.result, c.hit) << c.x << "," << c.y << " test " << c.test;
    }
    ASSERT_EQ(Status(spShow, {Q, 0}), 0);
    EXPECT_EQ(Call(spSearch, {10, 10, 1}).result, P);
    ASSERT_EQ(Status(spShow, {P, 0}), 0);
    EXPECT_EQ(Call(spSearch, {10, 10, 0}).result, -1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SpriteSearchTest, ThePixelTestReadsTheChipUnderThePoint) {
    ASSERT_EQ(Status(vsChip, {2, 16, 16}), 0);
    // Chip 3 is (48, 0, 64, 16), opaque; chip 4 is (0, 16, 16, 32), which holds
    // part of the red square at (8..16, 16..24).
    ASSERT_EQ(Status(spEntryChip, {P, 2, 3, 1}), 0);
    ASSERT_EQ(Status(spPosition, {P, 10, 10}), 0);
    // The point lies (2, 5) inside the sprite, which reads (50, 5) in chip 3, a green pixel.
    EXPECT_EQ(Call(spSearch, {12, 15, 1}).result, P);
    ASSERT_EQ(Status(spChip, {P, 4}), 0);
    EXPECT_EQ(R(Plane().At(P)->m_rcSource), R(0, 16, 16, 32));
    EXPECT_EQ(Call(spSearch, {12, 15, 1}).result, -1);  // (2, 21): key colour
    EXPECT_EQ(Call(spSearch, {20, 15, 1}).result, P);   // (10, 21): red
    // A source partly off the virtual screen is never hit there.
    ASSERT_EQ(Status(spEntry, {Q, 2, 56, 0, 16, 16, 1}), 0);
    EXPECT_EQ(Call(spSearch, {2, 2, 1}).result, Q);
    // Q's source runs from x = 56 to 72 on a screen 64 wide. Point (2, 2) reads x = 58, but (12,
    // 2) would read x = 68, which does not exist. P starts at (10, 10) and covers neither point.
    EXPECT_EQ(Call(spSearch, {12, 2, 1}).result, -1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SpriteTest, ChipChangesTheSourceAndReportsItsFailures) {
    PlaneWith(4, {P});
    MakeVisual(2, 96, 32, 0);
    ASSERT_EQ(Status(spEntry, {Q, 2, 0, 0, 32, 32, 1}), 0);
    ASSERT_EQ(Status(spPosition, {Q, 50, 60}), 0);
    // No chip size is set yet, so the query fails. Its result 0 is also a chip number; the status
    // tells the two apart.
    Outcome out = Call(spGetChip, {Q});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.result, 0);
    Pending().Clear();
    // No chips on the virtual screen: marked all the same, no report.
    EXPECT_EQ(Status(spChip, {Q, 0}), 1);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(R(TakePending()), R(50, 60, 82, 92));
    ASSERT_EQ(Status(vsChip, {2, 32, 16}), 0);
    // Chips of 32 x 16 on 96 x 32 make three columns and two rows, numbered 0 to 5, so 6 is the
    // first bad one. The source stays as it was, yet the sprite is marked.
    EXPECT_EQ(Status(spChip, {Q, 6}), 1);
    EXPECT_EQ(Texts(), std::vector{StockReport(kMsgInvalidValue)});
    EXPECT_EQ(R(TakePending()), R(50, 60, 82, 92));
    EXPECT_EQ(R(Plane().At(Q)->m_rcSource), R(0, 0, 32, 32));
    EXPECT_EQ(Status(spChip, {Q, 2}), 0);
    EXPECT_EQ(Call(spGetChip, {Q}).result, 2);
    // The source takes the chip's size; the screen rectangle keeps its own.
    EXPECT_EQ(R(Plane().At(Q)->m_rcSource), R(64, 0, 96, 16));
    EXPECT_EQ(R(Plane().At(Q)->m_rcScreen), R(50, 60, 82, 92));
    EXPECT_EQ(R(TakePending()), R(50, 60, 82, 92));
}

TEST_F(SpriteTest, PlanesComposeInOrderInsideTheirClip) {
    // Plane 1 over plane 0: red at (0, 0) under a green 8 x 8 at (4, 4) of plane 1.
    MakeVisual(1, 16, 16, 0x00FF0000);
    MakeVisual(2, 8, 8, 0x0000FF00);
    for (int plane : {0, 1}) {
        ASSERT_EQ(Status(spCurrent, {plane}), 0);
        ASSERT_EQ(Status(spCreate, {2}), 0);
    }
    ASSERT_EQ(Status(spCurrent, {1}), 0);
    ASSERT_EQ(Status(spEntry, {0, 2, 0, 0, 8, 8, 1}), 0);
    ASSERT_EQ(Status(spPosition, {0, 4, 4}), 0);
    // The clip cuts plane 1 at x = 10. Its green sprite spans 4 to 12, so columns 10 and 11 show
    // the red of plane 0.
    ASSERT_EQ(Status(spClip, {0, 0, 10, 320}), 0);
    ASSERT_EQ(Status(spCurrent, {0}), 0);
    // This sprite is entered after the one on plane 1 and still lies under it: the plane number
    // decides, not the order of entry.
    ASSERT_EQ(Status(spEntry, {0, 1, 0, 0, 16, 16, 1}), 0);
    ASSERT_EQ(System().ComposeDirty(), 1);
    // The top byte of a 32-bit pixel carries no colour, so it is masked off before comparing.
    auto pixel = [&](int x, int y) { return BackValue(x, y) & 0x00FFFFFF; };
    EXPECT_EQ(pixel(2, 2), 0x00FF0000u);
    EXPECT_EQ(pixel(5, 5), 0x0000FF00u);
    EXPECT_EQ(pixel(11, 11), 0x00FF0000u);  // outside plane 1's clip
    EXPECT_EQ(pixel(20, 20), 0u);
}

}  // namespace
}  // namespace kgrtest
