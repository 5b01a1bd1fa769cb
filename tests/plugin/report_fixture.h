// A host window as the report target of the module's own (linked-in) state.
#pragma once

#include "display/graphics_system.h"
#include "host_window.h"
#include "plugin/module_state.h"

class ReportTarget : public kgrtest::HostWindowTest {
protected:
    void SetUp() override {
        HostWindowTest::SetUp();
        if (HasFatalFailure()) return;
        m_system.m_hWnd = m_hWnd;
        g_pGraphicsSystem = &m_system;
    }
    void TearDown() override {
        g_pGraphicsSystem = nullptr;
        HostWindowTest::TearDown();
    }
    GraphicsSystem m_system;
};
