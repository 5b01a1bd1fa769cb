// The script functions of the background layer: a colour, a virtual screen or
// a picture file under all sprite planes.
#include "display/graphics_system.h"
#include "imagestore/network_loader.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"

namespace {

BackgroundLayer* Background() { return g_pGraphicsSystem ? &g_pGraphicsSystem->m_Compositor.m_Background : nullptr; }

}  // namespace

KGR_SCRIPT_FUNCTION(vwSetBackCol) {
    return RunScript<int>(context, [](int colour) {
        if (BackgroundLayer* background = Background()) background->SetColor(static_cast<DWORD>(colour));
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwSetBackVs) {
    return RunScript<int>(context, [](int index) {
        const VisualStock* stock = CurrentVisualStock();
        VisualStockEntry* entry = stock ? stock->CheckIndex(index) : nullptr;
        if (!entry) return kStatusFailed;
        // An entry without a surface copies nothing, silently.
        Background()->SetVisual(entry);
        return kStatusOk;
    });
}

// The picture is read under the name the loader left (a sandboxing host
// rewrites it to a path inside its folder).
KGR_SCRIPT_FUNCTION(vwSetBackImage) {
    return RunScript<const char*>(context, [](const char* file) {
        char offered[KGR_LOADER_NAME_SIZE];
        LoaderOutcome outcome = OfferToNetworkLoader(file, offered);
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        if (BackgroundLayer* background = Background()) background->LoadPicture(offered, nullptr);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vwSetBackImagePack) {
    return RunScript<const char*, const char*>(context, [](const char* file, const char* pack) {
        char offeredPack[KGR_LOADER_NAME_SIZE];
        LoaderOutcome outcome = OfferToNetworkLoader(pack, offeredPack);
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        BackgroundLayer* background = Background();
        if (pack && *pack) {
            if (background) background->LoadPicture(file, offeredPack);
            return kStatusOk;
        }
        // An empty pack name reads the file from disk, so the loader is asked
        // about the file as well.
        char offeredFile[KGR_LOADER_NAME_SIZE];
        outcome = OfferToNetworkLoader(file, offeredFile);
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        if (background) background->LoadPicture(offeredFile, nullptr);
        return kStatusOk;
    });
}
