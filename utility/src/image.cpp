// CxImage: the pixel buffer of a device-independent bitmap.
#include <cstdint>
#include <cstdlib>

#include <kgr/byte_order.h>

#include "KroUty12.h"
#include "image_geometry.h"

CxImage::CxImage() = default;

CxImage::~CxImage() { CxImage::Release(); }

// Any earlier image is freed first, so a refused size or a failed allocation leaves the object
// empty, not holding the old picture. The fields are set only once the buffer exists. Rows are
// padded to 4 bytes: 10 pixels at 24 bits are 240 bits, which gives (240 + 31) / 32 * 4 = 32
// bytes.
int CxImage::Create(long width, long height, unsigned short bitsPerPixel, int /*flags*/) {
    Release();
    ku::ImageGeometry g;
    if (!ku::ComputeGeometry(width, height, bitsPerPixel, &g)) return 0;
    // Zeroed memory makes every pixel of a new image read as 0.
    auto* bits = static_cast<BYTE*>(std::calloc(g.imageSize, 1));
    if (!bits) return 0;
    m_lpBits = bits;
    m_nWidth = width;
    m_nHeight = height;
    m_wBitCount = bitsPerPixel;
    m_nStride = g.stride;
    m_dwImageSize = g.imageSize;
    return 1;
}

// Can be called repeatedly, since free accepts null. The null pointer left behind is what makes
// PutPoint and GetPoint refuse to touch pixels.
void CxImage::Release() {
    std::free(m_lpBits);
    m_lpBits = nullptr;
    m_nWidth = m_nHeight = m_nStride = 0;
    m_wBitCount = 0;
    m_dwImageSize = 0;
}

namespace {

// Rows are stored bottom-up: y = 0 is the last row in memory.
BYTE* RowOf(BYTE* bits, long height, long stride, long y) {
    // With height 3 and stride 8, y = 0 starts at byte 16 and y = 2 at byte 0. The caller must
    // have checked y, or the subtraction leaves the buffer.
    return bits + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(stride);
}

}  // namespace

void CxImage::PutPoint(long x, long y, unsigned long value) {
    // Points outside the image are dropped silently.
    if (!m_lpBits || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    BYTE* row = RowOf(m_lpBits, m_nHeight, m_nStride, y);
    const auto ux = static_cast<std::size_t>(x);
    switch (m_wBitCount) {
    case 1: {
        // The leftmost pixel is the high bit: x = 10 falls in byte 1 with mask 0x80 >> 2 = 0x20.
        const BYTE bit = static_cast<BYTE>(0x80 >> (ux & 7));
        row[ux / 8] = static_cast<BYTE>((value & 1) ? (row[ux / 8] | bit) : (row[ux / 8] & ~bit));
        break;
    }
    case 4: {
        BYTE& b = row[ux / 2];
        // Even x takes the high half of the byte and odd x the low half; the neighbour's half is
        // kept.
        b = (ux & 1) ? static_cast<BYTE>((b & 0xF0) | (value & 0x0F)) : static_cast<BYTE>((b & 0x0F) | ((value & 0x0F) << 4));
        break;
    }
    case 8:
        row[ux] = static_cast<BYTE>(value);
        break;
    case 16:
        row[ux * 2] = static_cast<BYTE>(value);
        row[ux * 2 + 1] = static_cast<BYTE>(value >> 8);
        break;
    case 24:
        row[ux * 3] = static_cast<BYTE>(value);
        row[ux * 3 + 1] = static_cast<BYTE>(value >> 8);
        row[ux * 3 + 2] = static_cast<BYTE>(value >> 16);
        break;
    case 32:
        for (int i = 0; i < 4; ++i) row[ux * 4 + i] = static_cast<BYTE>(value >> (8 * i));
        break;
    }
}

unsigned long CxImage::GetPoint(long x, long y) const {
    if (!m_lpBits || x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return 0;
    const BYTE* row = RowOf(m_lpBits, m_nHeight, m_nStride, y);
    const auto ux = static_cast<std::size_t>(x);
    switch (m_wBitCount) {
    case 1: return (row[ux / 8] >> (7 - (ux & 7))) & 1;
    case 4: return (ux & 1) ? (row[ux / 2] & 0x0F) : (row[ux / 2] >> 4);
    case 8: return row[ux];
    case 16: return kgr::ReadLe16(row + ux * 2);
    case 24: return kgr::ReadLe24(row + ux * 3);
    case 32: return kgr::ReadLe32(row + ux * 4);
    }
    return 0;
}
