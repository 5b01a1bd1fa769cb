// The host's main window: its class, its window procedure (which hands every
// message to the module's WndFunc first), the message pump, and what the host
// learns from the messages (texts, close requests, mouse and keys).
#pragma once

#include <string>

#include "module_exports.h"
#include "text_log.h"

namespace kgr::host {

class HostWindow {
public:
    // The window is shown at once with a client area of width x height.
    bool Create(const ModuleExports* module, TextLog* texts, const std::string& title, int width, int height,
                std::string& error);
    void Destroy();
    // After EndFunc the module sees no more messages.
    void DetachModule() { module_ = nullptr; }
    HWND Handle() const { return window_; }

    // Dispatches what waits in this thread's queue (through the window procedures).
    void PumpMessages();

    // WM_CLOSE does not destroy the window: the script sees closed() and ends
    // itself; the window goes when the script has ended.
    bool Closed() const { return closed_; }

    struct Mouse {
        int x = 0, y = 0;
        unsigned buttons = 0;  // MK_LBUTTON | MK_RBUTTON | MK_MBUTTON
    };
    Mouse MouseState() const { return mouse_; }
    bool KeyDown(unsigned virtualKey) const { return virtualKey < 256 && keys_[virtualKey]; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Observe(UINT message, WPARAM wParam, LPARAM lParam);

    const ModuleExports* module_ = nullptr;
    TextLog* texts_ = nullptr;
    HWND window_ = nullptr;
    bool closed_ = false;
    Mouse mouse_;
    bool keys_[256] = {};
};

}  // namespace kgr::host
