/*
 * Draws the cells an animation shows as one captioned picture. PlayOrder turns the records into
 * tiles with durations; WriteAnimSheet loads the bitmap into a surface, copies one cell per tile
 * onto a sheet surface, writes the captions with GDI and hands the pixels to WritePng. Both
 * surfaces are 32-bit and in system memory, so they can be drawn on and read back the same way. A
 * surface's device context has to be released before that surface is blitted or locked, which
 * fixes the order of the steps.
 */
#include "anim_sheet.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <kgrwin/windows.h>

#include "animation/animation_file.h"
#include "png_writer.h"

namespace kgr::host {
namespace {

// With 8 tiles to a row this allows at most 128 rows.
constexpr int kMaxTiles = 1024;
constexpr int kMaxCellSide = 2048;
constexpr int kTilesPerRow = 8;
constexpr int kMargin = 6;
constexpr int kTextHeight = 18;
constexpr int kMinTileWidth = 116;  // room for "#123  100-249 ms"
constexpr DWORD kSheetColour = 0x202020;

// Accepts null and clears the caller's pointer, so failure paths can call it whether or not the
// surface was made.
template <typename T>
void Release(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// The top byte of a pixel belongs to no mask, which is why WriteAnimSheet strips it when reading
// back.
DDPIXELFORMAT Rgb32() {
    DDPIXELFORMAT f{};
    f.dwSize = sizeof f;
    f.dwFlags = DDPF_RGB;
    f.dwRGBBitCount = 32;
    f.dwRBitMask = 0xFF0000;
    f.dwGBitMask = 0x00FF00;
    f.dwBBitMask = 0x0000FF;
    return f;
}

// The pixel format is given outright so that it does not follow the display mode. The caller owns
// the surface; null means it could not be made.
IDirectDrawSurface4* MakeSurface(IDirectDraw4* dd, int w, int h) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = DWORD(w);
    desc.dwHeight = DWORD(h);
    desc.ddpfPixelFormat = Rgb32();
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface4* s = nullptr;
    return dd->CreateSurface(&desc, &s, nullptr) == DD_OK ? s : nullptr;
}

// The picture file drawn into a new surface of its size.
IDirectDrawSurface4* LoadPicture(IDirectDraw4* dd, const std::string& path, int& w, int& h, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return nullptr;
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    // The size test comes first because it guards the two signature bytes and both copies below.
    if (bytes.size() < sizeof file + sizeof info || bytes[0] != 'B' || bytes[1] != 'M') {
        error = path + ": not a Windows bitmap file";
        return nullptr;
    }
    // Copied rather than cast, since the info header starts at offset 14 and may not be aligned.
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    // A negative height marks a bitmap stored top row first. It is widened before the sign
    // changes, so the lowest 32-bit value does not overflow.
    const long long width = info.biWidth, height = info.biHeight < 0 ? -(long long)info.biHeight : info.biHeight;
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, which take 3 words or 12 bytes.
    const long long stride = ((width * info.biBitCount + 31) / 32) * 4;
    const long long needed = info.biCompression == BI_RGB || info.biCompression == BI_BITFIELDS
                                 ? stride * height
                                 : (long long)info.biSizeImage;
    // The pixel offset is compared with the file size before the subtraction, which is unsigned
    // and would otherwise wrap.
    if (info.biSize < sizeof info || width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        file.bfOffBits >= bytes.size() || needed <= 0 || (long long)(bytes.size() - file.bfOffBits) < needed) {
        error = path + ": not a bitmap this tool can read (size, header or pixel data)";
        return nullptr;
    }
    w = int(width);
    h = int(height);
    IDirectDrawSurface4* s = MakeSurface(dd, w, h);
    HDC dc = nullptr;
    if (!s || s->GetDC(&dc) != DD_OK) {
        Release(s);
        error = path + ": no surface for the picture";
        return nullptr;
    }
    const int lines = StretchDIBits(dc, 0, 0, w, h, 0, 0, w, h, bytes.data() + file.bfOffBits,
                                    reinterpret_cast<const BITMAPINFO*>(bytes.data() + sizeof file), DIB_RGB_COLORS,
                                    SRCCOPY);
    // Released before the result is checked, so both outcomes give the context back and the
    // surface can be blitted from.
    s->ReleaseDC(dc);
    if (lines <= 0) {
        Release(s);
        error = path + ": the bitmap could not be decoded";
        return nullptr;
    }
    return s;
}

}  // namespace

// Only show-cell records open a tile; waits lengthen the last one, and records of other kinds are
// passed over.
std::vector<SheetTile> PlayOrder(const AnimDescription& d) {
    std::vector<SheetTile> tiles;
    for (const AnimationFrame& f : d.frames) {
        if (f.nKind == kFrameShowCell) {
            tiles.push_back(SheetTile{f.nValue, 0, 0});
            continue;
        }
        if (f.nKind != kFrameWait && f.nKind != kFrameWaitRandom) continue;
        if (tiles.empty()) tiles.push_back(SheetTile{0, 0, 0});
        SheetTile& t = tiles.back();
        if (f.nKind == kFrameWait) {
            // The wait is counted as unsigned, so a value of -1 adds 4294967295 ms; the 64-bit
            // totals have room for that.
            t.minMs += std::uint32_t(f.nValue);
            t.maxMs += std::uint32_t(f.nValue);
        } else {
            // The shortest and longest draws of 0..32767.
            t.minMs += RandomWaitTime(f.nValue, f.nSpread, 0);
            // The draw r that gives the largest remainder: r mod range is r itself below |range|.
            const std::int64_t range = std::int32_t(std::uint32_t(f.nValue) + std::uint32_t(f.nSpread));
            // Taken in 64 bits, because the lowest 32-bit value has no positive counterpart there.
            const std::int64_t size = range < 0 ? -range : range;
            // For base 100 and spread 50 the range is 150, so the draw is 149 and the longest wait
            // 249 ms. A range above 32768 is limited by the largest draw, and a range of 0 uses
            // draw 0.
            const std::int32_t r = size == 0 ? 0 : std::int32_t(std::min<std::int64_t>(size - 1, 32767));
            t.maxMs += RandomWaitTime(f.nValue, f.nSpread, r);
        }
    }
    return tiles;
}

std::string DurationText(const SheetTile& t) {
    if (t.minMs == t.maxMs) return std::to_string(t.minMs) + " ms";
    return std::to_string(t.minMs) + "-" + std::to_string(t.maxMs) + " ms";
}

// The cell size and tile count are checked before any DirectDraw object exists, so those failures
// have nothing to release. Later exits release what was made so far.
bool WriteAnimSheet(const AnimDescription& d, const std::string& picture, const std::string& out, std::string& error) {
    // A positive width is also needed for the division that gives the number of columns.
    if (d.cellWidth <= 0 || d.cellHeight <= 0 || d.cellWidth > kMaxCellSide || d.cellHeight > kMaxCellSide) {
        error = "the cell size " + std::to_string(d.cellWidth) + " x " + std::to_string(d.cellHeight) +
                " cannot be drawn (1 to " + std::to_string(kMaxCellSide) + ")";
        return false;
    }
    const std::vector<SheetTile> tiles = PlayOrder(d);
    if (tiles.empty()) {
        error = "the animation shows no cell";
        return false;
    }
    if (tiles.size() > kMaxTiles) {
        error = "more than " + std::to_string(kMaxTiles) + " cells to draw";
        return false;
    }
    IDirectDraw* first = nullptr;
    IDirectDraw4* dd = nullptr;
    void* dd4 = nullptr;
    // The second call runs only if the first succeeded, so the pointer is not used while null.
    if (DirectDrawCreate(nullptr, &first, nullptr) != DD_OK || first->QueryInterface(IID_IDirectDraw4, &dd4) != S_OK) {
        if (first) first->Release();
        error = "no DirectDraw object";
        return false;
    }
    // The newer interface holds its own reference, so the first one can go.
    first->Release();
    dd = static_cast<IDirectDraw4*>(dd4);
    // DirectDraw wants a cooperative level before it makes surfaces; the normal level needs no
    // window.
    dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    int pw = 0, ph = 0;
    IDirectDrawSurface4* source = LoadPicture(dd, picture, pw, ph, error);
    if (!source) {
        dd->Release();
        return false;
    }
    // Only whole cells count: a picture 100 pixels wide with 32-pixel cells has 3 columns, and one
    // narrower than a cell has 0.
    const int columns = pw / d.cellWidth;
    const int n = int(tiles.size());
    // Rows are rounded up, so 9 tiles make 8 across and 2 down.
    const int across = std::min(n, kTilesPerRow), down = (n + kTilesPerRow - 1) / kTilesPerRow;
    // Each tile carries the margin on its right and below. A 32 x 32 cell takes 122 x 56, as the
    // caption needs more width than the cell.
    const int tileW = std::max<int>(d.cellWidth, kMinTileWidth) + kMargin, tileH = d.cellHeight + kTextHeight + kMargin;
    // One more margin goes on the left and top, so 9 such tiles need 982 x 118.
    const int sheetW = kMargin + across * tileW, sheetH = kMargin + down * tileH;
    IDirectDrawSurface4* sheet = MakeSurface(dd, sheetW, sheetH);
    bool ok = sheet != nullptr;
    if (!ok) error = "no surface of " + std::to_string(sheetW) + " x " + std::to_string(sheetH) + " for the sheet";
    if (ok) {
        DDBLTFX fx{};
        fx.dwSize = sizeof fx;
        fx.dwFillColor = kSheetColour;
        sheet->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        HDC dc = nullptr;
        for (int i = 0; i < n; ++i) {
            // Centres the cell over its caption: a 32-pixel cell in a 122-pixel tile is moved 42
            // pixels in.
            const int x = kMargin + (i % kTilesPerRow) * tileW + (tileW - kMargin - d.cellWidth) / 2;
            const int y = kMargin + (i / kTilesPerRow) * tileH;
            std::int32_t c[4];
            RECT dst{x, y, x + d.cellWidth, y + d.cellHeight};
            // A cell outside the picture (or a picture without a whole cell) stays a black square.
            fx.dwFillColor = 0;
            sheet->Blt(&dst, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
            if (CellRectangle(tiles[i].cell, columns, d.cellWidth, d.cellHeight, c)) {
                RECT src{c[0], c[1], c[2], c[3]};
                RECT bounds{0, 0, pw, ph}, part;
                // Clipped to the picture, because DirectDraw refuses a source rectangle that
                // reaches outside its surface.
                if (IntersectRect(&part, &src, &bounds)) {
                    // The target is shifted and cut by the same amounts, so the cell is not
                    // stretched. If the lower half of a cell lies below the picture, that half of
                    // the tile stays black.
                    RECT to{dst.left + (part.left - src.left), dst.top + (part.top - src.top), 0, 0};
                    to.right = to.left + (part.right - part.left);
                    to.bottom = to.top + (part.bottom - part.top);
                    sheet->Blt(&to, source, &part, DDBLT_WAIT, nullptr);
                }
            }
        }
        // Captions come after all the blits, since the sheet cannot be blitted to while its
        // context is held. Without a context the sheet is still written, but with no captions.
        if (sheet->GetDC(&dc) == DD_OK) {
            HFONT font = CreateFontA(14, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans");
            HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(230, 230, 230));
            for (int i = 0; i < n; ++i) {
                const int x = kMargin + (i % kTilesPerRow) * tileW, y = kMargin + (i / kTilesPerRow) * tileH;
                const std::string text = "#" + std::to_string(tiles[i].cell) + "  " + DurationText(tiles[i]);
                RECT r{x, y + d.cellHeight + 2, x + tileW - kMargin, y + d.cellHeight + kTextHeight};
                DrawTextA(dc, text.c_str(), -1, &r, DT_CENTER);
            }
            // The font must be deselected before it can be deleted.
            if (old) SelectObject(dc, old);
            if (font) DeleteObject(font);
            sheet->ReleaseDC(dc);
        }
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        ok = sheet->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) == DD_OK;
        if (!ok) error = "the sheet cannot be read";
        if (ok) {
            std::vector<std::uint32_t> pixels(std::size_t(sheetW) * sheetH);
            for (int y = 0; y < sheetH; ++y) {
                // Rows are found by the pitch, which may exceed four bytes per pixel times the
                // width; the copy has no such gaps.
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const BYTE*>(desc.lpSurface) +
                                                                         std::size_t(y) * desc.lPitch);
                for (int x = 0; x < sheetW; ++x) pixels[std::size_t(y) * sheetW + x] = row[x] & 0xFFFFFF;
            }
            // The pixels are already copied, so the surface need not stay locked while the file is
            // written.
            sheet->Unlock(nullptr);
            ok = WritePng(out, sheetW, sheetH, pixels.data(), error);
        }
    }
    // The sheet may be null here, which Release accepts. The surfaces go before the DirectDraw
    // object that made them.
    Release(sheet);
    Release(source);
    dd->Release();
    return ok;
}

}  // namespace kgr::host
