// The automatic hunting's globals, settings getters, mount care values and skill lists.
#include <algorithm>
#include <iterator>

#include "characters/kx_human.h"
#include "characters/kx_human_mount.h"
#include "field/field_auto_hunt.h"
#include "fieldinput/field_hunt_services.h"
#include "packs/settings.h"
#include "rules/character_record.h"
#include "rules/item_ability.h"
#include "rules/pet_bits.h"

// Holds the state that the automatic hunting keeps between calls and answers its questions about
// settings, mounts and skills. The getters turn a stored setting into a usable value, with zero
// standing for the default. GetMountCareValues reads the mount slot and finds the maximum HP
// through MountCareIndex, unless a more specific source replaces it. The skill questions are
// lookups in the fixed lists below, and ResetAutoHuntGlobals must follow whenever a global or its
// start value changes.
uint32_t g_nChaseStartTime = 0;
int32_t g_nChaseStartX = 0;
int32_t g_nChaseStartY = 0;
uint32_t g_nLastChaseTime = 0;
NodeRef<KXHuman> g_pSkippedTarget;
uint32_t g_nSkipUntil = 0;
NodeRef<KXHuman> g_pSkillChaseTarget;
int32_t g_nLastHuntX = 0;
int32_t g_nLastHuntY = 0;
uint32_t g_nLastHuntTime = 0;
int32_t g_nSummonRecastMs = 0;

namespace {

// Being a buff and having a recast mastery are separate lists: 75, 81, 85 and 92 are buffs for
// which HuntBuffDelayMastery returns 0. The three delay lists share no number, so the order in
// which they are tested does not matter.
constexpr int32_t kBuffSkills[] = {3,  5,  9,  11, 37, 41, 43, 44, 45, 46, 53, 54, 64,
                                   66, 68, 70, 71, 75, 76, 77, 81, 85, 87, 89, 92};
constexpr int32_t kSummonSkills[] = {56, 57, 58, 59, 60, 61, 62, 63};
constexpr int32_t kDelayByMastery1[] = {3, 5, 53, 54, 74, 76, 77};
constexpr int32_t kDelayByMastery2[] = {9, 11, 13, 15, 37, 86, 87};
constexpr int32_t kDelayByMastery3[] = {41, 43, 44, 45, 46, 64, 66, 68, 70, 71, 89, 90};

template <size_t N> bool In(const int32_t (&a)[N], int32_t n) {
    return std::find(std::begin(a), std::end(a), n) != std::end(a);
}

} // namespace

bool IsAutoHuntFixOn() {
    // The stored value is reversed: zero, the unset state, means on.
    return GetSettings().m_nAutoHuntFix == 0;
}
bool IsPatrolRecenterOn() {
    return GetSettings().m_nPatrolRecenter == 0;
}
int32_t GetPatrolHomeRadius() {
    const int32_t n = GetSettings().m_nPatrolHome;
    // Stored one higher than the radius, so that zero can mean unset: 0 gives the default 2, 1
    // gives radius 0 and 4 gives 3.
    return n == 0 ? 2 : n - 1;
}
int32_t GetPatrolReturnMs() {
    const int32_t n = GetSettings().m_nPatrolReturnMs;
    return n == 0 ? 1500 : n;
}
int32_t GetChaseGiveUpMs() {
    const int32_t n = GetSettings().m_nChaseGiveUpMs;
    return n == 0 ? 3000 : n;
}
int32_t GetPatrolRange() {
    const int32_t n = GetSettings().m_nPatrolRange;
    return n == 0 ? 10 : n;
}

// Most codes count up from 2360, so 2365 gives 5. The three groups from 3980, 3983 and 3986 share
// the indexes 27 to 29: 3984 - 3956 = 28.
int32_t MountCareIndex(int32_t c) {
    int32_t n = c - 2360;
    if (c == 2387 || c == 2388) {
        n = 21;
    } else if (c >= 3980 && c <= 3982) {
        n = c - 3953;
    } else if (c >= 3983 && c <= 3985) {
        n = c - 3956;
    } else if (c >= 3986 && c <= 3988) {
        n = c - 3959;
    }
    n = std::max(n, 0);
    // Runs after the general rule and has the last word for these codes: 2389 would give 29 by
    // subtraction but gets 22.
    switch (c) {
    case 2378:
        n = 18;
        break;
    case 2379:
        n = 19;
        break;
    case 2380:
        n = 21;
        break;
    case 2381:
    case 2387:
        n = 20;
        break;
    case 2388:
        n = 21;
        break;
    case 2389:
        n = 22;
        break;
    default:
        break;
    }
    // An index past the end falls back to entry 0, so the result can be used on the table
    // directly.
    return n > kMountModelIndexCount - 1 ? 0 : n;
}

MountCareValues GetMountCareValues(const CharacterRecord& rRecord) {
    MountCareValues v;
    const ItemSlot& rSlot = rRecord.m_aEquipment[14];
    const int32_t c = rSlot.m_nItemCode;
    if (c <= 0) {
        return v;
    }
    v.nHp = GetItemAbility(rSlot, 80);
    v.nFood = GetItemAbility(rSlot, 82);
    v.nMaxHp = MountMaxHpTable[MountCareIndex(c)];
    // Later sources override earlier ones: the table first, then an extra mount's own base HP, and
    // last the pet maximum for stage 3.
    if (const ExtraMountEntry* pExtra = GetExtraMountEntry(c)) {
        v.nMaxHp = pExtra->m_nBaseHp;
    }
    if (GetPetStage(rSlot) == 3) {
        // The HP ability of such a mount is already its HP share scaled to its own maximum.
        v.nMaxHp = GetPetMaxHp(rSlot);
        v.nFood = 0;
    }
    return v;
}

bool IsHuntBuffSkill(int32_t nSkill) {
    return In(kBuffSkills, nSkill);
}
bool IsHuntSummonSkill(int32_t nSkill) {
    return In(kSummonSkills, nSkill);
}
int32_t HuntBuffDelayMastery(int32_t nSkill) {
    if (In(kDelayByMastery1, nSkill)) {
        return 1;
    }
    if (In(kDelayByMastery2, nSkill)) {
        return 2;
    }
    if (In(kDelayByMastery3, nSkill)) {
        return 3;
    }
    return 0;
}

void ResetAutoHuntGlobals() {
    g_nAutoHuntMode = 0;
    g_nPatrolMode = 0;
    // Both percentages start at 30, not at zero like the rest.
    g_nMountCarePercent = 30;
    g_nPotionPercent = 30;
    g_nChaseStartTime = 0;
    g_nChaseStartX = 0;
    g_nChaseStartY = 0;
    g_nLastChaseTime = 0;
    g_pSkippedTarget.Reset();
    g_nSkipUntil = 0;
    g_pSkillChaseTarget.Reset();
    g_nLastHuntX = 0;
    g_nLastHuntY = 0;
    g_nLastHuntTime = 0;
    g_nSummonRecastMs = 0;
}
