// Shift-JIS decoding. Single bytes are decoded here; double-byte characters
// go through iconv's CP932 table one at a time, so that one bad pair costs one
// mark and never the rest of the text.
#include "font_sjis.h"

#include <iconv.h>

#include <mutex>

#include <kgr/byte_order.h>

namespace kgr::platform {
namespace {

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// One conversion descriptor per direction, opened once; iconv_t is not
// thread-safe, hence the lock.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts all of in; false when any of it cannot be converted.
    bool Convert(const char* in, std::size_t inLength, char* out, std::size_t* outLength) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Valid()) return false;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        std::size_t srcLeft = inLength, dstLeft = *outLength;
        char* dst = out;
        std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
        *outLength -= dstLeft;
        return r != static_cast<std::size_t>(-1) && srcLeft == 0;
    }

private:
    iconv_t cd_;
    std::mutex mutex_;
};

Converter& FromShiftJis() {
    static Converter c("UTF-32LE", "CP932");
    return c;
}

Converter& ToShiftJis() {
    static Converter c("CP932", "UTF-8");
    return c;
}

char32_t DecodePair(unsigned char lead, unsigned char trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    unsigned char out[8];
    std::size_t outLength = sizeof out;
    if (!FromShiftJis().Convert(in, 2, reinterpret_cast<char*>(out), &outLength) || outLength != 4)
        return kReplacementChar;
    const char32_t code = kgr::ReadLe32(out);
    return code == 0 ? kReplacementChar : code;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::vector<TextChar> DecodeShiftJis(const char* text, std::size_t length) {
    std::vector<TextChar> chars;
    if (!text) return chars;
    chars.reserve(length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < length) {
        unsigned char b = bytes[i];
        TextChar c;
        c.offset = i;
        if (b < 0x80) {
            c.code = b;
        } else if (b >= 0xA1 && b <= 0xDF) {
            c.code = 0xFF61 + (b - 0xA1);  // half-width katakana
        } else if (IsLeadByte(b) && i + 1 < length && IsTrailByte(bytes[i + 1])) {
            c.code = DecodePair(b, bytes[i + 1]);
            c.bytes = 2;
            c.wide = true;
        } else {
            // A lone lead byte, or 0x80, 0xA0, 0xFD-0xFF: the next byte is read on its own.
            c.code = kReplacementChar;
        }
        i += c.bytes;
        chars.push_back(c);
    }
    return chars;
}

std::string ShiftJisToUtf8(const std::string& text) {
    std::string out;
    for (const TextChar& c : DecodeShiftJis(text.data(), text.size()))
        AppendUtf8(out, c.code == kReplacementChar ? char32_t('?') : c.code);
    return out;
}

std::string Utf8ToShiftJis(const std::string& text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // One UTF-8 sequence at a time, so a bad one costs a single '?'.
        unsigned char b = static_cast<unsigned char>(text[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + n > text.size()) n = text.size() - i;
        char buffer[8];
        std::size_t outLength = sizeof buffer;
        if (b < 0x80)
            out += static_cast<char>(b);
        else if (ToShiftJis().Convert(text.data() + i, n, buffer, &outLength))
            out.append(buffer, outLength);
        else
            out += '?';
        i += n;
    }
    return out;
}

}  // namespace kgr::platform
