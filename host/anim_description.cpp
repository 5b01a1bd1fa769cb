/*
 * Moves an animation between text, an AnimDescription and the bytes of a file.
 * ParseAnimDescription and AnimFileBytes lead from text to file; ReadAnimFileBytes and
 * FormatAnimDescription lead back. The record layout is left to the animation_file functions,
 * while the two extra header words and the bytes after the last record are handled here. Both
 * readers clear their output first, and after a failed parse it may hold the lines read so far, so
 * use it only when they return true.
 */
#include "anim_description.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "animation/animation_file.h"

namespace kgr::host {
namespace {

// One whitespace-separated integer of the 32-bit range (signed, or unsigned
// up to 2^32 - 1 when allowUnsigned), decimal or 0x hexadecimal.
bool ParseWord(const std::string& word, bool allowUnsigned, std::int64_t& value) {
    // An empty word would otherwise pass as 0, because strtoll would stop at once on the
    // terminator.
    if (word.empty()) return false;
    // strtoll sets errno on overflow but does not clear it, so a value left by an earlier call
    // would reject a good word.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(word.c_str(), &end, 0);
    if (errno || *end) return false;
    // allowUnsigned only raises the upper bound. A negative word still passes, and the cast for a
    // fields line turns -1 into 4294967295.
    if (v < INT32_MIN || v > (allowUnsigned ? std::int64_t(UINT32_MAX) : std::int64_t(INT32_MAX))) return false;
    value = v;
    return true;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Two digits even for small values, so 10 gives "0a".
std::string Hex(std::uint8_t b) {
    const char* digits = "0123456789abcdef";
    return {digits[b >> 4], digits[b & 15]};
}

}  // namespace

// Works line by line: cut the comment, split into words, convert all words after the key, then let
// the key decide what they mean. The first bad line ends the parse.
bool ParseAnimDescription(const std::string& text, AnimDescription& out, std::string& error) {
    out = AnimDescription{};
    bool haveSize = false, haveFields = false;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Returns false so that a caller can set the message and leave in one statement.
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(number) + ": " + what;
            return false;
        };
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> w = Words(line);
        // Skipped lines still advance the number, so messages match the line in the text.
        if (w.empty()) continue;
        const std::string& key = w[0];
        std::vector<std::int64_t> v;
        // The arguments are converted before the key is looked at, so an unknown key followed by a
        // non-number is reported for the non-number.
        for (std::size_t i = 1; i < w.size(); ++i) {
            std::int64_t value = 0;
            if (key == "tail") {
                char* end = nullptr;
                const unsigned long b = std::strtoul(w[i].c_str(), &end, 16);
                // The length test refuses forms such as "0x0f". The value test is still needed for
                // "-1", which strtoul wraps to a huge number.
                if (w[i].size() > 2 || *end || b > 255) return fail("'" + w[i] + "' is not a hexadecimal byte");
                out.tail.push_back(std::uint8_t(b));
                continue;
            }
            if (!ParseWord(w[i], key == "fields", value))
                return fail("'" + w[i] + "' is not a 32-bit integer");
            v.push_back(value);
        }
        const auto arity = [&](std::size_t n, const char* form) {
            return v.size() == n ? true : fail(std::string("expected '") + form + "'");
        };
        // The bytes were stored in the loop above. Several tail lines in a row simply add up,
        // which the 16-byte lines of FormatAnimDescription rely on.
        if (key == "tail") continue;
        if (!out.tail.empty()) return fail("nothing may follow the tail");
        // Zeroed, so the short forms leave the spread and the unused words at 0.
        AnimationFrame frame{};
        if (key == "size") {
            if (haveSize) return fail("a second size line");
            if (!out.frames.empty()) return fail("the size line must come before the records");
            if (!arity(2, "size WIDTH HEIGHT")) return false;
            out.cellWidth = std::int32_t(v[0]);
            out.cellHeight = std::int32_t(v[1]);
            haveSize = true;
            continue;
        } else if (key == "fields") {
            if (haveFields) return fail("a second fields line");
            if (!arity(2, "fields WORD0 WORD8")) return false;
            out.field0 = std::uint32_t(v[0]);
            out.field8 = std::uint32_t(v[1]);
            haveFields = true;
            continue;
        } else if (key == "cell") {
            if (!arity(1, "cell INDEX")) return false;
            frame.nKind = kFrameShowCell;
            frame.nValue = std::int32_t(v[0]);
        } else if (key == "wait") {
            if (!arity(1, "wait MS")) return false;
            frame.nKind = kFrameWait;
            frame.nValue = std::int32_t(v[0]);
        } else if (key == "random") {
            if (!arity(2, "random BASE SPREAD")) return false;
            frame.nKind = kFrameWaitRandom;
            frame.nValue = std::int32_t(v[0]);
            frame.nSpread = std::int32_t(v[1]);
        } else if (key == "record") {
            if (v.empty() || v.size() > 17) return fail("expected 'record KIND [VALUE [SPREAD [WORD...]]]', 1 to 17 words");
            // Words not given stay 0: "record 7 1" is kind 7, value 1, spread 0 and fourteen
            // zeros.
            std::int32_t words[17] = {};
            for (std::size_t i = 0; i < v.size(); ++i) words[i] = std::int32_t(v[i]);
            frame.nKind = words[0];
            frame.nValue = words[1];
            frame.nSpread = words[2];
            for (int i = 0; i < 14; ++i) frame.anUnused[i] = words[3 + i];
        } else {
            return fail("unknown line '" + key + "' (size, cell, wait, random, record, fields, tail)");
        }
        // Only lines that made a record get here; size and fields lines have already gone on to
        // the next line.
        if (!haveSize) return fail("the size line must come before the records");
        out.frames.push_back(frame);
    }
    if (!haveSize) {
        error = "no 'size WIDTH HEIGHT' line";
        return false;
    }
    return true;
}

