// KXFieldScene: the field scene (the part the scene switch creates).
#pragma once
#include "scenes/scene.h"

#include <cstdint>

class KXHuman;

class KXFieldScene : public KXScene {
public:
    KXFieldScene();
    ~KXFieldScene() override;

    // The character under the mouse pointer (null when none) and its 64-byte hover block.
    KXHuman* m_pHoveredCharacter = nullptr;
    uint8_t m_abyHoverBlock[64] = {};
};
