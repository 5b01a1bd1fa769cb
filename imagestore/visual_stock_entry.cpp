/*
 * Looks after one off-screen DirectDraw surface: makes it, fills it from a bitmap file or with a
 * colour, keys out a transparent colour, divides it into chips and reads pixels back. New surfaces
 * come from MakeSurface, which takes the pixel format from a template and sets the size and clip
 * rectangle the other methods depend on. EnsureReady brings a lost surface back before use and, if
 * its content came from a file, has the picture drawn again. DrawPicture serves both first loading
 * and redrawing, and it records the names that a later redraw needs.
 */
#include "imagestore/visual_stock_entry.h"

#include <algorithm>
#include <cstring>

#include "imagestore/bmp_file.h"
#include "imagestore/surface_guards.h"
#include "plugin/error_report.h"

namespace {

bool IsShiftJisLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// DirectDraw refuses a description whose dwSize is not filled in, so descriptions passed to
// GetSurfaceDesc start here.
DDSURFACEDESC2 EmptyDescription() {
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_ALL;
    return desc;
}

// Counts the zero bits below the mask's lowest set bit: 0x07E0 gives 5. An empty mask gives 0, and
// testing for it keeps the loop from running forever.
int MaskShift(DWORD mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// Counts the unbroken run of ones from the lowest set bit: 0x07E0 shifts down to 0x3F and gives 6.
int MaskBits(DWORD mask) {
    mask >>= MaskShift(mask);
    int bits = 0;
    while (mask & 1) {
        mask >>= 1;
        ++bits;
    }
    return bits;
}

// An 8-bit channel reduced to the mask, its top bits kept: the pixel GDI writes
// for a colour, so a colour read back from a pixel gives that pixel again.
DWORD NarrowChannel(DWORD value, DWORD mask) {
    int bits = MaskBits(mask);
    if (bits == 0) return 0;
    // With mask 0xF800 (5 bits, shift 11) the value 200 becomes 200 >> 3 = 25, and 25 << 11 is
    // 0xC800.
    DWORD v = bits >= 8 ? value << (bits - 8) : value >> (8 - bits);
    return (v << MaskShift(mask)) & mask;
}

DWORD ColorToFormatPixel(COLORREF color, const DDPIXELFORMAT& f) {
    return NarrowChannel(GetRValue(color), f.dwRBitMask) | NarrowChannel(GetGValue(color), f.dwGBitMask) |
           NarrowChannel(GetBValue(color), f.dwBBitMask);
}

DWORD ColorMasks(const DDPIXELFORMAT& f) { return f.dwRBitMask | f.dwGBitMask | f.dwBBitMask; }

}  // namespace

void CopyVisualName(char (&field)[kVisualNameSize], const char* name) {
    if (!name) name = "";
    std::size_t length = 0;
    // Walk whole characters so the cut never leaves half of a double-byte one.
    while (name[length]) {
        // A lead byte directly before the terminator counts as a single byte, so the walk cannot
        // step over the end of the string.
        std::size_t step = (IsShiftJisLeadByte(static_cast<unsigned char>(name[length])) && name[length + 1]) ? 2 : 1;
        if (length + step > kVisualNameSize - 1) break;
        length += step;
    }
    // memmove allows name to point into the field itself. The loop stopped at kVisualNameSize - 1
    // bytes at most, which leaves room for the terminator.
    std::memmove(field, name, length);
    field[length] = '\0';
}

// Only forgets the surface pointer without releasing it, so a surface still held must be released
// first. The chip sizes stay, but with m_bChip at 0 GetChipRect refuses to use them.
void VisualStockEntry::Reset() {
    m_nIndex = -1;
    m_lpSurface = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_dwMaskColor = 0;
    m_bMask = 0;
    m_bChip = 0;
    m_szFileName[0] = '\0';
    m_szPackName[0] = '\0';
    m_bFromFile = 0;
    // BlitZoom reads this as a percentage, so 100 draws at the original size.
    m_nParam1 = 100;
    m_nParam2 = 0;
    m_bChipSource = 0;
}

int VisualStockEntry::Release() {
    if (!m_lpSurface) return 1;
    m_lpSurface->Release();
    Reset();
    return 1;
}

int VisualStockEntry::CreateSurface(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface, int width, int height,
                                    int systemMemory) {
    Release();
    return MakeSurface(dd, templateSurface, width, height, systemMemory);
}

// Swaps the surface but, unlike CreateSurface, does not reset the entry: the mask colour, file
// names and parameters survive, and RecreateIfLost needs them afterwards.
int VisualStockEntry::RecreateSurface(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface, int width, int height,
                                      int systemMemory) {
    if (m_lpSurface) {
        m_lpSurface->Release();
        m_lpSurface = nullptr;
    }
    return MakeSurface(dd, templateSurface, width, height, systemMemory);
}

// Overwrites m_lpSurface without releasing it, so both callers let go of the old surface first.
int VisualStockEntry::MakeSurface(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface, int width, int height,
                                  int systemMemory) {
    DDSURFACEDESC2 desc = EmptyDescription();
    if (!dd || !templateSurface || templateSurface->GetSurfaceDesc(&desc) != DD_OK) {
        ReportError(kCatVisualStock, kMsgCreateFailed);
        return 0;
    }
    // Everything else, the pixel format above all, stays as the template has it.
    desc.dwFlags |= DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    // The template's own capabilities are replaced, not added to: a template that is a primary
    // surface must not make this one primary too.
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | (systemMemory ? DDSCAPS_SYSTEMMEMORY : 0);
    // Starts out as a failure, so a width or height of 0 or less skips creation and ends in the
    // error report below.
    HRESULT hr = DDERR_INVALIDPARAMS;
    if (width > 0 && height > 0) {
        hr = dd->CreateSurface(&desc, &m_lpSurface, nullptr);
        if (hr != DD_OK && !systemMemory) {
            // Video memory is full: the surface goes to system memory instead.
            desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
            hr = dd->CreateSurface(&desc, &m_lpSurface, nullptr);
        }
    }
    if (hr != DD_OK || !m_lpSurface) {
        m_lpSurface = nullptr;
        ReportError(kCatVisualStock, kMsgCreateFailed);
        return 0;
    }
    m_nWidth = width;
    m_nHeight = height;
    m_ddpf = desc.ddpfPixelFormat;
    SetRect(&m_rcClip, 0, 0, width, height);
    m_bVideoMemory = IsVideoMemory();
    // DirectDraw does not clear the memory of a new surface, so it would otherwise show leftover
    // content.
    Clear(0);
    return 1;
}

// The source doubles as the template, so the copy has its size and pixel format. It is made in
// system memory, and whatever this entry held before is released.
int VisualStockEntry::CreateCopyOf(IDirectDraw4* dd, IDirectDrawSurface4* source) {
    DDSURFACEDESC2 desc = EmptyDescription();
    if (!source || source->GetSurfaceDesc(&desc) != DD_OK) {
        ReportError(kCatVisualStock, kMsgCreateFailed);
        return 0;
    }
    if (!CreateSurface(dd, source, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight), 1)) return 0;
    if (m_lpSurface->Blt(nullptr, source, nullptr, 0, nullptr) != DD_OK) {
        ReportError(kCatVisualStock, kMsgCreateFailed);
        return 0;
    }
    return 1;
}

