// The filter-graph movie's event window: mouse messages of the video window
// passed to the host window with the offset of the last placement (wrapping
// at 16 bits), the graph notice with a null or a released movie.
#include <vector>

#include <gtest/gtest.h>

#include "movie_files.h"
#include "movie_fixture.h"
#include "video/graph_movie.h"

namespace {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Filled by Record, which cannot reach the fixture. No window is stored, since only m_target uses
// this procedure.
std::vector<Seen> g_seen;

LRESULT CALLBACK Record(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The range ends just before WM_MOUSEWHEEL. The host would therefore not record a wheel
    // message even if one came.
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) g_seen.push_back({message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

class GraphMovieTest : public kgrtest::MovieViewTest {
protected:
    void SetUp() override {
        MovieViewTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // setup would go on with a broken view.
        if (HasFatalFailure()) return;
        WNDCLASSA wc{};
        wc.lpfnWndProc = Record;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "GraphMovieDrain";
        RegisterClassA(&wc);
        m_target = CreateWindowExA(0, "GraphMovieDrain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance,
                                   nullptr);
        g_seen.clear();
    }
    void TearDown() override {
        DestroyWindow(m_target);
        MovieViewTest::TearDown();
    }
    GraphMovie& Movie() { return m_gs->m_GraphMovie; }
    HWND m_target = nullptr;
};

TEST_F(GraphMovieTest, MouseMessagesReachTheHostWithTheOffset) {
    ASSERT_NE(Movie().m_hEventWindow, nullptr);
    // The event window finds its receiver and the offset through globals, so a test can set them
    // without placing a movie.
    g_hGraphMovieHost = m_target;
    struct Case {
        UINT message;
        int offsetX, offsetY;
        WORD x, y;
        WORD expectedX, expectedY;
    };
    // Each coordinate is added by itself and cut to 16 bits: 0xFFF0 + 0x20 = 0x10010 becomes
    // 0x0010, and the carry must not spill into y, which stays 5. With offset -5, 2 becomes -3
    // (0xFFFD) and 3 becomes -2 (0xFFFE).
    const Case cases[] = {
        {WM_LBUTTONDOWN, 0, 0, 10, 10, 10, 10},
        {WM_LBUTTONUP, 100, 50, 10, 10, 110, 60},
        {WM_MOUSEMOVE, 0x20, 0, 0xFFF0, 5, 0x0010, 5},  // wraps at 16 bits
        {WM_MBUTTONDBLCLK, -5, -5, 2, 3, 0xFFFD, 0xFFFE},
    };
    for (const Case& c : cases) {
        g_nGraphMovieX = c.offsetX;
        g_nGraphMovieY = c.offsetY;
        g_seen.clear();
        // MK_LBUTTON is sent even with the move and the middle button, to show that wParam passes
        // through unchanged.
        EXPECT_EQ(SendMessageA(Movie().m_hEventWindow, c.message, MK_LBUTTON, MAKELPARAM(c.x, c.y)), 0);
        kgrtest::PumpMessages();
        ASSERT_EQ(g_seen.size(), 1u) << c.message;
        EXPECT_EQ(g_seen[0].message, c.message);
        EXPECT_EQ(g_seen[0].wParam, WPARAM(MK_LBUTTON));
        EXPECT_EQ(LOWORD(g_seen[0].lParam), c.expectedX) << c.message;
        EXPECT_EQ(HIWORD(g_seen[0].lParam), c.expectedY) << c.message;
    }
    // Other messages are not passed on.
    g_seen.clear();
    SendMessageA(Movie().m_hEventWindow, WM_MOUSEWHEEL, 0, 0);
    kgrtest::PumpMessages();
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(GraphMovieTest, NoticeWithoutAMovieIsIgnored) {
    // The notice carries the movie's address in lParam. Null, and a movie on which Create has not
    // yet been called, must both be answered with 0 and do nothing.
    EXPECT_EQ(SendMessageA(Movie().m_hEventWindow, kGraphNotifyMessage, 0, 0), 0);
    EXPECT_EQ(SendMessageA(Movie().m_hEventWindow, kGraphNotifyMessage, 0, reinterpret_cast<LPARAM>(&Movie())), 0);
    ASSERT_EQ(Movie().Create(kgrtest::MoviePath("colours.avi").c_str(), nullptr), 1);
    ASSERT_EQ(Movie().Place(m_hWnd, 0, 0, 32, 24), 1);
    ASSERT_EQ(Movie().Run(), 1);
    // The end arrives as a notice; without looping the movie stops there.
    EXPECT_TRUE(WaitFor([&] { return Movie().IsRunning() == 0; }, 5000));
    // The movie has already stopped by itself, and Release must still succeed.
    EXPECT_EQ(Movie().Release(), 1);
    EXPECT_EQ(Movie().IsRunning(), 0);
}

}  // namespace
