// Windows: classes, creation and destruction messages, frames and client
// areas, moving with tracking limits, showing, longs, text and activation.
#include <cstring>
#include <string>

#include "user_test_support.h"

namespace kgr::test {
namespace {

// The expected box is the window rectangle around a client area of (0, 0, 100, 50), so its
// distance from that on each side is the frame.
struct AdjustCase {
    DWORD style;
    DWORD exStyle;
    BOOL menu;
    Box expected;  // (0, 0, 100, 50) adjusted
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AdjustCase; without it a failing case would print the raw bytes.
void PrintTo(const AdjustCase& c, std::ostream* os) {
    *os << "style " << std::hex << c.style << " ex " << c.exStyle << (c.menu ? " menu" : "");
}

class AdjustWindowRectTable : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(AdjustWindowRectTable, AddsFrameCaptionEdgesAndMenu) {
    const AdjustCase& c = GetParam();
    RECT r{0, 0, 100, 50};
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.exStyle));
    EXPECT_EQ(B(r), c.expected);
}

// The numbers add up from parts: sizing frame 4, dialog frame 3, plain border 1, client edge 2,
// caption 23, menu 19. WS_OVERLAPPEDWINDOW with a menu gives a top of -(4 + 23 + 19) = -46.
// WS_CAPTION contains WS_BORDER and WS_DLGFRAME, yet these do not stack: its frame is 3, not 4,
// and just the two together bring the 23.
INSTANTIATE_TEST_SUITE_P(
    Styles, AdjustWindowRectTable,
    ::testing::Values(AdjustCase{WS_OVERLAPPEDWINDOW, 0, FALSE, {-4, -27, 104, 54}},
                      AdjustCase{WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -46, 104, 54}},
                      AdjustCase{WS_CAPTION | WS_SYSMENU, 0, FALSE, {-3, -26, 103, 53}},
                      AdjustCase{WS_OVERLAPPEDWINDOW & ~(WS_CAPTION | WS_SYSMENU), 0, FALSE, {-4, -4, 104, 54}},
                      AdjustCase{WS_OVERLAPPED, 0, FALSE, {-1, -1, 101, 51}},
                      AdjustCase{WS_POPUP, 0, FALSE, {0, 0, 100, 50}},
                      AdjustCase{WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 101, 51}},
                      AdjustCase{WS_POPUPWINDOW, 0, FALSE, {-1, -1, 101, 51}},
                      AdjustCase{WS_POPUP | WS_DLGFRAME, 0, FALSE, {-3, -3, 103, 53}},
                      AdjustCase{WS_POPUP, WS_EX_DLGMODALFRAME, FALSE, {-3, -3, 103, 53}},
                      AdjustCase{WS_POPUP | WS_THICKFRAME, 0, FALSE, {-4, -4, 104, 54}},
                      AdjustCase{WS_POPUP, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 102, 52}},
                      AdjustCase{WS_CHILD | WS_BORDER, WS_EX_CLIENTEDGE, FALSE, {-3, -3, 103, 53}},
                      AdjustCase{WS_CHILD, 0, FALSE, {0, 0, 100, 50}}));

TEST(AdjustWindowRect, RefusesNull) { EXPECT_FALSE(AdjustWindowRectEx(nullptr, WS_OVERLAPPEDWINDOW, FALSE, 0)); }

using WindowClasses = UserTest;

// The first refusal relies on the recording class being registered before the test body runs,
// under the same name in other letters.
TEST_F(WindowClasses, NamesCompareWithoutCaseAndCannotBeRegisteredTwice) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Recorder::Proc;
    wc.hInstance = Instance();
    wc.lpszClassName = "kgrrecordingTEST";
    EXPECT_FALSE(RegisterClassA(&wc));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_CLASS_ALREADY_EXISTS});

    WNDCLASSEXA ex{};
    // The size field tells the call which layout it is given; one byte less matches none and is
    // refused.
    ex.cbSize = sizeof ex - 1;
    ex.lpszClassName = "KgrOther";
    EXPECT_FALSE(RegisterClassExA(&ex));
    ex.cbSize = sizeof ex;
    ex.lpfnWndProc = &Recorder::Proc;
    const WORD atom = RegisterClassExA(&ex);
    ASSERT_NE(atom, 0);
    // A window made by atom uses the class.
    HWND h = CreateWindowExA(0, reinterpret_cast<LPCSTR>(std::uintptr_t{atom}), "", WS_POPUP, 0, 0, 10, 10, nullptr,
                             nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // A living window holds on to its class, so the window has to be destroyed before the class
    // can go.
    EXPECT_FALSE(UnregisterClassA("KgrOther", nullptr));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_CLASS_HAS_WINDOWS});
    DestroyWindow(h);
    EXPECT_TRUE(UnregisterClassA("KGROTHER", nullptr));
    EXPECT_FALSE(UnregisterClassA("KgrOther", nullptr));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_CLASS_DOES_NOT_EXIST});
}

