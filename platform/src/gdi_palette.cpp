// The system palette as GDI reports it.
#include <algorithm>
#include <cstring>

#include "pixel_format.h"

// Copies part of the default system palette, stopping at entry 256: start 250 with count 10 yields
// 6.
KGRAPI UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, LPPALETTEENTRY entries) {
    if (!entries) return 256;
    if (start >= 256) return 0;
    UINT n = std::min(count, 256 - start);
    std::memcpy(entries, kgr::platform::DefaultSystemPalette() + start, n * sizeof(PALETTEENTRY));
    return n;
}
