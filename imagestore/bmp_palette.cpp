// The colour table of a palette bitmap and the 8-bit display palette made from it.
#include <algorithm>
#include <cstdint>

#include <kgr/byte_order.h>

#include "imagestore/bmp_file.h"

namespace {

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr UINT kStaticColors = 10;
constexpr UINT kPaletteSize = 256;

constexpr auto ReadU32 = kgr::ReadLe32;
constexpr auto ReadU16 = kgr::ReadLe16;

// The information header lies at offset 14 of the block, not aligned for its
// structure: its fields are read byte by byte.
std::uint32_t InfoSize(const BmpFile& bmp) { return ReadU32(bmp.m_lpBuffer + kFileHeaderSize); }
std::uint16_t BitCount(const BmpFile& bmp) { return ReadU16(bmp.m_lpBuffer + kFileHeaderSize + 14); }

// How many RGBQUAD entries from the table's start lie inside the block: the
// table is read whatever number of colours it declares (a short one runs on
// into the pixel rows), but never past the block's end and never more than 256.
std::uint64_t TableEntriesInBlock(const BmpFile& bmp) {
    const std::uint64_t tableStart = kFileHeaderSize + InfoSize(bmp);
    const std::uint64_t end = bmp.m_dwSize;
    if (end <= tableStart) return 0;
    return std::min<std::uint64_t>((end - tableStart) / 4, kPaletteSize);
}

}  // namespace

RGBQUAD* BmpFile::GetColorTable() {
    if (!m_lpInfo || BitCount(*this) > 8) return nullptr;
    // Right after the information header, whatever its size (54 for the usual 40 bytes).
    return reinterpret_cast<RGBQUAD*>(m_lpBuffer + kFileHeaderSize + InfoSize(*this));
}

int BmpFile::BuildPalette(PALETTEENTRY* entries) {
    if (!entries || !m_lpBits) return 0;
    const RGBQUAD* table = GetColorTable();
    if (!table) return 0;

    // The static colours come from the system palette, which belongs to the
    // screen's device context (asked without one, Windows gives nothing).
    HDC screen = GetDC(nullptr);
    GetSystemPaletteEntries(screen, 0, kStaticColors, entries);
    GetSystemPaletteEntries(screen, kPaletteSize - kStaticColors, kStaticColors,
                            entries + (kPaletteSize - kStaticColors));
    if (screen) ReleaseDC(nullptr, screen);

    // The middle entries come from the table whatever number of colours it
    // declares; those that would lie past the end of the file are black.
    const std::uint64_t available = TableEntriesInBlock(*this);
    for (UINT i = kStaticColors; i < kPaletteSize - kStaticColors; ++i) {
        PALETTEENTRY& e = entries[i];
        if (i < available) {
            e.peRed = table[i].rgbRed;
            e.peGreen = table[i].rgbGreen;
            e.peBlue = table[i].rgbBlue;
        } else {
            e.peRed = e.peGreen = e.peBlue = 0;
        }
        e.peFlags = PC_RESERVED;
    }
    return 1;
}
