// The script functions that show and hide sprites and planes, and the hit test.
#include "plugin/script_call.h"
#include "sprites/sprite_plane.h"

KGR_SCRIPT_FUNCTION(spShow) {
    return RunScript<int, int>(context, [](int sprite, int show) {
        SpritePlane* plane = CheckedCurrentPlane();
        SpriteRecord* record = plane ? plane->CheckSprite(sprite) : nullptr;
        if (!record) return kStatusFailed;
        // Stored as given, so spIsShow returns the same number. The area is marked for hiding as
        // well as showing, since what lay under the sprite must be drawn again.
        record->m_bShow = show;
        plane->MarkDirty(record);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(spIsShow) {
    return RunScript<int>(context, [](int sprite) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return IntResult{kStatusFailed, 0};
        const SpriteRecord* record = plane->CheckSprite(sprite);
        // A bad sprite answers 0 with kStatusOk, the same as a hidden one; only a missing plane
        // fails.
        return IntResult{kStatusOk, record ? record->m_bShow : 0};
    });
}

KGR_SCRIPT_FUNCTION(spShowAll) {
    return RunScript<int>(context, [](int show) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        SpriteRecord* records = plane->Records();
        // Walks the table by slot, not the z-ordered list. Without a table m_nCount is 0 and
        // records is not touched.
        for (int i = 0; i < plane->m_nCount; ++i) {
            if (!records[i].InUse()) continue;
            records[i].m_bShow = show;
            plane->MarkDirty(&records[i]);
        }
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(spShowZone) {
    return RunScript<int>(context, [](int show) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        // Sprites keep their own m_bShow, so showing the plane again brings back the earlier mix.
        // Create sets this flag back to 1.
        plane->m_bShow = show;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(spSearch) {
    return RunScript<int, int, int>(context, [](int x, int y, int test) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return IntResult{kStatusFailed, -1};
        // The status is kStatusOk whatever Search answers.
        return IntResult{kStatusOk, plane->Search(x, y, test)};
    });
}
