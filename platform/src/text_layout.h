// Lines of DrawTextA: where text breaks, as GDI breaks it.
#pragma once

#include <cstddef>
#include <vector>

#include <kgrwin/windows.h>

namespace kgr::platform {

struct LaidChar {
    char32_t code = 0;
    int advance = 0;
    bool wide = false;       // Japanese: a line may break before and after it
    bool underline = false;  // the '&' prefix marked it
};

struct TextLine {
    std::size_t begin = 0, end = 0;  // the characters drawn: [begin, end)
    int width = 0;
};

// Breaks the characters into lines for the format: at CR, LF and CR LF unless
// DT_SINGLELINE; with DT_WORDBREAK also where the next word would pass
// maxWidth: after spaces (which the break swallows) and before or after a
// Japanese character; a word longer than a line is broken between characters
// (a line holds at least one). A line break at the very end starts no line.
std::vector<TextLine> BreakLines(const std::vector<LaidChar>& chars, int maxWidth, UINT format);

}  // namespace kgr::platform
