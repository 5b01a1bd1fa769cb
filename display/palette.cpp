/*
 * Drops the current palette first, then reads the colours from a bitmap and has DirectDraw build
 * and attach a new one.
 */
#include "display/palette.h"

#include "display/graphics_system.h"
#include "imagestore/bmp_file.h"

int LoadPalette(GraphicsSystem& gs, const char* file) {
    if (gs.m_nColorBits != 8) return 0;
    if (gs.m_lpPalette) {
        gs.m_lpPalette->Release();
        gs.m_lpPalette = nullptr;
    }

    PALETTEENTRY entries[256] = {};
    {
        // The inner scope destroys the bitmap object before DirectDraw is called; only entries
        // goes on.
        BmpFile bmp;
        if (!bmp.Load(file, nullptr) || !bmp.BuildPalette(entries)) return 0;
    }

    if (!gs.m_lpDD || gs.m_lpDD->CreatePalette(DDPCAPS_8BIT, entries, &gs.m_lpPalette, nullptr) != DD_OK) {
        gs.m_lpPalette = nullptr;
        return 0;
    }
    if (!gs.m_lpPrimary) return 0;
    return gs.m_lpPrimary->SetPalette(gs.m_lpPalette) == DD_OK ? 1 : 0;
}