using WindowCreation = UserTest;

TEST_F(WindowCreation, SendsCreationMessagesInOrderWithTheCreateStruct) {
    std::string nameSeen;
    int cxSeen = 0;
    // The create struct is valid just while the message is handled, so the values are copied out
    // here. Returning false leaves the message to the default handling, which lets the creation go
    // on.
    Recorder::Get().answer = [&](HWND, UINT m, WPARAM, LPARAM l, LRESULT*) {
        if (m == WM_CREATE) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(l);
            nameSeen = cs->lpszName;
            cxSeen = cs->cx;
        }
        return false;
    };
    HWND h = Make(WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, 0, "title");
    ASSERT_NE(h, nullptr);
    // WM_GETMINMAXINFO comes even before WM_NCCREATE, so a window procedure that answers it cannot
    // rely on set-up done in the create messages.
    const std::vector<UINT> expected{WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(Messages(Recorder::Get().Take(), h), expected);
    EXPECT_EQ(nameSeen, "title");
    EXPECT_EQ(cxSeen, 300);
    char text[16];
    EXPECT_EQ(GetWindowTextA(h, text, sizeof text), 5);
    EXPECT_STREQ(text, "title");
    // Overlapped windows always get a caption and clip their siblings.
    EXPECT_EQ(DWORD(GetWindowLongA(h, GWL_STYLE)), DWORD(WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS));
    EXPECT_FALSE(IsWindowVisible(h));
}

// Frame and caption leave 300 - 8 = 292 by 200 - 27 - 4 = 169, and the client area starts at (10 +
// 4, 20 + 27) = (14, 47) on the screen. Child positions count from that point: (5, 6) becomes (19,
// 53).
TEST_F(WindowCreation, OuterAndClientRectanglesOfTopLevelAndChildWindows) {
    HWND top = Make(WS_OVERLAPPEDWINDOW, 10, 20, 300, 200);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(B(WindowRect(top)), (Box{10, 20, 310, 220}));
    EXPECT_EQ(B(ClientRect(top)), (Box{0, 0, 292, 169}));
    HWND child = Make(WS_CHILD | WS_BORDER, 5, 6, 50, 40, top);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(B(WindowRect(child)), (Box{19, 53, 69, 93}));
    EXPECT_EQ(B(ClientRect(child)), (Box{0, 0, 48, 38}));
    // The border puts the child's client origin one further in, at (20, 54). Seen from the parent
    // that is (20 - 14, 54 - 47) = (6, 7).
    POINT p{0, 0};
    ASSERT_TRUE(ClientToScreen(child, &p));
    EXPECT_EQ(p.x, 20);
    EXPECT_EQ(p.y, 54);
    ASSERT_TRUE(ScreenToClient(top, &p));
    EXPECT_EQ(p.x, 6);
    EXPECT_EQ(p.y, 7);
    // Moving the parent carries the child along.
    ASSERT_TRUE(MoveWindow(top, 110, 20, 300, 200, FALSE));
    EXPECT_EQ(B(WindowRect(child)), (Box{119, 53, 169, 93}));
}

