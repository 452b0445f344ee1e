// KXItem: the frame update with its removal far from the player and its lighting, the label placement,
// the mouse-picking test, the pose table and the draw with the refine glow pass and the banners.
#include <cstring>

#include "core/camera.h"
#include "core/event_translator.h"
#include "core/object_manager.h"
#include "models/mesh_manager.h"
#include "platform/gfx/d3dx9_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/item_ability.h"
#include "rules/item_defs.h"
#include "scenes/scene.h"
#include "world/kx_item.h"

using namespace plat;

namespace {

// Keeps a ground item current from frame to frame and draws it. FrameUpdate hides the label and
// panel, marks the item dead when it is too far from the camera's focus, and for an item in view
// calls UpdateLabel and HitTest and leaves the lighting in m_Material. Draw uses that material,
// takes pitch and lift from ChooseItemPose and, for refined items and some glow variants, the
// texture stages from ChooseItemGlowPass. HitTest and UpdateLabel share the scene's
// m_pPickedGroundItem, which holds one item at a time.
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2.0f;

bool In(int32_t n, int32_t nLow, int32_t nHigh) {
    return n >= nLow && n <= nHigh;
}

int32_t Trunc(float f) {
    // Converting a float outside the int32_t range is undefined in C++, so such values are
    // clamped. The negated test also catches NaN, which fails both comparisons and comes out as
    // INT32_MIN.
    if (!(f > -2147483520.0f && f < 2147483520.0f)) {
        return f > 0.0f ? INT32_MAX : INT32_MIN;
    }
    return static_cast<int32_t>(f);
}

const KXObject* FocusObject() {
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    return pCamera != nullptr ? dynamic_cast<const KXObject*>(pCamera->GetFocus()) : nullptr;
}

bool IsPlain(const RenderDevice& rRender) {
    return rRender.m_bSimpleRendering != 0 || rRender.m_nMatroxAdapter != 0;
}

} // namespace

// Three layers decide the pose, each over the one before: the kind chooses between a quarter turn
// and no pitch, the code table sets pitch and lift, and the model type can force the pitch to zero
// while the lift stays.
ItemPose ChooseItemPose(int32_t nCode, int32_t nMeshNumber, int32_t nKind, int32_t nEffect38, int32_t nType) {
    ItemPose pose{kHalfPi, 0.0f};
    if (nKind == 4 || nKind == 5 || nEffect38 == 1 || nEffect38 == 2) {
        pose.fPitch = 0.0f;
    }
    struct Row {
        int32_t nLow, nHigh;
        float fPitch;
        float fLift;
    };
    // Rows overlap and the first match ends the search, so the narrow ranges must stand before
    // 3140 to 3550. That is how code 3443 gets its lift of -0.13 and 3198 its pitch of -kHalfPi;
    // after the wide row both would get zeros.
    static constexpr Row kRows[] = {
        {419, 420, 0.0f, 0.0f},       {747, 747, 0.0f, 0.0f},     {1701, 1712, -kHalfPi, 0.0f},
        {1727, 1727, 0.0f, 0.0f},     {1733, 1736, 0.0f, 0.0f},   {1752, 1752, 0.0f, 0.1f},
        {1760, 1763, 0.0f, 0.1f},     {1744, 1751, 0.0f, 0.3f},   {2300, 2329, 0.0f, 0.3f},
        {2330, 2449, 0.0f, 0.0f},     {2960, 2999, 0.0f, 0.0f},   {5110, 5133, -kHalfPi, 0.0f},
        {3443, 3444, 0.0f, -0.13f},   {5135, 5135, 0.0f, -0.13f}, {3197, 3199, -kHalfPi, 0.0f},
        {3140, 3550, 0.0f, 0.0f},     {3980, 3999, 0.0f, 0.0f},   {4013, 4013, -kHalfPi, 0.0f},
        {4106, 4109, 0.0f, 0.0f},     {5338, 5338, 0.0f, -0.15f}, {5134, 5134, 0.0f, -0.1f},
        {5137, 5137, -kHalfPi, 0.0f},
    };
    if (nMeshNumber == 45) {
        pose.fPitch = 0.0f;
    } else {
        for (const Row& r : kRows) {
            if (In(nCode, r.nLow, r.nHigh)) {
                pose.fPitch = r.fPitch;
                pose.fLift = r.fLift;
                break;
            }
        }
    }
    if (nType == 405 || nType == 1607) {
        pose.fPitch = 0.0f;
    }
    return pose;
}

