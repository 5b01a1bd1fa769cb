#include "imagestore/mask_file.h"

#include <cstdint>

#include <kgr/byte_order.h>

#include "plugin/error_report.h"

bool ReadMaskLayout(const BYTE* data, std::size_t size, MaskLayout* layout) {
    if (!data || size < kMaskHeaderSize) return false;
    const std::int32_t w = kgr::ReadLeI32(data), h = kgr::ReadLeI32(data + 4);
    if (w <= 0 || h <= 0) return false;
    // Both below 2^31: the product fits in 64 bits.
    if (std::uint64_t(w) * std::uint64_t(h) > std::uint64_t(size - kMaskHeaderSize)) return false;
    *layout = {w, h, data + kMaskHeaderSize};
    return true;
}

MaskLayout CheckedMaskLayout(const BYTE* data) {
    return {kgr::ReadLeI32(data), kgr::ReadLeI32(data + 4), data + kMaskHeaderSize};
}

int MaskFile::Load(const char* name, const char* packName) {
    m_Layout = {};
    if (!MemoryFile::Load(name, packName)) return 0;
    if (!ReadMaskLayout(m_lpBuffer, m_dwSize, &m_Layout)) {
        Free();
        m_Layout = {};
        ReportError(m_nReportCategory, kMsgFileReadFailed);
        return 0;
    }
    return 1;
}
