// The vad script functions: load a frame file into one of the chip-animation
// slots, link it to a sprite of the current plane, play and stop it, and ask
// what a slot holds.
#include "animation/vad_slot.h"
#include "imagestore/network_loader.h"
#include "imagestore/visual_stock_entry.h"
#include "plugin/error_report.h"
#include "plugin/script_call.h"
#include "sprites/sprite_plane.h"
#include "sprites/sprite_scene.h"

namespace {

// The texts sent beside (Vad, 1) and (Vad, 0), as code page 932 bytes.
// "Chip設定されていないSprite"
constexpr const char kNoChipSprite[] = "Chip\x90\xDD\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xC8\x82\xA2" "Sprite";
// "スプライトが設定されていません"
constexpr const char kNoSprite[] =
    "\x83X\x83v\x83\x89\x83" "C\x83g\x82\xAA\x90\xDD\x92\xE8\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1";

// Null for a missing table or an index outside it, without a report, so callers that must stay
// silent can use it directly.
VadSlot* SlotAt(int index) {
    VadSlot* slots = CurrentVadSlots();
    return slots && index >= 0 && index < kVadSlotCount ? &slots[index] : nullptr;
}

// The slot check: (Vad, 4) outside the slots, (Vad, 5) for a free slot.
VadSlot* CheckedSlot(int index) {
    // The range is tested apart from SlotAt, whose null would not tell a bad index from a missing
    // table. A missing table is then reported like a free slot.
    if (index < 0 || index >= kVadSlotCount) {
        ReportError(kCatVad, kMsgIndexOutOfRange);
        return nullptr;
    }
    VadSlot* slot = SlotAt(index);
    if (!slot || !slot->IsInUse()) {
        ReportError(kCatVad, kMsgNotValid);
        return nullptr;
    }
    return slot;
}

// A slot in use is not refused here, unlike an animation slot: VadSlot::Create releases what it
// held.
int CreateInto(int index, const char* name, const char* pack) {
    if (index < 0 || index >= kVadSlotCount) {
        ReportError(kCatVad, kMsgIndexOutOfRange);
        return kStatusFailed;
    }
    VadSlot* slot = SlotAt(index);
    // Without a slot table the call fails and nothing is reported.
    return slot ? StatusOf(slot->Create(name, pack)) : kStatusFailed;
}

// Links a slot to a sprite of the plane that is current at this moment. The plane's number is
// handed over with the sprite's, because Step later looks the sprite up by both.
int SetSprite(int index, int sprite) {
    SpriteScene* scene = CurrentSpriteScene();
    SpritePlane* plane = CheckedCurrentPlane();
    if (!scene || !plane) return kStatusFailed;
    SpriteRecord* record = plane->At(sprite);
    if (!record) {
        ReportError(kCatSprite, kMsgIndexOutOfRange);
        return kStatusFailed;
    }
    // The sprite is looked up before the slot, so when both numbers are bad the script gets the
    // sprite's error.
    VadSlot* slot = CheckedSlot(index);
    if (!slot) return kStatusFailed;
    // Step shows a cell through the sprite's SetChip, so a sprite without a picture, or with one
    // not marked as chips, cannot be linked.
    if (!record->m_pVisual || !record->m_pVisual->m_bChip) {
        ReportError(kCatVad, kMsgInvalidValue);
        ReportText(0, "%s", kNoChipSprite);
        return kStatusFailed;
    }
    // Playing, frame and timing go on with the new sprite.
    slot->Link(scene->m_nCurrentPlane, sprite);
    return kStatusOk;
}

int Play(int index) {
    VadSlot* slot = CheckedSlot(index);
    if (!slot) return kStatusFailed;
    // Create drops the link by way of Release, so a script has to create, link and play in that
    // order.
    if (!slot->HasSprite()) {
        ReportError(kCatVad, kMsgInvalidOperation);
        ReportText(0, "%s", kNoSprite);
        return kStatusFailed;
    }
    // The record is not reset: a stopped slot goes on from where it stopped.
    slot->m_bPlaying = 1;
    // A wait under way starts again in full: one of 500 ms that was stopped after 300 ms lasts
    // another 500 ms from here.
    slot->m_dwFrameStart = timeGetTime();
    return kStatusOk;
}

}  // namespace

