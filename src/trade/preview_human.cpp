// Preview characters: the always-visible KXHuman of a slot, its build from an appearance, the 14-bit part
// codes, and the spread-out texture preloading.
#include "trade/preview_human.h"

#include <cstring>
#include <new>

#include "characters/kx_human_equipment.h"
#include "core/scene_interface.h"
#include "models/skeleton_frame.h"
#include "models/skin_mesh.h"
#include "models/skinned_model.h"
#include "platform/base/clock.h"
#include "platform/gfx/d3d9.h"
#include "render/texture_manager.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"

namespace {

constexpr int32_t kLastItemCode = 9999;
constexpr int32_t kSmallFaceCodes = 40;
constexpr int32_t kMaxFrameDepth = 256;
constexpr uint32_t kPreloadKeepMs = 10000;
constexpr int kHandRuleAbility = 21;
constexpr int32_t kBothHandsClass = 41;

// The pair that extends a part's code; -1 for a part without one.
int32_t PairOfPart(int32_t nPart) {
    if (nPart >= 0 && nPart <= 7) {
        return nPart;
    }
    // The last two pairs run against the part order: part 15 has pair 8 and part 14 has pair 9.
    if (nPart == 15) {
        return 8;
    }
    if (nPart == 14) {
        return 9;
    }
    return -1;
}

int64_t ReadPerformanceCounter() {
    int64_t n = 0;
    plat::QueryPerformanceCounter(&n);
    return n;
}
// Never null, because SetPreviewCounterSource puts the default back for null; PreloadTextureList
// therefore calls it unchecked.
PreviewCounterSource g_pCounterSource = &ReadPerformanceCounter;

class ModelTextureSource : public PreviewTextureSource {
public:
    bool HasTexture(int32_t nIndex) override {
        // Without a texture manager every texture counts as present, so the preload runs through
        // its list and finishes instead of attempting loads that cannot succeed.
        return g_pTextureManager == nullptr || g_pTextureManager->HasModelTexture(nIndex);
    }
    bool LoadTexture(int32_t nIndex) override {
        plat::IDirect3DTexture9* pTexture =
            g_pTextureManager != nullptr ? g_pTextureManager->GetModelTexture(nIndex, kPreloadKeepMs) : nullptr;
        if (pTexture == nullptr) {
            return false;
        }
        // Asks Direct3D to bring a managed texture into video memory now, rather than at the first
        // draw that uses it.
        pTexture->PreLoad();
        return true;
    }
};

void CollectModelTextures(const SkinnedModel* pModel, int32_t* pnList, int32_t* pnCount) {
    if (pModel != nullptr && pModel->m_pRoot != nullptr) {
        CollectFrameTextures(pModel->m_pRoot, pnList, pnCount, kPreviewTextureListMax, 0);
    }
}

} // namespace

PreviewHuman::PreviewHuman(SceneInterface* pScene) : KXHuman(pScene) {}

PreviewHuman::~PreviewHuman() = default;

int32_t PreviewHuman::UpdateVisibility() {
    m_bInView = 1;
    return 1;
}

void SetPartCodeHighBits(uint8_t abyHighBits[4], int32_t nPart, int32_t nCode) {
    const int32_t nPair = PairOfPart(nPart);
    if (nPair < 0) {
        return;
    }
    // Four pairs share a byte. For part 5 and code 5000, 5000 >> 12 is 1 and pair 5 lies in byte 1
    // at bit 2, so 0x04 is set. Bits are only ORed in, so the caller starts from zeroed bytes.
    abyHighBits[nPair / 4] = uint8_t(abyHighBits[nPair / 4] | (((nCode >> 12) & 3) << (2 * (nPair % 4))));
}

int32_t GetPreviewPartCode(const uint8_t abyHighBits[4], const uint16_t awParts[kPreviewParts], int32_t nPart) {
    if (nPart < 0 || nPart >= kPreviewParts) {
        return 0;
    }
    const int32_t nLow = awParts[nPart] & 0xFFF;
    const int32_t nPair = PairOfPart(nPart);
    // Code 5000 is stored as 904 with pair value 1, and 904 + 4096 gives 5000 again. With 1808 and
    // pair value 2 the sum is 10000, past the last item code, so 1808 is returned.
    const int32_t nJoined = nPair < 0 ? nLow : (nLow | (((abyHighBits[nPair / 4] >> (2 * (nPair % 4))) & 3) << 12));
    return nJoined > kLastItemCode ? nLow : nJoined;
}

