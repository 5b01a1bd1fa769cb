/*
 * Owns a table of heap-allocated slots whose pointers lie in the inherited memory block. Create
 * replaces the whole table, Entry fills one free slot, and UpdateOn advances the slots in index
 * order while the rectangle to be presented grows. m_nSlots counts the pointers that have been
 * set, so it bounds the slot check, the update and the deletion alike.
 */
#include "animation/animation_manager.h"

#include <cstdint>
#include <new>

#include "plugin/error_report.h"

AnimationManager::~AnimationManager() { DeleteSlots(); }

void AnimationManager::DeleteSlots() {
    // The slots go before Free, since the block holds the only pointers to them.
    for (int i = 0; i < m_nSlots; ++i) delete Slot(i);
    m_nSlots = 0;
    Free();
}

int AnimationManager::Create(int count) {
    DeleteSlots();
    constexpr std::uint64_t kPointerSize = sizeof(Animation*);
    // The size is worked out in 64 bits because it must fit Alloc's DWORD: with 4-byte pointers,
    // 2^30 slots would wrap to 0 bytes.
    if (count < 0 || static_cast<std::uint64_t>(count) * kPointerSize > 0xFFFFFFFFull ||
        !Alloc(static_cast<DWORD>(static_cast<std::uint64_t>(count) * kPointerSize))) {
        Free();
        ReportError(kCatAnimation, kMsgCreateFailed);
        return 0;
    }
    Animation** slots = reinterpret_cast<Animation**>(m_lpBuffer);
    for (int i = 0; i < count; ++i) {
        slots[i] = new (std::nothrow) Animation;
        if (!slots[i]) {
            // Just the first i pointers are set at this point, so DeleteSlots must not walk
            // further.
            m_nSlots = i;
            DeleteSlots();
            ReportError(kCatAnimation, kMsgCreateFailed);
            return 0;
        }
    }
    m_nSlots = count;
    return 1;
}

Animation* AnimationManager::CheckSlot(int anim, int alsoInvalid) const {
    if (anim < 0 || anim >= m_nSlots) {
        ReportError(kCatAnimation, kMsgIndexOutOfRange);
        if (alsoInvalid) ReportError(kCatAnimation, kMsgNotValid);
        return nullptr;
    }
    return Slot(anim);
}

Animation* AnimationManager::CheckInUse(int anim) const {
    Animation* animation = CheckSlot(anim, 1);
    if (!animation) return nullptr;
    if (!animation->m_pVisual) {
        ReportError(kCatAnimation, kMsgNotValid);
        return nullptr;
    }
    return animation;
}

int AnimationManager::Entry(int anim, VisualStockEntry* entry, const char* name, const char* pack) {
    Animation* animation = CheckSlot(anim, 0);
    if (!animation) return 0;
    // A slot in use is refused, not replaced: it has to be freed first.
    if (animation->m_pVisual) {
        ReportError(kCatAnimation, kMsgIndexInUse);
        return 0;
    }
    return animation->Entry(entry, name, pack);
}

int AnimationManager::UpdateOn(RECT& rect, IDirectDrawSurface4* surface) {
    if (!surface) return 0;
    RECT area = rect;
    // Each animation sees the area as widened by the slots before it.
    for (int i = 0; i < m_nSlots; ++i) {
        Animation* animation = Slot(i);
        // Free slots and those with nothing to present leave the area as it is.
        if (!animation->m_pVisual || !animation->Advance(surface, area)) continue;
        if (IsRectEmpty(&area))
            area = animation->m_rcScreen;
        else
            UnionRect(&area, &area, &animation->m_rcScreen);
    }
    rect = area;
    return IsRectEmpty(&rect) ? 0 : 1;
}
