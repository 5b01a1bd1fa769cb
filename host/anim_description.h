// The text form of an animation file, as `kgr anim make` reads it and
// `kgr anim show` writes it (docs/animation-format.md):
//
//   # a comment; blank lines are ignored
//   size 32 32          cell width and height (once, before the records)
//   cell 3              kind 1: show cell 3
//   wait 120            kind 2: wait 120 ms
//   random 100 50       kind 3: wait 100 + (R mod 150) ms
//   record 7 1 2 ...    any record: kind, value, spread and up to 14 more words
//   fields 0 0          the two header words the module does not read
//   tail 00 ff ...      bytes after the last record, in hexadecimal
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "animation/animation_frame.h"

namespace kgr::host {

struct AnimDescription {
    std::int32_t cellWidth = 0;
    std::int32_t cellHeight = 0;
    std::uint32_t field0 = 0, field8 = 0;
    std::vector<AnimationFrame> frames;
    std::vector<std::uint8_t> tail;
};

// Parses the text; false with "line N: what is wrong" in error.
bool ParseAnimDescription(const std::string& text, AnimDescription& out, std::string& error);
// The text that ParseAnimDescription turns back into the same description.
std::string FormatAnimDescription(const AnimDescription& description);

// The file's bytes, and a description of the bytes of a file: false with the
// reason (what the header claims against what the file holds) in error.
std::vector<std::uint8_t> AnimFileBytes(const AnimDescription& description);
bool ReadAnimFileBytes(const std::vector<std::uint8_t>& bytes, AnimDescription& out, std::string& error);

}  // namespace kgr::host