ItemGlowPass ChooseItemGlowPass(int32_t nGlowVariant, int32_t nRefineLevel, bool bPlain, bool bLegacyNvidia) {
    static constexpr int32_t kScrollBases[4] = {153, 166, 246, 260};
    // Indexed by the variant minus 116. The last two bases, 425 and 392, leave the steps of 13
    // that the others follow, so the table cannot be replaced by a formula.
    static constexpr int32_t kRefineBases[10] = {275, 288, 301, 314, 327, 340, 353, 366, 425, 392};
    ItemGlowPass pass;
    if (nGlowVariant == 4) {
        pass.nTexture = 179 + nRefineLevel;
        pass.nStage0Op = bPlain ? D3DTOP_MODULATE : D3DTOP_MODULATE2X;
        pass.nStage1Op = D3DTOP_MODULATE;
    } else if (In(nGlowVariant, 5, 8)) {
        pass.nTexture = kScrollBases[nGlowVariant - 5] + nRefineLevel;
        pass.nStage0Op = D3DTOP_MODULATE;
        pass.nStage1Op = bPlain ? D3DTOP_ADD : D3DTOP_ADDSMOOTH;
    } else if (In(nGlowVariant, 9, 12)) {
        // Variants 9 to 12 share the textures of 5 to 8 and differ in stage 0: at level 10 both 5
        // and 9 use texture 163, but 9 doubles the product unless rendering is plain.
        pass.nTexture = kScrollBases[nGlowVariant - 9] + nRefineLevel;
        pass.nStage0Op = bPlain ? D3DTOP_MODULATE : D3DTOP_MODULATE2X;
        pass.nStage1Op = bPlain ? D3DTOP_ADD : D3DTOP_ADDSMOOTH;
    } else if (In(nGlowVariant, 116, 125) && nRefineLevel > 0) {
        // These series start at level 1, hence the minus one: variant 117 at level 5 gives 288 + 5
        // - 1 = 292.
        pass.nTexture = kRefineBases[nGlowVariant - 116] + nRefineLevel - 1;
        const bool bSimple = bPlain || bLegacyNvidia;
        pass.nStage0Op = bSimple ? D3DTOP_MODULATE : D3DTOP_DOTPRODUCT3;
        pass.bDotProduct = !bSimple;
        pass.nStage1Op = bSimple               ? D3DTOP_ADD
                         : nGlowVariant == 120 ? D3DTOP_MODULATE
                         : nGlowVariant == 119 ? D3DTOP_ADDSIGNED
                                               : D3DTOP_MODULATE4X;
    } else {
        pass.nTexture = 233 + nRefineLevel;
        pass.nStage0Op = bPlain || nRefineLevel < 7 ? D3DTOP_MODULATE : D3DTOP_MODULATE2X;
        pass.nStage1Op = bPlain ? D3DTOP_ADD : D3DTOP_ADDSMOOTH;
    }
    return pass;
}

