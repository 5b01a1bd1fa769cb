// vsText, vsGetTextWidth, vsGetTextHeight: text drawn and measured on a
// virtual screen with the font of vwFont (the device context's own without one).
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "display/view_state.h"
#include "imagestore/color_values.h"
#include "imagestore/surface_guards.h"
#include "imagestore/visual_stock.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

namespace {

// The entry with a surface, or null after the index check's reports.
VisualStockEntry* UsedEntry(int index) {
    if (VisualStock* stock = CurrentVisualStock()) return stock->CheckUsed(index);
    ReportError(kCatVisualStock, kMsgIndexOutOfRange);
    ReportError(kCatVisualStock, kMsgNotValid);
    return nullptr;
}

LONG Saturated(long long v) { return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

UINT TextFormat(int alignment) {
    switch (alignment) {
        case 1: return DT_WORDBREAK | DT_RIGHT;
        case 2: return DT_WORDBREAK | DT_CENTER;
        default: return DT_WORDBREAK | DT_LEFT;
    }
}

HFONT CurrentFont() { return CurrentViewFont(); }

// The one-line extent of the text; 0 x 0 when the surface has no device context
// (a lost surface, say: these functions do not restore it).
SIZE MeasureText(VisualStockEntry& entry, const char* text) {
    SIZE size{0, 0};
    SurfaceDC dc(entry.m_lpSurface);
    if (!dc) return size;
    HFONT font = CurrentFont();
    HGDIOBJ oldFont = font ? SelectObject(dc.Get(), font) : nullptr;
    if (!GetTextExtentPoint32A(dc.Get(), text, static_cast<int>(std::strlen(text)), &size)) size = SIZE{0, 0};
    if (font) SelectObject(dc.Get(), oldFont);
    return size;
}

}  // namespace

KGR_SCRIPT_FUNCTION(vsText) {
    return RunScript<int, int, int, int, int, const char*, int, int>(
        context, [](int index, int x, int y, int width, int height, const char* text, int colour, int alignment) {
            VisualStockEntry* entry = UsedEntry(index);
            if (!entry) return kStatusFailed;
            RECT rect{x, y, Saturated((long long)x + width), Saturated((long long)y + height)};
            // Converted before the entry's device context is taken: the
            // conversion works on the back surface.
            const COLORREF color = CurrentView() ? ValueToColor(*CurrentView(), static_cast<DWORD>(colour)) : 0;

            SurfaceDC dc(entry->m_lpSurface);
            if (!dc) return kStatusOk;
            const int oldMode = SetBkMode(dc.Get(), TRANSPARENT);
            const COLORREF oldColor = SetTextColor(dc.Get(), color);
            HFONT font = CurrentFont();
            HGDIOBJ oldFont = font ? SelectObject(dc.Get(), font) : nullptr;
            DrawTextA(dc.Get(), text, -1, &rect, TextFormat(alignment));
            if (font) SelectObject(dc.Get(), oldFont);
            SetTextColor(dc.Get(), oldColor);
            SetBkMode(dc.Get(), oldMode);
            return kStatusOk;
        });
}

KGR_SCRIPT_FUNCTION(vsGetTextWidth) {
    return RunScript<int, const char*>(context, [](int index, const char* text) {
        VisualStockEntry* entry = UsedEntry(index);
        if (!entry) return IntResult{kStatusFailed, 0};
        return IntResult{kStatusOk, static_cast<int>(MeasureText(*entry, text).cx)};
    });
}

KGR_SCRIPT_FUNCTION(vsGetTextHeight) {
    return RunScript<int, const char*>(context, [](int index, const char* text) {
        VisualStockEntry* entry = UsedEntry(index);
        if (!entry) return IntResult{kStatusFailed, 0};
        return IntResult{kStatusOk, static_cast<int>(MeasureText(*entry, text).cy)};
    });
}
