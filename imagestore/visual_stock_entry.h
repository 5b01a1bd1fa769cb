// One virtual screen: an off-screen surface with what drawing from it, into it
// and rebuilding it needs.
#pragma once

#include <kgrwin/windows.h>

inline constexpr int kVisualNameSize = 256;

// Copies name into a field of kVisualNameSize bytes. A longer name is cut at
// 255 bytes or one byte less, never between the two bytes of a Shift-JIS
// character; null stores the empty name.
void CopyVisualName(char (&field)[kVisualNameSize], const char* name);

class VisualStockEntry {
public:
    VisualStockEntry() { Reset(); }
    VisualStockEntry(const VisualStockEntry&) = delete;
    VisualStockEntry& operator=(const VisualStockEntry&) = delete;
    virtual ~VisualStockEntry() { Release(); }

    // Results: 1 success, 0 failure.

    // The fields a free entry has; size-independent settings stay.
    void Reset();
    // Release, then a surface of the template's description at this size; in
    // video memory when it can (systemMemory 0) or system memory, cleared to 0.
    int CreateSurface(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface, int width, int height,
                      int systemMemory);
    // A new surface object for the same entry: names, mask and chips stay.
    int RecreateSurface(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface, int width, int height,
                        int systemMemory);
    // A system-memory surface of the source's size and format holding a copy of it.
    int CreateCopyOf(IDirectDraw4* dd, IDirectDrawSurface4* source);
    // Lets go of the surface and resets; an empty entry is left as it is. Always 1.
    int Release();
    int IsVideoMemory() const;

    // Surface present and usable, restored (and its picture redrawn) when lost.
    // report: send (VisualStock, 8) when it cannot be restored.
    int EnsureReady(int report);
    int Restore();
    // After a display change: rebuilds a surface that cannot simply be restored.
    int RecreateIfLost(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface);

    // The whole surface takes the pixel value, whatever the clip.
    int Clear(DWORD value);
    // m_rcClip filled through GDI.
    int FillClip(COLORREF color);
    // value -1 clears the transparent colour (the stored value stays).
    int SetMask(DWORD value);
    int SetChips(int chipWidth, int chipHeight);
    int GetChipRect(int chip, RECT* rect) const;
    // The pixel value in the display format (a palette index in 8 bits); 0 on failure.
    int ReadPixel(int x, int y, DWORD* value);
    // 0 outside, on an unreadable pixel or on the transparent colour while it is in force.
    int IsOpaqueAt(int x, int y);

    // An empty entry made the picture's size and filled with it; packName null: a disk file.
    int CreatePicture(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface, const char* fileName,
                      const char* packName, int systemMemory);
    // The picture drawn with its top-left corner at (x, y); the entry remembers it.
    int LoadPicture(const char* fileName, const char* packName, int x, int y);
    // Writes the rectangle as a Windows bitmap file of the display's bit count. Always 1.
    int SaveArea(int x, int y, int width, int height, const char* fileName);
    // Bits outside the colour masks of every 32-bit pixel set to 0.
    void ClearAlpha();

    // The blit dispatcher (display/blit_dispatch.cpp): the source rectangle of
    // this entry onto a surface by render type (see imagestore/render_type.h).
    // clip null: the whole destination. 1 done or nothing to draw, 0 failure.
    int Blit(IDirectDrawSurface4* destination, const RECT& dstRect, const RECT& srcRect, int keyFlag,
             const RECT* clip, int renderType);
    // Render type 2: blend toward the solid colour m_nParam2. T, S: the clipped rectangles.
    int BlitColorBlend(IDirectDrawSurface4* destination, const RECT& T, const RECT& S);
    // Render type 3: S stretched by m_nParam1 percent, centred on D (the whole destination), kept inside K.
    int BlitZoom(IDirectDrawSurface4* destination, const RECT& D, const RECT& S, const RECT& K, DWORD bltFlags);

    // Drawing and copies (visual_draw.cpp, visual_copy.cpp, visual_kernel_copy.cpp).
    // For a copy this entry is the source. Nothing is marked for presentation.

    // Blit onto the destination inside its clip: stretched when the sizes differ.
    int Copy(VisualStockEntry& destination, const RECT& dstRect, const RECT& srcRect, int keyed);
    int CopyWhole(VisualStockEntry& destination, int x, int y, int keyed);
    int CopyChip(VisualStockEntry& destination, int x, int y, int chip, int keyed);
    // Both rectangles cut to what survives this entry's clip and the destination's.
    void ClipRects(const VisualStockEntry& destination, RECT& dstRect, RECT& srcRect) const;
    // GDI, whatever the clip: a one-pixel line without its end point; a filled
    // rectangle or a one-pixel frame inside it.
    int DrawLine(int x1, int y1, int x2, int y2, COLORREF color);
    int DrawBox(const RECT& rect, COLORREF color, int fill);
    // Rows moved right by amplitude plus a sine of waves periods over h rows. Always 1.
    int CopyRaster(VisualStockEntry& destination, int dx, int dy, int sx, int sy, int w, int h, int amplitude,
                   int waves, int phase);
    // The pixel kernels; the results go into the destination.
    int CopyBlend(VisualStockEntry& destination, const RECT& dstRect, const RECT& srcRect, int percent);
    int CopyFormat(VisualStockEntry& destination, int dx, int dy, int sx, int sy, const char* fileName,
                   const char* packName);
    int CopyBrightness(VisualStockEntry& destination, const RECT& dstRect, const RECT& srcRect);
    int CopyNega(VisualStockEntry& destination, const RECT& dstRect, const RECT& srcRect);
    // The composed frame (the back surface) stretched onto the whole surface.
    void CopyScreen();

    int m_nIndex;
    IDirectDrawSurface4* m_lpSurface;
    int m_nWidth;
    int m_nHeight;
    DDPIXELFORMAT m_ddpf{};
    RECT m_rcClip{};
    DWORD m_dwMaskColor;
    int m_bMask;
    int m_bChip;
    int m_nChipWidth = 0;
    int m_nChipHeight = 0;
    int m_nChipCount = 0;
    int m_nChipColumns = 0;
    int m_nChipRows = 0;
    char m_szFileName[kVisualNameSize];
    char m_szPackName[kVisualNameSize];
    int m_bFromFile;
    int m_bVideoMemory = 0;
    // Set by the drawing of a sprite just before each blit from this entry.
    int m_nParam1;
    int m_nParam2;
    int m_bChipSource;
    const BYTE* m_pFormatData = nullptr;

private:
    int MakeSurface(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface, int width, int height,
                    int systemMemory);
    // The drawing of LoadPicture (Restore uses it).
    int DrawPicture(const char* fileName, const char* packName, int x, int y);
    int RedrawFromFile();
};
