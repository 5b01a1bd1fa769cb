// Message queues: posting and peeking with filters, WM_QUIT, WM_PAINT after
// the posted messages, painting, sending across threads, key translation.
#include <atomic>
#include <future>
#include <thread>

#include "user_test_support.h"

namespace kgr::test {
namespace {

using MessageQueue = UserTest;

// The tests run real queue traffic through windows of the recording class and check what
// PeekMessageA, GetMessageA and SendMessageA deliver, and in which order. Most use one thread and
// its own queue; the cross-thread tests add a Worker, which owns a window and runs a message loop.
// What reaches a window procedure is read from the shared Recorder, whose answer function can also
// reply in place of DefWindowProcA. Since that state is shared by all windows and threads, tests
// empty it with Take before counting, and set answer before a Worker starts.
TEST_F(MessageQueue, PostedMessagesComeInOrderAndFiltersSelectThem) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10);
    HWND b = Make(WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(PostMessageA(a, WM_USER + 1, 1, 0));
    ASSERT_TRUE(PostMessageA(b, WM_USER + 2, 2, 0));
    ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 3, 3, 0));  // a thread message
    ASSERT_TRUE(PostMessageA(a, WM_APP, 4, 0));
    MSG m{};
    // Not removed: the same message again.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT{WM_USER + 1});
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT{WM_USER + 1});
    // By window, by range, thread messages only.
    ASSERT_TRUE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, WPARAM{2});
    ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_APP, WM_APP + 10, PM_REMOVE));
    EXPECT_EQ(m.wParam, WPARAM{4});
    ASSERT_TRUE(PeekMessageA(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, WPARAM{3});
    EXPECT_EQ(m.hwnd, nullptr);
    EXPECT_FALSE(PeekMessageA(&m, b, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_APP, WM_APP, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.wParam, WPARAM{1});
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, MessagesForAChildMatchTheParentFilter) {
    HWND top = Make(WS_POPUP, 0, 0, 10, 10);
    HWND child = Make(WS_CHILD, 0, 0, 5, 5, top);
    PostMessageA(child, WM_USER, 0, 0);
    MSG m{};
    ASSERT_TRUE(PeekMessageA(&m, top, 0, 0, PM_REMOVE));
    // The filter names the parent, but the message keeps the child as its target.
    EXPECT_EQ(m.hwnd, child);
}

TEST_F(MessageQueue, QuitComesAfterPostedMessagesWhateverTheFilter) {
    HWND h = Make(WS_POPUP, 0, 0, 10, 10);
    PostMessageA(h, WM_USER, 0, 0);
    PostQuitMessage(7);
    MSG m{};
    EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), TRUE);
    EXPECT_EQ(m.message, UINT{WM_USER});
    // Neither the window nor the range fits WM_QUIT, yet it is reported. PM_NOREMOVE leaves it in
    // place for the GetMessageA that follows.
    ASSERT_TRUE(PeekMessageA(&m, h, WM_APP, WM_APP, PM_NOREMOVE));
    EXPECT_EQ(m.message, UINT{WM_QUIT});
    // FALSE is how GetMessageA reports WM_QUIT, and taking it this way uses it up, so the last
    // peek finds nothing.
    EXPECT_EQ(GetMessageA(&m, nullptr, 0, 0), FALSE);
    EXPECT_EQ(m.wParam, WPARAM{7});
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, BadWindowsAndAFullQueueFail) {
    const HWND bogus = reinterpret_cast<HWND>(std::uintptr_t{0x777});
    EXPECT_FALSE(PostMessageA(bogus, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_WINDOW_HANDLE});
    EXPECT_EQ(SendMessageA(bogus, WM_USER, 0, 0), 0);
    MSG m{};
    EXPECT_FALSE(PeekMessageA(&m, bogus, 0, 0, PM_REMOVE));
    // Failure is -1, which a plain truth test would take for a message; this is why the loop in
    // Worker compares with > 0.
    EXPECT_EQ(GetMessageA(&m, bogus, 0, 0), -1);
    EXPECT_FALSE(PostThreadMessageA(0xFFFFFFF0u, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_THREAD_ID});

    HWND h = Make(WS_POPUP, 0, 0, 1, 1);
    // Counts only the posts that succeeded. The bound of 20000 ends the loop should the queue have
    // no limit.
    int posted = 0;
    while (PostMessageA(h, WM_USER, 0, 0) && posted < 20000) ++posted;
    EXPECT_EQ(posted, 10000);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_QUOTA});
    // Destroying the window drops what waits for it.
    DestroyWindow(h);
    // The 10000 messages for h must vanish with it, or this peek would return the first of them.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, PaintComesAfterPostedMessagesAndUntilValidated) {
    HWND h = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // A new visible window starts out needing paint. Validating it first means that only the part
    // invalidated below can bring a WM_PAINT.
    ValidateRect(h, nullptr);
    MSG m{};
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    RECT part{10, 10, 20, 20};
    InvalidateRect(h, &part, FALSE);
    PostMessageA(h, WM_USER, 0, 0);
    PostMessageA(h, WM_USER + 1, 0, 0);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT{WM_USER});
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT{WM_USER + 1});
    // WM_PAINT stays until the region is validated; filters that exclude it see nothing.
    for (int i = 0; i < 2; ++i) {
        // PM_REMOVE does not use up WM_PAINT: it is produced from the update region, so the second
        // pass sees it again.
        ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, UINT{WM_PAINT});
        EXPECT_EQ(m.hwnd, h);
    }
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_REMOVE));
    RECT u{};
    ASSERT_TRUE(GetUpdateRect(h, &u, FALSE));
    EXPECT_EQ(B(u), (Box{10, 10, 20, 20}));
    // This needs m to still hold the WM_PAINT from the loop, since the peek in between found
    // nothing.
    DispatchMessageA(&m);  // DefWindowProcA paints, which validates
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
}

