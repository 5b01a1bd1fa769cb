// Sprite planes and records: the plane check, table creation and release,
// entering and deleting sprites with their reports, and what is marked for
// the next composition.
#include <array>
#include <climits>

#include <gtest/gtest.h>

#include "sprite_test_fixture.h"

namespace kgrtest {
namespace {

std::array<LONG, 4> R(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
// Builds the expected side from the four edges, so both sides of a comparison have the same type.
std::array<LONG, 4> R(LONG l, LONG t, LONG r, LONG b) { return {l, t, r, b}; }

constexpr int kOut = kMsgIndexOutOfRange, kNot = kMsgNotValid;

// The selection stores any number and the functions check it when they are used, so a wrong plane
// shows up at the next call and not at spCurrent.
TEST_F(SpriteTest, PlaneOutsideTheThreeFailsEveryFunctionButTheSelection) {
    PlaneWith(4, {0});
    ASSERT_EQ(Status(spCurrent, {5}), 0);
    EXPECT_EQ(Call(spGetCurrent, {}).result, 5);
    struct Case {
        const char* name;
        ScriptFunction function;
        std::vector<ScriptArg> args;
        // The result set on failure, empty where the function sets none. Functions that answer
        // with an index or a position use -1, as 0 is a valid answer there; the others use 0.
        std::optional<int> failure;
    } cases[] = {
        {"spCreate", spCreate, {4}, {}},          {"spRelease", spRelease, {}, {}},
        {"spEntry", spEntry, {1, 1, 0, 0, 8, 8, 1}, {}}, {"spEntryChip", spEntryChip, {1, 1, 0, 1}, {}},
        {"spDelete", spDelete, {0}, {}},          {"spIsExist", spIsExist, {0}, 0},
        {"spGetVisualStock", spGetVisualStock, {0}, -1}, {"spClip", spClip, {0, 0, 1, 1}, {}},
        {"spTop", spTop, {0}, {}},                {"spInsert", spInsert, {0, 0}, {}},
        {"spGetZOrder", spGetZOrder, {0}, -1},    {"spPosition", spPosition, {0, 1, 1}, {}},
        {"spGetPositionX", spGetPositionX, {0}, 0}, {"spGetWidth", spGetWidth, {0}, 0},
        {"spShow", spShow, {0, 1}, {}},           {"spIsShow", spIsShow, {0}, 0},
        {"spShowAll", spShowAll, {1}, {}},        {"spShowZone", spShowZone, {0}, {}},
        {"spSearch", spSearch, {1, 1, 0}, -1},    {"spChip", spChip, {0, 0}, {}},
        {"spGetChip", spGetChip, {0}, 0},
    };
    // 3 is the first number past the last plane, 2.
    for (int plane : {5, -1, 3}) {
        ASSERT_EQ(Status(spCurrent, {plane}), 0);
        for (const Case& c : cases) {
            Outcome out = Call(c.function, c.args);
            EXPECT_EQ(out.status, 1) << c.name;
            EXPECT_EQ(out.result, c.failure) << c.name;
            // Just one report for each call, whatever its other arguments are: the plane is
            // checked first and ends the call.
            EXPECT_EQ(Texts(), Sprite({kOut})) << c.name << " on plane " << plane;
        }
    }
    // The sprite entered before the loop is still there, and the plane's flag is still 1 although
    // spShowZone was called with 0.
    EXPECT_EQ(Order(), std::vector{0});
    EXPECT_EQ(Plane().m_bShow, 1);
    ASSERT_EQ(Status(spCurrent, {2}), 0);
    EXPECT_EQ(Status(spCreate, {1}), 0);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SpriteTest, CreateSizesTheTableAndRefusesCountsItCannotHold) {
    ASSERT_EQ(Status(spCurrent, {1}), 0);
    // A table of no records is a valid plane. Any index is then out of range, as the query below
    // reports.
    EXPECT_EQ(Status(spCreate, {0}), 0);
    EXPECT_EQ(Plane(1).m_nCount, 0);
    EXPECT_EQ(Plane(1).m_bShow, 1);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Call(spIsExist, {0}).result, 0);
    EXPECT_EQ(Texts(), Sprite({kOut}));

    // A record holds two rectangles of 16 bytes each, so 1 << 28 of them need at least 2^33 bytes,
    // more than a 32-bit size can hold. The count has to be refused before such a product wraps to
    // a small allocation.
    for (int count : {-1, INT_MIN, INT_MAX, 1 << 28, 40'000'000}) {
        // Made again for each count, so that a table is there to lose: the failed call must leave
        // the plane with no records and a null buffer, not with the old eight.
        ASSERT_EQ(Status(spCreate, {8}), 0);
        EXPECT_EQ(Status(spCreate, {count}), 1) << count;
        EXPECT_EQ(Texts(), Sprite({kMsgCreateFailed})) << count;
        EXPECT_EQ(Plane(1).m_nCount, 0) << count;
        EXPECT_EQ(Plane(1).m_lpBuffer, nullptr) << count;
    }
    // A plane without a table takes entries nowhere.
    MakeVisual(1, 8, 8, 0);
    EXPECT_EQ(Status(spEntry, {0, 1, 0, 0, 8, 8, 1}), 1);
    EXPECT_EQ(Texts(), Sprite({kOut}));
}

TEST_F(SpriteTest, CreateOverSpritesDeletesThemAndMarksTheShownOnes) {
    PlaneWith(8, {0, 1, 2});
    ASSERT_EQ(Status(spPosition, {1, 100, 50}), 0);
    ASSERT_EQ(Status(spPosition, {2, 200, 10}), 0);
    ASSERT_EQ(Status(spShow, {2, 0}), 0);
    Pending().Clear();
    ASSERT_EQ(Status(spCreate, {4}), 0);
    // Sprite 0 at (0, 0, 64, 48) joined with sprite 1 at (100, 50, 164, 98). Hidden sprite 2 would
    // have pushed the right edge to 264.
    EXPECT_EQ(R(TakePending()), R(0, 0, 164, 98));
    EXPECT_EQ(Order(), std::vector<int>{});
    for (int s = 0; s < 4; ++s) EXPECT_EQ(Call(spIsExist, {s}).result, 0);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SpriteTest, EntryShowsTheSourceAtTheOriginInFrontOfThePlane) {
    PlaneWith(4, {3});
    MakeVisual(2, 128, 128, 0);
    Texts();
    ASSERT_EQ(Status(spEntry, {0, 2, 32, 16, 64, 48, 1}), 0);
    const SpriteRecord& s = *Plane().At(0);
    // The source is given as left, top, width and height but stored as edges: 32 + 64 = 96 and 16
    // + 48 = 64.
    EXPECT_EQ(R(s.m_rcSource), R(32, 16, 96, 64));
    EXPECT_EQ(R(s.m_rcScreen), R(0, 0, 64, 48));
    EXPECT_EQ(s.m_bShow, 1);
    EXPECT_EQ(s.m_bMask, 1);
    // -1 means that the source was given as a rectangle and not as a chip.
    EXPECT_EQ(s.m_nChip, -1);
    EXPECT_EQ(s.m_nRenderType, 0);
    EXPECT_EQ(s.m_nRenderParam1, 100);
    EXPECT_EQ(s.m_pVisual, &Entry(2));
    // A new sprite goes in front, so it follows sprite 3 in the list, which runs from back to
    // front.
    EXPECT_EQ(Plane().m_pFront, &s);
    EXPECT_EQ(Order(), (std::vector{3, 0}));
    EXPECT_EQ(OrderFromFront(), Order());
    EXPECT_EQ(R(TakePending()), R(0, 0, 64, 48));
    EXPECT_EQ(Call(spGetVisualStock, {0}).result, 2);
    EXPECT_EQ(Call(spIsExist, {0}).result, 1);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(SpriteTest, EntryRefusalsReportInOrderAndChangeNothing) {
    PlaneWith(4, {0});
    MakeVisual(2, 16, 16, 0);
    // Each row has one bad argument. A bad sprite index is reported for the sprite, a bad virtual
    // screen for the stock, and an index in use gives a second report that the registration
    // failed. Index 4 and virtual screen 1024 are each the first past their table.
    struct Case {
        const char* name;
        std::vector<ScriptArg> args;
        std::vector<std::string> texts;
    } cases[] = {
        {"sprite in use", {0, 2, 0, 0, 8, 8, 0}, Sprite({kMsgIndexInUse, kMsgRegisterFailed})},
        {"sprite outside", {4, 2, 0, 0, 8, 8, 0}, Sprite({kOut})},
        {"negative sprite", {-1, 2, 0, 0, 8, 8, 0}, Sprite({kOut})},
        {"visual at the table size", {1, 1024, 0, 0, 8, 8, 0}, {StockReport(kOut), StockReport(kNot)}},
        {"negative visual", {1, -1, 0, 0, 8, 8, 0}, {StockReport(kOut), StockReport(kNot)}},
        {"empty visual", {1, 7, 0, 0, 8, 8, 0}, {StockReport(kNot)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Status(spEntry, c.args), 1) << c.name;
        EXPECT_EQ(Texts(), c.texts) << c.name;
        EXPECT_TRUE(Pending().IsEmpty()) << c.name;
    }
    EXPECT_EQ(Order(), std::vector{0});
    // The first row asked for virtual screen 2, so the sprite in use must still show number 1 with
    // its old source.
    EXPECT_EQ(Plane().At(0)->m_pVisual, &Entry(1));
    EXPECT_EQ(R(Plane().At(0)->m_rcSource), R(0, 0, 64, 48));
}

TEST_F(SpriteTest, EntryChipTakesTheChipRectangleOrReportsRegistration) {
    PlaneWith(4, {});
    MakeVisual(2, 100, 70, 0);
    // No chip size has been set yet. The stock stays silent and only the failed registration is
    // reported.
    EXPECT_EQ(Status(spEntryChip, {0, 2, 0, 1}), 1);
    EXPECT_EQ(Texts(), Sprite({kMsgRegisterFailed}));
    ASSERT_EQ(Status(vsChip, {2, 32, 32}), 0);
    // 100 x 70 holds three whole columns and two whole rows of 32 x 32, and the rest is left out.
    // That makes chips 0 to 5, so 6 fails, first in the stock and then in the registration.
    EXPECT_EQ(Status(spEntryChip, {0, 2, 6, 1}), 1);
    EXPECT_EQ(Texts(), (std::vector{StockReport(kMsgInvalidValue), SpriteReport(kMsgRegisterFailed)}));
    EXPECT_EQ(Status(spEntryChip, {9, 2, 0, 1}), 1);
    EXPECT_EQ(Texts(), Sprite({kOut}));
    EXPECT_EQ(Order(), std::vector<int>{});

    ASSERT_EQ(Status(spEntryChip, {1, 2, 4, 0}), 0);
    const SpriteRecord& s = *Plane().At(1);
    // Chip 4 is column 1 of row 1, counting three to a row, so it starts at (32, 32).
    EXPECT_EQ(R(s.m_rcSource), R(32, 32, 64, 64));
    EXPECT_EQ(R(s.m_rcScreen), R(0, 0, 32, 32));
    EXPECT_EQ(s.m_nChip, 4);
    EXPECT_EQ(s.m_bMask, 0);
    EXPECT_EQ(Call(spGetChip, {1}).result, 4);
    EXPECT_EQ(Status(spEntryChip, {1, 2, 0, 0}), 1);
    EXPECT_EQ(Texts(), Sprite({kMsgIndexInUse, kMsgRegisterFailed}));
}

TEST_F(SpriteTest, DeleteFreesTheRecordAndMarksOnlyAShownSprite) {
    PlaneWith(4, {0, 1, 2});
    ASSERT_EQ(Status(spPosition, {1, 10, 20}), 0);
    Pending().Clear();
    EXPECT_EQ(Status(spDelete, {1}), 0);
    // At (10, 20) with 64 x 48 the edges are 74 and 68.
    EXPECT_EQ(R(TakePending()), R(10, 20, 74, 68));
    EXPECT_EQ(Order(), (std::vector{0, 2}));
    EXPECT_EQ(OrderFromFront(), Order());
    // An index of -1 marks a free record; the record itself stays in the table.
    EXPECT_EQ(Plane().At(1)->m_nIndex, -1);

    ASSERT_EQ(Status(spShow, {2, 0}), 0);
    Pending().Clear();
    EXPECT_EQ(Status(spDelete, {2}), 0);
    EXPECT_TRUE(Pending().IsEmpty());
    // Deleting the front-most sprite must hand the front to the one behind it.
    EXPECT_EQ(Plane().m_pFront, Plane().At(0));

    EXPECT_EQ(Status(spDelete, {2}), 1);
    EXPECT_EQ(Texts(), Sprite({kNot}));
    EXPECT_EQ(Status(spDelete, {4}), 1);
    EXPECT_EQ(Texts(), Sprite({kOut, kNot}));
    EXPECT_EQ(Status(spDelete, {0}), 0);
    // With the last sprite gone both ends must be null, or the next entry would link to a free
    // record.
    EXPECT_EQ(Plane().m_pFront, nullptr);
    EXPECT_EQ(Plane().m_pBack, nullptr);
    // A freed slot takes a new sprite.
    EXPECT_EQ(Status(spEntry, {1, 1, 0, 0, 8, 8, 1}), 0);
    EXPECT_EQ(Order(), std::vector{1});
}

TEST_F(SpriteTest, QueriesOfThePlaneTable) {
    PlaneWith(4, {2});
    // This query ends with status 0 even for an index outside the table, though it reports it. A
    // free record inside the table answers 0 without a report.
    EXPECT_EQ(Call(spIsExist, {-1}).status, 0);
    EXPECT_EQ(Texts(), Sprite({kOut}));
    EXPECT_EQ(Call(spIsExist, {1}).result, 0);
    EXPECT_TRUE(Texts().empty());
    Outcome out = Call(spGetVisualStock, {4});
    EXPECT_EQ(out.status, 1);
    // -1 and not 0, as the answer is an index into the stock.
    EXPECT_EQ(out.result, -1);
    EXPECT_EQ(Texts(), Sprite({kOut, kNot}));
    out = Call(spGetVisualStock, {1});
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.result, -1);
    EXPECT_EQ(Texts(), Sprite({kNot}));
}

TEST_F(SpriteTest, ReleaseOfAPlaneWithFreeSlotsIsQuietAndMarksItsSprites) {
    // Of 1000 records only two are in use. Deleting a free one by spDelete gives a report, so a
    // release that did the same for each record would flood the list checked below.
    PlaneWith(1000, {500, 7});
    ASSERT_EQ(Status(spPosition, {7, 300, 200}), 0);
    Pending().Clear();
    EXPECT_EQ(Status(spRelease, {}), 0);
    EXPECT_TRUE(Texts().empty());
    // Sprite 7 reaches to (364, 248), but the mark is cut to the 320 x 240 view.
    EXPECT_EQ(R(TakePending()), R(0, 0, 320, 240));
    EXPECT_EQ(Plane().m_nCount, 0);
    EXPECT_EQ(Status(spDelete, {7}), 1);
    // The table is gone, so index 7, valid before, is now out of range.
    EXPECT_EQ(Texts(), Sprite({kOut, kNot}));
}

TEST_F(SpriteTest, ClipIsStoredAndTheSurfacesPutItBack) {
    PlaneWith(2, {0});
    EXPECT_EQ(Status(spClip, {10, 20, 30, 40}), 0);
    // The clip is given as left, top, width and height and kept as edges: 10 + 30 = 40 and 20 + 40
    // = 60. Setting it marks nothing.
    EXPECT_EQ(R(Plane().m_rcClip), R(10, 20, 40, 60));
    EXPECT_TRUE(Pending().IsEmpty());
    EXPECT_EQ(Status(spClip, {INT_MAX, 0, 10, 10}), 0);  // wraps, no overflow
    ASSERT_EQ(System().AttachSurfaces(), 1);
    // Attaching the surfaces sets the clip to the whole view again, so a clip set earlier has to
    // be set once more afterwards.
    EXPECT_EQ(R(Plane().m_rcClip), R(0, 0, 320, 240));
}

TEST_F(SpriteTest, ViewMadeAgainLeavesSpritesOnEmptiedEntriesOnly) {
    PlaneWith(4, {0, 1});
    ASSERT_EQ(Status(vsChip, {1, 16, 16}), 0);
    // Sprite 1 gets a chip while the chips exist, so the failing spChip after the view is remade
    // is due to the emptied entry.
    ASSERT_EQ(Status(spChip, {1, 2}), 0);
    OpenViewAgain();
    // The sprites stay; their virtual screen is empty and names no index.
    EXPECT_EQ(Order(), (std::vector{0, 1}));
    EXPECT_EQ(Call(spGetVisualStock, {0}).result, -1);
    EXPECT_EQ(Status(spChip, {1, 1}), 1);
    EXPECT_TRUE(Texts().empty());
    System().m_Compositor.InvalidateAll();
    // Composing must succeed while both sprites point at an entry with no image in it.
    EXPECT_EQ(System().ComposeDirty(), 1);
    EXPECT_EQ(System().RecomposeAll(), 1);
    // The pixel test finds no image to read and misses. The next check, by rectangle alone, still
    // hits sprite 1, the front-most.
    EXPECT_EQ(Call(spSearch, {5, 5, 1}).result, -1);
    EXPECT_EQ(Call(spSearch, {5, 5, 0}).result, 1);
    // A virtual screen made anew is shown by the sprite that names its slot.
    MakeVisual(1, 64, 48, 0x00123456);
    // A sprite holds the address of its stock entry and not the image, so filling slot 1 again is
    // enough for both sprites to work without being entered anew.
    EXPECT_EQ(Call(spGetVisualStock, {0}).result, 1);
    EXPECT_EQ(Call(spSearch, {5, 5, 1}).result, 1);
}

}  // namespace
}  // namespace kgrtest
