// The frame tree of a skinned model: order, lookup, bone binding, the matrix pass with the anchor points
// and attachment matrix per model type, and the drawing pass with the hand grips.
#include "models/skeleton_frame.h"

#include <cmath>
#include <iterator>

#include "characters/kx_human.h"
#include "effects/weapon_effects.h"
#include "models/model_device.h"
#include "models/model_kind_tables.h"
#include "models/skin_mesh.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "world/kx_object.h"

using namespace plat;

// Keeps a model's frames as a tree of first-child and next-sibling links and walks it recursively
// to find, bind, pose and draw. Binding stores the address of a frame's combined matrix in each
// palette slot, so a later UpdateMatrices moves the meshes without another binding, and the frames
// must stay alive while those meshes are used. During the matrix pass each frame compares its own
// id with the rules of its model type and writes anchor points into the owner object and the
// attachment matrix into the model. DrawMeshes relies on these results, so the matrix pass has to
// come first.
const ExtraMountModel g_aExtraMountModels[10] = {
    {88, 8, 0.18f, 1, 1}, {89, 4, 0.25f, 1, 0}, {90, 4, 0.25f, 1, 0}, {91, 4, 0.18f, 1, 1}, {92, 4, 0.25f, 0, 0},
    {93, 3, 0.25f, 1, 0}, {94, 4, 0.25f, 1, 0}, {95, 2, 0.25f, 1, 0}, {96, 3, 0.18f, 1, 1}, {97, 4, 0.25f, 1, 0},
};

// Returns a pointer into the static table, or null when the type is no extra mount.
// ApplyAnchorRules uses the null result as its test, so a new type needs both a row and a wider
// range check here.
const ExtraMountModel* FindAttachmentTilt(int32_t nModelType) {
    if (nModelType < 88 || nModelType > 97) {
        return nullptr;
    }
    for (const ExtraMountModel& rRow : g_aExtraMountModels) {
        if (rRow.m_nModelType == nModelType) {
            return &rRow;
        }
    }
    return nullptr;
}

// Both matrices start as identity because D3DXMATRIX does not initialise itself; a frame used
// before the first matrix pass then has a defined pose.
SkeletonFrame::SkeletonFrame(int32_t nId) : m_nId(nId) {
    D3DXMatrixIdentity(&m_matLocal);
    D3DXMatrixIdentity(&m_matCombined);
}

SkeletonFrame::~SkeletonFrame() {
    delete m_pMesh;
}

// Adding A, B and C in that order gives the list A, C, B.
void SkeletonFrame::AddChild(SkeletonFrame* pChild) {
    if (m_pFirstChild == nullptr) {
        m_pFirstChild = pChild;
        return;
    }
    // The new child must take over the rest of the list first. With the two assignments swapped it
    // would point at itself, and the walks over siblings would never end.
    pChild->m_pNextSibling = m_pFirstChild->m_pNextSibling;
    m_pFirstChild->m_pNextSibling = pChild;
}

// The search runs on into this frame's own siblings, so only a call on the root covers the whole
// tree, and a call on an inner frame can return a frame outside its subtree. With duplicate ids
// the first in pre-order wins; null means not found.
SkeletonFrame* SkeletonFrame::FindById(int32_t nId) {
    if (m_nId == nId) {
        return this;
    }
    if (m_pFirstChild != nullptr) {
        if (SkeletonFrame* p = m_pFirstChild->FindById(nId)) {
            return p;
        }
    }
    return m_pNextSibling != nullptr ? m_pNextSibling->FindById(nId) : nullptr;
}

// The pointers are cleared after the delete, so the destructor and a second call find nothing left
// to free. Siblings are included: calling this on an inner frame also strips the frames after it
// in the list.
int32_t SkeletonFrame::ReleaseMeshes() {
    delete m_pMesh;
    m_pMesh = nullptr;
    if (m_pFirstChild != nullptr) {
        m_pFirstChild->ReleaseMeshes();
    }
    if (m_pNextSibling != nullptr) {
        m_pNextSibling->ReleaseMeshes();
    }
    return 0;
}

