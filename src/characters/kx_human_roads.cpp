// The creation steps that the creators of a character share: item codes of the appearance, the facing of a
// keypad direction, large-monster HP, the two-handed weapon's look and the guild emblem request.
#include <algorithm>

#include "characters/kx_human.h"
#include "characters/kx_human_equipment.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"
#include "rules/model_kinds.h"

namespace {

// Turns raw appearance, score and guild values into the fields a KXHuman carries.
// GetAppearanceItemCode joins the two halves of an item code and ApplyWeaponClassRule builds on
// it, so the human's m_acItemCodeHigh must be filled first. The HP and emblem steps write straight
// into the human and depend on neither.
constexpr float kPi = 3.1415927f;
constexpr int32_t kLastItemCode = 9999;
constexpr int32_t kLeftHandBothClass = 41;
constexpr int64_t kBigHpCap = 2000000000;
constexpr int32_t kSlotLeftWeapon = 6;
// The panel picture of each emblem kind 0..9.
constexpr int16_t kEmblemPanelKinds[10] = {508, 535, 508, 526, 527, 528, 529, 530, 531, 509};

} // namespace

int32_t GetAppearanceItemCode(const KXHuman& rHuman, const AppearanceRecord& rAppearance, int32_t nSlot) {
    if (nSlot < 0 || nSlot >= int32_t(std::size(rAppearance.m_awItems))) {
        return 0;
    }
    // The low 12 bits come from the item word, bits 12 and 13 from the high-bit array; the word's
    // own top four bits are dropped. Word 0x1005 with high bits 1 gives 4096 + 5 = 4101.
    const int32_t nCode =
        int32_t(rAppearance.m_awItems[nSlot] & 0x0fffu) | (GetItemCodeHighBits(rHuman.m_acItemCodeHigh, nSlot) << 12);
    // Fourteen bits reach 16383, so a code above 9999 is treated as an empty slot.
    return nCode <= kLastItemCode ? nCode : 0;
}

float FacingAngleOfDirection(int32_t nDirection) {
    switch (nDirection) {
    case 7:
        return kPi / 4.0f;
    case 8:
        return kPi / 2.0f;
    case 9:
        return 3.0f * kPi / 4.0f;
    case 6:
        return kPi;
    case 3:
        return 5.0f * kPi / 4.0f;
    case 2:
        return 3.0f * kPi / 2.0f;
    case 1:
        return 7.0f * kPi / 4.0f;
    // Direction 4 is angle 0 and shares this branch with 5 and values off the keypad.
    default:
        return 0.0f;
    }
}

void ApplyLargeMonsterHp(KXHuman& rHuman, uint16_t wItem13, const HumanScore& rScore) {
    const int32_t nCode = int32_t(wItem13 & 0x0fffu);
    if (nCode != 786 && nCode != 1936 && nCode != 1937) {
        return;
    }
    // The top four bits give 0..15, raised to at least 2. Item word 0x3790 is code 1936 with 3, so
    // the multiplier is 30 and 5000 HP becomes 150000.
    int64_t nMultiplier = std::max<int64_t>(wItem13 >> 12, 2);
    if (nCode == 1936) {
        nMultiplier *= 10;
    } else if (nCode == 1937) {
        nMultiplier *= 1000;
    }
    // In 64 bits: a record HP times 15000 passes the 32-bit range long before the cap.
    const auto Scale = [nMultiplier](int32_t nValue) {
        return int32_t(std::clamp<int64_t>(int64_t(nValue) * nMultiplier, INT32_MIN, kBigHpCap));
    };
    rHuman.m_nBigHp = Scale(rScore.m_nHp);
    rHuman.m_nBigHpMax = Scale(rScore.m_nMaxHp);
    rHuman.m_nBigHpFull = rHuman.m_nBigHpMax;
}

void ApplyWeaponClassRule(KXHuman& rHuman, const AppearanceRecord& rAppearance) {
    ItemSlot s{};
    s.m_nItemCode = int16_t(GetAppearanceItemCode(rHuman, rAppearance, kSlotLeftWeapon));
    // Code 0 covers an empty slot as well as an out-of-range code, so neither reaches the ability
    // lookup.
    if (s.m_nItemCode == 0 || GetItemAbility(s, kEffectHandRule) != kLeftHandBothClass) {
        return;
    }
    // Parts 14 and 15 overwrite 12 and 13, and refine and glow entry 7 overwrites 6, so the source
    // entries must be filled before this runs.
    rHuman.m_asPart[12] = rHuman.m_asPart[14];
    rHuman.m_asPart[13] = rHuman.m_asPart[15];
    rHuman.m_acPartRefine[6] = rHuman.m_acPartRefine[7];
    rHuman.m_acPartGlow[6] = rHuman.m_acPartGlow[7];
}

void ApplyGuildEmblemStep(KXHuman& rHuman, int32_t nMessageType, int16_t sKind) {
    rHuman.m_sGroupSignKind = sKind;
    if (rHuman.m_sGroupSign == 0) {
        return;
    }
    GuildEmblemRequest& rRequest = rHuman.m_GroupSignLabel;
    // The panel may have gone with the scene's controls.
    rRequest.m_pPanel = rHuman.m_GroupSignPanelRef.Get();
    // The unsigned cast keeps the group in 0..15 when the stored sign is negative: -4091 becomes
    // 0xF005, group 15 and index 5.
    const uint16_t wKey = uint16_t(rHuman.m_sGroupSign);
    rRequest.m_nGuildIndex = wKey & 0x0fff;
    rRequest.m_nGroupIndex = GroupIndex3to8(sKind);
    rRequest.m_nGroup = wKey >> 12;
    rRequest.m_nPanelKind = sKind >= 0 && sKind < int16_t(std::size(kEmblemPanelKinds)) ? kEmblemPanelKinds[sKind] : 0;
    const SText* pShopSign = rHuman.m_pShopSignText.Get();
    // The request is filled for any message type, but the download starts only on 868 and only
    // while no shop sign is showing.
    if (nMessageType == 868 && (pShopSign == nullptr || pShopSign->IsVisible() == 0)) {
        StartGuildEmblemDownload(rHuman.m_pScene, rRequest);
    }
}
