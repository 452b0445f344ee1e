// KXGate: SetGate's shape table and floor glow, the state requests, the frame with its footprint stamping
// and range rule, the pick rectangles with the targeting rules, and the three drawings.
#include "world/kx_gate.h"

#include <cmath>
#include <cstring>

#include "characters/kx_human.h"
#include "core/object_manager.h"
#include "core/sound_manager.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "rules/map_attribute.h"
#include "scenes/scene.h"

using namespace plat;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;
// Compared with the x and z distances separately, so the range is a square around the own
// character's cell, not a circle.
constexpr float kGateRange = 33.0f;
constexpr int32_t kGateAbility = 34;
constexpr int32_t kBlockingFootprint = 126;
// Matched against m_nValue, while kVanishingGateCode below is matched against the item code.
constexpr int32_t kReappearingGate = 10054;
constexpr int32_t kVanishingGateCode = 359;

bool In(int32_t n, int32_t nLow, int32_t nHigh) {
    return n >= nLow && n <= nHigh;
}

// The range test is negated so that NaN fails it too; NaN then gives INT32_MIN, because NaN > 0 is
// false. Within the bounds the cast is defined, which it would not be for a float beyond int32_t.
int32_t Trunc(float f) {
    if (!(f > -2147483520.0f && f < 2147483520.0f)) {
        return f > 0.0f ? INT32_MAX : INT32_MIN;
    }
    return static_cast<int32_t>(f);
}

// The quarter turn of a yaw; out-of-range values are refused by the footprint stamp.
int32_t QuarterTurns(float fYaw) {
    // Truncation goes towards zero: a yaw of 3.0 divided by 1.5708 is 1.91 and counts as 1 turn, a
    // yaw of kPi counts as 2.
    return Trunc(fYaw / kHalfPi);
}

// A node without a parent belongs to no tree and is deleted at once. A node that still has a
// parent is marked dead instead, by hand when there is no object manager to do it.
void DropNode(TreeNode* pNode) {
    if (pNode == nullptr) {
        return;
    }
    if (pNode->GetParent() == nullptr) {
        delete pNode;
    } else if (g_pObjectManager != nullptr) {
        g_pObjectManager->MarkDead(pNode);
    } else {
        pNode->m_byDead = 1;
    }
}

int8_t* CellGrid(KXScene* pScene) {
    return pScene != nullptr ? &pScene->m_aCellHeights[0][0] : nullptr;
}

bool IsGlowModel(int32_t nModel) {
    return In(nModel, 989, 992);
}

} // namespace

// Starts from the defaults of GateShape and changes what the model needs, so an unlisted model
// keeps a hinge offset of 1.2 and reaches of 1 and 3. For model 136 nModel and nModel2 differ,
// which gives its two leaves different meshes in DrawModels.
GateShape ChooseGateShape(int32_t nModel2) {
    GateShape s;
    s.nModel = nModel2;
    auto Reach = [&s](float a, float b, float c, float d) {
        s.fHitMinusX = a, s.fHitPlusX = b, s.fHitMinusZ = c, s.fHitPlusZ = d;
    };
    switch (nModel2) {
    case 136:
        s.nModel = 137;
        s.fHingeOffset = 1.1f;
        Reach(1.3f, 2.4f, 1.3f, 2.4f);
        break;
    case 141:
        Reach(1.0f, 1.0f, 1.0f, 1.0f);
        break;
    case 148:
        // A zero reach also means "cannot be picked": HitTest gives up when the plus-x reach is
        // below 0.01.
        Reach(0.0f, 0.0f, 0.0f, 0.0f);
        break;
    case 480:
        s.fHingeOffset = 1.14f;
        Reach(1.3f, 2.4f, 1.3f, 2.4f);
        break;
    case 1749:
        s.fHingeOffset = 1.65f;
        Reach(0.0f, 2.0f, 0.0f, 2.0f);
        break;
    // This model has a wide pick area and no picture: HitTest accepts it in every state, and
    // neither mesh branch of DrawModels draws it.
    case 2784:
        s.fHingeOffset = 1.0f;
        Reach(10.0f, 10.0f, 10.0f, 10.0f);
        break;
    default:
        if (IsGlowModel(nModel2)) {
            Reach(1.0f, 1.0f, 1.0f, 1.0f);
            static constexpr uint32_t kColours[4] = {0xFF004488u, 0xFF666600u, 0xFF008800u, 0xFF880000u};
            s.bFloorGlow = true;
            // Models 989 to 992 index the table in order, so 991 takes entry 2, 0xFF008800. The
            // range in IsGlowModel and the table length must change together.
            s.dwGlowColour = kColours[nModel2 - 989];
        }
        break;
    }
    // The kind selects the drawing: 0 is two swinging leaves, 1 a panel that sinks, 2 a panel that
    // rises. Model 150 has no case above, so it keeps the default reaches but still becomes kind
    // 1.
    if (s.nModel == 148 || s.nModel == 150) {
        s.nKind = 1;
    } else if (s.nModel == 141) {
        s.nKind = 2;
    } else if (IsGlowModel(nModel2) || nModel2 == 2784) {
        s.nKind = 1;
    }
    return s;
}

