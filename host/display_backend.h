// Where the host window's client area is shown: nowhere (headless, the view
// lives in the platform's virtual display only) or in a real SDL window.
#pragma once

#include <memory>
#include <string>

#include <kgrwin/windows.h>

namespace kgr::host {

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual const char* Name() const = 0;
    // Turns waiting input into messages posted to the host window.
    virtual void PollInput() {}
    // Shows the client area again if the screen or the window changed.
    virtual void Refresh() {}
};

std::unique_ptr<DisplayBackend> MakeHeadlessBackend();
// Null with the reason in error when there is no display to open a window on.
std::unique_ptr<DisplayBackend> MakeSdlBackend(HWND window, std::string& error);

}  // namespace kgr::host
