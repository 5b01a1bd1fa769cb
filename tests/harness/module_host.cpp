/*
 * Loads the module once, looks up its exports by name and hands each test a window wired to it.
 * SetUp builds the window first, checks the entry points the fixture depends on and then turns on
 * forwarding. Start runs InitFunc, Call reaches script functions by name, and TearDown ends the
 * module while the window still exists.
 */
#include "module_host.h"

namespace kgrtest {
namespace {

template <typename Fn>
void Find(HMODULE module, const char* name, Fn& out) {
    out = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

ModuleEntryPoints Load() {
    ModuleEntryPoints m;
    m.module = LoadLibraryA(kModuleFile);
    if (!m.module) return m;
    Find(m.module, "InitFunc", m.InitFunc);
    Find(m.module, "EndFunc", m.EndFunc);
    Find(m.module, "IdleFunc", m.IdleFunc);
    Find(m.module, "WndFunc", m.WndFunc);
    Find(m.module, "GetJobFuncCount", m.GetJobFuncCount);
    Find(m.module, "GetJobFuncName", m.GetJobFuncName);
    Find(m.module, "SetNetworkLoader", m.SetNetworkLoader);
    Find(m.module, "TestMessage", m.TestMessage);
    return m;
}

}  // namespace

const ModuleEntryPoints& LoadedModule() {
    static const ModuleEntryPoints module = Load();
    return module;
}

void ModuleHostTest::SetUp() {
    HostWindowTest::SetUp();
    if (HasFatalFailure()) return;
    m_module = &LoadedModule();
    ASSERT_NE(m_module->module, nullptr) << "cannot load " << kModuleFile;
    ASSERT_NE(m_module->InitFunc, nullptr);
    ASSERT_NE(m_module->EndFunc, nullptr);
    ASSERT_NE(m_module->WndFunc, nullptr);
    SetForwardedWndFunc(m_module->WndFunc);
}

void ModuleHostTest::TearDown() {
    if (m_started) m_module->EndFunc();
    m_started = false;
    HostWindowTest::TearDown();
}

int ModuleHostTest::Start(HMODULE hostModule) {
    if (!hostModule) hostModule = GetModuleHandleA(nullptr);
    // Set before InitFunc runs, so TearDown calls EndFunc even when InitFunc reports failure.
    m_started = true;
    return m_module->InitFunc(m_hWnd, GetModuleHandleA(nullptr), hostModule);
}

int ModuleHostTest::Call(const char* name, CallContext& context) {
    auto fn = reinterpret_cast<ScriptFunction_t>(reinterpret_cast<void (*)()>(GetProcAddress(m_module->module, name)));
    // EXPECT_NE does not leave the function, so a missing export must skip the call and return -1.
    EXPECT_NE(fn, nullptr) << name << " is not exported";
    return fn ? fn(context.Handle()) : -1;
}

}  // namespace kgrtest