KXGate::KXGate() {
    m_Item = ItemSlot{};
}

KXGate::~KXGate() {
    // The glow hangs in the scene's effect group, not under the gate, so it would otherwise stay
    // there linked to a gate that is gone. The reference may already be empty, which DropNode
    // accepts.
    DropNode(m_pFloorGlow.Get());
    m_pFloorGlow.Reset();
}

// The movement, hinge and reaches are reset before the code is checked. A refused code therefore
// leaves a closed gate with these values, while the item and model numbers stay as they were.
void KXGate::SetGate(ItemSlot item) {
    m_nState = kGateClosed;
    m_nStateTime = 0;
    m_fOpening = 0.0f;
    m_fHingeOffset = 1.2f;
    m_fHitMinusX = 0.0f, m_fHitPlusX = 2.0f, m_fHitMinusZ = 0.0f, m_fHitPlusZ = 2.0f;
    const int32_t nCode = item.m_nItemCode;
    if (!In(nCode, 0, kItemDefCount - 1) || nCode > 9999) {
        return;
    }
    m_nGateCode = int16_t(nCode);
    m_nModel2 = GetItemDef(nCode).m_nMeshNumber;
    m_Item = item;
    const GateShape s = ChooseGateShape(m_nModel2);
    m_nModel = s.nModel;
    m_fHingeOffset = s.fHingeOffset;
    m_fHitMinusX = s.fHitMinusX, m_fHitPlusX = s.fHitPlusX, m_fHitMinusZ = s.fHitMinusZ, m_fHitPlusZ = s.fHitPlusZ;
    m_nGateKind = s.nKind;
    if (s.bFloorGlow) {
        // A second SetGate on the same gate replaces the glow of the first; without this both
        // would stay in the effect group.
        DropNode(m_pFloorGlow.Get());
        m_pFloorGlow.Reset();
        auto* pGlow = new KXGateGlow(2, 0, 1.8f, 1.8f, 1.8f, 0.0f, 0);
        pGlow->m_pLink = this;
        pGlow->m_nBlendMode = 1;
        pGlow->m_nColorMode = 2;
        pGlow->m_fHeightOffset = 0.3f;
        pGlow->SetColor(s.dwGlowColour);
        TreeNode* pEffects = g_pCurrentScene != nullptr ? g_pCurrentScene->GetEffectGroup() : nullptr;
        // With no effect group the glow has no parent, and DropNode later deletes it directly.
        if (pEffects != nullptr) {
            pEffects->AddChild(pGlow);
        }
        m_pFloorGlow.Set(pGlow);
    }
}

// A request whose end position is already reached is dropped, since restarting would snap the gate
// to the other end and play the movement again. A request during a movement is accepted and starts
// its own second from the beginning.
void KXGate::SetGateState(int32_t nState) {
    if ((nState == kGateOpening && m_nState == kGateOpen) || (nState == kGateClosing && m_nState == kGateClosed) ||
        (nState == kGateClosingAttackable && m_nState == kGateAttackable)) {
        return;
    }
    if ((nState == kGateOpening || nState == kGateClosing) && m_nModel2 == 141 && g_pSoundManager != nullptr) {
        PlaySoundById(57, 0, 0);
    }
    // Taken from EffectNow, the clock FrameUpdate subtracts it from; the uTime argument there
    // plays no part in the movement.
    m_nStateTime = EffectNow();
    m_nState = nState;
}

bool KXGate::OutOfRange() const {
    const KXScene* pScene = GetCurrentKXScene();
    const KXHuman* pOwn = pScene != nullptr ? pScene->m_pMyHuman : nullptr;
    // Without an own character there is nothing to measure from, so the gate counts as in range
    // and is neither reset nor removed. A distance of exactly 33 is still in range.
    if (pOwn == nullptr) {
        return false;
    }
    return std::fabs(m_fX - float(pOwn->m_Cell.m_nX)) > kGateRange ||
           std::fabs(m_fZ - float(pOwn->m_Cell.m_nZ)) > kGateRange;
}

