// The frame animations: records handled one per update, waits timed on the
// clock, cells drawn keyed at their place, the presented area widened, and
// what a slot keeps from its previous animation.
#include <gtest/gtest.h>

#include "animation/pseudo_random.h"
#include "animation_fixture.h"

namespace kgrtest {
namespace {

class AnimationUpdate : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        if (HasFatalFailure()) return;
        MakeCells(1);
        FillBack(kBack);
    }
    // Slot anim entered from virtual screen 1, placed and played.
    void Play(int anim, const std::string& file, int x, int y, int loop) {
        ASSERT_EQ(Status(anmEntry, {anim, 1, file}), 0);
        ASSERT_EQ(Status(anmPosition, {anim, x, y}), 0);
        ASSERT_EQ(Status(anmLoop, {anim, loop}), 0);
        ASSERT_EQ(Status(anmPlay, {anim}), 0);
        ASSERT_EQ(Texts(), std::vector<std::string>{});
    }
};

// (1, cell 0), (2, 500 ms), (1, cell 1) on 96 pixels: cell 0 at (10, 20),
// then the wait, cell 0 once more when it is due, cell 1, and round again.
TEST_F(AnimationUpdate, ShowWaitShowLoopsOneRecordPerUpdate) {
    Play(0, WriteFile("walk.anm", 32, 32, {{1, 0}, {2, 500}, {1, 1}}), 10, 20, 1);
    const RECT cell{10, 20, 42, 52};
    EXPECT_EQ(Update(), cell) << "cell 0 drawn and its rectangle returned";
    EXPECT_EQ(CellAt(10, 20), kCellColour[0]);
    EXPECT_EQ(BackPixel(10, 20), kBack) << "keyed on the transparent colour";
    EXPECT_EQ(Slot(0).m_nFrame, 1);
    EXPECT_EQ(Slot(0).m_dwFrameTime, 500u);

    FillBack(kBack);
    Advance(250);
    EXPECT_EQ(Update(), (RECT{0, 0, 0, 0})) << "waiting over an empty area: nothing";
    EXPECT_EQ(CellAt(10, 20), kBack);
    EXPECT_EQ(Update(RECT{0, 0, 5, 5}), (RECT{0, 0, 42, 52})) << "an area that does not meet it: not drawn, but widened";
    EXPECT_EQ(CellAt(10, 20), kBack);
    EXPECT_EQ(Update(RECT{0, 0, 11, 21}), (RECT{0, 0, 42, 52})) << "an area that meets it: drawn again";
    EXPECT_EQ(CellAt(10, 20), kCellColour[0]);
    EXPECT_EQ(Slot(0).m_nFrame, 1);

    FillBack(kBack);
    Advance(250 + kSlack);
    EXPECT_EQ(Update(), cell) << "due: cell 0 once more";
    EXPECT_EQ(CellAt(10, 20), kCellColour[0]);
    EXPECT_EQ(Slot(0).m_nFrame, 2);
    EXPECT_EQ(Update(), cell);
    EXPECT_EQ(CellAt(10, 20), kCellColour[1]) << "then cell 1";
    EXPECT_EQ(Slot(0).m_nFrame, 0);
    EXPECT_EQ(Update(), cell);
    EXPECT_EQ(CellAt(10, 20), kCellColour[0]) << "round again";
    EXPECT_EQ(Slot(0).m_nFrame, 1);
    EXPECT_EQ(Call(anmIsPlay, {0}), (Outcome{0, 1}));
}

// Due means the clock has reached frame start + duration: a wait of 500 ms is
// not over at 499 ms and over at 500 (the due check reads the clock once).
TEST_F(AnimationUpdate, AWaitIsDueExactlyWhenItsTimeHasPassed) {
    Play(0, WriteFile("walk.anm", 32, 32, {{1, 0}, {2, 500}, {1, 1}}), 0, 0, 1);
    Update();
    const DWORD start = Slot(0).m_dwFrameStart;
    SetNow(start + 499);
    Update();
    EXPECT_EQ(Slot(0).m_nFrame, 1) << "499 ms into a 500 ms wait";
    EXPECT_EQ(Update(), (RECT{0, 0, 32, 32})) << "the next read is 500 ms in: due";
    EXPECT_EQ(Slot(0).m_nFrame, 2);
}

