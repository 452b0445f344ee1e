// The field scene's mount display that the character's mount code fills: the mount
// bar's maximum and value with its two texts, the spent-mount flag that movement and attacks read, and
// the flight flag.
#pragma once
#include <cstdint>

struct FieldMountDisplay {
    int32_t m_nBarMaximum = 0;
    int32_t m_nBarValue = 0;
    char m_szMaximumText[16] = {};
    char m_szValueText[16] = {};
    // 1 while the own mount has no ride left (it walks beside the player).
    uint8_t m_bMountSpent = 0;
    // 1 from the start to the end of a flight.
    int32_t m_bFlying = 0;
};
extern FieldMountDisplay g_FieldMountDisplay;

// Back to the values of a new field scene.
void ResetFieldMountDisplay();