// pRoot is passed down unchanged because a mesh can be deformed by bones from anywhere in the
// tree, not just from below the frame it hangs on.
void SkeletonFrame::BindMeshBones(SkeletonFrame* pRoot) {
    if (m_pMesh != nullptr && m_pMesh->m_pBoneIds != nullptr) {
        // m_apBoneMatrices has room for 128 pointers, so a larger count is cut to that.
        const uint32_t uCount =
            m_pMesh->m_nPaletteCount < kMaxPaletteBones ? m_pMesh->m_nPaletteCount : kMaxPaletteBones;
        for (uint32_t i = 0; i < uCount; ++i) {
            // A bone id without a frame leaves the slot as it was, which is null on a mesh that
            // was never bound.
            if (SkeletonFrame* p = pRoot->FindById(int32_t(m_pMesh->m_pBoneIds[i]))) {
                m_pMesh->m_apBoneMatrices[i] = &p->m_matCombined;
            }
        }
    }
    if (m_pFirstChild != nullptr) {
        m_pFirstChild->BindMeshBones(pRoot);
    }
    if (m_pNextSibling != nullptr) {
        m_pNextSibling->BindMeshBones(pRoot);
    }
}

void SkeletonFrame::UpdateMatrices(const D3DXMATRIX& rParent) {
    // Vectors are rows here, so the local transform stands on the left and is applied before the
    // parent's.
    m_matCombined = m_matLocal * rParent;
    // ApplyAnchorRules dereferences the model and its owner without a test of its own, so both are
    // checked here.
    if (m_pModel != nullptr && m_pModel->m_pOwnerObject != nullptr) {
        ApplyAnchorRules();
    }
    // A degenerate matrix (also NaN) keeps the subtree's old pose.
    if (m_pFirstChild != nullptr && m_matCombined._11 >= -1000.0f && m_matCombined._11 <= 1000.0f) {
        m_pFirstChild->UpdateMatrices(m_matCombined);
    }
    if (m_pNextSibling != nullptr) {
        // Siblings share this frame's parent, so they get rParent and not the combined matrix.
        // They are updated even when the children were skipped.
        m_pNextSibling->UpdateMatrices(rParent);
    }
}