void KXGate::ClearTargetIfThis() {
    KXScene* pScene = GetCurrentKXScene();
    // The pick is cleared when it is this gate; a pick of another item is left alone.
    if (pScene != nullptr && pScene->m_pPickedGroundItem == this) {
        pScene->m_pPickedGroundItem = nullptr;
    }
}

// The order matters: the height and range rules clear the footprint flag before the stamp reads
// it, and the state they leave decides the opening worked out after it. Items 3145 to 3149 skip
// all this and behave as plain items.
int KXGate::FrameUpdate(uint32_t uTime) {
    const int32_t nCode = m_Item.m_nItemCode;
    if (In(nCode, 3145, 3149)) {
        return KXItem::FrameUpdate(uTime);
    }
    // A gate of this value that was put far below the ground returns to height 0, and clearing the
    // flag has its footprint stamped again in this same call.
    if (m_nValue == kReappearingGate && m_fHeight < -500.0f) {
        m_fHeight = 0.0f;
        m_bFootprintSet = 0;
    }
    if (OutOfRange()) {
        ClearTargetIfThis();
        // Leaving the range cuts short any movement and ends the attackable state; the switch
        // below then sets the opening to 0.
        m_nState = kGateClosed;
        m_bFootprintSet = 0;
        if (nCode == kVanishingGateCode && g_pObjectManager != nullptr) {
            g_pObjectManager->MarkDead(this);
        }
    }
    KXScene* pScene = GetCurrentKXScene();
    if (m_bFootprintSet == 0 && nCode > 0) {
        StampGateFootprint(GetItemAbility(m_Item, kGateAbility), Trunc(m_fX), Trunc(m_fZ), CellGrid(pScene),
                           QuarterTurns(m_fYaw), kBlockingFootprint);
    }
    // Unsigned: a state time ahead of the clock reads as a long time ago and ends the movement.
    const uint32_t uDt = EffectNow() - m_nStateTime;
    // A quarter turn takes 1000 ms: after 500 ms this is 0.785, half of kHalfPi.
    const float fTurned = float(uDt) * 0.001f * kPi / 2.0f;
    switch (m_nState) {
    case kGateOpen:
        m_fOpening = kHalfPi;
        break;
    case kGateOpening:
        // The angle is set before the state changes, so the exact quarter turn comes from the
        // kGateOpen case in the next frame.
        m_fOpening = fTurned;
        if (uDt > 1000) {
            m_nState = kGateOpen;
        }
        break;
    case kGateClosing:
    case kGateClosingAttackable:
        m_fOpening = kHalfPi - fTurned;
        if (uDt > 1000) {
            // Both closings move alike and differ in where they end: kGateAttackable is the state
            // in which HitTest lets an ordinary gate be picked.
            m_nState = m_nState == kGateClosing ? kGateClosed : kGateAttackable;
        }
        break;
    default:
        m_fOpening = 0.0f;
        break;
    }
    // HitTest also writes the scene's pick, so a gate out of view does not take the pick from
    // here.
    if (m_bInView == 1) {
        UpdateLabel();
        const D3DXCOLOR c = pScene != nullptr ? pScene->GetGroundColor(m_fX, m_fZ) : D3DXCOLOR{1.0f, 1.0f, 1.0f, 1.0f};
        std::memset(&m_Material, 0, sizeof(m_Material));
        if (HitTest() == 1) {
            m_Material.Emissive = {1.0f, 1.0f, 1.0f, 0.0f};
            m_Material.Diffuse = {c.r, c.g, c.b, c.a};
        } else {
            // Without the mouse over it the gate takes just the alpha from the ground colour;
            // under the mouse it takes the whole colour and full emissive light.
            m_Material.Diffuse = {0.7f, 0.7f, 0.7f, c.a};
            m_Material.Emissive = {0.3f, 0.3f, 0.3f, 0.0f};
        }
        m_Material.Specular = m_Material.Diffuse;
        m_Material.Power = 0.0f;
    }
    return 1;
}

