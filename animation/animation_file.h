// The animation file: a 20-byte little-endian header (frame count at 4, cell
// width at 12, cell height at 16) followed by the 68-byte frame records. One
// reader for the animation slots, the chip-animation slots and the kgr anim
// tool; it depends on nothing else of the module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "animation/animation_frame.h"

inline constexpr std::size_t kAnimationHeaderSize = 20;
inline constexpr std::size_t kAnimationFrameSize = 68;

// Record kinds.
inline constexpr std::int32_t kFrameShowCell = 1;
inline constexpr std::int32_t kFrameWait = 2;
inline constexpr std::int32_t kFrameWaitRandom = 3;

enum class AnimationFileStatus {
    kOk,
    kShorterThanHeader,  // fewer than 20 bytes
    kNegativeCount,      // the frame count is below 0
    kTruncated,          // fewer bytes than 20 + count x 68
};

// What a block holds, seen without copying: the header fields and the records.
struct AnimationFileView {
    std::uint32_t dwField0 = 0;  // offsets 0 and 8 are not used by the module
    std::int32_t nFrameCount = 0;
    std::uint32_t dwField8 = 0;
    std::int32_t nCellWidth = 0;
    std::int32_t nCellHeight = 0;
    const std::uint8_t* pRecords = nullptr;  // nFrameCount x 68 bytes inside the block
    std::size_t nTrailingBytes = 0;          // bytes after the last record

    // Record i (0 <= i < nFrameCount), read field by field as little-endian.
    AnimationFrame Frame(std::int32_t i) const;
    // Both cell sides positive: cells can be cut from a picture.
    bool HasCells() const { return nCellWidth > 0 && nCellHeight > 0; }
};

// Reads the header and checks that the block holds every record it claims.
// The view is filled as far as the header goes even when the status is not kOk.
AnimationFileStatus ReadAnimationFile(const void* data, std::size_t size, AnimationFileView* view);

// A short English description of the status, for tools.
const char* DescribeAnimationFileStatus(AnimationFileStatus status);

// How long a wait record of kind 3 lasts for the pseudo-random draw r
// (0..32767): base + (r mod (base + spread)), in signed 32-bit arithmetic that
// wraps instead of overflowing; base + spread of 0 leaves the base alone.
std::uint32_t RandomWaitTime(std::int32_t base, std::int32_t spread, std::int32_t r);

// The cell k of a picture cut into columns x (width x height) cells, row by
// row from the top-left corner: false when the rectangle does not fit 32-bit
// coordinates or there are no columns. Left, top, right, bottom.
bool CellRectangle(std::int32_t cell, std::int32_t columns, std::int32_t width, std::int32_t height,
                   std::int32_t out[4]);

// Writes a file of the given header and records into out (20 + count x 68
// bytes). For tools and tests.
std::size_t AnimationFileSize(std::int32_t count);
void WriteAnimationFile(std::int32_t cellWidth, std::int32_t cellHeight, const AnimationFrame* frames,
                        std::int32_t count, std::uint8_t* out);
