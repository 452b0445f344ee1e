// KXHuman: the object of every player character, non-player character and monster (the part the camera
// and its mouse control read: mount and model kind).
#pragma once
#include <cstdint>

#include "world/kx_object.h"

class KXHuman : public KXObject {
public:
    explicit KXHuman(int32_t nValue = 0);
    ~KXHuman() override;

    // 1 while the character rides (set by the appearance code).
    uint8_t m_byMounted = 0;
    // Model kind of the mount.
    int32_t m_nMountKind = 0;
    // Compared with 3 for mount kind 20.
    int16_t m_nAppearance = 0;
    // The character's own model kind.
    int32_t m_nModelKind = 0;
    // 1 makes the hand anchors draw highlighted.
    uint8_t m_byWeaponHighlight = 0;
    // Texture factor of the hover outline, and 1 to suppress the outline.
    uint32_t m_dwOutlineColor = 0xFFFFFFFF;
    uint8_t m_byNoOutline = 0;
    // Received from the server; the hover outline copies it into the field scene.
    uint8_t m_abyHoverBlock[64] = {};
};
