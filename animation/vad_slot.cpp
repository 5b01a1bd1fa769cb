/*
 * Plays a frame file by changing the chip of a linked sprite instead of drawing. Create keeps the
 * loaded file, and Step reads its records in place, at most one step per call, and works out the
 * wait of the record it moves onto. StepVadSlots runs the slots and adds the sprite's rectangle to
 * the dirty region when a slot has moved on. The sprite is held by number and looked up at each
 * use, so one no longer in use is passed over.
 */
#include "animation/vad_slot.h"

#include <new>

#include "animation/animation_file.h"
#include "animation/pseudo_random.h"
#include "display/dirty_region.h"
#include "imagestore/memory_file.h"
#include "plugin/error_report.h"
#include "sprites/sprite_scene.h"

namespace {

AnimationFileView ViewOf(const MemoryFile& file) {
    AnimationFileView view;
    // The status can be dropped: Create has accepted the same block before m_pFile was set.
    ReadAnimationFile(file.m_lpBuffer, file.m_dwSize, &view);
    return view;
}

}  // namespace

int VadSlot::Create(const char* name, const char* pack) {
    // The old file and link go first, so a failed load leaves the slot empty.
    Release();
    auto* file = new (std::nothrow) MemoryFile;
    if (!file) return 0;
    if (!file->Load(name, pack)) {
        delete file;
        return 0;
    }
    AnimationFileView view;
    if (ReadAnimationFile(file->m_lpBuffer, file->m_dwSize, &view) != AnimationFileStatus::kOk) {
        delete file;
        ReportError(kCatVad, kMsgFileReadFailed);
        return 0;
    }
    // From here on the slot owns the file, and Release deletes it.
    m_pFile = file;
    m_nFrameCount = view.nFrameCount;
    m_nCellWidth = view.nCellWidth;
    m_nCellHeight = view.nCellHeight;
    m_bLoop = 0;
    m_nFrame = 0;
    m_dwWait = 0;
    return 1;
}

void VadSlot::Release() {
    delete m_pFile;
    m_pFile = nullptr;
    // -1 is below the range that Sprite accepts, so it stands for no link.
    m_nSprite = -1;
    m_bPlaying = 0;
    m_nFrameCount = 0;
}

SpriteRecord* VadSlot::Sprite(const SpriteScene* scene) const {
    if (!scene || m_nSprite < 0 || m_nSpritePlane < 0 || m_nSpritePlane >= kSpritePlaneCount) return nullptr;
    SpriteRecord* record = scene->m_Planes[m_nSpritePlane].At(m_nSprite);
    return record && record->InUse() ? record : nullptr;
}

int VadSlot::Step(const SpriteScene* scene) {
    if (!m_bPlaying || !m_pFile) return 0;
    const DWORD now = timeGetTime();
    if (m_nFrame < 0 || m_nFrame >= m_nFrameCount) return 0;
    const AnimationFileView view = ViewOf(*m_pFile);
    const AnimationFrame r = view.Frame(m_nFrame);
    if (r.nKind == kFrameShowCell) {
        // A chip the virtual screen does not have is reported there; the slot moves on all the same.
        if (SpriteRecord* sprite = Sprite(scene)) sprite->SetChip(r.nValue);
    }
    // Only wait records can hold the slot back; a cell record is left in the call that shows it.
    if ((r.nKind == kFrameWait || r.nKind == kFrameWaitRandom) && now < m_dwFrameStart + m_dwWait) return 0;
    m_dwFrameStart = now;
    ++m_nFrame;
    if (m_nFrame >= m_nFrameCount) {
        if (m_bLoop) {
            m_nFrame = 0;
        } else {
            m_bPlaying = 0;
            // One past the end: with 4 records m_nFrame becomes 4, and the block below does not
            // read a record that is not there.
            m_nFrame = m_nFrameCount;
        }
    }
    if (m_nFrame < m_nFrameCount) {
        // The wait is fixed on arrival, so a random one keeps its length however often Step is
        // called.
        const AnimationFrame next = view.Frame(m_nFrame);
        if (next.nKind == kFrameWait)
            m_dwWait = static_cast<DWORD>(next.nValue);
        else if (next.nKind == kFrameWaitRandom)
            m_dwWait = RandomWaitTime(next.nValue, next.nSpread, NextPseudoRandom());
        else
            m_dwWait = 0;
    }
    return 1;
}

void StepVadSlots(VadSlot* slots, int count, const SpriteScene* scene, DirtyRegion& region) {
    for (int i = 0; i < count; ++i) {
        VadSlot& slot = slots[i];
        // The end of a wait counts as a move too, so the sprite's area is marked even when its
        // chip stays the same.
        if (!slot.IsInUse() || !slot.Step(scene)) continue;
        if (const SpriteRecord* sprite = slot.Sprite(scene)) region.Add(sprite->m_rcScreen);
    }
}