TEST_F(WindowCreation, FailuresLeaveNoWindow) {
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_CANNOT_FIND_WND_CLASS});
    EXPECT_EQ(Make(WS_CHILD, 0, 0, 1, 1), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_TLW_WITH_WSCHILD});
    EXPECT_EQ(Make(WS_CHILD, 0, 0, 1, 1, reinterpret_cast<HWND>(std::uintptr_t{0x1234})), nullptr);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_WINDOW_HANDLE});

    // WM_NCCREATE refuses by answering 0, WM_CREATE by answering -1. The handle is caught inside
    // the callback, since Make returns null. Both paths still send WM_NCDESTROY exactly once, so a
    // procedure can do its final clean-up there whichever step failed.
    for (UINT refusing : {UINT{WM_NCCREATE}, UINT{WM_CREATE}}) {
        HWND seen = nullptr;
        Recorder::Get().answer = [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
            seen = h;
            if (m != refusing) return false;
            *r = refusing == WM_CREATE ? -1 : 0;
            return true;
        };
        EXPECT_EQ(Make(WS_POPUP, 0, 0, 10, 10), nullptr);
        EXPECT_FALSE(IsWindow(seen));
        const auto all = Recorder::Get().Take();
        EXPECT_EQ(Only(all, WM_NCDESTROY).size(), 1u);
    }
}

// WM_DESTROY goes down the tree while the children still exist and WM_NCDESTROY comes back up, so
// a parent can reach its child windows in the first but not in the second.
TEST_F(WindowCreation, DestroySendsDestroyParentFirstAndNcDestroyChildFirst) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
    ASSERT_TRUE(top && child);
    Recorder::Get().Take();
    ASSERT_TRUE(DestroyWindow(top));
    std::vector<std::pair<HWND, UINT>> order;
    for (const Seen& s : Recorder::Get().Take())
        if (s.message == WM_DESTROY || s.message == WM_NCDESTROY) order.emplace_back(s.hwnd, s.message);
    const std::vector<std::pair<HWND, UINT>> expected{
        {top, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(IsWindow(top));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_WINDOW_HANDLE});
    // Handles are not used again.
    HWND next = Make(WS_POPUP, 0, 0, 1, 1);
    EXPECT_NE(next, top);
    EXPECT_NE(next, child);
}

// The recorder hands on what it is not told to answer, so WM_CLOSE reaches DefWindowProc, whose
// answer to it is DestroyWindow.
TEST_F(WindowCreation, CloseThroughDefWindowProcDestroys) {
    HWND h = Make(WS_POPUP, 0, 0, 10, 10);
    ASSERT_NE(h, nullptr);
    SendMessageA(h, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(h));
}

using WindowMoving = UserTest;

TEST_F(WindowMoving, TopLevelSizesStayWithinTheTrackingLimits) {
    // Answers with limits of 200 x 100 to 400 x 300. It stays in place for the whole test, so it
    // governs the creation as well as the later moves.
    Recorder::Get().answer = [](HWND, UINT m, WPARAM, LPARAM l, LRESULT* r) {
        if (m != WM_GETMINMAXINFO) return false;
        auto* mm = reinterpret_cast<MINMAXINFO*>(l);
        mm->ptMinTrackSize = POINT{200, 100};
        mm->ptMaxTrackSize = POINT{400, 300};
        *r = 0;
        return true;
    };
    HWND h = Make(WS_OVERLAPPEDWINDOW, 0, 0, 50, 50);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(B(WindowRect(h)), (Box{0, 0, 200, 100}));  // at creation too
    // Sizes below, above and within the limits, each laid from (5, 6): 10 x 10 grows to 200 x 100
    // and so ends at (205, 106).
    struct {
        int w, h;
        Box outer;
    } cases[] = {{10, 10, {5, 6, 205, 106}}, {1000, 1000, {5, 6, 405, 306}}, {300, 250, {5, 6, 305, 256}}};
    for (const auto& c : cases) {
        Recorder::Get().Take();
        ASSERT_TRUE(MoveWindow(h, 5, 6, c.w, c.h, FALSE));
        EXPECT_EQ(B(WindowRect(h)), c.outer);
        const auto sizes = Only(Recorder::Get().Take(), WM_SIZE, h);
        // Just the last case checks the message, where the size really changes, from 400 x 300 to
        // 300 x 250. WM_SIZE carries the client size: 300 - 8 = 292 and 250 - 31 = 219.
        if (c.w != 300) continue;
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(LOWORD(sizes[0].lParam), 292);
        EXPECT_EQ(HIWORD(sizes[0].lParam), 219);
    }
    // Pop-ups and children are not limited; a negative position stays (a window wider than the screen).
    HWND popup = Make(WS_POPUP, 0, 0, 5, 5);
    // The answer above is still in place and would make this 200 x 100 if it were applied; the
    // window keeps 3 x 2 and ends at (-30 + 3, 4 + 2).
    ASSERT_TRUE(MoveWindow(popup, -30, 4, 3, 2, TRUE));
    EXPECT_EQ(B(WindowRect(popup)), (Box{-30, 4, -27, 6}));
}

