/*
 * Starts on plane 0, ties each plane to this scene and empties the pending area.
 */
#include "sprites/sprite_scene.h"

SpriteScene::SpriteScene() : m_nCurrentPlane(0) {
    for (int i = 0; i < kSpritePlaneCount; ++i) m_Planes[i].SetOwner(this, i);
    m_Pending.Clear();
}
