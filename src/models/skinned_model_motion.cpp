// SkinnedModel: choosing a motion, posing the frames from the game clock (step mixing and the fade after
// a motion change), the weapon trail paths, placing and drawing the model, and the fixed display
// orientation of the preview windows.
#include <cmath>
#include <new>

#include "core/core_rand.h"
#include "core/game_clock.h"
#include "core/new_app.h"
#include "core/object_manager.h"
#include "effects/effect_billboard.h"
#include "effects/weapon_effects.h"
#include "models/model_device.h"
#include "models/model_kind_tables.h"
#include "models/skeleton_defs.h"
#include "models/skin_mesh.h"
#include "models/skinned_model.h"
#include "render/render_device.h"
#include "scenes/scene.h"
#include "world/kx_object.h"

using namespace plat;

namespace {

// Poses and draws an animated model from the game clock. Changing the motion records the pose
// being left, the clock time and where the new motion's key frames begin; the next update turns
// the elapsed time into a key frame and writes a local matrix for each bone into the frame tree.
// Drawing then puts the placement into the root frame and draws the tree, and it refuses to run
// until an update has set a pose. Orientation modes 1 to 5 replace position and angles with a
// prepared rotation.
constexpr float kPi = 3.14159265358979f;
// The fade weights in UpdateAnimation use the literal 10, so they must change together with this
// count.
constexpr uint32_t kFadeSteps = 10;

// The two weights must add up to fDiv for a true average: 3 and 1 over 4 turn the elements 8 and 4
// into 7.
void Mix(D3DMATRIX& rOut, const D3DMATRIX& a, float fa, const D3DMATRIX& b, float fb, float fDiv) {
    const float* pa = &a._11;
    const float* pb = &b._11;
    float* po = &rOut._11;
    for (int i = 0; i < 16; ++i) {
        po[i] = (fa * pa[i] + fb * pb[i]) / fDiv;
    }
}

} // namespace

int32_t SkinnedModel::SetMotion(int32_t nMotion) {
    if (m_nModelType < 0 || m_nModelType >= kSkeletonDefCount || nMotion < 0 || nMotion > kMaxModelMotion) {
        return 0;
    }
    const SkeletonDef& rDef = g_aSkeletonDefs[m_nModelType];
    if (uint32_t(nMotion) >= rDef.m_nMotionCount || nMotion == m_nMotion) {
        return 0;
    }
    // Zero in m_nBlendFrom means no fade, so leaving motion 0 switches to the new pose at once.
    m_nBlendFrom = m_nMotion;
    // Matrix index of the first bone of the key frame now shown, taken before m_nMotionFirstFrame
    // is overwritten below. Key frame 2 of a motion starting at frame 10, with 30 bones, gives (2
    // + 10) * 30 = 360.
    m_nBlendBase = (m_nKeyFrame + m_nMotionFirstFrame) * int32_t(rDef.m_nBonesPerFrame);
    m_nMotionStart = int32_t(GetGameTimeNow());
    m_nMotion = nMotion;
    uint32_t uFirst = 0;
    // The motions lie end to end, so the frame counts of the earlier ones add up to the start:
    // counts of 5 and 8 put motion 2 at frame 13.
    for (int32_t k = 0; k < nMotion; ++k) {
        uFirst += rDef.m_aFrameCounts[k];
    }
    m_nMotionFirstFrame = int32_t(uFirst);
    if (m_pOwnerObject != nullptr && m_nModelType < 19) {
        SampleTrailPaths();
    }
    return 1;
}