int32_t KXGate::HitTest() {
    if (In(m_Item.m_nItemCode, 3145, 3149)) {
        return KXItem::HitTest();
    }
    if (IsGlowModel(m_nModel2) || m_nModel2 == 1749 || std::fabs(m_fHitPlusX) < 0.01f ||
        (m_nState != kGateAttackable && m_nModel2 != 2784) || g_pRenderDevice == nullptr) {
        // Cleared here so that a gate that stops being pickable does not stay hovered from an
        // earlier frame.
        m_bHovered = 0;
        return 0;
    }
    D3DXVECTOR3 vOrigin, vDirection;
    g_pRenderDevice->GetPickRay(&vOrigin, &vDirection);
    const float h = 2.0f;
    const float d = m_nModel2 == 2784 ? 1.3f : 0.0f;
    const int32_t q = QuarterTurns(m_fYaw);
    const float x = m_fX, y = m_fHeight, z = m_fZ;
    // A and B are the top corners, C and D the bottom ones; the two triangles share the edge from
    // B to C and together cover the rectangle.
    auto Quad = [&](const D3DXVECTOR3& A, const D3DXVECTOR3& B, const D3DXVECTOR3& C, const D3DXVECTOR3& D) {
        float u = 0.0f, v = 0.0f, t = 0.0f;
        return D3DXIntersectTri(&A, &C, &B, &vOrigin, &vDirection, &u, &v, &t) != 0 ||
               D3DXIntersectTri(&C, &D, &B, &vOrigin, &vDirection, &u, &v, &t) != 0;
    };
    bool bHit;
    // At an even quarter turn the rectangle lies along x, otherwise along z. With reaches of 1 and
    // 3, a gate at x 100 is tested from 99 to 103 and 2 high.
    if (q == 0 || q == 2) {
        bHit = Quad({x - m_fHitMinusX, y + h, z}, {x + m_fHitPlusX, y + h, z}, {x - m_fHitMinusX, y, z},
                    {x + m_fHitPlusX, y, z});
    } else {
        bHit = Quad({x + d, y + h, z - m_fHitMinusZ}, {x + d, y + h, z + m_fHitPlusZ}, {x + d, y, z - m_fHitMinusZ},
                    {x + d, y, z + m_fHitPlusZ});
    }
    KXScene* pScene = GetCurrentKXScene();
    if (bHit && pScene != nullptr) {
        const KXHuman* pOwn = pScene->m_pMyHuman;
        if (pOwn == nullptr || m_nModel2 == 2784) {
            pScene->m_pPickedGroundItem = this;
        } else {
            const KXItem* pTarget = pScene->m_pPickedGroundItem;
            const float fOwnZ = pOwn->m_fZ;
            // The gate takes the pick if it is at least as near to the own character on z as the
            // current pick, and within 2 on both axes. With the character at z 50, a pick at 53
            // gives way to a gate at 51; a tie goes to this gate.
            if ((pTarget == nullptr || std::fabs(pTarget->m_fZ - fOwnZ) >= std::fabs(m_fZ - fOwnZ)) &&
                std::fabs(m_fX - pOwn->m_fX) <= 2.0f && std::fabs(m_fZ - fOwnZ) <= 2.0f) {
                pScene->m_pPickedGroundItem = this;
            }
        }
    }
    // Hovering means that the ray hits, even where the distance rule refused the pick.
    m_bHovered = bHit ? 1 : 0;
    return m_bHovered;
}