TEST_F(WindowMoving, DefaultLimitsKeepOverlappedWindowsAboveTheMinimum) {
    HWND h = Make(WS_OVERLAPPEDWINDOW, 0, 0, 300, 300);
    ASSERT_TRUE(MoveWindow(h, 0, 0, 1, 1, FALSE));
    RECT r = WindowRect(h);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
}

TEST_F(WindowMoving, MoveSendsMoveAndSizeOnlyForWhatChanged) {
    HWND h = Make(WS_POPUP, 0, 0, 100, 100);
    Recorder::Get().Take();
    ASSERT_TRUE(MoveWindow(h, 10, 0, 100, 100, FALSE));
    auto seen = Recorder::Get().Take();
    ASSERT_EQ(Only(seen, WM_MOVE).size(), 1u);
    // WM_MOVE carries the position of the client area, which equals the window's own here because
    // the pop-up has no frame.
    EXPECT_EQ(Only(seen, WM_MOVE)[0].lParam, MAKELPARAM(10, 0));
    EXPECT_TRUE(Only(seen, WM_SIZE).empty());
    // SWP_NOMOVE makes the call ignore the two zeros, so the window stays at (10, 0).
    ASSERT_TRUE(SetWindowPos(h, nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER));
    seen = Recorder::Get().Take();
    EXPECT_TRUE(Only(seen, WM_MOVE).empty());
    ASSERT_EQ(Only(seen, WM_SIZE).size(), 1u);
    EXPECT_EQ(Only(seen, WM_SIZE)[0].lParam, MAKELPARAM(50, 60));
    EXPECT_EQ(B(WindowRect(h)), (Box{10, 0, 60, 60}));
}

// 648 x 511 is a client area of 640 x 480 plus 8 and 31 for frame and caption. Taking the caption
// out of the style does not lay the window out again; the next move does.
TEST_F(WindowMoving, StyleChangeKeepsTheFrameUntilTheWindowIsMoved) {
    HWND h = Make(WS_OVERLAPPEDWINDOW, 0, 0, 648, 511);
    ASSERT_EQ(B(ClientRect(h)), (Box{0, 0, 640, 480}));
    const LONG style = GetWindowLongA(h, GWL_STYLE);
    const LONG plain = style & ~LONG(WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(SetWindowLongA(h, GWL_STYLE, plain), style);
    EXPECT_EQ(B(ClientRect(h)), (Box{0, 0, 640, 480}));
    // Fitting the window to a 640x480 client with the new style, as a full-screen switch does.
    RECT r{0, 0, 640, 480};
    AdjustWindowRectEx(&r, DWORD(GetWindowLongA(h, GWL_STYLE)), FALSE, DWORD(GetWindowLongA(h, GWL_EXSTYLE)));
    // Without the caption the frame adds 8 both ways, giving 648 x 488: the window gets 23 shorter
    // while its client area keeps its size.
    ASSERT_TRUE(MoveWindow(h, 0, 0, r.right - r.left, r.bottom - r.top, TRUE));
    EXPECT_EQ(B(WindowRect(h)), (Box{0, 0, 648, 488}));
    EXPECT_EQ(B(ClientRect(h)), (Box{0, 0, 640, 480}));
}

TEST_F(WindowMoving, RepaintFlagDecidesInvalidation) {
    HWND h = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    // Clears what creation may have left to be painted, so that a region found later comes from
    // the moves.
    ValidateRect(h, nullptr);
    RECT u{};
    ASSERT_TRUE(MoveWindow(h, 5, 5, 100, 100, FALSE));
    EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
    ASSERT_TRUE(MoveWindow(h, 6, 6, 80, 90, TRUE));
    EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
    EXPECT_EQ(B(u), (Box{0, 0, 80, 90}));
}

using WindowShowing = UserTest;

TEST_F(WindowShowing, ShowAndHideReportThePreviousStateAndTellTheWindow) {
    HWND h = Make(WS_POPUP, 0, 0, 100, 100);
    HWND child = Make(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, h);
    Recorder::Get().Take();
    EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
    // The result tells whether the window was visible before, not whether the call worked. The
    // second call finds it visible and sends nothing, hence one WM_SHOWWINDOW for two calls;
    // hiding goes the same way.
    EXPECT_FALSE(ShowWindow(h, SW_SHOW));
    EXPECT_TRUE(ShowWindow(h, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_TRUE(IsWindowVisible(child));
    auto shows = Only(Recorder::Get().Take(), WM_SHOWWINDOW, h);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].wParam, WPARAM{TRUE});
    EXPECT_TRUE(ShowWindow(h, SW_HIDE));
    EXPECT_FALSE(ShowWindow(h, SW_HIDE));
    shows = Only(Recorder::Get().Take(), WM_SHOWWINDOW, h);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].wParam, WPARAM{FALSE});
    EXPECT_FALSE(ShowWindow(h, 99));
}