// Stores one matrix per key frame for each hand's trail. SetMotion must set m_nMotion and
// m_nMotionFirstFrame before the call, since both select the frames read here.
void SkinnedModel::SampleTrailPaths() {
    const SkeletonDef& rDef = g_aSkeletonDefs[m_nModelType];
    const uint32_t B = rDef.m_nBonesPerFrame;
    const uint32_t uLimit = g_aAnimationBytes[m_nModelType] / 64;
    const uint32_t F = rDef.m_aFrameCounts[m_nMotion];
    const uint32_t uSamples = F < uint32_t(kSwingSampleCount) ? F : uint32_t(kSwingSampleCount);
    // A bone id the key frames do not hold, or a matrix past the loaded ones, is left out of the product.
    auto Matrix = [&](uint32_t uFrameBase, int32_t nBone, D3DXMATRIX& rOut) {
        if (nBone < 0 || uint32_t(nBone) >= B || rDef.m_pMatrices == nullptr) {
            return false;
        }
        const uint64_t uIndex = uint64_t(uFrameBase) + uint32_t(nBone);
        if (uIndex >= uLimit) {
            return false;
        }
        rOut = rDef.m_pMatrices[uIndex];
        return true;
    };
    for (int h = 0; h < 2; ++h) {
        KXEffectSWSwing* pTrail = m_apTrails[h];
        if (pTrail == nullptr) {
            continue;
        }
        // Keys past the sampled count stay at identity instead of keeping the previous motion's
        // path.
        for (D3DMATRIX& r : pTrail->m_aKeyMatrix) {
            D3DXMatrixIdentity(static_cast<D3DXMATRIX*>(&r));
        }
        const int32_t nChain = pTrail->m_nChainLength;
        for (uint32_t j = 0; j < uSamples; ++j) {
            const uint32_t uBase = B * (uint32_t(m_nMotionFirstFrame) + j);
            D3DXMATRIX S;
            D3DXMatrixIdentity(&S);
            Matrix(uBase, g_aHandFrameIds[m_nModelType][h], S);
            // A chain length of 3 multiplies two bones onto the hand frame; a length of 0 or 1
            // leaves the hand matrix alone.
            for (int32_t c = 0; nChain > 1 && c < nChain - 1 && c < kSwingChainCount; ++c) {
                D3DXMATRIX Link;
                if (Matrix(uBase, pTrail->m_aChainBones[c], Link)) {
                    S = S * Link;
                }
            }
            pTrail->m_aKeyMatrix[j] = S;
        }
        pTrail->m_nKeyCount = int32_t(uSamples);
    }
}

void SkinnedModel::UpdateAnimation() {
    const uint32_t uNow = GetGameTimeNow() + uint32_t(m_nTimeOffset);
    // Unsigned subtraction keeps the elapsed time right when the 32-bit clock wraps.
    const uint32_t uElapsed = uNow - uint32_t(m_nMotionStart);
    if (m_nFrameTime == 0) {
        m_nFrameTime = 30;
    }
    if (m_nModelType < 0 || m_nModelType >= kSkeletonDefCount || m_nMotion < 0 || m_nMotion > kMaxModelMotion) {
        return;
    }
    const SkeletonDef& rDef = g_aSkeletonDefs[m_nModelType];
    if (rDef.m_pMatrices == nullptr) {
        return;
    }
    // The count since the change: the fade ends 10 steps after it even when the motion loops sooner.
    const uint32_t uSteps = uElapsed / uint32_t(m_nFrameTime);
    uint32_t F = rDef.m_aFrameCounts[m_nMotion];
    // Model type 49 leaves the last two key frames of a motion out of its loop; with two or fewer,
    // none remain and the pose stays as it was.
    if (m_nModelType == 49) {
        F = F >= 2 ? F - 2 : 0;
    }
    if (F == 0) {
        return;
    }
    // A key frame lasts four steps and the motion loops after 4 * F. With F = 5 and a frame time
    // of 30, 750 elapsed gives 25 steps, which is step 5 of the loop: key frame 1, a quarter of
    // the way to frame 2.
    const uint32_t uStep = uint32_t(uint64_t(uSteps) % (4ull * F));
    m_nKeyFrame = int32_t(uStep / 4);
    const uint32_t B = rDef.m_nBonesPerFrame;
    if (B > uint32_t(kModelFrameSlots)) {
        return;
    }
    const uint64_t uBase = uint64_t(B) * (uint64_t(m_nKeyFrame) + uint64_t(uint32_t(m_nMotionFirstFrame)));
    const uint64_t uLimit = g_aAnimationBytes[m_nModelType] / 64;
    if (uBase + B > uLimit) {
        return;
    }
    // The pose to fade from may lie outside the loaded matrices; then the fade is dropped and the
    // new motion starts directly.
    if (m_nBlendBase < 0 || uint64_t(m_nBlendBase) + B > uLimit) {
        m_nBlendFrom = 0;
    }
    const D3DMATRIX* pM = rDef.m_pMatrices.get();
    // A single key frame has nothing to mix with. At quality level 0 or below 10 frames a second
    // the key matrices are copied as they are, without a fade.
    const bool bPlain =
        F == 1 || g_nQualityLevel == 0 || (g_pRenderDevice != nullptr && g_pRenderDevice->m_fFrameRate < 10.0f);
    if (bPlain) {
        for (uint32_t i = 0; i < B; ++i) {
            if (m_apFrames[i] != nullptr) {
                m_apFrames[i]->m_matLocal = pM[uBase + i];
            }
        }
        m_bPoseReady = 1;
        return;
    }
    const bool bFade = m_nBlendFrom != 0 && uSteps < kFadeSteps;
    if (!bFade) {
        m_nBlendFrom = 0;
    }
    const uint32_t s = uStep % 4;
    // Steps 1 to 3 of the last key frame mix towards the motion's first frame to close the loop:
    // with F = 5 these are steps 17 to 19.
    const uint64_t uNextBase = uStep >= 4 * F - 3 ? uint64_t(B) * uint32_t(m_nMotionFirstFrame) : uBase + B;
    for (uint32_t i = 0; i < B; ++i) {
        SkeletonFrame* pFrame = m_apFrames[i];
        if (pFrame == nullptr) {
            continue;
        }
        const D3DMATRIX& C = pM[uBase + i];
        if (bFade) {
            const D3DMATRIX& P = pM[uint32_t(m_nBlendBase) + i];
            // The new pose weighs w tenths and the old one the rest: 3 steps after the change the
            // weights are 0.3 and 0.7.
            const float w = float(uSteps);
            if ((m_nModelType == 0 || m_nModelType == 1) && rDef.m_pRotations != nullptr) {
                const Quaternion& qc = rDef.m_pRotations[uBase + i];
                const Quaternion& qp = rDef.m_pRotations[uint32_t(m_nBlendBase) + i];
                const D3DXQUATERNION a(qc.x, qc.y, qc.z, qc.w), b(qp.x, qp.y, qp.z, qp.w);
                D3DXQUATERNION q;
                // An element-wise mix of two rotation matrices is in general no rotation and would
                // distort the bone, so these types turn through quaternions. The current pose
                // comes first, so the factor 1 at w = 0 gives the old pose.
                D3DXQuaternionSlerp(&q, &a, &b, (10.0f - w) / 10.0f);
                D3DXMATRIX R;
                D3DXMatrixRotationQuaternion(&R, &q);
                // The matrix built from the quaternion has no translation, so the bone's offset is
                // mixed separately into the fourth row.
                R._41 = (w * C._41 + (10.0f - w) * P._41) / 10.0f;
                R._42 = (w * C._42 + (10.0f - w) * P._42) / 10.0f;
                R._43 = (w * C._43 + (10.0f - w) * P._43) / 10.0f;
                pFrame->m_matLocal = R;
            } else {
                Mix(pFrame->m_matLocal, C, w, P, 10.0f - w, 10.0f);
            }
            continue;
        }
        if (s == 0 || uNextBase + i >= uLimit) {
            pFrame->m_matLocal = C;
            continue;
        }
        const D3DMATRIX& N = pM[uNextBase + i];
        if (s == 1) {
            Mix(pFrame->m_matLocal, C, 3.0f, N, 1.0f, 4.0f);
        } else if (s == 2) {
            Mix(pFrame->m_matLocal, C, 1.0f, N, 1.0f, 2.0f);
        } else {
            Mix(pFrame->m_matLocal, C, 1.0f, N, 3.0f, 4.0f);
        }
    }
    m_bPoseReady = 1;
}

