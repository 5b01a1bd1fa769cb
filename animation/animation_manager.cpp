#include "animation/animation_manager.h"

#include <cstdint>
#include <new>

#include "plugin/error_report.h"

AnimationManager::~AnimationManager() { DeleteSlots(); }

void AnimationManager::DeleteSlots() {
    for (int i = 0; i < m_nSlots; ++i) delete Slot(i);
    m_nSlots = 0;
    Free();
}

int AnimationManager::Create(int count) {
    DeleteSlots();
    constexpr std::uint64_t kPointerSize = sizeof(Animation*);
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
            m_nSlots = i;
            DeleteSlots();
            ReportError(kCatAnimation, kMsgCreateFailed);
            return 0;
        }
    }
    m_nSlots = count;
    return 1;
}

int AnimationManager::UpdateOn(RECT& rect, IDirectDrawSurface4* surface) {
    if (!surface) return 0;
    // No slot ever holds an animation yet: there is nothing to draw.
    return IsRectEmpty(&rect) ? 0 : 1;
}
