// The decorations some monster and NPC bodies carry: glowing billboards on bone anchor points, rotating
// meshes and butterflies, rebuilt by every initialisation.
#include "characters/kx_human.h"

#include "core/object_manager.h"
#include "core/scene_interface.h"
#include "effects/effect_billboard.h"
#include "effects/effect_mesh.h"
#include "world/kx_creatures.h"
#include "world/terrain_zone.h"

namespace {

// Chooses decorations by model class and part meshes and hangs them in the scene's effect group.
// BuildDecorations is the entry; it calls the builders for classes 36 and 37 and for butterflies,
// and PlaceDecoration turns one glow description into a billboard. The character's aura slots only
// point at the nodes, so an old node is flagged for deletion and not deleted here. InitObject
// empties the aura slots first, and the part table must be final by then.
constexpr float kPi = 3.1415927f;
constexpr int32_t kDecorationFrameMs = 80;

struct SlotSize {
    float fWidth;
    float fHeight;
};

// Slots 0..6 of the glows of classes 36 and 37, and slots 1..6 of class 38 (index by slot).
constexpr SlotSize kGlowSizes[7] = {{0.2f, 0.3f}, {0.8f, 1.0f}, {0.2f, 0.3f}, {0.6f, 0.8f},
                                    {0.8f, 1.0f}, {0.6f, 0.8f}, {0.8f, 1.0f}};
constexpr int32_t kGlowAnchors[7] = {8, 9, 1, 6, 7, 2, 3};
// Indexed by the variant that BuildGlowsOfClasses36And37 picks, not by slot.
constexpr uint32_t kVariantColours[4] = {0xff005555, 0xff885500, 0xff550000, 0xff005500};
// Entry 0 is a filler, because the glows of class 38 start at slot 1.
constexpr SlotSize kTeamGlowSizes[7] = {{0.0f, 0.0f}, {0.2f, 0.3f}, {0.8f, 1.0f}, {0.6f, 0.8f},
                                        {0.6f, 0.8f}, {0.8f, 1.0f}, {0.8f, 1.0f}};
constexpr int32_t kTeamGlowAnchors[7] = {0, 9, 1, 6, 7, 2, 3};

TreeNode* EffectGroup() {
    return g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
}

// A null slot is accepted, so callers release without testing first.
template <typename T> void ReleaseNode(T*& rpNode) {
    if (rpNode == nullptr) {
        return;
    }
    // A released node follows nothing, whatever becomes of the character.
    rpNode->m_pLink = nullptr;
    if (g_pObjectManager != nullptr) {
        g_pObjectManager->MarkDead(rpNode);
    } else {
        rpNode->m_byDead = 1;
    }
    rpNode = nullptr;
}

} // namespace

// The old glow is released before the group is looked up, so without a scene the slot ends as null
// and not as a pointer to a dying node.
void KXHuman::PlaceDecoration(KXEffectBillBoard*& rpSlot, const DecorationGlow& rGlow) {
    ReleaseNode(rpSlot);
    TreeNode* pGroup = EffectGroup();
    if (pGroup == nullptr) {
        return;
    }
    auto* pGlow = new KXEffectBillBoard(rGlow.nTexture, 0, rGlow.fWidth, rGlow.fHeight, rGlow.fWidth, 0.0f,
                                        rGlow.nFrames, kDecorationFrameMs);
    pGlow->SetColor(rGlow.dwColour);
    pGlow->m_nBlendMode = 1;
    pGlow->m_nColorMode = rGlow.nAnimMode;
    pGlow->m_bAutoUpdate = 0;
    // An anchor outside 0 to 10 falls back to anchor 0, which keeps the index within the eleven
    // expected entries.
    const int32_t nAnchor = rGlow.nAnchor >= 0 && rGlow.nAnchor < 11 ? rGlow.nAnchor : 0;
    pGlow->m_vPosition = m_aAnchors[nAnchor];
    pGroup->AddChild(pGlow);
    rpSlot = pGlow;
}

