// Texts for the host: every report goes to the host window as WM_USER+1 with a
// pointer to the one module-wide text buffer. Two display problems are shown
// in message boxes instead.
#pragma once

#include <cstddef>

// Indices of the category table.
enum ErrorCategoryIndex : int {
    kCatVisualStock = 0,
    kCatVisualWindow = 1,
    kCatSprite = 2,
    kCatAnimation = 3,
    kCatMovie = 4,
    kCatVad = 5,
    kCatMovie2 = 6,
    kCatNone = 7,
};

// Indices of the message table.
enum ErrorMessageIndex : int {
    kMsgInvalidOperation = 0,
    kMsgInvalidValue = 1,
    kMsgCreateFailed = 2,
    kMsgIndexInUse = 3,
    kMsgIndexOutOfRange = 4,
    kMsgNotValid = 5,
    kMsgFileReadFailed = 6,
    kMsgBlitFailed = 7,
    kMsgRestoreFailed = 8,
    kMsgRegisterFailed = 9,
    kMsgNone = 10,
};

inline constexpr int kErrorCategoryCount = 8;
inline constexpr int kErrorMessageCount = 11;
inline constexpr std::size_t kTextBufferSize = 1024;

// Category names and Shift-JIS message texts.
extern const char* const ErrorCategory[kErrorCategoryCount];
extern const char* const ErrorMessage[kErrorMessageCount];

// Holds the text being sent; the host's pointer stays valid until the next text.
extern char g_szTextBuffer[kTextBufferSize];

// Sends "category::message". Indices outside the tables send the "--" / "---" entries.
void ReportError(int category, int message);
// Formats printf-style into the text buffer (cut to fit) and sends it with the code.
void ReportText(int code, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The message box of a display that cannot be set to the requested depth.
void ShowDisplaySetupFailedBox(int bits);
// The message box of a display mode changed under the running view.
void ShowDisplayChangedBox();
