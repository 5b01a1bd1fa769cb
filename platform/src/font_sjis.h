// Shift-JIS (code page 932) bytes as characters, and names between Shift-JIS
// and UTF-8 (fontconfig speaks UTF-8).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kgr::platform {

// The mark drawn for a byte sequence that is no character.
inline constexpr char32_t kReplacementChar = 0xFFFD;

struct TextChar {
    char32_t code = 0;       // Unicode; kReplacementChar for an invalid sequence
    std::size_t offset = 0;  // first byte in the text
    unsigned bytes = 1;      // 1 or 2
    bool wide = false;       // a double-byte (Japanese) character: lines may break around it
};

// Every character of the bytes, in order. Never fails: what is not a
// character becomes kReplacementChar (one per bad byte, or per bad pair when
// the second byte could be a trail byte).
std::vector<TextChar> DecodeShiftJis(const char* text, std::size_t length);

// Whole strings; invalid sequences become '?'.
std::string ShiftJisToUtf8(const std::string& text);
std::string Utf8ToShiftJis(const std::string& text);

}  // namespace kgr::platform
