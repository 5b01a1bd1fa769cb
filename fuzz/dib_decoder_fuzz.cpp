// Fuzzes DecodeDib, the decoder behind StretchDIBits.
//
// Input: the information header, its colour table or masks, then the pixel
// data (a bitmap file without its 14-byte file header). The harness hands the
// decoder exactly what it may read, each part in a block of its own size, so
// ASan reports any read beyond them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "dib_decoder.h"

using kgr::platform::DecodedDib;
using kgr::platform::DecodeDib;
using kgr::platform::DibDataSize;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BITMAPINFOHEADER h;
    if (size < sizeof h) return 0;
    std::memcpy(&h, data, sizeof h);
    if (h.biSize < sizeof h || h.biSize > size) return 0;

    // What the decoder reads behind the header: the colour table of up to
    // 8 bits per pixel, the three masks of BI_BITFIELDS.
    std::size_t tableBytes = 0;
    if (h.biBitCount <= 8) {
        std::size_t entries = h.biClrUsed ? h.biClrUsed : (std::size_t(1) << h.biBitCount);
        tableBytes = std::min(entries, std::size_t(1) << h.biBitCount) * sizeof(RGBQUAD);
    }
    std::size_t infoBytes = h.biSize + tableBytes;
    if (h.biCompression == BI_BITFIELDS) infoBytes = std::max<std::size_t>(infoBytes, sizeof h + 12);
    if (infoBytes > size) return 0;
    const std::size_t dataBytes = DibDataSize(h);
    if (dataBytes > size - infoBytes) return 0;

    std::unique_ptr<std::uint8_t[]> info(new std::uint8_t[infoBytes]);
    std::memcpy(info.get(), data, infoBytes);
    std::unique_ptr<std::uint8_t[]> bits(new std::uint8_t[std::max<std::size_t>(dataBytes, 1)]);
    std::memcpy(bits.get(), data + infoBytes, dataBytes);

    DecodedDib out;
    if (DecodeDib(reinterpret_cast<const BITMAPINFO*>(info.get()), bits.get(), &out)) {
        if (out.width <= 0 || out.height <= 0 ||
            out.pixels.size() != std::size_t(out.width) * std::size_t(out.height))
            __builtin_trap();
    }
    return 0;
}
