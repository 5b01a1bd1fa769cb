// The step period on the stepped clock: each read of timeGetTime moves it 1 ms.
#include <gtest/gtest.h>
#include <kgrwin/kgrplatform.h>
#include <kgrwin/windows.h>

#include "transitions/step_timer.h"

namespace {

class StepTimerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kgrSetClockMode(KGR_CLOCK_STEPPED)); }
    void TearDown() override { kgrSetClockMode(KGR_CLOCK_REAL); }
};

TEST_F(StepTimerTest, WaitsUntilTheDelayHasPassedSinceTheStepBegan) {
    transitions::StepTimer timer;
    const DWORD before = timeGetTime();
    timer.Begin();  // t0 = before + 1
    timer.Wait(5);
    // The wait stops at the first reading of t0 + 5, which moves the clock to t0 + 6.
    EXPECT_EQ(timeGetTime(), before + 7);
}

TEST_F(StepTimerTest, TimeSpentDrawingCountsTowardsTheDelay) {
    transitions::StepTimer timer;
    timer.Begin();
    const DWORD t0 = timeGetTime() - 1;
    ASSERT_TRUE(kgrAdvanceClock(30));  // the drawing took longer than the delay
    const DWORD drawn = timeGetTime();
    timer.Wait(10);
    EXPECT_EQ(timeGetTime(), drawn + 2) << "one reading finds the delay passed";
    EXPECT_GT(drawn, t0 + 10);
}

TEST_F(StepTimerTest, ADelayOfZeroOrBelowNeverWaits) {
    for (int delay : {0, -1, -2147483647 - 1}) {
        transitions::StepTimer timer;
        timer.Begin();
        const DWORD after = timeGetTime();
        timer.Wait(delay);
        EXPECT_EQ(timeGetTime(), after + 1) << delay;
    }
}

}  // namespace
