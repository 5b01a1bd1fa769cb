// The script functions that change and read a sprite's place in its plane's list.
#include "plugin/error_report.h"
#include "plugin/script_call.h"
#include "sprites/sprite_plane.h"

namespace {

// Plane check, sprite check, then the move against the reference the chooser
// picks from the plane and the sprite.
template <typename Choose>
int MoveSprite(int sprite, int behind, Choose choose) {
    SpritePlane* plane = CheckedCurrentPlane();
    if (!plane) return kStatusFailed;
    SpriteRecord* record = plane->CheckSprite(sprite);
    if (!record) return kStatusFailed;
    return StatusOf(plane->Move(record, choose(*plane, *record), behind));
}

}  // namespace

KGR_SCRIPT_FUNCTION(spTop) {
    return RunScript<int>(context, [](int sprite) {
        const int status = MoveSprite(sprite, 0, [](SpritePlane& plane, SpriteRecord&) { return plane.m_pFront; });
        // Marked even when it already stood at the front.
        if (status == kStatusOk) {
            SpritePlane* plane = CheckedCurrentPlane();
            plane->MarkDirty(plane->At(sprite));
        }
        return status;
    });
}

KGR_SCRIPT_FUNCTION(spBottom) {
    return RunScript<int>(context, [](int sprite) {
        return MoveSprite(sprite, 1, [](SpritePlane& plane, SpriteRecord&) { return plane.m_pBack; });
    });
}

KGR_SCRIPT_FUNCTION(spNext) {
    return RunScript<int>(context, [](int sprite) {
        return MoveSprite(sprite, 1, [](SpritePlane&, SpriteRecord& record) { return record.m_pBack; });
    });
}

KGR_SCRIPT_FUNCTION(spPrevious) {
    return RunScript<int>(context, [](int sprite) {
        return MoveSprite(sprite, 0, [](SpritePlane&, SpriteRecord& record) { return record.m_pFront; });
    });
}

KGR_SCRIPT_FUNCTION(spInsert) {
    return RunScript<int, int>(context, [](int sprite, int position) {
        SpritePlane* plane = CheckedCurrentPlane();
        if (!plane) return kStatusFailed;
        // A position that names no sprite fails before the sprite is looked at.
        SpriteRecord* reference = plane->AtPosition(position);
        if (!reference) return kStatusFailed;
        SpriteRecord* record = plane->At(sprite);
        if (!record) {
            ReportError(kCatSprite, kMsgIndexOutOfRange);
            return kStatusFailed;
        }
        if (!record->InUse()) {
            ReportError(kCatSprite, kMsgNotValid);
            return kStatusFailed;
        }
        return StatusOf(plane->Move(record, reference, 1));
    });
}

KGR_SCRIPT_FUNCTION(spGetZOrder) {
    return RunScript<int>(context, [](int sprite) {
        SpritePlane* plane = CheckedCurrentPlane();
        const SpriteRecord* record = plane ? plane->CheckSprite(sprite) : nullptr;
        if (!record) return IntResult{kStatusFailed, -1};
        return IntResult{kStatusOk, plane->ZOrderOf(record)};
    });
}
