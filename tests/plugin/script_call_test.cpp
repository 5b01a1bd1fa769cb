// The common shape of a script function, run against the program's own accessors.
#include <string>
#include <vector>

#include <KroUty12.h>

#include "call_context.h"
#include "host_window.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

// Runs three small script functions built on RunScript and checks what passes between the script
// and the C++ lambda. Each test starts the module with InitFunc on the fixture's window and calls
// a function with a CallContext, which records how many arguments were read and which results were
// set. The lambdas store their arguments in g_seen and two of them return g_status, so SetUp
// resets both globals. TearDown calls EndFunc while the window still exists.
extern "C" int InitFunc(HWND hostWindow, HINSTANCE instance, HMODULE hostModule);
extern "C" void EndFunc();

namespace {

using kgrtest::CallContext;

struct Seen {
    int first = 0;
    std::string text;
    int last = 0;
};
Seen g_seen;
int g_status = 0;

int IntStringInt(KROI_CONTEXT context) {
    return RunScript<int, const char*, int>(context, [](int a, const char* s, int b) {
        // The text is copied into a std::string, so the later comparison does not depend on how
        // long the argument pointer stays valid.
        g_seen = {a, s, b};
        return IntResult{g_status, a + b};
    });
}

int OneInt(KROI_CONTEXT context) {
    return RunScript<int>(context, [](int a) {
        g_seen.first = a;
        return g_status;
    });
}

int StringOrNothing(KROI_CONTEXT context) {
    // A non-zero argument yields a string pointer and zero yields a null pointer, which must leave
    // the string result unset.
    return RunScript<int>(context, [](int give) { return StringResult{kStatusOk, give ? g_szEmpty : nullptr}; });
}

class ScriptCall : public kgrtest::HostWindowTest {
protected:
    void SetUp() override {
        HostWindowTest::SetUp();
        if (HasFatalFailure()) return;
        g_seen = {};
        g_status = kStatusOk;
    }
    void TearDown() override {
        EndFunc();
        HostWindowTest::TearDown();
    }
    int Start(HMODULE host) { return InitFunc(m_hWnd, GetModuleHandleA(nullptr), host); }
};

TEST_F(ScriptCall, ReadsArgumentsInOrderAndSetsTheResult) {
    ASSERT_EQ(Start(GetModuleHandleA(nullptr)), 1);
    // The integer result is set whatever the status is: 5 + (-7) = -2 is expected for all three.
    for (int status : {kStatusOk, kStatusFailed, kStatusRefused}) {
        g_status = status;
        CallContext call({5, std::string("file.bmp"), -7});
        EXPECT_EQ(IntStringInt(call.Handle()), ku_ConvErr(status));
        EXPECT_EQ(g_seen.first, 5);
        EXPECT_EQ(g_seen.text, "file.bmp");
        EXPECT_EQ(g_seen.last, -7);
        EXPECT_EQ(call.m_next, 3u);
        EXPECT_EQ(call.m_misreads, 0);
        EXPECT_EQ(call.m_retInt, -2);
        EXPECT_FALSE(call.m_retString.has_value());
    }
}

TEST_F(ScriptCall, ExtraArgumentsStayUnread) {
    ASSERT_EQ(Start(GetModuleHandleA(nullptr)), 1);
    CallContext call({9, 10, std::string("more")});
    EXPECT_EQ(OneInt(call.Handle()), ku_ConvErr(kStatusOk));
    EXPECT_EQ(g_seen.first, 9);
    // Only the declared int is consumed, so the read position stops at 1 although three arguments
    // were passed.
    EXPECT_EQ(call.m_next, 1u);
    EXPECT_EQ(call.m_misreads, 0);
    EXPECT_FALSE(call.m_retInt.has_value());
}

TEST_F(ScriptCall, StringResultOnlyWhenGiven) {
    ASSERT_EQ(Start(GetModuleHandleA(nullptr)), 1);
    CallContext given({1});
    StringOrNothing(given.Handle());
    // An optional without a value never equals a string, so this also proves that a result was
    // set.
    EXPECT_EQ(given.m_retString, std::string());
    CallContext none({0});
    StringOrNothing(none.Handle());
    EXPECT_FALSE(none.m_retString.has_value());
}

TEST_F(ScriptCall, AFailedInitLeavesNoAccessorToCall) {
    HMODULE partialHost = LoadLibraryA("kgr_partial_host.so");
    ASSERT_NE(partialHost, nullptr);
    // A successful start comes first, so that accessors left over from it would show up in the
    // call below.
    ASSERT_EQ(Start(GetModuleHandleA(nullptr)), 1);
    EndFunc();
    ASSERT_EQ(Start(partialHost), 0);
    // Nothing of the earlier host nor half of the partial one is kept.
    CallContext call({5, std::string("x"), 6});
    IntStringInt(call.Handle());
    // A read position of 0 shows that no argument was fetched.
    EXPECT_EQ(call.m_next, 0u);
    EXPECT_EQ(g_seen.first, 0);
    EXPECT_EQ(g_seen.text, "");
    EXPECT_FALSE(call.m_retInt.has_value());
    FreeLibrary(partialHost);
}

}  // namespace
