// The script functions of a sprite's render type, mask file and mask pattern.
#include "display/view_state.h"
#include "imagestore/color_values.h"
#include "imagestore/network_loader.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"
#include "sprites/sp_script_helpers.h"
#include "sprites/sprite_plane.h"

KGR_SCRIPT_FUNCTION(spRenderType) {
    // The fifth argument is read from the host but has no name, as nothing here uses it.
    return RunScript<int, int, int, int, int>(context, [](int sprite, int type, int param1, int param2, int) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        // The script gives a pixel value (a palette index in 8 bits); the
        // sprite keeps the GDI colour it shows.
        const COLORREF colour = ValueToColor(*CurrentView(), static_cast<DWORD>(param2));
        // The colour is converted whatever the type is. spGetRenderType hands back the stored
        // parameter, so its third value is the GDI colour and not the pixel value the script
        // passed.
        return StatusOf(plane->SetRenderType(sprite, type, param1, colour));
    });
}

KGR_SCRIPT_FUNCTION(spRenderFormat) {
    return RunScript<int, const char*>(context, [](int sprite, const char* file) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        char name[KGR_LOADER_NAME_SIZE];
        const LoaderOutcome outcome = OfferToNetworkLoader(file, name);
        // A refusal or failure of the loader ends the call before the sprite number is looked at,
        // so the record keeps its settings. After this point the name in the buffer counts, not
        // the script's argument, because the loader may have rewritten it.
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        return StatusOf(plane->SetRenderFormat(sprite, name, nullptr));
    });
}

KGR_SCRIPT_FUNCTION(spRenderFormatPack) {
    return RunScript<int, const char*, const char*>(context, [](int sprite, const char* entry, const char* pack) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        char packName[KGR_LOADER_NAME_SIZE];
        // Only the pack's name is offered to the loader; the entry name goes to SetRenderFormat
        // exactly as the script gave it.
        const LoaderOutcome outcome = OfferToNetworkLoader(pack, packName);
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        return StatusOf(plane->SetRenderFormat(sprite, entry, packName));
    });
}

KGR_SCRIPT_FUNCTION(spGetRenderType) {
    return RunScript<int, int>(context, [](int sprite, int which) -> IntResult {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return {kStatusFailed, 0};
        const SpriteRecord* record = plane->CheckSprite(sprite);
        // Stays -1 when the sprite check fails or when which is not 0, 1 or 2, so an unknown
        // selector ends as a failure too.
        int value = -1;
        if (record) {
            if (which == 0) value = record->m_nRenderType;
            else if (which == 1) value = record->m_nRenderParam1;
            else if (which == 2) value = static_cast<int>(record->m_nRenderParam2);
        }
        // -1 stands for every failure, a stored -1 included.
        if (value == -1) return {kStatusFailed, 0};
        return {kStatusOk, value};
    });
}

KGR_SCRIPT_FUNCTION(spGetRenderFormat) {
    return RunScript<int, int>(context, [](int sprite, int which) -> StringResult {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return {kStatusFailed, g_szEmpty};
        const SpriteRecord* record = plane->CheckSprite(sprite);
        // Only a missing plane gives a failure status; a bad sprite gives success with the empty
        // string.
        if (!record) return {kStatusOk, g_szEmpty};
        // 3 selects the format file; any other number gives the pack name, without a range check.
        return {kStatusOk, which == 3 ? record->m_szFormatFile : record->m_szFormatPack};
    });
}

KGR_SCRIPT_FUNCTION(spMaskPattern) {
    return RunScript<int, int, int, int, int, int, int>(
        context, [](int pattern, int master, int colour, int x, int y, int width, int height) {
            SpritePlane* plane = CheckedCurrentPlane();
            if (!plane) return kStatusFailed;
            const RECT rect = sp_script::RectOfSize(x, y, width, height);
            // The script names the pattern first, SetMaskPattern takes the master first. The
            // rectangle is the area on the pattern sprite's virtual screen where the covered
            // pixels are kept; the place of the stamp comes from the pattern sprite's own screen
            // rectangle.
            return StatusOf(plane->SetMaskPattern(master, pattern, static_cast<DWORD>(colour), rect));
        });
}
