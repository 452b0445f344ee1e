// Whose effects are held back, skill and look effects with their placement, effects at a point and look
// values.
#include "effects/fx3d_spawn.h"

#include <algorithm>
#include <cmath>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "effects/fx3d_def.h"
#include "effects/fx3d_node.h"
#include "effects/fx3d_tables.h"
#include "packs/settings.h"
#include "rules/float_rules.h"
#include "rules/map_attribute.h"

// Decides whether an effect may appear, where it goes and which definition it plays. Skill and
// look effects pass their own checks, then Place picks the caster, a point or the targets, and
// SpawnFx3DNode adds the node to the current effect group. Skill records start at 0 for id 200,
// and look records start at 128. Look values stored per object by SetObjectFxLook are read back by
// HasLookAura, which makes a spawned look use its burst definition. The table pairs look indexes
// with aura numbers.
const LookAuraRow g_aLookAuraTable[kLookAuraRows] = {
    {71, 16}, {70, 16}, {68, 16}, {66, 16}, {64, 16}, {13, 24}, {43, 11}, {76, 19}, {85, 31},
    {3, 14},  {44, 9},  {53, 25}, {45, 15}, {46, 18}, {37, 22}, {54, 23}, {5, 17},  {11, 13},
    {41, 2},  {75, 27}, {77, 21}, {81, 37}, {87, 38}, {89, 26}, {92, 36},
};

// Keyed by the object's value. Age is judged only on reading, so an old entry stays until it is
// replaced or erased.
std::map<int32_t, LookValueRecord> g_mapFx3DLookValues;
bool g_bFx3DPreviewMode = false;
// One counter serves all party and group members, so the alternation runs across them and not per
// character.
int32_t g_nFx3DSkipCounter = 0;

// Zero stands for no object, and a node with owner zero follows nobody.
int32_t Fx3DServerId(const KXObject* pObject) {
    return pObject != nullptr ? pObject->m_nValue : 0;
}

// Returns 0 for owners whose effects are shown in full, 1 for party or group members and 2 for
// others. With the setting at 1, or without a scene or own character, everything is 0.
int ClassifyFx3DOwner(const KXObject* pObject) {
    if (pObject == nullptr || g_pCurrentScene == nullptr || GetSettings().m_nOtherFx == 1) {
        return 0;
    }
    const KXHuman* pOwn = g_pCurrentScene->GetOwnCharacter();
    if (pOwn == nullptr || pObject == pOwn) {
        return 0;
    }
    const auto* pHuman = dynamic_cast<const KXHuman*>(pObject);
    if (pHuman != nullptr &&
        (pHuman->m_bPartyMember != 0 || (pOwn->m_sGroupSign != 0 && pOwn->m_sGroupSign == pHuman->m_sGroupSign))) {
        return 1;
    }
    return 2;
}

// Not a pure query: for class 1 each call advances the counter, and the odd calls are skipped. Ask
// once per effect, or the alternation breaks.
bool IsObjectFx3DSkipped(const KXObject* pObject) {
    switch (ClassifyFx3DOwner(pObject)) {
    case 0:
        return false;
    case 1:
        ++g_nFx3DSkipCounter;
        return (g_nFx3DSkipCounter & 1) != 0;
    default:
        return true;
    }
}

bool HasSkillFx(int nSkillId) {
    if (HasFx3DDef(nSkillId)) {
        return true;
    }
    // Ids without a definition can still have a sprite entry, but only from 200 to 247.
    if (nSkillId >= 200 && nSkillId <= 247) {
        return FindSkill4Entry(nSkillId) != nullptr;
    }
    return false;
}

namespace {

// Cell heights are in tenths, so 125 becomes 12.5.
float CellHeightAt(float x, float z) {
    return g_pCurrentScene != nullptr ? float(g_pCurrentScene->GetCellHeight(x, z)) * 0.1f : 0.0f;
}

const float* PositionOf(const KXHuman* p) {
    return p->m_afPosition;
}

// The three placements, with what to do on the caster, at a point or on a target.
template <typename OnCharacter, typename AtPoint>
void Place(int nPlacement, KXHuman* pCaster, KXHuman* const* ppTargets, int nCount, float x, float z,
           OnCharacter onCharacter, AtPoint atPoint) {
    // No more than 13 targets are read, however large nCount is.
    const int nUsed = ppTargets != nullptr ? std::min(nCount, 13) : 0;
    // Placement 1 without a caster, or a call without targets, falls back to the given point.
    if (nPlacement == 1 || nCount < 1 || ppTargets == nullptr) {
        if (nPlacement == 1 && pCaster != nullptr) {
            onCharacter(pCaster, true);
        } else {
            // Moves half a unit in from the given coordinates; the height of -1000 stands for
            // ground level.
            atPoint(x + 0.5f, z + 0.5f, -1000.0f);
        }
        return;
    }
    if (nPlacement == 2) {
        float fX = 0.0f, fY = 0.0f, fZ = 0.0f;
        int nFound = 0;
        for (int i = 0; i < nUsed; ++i) {
            if (const KXHuman* p = ppTargets[i]) {
                fX += PositionOf(p)[0];
                fY += PositionOf(p)[1];
                fZ += PositionOf(p)[2];
                ++nFound;
            }
        }
        if (nFound > 0) {
            // One effect at the mean of the targets found: x values 10 and 14 give 12. Null
            // entries do not count, and atPoint takes the height last.
            atPoint(fX / float(nFound), fZ / float(nFound), fY / float(nFound));
        }
        return;
    }
    for (int i = 0; i < nUsed; ++i) {
        if (ppTargets[i] != nullptr) {
            onCharacter(ppTargets[i], true);
        }
    }
}

} // namespace