KGR_SCRIPT_FUNCTION(vadCreate) {
    return RunScript<int, const char*>(context, [](int index, const char* file) {
        char name[KGR_LOADER_NAME_SIZE];
        LoaderOutcome outcome = OfferToNetworkLoader(file, name);
        // Any outcome but kProceed ends the call before CreateInto, so the slot keeps what it had.
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        return CreateInto(index, name, nullptr);
    });
}

KGR_SCRIPT_FUNCTION(vadCreatePack) {
    return RunScript<int, const char*, const char*>(context, [](int index, const char* file, const char* pack) {
        char packName[KGR_LOADER_NAME_SIZE];
        // The pack is what is offered to the loader here; the file name goes to the slot as the
        // script gave it.
        LoaderOutcome outcome = OfferToNetworkLoader(pack, packName);
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        // A null file name becomes an empty string, so Create gets a pointer it can read.
        return CreateInto(index, file ? file : "", packName);
    });
}

KGR_SCRIPT_FUNCTION(vadRelease) {
    return RunScript<int>(context, [](int index) {
        VadSlot* slots = CurrentVadSlots();
        // -1 stands for all slots and succeeds even when none is in use or there is no table.
        if (index == -1) {
            if (slots)
                for (int i = 0; i < kVadSlotCount; ++i)
                    if (slots[i].IsInUse()) slots[i].Release();
            return kStatusOk;
        }
        VadSlot* slot = SlotAt(index);
        // A single slot that is free or out of range fails, but unlike in the other calls that
        // fail for such a slot, nothing is reported.
        if (!slot || !slot->IsInUse()) return kStatusFailed;
        slot->Release();
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vadSetSprite) {
    return RunScript<int, int>(context, [](int index, int sprite) { return SetSprite(index, sprite); });
}

KGR_SCRIPT_FUNCTION(vadGetSprite) {
    return RunScript<int>(context, [](int index) {
        const VadSlot* slot = CheckedSlot(index);
        // A slot without a sprite fails like a bad slot, without a report.
        if (!slot || !slot->HasSprite()) return IntResult{kStatusFailed, -1};
        // This is the number as linked; whether the sprite is still in use is not looked at.
        return IntResult{kStatusOk, slot->m_nSprite};
    });
}

KGR_SCRIPT_FUNCTION(vadLoop) {
    return RunScript<int, int>(context, [](int index, int loop) {
        VadSlot* slot = CheckedSlot(index);
        if (!slot) return kStatusFailed;
        // Step reads the flag when it passes the last record, so a change during play still counts
        // for the current pass. Create clears it, so it has to be set after loading.
        slot->m_bLoop = loop;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vadPlay) {
    return RunScript<int>(context, [](int index) { return Play(index); });
}

KGR_SCRIPT_FUNCTION(vadStop) {
    return RunScript<int>(context, [](int index) {
        VadSlot* slot = CheckedSlot(index);
        if (!slot) return kStatusFailed;
        // Frame and link are kept, which lets vadPlay go on from the same record.
        slot->m_bPlaying = 0;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(vadIsPlay) {
    return RunScript<int>(context, [](int index) {
        const VadSlot* slot = CheckedSlot(index);
        if (!slot) return IntResult{kStatusFailed, 0};
        // The flag also falls to 0 without vadStop, once a slot that does not loop has passed its
        // last record.
        return IntResult{kStatusOk, slot->m_bPlaying ? 1 : 0};
    });
}

KGR_SCRIPT_FUNCTION(vadIsExist) {
    return RunScript<int>(context, [](int index) {
        // SlotAt and not CheckedSlot: asking about a free or out-of-range slot is a valid
        // question, answered with 0 and no report.
        const VadSlot* slot = SlotAt(index);
        return IntResult{kStatusOk, slot && slot->IsInUse() ? 1 : 0};
    });
}

KGR_SCRIPT_FUNCTION(vadGetWidth) {
    return RunScript<int>(context, [](int index) {
        // The slot needs a loaded file but neither a linked sprite nor to be playing. A failed
        // check gives width 0 with a failed status, so the two cases can be told apart.
        const VadSlot* slot = CheckedSlot(index);
        if (!slot) return IntResult{kStatusFailed, 0};
        return IntResult{kStatusOk, slot->CellWidth()};
    });
}

KGR_SCRIPT_FUNCTION(vadGetHeight) {
    return RunScript<int>(context, [](int index) {
        // The same conditions as for the width.
        const VadSlot* slot = CheckedSlot(index);
        if (!slot) return IntResult{kStatusFailed, 0};
        return IntResult{kStatusOk, slot->CellHeight()};
    });
}
