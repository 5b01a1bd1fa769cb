/*
 * Tests how a loader policy's answer is written back into the fixed-size name buffer that the
 * module passes to its callback. ApplyLoaderAnswer is tried on its own first, then through
 * LoaderAdapter, whose policy is static state shared between tests, so each test that sets one
 * removes it again. Guard bytes around the buffer reveal a write outside it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "loader_adapter.h"

namespace kgr::host {
namespace {

// The module's 260-byte buffer with guard bytes on both sides.
struct GuardedBuffer {
    // The name starts at offset 32, behind the first guard.
    unsigned char bytes[32 + KGR_LOADER_NAME_SIZE + 32];
    explicit GuardedBuffer(const char* name) {
        // Must come before the name is written, as it fills the whole array, guards included.
        std::memset(bytes, 0xA5, sizeof bytes);
        std::snprintf(Name(), KGR_LOADER_NAME_SIZE, "%s", name);
    }
    char* Name() { return reinterpret_cast<char*>(bytes + 32); }
    bool GuardsIntact() const {
        for (int i = 0; i < 32; ++i)
            if (bytes[i] != 0xA5 || bytes[32 + KGR_LOADER_NAME_SIZE + i] != 0xA5) return false;
        return true;
    }
};

LoaderAnswer Rewrite(std::string name) {
    LoaderAnswer a;
    a.verdict = LoaderAnswer::Rewrite;
    a.name = std::move(name);
    return a;
}

TEST(ApplyLoaderAnswer, Verdicts) {
    struct Case {
        LoaderAnswer answer;
        int result;
        std::string buffer;  // what the module then holds
        bool problem;
    } cases[] = {
        {LoaderAnswer{LoaderAnswer::Refuse, "", ""}, 0, "a.bmp", false},
        {LoaderAnswer{LoaderAnswer::Accept, "", ""}, 1, "a.bmp", false},
        {Rewrite("b/c.bmp"), 1, "b/c.bmp", false},
        {Rewrite(""), 1, "", false},
        {Rewrite(std::string(259, 'x')), 1, std::string(259, 'x'), false},
        {Rewrite(std::string(260, 'x')), 0, "a.bmp", true},
        {Rewrite(std::string(5000, 'x')), 0, "a.bmp", true},
        {Rewrite(std::string("a\0b", 3)), 0, "a.bmp", true},
    };
    // The limit includes the terminator: 259 characters fill the 260 bytes exactly, and 260 no
    // longer fit. A name that cannot be stored, or that has a zero byte inside, gives 0, leaves
    // the old name whole and reports a problem; a plain Refuse also gives 0 but reports none.
    for (const Case& c : cases) {
        GuardedBuffer buffer("a.bmp");
        std::string problem;
        EXPECT_EQ(ApplyLoaderAnswer(c.answer, buffer.Name(), &problem), c.result) << c.answer.name.size();
        EXPECT_EQ(std::string(buffer.Name()), c.buffer);
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
        EXPECT_TRUE(buffer.GuardsIntact());
    }
}

TEST(LoaderAdapter, CallbackFollowsThePolicy) {
    std::string offered;
    // The lambda holds a reference to the local string, so the policy has to be removed before
    // this test returns.
    KGR_NETWORK_LOADER callback = LoaderAdapter::SetPolicy([&](const std::string& name) {
        offered = name;
        return Rewrite("new/" + name);
    });
    ASSERT_NE(callback, nullptr);
    GuardedBuffer buffer("x.bmp");
    EXPECT_EQ(callback(buffer.Name()), 1);
    EXPECT_EQ(offered, "x.bmp");
    EXPECT_STREQ(buffer.Name(), "new/x.bmp");
    EXPECT_EQ(callback(nullptr), 0);
    // An empty policy yields a null callback, which means no loader is set.
    EXPECT_EQ(LoaderAdapter::SetPolicy({}), nullptr);
    EXPECT_FALSE(LoaderAdapter::HasPolicy());
}

TEST(LoaderAdapter, UnterminatedNameIsRefusedUnread) {
    LoaderAdapter::SetPolicy([](const std::string&) { return LoaderAnswer{LoaderAnswer::Accept, "", ""}; });
    GuardedBuffer buffer("");
    // Overwrites the terminator as well, leaving no zero byte in the whole buffer. The policy
    // would accept any name, so the 0 comes from the adapter itself.
    std::memset(buffer.Name(), 'n', KGR_LOADER_NAME_SIZE);
    EXPECT_EQ(LoaderAdapter::Callback(buffer.Name()), 0);
    EXPECT_TRUE(buffer.GuardsIntact());
    LoaderAdapter::SetPolicy({});
}

}  // namespace
}  // namespace kgr::host
