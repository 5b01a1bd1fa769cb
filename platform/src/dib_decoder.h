// Decodes a device-independent bitmap of any Windows kind into top-down
// 0x00RRGGBB pixels; the colour conversion into a surface happens elsewhere.
#pragma once

#include <cstddef>
#include <vector>

#include <kgrwin/wingdi.h>

namespace kgr::platform {

struct DecodedDib {
    int width = 0;
    int height = 0;                // rows, always positive
    std::vector<DWORD> pixels;     // width * height, row 0 at the top
};

// How many bytes of pixel data the header says there are (rows for
// uncompressed kinds, biSizeImage for run-length ones); 0 when it cannot say.
std::size_t DibDataSize(const BITMAPINFOHEADER& header);

// info must hold the header and its colour table or masks; bits at least
// DibDataSize bytes. Fails (false) for kinds it does not know, absurd sizes
// (more than 2^28 pixels or kgrGetMaxPicturePixels) and run-length data that runs past its end.
bool DecodeDib(const BITMAPINFO* info, const void* bits, DecodedDib* out);

}  // namespace kgr::platform
