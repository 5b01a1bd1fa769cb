// A view on a host window for the movie tests: a GraphicsSystem with its
// DirectDraw object, surfaces and members set up as vwCreate leaves them, in
// a 32-bit display.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "display/graphics_system.h"
#include "host_window.h"
#include "plugin/module_state.h"
#include "system_on_window.h"

namespace kgrtest {

class MovieViewTest : public HostWindowTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        kgrGetRegistryMode(&m_savedMode);
        KGR_DISPLAYMODE mode{1024, 768, 32};
        ASSERT_TRUE(kgrSetRegistryMode(&mode));
        HostWindowTest::SetUp();
        if (HasFatalFailure()) return;
        m_gs = NewSystemOnWindow(m_hWnd, kWidth, kHeight);
        ASSERT_EQ(m_gs->InitDirectDraw(), 1);
        ASSERT_EQ(m_gs->CreateSurfaces(kWidth, kHeight, 32), 1);
        ASSERT_EQ(m_gs->SetUpView(), 1);
        TakeHostTexts();
    }
    void TearDown() override {
        g_pGraphicsSystem = nullptr;
        delete m_gs;
        HostWindowTest::TearDown();
        kgrSetRegistryMode(&m_savedMode);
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

    GraphicsSystem* m_gs = nullptr;
    KGR_DISPLAYMODE m_savedMode{};
};

}  // namespace kgrtest
