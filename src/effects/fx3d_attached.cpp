// Effects that stay attached to a character while a condition holds (look auras, monster effects), the
// monster motion shakes, and the look preview with its extents.
#include <algorithm>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "core/scene_interface.h"
#include "effects/fx3d_bones.h"
#include "effects/fx3d_kinds.h"
#include "effects/fx3d_spawn.h"
#include "rules/float_rules.h"
#include "rules/map_attribute.h"

// Keeps effect nodes in step with the state of characters. The two attach functions are meant to
// be called repeatedly: each call works out which effects are wanted now, then creates, touches or
// stops nodes, with these maps recording what is already running. The nodes belong to the effect
// group, so the maps only point at them and are emptied when the scene changes. Camera shakes are
// timed from the start of a motion, with a record per character. The preview stands apart: its
// node is owned, updated and deleted here.
std::map<int64_t, KXEffectPersist*> g_mapPersistFx;
std::map<int32_t, KXEffectMobFx*> g_mapMonsterFx;

namespace {

// Compared with the current scene only to notice a change; they are not dereferenced.
const SceneInterface* s_pPersistScene = nullptr;
const SceneInterface* s_pMonsterScene = nullptr;

struct ShakeRow {
    int32_t nModelKind, nMotion;
    uint32_t uTime;
    int32_t nStrength;
};
// A row's position is also its bit in ShakeRecord::uBits, and the loop in
// UpdateMonsterMotionShakes counts four rows, so additions must adjust that loop.
constexpr ShakeRow kShakeRows[4] = {{216, 7, 490, 3}, {216, 7, 2960, 6}, {216, 8, 480, 3}, {216, 8, 1990, 9}};

// The initial motion of -1 makes a first sighting with an ordinary motion number count as a
// change, which starts the clock.
struct ShakeRecord {
    int32_t nMotion = -1;
    uint32_t uStart = 0;
    uint32_t uBits = 0;
};
std::map<int32_t, ShakeRecord> s_mapShakes;

// Owns pNode, which is not in any effect group. The extents are cached per look and are valid only
// where abMeasured is set.
struct PreviewState {
    KXEffectFx3D* pNode = nullptr;
    int nLook = -1;
    uint32_t uNextStart = 0;
    float afRadius[96] = {};
    float afHeight[96] = {};
    bool abMeasured[96] = {};
};
PreviewState s_preview;

// Places the look in the low byte, so all looks of one character are neighbours in the map. Id 5
// with look 3 gives 1283, inside the range 1280 to 1535 that the sweep in AttachPersistFx covers.
int64_t PersistKey(int32_t nServerId, int nLook) {
    return int64_t(nServerId) << 8 | int64_t(nLook);
}

bool HasActiveAffect(const KXHuman* p, int nType) {
    for (uint16_t w : p->m_asAffect) {
        // The high byte is the type and the low byte must be non-zero: 0x0C05 matches type 12,
        // 0x0C00 does not.
        if ((w >> 8) == nType && (w & 0xFFu) != 0) {
            return true;
        }
    }
    return false;
}

void StartCameraShake(int nStrength) {
    if (g_pObjectManager != nullptr) {
        if (KXCamera* pCamera = g_pObjectManager->GetCamera()) {
            pCamera->StartMotion(nStrength);
        }
    }
}

} // namespace

void AttachPersistFx(KXHuman* pCharacter, bool bShow) {
    TreeNode* pGroup = CurrentEffectGroup();
    if (pCharacter == nullptr || pGroup == nullptr) {
        return;
    }
    // Entries from the previous scene are dropped without touching the nodes, whose pointers may
    // no longer be valid.
    if (g_pCurrentScene != s_pPersistScene) {
        s_pPersistScene = g_pCurrentScene;
        g_mapPersistFx.clear();
    }
    const int32_t nId = Fx3DServerId(pCharacter);
    const LookValueRecord* pRecord = FindLookValue(nId);
    const bool bWanted = g_bFx3DPreviewMode && IsLookValueFresh(pRecord) && bShow && g_bReducedEffects != 1 &&
                         ClassifyFx3DOwner(pCharacter) != 2;
    // Leaves early only when nothing is recorded. Otherwise an unwanted state must still reach the
    // sweep below, which stops the running auras.
    if (!bWanted && g_mapPersistFx.empty()) {
        return;
    }
    bool abTaken[96] = {};
    if (bWanted) {
        if (!g_bFx3DLoaded) {
            LoadFx3DDefinitions();
        }
        int nTaken = 0;
        int anTypes[3] = {};
        // Table order is priority: the first three matching rows win, and each affect type can
        // supply just one of them.
        for (const LookAuraRow& r : g_aLookAuraTable) {
            if (nTaken >= 3) {
                break;
            }
            if (r.nLookIndex >= 96 || std::find(anTypes, anTypes + nTaken, r.nAffectType) != anTypes + nTaken ||
                !LookValueHasLook(pRecord->uValue, r.nLookIndex) || !HasActiveAffect(pCharacter, r.nAffectType)) {
                continue;
            }
            SplitLookFx3DDef(r.nLookIndex);
            Fx3DefPtr pAura = GetLookAuraFx3DDef(r.nLookIndex);
            // A look without a definition takes neither a slot nor its affect type, so a later row
            // can still use them.
            if (!pAura) {
                continue;
            }
            anTypes[nTaken++] = r.nAffectType;
            abTaken[r.nLookIndex] = true;
            auto it = g_mapPersistFx.find(PersistKey(nId, r.nLookIndex));
            if (it == g_mapPersistFx.end()) {
                auto* pNode = new KXEffectPersist(pCharacter, r.nLookIndex, pAura);
                pGroup->AddChild(pNode);
                g_mapPersistFx[PersistKey(nId, r.nLookIndex)] = pNode;
            } else {
                TouchPersistentFx3D(it->second);
            }
        }
    }
    // Sweeps this character's key range and ends the looks not chosen above. With bWanted false
    // nothing is marked, so all of them end.
    auto it = g_mapPersistFx.lower_bound(PersistKey(nId, 0));
    while (it != g_mapPersistFx.end() && it->first <= PersistKey(nId, 255)) {
        const int nLook = int(it->first & 0xFF);
        if (nLook < 96 && abTaken[nLook]) {
            ++it;
            continue;
        }
        // The group still holds the node, so it is asked to stop and only the map entry goes; the
        // next call can then create a fresh one.
        if (it->second != nullptr) {
            it->second->m_bStop = true;
        }
        it = g_mapPersistFx.erase(it);
    }
}

