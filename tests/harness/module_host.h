// The module loaded as a host loads it: LoadLibraryA on KroGr12.so beside the
// test program, entry points and script functions found by export name.
#pragma once

#include "call_context.h"
#include "host_window.h"
#include "plugin/module_api.h"

namespace kgrtest {

struct ModuleEntryPoints {
    HMODULE module = nullptr;
    InitFunc_t InitFunc = nullptr;
    EndFunc_t EndFunc = nullptr;
    IdleFunc_t IdleFunc = nullptr;
    WndFunc_t WndFunc = nullptr;
    GetJobFuncCount_t GetJobFuncCount = nullptr;
    GetJobFuncName_t GetJobFuncName = nullptr;
    SetNetworkLoader_t SetNetworkLoader = nullptr;
    TestMessage_t TestMessage = nullptr;
};

inline constexpr char kModuleFile[] = "KroGr12.so";

// Loaded once per test program and kept; null members when it cannot be loaded.
const ModuleEntryPoints& LoadedModule();

// A host window and the loaded module; the window forwards to the module's
// WndFunc, and EndFunc runs at the end of every test that started the module.
class ModuleHostTest : public HostWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // InitFunc with this window, the program's instance, and the given host
    // module (default: the test program, which exports all six accessors).
    int Start(HMODULE hostModule = nullptr);
    // The script function exported under `name` with this call context;
    // fails the test when there is no such export.
    int Call(const char* name, CallContext& context);

    const ModuleEntryPoints* m_module = nullptr;
    bool m_started = false;
};

}  // namespace kgrtest
