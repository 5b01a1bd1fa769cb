// Message boxes: recorded (newest 1000), shown to the hook, answered with the
// default button, never waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <kgrwin/windows.h>

namespace {

// Every test starts with an empty record and a hook of its own, so a box raised through
// MessageBoxA can be checked from two sides: the stored text, type, owner and caption read back by
// index, and the strings the hook gathers in shown. The hook is a plain function pointer plus a
// raw pointer to the fixture, which is why TearDown takes it out before the fixture is destroyed.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        kgrClearMessageBoxes();
        kgrSetMessageBoxHook(&Hook, this);
    }
    void TearDown() override {
        kgrSetMessageBoxHook(nullptr, nullptr);
        kgrClearMessageBoxes();
    }
    static void Hook(void* user, HWND, LPCSTR text, LPCSTR caption, UINT type) {
        // Both strings are used as if they were not null, so null arguments to MessageBoxA must be
        // replaced before the hook runs.
        static_cast<MessageBoxes*>(user)->shown.push_back(std::string(caption) + "|" + text + "|" +
                                                          std::to_string(type));
    }
    std::vector<std::string> shown;
};

TEST_F(MessageBoxes, AreRecordedAndShownToTheHook) {
    const HWND owner = reinterpret_cast<HWND>(std::uintptr_t{0x40});
    EXPECT_EQ(MessageBoxA(owner, "text", nullptr, MB_ICONERROR), IDOK);
    ASSERT_EQ(kgrGetMessageBoxCount(), 1u);
    char text[16];
    UINT type = 0;
    HWND seenOwner = nullptr;
    ASSERT_TRUE(kgrGetMessageBox(0, text, sizeof text, &type, &seenOwner));
    EXPECT_STREQ(text, "text");
    EXPECT_EQ(type, UINT{MB_ICONERROR});
    EXPECT_EQ(seenOwner, owner);
    char caption[16];
    ASSERT_TRUE(kgrGetMessageBoxCaption(0, caption, sizeof caption));
    EXPECT_STREQ(caption, "Error");
    // The hook writes caption, text and decimal type; MB_ICONERROR is 0x10, hence 16.
    EXPECT_EQ(shown, (std::vector<std::string>{"Error|text|16"}));
    // Cut to the buffer; past the end fails.
    char three[3];
    ASSERT_TRUE(kgrGetMessageBox(0, three, sizeof three, nullptr, nullptr));
    // Three bytes hold two characters and the terminator, and the call still succeeds.
    EXPECT_STREQ(three, "te");
    EXPECT_FALSE(kgrGetMessageBox(1, text, sizeof text, nullptr, nullptr));
    EXPECT_EQ(MessageBoxA(nullptr, nullptr, "c", MB_OK), IDOK);
    // Index 1 failed above and is valid now, because the box with the null text was recorded
    // second.
    ASSERT_TRUE(kgrGetMessageBox(1, text, sizeof text, nullptr, nullptr));
    EXPECT_STREQ(text, "");
}

TEST_F(MessageBoxes, KeepTheNewestThousand) {
    for (int i = 0; i < 1005; ++i) MessageBoxA(nullptr, std::to_string(i).c_str(), "", MB_OK);
    EXPECT_EQ(kgrGetMessageBoxCount(), 1000u);
    char text[8];
    ASSERT_TRUE(kgrGetMessageBox(0, text, sizeof text, nullptr, nullptr));
    // Of 1005 boxes the first five, "0" to "4", are dropped, so index 0 is the oldest one kept.
    EXPECT_STREQ(text, "5");
    ASSERT_TRUE(kgrGetMessageBox(999, text, sizeof text, nullptr, nullptr));
    EXPECT_STREQ(text, "1004");
    kgrClearMessageBoxes();
    EXPECT_EQ(kgrGetMessageBoxCount(), 0u);
}

TEST_F(MessageBoxes, AnswerWithTheDefaultButton) {
    struct {
        UINT type;
        int answer;
    } cases[] = {{MB_OK, IDOK},
                 {MB_OKCANCEL, IDOK},
                 {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                 {MB_YESNO | MB_ICONQUESTION, IDYES},
                 {MB_YESNO | MB_DEFBUTTON2, IDNO},
                 {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                 {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
                 {MB_RETRYCANCEL, IDRETRY},
                 {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
                 {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
                 {MB_OK | MB_DEFBUTTON4, IDOK}};
    // The type is streamed because it is the only thing that tells the table rows apart in a
    // failure.
    for (const auto& c : cases) EXPECT_EQ(MessageBoxA(nullptr, "t", "c", c.type), c.answer) << c.type;
    // Not a box type: nothing shown.
    kgrClearMessageBoxes();
    EXPECT_EQ(MessageBoxA(nullptr, "t", "c", 0x0000000Fu), 0);
    EXPECT_EQ(kgrGetMessageBoxCount(), 0u);
}

}  // namespace
