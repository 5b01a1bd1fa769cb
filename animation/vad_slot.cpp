/*
 * Returns a slot to the free state; releasing twice is harmless.
 */
#include "animation/vad_slot.h"

#include "imagestore/memory_file.h"

void VadSlot::Release() {
    delete m_pFile;
    m_pFile = nullptr;
    m_pSprite = nullptr;
    m_bPlaying = 0;
}
