// The script functions that fill, and draw lines and boxes into, virtual screens.
#include <algorithm>
#include <cstdint>

#include "display/view_state.h"
#include "imagestore/color_values.h"
#include "imagestore/vs_script_checks.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

namespace {

// Keeps a far edge within 32 bits: -2147483648 + -5 becomes -2147483648.
LONG Saturated(long long v) { return LONG(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

// A script's colour value as the GDI colour it shows.
COLORREF GdiColor(int value) {
    // Without a view there is no display format to convert from, and the result is 0, which GDI
    // draws as black.
    return CurrentView() ? ValueToColor(*CurrentView(), static_cast<DWORD>(value)) : 0;
}

}  // namespace

KGR_SCRIPT_FUNCTION(vsClear) {
    return RunScript<int, int>(context, [](int index, int value) {
        VisualStockEntry* entry = vs_checks::Used(index);
        // The value goes in as a raw pixel value, without the GdiColor step that vsLine and vsBox
        // take.
        return entry ? StatusOf(entry->Clear(static_cast<DWORD>(value))) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(vsLine) {
    return RunScript<int, int, int, int, int, int>(context, [](int index, int x1, int y1, int x2, int y2, int color) {
        VisualStockEntry* entry = vs_checks::Used(index);
        // GdiColor is an argument, so the conversion has ended before DrawLine starts.
        return entry ? StatusOf(entry->DrawLine(x1, y1, x2, y2, GdiColor(color))) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(vsBox) {
    return RunScript<int, int, int, int, int, int, int>(
        context, [](int index, int x, int y, int width, int height, int color, int fill) {
            VisualStockEntry* entry = vs_checks::Used(index);
            if (!entry) return kStatusFailed;
            // right and bottom are exclusive: x 10 and width 20 give right 30, covering columns 10
            // to 29.
            const RECT rect{x, y, Saturated((long long)x + width), Saturated((long long)y + height)};
            return StatusOf(entry->DrawBox(rect, GdiColor(color), fill));
        });
}
