/*
 * Checks that ku_GetEncodeKey reads KGR_PACK_KEY at each call and falls back to
 * KU_DEFAULT_PACK_KEY when it is unset or empty. The environment belongs to the whole process and
 * outlives a test, so the fixture saves the value first and restores it afterwards.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "KroUty12.h"

namespace {

// Sets KGR_PACK_KEY for one test and puts the earlier value back.
class PackKeySetting : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("KGR_PACK_KEY");
        // Kept apart from m_old, because an empty string alone cannot tell an unset variable from
        // an empty one.
        m_hadOld = old != nullptr;
        // Copied, since a later setenv may invalidate getenv's pointer.
        if (old) m_old = old;
    }
    void TearDown() override {
        if (m_hadOld) ::setenv("KGR_PACK_KEY", m_old.c_str(), 1);
        else ::unsetenv("KGR_PACK_KEY");
    }
    static std::string Key() {
        char* key = nullptr;
        EXPECT_EQ(ku_GetEncodeKey(&key), 1);
        return key ? key : "<null>";
    }

private:
    bool m_hadOld = false;
    std::string m_old;
};

TEST_F(PackKeySetting, DefaultWhenUnsetOrEmpty) {
    ::unsetenv("KGR_PACK_KEY");
    EXPECT_EQ(Key(), KU_DEFAULT_PACK_KEY);
    ::setenv("KGR_PACK_KEY", "", 1);
    EXPECT_EQ(Key(), KU_DEFAULT_PACK_KEY);
}

TEST_F(PackKeySetting, SettingIsReadAtEachCall) {
    ::setenv("KGR_PACK_KEY", "first game", 1);
    EXPECT_EQ(Key(), "first game");
    ::setenv("KGR_PACK_KEY", "second game", 1);
    EXPECT_EQ(Key(), "second game");
}

TEST_F(PackKeySetting, NullPointerIsRefused) { EXPECT_EQ(ku_GetEncodeKey(nullptr), 0); }

}  // namespace
