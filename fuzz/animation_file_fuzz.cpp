// Fuzzes the animation file reader shared by the animation slots, the chip
// animation slots and kgr anim: whatever it accepts must be readable record by
// record inside the block, its waits and cells computed without overflow or
// division by zero, and its text form (kgr anim show) must make the same bytes.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "animation/animation_file.h"
#include "host/anim_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A block of exactly the input's size, so a read past it is caught.
    std::unique_ptr<std::uint8_t[]> block(new std::uint8_t[size ? size : 1]);
    if (size) std::memcpy(block.get(), data, size);
    AnimationFileView view;
    if (ReadAnimationFile(block.get(), size, &view) != AnimationFileStatus::kOk) return 0;

    // Cut the cells of a picture as the slots do: its width taken from the first record's spread.
    const AnimationFrame first = view.nFrameCount ? view.Frame(0) : AnimationFrame{};
    const std::int32_t columns = view.HasCells() ? first.nSpread / view.nCellWidth : 0;
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < view.nFrameCount; ++i) {
        const AnimationFrame f = view.Frame(i);
        std::int32_t rect[4];
        if (CellRectangle(f.nValue, columns, view.nCellWidth, view.nCellHeight, rect)) sum += std::uint32_t(rect[2]);
        sum += RandomWaitTime(f.nValue, f.nSpread, f.anUnused[0] & 0x7FFF);
    }

    std::vector<std::uint8_t> bytes(block.get(), block.get() + size);
    kgr::host::AnimDescription read, again;
    std::string error;
    if (!kgr::host::ReadAnimFileBytes(bytes, read, error)) __builtin_trap();
    if (!kgr::host::ParseAnimDescription(kgr::host::FormatAnimDescription(read), again, error)) __builtin_trap();
    if (kgr::host::AnimFileBytes(again) != bytes) __builtin_trap();
    return int(sum & 0);
}
