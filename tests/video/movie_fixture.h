// The movie tests' view: the shared view fixture's own GraphicsSystem, made as
// vwCreate makes it, 640 x 480 in a 32-bit display, and a wait that pumps
// messages.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "display/graphics_system.h"
#include "view_fixture.h"

namespace kgrtest {

class MovieViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        if (HasFatalFailure()) return;
        OpenSystemView(32, false, 640, 480);
    }

    // Waits (pumping messages) until done() holds; false after the time.
    static bool WaitFor(const std::function<bool()>& done, int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            PumpMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

}  // namespace kgrtest
