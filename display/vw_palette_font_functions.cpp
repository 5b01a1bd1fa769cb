// vwPalette and vwFont: the palette of the 8-bit mode and the font of vsText.
#include "display/graphics_system.h"
#include "display/palette.h"
#include "imagestore/network_loader.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

KGR_SCRIPT_FUNCTION(vwPalette) {
    return RunScript<const char*>(context, [](const char* file) {
        char name[KGR_LOADER_NAME_SIZE];
        // Unlike the other file functions, a refusal here is a plain failure.
        if (OfferToNetworkLoader(file, name) != LoaderOutcome::kProceed) return kStatusFailed;
        // Whether a palette could be made is not the script's concern.
        if (g_pGraphicsSystem) LoadPalette(*g_pGraphicsSystem, name);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwFont) {
    return RunScript<const char*, int, int, int>(context, [](const char* face, int height, int weight, int italic) {
        if (g_pGraphicsSystem) g_pGraphicsSystem->m_Font.Create(face, height, weight, italic);
        return kStatusOk;
    });
}