// Relies on Draw having checked the render device and its device. Returns 0 when a needed mesh is
// not available.
int32_t KXGate::DrawModels() {
    RenderDevice* pRender = g_pRenderDevice;
    Device9* pDevice = pRender->m_pDevice;
    pDevice->SetMaterial(&m_Material);
    if (In(m_Item.m_nItemCode, 3145, 3149)) {
        return KXItem::Draw();
    }
    KXMesh* pMesh = nullptr;
    if (pRender->m_bSimpleRendering != 0) {
        pRender->SetTexture(1, nullptr);
        pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    } else {
        // Fetched before any texture stage is changed, so this early return leaves nothing to
        // restore.
        pMesh = GetManagedMesh(m_nModel, 0, kObjectMeshKeepMs);
        if (pMesh == nullptr) {
            return 0;
        }
        // The texture of the first subset decides the second stage for the whole mesh.
        const int32_t nTexture = pMesh->m_dwAttributeCount > 0 ? pMesh->m_aTextureIndex[0] : -1;
        if (g_pTextureManager != nullptr && nTexture >= 0 && nTexture < TextureManager::Count(TextureTable::Model) &&
            g_pTextureManager->m_aModelEntries[nTexture].m_cFormat == 'N') {
            pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
            pRender->SetTexture(1, g_pTextureManager->GetEffectTexture(6, 5000));
            pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
        }
        pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    }
    D3DXMATRIX mYaw, mMove, mBase, mLeaf, mHinge, mTmp, mWorld;
    // Uses whatever mWorld holds at the time of the call, so the matrix must be filled before each
    // use.
    auto Render = [&](int32_t nModel) {
        pDevice->SetTransform(D3DTS_WORLD, &mWorld);
        KXMesh* p = GetManagedMesh(nModel, 0, kObjectMeshKeepMs);
        if (p == nullptr) {
            return false;
        }
        p->DrawSubsets(0, 0);
        return true;
    };
    int32_t nResult = 1;
    if (m_nGateKind == 0) {
        // An extra shift along the gate's own x, added to both leaves alike.
        float s = 0.0f;
        if (m_nModel2 == 136) {
            s = 0.2f;
        } else if (m_nModel2 == 1749) {
            s = 0.75f;
        } else if (m_Item.m_nItemCode == 773 || m_Item.m_nItemCode == 800) {
            s = 0.61f;
        }
        D3DXMatrixRotationYawPitchRoll(&mYaw, m_fYaw, 0.0f, 0.0f);
        D3DXMatrixTranslation(&mMove, m_fX, m_fHeight, m_fZ);
        D3DXMatrixMultiply(&mBase, &mYaw, &mMove);
        D3DXMatrixRotationYawPitchRoll(&mLeaf, kPi - m_fOpening, -kHalfPi, 0.0f);
        D3DXMatrixTranslation(&mHinge, m_fHingeOffset + s, 0.0f, 0.0f);
        // The leaf turns about its own origin, then moves out to the hinge, then takes the gate's
        // yaw and place. With leaf and hinge swapped it would swing about the gate's middle.
        D3DXMatrixMultiply(&mTmp, &mLeaf, &mHinge);
        D3DXMatrixMultiply(&mWorld, &mTmp, &mBase);
        if (!Render(m_nModel)) {
            nResult = 0;
        } else {
            // The opening is added here and subtracted from kPi for the first leaf, so the two
            // swing in opposite directions.
            D3DXMatrixRotationYawPitchRoll(&mLeaf, m_fOpening, -kHalfPi, 0.0f);
            D3DXMatrixTranslation(&mHinge, -2.0f * m_fHingeOffset + s, 0.0f, 0.0f);
            D3DXMatrixMultiply(&mTmp, &mLeaf, &mHinge);
            D3DXMatrixMultiply(&mWorld, &mTmp, &mBase);
            if (!Render(m_nModel2)) {
                nResult = 0;
            }
        }
    } else if (m_nModel2 != 2784) {
        // The opening angle serves as a distance here: a fully open panel has moved 1.57 down, or
        // up for kind 2.
        float dx = 0.0f, dy = -m_fOpening, dz = 1.2f;
        if (m_nGateKind == 2) {
            dx = 0.3f, dy = m_fOpening;
        } else if (IsGlowModel(m_nModel2)) {
            dx = -1.2f, dy = -m_fOpening - 0.9f, dz = 0.0f;
            if (KXGateGlow* pGlow = m_pFloorGlow.Get()) {
                // The glow follows its panel, from 0.2 when closed to -1.37 when open.
                pGlow->m_fHeightOffset = 0.2f - m_fOpening;
            }
        }
        D3DXMatrixRotationYawPitchRoll(&mLeaf, kPi, -kHalfPi, 0.0f);
        D3DXMatrixTranslation(&mHinge, m_fHingeOffset, 0.0f, 0.0f);
        D3DXMatrixMultiply(&mTmp, &mLeaf, &mHinge);
        D3DXMatrixRotationYawPitchRoll(&mYaw, m_fYaw, 0.0f, 0.0f);
        D3DXMatrixMultiply(&mBase, &mTmp, &mYaw);
        // dx and dz are added after the yaw, so they are offsets along the world axes and do not
        // turn with the gate.
        D3DXMatrixTranslation(&mMove, m_fX + dx, m_fHeight + dy, m_fZ + dz);
        D3DXMatrixMultiply(&mWorld, &mBase, &mMove);
        if (!Render(m_nModel)) {
            nResult = 0;
        }
    }
    // Reached after a failed mesh too, which is why the branches above record nResult instead of
    // returning; the next object drawn would otherwise inherit this stage setup.
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    return nResult;
}

int KXGate::Draw() {
    if (m_Item.m_nItemCode == kVanishingGateCode) {
        return 1;
    }
    // UpdateVisibility stands first, so it runs even when there is no device to draw with.
    if (UpdateVisibility() == 1 && g_pRenderDevice != nullptr && g_pRenderDevice->m_pDevice != nullptr) {
        if (DrawModels() == 0) {
            return 0;
        }
    }
    if (OutOfRange()) {
        ClearTargetIfThis();
    }
    return 1;
}