int GetMonsterFx3DId(int nModelKind) {
    return nModelKind == 216 ? 300 : 0;
}

void AttachMonsterFx(KXHuman* pCharacter, bool bShow) {
    TreeNode* pGroup = CurrentEffectGroup();
    if (pCharacter == nullptr || pGroup == nullptr) {
        return;
    }
    if (g_pCurrentScene != s_pMonsterScene) {
        s_pMonsterScene = g_pCurrentScene;
        g_mapMonsterFx.clear();
    }
    int nFxId = GetMonsterFx3DId(pCharacter->m_nModelType);
    int nSize = 100;
    int nHue = 0;
    if (nFxId == 0 && pCharacter->m_nModelType >= 237 && pCharacter->m_nModelType <= 246) {
        if (!GetGradeFx3D(pCharacter->m_nGradeValue, &nFxId, &nSize, &nHue)) {
            nFxId = 0;
            nSize = 100;
            nHue = 0;
        }
    }
    // Packs id, size and hue into one number for comparison. Id 300, size 100 and hue -30 give
    // 108000000 + 36000 + 330 = 108036330. The double modulo brings negative hues into 0 to 359,
    // and 0 stands for no effect.
    const int nKey = nFxId != 0 ? nFxId * 360000 + nSize * 360 + ((nHue % 360) + 360) % 360 : 0;
    const int32_t nId = Fx3DServerId(pCharacter);
    auto it = g_mapMonsterFx.find(nId);
    // A changed look replaces the node within the same call: the old one is stopped, and the reset
    // iterator leads to the creation branch.
    if (it != g_mapMonsterFx.end() && nKey != 0 && it->second->m_nFxKey != nKey) {
        it->second->m_bStop = true;
        g_mapMonsterFx.erase(it);
        it = g_mapMonsterFx.end();
    }
    if (nFxId == 0 || !bShow || g_bReducedEffects == 1) {
        if (it != g_mapMonsterFx.end()) {
            it->second->m_bStop = true;
            g_mapMonsterFx.erase(it);
        }
        return;
    }
    if (it == g_mapMonsterFx.end()) {
        if (!g_bFx3DLoaded) {
            LoadFx3DDefinitions();
        }
        Fx3DefPtr pDef = GetTintedFx3DDef(nFxId, nHue);
        // Without a definition nothing is recorded, so the next call tries again.
        if (pDef) {
            auto* pNode = new KXEffectMobFx(pCharacter, pDef, nKey, float(nSize) / 100.0f);
            pGroup->AddChild(pNode);
            g_mapMonsterFx[nId] = pNode;
        }
        return;
    }
    TouchPersistentFx3D(it->second);
}

