// SaveArea: a rectangle of a virtual screen written as a Windows bitmap file
// of the display's bit count.
#include <KroUty12.h>
#include <kgr/byte_order.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/view_state.h"
#include "imagestore/surface_guards.h"
#include "imagestore/visual_stock_entry.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"

namespace {

class AreaBitmap : public CxDib {};

// The 256 colours of the display palette, where it can be read.
void FillColorTable(CxDib& dib) {
    IDirectDrawPalette* palette = CurrentView() ? CurrentView()->m_lpPalette : nullptr;
    BITMAPINFO* bmi = dib.GetBMI();
    if (!bmi) return;
    if (palette) {
        RGBQUAD* table = DIB_GetColorTablePtr(bmi);
        for (DWORD k = 0; k < 256; ++k) {
            PALETTEENTRY entry{};
            if (palette->GetEntries(0, k, 1, &entry) == DD_OK)
                table[k] = RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
        }
    }
    bmi->bmiHeader.biClrUsed = 0;
    bmi->bmiHeader.biSizeImage = 0;
}

// The pixel values as ReadPixel gives them: the palette index, or the colour
// bits of the display format (nothing outside its masks).
DWORD ReadLockedPixel(const BYTE* p, DWORD bits, DWORD masks) {
    switch (bits) {
    case 8: return p[0];
    case 16: return kgr::ReadLe16(p) & masks;
    case 24: return kgr::ReadLe24(p) & masks;
    default: {
        DWORD v;
        std::memcpy(&v, p, 4);
        return v & masks;
    }
    }
}

}  // namespace

int VisualStockEntry::SaveArea(int x, int y, int width, int height, const char* fileName) {
    const ViewState* view = CurrentView();
    DWORD bits = view ? view->m_ddpf.dwRGBBitCount : 0;
    if (!bits) bits = m_ddpf.dwRGBBitCount;
    const DDPIXELFORMAT format = view && view->m_ddpf.dwRGBBitCount ? view->m_ddpf : m_ddpf;

    auto* dib = new AreaBitmap;
    if (!dib->Create(width, height, static_cast<unsigned short>(bits), 0)) {
        delete dib;
        return 1;
    }
    if (bits == 8) {
        FillColorTable(*dib);
    } else if (bits == 16 || bits == 32) {
        // The file says how its pixels are laid out, so 5-6-5 reads back as 5-6-5.
        dib->SetBitFields(format.dwRBitMask, format.dwGBitMask, format.dwBBitMask);
    }

    // Only the part of the rectangle that lies on the surface can be read; the
    // rest keeps the zeros Create put there. One lock reads it all.
    RECT surface = {0, 0, m_nWidth, m_nHeight};
    auto clampToInt = [](long long v) {
        return static_cast<LONG>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
    };
    RECT wanted = {x, y, clampToInt(static_cast<long long>(x) + width), clampToInt(static_cast<long long>(y) + height)};
    RECT area{};
    if (m_lpSurface && m_ddpf.dwRGBBitCount == bits && IntersectRect(&area, &surface, &wanted) &&
        EnsureReady(1)) {
        SurfaceLock lock(m_lpSurface, &area, DDLOCK_WAIT);
        if (lock.Locked()) {
            const DDSURFACEDESC2& desc = lock.Desc();
            const DWORD masks = format.dwRBitMask | format.dwGBitMask | format.dwBBitMask;
            const DWORD bytes = bits / 8;
            const auto* row = static_cast<const BYTE*>(desc.lpSurface);
            for (LONG j = area.top; j < area.bottom; ++j, row += desc.lPitch)
                for (LONG i = area.left; i < area.right; ++i)
                    dib->PutPoint(i - x, j - y, ReadLockedPixel(row + (i - area.left) * bytes, bits, masks));
            lock.Unlock();
        } else if (bits == 8) {
            ReportError(kCatVisualStock, kMsgInvalidOperation);
        }
    }

    dib->Save(fileName);
    dib->Release();
    delete dib;
    return 1;
}
