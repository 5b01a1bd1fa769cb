// The platform's filter graph: the file rendered, the video window made a
// child of its owner and shown over the owner's client area on the screen,
// the end told as EC_COMPLETE to the notify window, the mouse passed to the
// message drain, and files that cannot be rendered.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <kgrwin/windows.h>

#include "movie_files.h"

namespace {

using kgrtest::Dominant;
using kgrtest::MoviePath;

// Lies in the WM_USER range, so it cannot be confused with the system's mouse messages that are
// recorded beside it.
constexpr UINT kNotify = WM_USER + 13;

struct Seen {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Global because the window procedure has no access to the fixture. SetUp clears it, so each test
// starts with an empty record.
std::vector<Seen> g_seen;

LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The mouse messages from WM_MOUSEMOVE to WM_MBUTTONDBLCLK have consecutive numbers, so one
    // range covers moves and the left, right and middle buttons. Recorded messages still go on to
    // DefWindowProcA.
    if (message == kNotify || (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK))
        g_seen.push_back({window, message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

// Posted messages reach RecordingProc only when someone takes them off the queue. PeekMessageA
// returns at once when the queue is empty, so this never waits.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

std::vector<WCHAR> Wide(const std::string& s) {
    std::vector<WCHAR> w(s.size() + 1);
    // The length -1 converts up to and including the terminator, which is why the buffer has one
    // element more than the string. A byte never gives more than one WCHAR, so it is large enough.
    MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, w.data(), int(w.size()));
    return w;
}

// The caller owns the reference QueryInterface adds and must Release it. T has to be the interface
// that iid names, since the cast from void* checks nothing; on failure the result is null.
template <typename T>
T* Query(IUnknown* from, REFIID iid) {
    void* p = nullptr;
    EXPECT_EQ(from->QueryInterface(iid, &p), S_OK);
    return static_cast<T*>(p);
}

class FilterGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "GraphTestHost";
        // The result is ignored because the class stays registered after the first test, and
        // registering the name again merely fails.
        RegisterClassA(&wc);
        // The window is placed away from the screen's origin so that client and screen coordinates
        // differ, and mixing them up shows. A popup without a border has its client area at its
        // corner: client (180, 110) is screen (280, 160).
        host_ = CreateWindowExA(0, "GraphTestHost", "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 50, 640, 480,
                                nullptr, nullptr, wc.hInstance, nullptr);
        ASSERT_NE(host_, nullptr);
        void* object = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder, &object), S_OK);
        graph_ = static_cast<IGraphBuilder*>(object);
    }
    void TearDown() override {
        // The graph goes before the host, since its video window may still be a child of the host.
        // The null check covers a SetUp that stopped early, after which TearDown still runs.
        if (graph_) graph_->Release();
        graph_ = nullptr;
        DestroyWindow(host_);
        Pump();
    }

    // The colour the screen shows at a client point of the host window.
    char ColourAt(int x, int y) {
        POINT p{x, y};
        ClientToScreen(host_, &p);
        // The right and bottom edges of a RECT are exclusive, so adding 1 selects a single pixel.
        RECT r{p.x, p.y, p.x + 1, p.y + 1};
        DWORD pixel = 0;
        EXPECT_TRUE(kgrReadScreen(&r, &pixel, 1));
        return Dominant(pixel);
    }

    // Pumps until the notify message arrives or the time is up.
    bool WaitForNotice(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The notice stays in g_seen, so one that arrived during an earlier Pump is found on the
        // first pass.
        while (std::chrono::steady_clock::now() < until) {
            Pump();
            for (const Seen& s : g_seen)
                if (s.message == kNotify) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    HWND host_ = nullptr;
    IGraphBuilder* graph_ = nullptr;
};

TEST_F(FilterGraphTest, ChildVideoWindowShowsTheMovieAndTellsItsEnd) {
    ASSERT_EQ(graph_->RenderFile(Wide(MoviePath("colours.avi")).data(), nullptr), S_OK);
    auto* control = Query<IMediaControl>(graph_, IID_IMediaControl);
    auto* events = Query<IMediaEventEx>(graph_, IID_IMediaEventEx);
    auto* window = Query<IVideoWindow>(graph_, IID_IVideoWindow);
    auto* video = Query<IBasicVideo>(graph_, IID_IBasicVideo);
    auto* position = Query<IMediaPosition>(graph_, IID_IMediaPosition);
    LONG w = 0, h = 0;
    EXPECT_EQ(video->GetVideoSize(&w, &h), S_OK);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 240);
    ASSERT_EQ(events->SetNotifyWindow(reinterpret_cast<OAHWND>(host_), LONG(kNotify), 1234), S_OK);
    ASSERT_EQ(window->put_Owner(reinterpret_cast<OAHWND>(host_)), S_OK);
    ASSERT_EQ(window->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN), S_OK);
    // In the host's client area the video covers x 100 to 259 and y 50 to 169. The point (180,
    // 110) sampled below is its centre, and (50, 20) lies outside it.
    ASSERT_EQ(window->SetWindowPosition(100, 50, 160, 120), S_OK);
    ASSERT_EQ(window->put_MessageDrain(reinterpret_cast<OAHWND>(host_)), S_OK);

    const auto start = std::chrono::steady_clock::now();
    // Run may return S_FALSE while the graph is still changing state, so any success code is
    // accepted.
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    OAFilterState state = -1;
    EXPECT_EQ(control->GetState(10, &state), S_OK);
    EXPECT_EQ(state, State_Running);

    // The child window is the window under its area, and shows the movie there.
    POINT inside{150, 100};
    ClientToScreen(host_, &inside);
    HWND child = WindowFromPoint(inside);
    ASSERT_NE(child, host_);
    EXPECT_EQ(GetParent(child), host_);
    std::string seen;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Only changes of colour are added, so readings R, R, G, G, B give "RGB". 'K' is skipped, as
    // the area may not show a picture yet. The time limit ends the loop if a colour never comes.
    while (std::chrono::steady_clock::now() < until && seen.size() < 3) {
        Pump();
        const char c = ColourAt(180, 110);
        if (c != 'K' && (seen.empty() || seen.back() != c)) seen += c;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(seen, "RGB");
    EXPECT_EQ(ColourAt(50, 20), 'K') << "outside the video window the owner's area is untouched";

    ASSERT_TRUE(WaitForNotice(5));
    // The clock was started before Run, so this covers the whole playback and a lower limit on it
    // is fair.
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 1.0);
    EXPECT_EQ(g_seen.back().lParam, 1234);
    LONG code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    // A timeout of 0 asks without waiting. The second call giving E_ABORT shows that the end was
    // queued exactly once.
    ASSERT_EQ(events->GetEvent(&code, &p1, &p2, 0), S_OK);
    EXPECT_EQ(code, EC_COMPLETE);
    EXPECT_EQ(events->FreeEventParams(code, p1, p2), S_OK);
    EXPECT_EQ(events->GetEvent(&code, &p1, &p2, 0), E_ABORT);

    // Mouse input on the child goes to the drain in the child's coordinates.
    g_seen.clear();
    // In the host's own coordinates this point would be (110, 60), so receiving (10, 10) proves
    // that nothing was translated. Pump follows in case the drain's copy was posted.
    SendMessageA(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Pump();
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].window, host_);
    EXPECT_EQ(g_seen[0].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(g_seen[0].lParam, MAKELPARAM(10, 10));

    // Stopped and rewound, it plays from the start again.
    EXPECT_EQ(control->Stop(), S_OK);
    EXPECT_EQ(position->put_CurrentPosition(0), S_OK);
    REFTIME now = -1;
    EXPECT_EQ(position->get_CurrentPosition(&now), S_OK);
    EXPECT_LT(now, 0.1);
    ASSERT_TRUE(SUCCEEDED(control->Run()));
    // Long enough for a first picture to appear, short enough to be still within the first colour.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(ColourAt(180, 110), 'R');
    EXPECT_EQ(control->Stop(), S_OK);
    // Each Query added a reference, and all have to be given back for the graph to go away in
    // TearDown.
    for (IUnknown* i : std::initializer_list<IUnknown*>{control, events, window, video, position}) i->Release();
}

TEST_F(FilterGraphTest, FilesThatCannotRenderFail) {
    // All three names use the same graph, so a failed RenderFile must leave it able to answer the
    // next one, and Run must fail as long as nothing was rendered.
    for (const char* name : {"no-such-movie.avi", "words.mpg", "tone.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FAILED(graph_->RenderFile(Wide(MoviePath(name)).data(), nullptr)));
        auto* control = Query<IMediaControl>(graph_, IID_IMediaControl);
        EXPECT_TRUE(FAILED(control->Run()));
        control->Release();
    }
}

}  // namespace
