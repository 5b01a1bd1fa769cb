/*
 * Checks how error numbers and formatted texts become one message to the host window. ReportError
 * looks up a category and a message and joins them with two colons; ReportText formats its
 * arguments and adds a code. Both write into the single g_szTextBuffer and send its address, so a
 * text lasts until the next report. Without a host window neither sends or writes.
 */
#include <cstring>
#include <string>

#include "plugin/error_report.h"
#include "report_fixture.h"
#include "sjis_texts.h"

namespace {

using kgrtest::TakeHostTexts;

using ErrorReport = ReportTarget;

TEST_F(ErrorReport, SendsCategoryTwoColonsAndMessage) {
    struct Case {
        int category, message;
        std::string text;
    };
    const Case cases[] = {
        {2, 4, std::string("Sprite::") + kSjisIndexOutOfRange},
        {0, 8, std::string("VisualStock::") + kSjisRestoreFailed},
        {7, 10, "--::---"},
    };
    for (const Case& c : cases) {
        ReportError(c.category, c.message);
        auto texts = TakeHostTexts();
        ASSERT_EQ(texts.size(), 1u) << c.category << "," << c.message;
        EXPECT_EQ(texts[0].bytes, c.text);
        EXPECT_EQ(texts[0].code, 0);
        EXPECT_EQ(texts[0].pointer, g_szTextBuffer);
    }
}

// 8 and 11 are the first indices past the ends. Each side falls back by itself: (0, 11) gives
// "VisualStock::---", while (8, 0) keeps the real message behind "--".
TEST_F(ErrorReport, IndicesOutsideTheTablesSendTheNoneEntries) {
    for (auto [category, message] : {std::pair{8, 0}, std::pair{-1, 0}, std::pair{0, 11}, std::pair{0, -1}}) {
        ReportError(category, message);
        auto texts = TakeHostTexts();
        ASSERT_EQ(texts.size(), 1u);
        const std::string expected = std::string(category == 0 ? "VisualStock" : "--") + "::" +
                                     (message == 0 ? ErrorMessage[0] : "---");
        EXPECT_EQ(texts[0].bytes, expected) << category << "," << message;
    }
}

// Read through the pointer, the first text has already become the second. A host has to copy the
// text while it handles the message.
TEST_F(ErrorReport, TwoReportsShareTheOneBuffer) {
    ReportError(2, 4);
    ReportError(0, 8);
    auto texts = TakeHostTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].pointer, texts[1].pointer);
    EXPECT_EQ(std::string(texts[0].pointer), std::string("VisualStock::") + kSjisRestoreFailed);
}

TEST_F(ErrorReport, TextIsFormattedOnceWithItsCode) {
    ReportText(0, "[ File Open Err ] : %s in %s", "pic.bmp", "data.pak");
    // An argument that looks like a format passes through untouched.
    ReportText(5, "%s", "100%s%n%d");
    auto texts = TakeHostTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].bytes, "[ File Open Err ] : pic.bmp in data.pak");
    EXPECT_EQ(texts[0].code, 0);
    EXPECT_EQ(texts[1].bytes, "100%s%n%d");
    EXPECT_EQ(texts[1].code, 5);
}

TEST_F(ErrorReport, LongTextsAreCutToTheBuffer) {
    struct Case {
        std::string argument;
        std::size_t sentLength;
    };
    // The buffer takes kTextBufferSize - 1 bytes and a terminator. In the second case the text is
    // one byte too long and the cut falls inside the pair, so both bytes go; in the third the pair
    // just fits.
    const Case cases[] = {
        {std::string(2000, 'a'), kTextBufferSize - 1},
        // A double-byte character cut in half is dropped rather than sent as a lone lead byte.
        {std::string(kTextBufferSize - 2, 'a') + "\x82\xA0", kTextBufferSize - 2},
        {std::string(kTextBufferSize - 3, 'a') + "\x82\xA0", kTextBufferSize - 1},
    };
    for (const Case& c : cases) {
        ReportText(0, "%s", c.argument.c_str());
        auto texts = TakeHostTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].bytes.size(), c.sentLength);
        EXPECT_EQ(texts[0].bytes, c.argument.substr(0, c.sentLength));
    }
}

TEST_F(ErrorReport, NothingIsSentOrWrittenWithoutAHostWindow) {
    // A known content shows whether anything was written. The window is then missing in two ways:
    // a system with a null handle, and no system.
    std::memset(g_szTextBuffer, 'x', 16);
    g_szTextBuffer[16] = '\0';
    const std::string before = g_szTextBuffer;
    for (bool withSystem : {true, false}) {
        m_system.m_hWnd = nullptr;
        g_pGraphicsSystem = withSystem ? &m_system : nullptr;
        ReportError(2, 4);
        ReportText(0, "%s", "text");
        EXPECT_TRUE(TakeHostTexts().empty());
        EXPECT_EQ(std::string(g_szTextBuffer), before);
    }
}

}  // namespace
