// Line breaking for DrawTextA.
#include "text_layout.h"

#include <algorithm>

namespace kgr::platform {
namespace {

bool IsBreak(char32_t c) { return c == U'\r' || c == U'\n'; }
bool IsSpace(const LaidChar& c) { return c.code == U' '; }

int Width(const std::vector<LaidChar>& chars, std::size_t begin, std::size_t end) {
    int w = 0;
    for (std::size_t i = begin; i < end; ++i) w += chars[i].advance;
    return w;
}

// End of the unit that starts at pos: one Japanese character, or a run of
// other characters up to a space or a Japanese character.
std::size_t UnitEnd(const std::vector<LaidChar>& chars, std::size_t pos, std::size_t end) {
    if (chars[pos].wide) return pos + 1;
    std::size_t r = pos;
    while (r < end && !IsSpace(chars[r]) && !chars[r].wide) ++r;
    return r;
}

void WrapParagraph(const std::vector<LaidChar>& chars, std::size_t begin, std::size_t end, int maxWidth,
                   std::vector<TextLine>& lines) {
    std::size_t pos = begin;
    do {
        if (pos > begin) {
            // A wrapped line never starts with the spaces it was broken at.
            while (pos < end && IsSpace(chars[pos])) ++pos;
            if (pos == end) break;
        }
        TextLine line{pos, pos, 0};
        bool full = false;
        while (pos < end && !full) {
            if (IsSpace(chars[pos])) {
                std::size_t q = pos;
                while (q < end && IsSpace(chars[q])) ++q;
                if (q == end) {  // spaces ending the paragraph are not part of the line
                    pos = end;
                    break;
                }
                int spaces = Width(chars, pos, q);
                int next = Width(chars, q, UnitEnd(chars, q, end));
                if (line.end > line.begin && line.width + spaces + next > maxWidth) {
                    pos = q;  // the break swallows the spaces
                    full = true;
                } else {
                    line.width += spaces;
                    line.end = pos = q;
                }
                continue;
            }
            std::size_t r = UnitEnd(chars, pos, end);
            int unit = Width(chars, pos, r);
            if (line.end > line.begin && line.width + unit > maxWidth) {
                full = true;
            } else if (line.end == line.begin && unit > maxWidth) {
                // Longer than a line: as many characters as fit, at least one.
                std::size_t k = pos;
                do {
                    line.width += chars[k].advance;
                    ++k;
                } while (k < r && line.width + chars[k].advance <= maxWidth);
                line.end = pos = k;
                full = true;
            } else {
                line.width += unit;
                line.end = pos = r;
            }
        }
        lines.push_back(line);
    } while (pos < end);
}

}  // namespace

std::vector<TextLine> BreakLines(const std::vector<LaidChar>& chars, int maxWidth, UINT format) {
    std::vector<TextLine> lines;
    const std::size_t n = chars.size();
    if (n == 0) return lines;
    if (format & DT_SINGLELINE) {
        lines.push_back({0, n, Width(chars, 0, n)});
        return lines;
    }
    std::size_t i = 0;
    while (i < n) {
        std::size_t e = i;
        while (e < n && !IsBreak(chars[e].code)) ++e;
        if (format & DT_WORDBREAK)
            WrapParagraph(chars, i, e, maxWidth, lines);
        else
            lines.push_back({i, e, Width(chars, i, e)});
        i = e;
        if (i < n) {
            i += (chars[i].code == U'\r' && i + 1 < n && chars[i + 1].code == U'\n') ? 2 : 1;
        }
    }
    return lines;
}

}  // namespace kgr::platform
