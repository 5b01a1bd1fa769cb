// The script functions that choose the current plane, create and release its
// table, enter and delete sprites, and set the plane's clip.
#include "imagestore/visual_stock.h"
#include "plugin/error_report.h"
#include "plugin/module_state.h"
#include "plugin/script_call.h"
#include "sprites/sp_script_helpers.h"
#include "sprites/sprite_plane.h"
#include "sprites/sprite_scene.h"

namespace {

// The virtual-screen check of spEntry and spEntryChip.
VisualStockEntry* CheckedVisual(int visual) {
    // An empty table stands in while there is no current stock, so the index goes through the same
    // CheckUsed instead of a null being followed. Being static, it is built once, on the first
    // call.
    static const VisualStock kNoTable;
    const VisualStock* stock = CurrentVisualStock();
    return (stock ? *stock : kNoTable).CheckUsed(visual);
}

}  // namespace

KGR_SCRIPT_FUNCTION(spCurrent) {
    return RunScript<int>(context, [](int plane) {
        // The number is stored without a range check, and the status is success even when there is
        // no scene to store it in. The functions that work on a plane look it up later through
        // CheckedCurrentPlane.
        if (SpriteScene* scene = CurrentSpriteScene()) scene->m_nCurrentPlane = plane;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(spGetCurrent) {
    return RunScript<>(context, []() {
        const SpriteScene* scene = CurrentSpriteScene();
        // Without a scene the result is 0 with a success status, the same answer as for plane 0.
        return IntResult{kStatusOk, scene ? scene->m_nCurrentPlane : 0};
    });
}

KGR_SCRIPT_FUNCTION(spCreate) {
    return RunScript<int>(context, [](int count) {
        SpritePlane* plane = CheckedCurrentPlane();
        return plane ? StatusOf(plane->Create(count)) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(spRelease) {
    return RunScript<>(context, []() {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        plane->Release();
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(spEntry) {
    return RunScript<int, int, int, int, int, int, int>(
        context, [](int sprite, int visual, int x, int y, int width, int height, int mask) {
            SpritePlane* plane = CheckedCurrentPlane();
            if (!plane) return kStatusFailed;
            VisualStockEntry* entry = CheckedVisual(visual);
            if (!entry) return kStatusFailed;
            // The plane and the virtual screen are checked here, in that order; the sprite number
            // is passed on unchecked for Entry to deal with. The rectangle holds edges, not sizes:
            // 10, 20, 100, 50 becomes (10, 20, 110, 70).
            return StatusOf(plane->Entry(sprite, entry, sp_script::RectOfSize(x, y, width, height), mask));
        });
}

KGR_SCRIPT_FUNCTION(spEntryChip) {
    return RunScript<int, int, int, int>(context, [](int sprite, int visual, int chip, int mask) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        VisualStockEntry* entry = CheckedVisual(visual);
        if (!entry) return kStatusFailed;
        return StatusOf(plane->EntryChip(sprite, entry, chip, mask));
    });
}

KGR_SCRIPT_FUNCTION(spDelete) {
    return RunScript<int>(context, [](int sprite) {
        SpritePlane* plane = CheckedCurrentPlane();
        return plane ? StatusOf(plane->Delete(sprite)) : kStatusFailed;
    });
}

KGR_SCRIPT_FUNCTION(spIsExist) {
    return RunScript<int>(context, [](int sprite) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return IntResult{kStatusFailed, 0};
        // At is used instead of CheckSprite because a free slot is a normal answer here, not an
        // error. With a plane present the status is success in each case: a used slot gives 1, a
        // free one gives 0 without a report, and an index outside the table gives 0 with one.
        const SpriteRecord* record = plane->At(sprite);
        if (!record) ReportError(kCatSprite, kMsgIndexOutOfRange);
        return IntResult{kStatusOk, record && record->InUse() ? 1 : 0};
    });
}

KGR_SCRIPT_FUNCTION(spGetVisualStock) {
    return RunScript<int>(context, [](int sprite) {
        SpritePlane* plane = CheckedCurrentPlane();
        const SpriteRecord* record = plane ? plane->CheckSprite(sprite) : nullptr;
        // -1 can come back with either status: with failure when the plane or sprite check fails,
        // with success when the sprite is valid but has no virtual screen or a free one.
        if (!record) return IntResult{kStatusFailed, -1};
        // The entry stays where it is when the view is made again; it is then
        // free and names no index.
        return IntResult{kStatusOk, record->m_pVisual ? record->m_pVisual->m_nIndex : -1};
    });
}

KGR_SCRIPT_FUNCTION(spClip) {
    return RunScript<int, int, int, int>(context, [](int x, int y, int width, int height) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        // Replaces the whole clip of the current plane. A zero or negative size is stored as
        // given, not refused.
        plane->m_rcClip = sp_script::RectOfSize(x, y, width, height);
        return kStatusOk;
    });
}
