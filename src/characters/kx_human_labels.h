// The character's labels as its data fills them: name plate with the name colour ramp, caption, frag text,
// chat bubble, minimap dot, title colour and guild emblem.
#pragma once
#include <cstdint>

class SText;

// The ten colours the name colour value steps through.
extern const uint32_t g_aNameColourRamp[10];
// The name colour value's cap (a larger value is stored back as this).
constexpr int32_t kNameColourCap = 150;

// The colour of a name colour value of 10 and above (after the cap): ramp[m] to ramp[m + 1] at t.
uint32_t NameRampColour(int32_t nValue);

// The width of a name plate: 6 per byte + 18, or the measured text + 18 when that is wider. The label's own
// text is measured when it has one, else the given text.
float NamePlateWidth(SText* pLabel, const char* szText);

// The area where only the player's own frag label shows.
bool IsInOwnFragArea(float fX, float fZ);

// The monster level display mode of the settings: 0 means 2, n means n - 1.
int32_t MonsterLevelDisplayMode();
