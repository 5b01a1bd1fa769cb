// The script functions that move a sprite, choose its chip and read its
// rectangle and chip back.
#include "plugin/script_call.h"
#include "sprites/sp_script_helpers.h"
#include "sprites/sprite_plane.h"

namespace {

// The record after the plane check and the sprite check, or null.
SpriteRecord* CheckedRecord(int sprite, SpritePlane** planeOut = nullptr) {
    SpritePlane* plane = CheckedCurrentPlane();
    // Written before the sprite check, so the plane may be set while the returned record is null.
    // Callers therefore test the record; a non-null record implies a non-null plane.
    if (planeOut) *planeOut = plane;
    return plane ? plane->CheckSprite(sprite) : nullptr;
}

IntResult Corner(int sprite, LONG RECT::*edge) {
    const SpriteRecord* record = CheckedRecord(sprite);
    // The failure still sets the host's result to 0. A sprite at coordinate 0 gives the same
    // value, so only the status tells the two apart.
    if (!record) return {kStatusFailed, 0};
    return {kStatusOk, static_cast<int>(record->m_rcScreen.*edge)};
}

// A negative extent is a failure of its own, without a report.
IntResult Extent(int sprite, LONG RECT::*low, LONG RECT::*high) {
    const SpriteRecord* record = CheckedRecord(sprite);
    if (!record) return {kStatusFailed, 0};
    const int span = sp_script::WrapSpan(record->m_rcScreen.*low, record->m_rcScreen.*high);
    // Edges 100 and 80 give -20, which fails with the result 0; equal edges give 0 and succeed.
    if (span < 0) return {kStatusFailed, 0};
    return {kStatusOk, span};
}

}  // namespace

KGR_SCRIPT_FUNCTION(spPosition) {
    return RunScript<int, int, int>(context, [](int sprite, int x, int y) {
        SpritePlane* plane = nullptr;
        SpriteRecord* record = CheckedRecord(sprite, &plane);
        if (!record) return kStatusFailed;
        // Marked once before the move for the area the sprite leaves and once after it for the
        // area it enters. A hidden sprite is not drawn, so its move needs neither.
        if (record->m_bShow) plane->MarkDirty(record);
        record->SetPosition(x, y);
        if (record->m_bShow) plane->MarkDirty(record);
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(spGetPositionX) {
    return RunScript<int>(context, [](int sprite) { return Corner(sprite, &RECT::left); });
}

KGR_SCRIPT_FUNCTION(spGetPositionY) {
    return RunScript<int>(context, [](int sprite) { return Corner(sprite, &RECT::top); });
}

KGR_SCRIPT_FUNCTION(spGetWidth) {
    return RunScript<int>(context, [](int sprite) { return Extent(sprite, &RECT::left, &RECT::right); });
}

KGR_SCRIPT_FUNCTION(spGetHeight) {
    return RunScript<int>(context, [](int sprite) { return Extent(sprite, &RECT::top, &RECT::bottom); });
}

KGR_SCRIPT_FUNCTION(spChip) {
    return RunScript<int, int>(context, [](int sprite, int chip) {
        SpritePlane* plane = nullptr;
        SpriteRecord* record = CheckedRecord(sprite, &plane);
        if (!record) return kStatusFailed;
        // Marked whether or not the sprite is shown, and before SetChip gives its answer, so a
        // refused chip still leaves the mark.
        plane->MarkDirty(record);
        return StatusOf(record->SetChip(chip));
    });
}

KGR_SCRIPT_FUNCTION(spGetChip) {
    return RunScript<int>(context, [](int sprite) {
        const SpriteRecord* record = CheckedRecord(sprite);
        if (!record) return IntResult{kStatusFailed, 0};
        // -1 means that the sprite shows no chip. It becomes a failure with the result 0, while a
        // real chip 0 gives the same result with a success status.
        if (record->m_nChip == -1) return IntResult{kStatusFailed, 0};
        return IntResult{kStatusOk, record->m_nChip};
    });
}
