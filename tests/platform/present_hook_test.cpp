// The present hook: every blit that reaches the primary surface, with the
// screen rectangle it drew, on the thread that blitted; fills and off-screen
// blits are no presents.
#include <thread>
#include <vector>

#include "ddraw_test_support.h"

using namespace kgrtest;

namespace {

struct PresentLog {
    std::vector<RECT> rects;
    std::vector<std::thread::id> threads;
    static void Record(void* user, const RECT* changed) {
        auto* log = static_cast<PresentLog*>(user);
        log->rects.push_back(*changed);
        log->threads.push_back(std::this_thread::get_id());
    }
};

class PresentHook : public DisplayTest {
protected:
    void TearDown() override {
        kgrSetPresentHook(nullptr, nullptr);
        DisplayTest::TearDown();
    }
};

TEST_F(PresentHook, SeesBlitsOntoThePrimaryOnly) {
    ASSERT_TRUE(SetMode(640, 480, 32));
    Com<IDirectDraw4> dd = MakeDirectDraw();
    Com<IDirectDrawSurface4> primary = MakePrimary(dd.get());
    Com<IDirectDrawSurface4> off = MakeSurface(dd.get(), 8, 8, nullptr);
    Com<IDirectDrawSurface4> other = MakeSurface(dd.get(), 8, 8, nullptr);
    ASSERT_TRUE(primary && off && other);
    PresentLog log;
    kgrSetPresentHook(&PresentLog::Record, &log);

    Fill(primary.get(), 0x123456);
    EXPECT_TRUE(log.rects.empty()) << "a colour fill is no present";
    RECT from{0, 0, 8, 8};
    ASSERT_EQ(other->Blt(&from, off.get(), &from, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_TRUE(log.rects.empty()) << "an off-screen blit is no present";

    RECT to{100, 50, 104, 54}, part{2, 2, 6, 6};
    ASSERT_EQ(primary->Blt(&to, off.get(), &part, DDBLT_WAIT, nullptr), DD_OK);
    ASSERT_EQ(log.rects.size(), 1u);
    EXPECT_TRUE(EqualRect(&log.rects[0], &to));
    EXPECT_EQ(log.threads[0], std::this_thread::get_id());

    // A refused blit draws nothing and is no present.
    RECT past{636, 476, 644, 484};
    EXPECT_NE(primary->Blt(&past, off.get(), &from, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(log.rects.size(), 1u);

    // A blit from another thread is seen on that thread.
    RECT corner{632, 472, 640, 480};
    std::thread drawer([&] { primary->Blt(&corner, off.get(), &from, DDBLT_WAIT, nullptr); });
    drawer.join();
    ASSERT_EQ(log.rects.size(), 2u);
    EXPECT_TRUE(EqualRect(&log.rects[1], &corner));
    EXPECT_NE(log.threads[1], std::this_thread::get_id());

    kgrSetPresentHook(nullptr, nullptr);
    ASSERT_EQ(primary->Blt(&to, off.get(), &part, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_EQ(log.rects.size(), 2u) << "no hook, no call";
}

}  // namespace