void ApplyPreviewBothHands(KXHuman& rHuman, const ItemSlot& rWeapon) {
    if (rWeapon.m_nItemCode == 0 || GetItemAbility(rWeapon, kHandRuleAbility) != kBothHandsClass) {
        return;
    }
    // Part p has entries 2p and 2p + 1 here, so 12 and 13 are part 6's and 14 and 15 part 7's; the
    // refine and glow arrays have one entry per part.
    rHuman.m_asPart[14] = rHuman.m_asPart[12];
    rHuman.m_asPart[15] = rHuman.m_asPart[13];
    rHuman.m_acPartRefine[7] = rHuman.m_acPartRefine[6];
    rHuman.m_acPartGlow[7] = rHuman.m_acPartGlow[6];
}

bool HasPreviewBody(const KXHuman* pHuman) {
    return pHuman != nullptr && pHuman->m_pModel != nullptr && pHuman->m_pModel->m_pRoot != nullptr;
}

void DetachPreviewEffects(PreviewHuman* pHuman) {
    if (pHuman != nullptr) {
        // The shadow and auras InitObject hung into the scene's groups would stay at the player's feet.
        pHuman->ReleaseInitEffects();
    }
}

bool BuildPreviewCharacter(PreviewSlotId eSlot, const PreviewAppearance& rLook, const PreviewBuildRules& rRules) {
    // The own character only lends its position further down; checking it before the allocation
    // leaves nothing to free on this exit.
    const KXHuman* pAnchor = GetCurrentOwnCharacter();
    if (pAnchor == nullptr) {
        return false;
    }
    PreviewHuman* pHuman = new (std::nothrow) PreviewHuman(g_pCurrentScene);
    if (pHuman == nullptr) {
        return false;
    }
    pHuman->m_nValue = 0;
    pHuman->m_sFragRank = 0;
    pHuman->m_sFragCount = 0;
    std::memcpy(pHuman->m_acItemCodeHigh, rLook.m_abyHighBits, 3);
    // The ten pairs fill bytes 0 to 2, so GetPreviewPartCode never reads this fourth byte.
    pHuman->m_acItemCodeHigh[3] = rRules.m_bAllHighBytes ? rLook.m_abyHighBits[3] : 0;

    AppearanceRecord appearance{};
    std::memcpy(appearance.m_awItems, rLook.m_awParts, sizeof(appearance.m_awItems));
    pHuman->ApplyCharacterAppearance(appearance);
    pHuman->SetPartTextures(rLook.m_abyPictures);

    pHuman->m_Score = HumanScore{};
    pHuman->m_Score.m_nMaxHp = 1;
    pHuman->m_Score.m_nHp = 1;
    pHuman->m_Score.m_nSize = rLook.m_sSize;
    // Without the rule a size of zero or below is passed on as well.
    if (!rRules.m_bSizeOnlyPositive || rLook.m_sSize > 0) {
        pHuman->SetAnimationSpeed(float(rLook.m_sSize));
    }
    if (rRules.m_bSmallFace && (rLook.m_awParts[0] & 0xFFF) < kSmallFaceCodes) {
        // Multiplies the scale that is already there, so this stays behind the size step. Face
        // code 39 shrinks, 40 does not.
        pHuman->m_fScale *= 0.9f;
    }
    pHuman->SetModelKind(GetPreviewPartCode(pHuman->m_acItemCodeHigh, rLook.m_awParts, 0));
    ItemSlot weapon{};
    // Only the low 12 bits of part 6 go into the weapon's code; its high pair is not joined.
    weapon.m_nItemCode = int16_t(rLook.m_awParts[6] & 0xFFF);
    ApplyPreviewBothHands(*pHuman, weapon);

    pHuman->InitObject();
    DetachPreviewEffects(pHuman);
    pHuman->SetAngle(0.0f, 0.0f, 0.0f);
    pHuman->SetPosition(pAnchor->m_fX, pAnchor->m_fHeight, pAnchor->m_fZ);
    pHuman->HideLabels();

    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    // From here the slot owns the character, which lets ReleasePreviewModel delete it if it has no
    // body. The old pointer is overwritten without a delete, so the slot must be empty before the
    // build.
    rSlot.m_pModel = pHuman;
    if (!HasPreviewBody(pHuman)) {
        ReleasePreviewModel(eSlot);
        return false;
    }
    // Turn, zoom and framing belong to the previous model and start afresh. The preload index
    // returns to 0 because it counts through a texture list that differs for each character.
    rSlot.m_nYawStep = 0;
    rSlot.m_bBoundsValid = false;
    rSlot.m_fZoom = 1.0f;
    rSlot.m_fLookOffsetY = 0.0f;
    rSlot.m_nFitPasses = 0;
    rSlot.m_bFitGrowOnly = false;
    rSlot.m_nZoomStep = 0;
    rSlot.m_bTexturesPending = true;
    rSlot.m_nPreloadIndex = 0;
    return true;
}