TEST_F(MessageQueue, HiddenWindowsGetNoPaintUntilShown) {
    HWND h = Make(WS_POPUP, 0, 0, 50, 50);
    InvalidateRect(h, nullptr, TRUE);
    MSG m{};
    // The update region is there already, but a hidden window has nothing to paint; showing it is
    // enough to bring the message.
    EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    ShowWindow(h, SW_SHOWNA);
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT{WM_PAINT});
}

TEST_F(MessageQueue, BeginPaintErasesReportsAndValidates) {
    HWND h = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    ValidateRect(h, nullptr);
    RECT a{0, 0, 10, 10}, b{50, 60, 70, 80};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, TRUE);
    // Removes the left half of a, leaving {5,0,10,10} and {50,60,70,80}. Their bounding box
    // {5,0,70,80} is what rcPaint must report.
    RECT cut{0, 0, 5, 10};
    ValidateRect(h, &cut);
    // A nonzero answer to WM_ERASEBKGND says that the background is done, so fErase is FALSE; zero
    // leaves the erasing to the painter and fErase is TRUE.
    struct {
        LRESULT eraseAnswer;
        BOOL fErase;
    } cases[] = {{1, FALSE}, {0, TRUE}};
    for (const auto& c : cases) {
        // The function refers to locals of this test. TearDown clears it before destroying the
        // windows, so messages sent during destruction do not reach it.
        Recorder::Get().answer = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
            if (m != WM_ERASEBKGND) return false;
            *r = c.eraseAnswer;
            return true;
        };
        // Drops earlier messages, so that the count below covers BeginPaint alone.
        Recorder::Get().Take();
        PAINTSTRUCT ps{};
        ASSERT_NE(BeginPaint(h, &ps), nullptr);
        EXPECT_EQ(B(ps.rcPaint), (Box{5, 0, 70, 80}));
        EXPECT_EQ(ps.fErase, c.fErase);
        EXPECT_EQ(Only(Recorder::Get().Take(), WM_ERASEBKGND, h).size(), 1u);
        EndPaint(h, &ps);
        RECT u{};
        EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
        // Builds the same region for the next pass, this time asking for the erase through a and
        // not b: a request made with either part must hold for the whole region.
        InvalidateRect(h, &a, TRUE);
        InvalidateRect(h, &b, FALSE);
        ValidateRect(h, &cut);
    }
}

