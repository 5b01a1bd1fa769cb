// calcRGB: the colour value of a red, green and blue for the display format.
#include "display/view_state.h"
#include "imagestore/color_values.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

KGR_SCRIPT_FUNCTION(calcRGB) {
    return RunScript<int, int, int>(context, [](int red, int green, int blue) {
        // Only the low 8 bits of each component count.
        const COLORREF color = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
        const DWORD value = CurrentView() ? ColorToPixel(*CurrentView(), color) : 0;
        return IntResult{kStatusOk, static_cast<int>(value)};
    });
}
