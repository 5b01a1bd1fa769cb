#include <string>

#include "message_boxes.h"
#include "plugin/error_report.h"
#include "report_fixture.h"
#include "sjis_texts.h"

namespace {

using MessageBoxTexts = ReportTarget;

TEST_F(MessageBoxTexts, BothDisplayBoxesShowTheirText) {
    ShowDisplaySetupFailedBox(24);
    ShowDisplayChangedBox();
    auto boxes = kgrtest::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, kSjisDisplaySetupFailed24);
    EXPECT_EQ(boxes[1].text, kSjisDisplayChanged);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONERROR));
        EXPECT_EQ(box.owner, m_hWnd);
    }
    // The first box is formatted in the shared text buffer; neither is sent to the host.
    EXPECT_EQ(std::string(g_szTextBuffer), kSjisDisplaySetupFailed24);
    EXPECT_TRUE(kgrtest::TakeHostTexts().empty());
}

}  // namespace
