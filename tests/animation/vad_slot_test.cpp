// The chip-animation slots: one record per tick, waits counted from the tick
// that moved onto them, the sprite's area marked for the next composition, and
// links that outlive their sprite.
#include <gtest/gtest.h>

#include <functional>

#include "animation/pseudo_random.h"
#include "animation/vad_slot.h"
#include "animation_fixture.h"
#include "sprites/sprite_plane.h"

namespace kgrtest {
namespace {

// Runs the chip-animation slots against a real sprite. The sprite starts on chip 2, which kFour
// never asks for, so a chip change made by a slot is visible.
class VadSlotTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        if (HasFatalFailure()) return;
        // Virtual screen 2: four 16 x 16 chips in a row; sprite 0 of plane 0 shows chip 2 at (50, 60).
        ASSERT_EQ(Status(vsCreate, {2, 64, 16}), 0);
        ASSERT_EQ(Status(vsChip, {2, 16, 16}), 0);
        ASSERT_EQ(Status(spCurrent, {0}), 0);
        ASSERT_EQ(Status(spCreate, {4}), 0);
        ASSERT_EQ(Status(spEntryChip, {0, 2, 2, 0}), 0);
        SpriteAt(0)->SetPosition(50, 60);
        // The result is dropped so that reports from the set-up do not turn up in a test's own
        // comparison.
        Texts();
    }
    VadSlot& Slot(int i) const { return System().m_VadSlots[i]; }
    SpriteRecord* SpriteAt(int i) const { return System().m_Compositor.m_Planes[0].At(i); }
    DirtyRegion& Pending() const { return System().m_Compositor.m_Pending; }
    // One idle tick of every slot; what it marked, and nothing pending afterwards.
    RECT Tick() {
        // Clearing first leaves the returned rectangle to this step alone. Sprite calls made since
        // the last tick may have marked areas too.
        Pending().Clear();
        StepVadSlots(System().m_VadSlots, kVadSlotCount, &System().m_Compositor, Pending());
        // An empty region becomes the zero rectangle whatever m_rcDirty holds, so a test can
        // compare every quiet tick with one value.
        RECT r = Pending().IsEmpty() ? RECT{0, 0, 0, 0} : Pending().m_rcDirty;
        Pending().Clear();
        return r;
    }
    // vadCreate has to come first, because it clears the sprite link, the loop flag and the
    // playing state of the slot. The other calls then set them, with play last.
    void Linked(int slot, const std::vector<Rec>& recs, int loop) {
        ASSERT_EQ(Status(vadCreate, {slot, WriteFile("v.anm", 8, 4, recs)}), 0);
        ASSERT_EQ(Status(vadSetSprite, {slot, 0}), 0);
        ASSERT_EQ(Status(vadLoop, {slot, loop}), 0);
        ASSERT_EQ(Status(vadPlay, {slot}), 0);
        ASSERT_EQ(Texts(), std::vector<std::string>{});
    }
    int Chip(int sprite = 0) const { return SpriteAt(sprite)->m_nChip; }
    // The sprite's position (50, 60) plus one 16 x 16 chip: right 50 + 16 = 66, bottom 60 + 16 =
    // 76.
    const RECT kSprite{50, 60, 66, 76};
};

// Kind 1 shows a chip and kind 2 waits: chip 0, 200 ms, chip 1, 200 ms.
const std::vector<Rec> kFour{{1, 0}, {2, 200}, {1, 1}, {2, 200}};

TEST_F(VadSlotTest, LoopingSequenceTickByTick) {
    Linked(0, kFour, 1);
    EXPECT_EQ(Tick(), kSprite) << "tick 1: chip 0, the wait starts";
    EXPECT_EQ(Chip(), 0);
    EXPECT_EQ(Slot(0).m_dwWait, 200u);
    Advance(100);
    EXPECT_EQ(Tick(), (RECT{0, 0, 0, 0})) << "waiting: nothing marked";
    Advance(100 + kSlack);
    // The tick that ends a wait only moves on to record 2. It marks the sprite although the chip
    // is still 0, and the new chip comes one tick later.
    EXPECT_EQ(Tick(), kSprite) << "the first tick 200 ms later moves on";
    EXPECT_EQ(Chip(), 0);
    EXPECT_EQ(Tick(), kSprite) << "the next shows chip 1";
    EXPECT_EQ(Chip(), 1);
    EXPECT_EQ(Tick(), (RECT{0, 0, 0, 0}));
    Advance(200 + kSlack);
    // The wait in record 3 ends here, and with the loop flag set the frame wraps from 3 to 0
    // instead of reaching 4.
    EXPECT_EQ(Tick(), kSprite);
    EXPECT_EQ(Slot(0).m_nFrame, 0) << "looped";
    Tick();
    EXPECT_EQ(Chip(), 0) << "chip 0 again";
    EXPECT_EQ(Slot(0).m_bPlaying, 1);
}