TEST_F(AnimationUpdate, WithoutLoopStopsOnFrameZeroAndPlayStartsAgain) {
    Play(0, WriteFile("walk.anm", 32, 32, {{1, 0}, {2, 500}, {1, 1}}), 0, 0, 0);
    Update();
    Advance(500 + kSlack);
    Update();
    Update();
    EXPECT_EQ(CellAt(0, 0), kCellColour[1]);
    EXPECT_EQ(Slot(0).m_nFrame, 0);
    EXPECT_EQ(Slot(0).m_nState, kAnimStopped);
    EXPECT_EQ(Call(anmIsPlay, {0}), (Outcome{0, 0}));
    FillBack(kBack);
    EXPECT_EQ(Update(RECT{0, 0, 320, 240}), (RECT{0, 0, 320, 240})) << "a stopped animation is not drawn";
    EXPECT_EQ(CellAt(0, 0), kBack);
    ASSERT_EQ(Status(anmPlay, {0}), 0);
    Update();
    EXPECT_EQ(CellAt(0, 0), kCellColour[0]);
    EXPECT_EQ(Slot(0).m_nFrame, 1);
}

TEST_F(AnimationUpdate, PausedInAWaitDrawsTheCellAgainAndNeverMoves) {
    Play(0, WriteFile("walk.anm", 32, 32, {{1, 0}, {2, 500}, {1, 1}}), 0, 0, 1);
    Update();
    ASSERT_EQ(Status(anmPause, {0}), 0);
    EXPECT_EQ(Call(anmIsPlay, {0}), (Outcome{0, 0}));
    Advance(600);
    for (int i = 0; i < 3; ++i) {
        FillBack(kBack);
        EXPECT_EQ(Update(), (RECT{0, 0, 32, 32})) << "update " << i;
        EXPECT_EQ(CellAt(0, 0), kCellColour[0]);
        EXPECT_EQ(Slot(0).m_nFrame, 1);
    }
    ASSERT_EQ(Status(anmPlay, {0}), 0);
    EXPECT_EQ(Slot(0).m_nFrame, 1) << "play from a pause does not rewind";
    Update();
    EXPECT_EQ(Slot(0).m_nFrame, 2) << "resumed with the next record";
    Update();
    EXPECT_EQ(CellAt(0, 0), kCellColour[1]);
}

TEST_F(AnimationUpdate, PauseFromStoppedDrawsWithoutAdvancing) {
    Play(0, WriteFile("two.anm", 32, 32, {{1, 2}, {1, 3}}), 0, 0, 1);
    ASSERT_EQ(Status(anmStop, {0}), 0);
    ASSERT_EQ(Status(anmPause, {0}), 0);
    Update();
    Update();
    EXPECT_EQ(CellAt(0, 0), kCellColour[2]);
    EXPECT_EQ(Slot(0).m_nFrame, 0);
}

TEST_F(AnimationUpdate, CellsAreTakenRowByRowAndDrawnAtZeroWithoutPosition) {
    ASSERT_EQ(Status(anmEntry, {0, 1, WriteFile("c4.anm", 32, 32, {{1, 4}})}), 0);
    ASSERT_EQ(Status(anmPlay, {0}), 0);
    EXPECT_EQ(Update(), (RECT{0, 0, 32, 32}));
    EXPECT_EQ(CellAt(0, 0), kCellColour[4]) << "cell 4 of 3 columns is (32, 32, 64, 64)";
    EXPECT_EQ(Slot(0).m_nColumns, 3);
}

TEST_F(AnimationUpdate, RandomWaitDrawsFromTheSharedSequence) {
    Play(0, WriteFile("r.anm", 32, 32, {{1, 0}, {3, 100, 50}}), 0, 0, 1);
    std::uint32_t state = PseudoRandomState();
    const int r = PseudoRandomAfter(state);
    Update();
    EXPECT_EQ(Slot(0).m_dwFrameTime, 100u + std::uint32_t(r % 150));
    EXPECT_EQ(PseudoRandomState(), state) << "one draw per random record";
}

TEST_F(AnimationUpdate, EachAnimationWidensTheAreaForTheNext) {
    const std::string wait = WriteFile("w.anm", 32, 32, {{2, 100000}});
    const std::string show = WriteFile("s.anm", 32, 32, {{1, 0}, {2, 100000}});
    // Slot 0 waits at (100, 100) and comes first: it sees the area still empty.
    Play(0, wait, 100, 100, 1);
    Play(1, show, 40, 40, 1);
    Play(2, wait, 60, 60, 1);  // meets the area slot 1 added
    Play(3, wait, 200, 200, 1);  // meets nothing, yet is counted in
    Update();  // first update: every wait is due at once (frame time 0 after an entry)
    FillBack(kBack);
    Slot(1).m_nFrame = 0;
    const RECT got = Update();
    // Slot 1's cell, slot 2 which meets it, and slot 3's rectangle: a waiting
    // animation outside a non-empty area is not drawn but still widens it.
    EXPECT_EQ(got, (RECT{40, 40, 232, 232}));
    EXPECT_EQ(CellAt(60, 60), kCellColour[0]) << "slot 2 drawn";
    EXPECT_EQ(CellAt(100, 100), kBack) << "slot 0 saw the area empty";
    EXPECT_EQ(BackPixel(200 + 16, 200 + 16), kBack) << "slot 3 meets nothing";
}