int VisualStockEntry::IsVideoMemory() const {
    if (!m_lpSurface) return 0;
    DDSURFACEDESC2 desc = EmptyDescription();
    if (m_lpSurface->GetSurfaceDesc(&desc) != DD_OK) return 0;
    return (desc.ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY) ? 1 : 0;
}

// An entry without a surface gives 0 silently, even when report is set; only a failed restore is
// reported.
int VisualStockEntry::EnsureReady(int report) {
    if (!m_lpSurface) return 0;
    if (m_lpSurface->IsLost() == DDERR_SURFACELOST && !Restore()) {
        if (report) ReportError(kCatVisualStock, kMsgRestoreFailed);
        return 0;
    }
    return 1;
}

// Having nothing to restore counts as success, including when there is no surface at all.
int VisualStockEntry::Restore() {
    if (!m_lpSurface || m_lpSurface->IsLost() != DDERR_SURFACELOST) return 1;
    if (m_lpSurface->Restore() != DD_OK) return 0;
    // A restored surface holds whatever the platform left there; only a
    // picture can be put back.
    return m_bFromFile ? RedrawFromFile() : 1;
}

int VisualStockEntry::RecreateIfLost(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface) {
    if (EnsureReady(0)) return 1;
    // Reached when restoring in place did not work. The new surface is asked for in the kind of
    // memory the old one had.
    if (!RecreateSurface(dd, templateSurface, m_nWidth, m_nHeight, m_bVideoMemory ? 0 : 1)) return 0;
    // The colour key belonged to the released surface object, so the new one has to be given it
    // again.
    if (m_bMask) SetMask(m_dwMaskColor);
    return m_bFromFile ? RedrawFromFile() : 1;
}