// The wait counts from the tick that moved onto it: not over 199 ms later,
// over at 200 (a step reads the clock once, first).
TEST_F(VadSlotTest, AWaitEndsExactlyWhenItsTimeHasPassed) {
    Linked(0, kFour, 1);
    Tick();
    const DWORD start = Slot(0).m_dwFrameStart;
    // The test clock moves on 1 ms with each read, so the next two ticks read start + 199 and
    // start + 200 without any Advance.
    SetNow(start + 199);
    EXPECT_EQ(Tick(), (RECT{0, 0, 0, 0}));
    EXPECT_EQ(Slot(0).m_nFrame, 1);
    EXPECT_EQ(Tick(), kSprite) << "the next read is 200 ms in";
    EXPECT_EQ(Slot(0).m_nFrame, 2);
    // The new start is the clock value of the tick that moved on, not the old start plus the wait.
    EXPECT_EQ(Slot(0).m_dwFrameStart, start + 200);
}

// The frame goes 0, 1, 2, 3 and then 4, one past the last of the four records. Play does not
// rewind it, so a finished slot stays where it is.
TEST_F(VadSlotTest, WithoutLoopStopsPastTheEndKeepingTheLastChip) {
    Linked(0, kFour, 0);
    Tick();
    Advance(200 + kSlack);
    Tick();
    Tick();
    Advance(200 + kSlack);
    EXPECT_EQ(Tick(), kSprite);
    EXPECT_EQ(Slot(0).m_bPlaying, 0);
    EXPECT_EQ(Slot(0).m_nFrame, 4) << "the frame stays past the last record";
    EXPECT_EQ(Chip(), 1);
    EXPECT_EQ(Call(vadIsPlay, {0}), (Outcome{0, 0}));
    ASSERT_EQ(Status(vadPlay, {0}), 0);
    EXPECT_EQ(Tick(), (RECT{0, 0, 0, 0})) << "played past the end: no record, nothing happens";
    EXPECT_EQ(Chip(), 1);
}

TEST_F(VadSlotTest, AWaitFirstPassesAtTheFirstTickAndRandomWaitsDrawOnce) {
    Linked(0, {{2, 5000}, {3, 100, 50}, {1, 3}}, 1);
    // The next draw is worked out on a local copy of the state, which moves on with it. The shared
    // state can match the copy after the tick only if the slot drew exactly once.
    std::uint32_t state = PseudoRandomState();
    const int r = PseudoRandomAfter(state);
    EXPECT_EQ(Tick(), kSprite) << "record 0 has wait 0 after vadCreate";
    EXPECT_EQ(Slot(0).m_nFrame, 1);
    // The modulus is the sum of both record values, 100 + 50 = 150, added to the first. A draw of
    // 310 gives 310 % 150 = 10 and a wait of 110 ms.
    EXPECT_EQ(Slot(0).m_dwWait, 100u + std::uint32_t(r % 150));
    EXPECT_EQ(PseudoRandomState(), state);
}

TEST_F(VadSlotTest, StopAndPlayResumeFromTheCurrentRecordWithTheWaitCountedFromPlay) {
    Linked(0, kFour, 1);
    Tick();
    ASSERT_EQ(Status(vadStop, {0}), 0);
    // Far longer than the 200 ms wait. If the time spent stopped counted, the first tick after
    // play would already move on.
    Advance(1000);
    EXPECT_EQ(Tick(), (RECT{0, 0, 0, 0}));
    ASSERT_EQ(Status(vadPlay, {0}), 0);
    EXPECT_EQ(Slot(0).m_nFrame, 1);
    Advance(100);
    EXPECT_EQ(Tick(), (RECT{0, 0, 0, 0})) << "the wait counts from the play";
    Advance(100 + kSlack);
    EXPECT_EQ(Tick(), kSprite);
}

TEST_F(VadSlotTest, ANewSpriteWhilePlayingGoesOnFromTheCurrentRecord) {
    ASSERT_EQ(Status(spEntryChip, {1, 2, 3, 0}), 0);
    Linked(0, kFour, 1);
    Tick();
    // The link changes while record 1 is waiting. The wait runs on, and its end leads to chip 1 on
    // sprite 1, while sprite 0 keeps the chip 0 it got from the first tick.
    ASSERT_EQ(Status(vadSetSprite, {0, 1}), 0);
    EXPECT_EQ(Call(vadGetSprite, {0}), (Outcome{0, 1}));
    Advance(200 + kSlack);
    Tick();
    Tick();
    EXPECT_EQ(Chip(1), 1);
    EXPECT_EQ(Chip(0), 0);
}

