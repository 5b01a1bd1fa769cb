// The anm script functions: enter an animation file into one of the slots,
// play, pause, stop and place it, and ask what a slot holds. Nothing here
// marks an area or draws: a change shows at the next update.
#include "animation/animation_manager.h"
#include "imagestore/network_loader.h"
#include "imagestore/vs_script_checks.h"
#include "plugin/script_call.h"

namespace {

// The slots of the running module; before the view there are none.
AnimationManager& Slots() {
    static AnimationManager kNoSlots;
    AnimationManager* manager = CurrentAnimations();
    return manager ? *manager : kNoSlots;
}

// The slot check with (Animation, 5), the slot in use, then op on it.
template <typename Op>
int OnSlotInUse(int anim, Op&& op) {
    Animation* animation = Slots().CheckInUse(anim);
    if (!animation) return kStatusFailed;
    op(*animation);
    return kStatusOk;
}

}  // namespace

KGR_SCRIPT_FUNCTION(anmEntry) {
    return RunScript<int, int, const char*>(context, [](int anim, int visual, const char* file) {
        // The virtual-screen check comes first, before the slot is looked at.
        VisualStockEntry* entry = vs_checks::Used(visual);
        if (!entry) return kStatusFailed;
        char name[KGR_LOADER_NAME_SIZE];
        LoaderOutcome outcome = OfferToNetworkLoader(file, name);
        if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
        return StatusOf(Slots().Entry(anim, entry, name, nullptr));
    });
}

KGR_SCRIPT_FUNCTION(anmEntryPack) {
    return RunScript<int, int, const char*, const char*>(
        context, [](int anim, int visual, const char* file, const char* pack) {
            VisualStockEntry* entry = vs_checks::Used(visual);
            if (!entry) return kStatusFailed;
            char packName[KGR_LOADER_NAME_SIZE];
            LoaderOutcome outcome = OfferToNetworkLoader(pack, packName);
            if (outcome != LoaderOutcome::kProceed) return StatusOf(outcome);
            return StatusOf(Slots().Entry(anim, entry, file ? file : "", packName));
        });
}

KGR_SCRIPT_FUNCTION(anmDelete) {
    return RunScript<int>(context, [](int anim) {
        // The table stays until the next entry replaces it; so do the loop
        // flag, the last shown cell and the frame start.
        if (Animation* animation = Slots().CheckSlot(anim, 0)) animation->m_pVisual = nullptr;
        return kStatusOk;
    });
}

KGR_SCRIPT_FUNCTION(anmPlay) {
    return RunScript<int>(context, [](int anim) {
        return OnSlotInUse(anim, [](Animation& a) {
            // The frame timer is not restarted.
            if (a.m_nState == kAnimStopped) a.m_nFrame = 0;
            a.m_nState = kAnimPlaying;
        });
    });
}

KGR_SCRIPT_FUNCTION(anmStop) {
    return RunScript<int>(context, [](int anim) { return OnSlotInUse(anim, [](Animation& a) { a.m_nState = kAnimStopped; }); });
}

KGR_SCRIPT_FUNCTION(anmPause) {
    return RunScript<int>(context, [](int anim) { return OnSlotInUse(anim, [](Animation& a) { a.m_nState = kAnimPaused; }); });
}

KGR_SCRIPT_FUNCTION(anmLoop) {
    return RunScript<int, int>(context, [](int anim, int loop) {
        return OnSlotInUse(anim, [loop](Animation& a) { a.m_bLoop = loop; });
    });
}

KGR_SCRIPT_FUNCTION(anmPosition) {
    return RunScript<int, int, int>(context, [](int anim, int x, int y) {
        return OnSlotInUse(anim, [x, y](Animation& a) { a.SetPosition(x, y); });
    });
}

KGR_SCRIPT_FUNCTION(anmIsPlay) {
    return RunScript<int>(context, [](int anim) {
        const Animation* animation = Slots().CheckInUse(anim);
        return IntResult{kStatusOk, animation && animation->m_nState == kAnimPlaying ? 1 : 0};
    });
}

KGR_SCRIPT_FUNCTION(anmIsExist) {
    return RunScript<int>(context, [](int anim) {
        const Animation* animation = Slots().CheckSlot(anim, 0);
        return IntResult{kStatusOk, animation && animation->m_pVisual ? 1 : 0};
    });
}

KGR_SCRIPT_FUNCTION(anmGetWidth) {
    return RunScript<int>(context, [](int anim) {
        const Animation* animation = Slots().CheckInUse(anim);
        return IntResult{kStatusOk, animation ? animation->m_nCellWidth : 0};
    });
}

KGR_SCRIPT_FUNCTION(anmGetHeight) {
    return RunScript<int>(context, [](int anim) {
        const Animation* animation = Slots().CheckInUse(anim);
        return IntResult{kStatusOk, animation ? animation->m_nCellHeight : 0};
    });
}
