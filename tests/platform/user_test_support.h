// A window class whose procedure records every message it gets, for the USER tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include <kgrwin/windows.h>

namespace kgr::test {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// What the recording procedure saw, and an optional answer before DefWindowProcA.
struct Recorder {
    std::mutex mutex;
    std::vector<Seen> seen;
    // Returns true when it answered the message itself (result in *result).
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)> answer;

    static Recorder& Get() {
        static Recorder r;
        return r;
    }
    std::vector<Seen> Take() {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Seen> out;
        out.swap(seen);
        return out;
    }
    static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
        Recorder& r = Get();
        {
            std::lock_guard<std::mutex> lock(r.mutex);
            r.seen.push_back(Seen{h, m, w, l});
        }
        LRESULT result = 0;
        if (r.answer && r.answer(h, m, w, l, &result)) return result;
        return DefWindowProcA(h, m, w, l);
    }
};

// The messages of one kind a window got, in order.
inline std::vector<Seen> Only(const std::vector<Seen>& all, UINT message, HWND hwnd = nullptr) {
    std::vector<Seen> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const Seen& s) { return s.message == message && (!hwnd || s.hwnd == hwnd); });
    return out;
}

inline std::vector<UINT> Messages(const std::vector<Seen>& all, HWND hwnd) {
    std::vector<UINT> out;
    for (const Seen& s : all)
        if (s.hwnd == hwnd) out.push_back(s.message);
    return out;
}

// Registers the recording class and destroys every window made through it.
class UserTest : public ::testing::Test {
protected:
    static constexpr const char* kClass = "KgrRecordingTest";

    void SetUp() override {
        Recorder::Get().Take();
        Recorder::Get().answer = nullptr;
        WNDCLASSA wc{};
        wc.lpfnWndProc = &Recorder::Proc;
        wc.hInstance = Instance();
        wc.lpszClassName = kClass;
        ASSERT_TRUE(RegisterClassA(&wc) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    void TearDown() override {
        Recorder::Get().answer = nullptr;
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            if (IsWindow(*it)) DestroyWindow(*it);
        made_.clear();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        UnregisterClassA(kClass, Instance());
    }
    static HINSTANCE Instance() { return reinterpret_cast<HINSTANCE>(std::uintptr_t{0x4000}); }

    HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, DWORD exStyle = 0,
              const char* title = "") {
        HWND hwnd = CreateWindowExA(exStyle, kClass, title, style, x, y, w, h, parent, nullptr, Instance(), nullptr);
        if (hwnd) made_.push_back(hwnd);
        return hwnd;
    }

    static RECT WindowRect(HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }
    static RECT ClientRect(HWND h) {
        RECT r{};
        GetClientRect(h, &r);
        return r;
    }

private:
    std::vector<HWND> made_;
};

// Rectangles compare and print as their four values.
using Box = std::array<LONG, 4>;
inline Box B(const RECT& r) { return Box{r.left, r.top, r.right, r.bottom}; }

}  // namespace kgr::test