// The slot holds its sprite by plane and number: whatever happens to the
// record, the next step looks it up again and never reaches freed memory.
TEST_F(VadSlotTest, LinksOutliveTheirSpriteThePlaneAndTheVirtualScreen) {
    // Two show records and no wait, so each step asks for a chip at once.
    Linked(0, {{1, 0}, {1, 1}}, 1);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool driven;  // its chip changes
        bool marked;  // its area is marked: a record in use stays linked
    };
    // The cases run in this order on one slot, and each starts from what the one before left.
    // Sprite 0 must be entered again after a delete or a new plane, and virtual screen 2 goes last
    // because the earlier entries take their chips from it.
    const Case cases[] = {
        {"sprite deleted", [&] { ASSERT_EQ(Status(spDelete, {0}), 0); }, false, false},
        {"entered again at the number", [&] { ASSERT_EQ(Status(spEntryChip, {0, 2, 3, 0}), 0); }, true, true},
        {"plane released", [&] { ASSERT_EQ(Status(spRelease, {}), 0); }, false, false},
        {"plane re-created smaller", [&] { ASSERT_EQ(Status(spCreate, {0}), 0); }, false, false},
        {"plane re-created", [&] {
             ASSERT_EQ(Status(spCreate, {4}), 0);
             ASSERT_EQ(Status(spEntryChip, {0, 2, 3, 0}), 0);
         }, true, true},
        {"virtual screen released", [&] { ASSERT_EQ(Status(vsRelease, {2}), 0); }, false, true},
    };
    for (const Case& c : cases) {
        c.change();
        Texts();
        // Looked up only after the change, since the change may have removed the record. It can be
        // null or no longer in use.
        SpriteRecord* sprite = SpriteAt(0);
        const int before = sprite ? sprite->m_nChip : -9;
        // The two ticks ask for chips 0 and 1 in one order or the other, so a sprite entered again
        // with chip 3 ends on a different chip.
        RECT marked[2] = {Tick(), Tick()};
        const bool driven = sprite && sprite->InUse() && sprite->m_nChip != before;
        EXPECT_EQ(driven, c.driven) << c.what;
        EXPECT_EQ(!IsRectEmpty(&marked[0]) || !IsRectEmpty(&marked[1]), c.marked) << c.what;
        EXPECT_EQ(Texts(), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(Call(vadGetSprite, {0}), (Outcome{0, 0})) << c.what << ": the link stays";
    }
}

TEST_F(VadSlotTest, AChipTheScreenDoesNotHaveIsReportedThereAndTheSlotMovesOn) {
    // Virtual screen 2 has chips 0 to 3 only, so chip 9 is refused. The sprite keeps chip 2 from
    // the set-up, its area is marked all the same, and the next tick goes on to chip 3.
    Linked(0, {{1, 9}, {1, 3}}, 0);
    EXPECT_EQ(Tick(), kSprite);
    EXPECT_EQ(Texts(), std::vector<std::string>{Report(kCatVisualStock, kMsgInvalidValue)});
    EXPECT_EQ(Chip(), 2);
    Tick();
    EXPECT_EQ(Chip(), 3);
}

TEST_F(VadSlotTest, CreateReplacesAndRefusesFilesThatDoNotHoldTheirRecords) {
    Linked(3, kFour, 1);
    Tick();
    // The slot is looping, playing and already on record 1, so the zeros checked below come from
    // the new vadCreate and not from a fresh slot.
    ASSERT_EQ(Status(vadCreate, {3, WriteFile("w.anm", 16, 8, {{1, 2}})}), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{}) << "a slot in use is replaced without a report";
    EXPECT_EQ(Slot(3).m_bPlaying, 0);
    EXPECT_EQ(Slot(3).m_nFrame, 0);
    EXPECT_EQ(Slot(3).m_bLoop, 0);
    EXPECT_EQ(Call(vadGetSprite, {3}), (Outcome{1, -1}));
    EXPECT_EQ(Call(vadGetWidth, {3}), (Outcome{0, 16}));
    std::vector<std::uint8_t> bytes = FileBytes(16, 8, {{1, 0}, {1, 1}});
    // Without its last byte the file ends inside the second record.
    bytes.pop_back();
    EXPECT_EQ(Status(vadCreate, {3, WriteBytes("short.anm", bytes)}), 1);
    EXPECT_EQ(Texts(), std::vector<std::string>{Report(kCatVad, kMsgFileReadFailed)});
    EXPECT_FALSE(Slot(3).IsInUse()) << "the earlier file is gone, the slot free";
}

}  // namespace
}  // namespace kgrtest