int32_t SkinnedModel::Render(float a, float b, float c) {
    if (m_bPoseReady == 0 || m_pRoot == nullptr) {
        return 0;
    }
    if (m_nOrientationMode >= 1 && m_nOrientationMode <= 5) {
        D3DXMATRIX T, S;
        D3DXMatrixTranslation(&T, c, a, 0.0f);
        D3DXMatrixScaling(&S, b, b, b);
        // Row vectors pass through the product from left to right, so the offsets are scaled too:
        // c = 2 with b = 0.5 shifts the model by 1 along x before m_matBase applies.
        m_pRoot->m_matLocal = m_matFixed * T * S * m_matBase;
    } else {
        D3DXMATRIX T, R, S;
        D3DXMatrixTranslation(&T, m_vPosition.x, m_vPosition.y, m_vPosition.z);
        if (m_nModelType >= 45 && m_nModelType <= 57) {
            if (m_nModelType == 47) {
                m_vScale = Vector3{1.5f, 1.5f, 1.5f};
            }
            if (m_nModelType == 45 && (m_nMotion == 7 || m_nMotion == 8 || m_nMotion == 9)) {
                D3DXMatrixIdentity(&R);
            } else {
                D3DXMatrixRotationYawPitchRoll(&R, m_vAngles.y + kPi / 2, m_vAngles.x, m_vAngles.z);
            }
        } else {
            D3DXMatrixRotationYawPitchRoll(&R, m_vAngles.y - kPi / 2, m_vAngles.x - kPi / 2, m_vAngles.z);
        }
        D3DXMatrixScaling(&S, m_vScale.x, m_vScale.y, m_vScale.z);
        if (m_pOwnerObject != nullptr && m_nMirror == 1) {
            D3DXMATRIX Mirror;
            D3DXMatrixScaling(&Mirror, 1.0f, 1.0f, -1.0f);
            S = S * Mirror;
        }
        // The translation comes last, so neither scale nor mirroring moves the model from its
        // place.
        m_pRoot->m_matLocal = R * S * T;
    }
    if (m_nModelType == 44) {
        const uint32_t uNow = GetGameTimeNow();
        if (m_nPulseStart == 0) {
            m_nPulseStart = int32_t(uNow);
        }
        const uint32_t p = (uint32_t(m_nPulseStart) - uNow) % 3000u;
        // The glow runs between 0.4 and 0.9: p = 0 gives 0.4, and p = 1500, the top of the half
        // sine, gives 0.9.
        const float e = 0.4f + std::sin(float(p) / 3000.0f * kPi) / 2.0f;
        D3DMATERIAL9 mat{};
        mat.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 0.0f};
        mat.Specular = m_Material.Diffuse;
        mat.Emissive = D3DCOLORVALUE{e, e, e, 0.0f};
        SetMaterial(mat);
    }
    RenderDevice* pRender = ModelRenderDevice();
    if (pRender != nullptr) {
        pRender->SetRenderState(D3DRS_FOGENABLE, pRender->m_nFogEnable);
    }
    D3DXMATRIX I;
    D3DXMatrixIdentity(&I);
    // The root's local matrix already holds the whole placement, hence the identity as its parent.
    m_pRoot->UpdateMatrices(I);
    m_pRoot->DrawMeshes();
    if (pRender != nullptr) {
        pRender->SetTexture(1, nullptr);
    }
    if (m_nModelType == 31 && m_bSparkle != 0) {
        SpawnSparks();
    }
    return 1;
}