TEST_F(MessageQueue, UpdateWindowPaintsAtOnce) {
    HWND h = Make(WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
    // Clears what creating the window recorded, so that only messages caused by UpdateWindow are
    // counted.
    Recorder::Get().Take();
    ASSERT_TRUE(UpdateWindow(h));
    // No message loop runs here, so the WM_PAINT must have gone straight to the window procedure.
    EXPECT_EQ(Only(Recorder::Get().Take(), WM_PAINT).size(), 1u);
    ASSERT_TRUE(UpdateWindow(h));  // nothing left to paint
    EXPECT_TRUE(Only(Recorder::Get().Take(), WM_PAINT).empty());
}

// A window owned by a worker thread that runs a message loop.
class Worker {
public:
    // Waits on the promise until the thread has stored its id and made its window, so Id and
    // Window are valid once the constructor returns. The thread starts in the body because thread_
    // is declared before id_, which the thread writes.
    explicit Worker(const char* cls) {
        std::promise<HWND> made;
        auto ready = made.get_future();
        thread_ = std::thread([&, cls] {
            id_ = GetCurrentThreadId();
            // The class must be registered already, under the same instance value as here; the
            // UserTest fixture does that in SetUp.
            HWND h = CreateWindowExA(0, cls, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                     reinterpret_cast<HINSTANCE>(std::uintptr_t{0x4000}), nullptr);
            made.set_value(h);
            MSG m;
            while (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
            // A window can be destroyed only by the thread that made it, so this has to happen
            // here and not in Stop.
            if (IsWindow(h)) DestroyWindow(h);
        });
        window_ = ready.get();
    }
    ~Worker() { Stop(); }
    // May be called more than once: after the join the thread is no longer joinable, and the later
    // call from the destructor returns at once. WM_QUIT is posted to the thread, not to the
    // window, and ends its GetMessageA loop.
    void Stop() {
        if (!thread_.joinable()) return;
        PostThreadMessageA(id_, WM_QUIT, 0, 0);
        thread_.join();
    }
    HWND Window() const { return window_; }
    DWORD Id() const { return id_; }

private:
    std::thread thread_;
    // Atomic because the worker writes it and the test thread reads it.
    std::atomic<DWORD> id_{0};
    HWND window_ = nullptr;
};

TEST_F(MessageQueue, SendAcrossThreadsRunsOnTheOwnerAndWaitsForTheAnswer) {
    HWND mine = Make(WS_POPUP, 0, 0, 10, 10);
    // These are written on the worker's thread and read here. They are declared before worker, so
    // they outlive it: its destructor joins the thread first.
    std::atomic<DWORD> ranOn{0};
    std::atomic<LRESULT> nested{0};
    // The function runs on the thread that owns the receiving window: the worker for WM_USER + 20,
    // and this thread for the nested WM_USER + 21.
    Recorder::Get().answer = [&](HWND h, UINT m, WPARAM w, LPARAM, LRESULT* r) {
        if (m == WM_USER + 20) {
            ranOn = GetCurrentThreadId();
            // Sending back to the waiting thread must not hang.
            nested = SendMessageA(mine, WM_USER + 21, 0, 0);
            *r = static_cast<LRESULT>(w) * 2;
            return true;
        }
        if (m == WM_USER + 21 && h == mine) {
            *r = 5;
            return true;
        }
        return false;
    };
    Worker worker(kClass);
    ASSERT_NE(worker.Window(), nullptr);
    DWORD process = 0;
    EXPECT_EQ(GetWindowThreadProcessId(worker.Window(), &process), worker.Id());
    // The answer is twice wParam, 21 * 2 = 42. While this call waits, the thread must still serve
    // the nested message to mine, or both threads would wait for each other.
    EXPECT_EQ(SendMessageA(worker.Window(), WM_USER + 20, 21, 0), 42);
    EXPECT_EQ(ranOn.load(), worker.Id());
    EXPECT_NE(ranOn.load(), GetCurrentThreadId());
    EXPECT_EQ(nested.load(), 5);
    // Posted messages reach the owner's loop too; its window goes with the thread.
    const HWND theirs = worker.Window();
    worker.Stop();
    EXPECT_FALSE(IsWindow(theirs));
    // Sending to a window that is gone returns 0 at once and does not wait for a thread that has
    // ended.
    EXPECT_EQ(SendMessageA(theirs, WM_USER + 20, 1, 0), 0);
}

TEST_F(MessageQueue, BroadcastToTopLevelWindowsReachesOtherThreadsWithoutWaiting) {
    HWND top = Make(WS_POPUP, 0, 0, 10, 10);
    HWND child = Make(WS_CHILD, 0, 0, 5, 5, top);
    std::atomic<int> workerGot{0};
    std::atomic<DWORD> workerId{0};
    Recorder::Get().answer = [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
        // Counts only what arrives on the worker's thread; the recorder would otherwise mix in
        // this thread's own windows. Returning false lets DefWindowProcA handle the message as
        // usual.
        if (m == WM_DISPLAYCHANGE && GetCurrentThreadId() == workerId) ++workerGot;
        return false;
    };
    Worker worker(kClass);
    workerId = worker.Id();
    KGR_DISPLAYMODE before{};
    kgrGetCurrentMode(&before);
    KGR_DISPLAYMODE offered[64];
    const UINT n = kgrGetOfferedModes(offered, 64);
    const KGR_DISPLAYMODE* other = nullptr;
    // The count returned is checked against the array size as well, so the loop stays inside
    // offered even if more modes exist. The last mode that differs in width or height is taken.
    for (UINT i = 0; i < n && i < 64; ++i)
        if (offered[i].width != before.width || offered[i].height != before.height) other = &offered[i];
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(kgrExternalDisplayChange(other->width, other->height, other->bitsPerPixel), DISP_CHANGE_SUCCESSFUL);
    const auto seen = Recorder::Get().Take();
    const auto here = Only(seen, WM_DISPLAYCHANGE, top);
    // No messages were fetched since the change, so top must have got the notice during the call
    // itself, and once only.
    ASSERT_EQ(here.size(), 1u);
    EXPECT_EQ(here[0].wParam, WPARAM{other->bitsPerPixel});
    EXPECT_EQ(here[0].lParam, MAKELPARAM(other->width, other->height));
    EXPECT_TRUE(Only(seen, WM_DISPLAYCHANGE, child).empty());
    // Null and 0 bring back the default mode. This is a second mode change, which is why the
    // worker must count 2 in the end.
    ChangeDisplaySettingsA(nullptr, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), int(before.width));
    // The worker answers in its own loop.
    SendMessageA(worker.Window(), WM_NULL, 0, 0);
    EXPECT_EQ(workerGot.load(), 2);
}

// One run of key messages and the characters it must produce. The two lists differ in length where
// a key, such as Shift or an arrow, gives no character.
struct KeyCase {
    std::vector<std::pair<UINT, WPARAM>> keys;  // messages through TranslateMessage
    std::vector<WPARAM> chars;                  // the WM_CHARs that follow
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    for (const auto& [message, key] : c.keys) *os << (message == WM_KEYDOWN ? "down " : "up ") << key << "; ";
}

class KeyTranslation : public UserTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTranslation, PrintableKeysBecomeCharacters) {
    HWND h = Make(WS_POPUP, 0, 0, 10, 10);
    std::vector<WPARAM> chars;
    for (const auto& [message, key] : GetParam().keys) {
        MSG down{h, message, key, 1, 0, POINT{0, 0}};
        // TRUE is expected for every key message, including key-ups and keys that give no
        // character.
        EXPECT_TRUE(TranslateMessage(&down));
        MSG m{};
        // Drains the queue after each key. The key messages themselves are never posted, so the
        // state of Shift, Control and Caps Lock must carry over from earlier TranslateMessage
        // calls.
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            if (m.message == WM_CHAR) chars.push_back(m.wParam);
    }
    EXPECT_EQ(chars, GetParam().chars);
}