// For slots typed as plain tree nodes. The old node is released here, because the call below sees
// only the empty local pointer; if nothing could be placed, the slot becomes null.
void KXHuman::PlaceDecoration(TreeNode*& rpSlot, const DecorationGlow& rGlow) {
    KXEffectBillBoard* pGlow = nullptr;
    ReleaseNode(rpSlot);
    PlaceDecoration(pGlow, rGlow);
    rpSlot = pGlow;
}

void KXHuman::BuildGlowsOfClasses36And37() {
    // The class gives the variant, 0 for 36 and 3 for 37, but a part 1 mesh of 11 or 10 overrules
    // it with variant 1 or 2.
    int32_t nVariant = m_nModelClass == 36 ? 0 : 3;
    if (m_asPart[2] == 11) {
        nVariant = 1;
    } else if (m_asPart[2] == 10) {
        nVariant = 2;
    }
    TreeNode* pGroup = EffectGroup();
    if (nVariant == 2 && m_asPart[14] != 930 && pGroup != nullptr) {
        // Seven rings are stacked from 0.8 to 2.0 above the character, 0.2 apart. Each starts 150
        // later than the one below, so the last is 900 behind the first.
        for (int i = 0; i < 7; ++i) {
            auto* pRing =
                new KXEffectMeshRotate(m_fX, m_fHeight + 0.8f + 0.2f * static_cast<float>(i), m_fZ, 0, this, 0, 0);
            pRing->m_nStartTime += static_cast<uint32_t>(i) * 150u;
            pGroup->AddChild(pRing);
            m_apAuraC[i] = pRing;
        }
    }
    // Variant 2 uses slots 0, 1, 3, 4, 5 and 6, variant 1 uses 0, 1, 3 and 4, and the other two
    // use 0 to 4. At scale 2, slot 1 is 1.6 wide and 2.0 high on anchor 9.
    const int nLast = nVariant == 2 ? 6 : 4;
    for (int nSlot = 0; nSlot <= nLast; ++nSlot) {
        if (nSlot == 2 && (nVariant == 1 || nVariant == 2)) {
            continue;
        }
        PlaceDecoration(m_apAuraA[nSlot],
                        DecorationGlow{101, kGlowSizes[nSlot].fWidth * m_fScale, kGlowSizes[nSlot].fHeight * m_fScale,
                                       8, kVariantColours[nVariant], 0, kGlowAnchors[nSlot]});
    }
}

void KXHuman::BuildButterflies() {
    // Released before the test, so a body that no longer carries butterflies loses them at the
    // next initialisation.
    for (KXButterFly*& rp : m_apAuraObject) {
        ReleaseNode(rp);
    }
    const int32_t nClass = m_nModelClass;
    const int16_t nMesh = m_asPart[0];
    const bool bCarries = (nClass == 21 && nMesh == 10) || (nClass == 28 && nMesh == 2) ||
                          (nClass == 25 && nMesh == 3 && m_asPart[1] == 8) || (nClass == 25 && nMesh == 12);
    TreeNode* pGroup = EffectGroup();
    if (!bCarries || pGroup == nullptr) {
        return;
    }
    for (int k = 0; k < 4; ++k) {
        // The four start 0, 0.2, 0.4 and 0.6 off on each axis and are turned by 0, 30, 60 and 90
        // degrees, with speeds 8 to 11, so they do not fly as one.
        const float f = 0.2f * static_cast<float>(k);
        auto* pFly = new KXButterFly(6, 3, this);
        pFly->InitObject();
        pFly->SetAngle(0.0f, static_cast<float>(k) * kPi / 6.0f, 0.0f);
        pFly->SetPosition(m_fX + f, m_fHeight + 1.5f + f, m_fZ + f);
        // A tighter, quicker flight than a wild butterfly's.
        pFly->m_fOrbitRadius *= 0.5f;
        pFly->m_fSpeed = 8.0f + static_cast<float>(k);
        pGroup->AddChild(pFly);
        m_apAuraObject[k] = pFly;
    }
}