int KXItem::FrameUpdate(uint32_t) {
    if (m_Item.m_nItemCode == 0) {
        return 1;
    }
    if (KXItemEmblemPanel* pPanel = m_pEmblemPanel.Get()) {
        pPanel->SetVisible(0);
    }
    if (KXItemLabel* pLabel = m_pNameLabel.Get()) {
        pLabel->SetVisible(0);
    }
    KXScene* pScene = GetCurrentKXScene();
    if (const KXObject* pFocus = FocusObject()) {
        // The focus is cut to its cell first, so the limits move in whole steps: a focus at x
        // 100.7 counts as 100 and keeps items from 82 to 118, both ends included.
        const float fCellX = float(Trunc(pFocus->m_fX));
        const float fCellZ = float(Trunc(pFocus->m_fZ));
        if (m_fX < fCellX - 18.0f || m_fX > fCellX + 18.0f || m_fZ < fCellZ - 18.0f || m_fZ > fCellZ + 18.0f) {
            if (pScene != nullptr && pScene->m_pPickedGroundItem == this) {
                pScene->m_pPickedGroundItem = nullptr;
            }
            if (m_nType != 405 && m_nType != 1607 && !In(m_nType, 2723, 2727) && g_pObjectManager != nullptr) {
                // Marked and not deleted, because this method goes on using its members below.
                g_pObjectManager->MarkDead(this);
            }
        }
    }
    if (m_bInView == 1) {
        UpdateLabel();
        const D3DXCOLOR c = pScene != nullptr ? pScene->GetGroundColor(m_fX, m_fZ) : D3DXCOLOR{1.0f, 1.0f, 1.0f, 1.0f};
        std::memset(&m_Material, 0, sizeof(m_Material));
        const int32_t nCode = m_Item.m_nItemCode;
        // Asked every frame: it also keeps the scene's hovered item.
        if (HitTest() == 1 && !In(nCode, 3145, 3149)) {
            m_Material.Emissive = {1.0f, 1.0f, 1.0f, 0.0f};
        } else {
            // As a ground channel goes from 0 to 1, kinds 1 to 3 run from 0.7 to 0.9 and the rest
            // from 0.3 to 0.6, so an item does not go black on dark ground.
            const bool bBright = m_nItemKind == 1 || m_nItemKind == 2 || m_nItemKind == 3;
            const float fScale = bBright ? 0.2f : 0.3f;
            const float fBase = bBright ? 0.7f : 0.3f;
            m_Material.Emissive = {c.r * fScale + fBase, c.g * fScale + fBase, c.b * fScale + fBase, 0.0f};
            if (nCode == kSparkleItemCode) {
                m_Material.Emissive = {c.r * 0.4f + 0.6f, c.g * 0.4f + 0.6f, c.b * 0.4f + 0.6f, 0.0f};
            }
        }
        m_Material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
        m_Material.Diffuse = {c.r, c.g, c.b, c.a};
        m_Material.Specular = m_Material.Diffuse;
        m_Material.Power = 0.0f;
    }
    return 1;
}

void KXItem::UpdateLabel() {
    KXItemLabel* pLabel = m_pNameLabel.Get();
    if (pLabel == nullptr) {
        return;
    }
    KXItemEmblemPanel* pPanel = m_pEmblemPanel.Get();
    if (pPanel != nullptr) {
        pPanel->SetVisible(pLabel->IsVisible() != 0 && pPanel->m_Sprite.m_nGuildMark != kNoGuildMark ? 1 : 0);
    }
    // Undoes the white given below for hover with Ctrl, which would otherwise stay after the mouse
    // has left.
    pLabel->SetTextColor(m_dwNameColour);
    const bool bCtrl = g_pEventTranslator != nullptr && g_pEventTranslator->m_nCtrlHeld == 1;
    const KXScene* pScene = GetCurrentKXScene();
    // Reads the scene's pick and not m_bHovered, because an item can be hit while another one
    // holds the pick. FrameUpdate calls HitTest after this, so a pick this item makes there shows
    // in its next update.
    const bool bHovered = pScene != nullptr && pScene->m_pPickedGroundItem == this;
    const RenderDevice* pRender = g_pRenderDevice;
    bool bShown = false;
    if ((bHovered || bCtrl) && pRender != nullptr) {
        if (bHovered && bCtrl) {
            pLabel->SetTextColor(0xffffffffu);
        }
        D3DXMATRIX m;
        D3DXMatrixMultiply(&m, &pRender->m_matView, &pRender->m_matProjection);
        const D3DXVECTOR3 v{m_fX, m_fHeight + 0.3f, m_fZ};
        D3DXVECTOR3 p;
        D3DXVec3TransformCoord(&p, &v, &m);
        // A point behind the camera can still project to an x and y on the screen, so the depth
        // has to be tested as well as the bounds below.
        if (p.z >= 0.0f && p.z < 1.0f) {
            const float fWidth = float(pRender->m_uRenderWidth) - float(pRender->m_nViewRightMargin);
            const float fHeight = float(pRender->m_uRenderHeight) - float(pRender->m_uViewportOffsetY);
            // Maps -1 to 1 onto pixels, with y turned over because screen rows grow downwards. In
            // an area of 1024 by 768, (0, 0.5) becomes 512 and 192.
            const int32_t sx = Trunc((p.x + 1.0f) * fWidth / 2.0f);
            const int32_t sy = Trunc((1.0f - p.y) * fHeight / 2.0f);
            if (sx > 0 && float(sx) < fWidth && sy > 0 && float(sy) < fHeight) {
                bShown = true;
                pLabel->SetVisible(1);
                // 64 is half the width of 128 that SetItem gives the label, which centres it: a
                // point at 512 puts the left edge at 448.
                pLabel->SetXY(float(sx - 64), float(sy));
                if (pPanel != nullptr) {
                    pPanel->SetXY(pLabel->m_fX + 10.0f, pLabel->m_fY + 3.0f);
                    pPanel->SetVisible(1);
                }
            }
        }
    }
    if (!bShown) {
        pLabel->SetVisible(0);
    }
    if (m_Emblem.m_nGuildIndex == -1 && pPanel != nullptr) {
        pPanel->SetVisible(0);
    }
}