void UpdateMonsterMotionShakes(KXHuman* pCharacter) {
    if (pCharacter == nullptr || g_pCurrentScene == nullptr) {
        return;
    }
    bool bListed = false;
    for (const ShakeRow& r : kShakeRows) {
        bListed = bListed || r.nModelKind == pCharacter->m_nModelType;
    }
    // Leaves before the map access below, since operator[] would add a record for every character.
    if (!bListed) {
        return;
    }
    const uint32_t uNow = GetGameTimeNow();
    ShakeRecord& rRecord = s_mapShakes[Fx3DServerId(pCharacter)];
    // Comes before the distance test, so the start time is right even if the player walks into
    // range during the motion.
    if (rRecord.nMotion != pCharacter->m_nMotion) {
        rRecord = ShakeRecord{pCharacter->m_nMotion, uNow, 0};
    }
    const KXHuman* pOwn = g_pCurrentScene->GetOwnCharacter();
    if (pOwn == nullptr || pCharacter->m_bDead != 0 ||
        GetGridDistance(TruncToInt(pOwn->m_afPosition[0]), TruncToInt(pOwn->m_afPosition[2]),
                        TruncToInt(pCharacter->m_afPosition[0]), TruncToInt(pCharacter->m_afPosition[2])) > 20) {
        return;
    }
    const uint32_t uSince = uNow - rRecord.uStart;
    for (int i = 0; i < 4; ++i) {
        const ShakeRow& r = kShakeRows[i];
        // Each row fires once per motion, inside a window of 400 after its time. The row at 490
        // can fire from 490 up to 889; if the player is out of range throughout, that shake is
        // skipped, not made up later.
        if (r.nModelKind != pCharacter->m_nModelType || r.nMotion != rRecord.nMotion ||
            (rRecord.uBits >> i & 1u) != 0 || uSince < r.uTime || uSince >= r.uTime + 400u) {
            continue;
        }
        rRecord.uBits |= 1u << i;
        StartCameraShake(r.nStrength);
    }
}

bool GetLookFx3DExtent(int nLookIndex, float* pfRadius, float* pfHeight, int* pnPlacement) {
    if (nLookIndex < 0 || nLookIndex > 95 || !HasItemFx3D(nLookIndex)) {
        return false;
    }
    // Measured once per look with a temporary node that is not put in any group. The outputs are
    // written only when the function returns true.
    if (!s_preview.abMeasured[nLookIndex]) {
        KXEffectFx3D node(128 + nLookIndex, 0, 0.0f, 0.0f, 0.0f, 1.0f, 0);
        node.MeasureExtent(&s_preview.afRadius[nLookIndex], &s_preview.afHeight[nLookIndex]);
        s_preview.abMeasured[nLookIndex] = true;
    }
    *pfRadius = s_preview.afRadius[nLookIndex];
    *pfHeight = s_preview.afHeight[nLookIndex];
    *pnPlacement = g_aFx3Defs[128 + nLookIndex].m_nPlacement;
    return true;
}

// Returns 1 when a run starts, 2 when it ends, and 0 otherwise, including during the pause between
// runs. A run that finishes on its first update returns 2.
int ShowPreviewFx3D(int nLookIndex, float fCasterX, float fHeight, float fCasterZ, float fTargetX, float fTargetZ) {
    // Closing also clears the pause, so a different look can start at once.
    if (s_preview.pNode != nullptr && s_preview.nLook != nLookIndex) {
        ClosePreviewFx3D();
    }
    if (!HasItemFx3D(nLookIndex)) {
        return 0;
    }
    const uint32_t uNow = GetGameTimeNow();
    int nResult = 0;
    if (s_preview.pNode == nullptr) {
        if (uNow < s_preview.uNextStart) {
            return 0;
        }
        const bool bOnCaster = g_aFx3Defs[128 + nLookIndex].m_nPlacement == 1;
        s_preview.pNode = new KXEffectFx3D(128 + nLookIndex, 0, bOnCaster ? fCasterX : fTargetX, fHeight,
                                           bOnCaster ? fCasterZ : fTargetZ, 1.0f, 0);
        s_preview.pNode->m_bPreview = true;
        s_preview.nLook = nLookIndex;
        nResult = 1;
    }
    // No group drives this node, so it advances only when this function is called.
    s_preview.pNode->FrameUpdate(uNow);
    if (s_preview.pNode->m_bFinished) {
        delete s_preview.pNode;
        s_preview.pNode = nullptr;
        // Leaves a gap of 800 before the same look plays again.
        s_preview.uNextStart = uNow + 800u;
        return 2;
    }
    return nResult;
}

void DrawPreviewFx3D() {
    if (s_preview.pNode != nullptr && !s_preview.pNode->m_bFinished) {
        s_preview.pNode->Draw();
    }
}

void ClosePreviewFx3D() {
    if (s_preview.pNode != nullptr) {
        s_preview.pNode->m_bPreview = true;
        delete s_preview.pNode;
        s_preview.pNode = nullptr;
    }
    s_preview.nLook = -1;
    s_preview.uNextStart = 0;
}

KXEffectFx3D* GetPreviewFx3D() {
    return s_preview.pNode;
}

void ResetFx3DSpawnState() {
    // Has to precede the assignment below, which would overwrite the only pointer to the preview
    // node and leak it.
    ClosePreviewFx3D();
    s_preview = PreviewState{};
    g_mapFx3DLookValues.clear();
    g_mapPersistFx.clear();
    g_mapMonsterFx.clear();
    g_mapAptitudeCircles.clear();
    s_mapShakes.clear();
    s_pPersistScene = nullptr;
    s_pMonsterScene = nullptr;
    g_bFx3DPreviewMode = false;
    g_nFx3DSkipCounter = 0;
    g_dwFx3DShakeTime = 0;
    g_nFx3DShakeLevel = 0;
    g_dwWeaponFxFrameTime = 0;
    g_nWeaponFxDrawCount = 0;
    ResetFx3DBoneTracks();
}