// Picks the shortest line that loses nothing, and falls back to "record" when a short form could
// not carry a value.
std::string FormatAnimDescription(const AnimDescription& d) {
    std::ostringstream out;
    out << "# " << d.frames.size() << " records\n";
    out << "size " << d.cellWidth << " " << d.cellHeight << "\n";
    // Left out when both are 0, which is what the parser assumes without the line.
    if (d.field0 || d.field8) out << "fields " << d.field0 << " " << d.field8 << "\n";
    for (const AnimationFrame& f : d.frames) {
        bool extra = false;
        for (std::int32_t u : f.anUnused) extra = extra || u != 0;
        // "cell" and "wait" have no place for a spread, so a show-cell record with value 3 and
        // spread 2 is written as "record 1 3 2".
        if (!extra && f.nKind == kFrameShowCell && f.nSpread == 0) {
            out << "cell " << f.nValue << "\n";
        } else if (!extra && f.nKind == kFrameWait && f.nSpread == 0) {
            out << "wait " << f.nValue << "\n";
        } else if (!extra && f.nKind == kFrameWaitRandom) {
            out << "random " << f.nValue << " " << f.nSpread << "\n";
        } else {
            std::int32_t words[17] = {f.nKind, f.nValue, f.nSpread};
            for (int i = 0; i < 14; ++i) words[3 + i] = f.anUnused[i];
            // Trailing zeros are dropped because the parser fills them in. The kind is kept even
            // when it is 0, so an all-zero record becomes "record 0".
            int last = 16;
            while (last > 0 && words[last] == 0) --last;
            out << "record";
            for (int i = 0; i <= last; ++i) out << " " << words[i];
            out << "\n";
        }
    }
    for (std::size_t i = 0; i < d.tail.size(); i += 16) {
        out << "tail";
        for (std::size_t j = i; j < d.tail.size() && j < i + 16; ++j) out << " " << Hex(d.tail[j]);
        out << "\n";
    }
    return out.str();
}

std::vector<std::uint8_t> AnimFileBytes(const AnimDescription& d) {
    const std::int32_t count = std::int32_t(d.frames.size());
    std::vector<std::uint8_t> bytes(AnimationFileSize(count));
    WriteAnimationFile(d.cellWidth, d.cellHeight, d.frames.data(), count, bytes.data());
    // WriteAnimationFile is not given these two words, so they go in after it has filled the
    // buffer, low byte first: field0 at bytes 0 to 3, field8 at bytes 8 to 11.
    for (int i = 0; i < 4; ++i) {
        bytes[i] = std::uint8_t(d.field0 >> (8 * i));
        bytes[8 + i] = std::uint8_t(d.field8 >> (8 * i));
    }
    bytes.insert(bytes.end(), d.tail.begin(), d.tail.end());
    return bytes;
}

bool ReadAnimFileBytes(const std::vector<std::uint8_t>& bytes, AnimDescription& out, std::string& error) {
    out = AnimDescription{};
    AnimationFileView view;
    const AnimationFileStatus status = ReadAnimationFile(bytes.data(), bytes.size(), &view);
    if (status != AnimationFileStatus::kOk) {
        error = DescribeAnimationFileStatus(status);
        // These two outcomes quote the record count from the header; the others quote the size of
        // the file.
        if (status == AnimationFileStatus::kTruncated)
            error += ": the header claims " + std::to_string(view.nFrameCount) + " records (" +
                     std::to_string(AnimationFileSize(view.nFrameCount)) + " bytes), the file holds " +
                     std::to_string(bytes.size()) + " bytes";
        else if (status == AnimationFileStatus::kNegativeCount)
            error += " (" + std::to_string(view.nFrameCount) + ")";
        else
            error += " (" + std::to_string(bytes.size()) + " bytes)";
        return false;
    }
    out.cellWidth = view.nCellWidth;
    out.cellHeight = view.nCellHeight;
    out.field0 = view.dwField0;
    out.field8 = view.dwField8;
    for (std::int32_t i = 0; i < view.nFrameCount; ++i) out.frames.push_back(view.Frame(i));
    // Counted back from the end, so with no trailing bytes the range is empty.
    out.tail.assign(bytes.end() - std::ptrdiff_t(view.nTrailingBytes), bytes.end());
    return true;
}

}  // namespace kgr::host
