// The system palette as GDI reports it.
#include <algorithm>
#include <cstring>

#include "gdi_dc.h"
#include "pixel_format.h"

// As on Windows the palette belongs to a device: asked without a DC (or one
// that is not live) it gives nothing.
KGRAPI UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, LPPALETTEENTRY entries) {
    if (!kgr::platform::LookupDC(dc)) return 0;
    if (!entries) return 256;
    if (start >= 256) return 0;
    UINT n = std::min(count, 256 - start);
    std::memcpy(entries, kgr::platform::DefaultSystemPalette() + start, n * sizeof(PALETTEENTRY));
    return n;
}
