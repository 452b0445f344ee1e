// The equipment rules of a character that need no character: the two high bits of an appearance slot's
// item code, the high pet bits of an item slot, and the weapon stance chosen from the body and the weapons.
#pragma once
#include <cstdint>

// 0..3: the two bits that extend appearance slot nSlot's 12-bit item code (slots 0..7, 14, 15, 18 and 19
// have them; any other slot gives 0).
int GetItemCodeHighBits(const uint8_t acItemCodeHigh[4], int nSlot);
// Bits 42..47 of the PetBits held in an item slot's six effect bytes.
int GetPetBitsHigh(const uint8_t* pEffectBytes);

// What the stance choice reads: the body (model class and type, riding), the weapon classes (effect 21),
// the slot masks (effect 17), the two codes and part 0's mesh.
struct WeaponStanceInput {
    int32_t m_nModelClass = 0;
    int32_t m_nModelType = 0;
    bool m_bMounted = false;
    int32_t m_nLeftClass = 0;
    int32_t m_nRightClass = 0;
    int32_t m_nLeftMask = 0;
    int32_t m_nRightMask = 0;
    int32_t m_nLeftCode = 0;
    int32_t m_nRightCode = 0;
    int32_t m_nPart0Mesh = 0;
};

// What it changes: the stance and the shown flags (kept where a rule leaves them), the two hand flags of
// the body model (-1 leaves the model's flag alone), and whether the stand motion restarts afterwards.
struct WeaponStance {
    int32_t m_nStance = 0;
    int32_t m_bLeftShown = 0;
    int32_t m_bRightShown = 0;
    int32_t m_nLeftHandFlag = -1;
    int32_t m_nRightHandFlag = -1;
    bool m_bRestartMotion = false;
};

// Applies the stance rules to rStance, which holds the current stance and shown flags on entry.
void ChooseWeaponStance(const WeaponStanceInput& rIn, WeaponStance& rStance);