KXEffectFx3D* SpawnFx3DNode(int nRecord, KXHuman* pCharacter, float x, float z, float fHeight, bool bAura) {
    TreeNode* pGroup = CurrentEffectGroup();
    if (pGroup == nullptr || nRecord < 0 || nRecord >= kFx3DDefCount) {
        return nullptr;
    }
    // Tested before the node is created, because its constructor raises the counter.
    if (nRecord >= 128 && g_nLiveLookFx >= g_nLookFxLimit) {
        return nullptr;
    }
    KXEffectFx3D* pNode = nullptr;
    if (pCharacter != nullptr) {
        const float* p = PositionOf(pCharacter);
        pNode = new KXEffectFx3D(nRecord, Fx3DServerId(pCharacter), p[0], p[1], p[2], 1.0f, 0);
    } else {
        // Anything below -999 asks for the ground height at this spot; other heights are used as
        // given.
        if (fHeight < -999.0f) {
            fHeight = CellHeightAt(x, z);
        }
        pNode = new KXEffectFx3D(nRecord, 0, x, fHeight, z, 1.0f, 0);
    }
    // If this yields null, GetDefinition falls back to the table record.
    if (bAura) {
        pNode->SetDefinition(GetLookBurstFx3DDef(nRecord));
    }
    pGroup->AddChild(pNode);
    return pNode;
}

void SpawnFx3DForTargets(int nRecord, KXHuman* pCaster, KXHuman* const* ppTargets, int nCount, float x, float z,
                         bool bAura) {
    if (nRecord < 0 || nRecord >= kFx3DDefCount) {
        return;
    }
    // The aura flag only reaches nodes placed on a character; those at a point play the table
    // record.
    Place(
        g_aFx3Defs[nRecord].m_nPlacement, pCaster, ppTargets, nCount, x, z,
        [&](KXHuman* p, bool) { SpawnFx3DNode(nRecord, p, 0.0f, 0.0f, 0.0f, bAura); },
        [&](float fX, float fZ, float fY) { SpawnFx3DNode(nRecord, nullptr, fX, fZ, fY, false); });
}

void SpawnSkillFx3D(int nSkillId, KXHuman* pCaster, KXHuman* const* ppTargets, int nCount, float x, float z) {
    if (!HasSkillFx(nSkillId) || g_pCurrentScene == nullptr || g_bReducedEffects == 1) {
        return;
    }
    // A definition takes precedence over a sprite entry. Skill 215 uses record 15.
    if (HasFx3DDef(nSkillId)) {
        SpawnFx3DForTargets(nSkillId - 200, pCaster, ppTargets, nCount, x, z, false);
        return;
    }
    const Skill4FxEntry* pEntry = FindSkill4Entry(nSkillId);
    if (pEntry == nullptr) {
        return;
    }
    Place(
        pEntry->m_nPlacement, pCaster, ppTargets, nCount, x, z,
        [&](KXHuman* p, bool) { SpawnSkill4Sprites(*pEntry, p, 0.0f, 0.0f, -1000.0f); },
        [&](float fX, float fZ, float fY) { SpawnSkill4Sprites(*pEntry, nullptr, fX, fZ, fY); });
}

// Leaves an effect at ground level with no owner. A scale of 0.1 or less becomes 1, and a duration
// of zero means the definition's own.
void SpawnFx3DAt(int nSkillId, float x, float z, float fScale, uint32_t uDuration) {
    TreeNode* pGroup = CurrentEffectGroup();
    if (pGroup == nullptr || g_bReducedEffects == 1 || !HasFx3DDef(nSkillId)) {
        return;
    }
    auto* pNode =
        new KXEffectFx3D(nSkillId - 200, 0, x, CellHeightAt(x, z), z, fScale > 0.1f ? fScale : 1.0f, uDuration);
    pGroup->AddChild(pNode);
}

bool HasItemFx3D(int nLookIndex) {
    if (nLookIndex < 0 || nLookIndex > 95) {
        return false;
    }
    // The table is filled on first use, so the flag has to be checked before a record is read.
    if (!g_bFx3DLoaded) {
        LoadFx3DDefinitions();
    }
    return g_aFx3Defs[128 + nLookIndex].m_bUsable;
}