int32_t KXItem::HitTest() {
    if (m_Item.m_nItemCode == 0 || m_nType == 405 || g_pRenderDevice == nullptr) {
        m_bHovered = 0;
        return 0;
    }
    KXScene* pScene = GetCurrentKXScene();
    // Read before the test so that the first item hit keeps the pick and later ones cannot take
    // it; the hit distance plays no part. While m_pMyHuman is null, each hit takes over.
    const bool bWasFree = pScene == nullptr || pScene->m_pPickedGroundItem == nullptr;
    D3DXVECTOR3 vOrigin, vDirection;
    g_pRenderDevice->GetPickRay(&vOrigin, &vDirection);
    float w = m_nType == 1607 ? 1.0f : 0.6f;
    float h = 0.7f;
    if (In(m_Item.m_nItemCode, 3145, 3149)) {
        w = h = 3.0f;
    }
    auto Quad = [&](const D3DXVECTOR3& A, const D3DXVECTOR3& B, const D3DXVECTOR3& C, const D3DXVECTOR3& D) {
        float u = 0.0f, v = 0.0f, d = 0.0f;
        return D3DXIntersectTri(&A, &C, &B, &vOrigin, &vDirection, &u, &v, &d) != 0 ||
               D3DXIntersectTri(&C, &D, &B, &vOrigin, &vDirection, &u, &v, &d) != 0;
    };
    const float x = m_fX, y = m_fHeight, z = m_fZ;
    bool bHit = Quad({x - w, y + h, z}, {x + w, y + h, z}, {x - w, y, z}, {x + w, y, z});
    if (!bHit) {
        // Seen edge-on, the first quad gives the ray next to nothing to hit; this one stands at a
        // right angle to it and covers that view.
        bHit = Quad({x, y + h, z - w}, {x, y + h, z + w}, {x, y, z - w}, {x, y, z + w});
    }
    if (bHit && pScene != nullptr && (pScene->m_pMyHuman == nullptr || bWasFree)) {
        pScene->m_pPickedGroundItem = this;
    }
    m_bHovered = bHit ? 1 : 0;
    return m_bHovered;
}