int VisualStockEntry::RedrawFromFile() {
    // The names are drawn from and stored into the same fields.
    char fileName[kVisualNameSize];
    char packName[kVisualNameSize];
    std::memcpy(fileName, m_szFileName, sizeof(fileName));
    std::memcpy(packName, m_szPackName, sizeof(packName));
    return DrawPicture(fileName, packName, 0, 0);
}

// The value is a raw pixel in the surface's own format and fills the whole surface, whereas
// FillClip takes a COLORREF that GDI converts and stays within m_rcClip.
int VisualStockEntry::Clear(DWORD value) {
    if (!EnsureReady(1)) return 0;
    DDBLTFX fx{};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = value;
    return m_lpSurface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx) == DD_OK ? 1 : 0;
}

int VisualStockEntry::FillClip(COLORREF color) {
    if (!EnsureReady(1)) return 0;
    HBRUSH brush = CreateSolidBrush(color);
    if (!brush) return 0;
    SurfaceDC dc(m_lpSurface);
    if (!dc) {
        DeleteObject(brush);
        return 0;
    }
    FillRect(dc.Get(), &m_rcClip, brush);
    dc.Release();
    DeleteObject(brush);
    return 1;
}

int VisualStockEntry::SetMask(DWORD value) {
    // This value switches masking off. The surface keeps its old key, which does no harm because
    // Blit asks for keyed copying only while m_bMask is set.
    if (value == 0xFFFFFFFFu) {
        m_bMask = 0;
        return 1;
    }
    if (!EnsureReady(1)) return 0;
    // Equal low and high ends make the key a single colour. If setting it fails, the previous mask
    // fields stay as they were.
    DDCOLORKEY key{value, value};
    if (m_lpSurface->SetColorKey(DDCKEY_SRCBLT, &key) != DD_OK) {
        ReportError(kCatVisualStock, kMsgInvalidOperation);
        return 0;
    }
    m_bMask = 1;
    m_dwMaskColor = value;
    return 1;
}

int VisualStockEntry::SetChips(int chipWidth, int chipHeight) {
    if (chipWidth < 1 || chipWidth > m_nWidth || chipHeight < 1 || chipHeight > m_nHeight) {
        ReportError(kCatVisualStock, kMsgInvalidValue);
        return 0;
    }
    m_nChipWidth = chipWidth;
    m_nChipHeight = chipHeight;
    m_bChip = 1;
    // Partial chips at the right and bottom edges are dropped: a width of 100 with chips of 32
    // gives 3 columns and leaves 4 pixels unused. The range check above guarantees at least one
    // column and one row.
    m_nChipColumns = m_nWidth / chipWidth;
    m_nChipRows = m_nHeight / chipHeight;
    m_nChipCount = m_nChipColumns * m_nChipRows;
    return 1;
}

int VisualStockEntry::GetChipRect(int chip, RECT* rect) const {
    if (!m_bChip) {
        ReportError(kCatVisualStock, kMsgNotValid);
        return 0;
    }
    if (chip < 0 || chip >= m_nChipCount || m_nChipColumns <= 0) {
        ReportError(kCatVisualStock, kMsgInvalidValue);
        return 0;
    }
    // Chips are numbered row by row from 0. With 32 by 32 chips in 3 columns, chip 7 is in column
    // 1 of row 2, which gives (32, 64, 64, 96).
    int left = m_nChipWidth * (chip % m_nChipColumns);
    int top = m_nChipHeight * (chip / m_nChipColumns);
    if (rect) SetRect(rect, left, top, left + m_nChipWidth, top + m_nChipHeight);
    return 1;
}

// Gives the pixel in the surface's own format, so that it can be compared with m_dwMaskColor. The
// value is 0 whenever the read fails.
int VisualStockEntry::ReadPixel(int x, int y, DWORD* value) {
    DWORD dummy = 0;
    if (!value) value = &dummy;
    *value = 0;
    if (!EnsureReady(1) || x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight) return 0;
    if (m_ddpf.dwRGBBitCount == 8) {
        // Locking a one-pixel rectangle makes lpSurface point at that very pixel, so no pitch
        // arithmetic is needed.
        RECT point = {x, y, x + 1, y + 1};
        SurfaceLock lock(m_lpSurface, &point, DDLOCK_WAIT);
        if (!lock.Locked()) {
            ReportError(kCatVisualStock, kMsgInvalidOperation);
            return 0;
        }
        *value = *static_cast<const BYTE*>(lock.Desc().lpSurface);
        return 1;
    }
    SurfaceDC dc(m_lpSurface);
    if (!dc) return 0;
    // GDI returns 8 bits per channel whatever the surface format, hence the conversion back to a
    // surface pixel below.
    COLORREF color = GetPixel(dc.Get(), x, y);
    dc.Release();
    if (color == CLR_INVALID) return 0;
    *value = ColorToFormatPixel(color, m_ddpf);
    return 1;
}

