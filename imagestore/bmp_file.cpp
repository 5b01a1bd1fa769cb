#include "imagestore/bmp_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include <kgr/byte_order.h>
#include <kgrwin/kgrplatform.h>

namespace {

constexpr auto ReadU32 = kgr::ReadLe32;
constexpr auto ReadU16 = kgr::ReadLe16;

constexpr std::uint64_t kFileHeaderSize = 14;
constexpr std::uint64_t kInfoHeaderSize = 40;

enum class Shape {
    kBroken,    // headers, colour table or pixel rows beyond the block, or no known kind
    kNoPixels,  // width 0 or negative, or height 0: the headers can be read, nothing drawn
    kDrawable,
};

// Everything GDI or the row copy will read must lie inside the block: the
// information header, its bit-field masks and colour table, and the pixel rows
// (for run-length data, at least one byte; its decoder checks every run).
Shape ShapeOf(const BYTE* block, std::uint64_t size) {
    if (size < kFileHeaderSize + kInfoHeaderSize) return Shape::kBroken;
    const BYTE* info = block + kFileHeaderSize;
    std::uint64_t infoSize = ReadU32(info);
    std::int32_t width = static_cast<std::int32_t>(ReadU32(info + 4));
    std::int32_t height = static_cast<std::int32_t>(ReadU32(info + 8));
    std::uint16_t bits = ReadU16(info + 14);
    std::uint32_t compression = ReadU32(info + 16);
    std::uint64_t colorsUsed = ReadU32(info + 32);
    std::uint64_t offBits = ReadU32(block + 10);

    if (infoSize < kInfoHeaderSize || kFileHeaderSize + infoSize > size) return Shape::kBroken;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return Shape::kBroken;

    std::uint64_t tableBytes = 0;
    if (compression == BI_BITFIELDS) {
        // The three masks sit right after the first 40 bytes of the header:
        // behind a plain header, or inside a larger one, or across the end of
        // one of an odd size; wherever, they must lie in the block.
        if (kFileHeaderSize + kInfoHeaderSize + 12 > size) return Shape::kBroken;
        if (infoSize == kInfoHeaderSize) tableBytes = 12;
    }
    if (bits <= 8) {
        std::uint64_t entries = colorsUsed ? colorsUsed : (1u << bits);
        if (entries > 256) entries = 256;
        tableBytes += entries * 4;
    }
    if (kFileHeaderSize + infoSize + tableBytes > size) return Shape::kBroken;
    // No surface can be made of such a size: the caller refuses it from the
    // width and height it reads, and nothing is ever drawn from it.
    if (width <= 0 || height == 0 || height == INT32_MIN) return Shape::kNoPixels;
    if (offBits >= size) return Shape::kBroken;

    std::uint64_t rows = height < 0 ? std::uint64_t(-std::int64_t(height)) : std::uint64_t(height);
    // Run-length data can state any size in a few bytes: the pixel budget, not
    // the file size, bounds what a picture may cost once decoded.
    if (std::uint64_t(width) * rows > kgrGetMaxPicturePixels()) return Shape::kBroken;
    if (compression == BI_RLE8 || compression == BI_RLE4) {
        // The run-length decoder is bounded by the stated data size, so that size must be true.
        std::uint64_t dataSize = ReadU32(info + 20);
        bool kindMatches = (compression == BI_RLE8) ? bits == 8 : bits == 4;
        return kindMatches && height > 0 && dataSize > 0 && offBits + dataSize <= size ? Shape::kDrawable
                                                                                       : Shape::kBroken;
    }
    if (compression != BI_RGB && compression != BI_BITFIELDS) return Shape::kBroken;
    std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
    return offBits + stride * rows <= size ? Shape::kDrawable : Shape::kBroken;
}

}  // namespace

int BmpFile::Load(const char* name, const char* packName) {
    Clear();
    if (!MemoryFile::Load(name, packName)) return 0;
    return IsUsable() ? 1 : 0;
}

void BmpFile::Clear() {
    m_nWidth = m_nHeight = m_nStride = 0;
    m_lpBits = nullptr;
    m_lpInfo = nullptr;
    m_dwBitsSize = 0;
}

void BmpFile::OnLoaded() {
    Clear();
    if (!m_lpBuffer) return;
    const Shape shape = ShapeOf(m_lpBuffer, m_dwSize);
    if (shape == Shape::kBroken) return;
    m_nWidth = static_cast<LONG>(ReadU32(m_lpBuffer + 18));
    m_nHeight = static_cast<LONG>(ReadU32(m_lpBuffer + 22));
    m_nStride = static_cast<LONG>((static_cast<std::uint32_t>(m_nWidth) + 3u) & ~3u);
    m_lpInfo = reinterpret_cast<BITMAPINFO*>(m_lpBuffer + kFileHeaderSize);
    if (shape != Shape::kDrawable) return;
    DWORD offBits = ReadU32(m_lpBuffer + 10);
    m_lpBits = m_lpBuffer + offBits;
    m_dwBitsSize = m_dwSize - offBits;
}

int BmpFile::DrawToDC(HDC dc, int x, int y) {
    if (!IsDrawable()) return 0;
    return StretchDIBits(dc, x, y, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight, m_lpBits, m_lpInfo, DIB_RGB_COLORS,
                         SRCCOPY);
}

HRESULT BmpFile::CopyToSurface(IDirectDrawSurface4* surface, int x, int y) {
    if (!surface || !IsDrawable() || m_nHeight <= 0) return DDERR_INVALIDPARAMS;
    // The rows are read as 8-bit indices; a picture of fewer bits per pixel holds
    // fewer bytes than that and is refused rather than read past its end.
    if (std::uint64_t(m_nStride) * std::uint64_t(m_nHeight) > m_dwBitsSize) return DDERR_INVALIDPARAMS;

    // A corner near the end of the range gives a rectangle cut at INT_MAX, which
    // the surface refuses, instead of a sum that overflows.
    const auto end = [](int start, LONG size) { return LONG(std::min<long long>((long long)start + size, INT_MAX)); };
    RECT target = {x, y, end(x, m_nWidth), end(y, m_nHeight)};
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    if (surface->Lock(&target, &desc, DDLOCK_WAIT, nullptr) == DD_OK) {
        auto* dst = static_cast<BYTE*>(desc.lpSurface);
        for (LONG r = 0; r < m_nHeight; ++r) {
            const BYTE* src = m_lpBits + std::size_t(m_nHeight - 1 - r) * std::size_t(m_nStride);
            std::memcpy(dst, src, std::size_t(m_nWidth));
            dst += desc.lPitch;
        }
    }
    return surface->Unlock(&target);
}