namespace {

// Treats the input as a point, so the matrix's translation counts: (0, 0, 0) comes out as _41,
// _42, _43, the bone's own position.
Vector3 Transformed(const D3DXMATRIX& M, float x, float y, float z) {
    D3DXVECTOR3 v(x, y, z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &M);
    return Vector3{out.x, out.y, out.z};
}

// The offset is in the bone's local space and nSlot indexes the owner's m_aAnchors. One bone may
// fill several slots, as bone 7 does for slots 8 and 9 in k20.
struct AnchorPoint {
    int32_t nBone;
    int32_t nSlot;
    float x, y, z;
};

// The type range includes both ends. A row without points has a null pointer and must have a count
// of 0, since the loop trusts uCount.
struct AnchorRule {
    int32_t nFirstType, nLastType;
    const AnchorPoint* pPoints;
    size_t uCount;
    int32_t nAttachBone; // -1: none
};

#define QEL_POINTS(name, ...) const AnchorPoint name[] = {__VA_ARGS__};
// Read {8, 0, 0, 0.2f, 0} as bone 8, slot 0, offset 0.2 along the bone's local y axis.
QEL_POINTS(k2, {8, 0, 0, 0.2f, 0}, {27, 1, 0, 0, 0}, {32, 2, 0, 0, 0})
QEL_POINTS(k4, {8, 0, -0.5f, 0, 0}, {25, 1, 0, 0, 0}, {31, 2, 0, 0, 0})
QEL_POINTS(k6, {18, 0, 0, 0.5f, 0.5f})
QEL_POINTS(k7, {6, 0, 0, 0, 0}, {7, 1, 0, 0, 0}, {12, 2, 0, 0, 0}, {18, 3, 0, 0, 0}, {23, 4, 0, 0, 0}, {28, 5, 0, 0, 0})
QEL_POINTS(k8, {33, 0, 0, 0, 0}, {34, 1, 0, 0, 0}, {35, 2, 0, 0, 0}, {40, 3, 0, 0, 0}, {41, 4, 0, 0, 0},
           {42, 5, 0, 0, 0}, {5, 6, 0, 0, 0})
QEL_POINTS(k20, {8, 0, 0, 0, 0}, {9, 1, 0, 0, 0}, {13, 2, 0, 0, 0}, {16, 3, 0, 0, 0}, {11, 4, 0, 0, 0},
           {18, 5, 0, 0, 0}, {24, 6, 0, 0, 0}, {31, 7, 0, 0, 0}, {7, 8, 0.05f, 0.37f, 0.1f},
           {7, 9, 0.05f, 0.37f, -0.1f})
QEL_POINTS(k22, {25, 0, 0, 0, 0})
QEL_POINTS(k25, {6, 0, 0, 0, 0})
QEL_POINTS(k26, {14, 0, 0.25f, 0.15f, 0}, {22, 1, 0.25f, 0.15f, 0})
QEL_POINTS(k28, {10, 0, 0, 0, 0})
QEL_POINTS(k29, {8, 0, 0, 0, 0})
QEL_POINTS(k31, {14, 0, 0.3f, 0.1f, 0}, {19, 1, 0.3f, 0.1f, 0}, {24, 2, 0.3f, 0.1f, 0}, {29, 3, 0.3f, 0.1f, 0},
           {10, 4, -0.5f, -0.25f, 0.1f})
QEL_POINTS(k38, {33, 0, 0, 0, 0}, {16, 1, 0, 0, 0}, {11, 2, 0, 0, 0}, {21, 3, 0, 0, 0}, {26, 4, 0, 0, 0},
           {5, 5, 0, 0, 0}, {2, 6, 0, 0, 0})
QEL_POINTS(k41, {4, 0, 0, 0, -0.4f}, {9, 1, 0, 0, -0.4f}, {12, 2, 0, 0, -0.4f})
QEL_POINTS(k45, {8, 8, -0.5f, 0, 0.05f}, {14, 9, -0.1f, 0, -0.1f}, {20, 10, -0.1f, 0, -0.1f})
QEL_POINTS(k46, {8, 8, 0.11f, 0.059f, 0.15f}, {8, 9, 0.11f, -0.029f, 0.15f}, {9, 10, -0.11f, 0.02f, -0.15f})
#undef QEL_POINTS

// Types whose rules are plain points and one attachment bone (the others are handled in code).
const AnchorRule g_aAnchorRules[] = {
    {2, 2, k2, std::size(k2), 7},      {3, 3, nullptr, 0, 9},
    {4, 4, k4, std::size(k4), 7},      {6, 6, k6, std::size(k6), -1},
    {7, 7, k7, std::size(k7), -1},     {8, 8, k8, std::size(k8), 16},
    {22, 22, k22, std::size(k22), -1}, {25, 25, k25, std::size(k25), 3},
    {26, 26, k26, std::size(k26), -1}, {28, 28, k28, std::size(k28), 3},
    {30, 30, nullptr, 0, 4},           {31, 31, k31, std::size(k31), 4},
    {39, 39, nullptr, 0, 7},           {40, 40, nullptr, 0, 15},
    {41, 41, k41, std::size(k41), -1}, {45, 45, k45, std::size(k45), -1},
    {46, 46, k46, std::size(k46), -1}, {59, 59, nullptr, 0, 29},
};

} // namespace

