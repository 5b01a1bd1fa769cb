/*
 * Turns a key name into a virtual-key code by folding it to lower case and then testing shapes in
 * turn: a single character, f with a number, numpad with a digit, and last a linear search of a
 * table. The first two shapes return at once, so a name of that form never reaches the table.
 */
#include "key_names.h"

#include <cctype>
#include <string>

namespace kgr::host {

namespace {

struct NamedKey {
    const char* name;
    unsigned code;
};

// Entries must be lower case, because they are compared with the folded name. Synonyms simply
// repeat a code.
constexpr NamedKey kNamedKeys[] = {
    {"backspace", 0x08}, {"tab", 0x09},      {"return", 0x0D},  {"enter", 0x0D},    {"shift", 0x10},
    {"control", 0x11},   {"ctrl", 0x11},     {"alt", 0x12},     {"menu", 0x12},     {"pause", 0x13},
    {"capslock", 0x14},  {"escape", 0x1B},   {"esc", 0x1B},     {"space", 0x20},    {"pageup", 0x21},
    {"pagedown", 0x22},  {"end", 0x23},      {"home", 0x24},    {"left", 0x25},     {"up", 0x26},
    {"right", 0x27},     {"down", 0x28},     {"insert", 0x2D},  {"delete", 0x2E},   {"multiply", 0x6A},
    {"add", 0x6B},       {"subtract", 0x6D}, {"decimal", 0x6E}, {"divide", 0x6F},
};

}  // namespace

unsigned VirtualKeyFromName(std::string_view name) {
    std::string lower;
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() == 1) {
        char c = lower[0];
        // Letter codes equal the ASCII capitals: "q" gives 'A' + 16 = 0x51.
        if (c >= 'a' && c <= 'z') return static_cast<unsigned>('A' + (c - 'a'));
        if (c >= '0' && c <= '9') return static_cast<unsigned>(c);
        return 0;
    }
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int n = 0;
        for (size_t i = 1; i < lower.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return 0;
            n = n * 10 + (lower[i] - '0');
        }
        // "f12" gives 0x70 + 11 = 0x7B; "f0", "f13" and the zero-padded "f05" give 0.
        return n >= 1 && n <= 12 && lower[1] != '0' ? 0x70u + static_cast<unsigned>(n - 1) : 0;
    }
    if (lower.size() == 7 && lower.compare(0, 6, "numpad") == 0 && std::isdigit(static_cast<unsigned char>(lower[6])))
        return 0x60u + static_cast<unsigned>(lower[6] - '0');
    for (const NamedKey& key : kNamedKeys)
        if (lower == key.name) return key.code;
    return 0;
}

}  // namespace kgr::host