// Each case that uses a modifier releases it or toggles it back, so no state leaks into the next.
// With Shift down, 'A' and '1' give 'A' and '!'; once it is up, 'B' gives 'b'. Control with 'C'
// gives 3, the letter's place in the alphabet.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTranslation,
    ::testing::Values(
        KeyCase{{{WM_KEYDOWN, 'A'}, {WM_KEYUP, 'A'}}, {'a'}},
        KeyCase{{{WM_KEYDOWN, VK_SHIFT}, {WM_KEYDOWN, 'A'}, {WM_KEYDOWN, '1'}, {WM_KEYUP, VK_SHIFT}, {WM_KEYDOWN, 'B'}},
                {'A', '!', 'b'}},
        KeyCase{{{WM_KEYDOWN, VK_CAPITAL}, {WM_KEYDOWN, 'Q'}, {WM_KEYDOWN, VK_CAPITAL}, {WM_KEYDOWN, 'Q'}},
                {'Q', 'q'}},
        KeyCase{{{WM_KEYDOWN, VK_LEFT}, {WM_KEYDOWN, VK_F1}, {WM_KEYDOWN, VK_SPACE}, {WM_KEYDOWN, VK_RETURN}},
                {' ', '\r'}},
        KeyCase{{{WM_KEYDOWN, VK_CONTROL}, {WM_KEYDOWN, 'C'}, {WM_KEYUP, VK_CONTROL}}, {3}},
        KeyCase{{{WM_KEYDOWN, VK_OEM_MINUS}, {WM_KEYDOWN, VK_NUMPAD0 + 7}}, {'-', '7'}}));