// Runs once for each frame in the matrix pass, and a frame publishes only what its own id matches.
// The switch comes first, then the two ranges of types that report bone positions, then the table;
// a type found in none of them publishes nothing. Anchors whose bone does not occur in the tree
// keep their former values.
void SkeletonFrame::ApplyAnchorRules() {
    SkinnedModel& rModel = *m_pModel;
    KXObject& rOwner = *rModel.m_pOwnerObject;
    const int32_t nType = rModel.m_nModelType;
    const D3DXMATRIX& M = m_matCombined;
    auto Anchor = [&](int32_t nSlot, float x, float y, float z) { rOwner.m_aAnchors[nSlot] = Transformed(M, x, y, z); };
    auto Attach = [&](int32_t nBone) {
        if (m_nId == nBone) {
            rModel.m_matAttach = M;
        }
    };
    // Rows of the attachment matrix taken in another order, with signs; r is 0..3, negative ones flip.
    auto AttachRows = [&](int32_t nBone, int r0, int r1, int r2, float s0, float s1, float s2) {
        if (m_nId != nBone) {
            return;
        }
        const int aRows[3] = {r0, r1, r2};
        const float aSigns[3] = {s0, s1, s2};
        // Starting from a copy keeps row 3, the translation, since the loop replaces only the
        // three axis rows.
        D3DXMATRIX out = M;
        for (int i = 0; i < 3; ++i) {
            for (int c = 0; c < 4; ++c) {
                out.m[i][c] = aSigns[i] * M.m[aRows[i]][c];
            }
        }
        rModel.m_matAttach = out;
    };
    // The range test must come before the table access, as the model type is used directly as the
    // row index.
    const bool bHand0 = nType >= 0 && nType < 256 && m_nId == g_aHandFrameIds[nType][0];
    const bool bHand1 = nType >= 0 && nType < 256 && m_nId == g_aHandFrameIds[nType][1];

    switch (nType) {
    case 0:
    case 1:
    case 54:
    case 56:
    case 57: {
        const bool bHuman = nType <= 1;
        if (m_nId == 8) {
            Anchor(0, 0.4f, 0.2f, 0.0f);
            Anchor(8, 0.16f, bHuman ? 0.079f : 0.08f, 0.035f);
            Anchor(9, 0.16f, bHuman ? 0.079f : 0.08f, -0.035f);
            if (bHuman) {
                Anchor(10, 0.07f, 0.1f, 0.0f);
            } else {
                // The types 54, 56 and 57 do not fill slot 10; the same point goes into separate
                // owner fields instead. The integer casts drop the fraction towards zero, so 12.9
                // becomes 12 and -12.9 becomes -12.
                const Vector3 v = Transformed(M, 0.07f, 0.1f, 0.0f);
                rOwner.m_fAnchorValue = v.x;
                rOwner.m_nAnchorX = int32_t(v.x);
                rOwner.m_nAnchorZ = int32_t(v.z);
            }
        }
        if (m_nId == 7) {
            Anchor(1, 0, 0, 0);
        }
        // Types 54, 56 and 57 have 0 in both table columns, so there frame 0 fills slot 6 and the
        // else leaves slot 7 alone.
        if (bHand0) {
            Anchor(6, 0, 0, 0);
        } else if (bHand1) {
            Anchor(7, 0, 0, 0);
        }
        if (m_nId == 29) {
            Anchor(2, 0, 0, 0);
        }
        if (m_nId == 34) {
            Anchor(3, 0, 0, 0);
        }
        Attach(6);
        return;
    }
    case 20:
        for (const AnchorPoint& r : k20) {
            if (m_nId == r.nBone) {
                Anchor(r.nSlot, r.x, r.y, r.z);
            }
        }
        // The attachment bone depends on the mesh worn as part 0: frame 3 for mesh 7, frame 4 for
        // the others.
        Attach(rModel.m_aParts[0].m_wMesh == 7 ? 3 : 4);
        return;
    case 29:
        if (m_nId == 8) {
            Anchor(0, 0, 0, 0);
        }
        // Both frames write the same matrix, so if the tree has both, the one visited later in the
        // pass decides.
        Attach(7);
        Attach(5);
        return;
    case 38: {
        const KXHuman* pHuman = dynamic_cast<const KXHuman*>(&rOwner);
        // The owner itself must be a character of type 38 for the anchors to be written; the
        // attachment matrix below is set for any owner.
        if (pHuman != nullptr && pHuman->m_nModelType == 38) {
            for (const AnchorPoint& r : k38) {
                if (m_nId == r.nBone) {
                    Anchor(r.nSlot, r.x, r.y, r.z);
                }
            }
        }
        Attach(3);
        return;
    }
    case 48:
        // On frame 1 the result's row 0 is M's row 1, row 1 is M's row 2 negated, and row 2 is M's
        // row 0.
        AttachRows(1, 1, 2, 0, 1.0f, -1.0f, 1.0f);
        return;
    case 49:
    case 52:
        AttachRows(3, 0, 2, 1, -1.0f, -1.0f, 1.0f);
        return;
    case 50:
        AttachRows(2, 0, 2, 1, -1.0f, -1.0f, 1.0f);
        return;
    case 51:
        AttachRows(4, 0, 2, 1, 1.0f, 1.0f, 1.0f);
        return;
    default:
        break;
    }
    if (const ExtraMountModel* pRow = FindAttachmentTilt(nType)) {
        // Each frame of these types reports its position, the translation row of its matrix, but
        // only the saddle frame sets the attachment matrix. For type 88 that is frame 8.
        StoreFx3DBonePosition(&rOwner, m_nId, M._41, M._42, M._43);
        Attach(pRow->m_nSaddleFrame);
        return;
    }
    if (nType >= 237 && nType <= 246) {
        StoreFx3DBonePosition(&rOwner, m_nId, M._41, M._42, M._43);
        return;
    }
    for (const AnchorRule& rRule : g_aAnchorRules) {
        if (nType < rRule.nFirstType || nType > rRule.nLastType) {
            continue;
        }
        // For type 7, frame 18 matches the fourth point and fills slot 3; the row's -1 then leaves
        // the attachment matrix untouched.
        for (size_t i = 0; i < rRule.uCount; ++i) {
            const AnchorPoint& r = rRule.pPoints[i];
            if (m_nId == r.nBone) {
                Anchor(r.nSlot, r.x, r.y, r.z);
            }
        }
        if (rRule.nAttachBone >= 0) {
            Attach(rRule.nAttachBone);
        }
        return;
    }
}

