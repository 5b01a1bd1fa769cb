// The nearest-neighbour stretch shared by the platform's stretching blits
// (Blt, StretchDIBits) and the module's own stretching loops (the zoom render
// type): both must pick the same source pixel for every destination pixel.
#pragma once

#include <cstdint>

namespace kgr {

// The offset into a source span of `sourceLength` pixels that the destination
// pixel at `destinationOffset` of a span of `destinationLength` pixels shows:
// offset x sourceLength / destinationLength, rounded down. Offsets count from
// the start of each whole span (not of a clipped piece of it), so a piece
// drawn alone shows what the whole stretch shows there. destinationOffset is
// 0 or more and destinationLength more than 0.
constexpr std::int64_t StretchedOffset(std::int64_t destinationOffset, std::int64_t sourceLength,
                                       std::int64_t destinationLength) {
    return destinationOffset * sourceLength / destinationLength;
}

}  // namespace kgr
