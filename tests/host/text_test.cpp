#include <gtest/gtest.h>

#include <string>

#include "text_conv.h"
#include "text_log.h"

namespace kgr::host {
namespace {

TEST(Cp932ToUtf8, Conversions) {
    struct Case {
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"plain ASCII 123", "plain ASCII 123"},
        {"Sprite::\x94\xCD\x88\xCD\x8A\x4F", "Sprite::範囲外"},
        {"\x81\x9D[ERR]", "◎[ERR]"},
        {"\xB6\xDE", "ｶﾞ"},                        // half-width katakana, one byte each
        {"\x81\x60", "～"},                        // CP932's own mapping (not Shift-JIS's wave dash)
        {"ab\x82", "ab\xEF\xBF\xBD"},              // a lead byte cut off at the end
        {"\x82\x20x", "\xEF\xBF\xBD x"},           // a lead byte without a trail byte
        {"\xFF\x41", "\xEF\xBF\xBD" "A"},          // not a CP932 byte
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.cp932;
}

TEST(Cp932ToUtf8, LongTextsConvertWhole) {
    std::string cp932, utf8;
    for (int i = 0; i < 500; ++i) {
        cp932 += "\x94\xCD\x88\xCD\x8A\x4F";
        utf8 += "範囲外";
    }
    EXPECT_EQ(Cp932ToUtf8(cp932), utf8);
}

TEST(TextLog, TakesWhatArrivedSinceTheLastTake) {
    TextLog log(nullptr);
    log.Add("one", 0);
    log.Add("two", 5);
    auto taken = log.Take();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].raw, "one");
    EXPECT_EQ(taken[1].raw, "two");
    EXPECT_EQ(taken[1].code, 5);
    EXPECT_TRUE(log.Take().empty());
}

TEST(TextLog, KeepsTheNewestWhenNobodyReads) {
    TextLog log(nullptr);
    for (int i = 0; i < 10000; ++i) log.Add(std::to_string(i), 0);
    auto taken = log.Take();
    ASSERT_FALSE(taken.empty());
    EXPECT_LT(taken.size(), 10000u);
    EXPECT_EQ(taken.back().raw, "9999");
}

}  // namespace
}  // namespace kgr::host
