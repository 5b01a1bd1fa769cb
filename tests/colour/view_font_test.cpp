// The view font: made with what the script gives, replaced by the next one.
#include <gtest/gtest.h>

#include "display/view_font.h"

namespace {

TEST(ViewFont, EachCreateReplacesTheFont) {
    ViewFont font;
    EXPECT_EQ(font.m_hFont, nullptr);
    ASSERT_EQ(font.Create("DejaVu Sans", -16, 700, 1), 1);
    ASSERT_NE(font.m_hFont, nullptr);
    // A face nobody has still gives GDI's nearest match.
    ASSERT_EQ(font.Create("No Such Face At All", 20, 0, 0), 1);
    EXPECT_NE(font.m_hFont, nullptr);
    font.Release();
    EXPECT_EQ(font.m_hFont, nullptr);
    font.Release();
}

}  // namespace
