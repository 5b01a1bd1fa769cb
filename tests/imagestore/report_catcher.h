// Stands in for the host window: creates one through the platform layer, makes
// it the module's report target and keeps every WM_USER+1 text it receives.
#pragma once

#include <string>
#include <vector>

#include <kgrwin/windows.h>

struct CaughtText {
    std::string bytes;
    LPARAM code;
};

class ReportCatcher {
public:
    ReportCatcher();
    ~ReportCatcher();
    ReportCatcher(const ReportCatcher&) = delete;
    ReportCatcher& operator=(const ReportCatcher&) = delete;

    // The texts received since the last call.
    std::vector<CaughtText> Take();

private:
    HWND m_window = nullptr;
};
