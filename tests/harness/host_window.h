// The host's main window, made through the platform layer. Its window
// procedure forwards every message to the module's WndFunc (when one is set)
// and keeps the WM_USER+1 texts it receives.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <kgrwin/windows.h>

#include "plugin/module_api.h"

namespace kgrtest {

struct HostText {
    std::string bytes;    // the text up to its terminator
    LPARAM code;          // lParam of the message
    const char* pointer;  // wParam as received
};

// Where the window procedure forwards to; null: nowhere.
void SetForwardedWndFunc(WndFunc_t wndFunc);
// Texts received since the last call.
std::vector<HostText> TakeHostTexts();
// Delivers every posted message of this thread.
void PumpMessages();
// A visible host window with this client size whose procedure forwards as
// above; null when the platform cannot make one. For hosts without a test
// fixture (the script-call fuzzer); the fixture below uses it too.
HWND CreateHostWindow(int clientWidth = 640, int clientHeight = 480);

// A fresh host window per test (640 x 480 client area, visible).
class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND m_hWnd = nullptr;
};

}  // namespace kgrtest