// A point that cannot be read, such as one outside the picture, counts as transparent.
int VisualStockEntry::IsOpaqueAt(int x, int y) {
    DWORD value = 0;
    if (!ReadPixel(x, y, &value)) return 0;
    return (m_bMask && value == m_dwMaskColor) ? 0 : 1;
}

int VisualStockEntry::CreatePicture(IDirectDraw4* dd, IDirectDrawSurface4* templateSurface, const char* fileName,
                                    const char* packName, int systemMemory) {
    if (m_lpSurface) {
        ReportError(kCatVisualStock, kMsgIndexInUse);
        return 0;
    }
    LONG width = 0, height = 0;
    {
        // This first load only supplies the size for the surface. The object ends with the block,
        // before LoadPicture reads the file again to draw it.
        BmpFile picture;
        if (!picture.Load(fileName, packName)) {
            ReportError(kCatVisualStock, kMsgFileReadFailed);
            ReportText(0, "%s", fileName ? fileName : "");
            return 0;
        }
        width = picture.m_nWidth;
        height = picture.m_nHeight;
    }
    if (!CreateSurface(dd, templateSurface, width, height, systemMemory)) return 0;
    return LoadPicture(fileName, packName, 0, 0);
}

int VisualStockEntry::LoadPicture(const char* fileName, const char* packName, int x, int y) {
    if (!m_lpSurface) {
        ReportError(kCatVisualStock, kMsgFileReadFailed);
        return 0;
    }
    // No readiness check here: a lost surface refuses its device context
    // (reported as an unreadable picture) or its 8-bit lock (nothing drawn,
    // the next restore draws the new picture).
    return DrawPicture(fileName, packName, x, y);
}

int VisualStockEntry::DrawPicture(const char* fileName, const char* packName, int x, int y) {
    // CopyVisualName stores a null pack name as an empty string, so a redraw passes one in and it
    // has to become null again.
    if (packName && !packName[0]) packName = nullptr;
    BmpFile picture;
    if (!picture.Load(fileName, packName)) {
        ReportError(kCatVisualStock, kMsgFileReadFailed);
        return 0;
    }
    if (m_ddpf.dwRGBBitCount == 8) {
        picture.CopyToSurface(m_lpSurface, x, y);
    } else {
        SurfaceDC dc(m_lpSurface);
        if (!dc) {
            ReportError(kCatVisualStock, kMsgFileReadFailed);
            return 0;
        }
        picture.DrawToDC(dc.Get(), x, y);
    }
    // Recorded only once the picture has loaded, so after a failed load a later restore still
    // draws the previous one.
    m_bFromFile = 1;
    CopyVisualName(m_szFileName, fileName);
    CopyVisualName(m_szPackName, packName);
    ClearAlpha();
    return 1;
}

// Zeroes the bits outside the colour masks: with masks covering 0x00FFFFFF, 0xFF00FF00 becomes
// 0x0000FF00. StretchPiece compares all 32 bits with the key, so a stray top byte would make a
// transparent pixel count as opaque.
void VisualStockEntry::ClearAlpha() {
    if (!m_lpSurface || m_ddpf.dwRGBBitCount < 32) return;
    SurfaceLock lock(m_lpSurface, nullptr, DDLOCK_WAIT);
    if (!lock.Locked()) return;
    const DDSURFACEDESC2& desc = lock.Desc();
    if (desc.ddpfPixelFormat.dwRGBBitCount >= 32) {
        const DWORD keep = ColorMasks(desc.ddpfPixelFormat);
        auto* row = static_cast<BYTE*>(desc.lpSurface);
        // lPitch is in bytes and can exceed the width of a row in pixels, so rows advance through
        // a byte pointer.
        for (DWORD r = 0; r < desc.dwHeight; ++r, row += desc.lPitch) {
            auto* pixel = reinterpret_cast<DWORD*>(row);
            for (DWORD i = 0; i < desc.dwWidth; ++i) pixel[i] &= keep;
        }
    }
}
