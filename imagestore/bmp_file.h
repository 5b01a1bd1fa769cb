// A Windows bitmap file read whole into memory, drawn through GDI or, for
// 8-bit pictures on 8-bit surfaces, copied row by row.
#pragma once

#include "imagestore/memory_file.h"

class BmpFile : public MemoryFile {
public:
    // A block whose headers, colour table or pixel rows lie beyond its end is
    // refused: Load returns 0 and the fields stay 0, so nothing reads past it.
    // A bitmap of width 0 or less or height 0 loads with its headers read but
    // no pixels (m_lpBits null): no surface can be made of it, nothing is drawn.
    int Load(const char* name, const char* packName) override;
    void OnLoaded() override;

    // The whole bitmap, unscaled, with its top-left corner at (x, y).
    int DrawToDC(HDC dc, int x, int y);
    // 8-bit indices copied unchanged into the rectangle at (x, y) of an 8-bit surface.
    HRESULT CopyToSurface(IDirectDrawSurface4* surface, int x, int y);

    // Whether the loaded block holds a bitmap that can be drawn without reading past it.
    bool IsUsable() const { return m_lpInfo != nullptr; }
    // Whether it also has pixel rows to draw.
    bool IsDrawable() const { return m_lpBits != nullptr; }

    // The colour table of a bitmap of at most 8 bits per pixel, else null (bmp_palette.cpp).
    RGBQUAD* GetColorTable();
    // 256 palette entries: the system's static colours at 0-9 and 246-255, the
    // colour table between them. 0 without a loaded bitmap of at most 8 bits.
    int BuildPalette(PALETTEENTRY* entries);

    LONG m_nWidth = 0;
    LONG m_nHeight = 0;
    LONG m_nStride = 0;
    BYTE* m_lpBits = nullptr;
    BITMAPINFO* m_lpInfo = nullptr;
    // Bytes from m_lpBits to the end of the block.
    DWORD m_dwBitsSize = 0;

private:
    void Clear();
};