TEST_F(MessageQueue, CharacterComesBeforeWaitingMessages) {
    HWND h = Make(WS_POPUP, 0, 0, 10, 10);
    PostMessageA(h, WM_USER, 0, 0);
    MSG key{h, WM_KEYDOWN, 'Z', 1, 0, POINT{0, 0}};
    TranslateMessage(&key);
    MSG m{};
    // WM_USER was posted first, yet the character overtakes it, so typed text is seen before other
    // waiting messages.
    ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, UINT{WM_CHAR});
    EXPECT_EQ(m.wParam, WPARAM{'z'});
    MSG other{h, WM_MOUSEMOVE, 0, 0, 0, POINT{0, 0}};
    EXPECT_FALSE(TranslateMessage(&other));
}

TEST_F(MessageQueue, HitTestFindsClientCaptionAndFrame) {
    // The window covers x from 100 to 300 and y from 100 to 250 on the screen. So 298,248 lies in
    // the bottom right corner of the frame, and 99 is one pixel outside on the left.
    HWND h = Make(WS_OVERLAPPEDWINDOW, 100, 100, 200, 150);
    struct {
        int x, y;
        LRESULT hit;
    } cases[] = {{150, 160, HTCLIENT}, {150, 110, HTCAPTION}, {101, 160, HTLEFT}, {298, 248, HTBOTTOMRIGHT},
                 {99, 160, HTNOWHERE}};
    for (const auto& c : cases)
        EXPECT_EQ(DefWindowProcA(h, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit) << c.x << "," << c.y;
}

}  // namespace
}  // namespace kgr::test