// The tests are independent and a body may pass more than one: class 21 with mesh 10 gets
// butterflies as well as a glow. Sizes multiplied by s follow the character's scale, while the
// fixed 1.0 sizes do not.
void KXHuman::BuildDecorations() {
    const int32_t nClass = m_nModelClass;
    const int16_t nMesh = m_asPart[0];
    const float s = m_fScale;
    if (nClass == 36 || nClass == 37) {
        BuildGlowsOfClasses36And37();
    }
    BuildButterflies();
    if (nClass == 34 || nClass == 23 || (nClass == 21 && nMesh == 10)) {
        const uint32_t dwColour = nClass == 34 ? 0xffffaaff : nClass == 23 ? 0xff33ff66 : 0xffee8800;
        const int32_t nTexture = nClass == 21 ? 60 : 71;
        // Class 23 lays two equal glows on the same anchor; the other two cases use one.
        const int nSlots = nClass == 23 ? 2 : 1;
        for (int nSlot = 0; nSlot < nSlots; ++nSlot) {
            PlaceDecoration(m_apAuraA[nSlot], DecorationGlow{nTexture, 1.0f, 1.0f, 1, dwColour, 0, 0});
        }
        m_bAffect26 = nClass == 23 ? 0 : 1;
    }
    if (nClass == 29 && nMesh == 1) {
        PlaceDecoration(m_apAuraA[0], DecorationGlow{71, 1.0f, 1.0f, 1, 0xffff00ff, 0, 0});
    }
    if (nClass == 32 && nMesh == 2) {
        for (int nSlot = 0; nSlot <= 5; ++nSlot) {
            // The slot number is also the anchor number here, so the six glows sit on anchors 0 to
            // 5.
            PlaceDecoration(m_apAuraA[nSlot], DecorationGlow{11, 1.2f * s, 1.8f * s, 8, 0xffaa8800, 0, nSlot});
        }
    }
    if (nClass == 16 && nMesh == 0 && m_asPart[1] == 1 && m_cCostumeByte != 4) {
        PlaceDecoration(m_apAuraB[1], DecorationGlow{101, 0.4f * s, 0.4f * s, 8, 0xff88ffaa, 0, 8});
        PlaceDecoration(m_apAuraB[2], DecorationGlow{101, 0.4f * s, 0.4f * s, 8, 0xff88ffaa, 0, 9});
    }
    if (nClass == 39) {
        // The four glows share anchor 0: two single-frame pictures of texture 56 and two
        // eight-frame ones of texture 101.
        const int32_t anTextures[4] = {56, 56, 101, 101};
        const int32_t anFrames[4] = {1, 1, 8, 8};
        for (int nSlot = 0; nSlot < 4; ++nSlot) {
            PlaceDecoration(m_apAuraA[nSlot],
                            DecorationGlow{anTextures[nSlot], s, s, anFrames[nSlot], 0xffff5500, 0, 0});
        }
    }
    // Needs a team. The null test leaves glows that are already in place alone; InitObject has
    // emptied the slots, so there they are made anew.
    if (nClass == 38 && m_cTeam > 0 && m_apAuraA[1] == nullptr) {
        const uint32_t dwColour = m_asPart[14] == 930 ? 0xff008855 : 0xff005588;
        for (int nSlot = 1; nSlot <= 6; ++nSlot) {
            PlaceDecoration(m_apAuraA[nSlot],
                            DecorationGlow{123, kTeamGlowSizes[nSlot].fWidth * s, kTeamGlowSizes[nSlot].fHeight * s, 1,
                                           dwColour, 2, kTeamGlowAnchors[nSlot]});
        }
    }
    // Only in terrain zone 2: seven glows on anchors 0 to 6, one for each slot, built when slot 0
    // is empty.
    if (nClass == 33 && nMesh == 1 && g_nTerrainZone == 2 && m_apAuraA[0] == nullptr) {
        for (int nSlot = 0; nSlot <= 6; ++nSlot) {
            PlaceDecoration(m_apAuraA[nSlot], DecorationGlow{101, 2.0f * s, 3.0f * s, 8, 0xffff5500, 2, nSlot});
        }
    }
}
