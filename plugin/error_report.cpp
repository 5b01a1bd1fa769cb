#include "plugin/error_report.h"

#include <cstdarg>
#include <cstdio>

#include <kgrwin/windows.h>

#include "plugin/module_api.h"
#include "plugin/module_state.h"

char g_szTextBuffer[kTextBufferSize];

namespace {

// Reports go to the host window only while there is one.
HWND ReportTarget() { return HostWindow(); }

bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// A text cut at the end of the buffer must not end in the first half of a
// double-byte character: the host would read the terminator as its second byte.
void DropCutDoubleByte(char* text, std::size_t length) {
    std::size_t i = 0;
    while (i < length) {
        if (IsShiftJisLeadByte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 >= length) {
                text[i] = '\0';
                return;
            }
            i += 2;
        } else {
            ++i;
        }
    }
}

void FormatIntoBuffer(const char* format, std::va_list args) {
    int length = std::vsnprintf(g_szTextBuffer, kTextBufferSize, format, args);
    if (length < 0) {
        g_szTextBuffer[0] = '\0';
    } else if (static_cast<std::size_t>(length) >= kTextBufferSize) {
        DropCutDoubleByte(g_szTextBuffer, kTextBufferSize - 1);
    }
}

void SendBuffer(HWND target, int code) {
    SendMessageA(target, KGR_WM_TEXT, reinterpret_cast<WPARAM>(g_szTextBuffer), static_cast<LPARAM>(code));
}

}  // namespace

void ReportText(int code, const char* format, ...) {
    HWND target = ReportTarget();
    if (!target || !format) return;
    std::va_list args;
    va_start(args, format);
    FormatIntoBuffer(format, args);
    va_end(args);
    SendBuffer(target, code);
}

void ReportError(int category, int message) {
    HWND target = ReportTarget();
    if (!target) return;
    if (category < 0 || category >= kErrorCategoryCount) category = kCatNone;
    if (message < 0 || message >= kErrorMessageCount) message = kMsgNone;
    std::snprintf(g_szTextBuffer, kTextBufferSize, "%s::%s", ErrorCategory[category], ErrorMessage[message]);
    // The finished text is sent as it stands, never used as a format again.
    SendBuffer(target, 0);
}