// Siblings are walked in the loop and children by recursion, so nDepth grows only with levels of
// the tree, not with the length of a sibling chain. The count is carried in and out, so several
// models can add to one list without duplicates.
void CollectFrameTextures(const SkeletonFrame* pFrame, int32_t* pnList, int32_t* pnCount, int32_t nMaximum,
                          int32_t nDepth) {
    for (; pFrame != nullptr && nDepth < kMaxFrameDepth; pFrame = pFrame->m_pNextSibling) {
        const int32_t nIndex = pFrame->m_pMesh != nullptr ? pFrame->m_pMesh->m_nTextureIndex : -1;
        if (nIndex >= 0 && *pnCount < nMaximum) {
            bool bKnown = false;
            for (int32_t i = 0; i < *pnCount && !bKnown; ++i) {
                bKnown = pnList[i] == nIndex;
            }
            if (!bKnown) {
                pnList[(*pnCount)++] = nIndex;
            }
        }
        CollectFrameTextures(pFrame->m_pFirstChild, pnList, pnCount, nMaximum, nDepth + 1);
    }
}

PreviewTextureSource& GetModelTextureSource() {
    static ModelTextureSource s_Source;
    return s_Source;
}

PreviewCounterSource SetPreviewCounterSource(PreviewCounterSource pSource) {
    PreviewCounterSource pOld = g_pCounterSource;
    g_pCounterSource = pSource != nullptr ? pSource : &ReadPerformanceCounter;
    return pOld;
}

bool PreloadTextureList(PreviewSlot& rSlot, const int32_t* pnList, int32_t nCount, PreviewTextureSource& rSource) {
    int64_t nFrequency = 0;
    plat::QueryPerformanceFrequency(&nFrequency);
    if (nFrequency <= 0) {
        // Keeps the division below valid when the frequency query yields nothing usable.
        nFrequency = plat::kPerformanceFrequency;
    }
    const int64_t nStart = g_pCounterSource();
    int32_t nLoaded = 0;
    if (rSlot.m_nPreloadIndex < 0) {
        rSlot.m_nPreloadIndex = 0;
    }
    // The position lives in the slot, so the next call continues where this one stopped. Textures
    // already present are passed over without reading the clock or using up the budget.
    for (; rSlot.m_nPreloadIndex < nCount; ++rSlot.m_nPreloadIndex) {
        const int32_t nIndex = pnList[rSlot.m_nPreloadIndex];
        if (rSource.HasTexture(nIndex)) {
            continue;
        }
        const double fElapsedMs = double(g_pCounterSource() - nStart) * 1000.0 / double(nFrequency);
        // At 10,000,000 ticks a second, 70,000 ticks are 7 ms and end this frame's share, with the
        // index still on the texture not yet loaded. The nLoaded test lets one load through first,
        // so even very slow loads move the list forward on each call.
        if (nLoaded > 0 && fElapsedMs >= kPreviewPreloadBudgetMs) {
            return false;
        }
        // A texture that fails to load is skipped; the preload still completes.
        rSource.LoadTexture(nIndex);
        ++nLoaded;
    }
    return true;
}

bool PreloadPreviewTextures(PreviewSlotId eSlot) {
    PreviewSlot& rSlot = GetPreviewSlot(eSlot);
    const PreviewHuman* pHuman = rSlot.m_pModel;
    // An empty slot has nothing to wait for and counts as done.
    if (pHuman == nullptr) {
        return true;
    }
    // The list is rebuilt on each call, always in the order body, mount, companion, wing. The
    // slot's index is only a position in it, so changing that order or the character's models
    // halfway through would make it point at other textures.
    int32_t anList[kPreviewTextureListMax];
    int32_t nCount = 0;
    CollectModelTextures(pHuman->m_pModel, anList, &nCount);
    if (pHuman->m_bMounted != 0) {
        CollectModelTextures(pHuman->m_pMountModel, anList, &nCount);
    }
    if (pHuman->m_bHasCompanion > 0) {
        CollectModelTextures(pHuman->m_pCompanionModel, anList, &nCount);
    }
    // Needs no flag of its own, since CollectModelTextures ignores a null model.
    CollectModelTextures(pHuman->m_pWingModel, anList, &nCount);
    return PreloadTextureList(rSlot, anList, nCount, GetModelTextureSource());
}