int KXItem::Draw() {
    const int32_t nCode = m_Item.m_nItemCode;
    if (m_nType == -1 || nCode == 0 || KXObject::UpdateVisibility() != 1) {
        return 1;
    }
    RenderDevice* pRender = g_pRenderDevice;
    if (pRender == nullptr || pRender->m_pDevice == nullptr) {
        return 1;
    }
    const ItemDef& rDef = GetItemDef(nCode);
    const int32_t nMeshNumber = rDef.m_nMeshNumber;
    if (In(nMeshNumber, 737, 739)) {
        DrawBanner(nMeshNumber);
        return 1;
    }
    if (m_sRefineLevel > 0) {
        // White diffuse becomes about 0.5, 0.42, 0.36, a dim warm tone. The division is done in
        // place and relies on FrameUpdate having written a fresh material; a second draw without
        // one would divide again.
        m_Material.Diffuse.r /= 2.0f;
        m_Material.Diffuse.g /= 2.4f;
        m_Material.Diffuse.b /= 2.8f;
        m_Material.Specular = m_Material.Diffuse;
    }
    pRender->m_pDevice->SetMaterial(&m_Material);

    KXMesh* pMesh = GetManagedMesh(m_nType, 0, kObjectMeshKeepMs);
    bool bFallback = false;
    if (pMesh == nullptr || pMesh->m_pVertexBuffer == nullptr) {
        // Also taken when the mesh exists but has no vertex buffer. The item's texture number and
        // pitch belong to its own mesh, so both are replaced below.
        pMesh = GetManagedMesh(kItemFallbackMesh, 0, kObjectMeshKeepMs);
        bFallback = true;
    }
    if (pMesh == nullptr) {
        return 1;
    }
    ItemPose pose = ChooseItemPose(nCode, nMeshNumber, m_nItemKind, GetItemAbility(m_Item, 38), m_nType);
    int32_t t = rDef.m_nTextureNumber;
    if (bFallback) {
        t = 0;
        pose.fPitch = kHalfPi;
    } else if (nMeshNumber == 27) {
        // Closes the gaps in the numbering for mesh 27: 6 to 9, 11 to 17, 19, 21 and 22 become the
        // unbroken run 5 to 18. So 11 gives 9 and 22 gives 18.
        if (In(t, 6, 9)) {
            t -= 1;
        } else if (In(t, 11, 17)) {
            t -= 2;
        } else if (t == 19) {
            t -= 3;
        } else if (t == 21 || t == 22) {
            t -= 4;
        }
    }
    const float fY = m_fHeight + pose.fLift;
    if (m_sRefineLevel == 0 && !In(m_sGlowVariant, 4, 8)) {
        pRender->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        pMesh->RenderAt(m_fX, fY, m_fZ, m_fYaw, pose.fPitch, 0.0f, 0, nCode == 169 ? -4 : t);
        return 1;
    }
    const ItemGlowPass pass =
        ChooseItemGlowPass(m_sGlowVariant, m_sRefineLevel, IsPlain(*pRender), pRender->m_nOldNvidiaAdapter != 0);
    IDirect3DTexture9* pTexture =
        g_pTextureManager != nullptr ? g_pTextureManager->GetEffectTexture(pass.nTexture, 5000) : nullptr;
    pRender->SetTexture(1, pTexture);
    pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    pRender->SetTextureStageState(0, D3DTSS_COLOROP, pass.nStage0Op);
    if (pass.bDotProduct) {
        pRender->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    }
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, pass.nStage1Op);
    pRender->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    pRender->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    pMesh->RenderAt(m_fX, fY, m_fZ, m_fYaw, pose.fPitch, 0.0f, 1, t);
    if (pass.bDotProduct) {
        pRender->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    }
    // Stage states stay on the device after the draw, so without these resets the next mesh could
    // be drawn with this item's glow.
    pRender->SetTexture(1, nullptr);
    pRender->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    pRender->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    pRender->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    return 1;
}

// Needs a render device and a mesh number from 737 to 739, which also picks the colour; Draw
// checks both before the call.
void KXItem::DrawBanner(int32_t nMesh) {
    RenderDevice* pRender = g_pRenderDevice;
    pRender->SetRenderState(D3DRS_LIGHTING, 0);
    pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    KXMesh* pMesh = GetManagedMesh(nMesh, 1, kObjectMeshKeepMs);
    if (pMesh != nullptr) {
        static constexpr uint32_t kColours[3] = {0xffff4400u, 0xff3366ffu, 0xff00ff00u};
        // Only the stored coloured format has the colour word after the position; the mesh loader widens
        // every other format, where the same bytes hold something else.
        if (pMesh->m_pVertexBuffer != nullptr && pMesh->m_dwFVF == kFvfColoredMesh &&
            pMesh->m_dwVertexSize == sizeof(MeshVertex)) {
            void* pData = nullptr;
            const UINT uSize = pMesh->m_pVertexBuffer->Size();
            if (pMesh->m_pVertexBuffer->Lock(0, uSize, &pData, 0) == D3D_OK && pData != nullptr) {
                auto* pVertices = static_cast<uint8_t*>(pData);
                const uint32_t dwColour = kColours[nMesh - 737];
                // Stops before an incomplete vertex at the end, so no write passes the locked
                // size.
                for (UINT uOffset = 0; uOffset + sizeof(MeshVertex) <= uSize; uOffset += sizeof(MeshVertex)) {
                    std::memcpy(pVertices + uOffset + offsetof(MeshVertex, dwColor), &dwColour, sizeof(dwColour));
                }
                pMesh->m_pVertexBuffer->Unlock();
            }
        }
        if (pMesh->m_dwAttributeCount > 0) {
            pMesh->m_aTextureIndex[0] = 204;
        }
        pMesh->RenderAt(m_fX, m_fHeight, m_fZ, m_fYaw, 0.0f, 0.0f, 0, 0);
    }
    // Stands outside the mesh test, so lighting comes back on even when there was no mesh to draw.
    pRender->SetRenderState(D3DRS_LIGHTING, 1);
}