void SkinnedModel::SpawnSparks() {
    if (m_pOwnerObject == nullptr) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        const int k = CoreRand() % 5;
        KXEffectBillBoard* pSpark =
            new (std::nothrow) KXEffectBillBoard(0, 500 + k, 0.0f, 0.0f, 0.0f, 0.001f, 0, 80);
        if (pSpark == nullptr) {
            continue;
        }
        const float dz = float(CoreRand() % 5 - 2) * 0.05f;
        // Remainders of 0 to 4 become offsets of -0.1 to 0.1, so the sparks scatter around the
        // anchor in x and z but start at its height.
        const float dx = float(CoreRand() % 5 - 2) * 0.05f;
        const Vector3& rAnchor = m_pOwnerObject->m_aAnchors[i];
        pSpark->m_vPosition = Vector3{rAnchor.x + dx, rAnchor.y, rAnchor.z + dz};
        // Rises along y from where it started (motion 1 moves by the progress times the y amount).
        pSpark->m_vBase = pSpark->m_vPosition;
        pSpark->m_bEnabled = 1;
        pSpark->m_bFaceCamera = 1;
        pSpark->m_nMotion = 1;
        pSpark->m_fMoveY = 0.05f;
        pSpark->SetColor(k == 4 ? 0xFFFF1111u : 0xFFFFFFFFu);
        if (g_pCurrentScene != nullptr && g_pCurrentScene->GetEffectGroup() != nullptr) {
            g_pCurrentScene->GetEffectGroup()->AddChild(pSpark);
        } else {
            delete pSpark; // no scene to live in
        }
    }
}

// Prepares m_matFixed for Render. The kind picks a tilt that modes 1 and 2 add to the pitch: kind
// 20 in mode 1 gives 0.5 - pi, about -2.64. A mode outside 1 to 5 is stored but leaves the matrix
// alone, and Render goes back to position and angles.
void SkinnedModel::SetFixedOrientation(int32_t nMode, int32_t nKind) {
    m_nOrientationMode = nMode;
    float x = 0.0f;
    switch (nKind) {
    case 20:
        x = 0.5f;
        break;
    case 25:
        x = 0.1f;
        break;
    case 28:
        x = 0.15f;
        break;
    case 29:
        x = 0.18f;
        break;
    case 30:
        x = 0.25f;
        break;
    case 31:
        x = 0.15f;
        break;
    case 38:
        x = 0.26f;
        break;
    case 39:
        x = 0.25f;
        break;
    case 40:
        x = 0.18f;
        break;
    default:
        if (const ExtraMountModel* pRow = FindAttachmentTilt(nKind)) {
            x = pRow->m_fTilt;
        }
        break;
    }
    float fYaw = 0.0f, fPitch = 0.0f;
    switch (nMode) {
    case 1:
        fYaw = -kPi / 2;
        fPitch = x - kPi;
        break;
    case 2:
        fYaw = -kPi / 2;
        fPitch = x + kPi / 2;
        break;
    case 3:
        fYaw = kPi / 2;
        fPitch = (x - kPi / 2) - (x + kPi / 6);
        break;
    case 4:
        fYaw = kPi / 2;
        fPitch = -1.3707963f;
        break;
    case 5:
        fYaw = -kPi / 2;
        fPitch = 1.9707963f;
        break;
    default:
        return;
    }
    D3DXMatrixRotationYawPitchRoll(&m_matFixed, fYaw, fPitch, 0.0f);
}

void SkinnedModel::SetMaterial(const D3DMATERIAL9& rMaterial) {
    m_Material = rMaterial;
}
