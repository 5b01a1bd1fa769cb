/*
 * Passes file names through OfferToNetworkLoader with and without a loader installed, and checks
 * the outcome, the name left in the buffer and the reports. The loader is a plain function
 * pointer, so TestLoader gets its orders from, and records what it saw in, file-level variables
 * that SetUp resets. The buffer works in both directions: it carries the name to the loader and
 * brings back a rewritten one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "imagestore/network_loader.h"
#include "plugin/module_state.h"
#include "report_catcher.h"

namespace {

std::string g_offered;
int g_answer = 1;
const char* g_rewrite = nullptr;

int TestLoader(char* name) {
    // Recorded before the rewrite below, which overwrites the same buffer.
    g_offered = name;
    if (g_rewrite) std::strcpy(name, g_rewrite);
    return g_answer;
}

class NetworkLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_offered.clear();
        g_answer = 1;
        g_rewrite = nullptr;
    }
    // The pointer is global, so a loader left installed would still be called in later tests.
    void TearDown() override { g_pNetworkLoader = nullptr; }
    ReportCatcher reports;
    char buffer[KGR_LOADER_NAME_SIZE];
};

TEST_F(NetworkLoaderTest, WithoutALoaderTheNameIsUsedAsItIs) {
    g_pNetworkLoader = nullptr;
    EXPECT_EQ(OfferToNetworkLoader("pics/a.bmp", buffer), LoaderOutcome::kProceed);
    EXPECT_STREQ(buffer, "pics/a.bmp");
}

// Any nonzero answer is meant to accept, hence the 7. After a refusal the buffer is not looked at.
TEST_F(NetworkLoaderTest, TheLoaderAcceptsRefusesOrRewrites) {
    g_pNetworkLoader = TestLoader;
    struct Case {
        int answer;
        const char* rewrite;
        LoaderOutcome outcome;
        const char* openedName;
    } cases[] = {
        {1, nullptr, LoaderOutcome::kProceed, "a.bmp"},
        {7, "/cache/a-local.bmp", LoaderOutcome::kProceed, "/cache/a-local.bmp"},
        {0, nullptr, LoaderOutcome::kRefused, nullptr},
    };
    for (const Case& c : cases) {
        g_answer = c.answer;
        g_rewrite = c.rewrite;
        EXPECT_EQ(OfferToNetworkLoader("a.bmp", buffer), c.outcome);
        EXPECT_EQ(g_offered, "a.bmp");
        if (c.openedName) {
            EXPECT_STREQ(buffer, c.openedName);
        }
    }
    EXPECT_TRUE(reports.Take().empty());
}

TEST_F(NetworkLoaderTest, NamesThatDoNotFitTheBufferAreReportedAndNeverOffered) {
    g_pNetworkLoader = TestLoader;
    // One character below the buffer size is the longest name that leaves room for the terminator.
    std::string longest(KGR_LOADER_NAME_SIZE - 1, 'n');
    EXPECT_EQ(OfferToNetworkLoader(longest.c_str(), buffer), LoaderOutcome::kProceed);
    EXPECT_EQ(g_offered, longest);

    // Emptied so that the name from the accepted call cannot be mistaken for a new offer.
    g_offered.clear();
    std::string tooLong(KGR_LOADER_NAME_SIZE, 'n');
    EXPECT_EQ(OfferToNetworkLoader(tooLong.c_str(), buffer), LoaderOutcome::kNameTooLong);
    EXPECT_TRUE(g_offered.empty());
    auto texts = reports.Take();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].bytes, "[ File Open Err] : " + tooLong);
}

TEST_F(NetworkLoaderTest, ALoaderThatFillsTheWholeBufferStillLeavesATerminatedName) {
    // Static storage lets the lambda use it without a capture; a capturing lambda would not
    // convert to a function pointer.
    static char filler[KGR_LOADER_NAME_SIZE];
    std::memset(filler, 'x', sizeof filler);
    g_pNetworkLoader = [](char* name) {
        std::memcpy(name, filler, KGR_LOADER_NAME_SIZE);
        return 1;
    };
    EXPECT_EQ(OfferToNetworkLoader("a.bmp", buffer), LoaderOutcome::kProceed);
    // The loader wrote no terminator, so this length requires the last byte to have been set to
    // zero afterwards.
    EXPECT_EQ(std::strlen(buffer), static_cast<std::size_t>(KGR_LOADER_NAME_SIZE - 1));
}

}  // namespace