TEST_F(WindowShowing, MaximizeMinimizeAndRestore) {
    HWND h = Make(WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    Recorder::Get().Take();
    ShowWindow(h, SW_MAXIMIZE);
    // A maximized window hangs its frame of 4 over each screen edge. Its client area is then as
    // wide as the screen and (sh + 8) - 31 = sh - 23 high.
    EXPECT_EQ(B(WindowRect(h)), (Box{-4, -4, sw + 4, sh + 4}));
    EXPECT_TRUE(GetWindowLongA(h, GWL_STYLE) & WS_MAXIMIZE);
    auto sizes = Only(Recorder::Get().Take(), WM_SIZE, h);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, WPARAM{SIZE_MAXIMIZED});
    EXPECT_EQ(sizes[0].lParam, MAKELPARAM(sw, sh - 23));

    ShowWindow(h, SW_MINIMIZE);
    EXPECT_EQ(B(ClientRect(h)), (Box{0, 0, 0, 0}));
    sizes = Only(Recorder::Get().Take(), WM_SIZE, h);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, WPARAM{SIZE_MINIMIZED});

    // Restoring returns to the rectangle from before the maximizing, though the window was
    // minimized from the maximized state.
    ShowWindow(h, SW_RESTORE);
    EXPECT_EQ(B(WindowRect(h)), (Box{10, 10, 310, 210}));
    EXPECT_FALSE(GetWindowLongA(h, GWL_STYLE) & (WS_MAXIMIZE | WS_MINIMIZE));
    sizes = Only(Recorder::Get().Take(), WM_SIZE, h);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].wParam, WPARAM{SIZE_RESTORED});
}

TEST_F(WindowShowing, ShowingActivatesAndFocuses) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10);
    HWND b = Make(WS_POPUP, 0, 0, 10, 10);
    ShowWindow(a, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    Recorder::Get().Take();
    ShowWindow(b, SW_SHOWNORMAL);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetForegroundWindow(), b);
    const auto seen = Recorder::Get().Take();
    // The window that loses the activation is told before the one that gains it, so the order is
    // checked and not just the number.
    const auto activations = Only(seen, WM_ACTIVATE);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].hwnd, a);
    EXPECT_EQ(activations[0].wParam, WPARAM{WA_INACTIVE});
    EXPECT_EQ(activations[1].hwnd, b);
    EXPECT_EQ(activations[1].wParam, WPARAM{WA_ACTIVE});
    EXPECT_EQ(Only(seen, WM_KILLFOCUS, a).size(), 1u);
    EXPECT_EQ(Only(seen, WM_SETFOCUS, b).size(), 1u);
    // SW_SHOWNA leaves the activation alone; hiding the active window passes it on.
    HWND c = Make(WS_POPUP, 0, 0, 10, 10);
    ShowWindow(c, SW_SHOWNA);
    EXPECT_EQ(GetActiveWindow(), b);
    // c is visible but not active and takes over once b is hidden. When c is destroyed b is still
    // hidden, so the activation goes to a.
    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), c);
    DestroyWindow(c);
    EXPECT_EQ(GetActiveWindow(), a);
}

using WindowData = UserTest;

