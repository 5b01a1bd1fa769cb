// A Windows bitmap file read whole into memory, drawn through GDI or, for
// 8-bit pictures on 8-bit surfaces, copied row by row.
#pragma once

#include "imagestore/memory_file.h"

class BmpFile : public MemoryFile {
public:
    // A block whose headers, colour table or pixel rows lie beyond its end is
    // refused: Load returns 0 and the fields stay 0, so nothing reads past it.
    int Load(const char* name, const char* packName) override;
    void OnLoaded() override;

    // The whole bitmap, unscaled, with its top-left corner at (x, y).
    int DrawToDC(HDC dc, int x, int y);
    // 8-bit indices copied unchanged into the rectangle at (x, y) of an 8-bit surface.
    HRESULT CopyToSurface(IDirectDrawSurface4* surface, int x, int y);

    // Whether the loaded block holds a bitmap that can be drawn without reading past it.
    bool IsUsable() const { return m_lpInfo != nullptr; }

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