TEST_F(AnimationUpdate, WithoutASurfaceNothingIsDrawnAndTheRectangleStays) {
    Play(0, WriteFile("s.anm", 32, 32, {{1, 0}}), 0, 0, 1);
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(Anims().UpdateOn(r, nullptr), 0);
    EXPECT_EQ(r, (RECT{1, 2, 3, 4}));
    EXPECT_EQ(Slot(0).m_nFrame, 0);
}

// The due time is start + duration, wrapping, compared as plain unsigned
// numbers: a wait whose end wraps past 2^32 is due at once.
TEST_F(AnimationUpdate, TheDueTimeWrapsWithTheClock) {
    Play(0, WriteFile("w.anm", 32, 32, {{1, 0}, {2, 200}, {1, 1}}), 0, 0, 1);
    SetNow(0xFFFFF000u);
    Update();
    ASSERT_EQ(Slot(0).m_nFrame, 1);
    Advance(100);
    Update(RECT{0, 0, 1, 1});
    EXPECT_EQ(Slot(0).m_nFrame, 1) << "not due before the wrap";
    Advance(100 + kSlack);
    Update();
    EXPECT_EQ(Slot(0).m_nFrame, 2) << "due";
    Update();
    SetNow(0xFFFFFF80u);
    Update();  // cell 0, the wait starts 128 ms before the wrap and ends 72 ms after it
    ASSERT_EQ(Slot(0).m_nFrame, 1);
    Update(RECT{0, 0, 1, 1});
    EXPECT_EQ(Slot(0).m_nFrame, 2) << "its end wrapped below the clock: due at once";
    SetNow(1000);
}

TEST_F(AnimationUpdate, ASlotKeepsLoopShownCellAndFrameStartAcrossDeleteAndEntry) {
    Play(0, WriteFile("a.anm", 32, 32, {{1, 3}, {2, 100000}}), 0, 0, 1);
    Update();
    const DWORD start = Slot(0).m_dwFrameStart;
    ASSERT_EQ(Status(anmDelete, {0}), 0);
    FillBack(kBack);
    EXPECT_EQ(Update(RECT{0, 0, 320, 240}), (RECT{0, 0, 320, 240})) << "a free slot is not updated";
    EXPECT_EQ(CellAt(0, 0), kBack);
    ASSERT_EQ(Status(anmEntry, {0, 1, WriteFile("b.anm", 32, 32, {{2, 100000}, {2, 100000}, {1, 0}})}), 0);
    EXPECT_EQ(Slot(0).m_bLoop, 1);
    EXPECT_EQ(Slot(0).m_dwFrameStart, start);
    EXPECT_EQ(Slot(0).m_Shown.nValue, 3);
    EXPECT_EQ(Slot(0).m_nState, kAnimStopped);
    EXPECT_EQ(Slot(0).m_rcScreen, (RECT{0, 0, 32, 32})) << "an entry places the cell at (0, 0)";
    ASSERT_EQ(Status(anmPlay, {0}), 0);
    Update();
    EXPECT_EQ(CellAt(0, 0), kCellColour[3]) << "the first wait draws the last cell shown in the slot";
}

TEST_F(AnimationUpdate, FilesWithoutRecordsOrWithStrangeRecordsDrawNothingHarmful) {
    struct Case {
        const char* what;
        std::vector<Rec> recs;
    } cases[] = {
        {"no records", {}},
        {"unknown kinds", {{0, 1}, {9, 9}, {-1, 0}}},
        {"cells outside the screen", {{1, 6}, {1, -1}, {1, INT32_MAX}, {1, INT32_MIN}}},
        {"random waits of range 0", {{3, 0, 0}, {3, 7, -7}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Status(anmEntry, {5, 1, WriteFile("x.anm", 32, 32, c.recs)}), 0) << c.what;
        ASSERT_EQ(Status(anmLoop, {5, 1}), 0);
        ASSERT_EQ(Status(anmPlay, {5}), 0);
        FillBack(kBack);
        for (int i = 0; i < 8; ++i) Update(RECT{0, 0, 320, 240});
        EXPECT_EQ(CellAt(0, 0), kBack) << c.what;
        EXPECT_EQ(Texts(), std::vector<std::string>{}) << c.what;
        ASSERT_EQ(Status(anmDelete, {5}), 0);
    }
}

}  // namespace
}  // namespace kgrtest
