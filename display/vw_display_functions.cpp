// vwDisplay and vwSetDisplayArea: composing and presenting what changed, and
// the part of the view that is composed and presented.
#include "display/graphics_system.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

KGR_SCRIPT_FUNCTION(vwDisplay) {
    return RunScript<>(context, [] {
        if (g_pGraphicsSystem) {
            g_pGraphicsSystem->ComposeDirty();
            g_pGraphicsSystem->FlushDirty();
        }
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwSetDisplayArea) {
    return RunScript<int, int, int, int>(context, [](int x, int y, int width, int height) {
        if (g_pGraphicsSystem) g_pGraphicsSystem->SetDisplayArea(x, y, width, height);
        return kStatusOk;
    });
}
