// Fuzzes MaskFile::Load of a mask file and the in-memory check behind it.
//
// Load reads the file into a block of its exact size; whatever MaskFile
// accepts must then hand out W x H cells that lie inside that block, which
// the sum over every cell reads (AddressSanitizer watches the block's end).
#include <cstdint>
#include <cstring>
#include <memory>

#include "fuzz_input_file.h"
#include "imagestore/mask_file.h"
#include "plugin/error_report.h"

// The module's texts go nowhere here.
void ReportText(int, const char*, ...) {}
void ReportError(int, int) {}

namespace {

unsigned SumOfCells(const MaskLayout& mask) {
    unsigned sum = 0;
    for (long long i = 0; i < (long long)mask.width * mask.height; ++i) sum += mask.cells[i];
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The bytes in a block of their exact size, as a sprite keeps them.
    std::unique_ptr<BYTE[]> copy(new BYTE[size ? size : 1]);
    if (size) std::memcpy(copy.get(), data, size);
    MaskLayout layout;
    const bool accepted = ReadMaskLayout(copy.get(), size, &layout);
    if (accepted) {
        const MaskLayout kept = CheckedMaskLayout(copy.get());
        if (kept.width != layout.width || kept.height != layout.height || kept.cells != layout.cells) std::abort();
        SumOfCells(kept);
    }

    const char* path = kgrfuzz::WriteInputFile(data, size);
    MaskFile mask(kCatNone);
    const bool loaded = mask.Load(path, nullptr) == 1;
    // An empty file cannot be loaded; every other file gets the same verdict on disk as in memory.
    if (size > 0 && loaded != accepted) std::abort();
    if (loaded) {
        SumOfCells(mask.Layout());
        if (!mask.Covers(mask.Width(), mask.Height())) std::abort();
    }
    return 0;
}
