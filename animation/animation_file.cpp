/*
 * Turns the bytes of an animation file into checked fields and back, and holds the arithmetic for
 * random waits and cell rectangles. ReadAnimationFile has to succeed before Frame is used, because
 * it sets pRecords and proves the record count against the block's size. The view borrows the
 * caller's bytes and is good only as long as they are. The wait and cell functions work on plain
 * numbers and keep no state.
 */
#include "animation/animation_file.h"

#include <cstring>
#include <initializer_list>

#include <kgr/byte_order.h>

namespace {

using kgr::ReadLeI32;

// Shifts on the unsigned form give the same bytes on a machine of either byte order: -2 is written
// as FE FF FF FF.
void WriteLe32(std::uint8_t* p, std::int32_t value) {
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

// Keeps the low 32 bits of a sum made in 64 bits, so 2147483647 + 1 becomes -2147483648.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

AnimationFrame AnimationFileView::Frame(std::int32_t i) const {
    AnimationFrame frame{};
    // The index is not checked here, and pRecords is still null after a failed read.
    const std::uint8_t* p = pRecords + static_cast<std::size_t>(i) * kAnimationFrameSize;
    frame.nKind = ReadLeI32(p);
    frame.nValue = ReadLeI32(p + 4);
    frame.nSpread = ReadLeI32(p + 8);
    for (int k = 0; k < 14; ++k) frame.anUnused[k] = ReadLeI32(p + 12 + 4 * k);
    return frame;
}

AnimationFileStatus ReadAnimationFile(const void* data, std::size_t size, AnimationFileView* view) {
    *view = AnimationFileView{};
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    if (!bytes || size < kAnimationHeaderSize) return AnimationFileStatus::kShorterThanHeader;
    view->dwField0 = static_cast<std::uint32_t>(ReadLeI32(bytes));
    view->nFrameCount = ReadLeI32(bytes + 4);
    view->dwField8 = static_cast<std::uint32_t>(ReadLeI32(bytes + 8));
    view->nCellWidth = ReadLeI32(bytes + 12);
    view->nCellHeight = ReadLeI32(bytes + 16);
    // A negative count must be refused before the cast below, which would turn -1 into 2^64 - 1.
    if (view->nFrameCount < 0) return AnimationFileStatus::kNegativeCount;
    // In 64 bits: a count near 2^31 cannot wrap the product.
    const std::uint64_t needed =
        kAnimationHeaderSize + static_cast<std::uint64_t>(view->nFrameCount) * kAnimationFrameSize;
    // Two records need 20 + 2 x 68 = 156 bytes: a block of 160 passes with 4 trailing bytes, one
    // of 155 is refused.
    if (needed > size) return AnimationFileStatus::kTruncated;
    view->pRecords = bytes + kAnimationHeaderSize;
    view->nTrailingBytes = size - static_cast<std::size_t>(needed);
    return AnimationFileStatus::kOk;
}

const char* DescribeAnimationFileStatus(AnimationFileStatus status) {
    switch (status) {
        case AnimationFileStatus::kOk: return "a valid animation file";
        case AnimationFileStatus::kShorterThanHeader: return "shorter than the 20-byte header";
        case AnimationFileStatus::kNegativeCount: return "the frame count is negative";
        case AnimationFileStatus::kTruncated: return "shorter than the frame records its header claims";
    }
    return "unknown";
}

std::uint32_t RandomWaitTime(std::int32_t base, std::int32_t spread, std::int32_t r) {
    // With base 100, spread 50 and r 1234 the range is 150, the extra 1234 % 150 = 34 and the wait
    // 134. The remainder takes the sign of r, so a negative range still gives an extra of 0 or
    // more.
    const std::int32_t range = Wrap(std::int64_t(base) + spread);
    // r is 0..32767, so r % range never overflows, whatever the sign of range.
    const std::int32_t extra = range == 0 ? 0 : r % range;
    return static_cast<std::uint32_t>(Wrap(std::int64_t(base) + extra));
}

bool CellRectangle(std::int32_t cell, std::int32_t columns, std::int32_t width, std::int32_t height,
                   std::int32_t out[4]) {
    if (columns <= 0) return false;
    // Cell 7 in 3 columns of 32 x 16 cells is column 1, row 2: left 32, top 32, right 64, bottom
    // 48.
    const std::int64_t column = cell % columns, row = cell / columns;
    const std::int64_t left = column * width, top = row * height;
    const std::int64_t right = left + width, bottom = top + height;
    constexpr std::int64_t kMin = INT32_MIN, kMax = INT32_MAX;
    // The edges are compared in 64 bits before they are narrowed, and out is left untouched when
    // one of them does not fit.
    for (std::int64_t v : {left, top, right, bottom})
        if (v < kMin || v > kMax) return false;
    out[0] = std::int32_t(left);
    out[1] = std::int32_t(top);
    out[2] = std::int32_t(right);
    out[3] = std::int32_t(bottom);
    return true;
}

std::size_t AnimationFileSize(std::int32_t count) {
    return kAnimationHeaderSize + static_cast<std::size_t>(count < 0 ? 0 : count) * kAnimationFrameSize;
}

void WriteAnimationFile(std::int32_t cellWidth, std::int32_t cellHeight, const AnimationFrame* frames,
                        std::int32_t count, std::uint8_t* out) {
    // AnimationFileSize treats a negative count the same way, so a buffer of that size fits: for
    // -1 both deal with the 20-byte header alone.
    if (count < 0) count = 0;
    // Offsets 0 and 8 get no value below and keep the zeros written here.
    std::memset(out, 0, kAnimationHeaderSize);
    WriteLe32(out + 4, count);
    WriteLe32(out + 12, cellWidth);
    WriteLe32(out + 16, cellHeight);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t* p = out + kAnimationHeaderSize + static_cast<std::size_t>(i) * kAnimationFrameSize;
        WriteLe32(p, frames[i].nKind);
        WriteLe32(p + 4, frames[i].nValue);
        WriteLe32(p + 8, frames[i].nSpread);
        for (int k = 0; k < 14; ++k) WriteLe32(p + 12 + 4 * k, frames[i].anUnused[k]);
    }
}
