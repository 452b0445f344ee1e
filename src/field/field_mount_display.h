// The field scene's mount state that the character's mount code keeps: the spent-mount flag and the
// flight flag. The mount bar and its two texts are the status panel's controls.
#pragma once
#include <cstdint>

struct FieldMountDisplay {
    // 1 while the own mount has no ride left (it walks beside the player).
    uint8_t m_bMountSpent = 0;
    // 1 from the start to the end of a flight.
    int32_t m_bFlying = 0;
};
extern FieldMountDisplay g_FieldMountDisplay;

// Back to the values of a new field scene.
void ResetFieldMountDisplay();