TEST_F(WindowData, LongsByIndex) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &Recorder::Proc;
    // Eight bytes hold two LONGs, at byte offsets 0 and 4. Offset 4 ends right at 8, while offset
    // 5 would reach 9 and is refused.
    wc.cbWndExtra = 8;
    wc.lpszClassName = "KgrExtraBytes";
    ASSERT_TRUE(RegisterClassA(&wc));
    HWND h = CreateWindowExA(WS_EX_TOOLWINDOW, "KgrExtraBytes", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(SetWindowLongA(h, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongA(h, GWL_USERDATA), 1234);
    EXPECT_EQ(GetWindowLongA(h, GWL_EXSTYLE), LONG{WS_EX_TOOLWINDOW});
    EXPECT_EQ(SetWindowLongA(h, 4, -7), 0);
    EXPECT_EQ(GetWindowLongA(h, 4), -7);
    // 0 is both a possible stored value and the failure result, so the last error tells them
    // apart; it is cleared first to keep out an older one.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongA(h, 5), 0);  // past the 8 extra bytes
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_INDEX});
    EXPECT_EQ(SetWindowLongA(h, -100, 1), 0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_INDEX});
    // A LONG cannot hold a procedure here.
    EXPECT_EQ(SetWindowLongA(h, GWL_WNDPROC, 1), 0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_INDEX});
    EXPECT_EQ(GetWindowLongPtrA(h, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Recorder::Proc));
    SetLastError(0);
    EXPECT_EQ(GetWindowLongA(nullptr, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_WINDOW_HANDLE});
    DestroyWindow(h);
    UnregisterClassA("KgrExtraBytes", nullptr);
}

// Shared with Subclass, a plain callback that cannot capture locals. g_previous must be set before
// Subclass has a message to hand on, and it keeps its value after the test, as the window is not
// destroyed there.
WNDPROC g_previous = nullptr;
int g_subclassCalls = 0;
// Answers one message itself, so the recorder does not see it, and hands the rest to the procedure
// it replaced.
LRESULT CALLBACK Subclass(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER + 5) {
        ++g_subclassCalls;
        return 42;
    }
    return CallWindowProcA(g_previous, h, m, w, l);
}

TEST_F(WindowData, SubclassingThroughTheProcedurePointer) {
    g_subclassCalls = 0;
    HWND h = Make(WS_POPUP, 0, 0, 1, 1);
    g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
    EXPECT_EQ(g_previous, &Recorder::Proc);
    Recorder::Get().Take();
    EXPECT_EQ(SendMessageA(h, WM_USER + 5, 0, 0), 42);
    EXPECT_EQ(SendMessageA(h, WM_USER + 6, 0, 0), 0);
    EXPECT_EQ(g_subclassCalls, 1);
    EXPECT_EQ(Only(Recorder::Get().Take(), WM_USER + 6).size(), 1u);
}

TEST_F(WindowData, TextGoesThroughSetTextAndIsCutToTheBuffer) {
    HWND h = Make(WS_POPUP, 0, 0, 1, 1);
    Recorder::Get().Take();
    ASSERT_TRUE(SetWindowTextA(h, "hello world"));
    EXPECT_EQ(Only(Recorder::Get().Take(), WM_SETTEXT).size(), 1u);
    EXPECT_EQ(GetWindowTextLengthA(h), 11);
    char small[6];
    // Filled with a letter so that a missing terminator would show. The 6 bytes take 5 characters
    // and the terminator, and the result counts those 5, not the full 11.
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(GetWindowTextA(h, small, sizeof small), 5);
    EXPECT_STREQ(small, "hello");
    EXPECT_EQ(GetWindowTextA(h, small, 0), 0);
    ASSERT_TRUE(SetWindowTextA(h, nullptr));
    EXPECT_EQ(GetWindowTextLengthA(h), 0);
    EXPECT_FALSE(SetWindowTextA(reinterpret_cast<HWND>(std::uintptr_t{0x999}), "x"));
}

// Screen and desktop follow the current mode, while caption and frame sizes are fixed numbers. The
// rectangles expected in the tests above are built from these, so a change here has to be carried
// over to them.
TEST(SystemMetrics, FollowTheDisplayMode) {
    KGR_DISPLAYMODE mode{};
    kgrGetCurrentMode(&mode);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), int(mode.width));
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), int(mode.height));
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CXFIXEDFRAME), 3);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(12345), 0);
    RECT desktop{};
    ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
    EXPECT_EQ(B(desktop), (Box{0, 0, LONG(mode.width), LONG(mode.height)}));
}

}  // namespace
}  // namespace kgr::test