// Siblings are drawn before children, unlike in the other walks, so draw order differs from id
// lookup order. The result is 1 whatever the meshes return.
int32_t SkeletonFrame::DrawMeshes() {
    if (m_pMesh != nullptr) {
        DrawOwnMesh();
    }
    if (m_pNextSibling != nullptr) {
        m_pNextSibling->DrawMeshes();
    }
    if (m_pFirstChild != nullptr) {
        m_pFirstChild->DrawMeshes();
    }
    return 1;
}

// Needs a non-null m_pMesh, which DrawMeshes checks. It works on a copy of the combined matrix, so
// a grip normally changes only this draw.
void SkeletonFrame::DrawOwnMesh() {
    constexpr float kPi = 3.14159265358979f;
    SkinnedModel* pModel = m_pModel;
    D3DXMATRIX M = m_matCombined;
    Device9* pDevice = ModelDevice();
    RenderDevice* pRender = ModelRenderDevice();
    if (pModel == nullptr) {
        if (pDevice != nullptr) {
            pDevice->SetTransform(D3DTS_WORLD, &M);
        }
        m_pMesh->Render(0);
        return;
    }
    const int32_t nType = pModel->m_nModelType;
    const bool bTypeOk = nType >= 0 && nType < 256;
    // Only types 0 to 18 get a grip, the same limit AttachWeaponTrails uses for making trails.
    if (bTypeOk && nType < 19) {
        const float g = pModel->m_fGripOffset;
        for (int h = 0; h < 2; ++h) {
            if (m_nId != g_aHandFrameIds[nType][h]) {
                continue;
            }
            D3DXMATRIX T, R;
            // A reversed grip is tested first and so overrides the special cases by hand and type
            // below.
            if (pModel->m_abReverseGrip[h] == 1) {
                D3DXMatrixTranslation(&T, -g, 0.01f, 0.0f);
                D3DXMatrixRotationYawPitchRoll(&R, 0.0f, 0.0f, kPi);
            } else if (h == 0) {
                const int nWeapon = pModel->m_aParts[7].m_wMesh;
                // Part 7 decides the shift of hand 0: with a mesh from 1701 to 1800 the y offset
                // becomes 0.01 - 0.05 = -0.04.
                const float d = (nWeapon >= 1701 && nWeapon <= 1800) ? -0.05f : 0.0f;
                D3DXMatrixTranslation(&T, -g, 0.01f + d, 0.0f);
                D3DXMatrixRotationYawPitchRoll(&R, kPi, 0.0f, 0.0f);
            } else if (nType == 6) {
                D3DXMatrixTranslation(&T, -0.5f * g, -0.01f, 0.0f);
                // The yaw is -20 degrees in radians; type 1 below uses -15 degrees of yaw and -10
                // of pitch.
                D3DXMatrixRotationYawPitchRoll(&R, -0.3490659f, 0.0f, kPi);
            } else if (nType == 9) {
                D3DXMatrixTranslation(&T, -1.6f * g, 0.03f, 0.0f);
                D3DXMatrixRotationYawPitchRoll(&R, 0.0f, 0.0f, kPi);
            } else if (nType == 1) {
                D3DXMatrixTranslation(&T, -g, -0.01f, 0.0f);
                D3DXMatrixRotationYawPitchRoll(&R, -0.2617994f, -0.1745329f, kPi);
            } else {
                D3DXMatrixTranslation(&T, -g, -0.01f, 0.0f);
                D3DXMatrixRotationYawPitchRoll(&R, 0.0f, 0.0f, kPi);
            }
            // The offset is applied before the rotation and so is turned by it: with a half turn
            // of roll, (-g, 0.01, 0) ends up at (g, -0.01, 0).
            const D3DXMATRIX G = T * R;
            M = G * m_matCombined;
            UpdateWeaponFx(pModel, h, M);
            if (KXEffectSWSwing* pTrail = pModel->m_apTrails[h]) {
                // With a trail the grip is also written back into the frame, where bound palettes
                // can see it. UpdateMatrices must run before the next draw, or the grip would be
                // applied on top of itself.
                m_matCombined = M;
                pTrail->m_matWorld = M;
                pTrail->m_matHand = T * G;
                if (pModel->m_pRoot != nullptr) {
                    pTrail->m_matRoot = pModel->m_pRoot->m_matLocal;
                }
                pTrail->m_nBone = m_nId;
                if (pModel->m_pOwnerObject != nullptr) {
                    pTrail->m_dwTrailColor = pModel->m_pOwnerObject->m_adwTrailValues[h];
                }
                // The cast yields null for a missing owner as well as for one that is no KXHuman,
                // so no separate null test is needed.
                if (const auto* pOwner = dynamic_cast<const KXHuman*>(pModel->m_pOwnerObject)) {
                    pTrail->m_nMotion = pOwner->m_nMotion;
                }
            }
        }
    }
    const KXHuman* pHuman = dynamic_cast<const KXHuman*>(pModel->m_pOwnerObject);
    const bool bHandMesh = bTypeOk && (int32_t(m_pMesh->m_nParentFrameId) == g_aHandFrameIds[nType][0] ||
                                       int32_t(m_pMesh->m_nParentFrameId) == g_aHandFrameIds[nType][1]);
    if (pHuman != nullptr && (nType == 0 || nType == 1 || nType == 2 || nType == 4) &&
        pHuman->m_byWeaponHighlight == 1 && bHandMesh && pDevice != nullptr && pRender != nullptr) {
        if (pModel->m_bGlowBlend == 1) {
            pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
            pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTCOLOR);
        }
        D3DMATERIAL9 mat{};
        mat.Diffuse = mat.Ambient = mat.Specular = mat.Emissive = D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 0.5f};
        pDevice->SetMaterial(&mat);
        pDevice->SetTransform(D3DTS_WORLD, &M);
        m_pMesh->Render(1);
        pDevice->SetMaterial(&mat);
        // The second draw is slightly larger and surrounds the first: a character scale of 1.0
        // gives 1.05. S stands on the left so that the mesh grows about its own origin before it
        // is placed.
        const float s = pHuman->m_fScale + 0.05f;
        D3DXMATRIX S;
        D3DXMatrixScaling(&S, s, s, s);
        const D3DXMATRIX SM = S * M;
        pDevice->SetTransform(D3DTS_WORLD, &SM);
        m_pMesh->Render(1);
        // Puts back fixed blend factors, not the ones that were set before, so later drawing has
        // to expect ONE and INVSRCALPHA.
        if (pModel->m_bGlowBlend == 1) {
            pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
            pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        }
        return;
    }
    if (pDevice != nullptr) {
        pDevice->SetTransform(D3DTS_WORLD, &M);
    }
    m_pMesh->Render(0);
}