bool LookValueHasLook(uint32_t uValue, int nLookIndex) {
    if (nLookIndex < 0 || nLookIndex > 95) {
        return false;
    }
    // Bits 24 to 26 hold the group number and the low 24 bits the looks in it. Look 53 is group 3,
    // bit 5, so 0x03000020 contains it. One value can only name looks of a single group.
    return ((uValue >> 24) & 7u) == uint32_t(nLookIndex / 24 + 1) && ((uValue >> (nLookIndex % 24)) & 1u) != 0;
}

bool IsLookValueFresh(const LookValueRecord* pRecord) {
    // Fresh up to 11999 ms. The unsigned difference stays right when the clock wraps.
    return pRecord != nullptr && GetGameTimeNow() - pRecord->uTime < 12000u;
}

// The pointer leads into the map and is valid until that entry is erased.
const LookValueRecord* FindLookValue(int32_t nServerId) {
    auto it = g_mapFx3DLookValues.find(nServerId);
    return it != g_mapFx3DLookValues.end() ? &it->second : nullptr;
}

bool HasLookAura(int nLookIndex, const KXObject* pObject) {
    if (!g_bFx3DPreviewMode || pObject == nullptr || nLookIndex < 0 || nLookIndex > 95) {
        return false;
    }
    bool bListed = false;
    for (const LookAuraRow& r : g_aLookAuraTable) {
        bListed = bListed || r.nLookIndex == nLookIndex;
    }
    const LookValueRecord* pRecord = FindLookValue(Fx3DServerId(pObject));
    // The freshness test rejects a null record, so it must come before the value is read.
    if (!bListed || !IsLookValueFresh(pRecord) || !LookValueHasLook(pRecord->uValue, nLookIndex)) {
        return false;
    }
    SplitLookFx3DDef(nLookIndex);
    return GetLookAuraFx3DDef(nLookIndex) != nullptr;
}

// Plays a look effect for an attack. In preview mode only forced calls get through.
void SpawnItemFx3D(int nLookIndex, KXHuman* pAttacker, KXHuman* const* ppTargets, int nCount, float x, float z,
                   bool bForced) {
    if (g_bFx3DPreviewMode && !bForced) {
        return;
    }
    if (nLookIndex < 0 || nLookIndex > 95 || g_pCurrentScene == nullptr || g_bReducedEffects == 1 ||
        (GetSettings().m_nSkillFx == 1 && !g_bFx3DPreviewMode) ||
        (pAttacker != nullptr && IsObjectFx3DSkipped(pAttacker))) {
        return;
    }
    if (!g_bFx3DLoaded) {
        LoadFx3DDefinitions();
    }
    CheckSkillOverlayReload();
    const int nRecord = 128 + nLookIndex;
    const Fx3Def& rDef = g_aFx3Defs[nRecord];
    // Preview mode ignores both the overlay switch and the file's own disabling, but still needs a
    // usable record.
    if (!rDef.m_bUsable || (!g_bFx3DPreviewMode && (!g_bSkillOverlayEnabled || rDef.m_bFileDisabled))) {
        return;
    }
    KXHuman* pOwn = g_pCurrentScene->GetOwnCharacter();
    if (pOwn != nullptr) {
        // Distance is measured to where the effect will show: the attacker for placement 1, else
        // the first target, else the given point.
        float fX = x, fZ = z;
        if (rDef.m_nPlacement == 1 && pAttacker != nullptr) {
            fX = pAttacker->m_afPosition[0];
            fZ = pAttacker->m_afPosition[2];
        } else if (nCount >= 1 && ppTargets != nullptr && ppTargets[0] != nullptr) {
            fX = ppTargets[0]->m_afPosition[0];
            fZ = ppTargets[0]->m_afPosition[2];
        }
        // Exactly 20 still plays. Without an own character there is no distance limit.
        if (GetGridDistance(TruncToInt(pOwn->m_afPosition[0]), TruncToInt(pOwn->m_afPosition[2]), TruncToInt(fX),
                            TruncToInt(fZ)) > 20) {
            return;
        }
    }
    SpawnFx3DForTargets(nRecord, pAttacker, ppTargets, nCount, x, z, HasLookAura(nLookIndex, pAttacker));
    // Only the player's own attacks shake the camera. The request is stored for a later
    // FrameUpdate, and a new one replaces one still pending.
    if (rDef.m_nShakeLevel > 0 && pAttacker != nullptr && pAttacker == pOwn) {
        g_dwFx3DShakeTime = GetGameTimeNow() + uint32_t(rDef.m_nShakeTime);
        g_nFx3DShakeLevel = rDef.m_nShakeLevel;
    }
}

void SetFx3DPreviewMode(bool bFlag) {
    g_bFx3DPreviewMode = bFlag;
}

// Ids of zero or less are ignored. A value of zero removes the entry, and storing a value again
// renews its time.
void SetObjectFxLook(int32_t nServerId, uint32_t uValue) {
    if (nServerId <= 0) {
        return;
    }
    if (uValue != 0) {
        g_mapFx3DLookValues[nServerId] = LookValueRecord{uValue, GetGameTimeNow()};
    } else {
        g_mapFx3DLookValues.erase(nServerId);
    }
}
