// The text-defined effect node: its clock, following, sounds, removal, draw and extent.
#include "effects/fx3d_node.h"

#include <algorithm>

#include "core/camera.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "core/reduced_effects.h"
#include "effects/fx3d_math.h"
#include "render/render_device.h"
#include "render/texture_manager.h"
#include "rules/client_log.h"
#include "world/kx_object.h"

// Runs one effect node from its first update to its removal. FrameUpdate turns the game clock into
// m_fTime, follows the owner and decides visibility; Draw then rebuilds the vertex lists for that
// time and submits them. Nothing built is carried over between frames, so a changed definition or
// time shows in the next Draw. The shake time and level are shared by the nodes: whichever one
// updates first at or after the requested time starts the camera motion. A time of zero means no
// shake is pending.
uint32_t g_dwFx3DShakeTime = 0;
int32_t g_nFx3DShakeLevel = 0;

using namespace fx3d;

KXEffectFx3D::KXEffectFx3D(int nDefIndex, int nOwnerId, float x, float y, float z, float fEffectScale,
                           uint32_t uPlayTime)
    : m_nDefId(nDefIndex), m_nOwnerId(nOwnerId), m_fEffectScale(fEffectScale), m_nPlayTime(uPlayTime) {
    m_nBlendMode = 1;
    m_vPosition = Vector3{x, y, z};
    plat::D3DXMatrixIdentity(&m_matAttach);
    // Indexes above 255 and indexes 128 to 255 have separate live counters; lower ones are not
    // counted. The destructor chooses the counter from m_nDefId again, so moving that field to
    // another range during the node's life would unbalance both.
    if (m_nDefId > 255) {
        ++g_nLivePhysFx;
    } else if (m_nDefId > 127) {
        ++g_nLiveLookFx;
    }
}

KXEffectFx3D::~KXEffectFx3D() {
    if (m_nDefId > 255) {
        --g_nLivePhysFx;
    } else if (m_nDefId > 127) {
        --g_nLiveLookFx;
    }
}

// A definition set on the node wins over the table. The shared empty record covers a bad index, so
// callers can use the reference without a check.
const Fx3Def& KXEffectFx3D::GetDefinition() const {
    static const Fx3Def s_empty;
    if (m_pDef) {
        return *m_pDef;
    }
    return m_nDefId >= 0 && m_nDefId < kFx3DDefCount ? g_aFx3Defs[m_nDefId] : s_empty;
}

namespace {

// Climbs from the node to the group and fails at the first dead node on the way. The group is
// compared before its own dead flag is read, so that flag does not count. A null group gives
// false.
bool LiveMemberOf(const TreeNode* pNode, const TreeNode* pGroup) {
    for (; pNode != nullptr; pNode = pNode->GetParent()) {
        if (pNode == pGroup) {
            return true;
        }
        if (pNode->IsDead()) {
            return false;
        }
    }
    return false;
}

} // namespace

KXObject* KXEffectFx3D::FindOwnerByValue(int32_t nValue) {
    if (g_pObjectManager == nullptr || g_pCurrentScene == nullptr) {
        return nullptr;
    }
    // Only a node of the current effect group has its link cleared when the object goes.
    const bool bKeep = GetParent() != nullptr && GetParent() == g_pCurrentScene->GetEffectGroup();
    // The kept link is reused only if its value still matches and it is still alive in the object
    // group. Zero skips this shortcut and goes to the search.
    if (bKeep && m_pLink != nullptr && nValue != 0 && m_pLink->m_nValue == nValue &&
        LiveMemberOf(m_pLink, g_pCurrentScene->GetObjectGroup())) {
        return static_cast<KXObject*>(m_pLink);
    }
    auto* pFound = dynamic_cast<KXObject*>(g_pObjectManager->FindObjectByValue(nValue));
    // A failed search stores null, so the next call searches again instead of remembering the
    // miss.
    if (bKeep) {
        m_pLink = pFound;
    }
    return pFound;
}

int KXEffectFx3D::FrameUpdate(uint32_t) {
    const uint32_t uNow = GetGameTimeNow();
    // A delayed node returns before its start time is stamped, so the wait does not use up any of
    // its playing time.
    if (m_dwShowTime != 0) {
        if (uNow < m_dwShowTime) {
            m_bInView = 0;
            return 1;
        }
        m_dwShowTime = 0;
    }
    // Zero marks a clock that has not started, which is why the stamp must not be zero.
    if (m_dwStartTime == 0) {
        m_dwStartTime = StampNotZero(uNow);
    }
    if (g_dwFx3DShakeTime != 0 && uNow >= g_dwFx3DShakeTime) {
        // Cleared before the camera is looked up, so one request starts at most one motion, and it
        // is dropped if there is no camera.
        g_dwFx3DShakeTime = 0;
        if (g_pObjectManager != nullptr) {
            if (KXCamera* pCamera = g_pObjectManager->GetCamera()) {
                pCamera->StartMotion(g_nFx3DShakeLevel);
            }
        }
    }
    const Fx3Def& rDef = GetDefinition();
    // A node's own play time replaces the definition's duration, and a negative duration counts as
    // zero.
    const uint32_t uLength = m_nPlayTime != 0 ? m_nPlayTime : uint32_t(std::max(0, rDef.m_nDuration));
    const uint32_t uElapsed = uNow - m_dwStartTime;
    // Without looping, a zero length ends the node here, which also keeps the division by uLength
    // below from seeing zero. A clock that reads earlier than the start ends it too.
    if (m_bStop || (!m_bLoop && (uNow < m_dwStartTime || uElapsed >= uLength))) {
        m_bInView = 0;
        // A preview node only raises m_bFinished and is not marked dead here.
        if (m_bPreview) {
            m_bFinished = true;
        } else {
            MarkEffectDead(this);
        }
        return 1;
    }
    if (m_bLoop) {
        // Wrapping at 3000000 ms stays below 16777216, up to which a float holds whole numbers
        // exactly, so a long-running loop keeps millisecond steps.
        m_fTime = float(uElapsed % kFx3DLoopWrapMs);
    } else {
        // Stretches the definition's time base over the play time: with a duration of 1000 and a
        // play time of 2000, 500 ms elapsed gives m_fTime 250.
        m_fTime = float(double(uElapsed) * double(rDef.m_nDuration) / double(uLength));
    }
    if (!m_bPreview && !m_bLoop) {
        PlayFx3DSounds(rDef, m_fTime, m_nSoundBits);
    }
    if (m_nOwnerId != 0 && g_pObjectManager != nullptr) {
        // If the owner cannot be found, the node stays at the last position it copied.
        if (const KXObject* pOwner = FindOwnerByValue(m_nOwnerId)) {
            m_vPosition = Vector3{pOwner->m_afPosition[0], pOwner->m_afPosition[1], pOwner->m_afPosition[2]};
        }
    }
    UpdateVisibility();
    // Must follow UpdateVisibility, so that a preview is drawn whatever that call decided.
    if (m_bPreview) {
        m_bInView = 1;
    }
    return 1;
}

// The columns of the view matrix's rotation part are the camera's right, up and forward directions
// in world space.
void KXEffectFx3D::SetCameraAxes() {
    const plat::D3DXMATRIX& v = g_pRenderDevice != nullptr ? g_pRenderDevice->m_matView : plat::D3DXMATRIX{};
    m_vCamRight = Vector3{v._11, v._21, v._31};
    m_vCamUp = Vector3{v._12, v._22, v._32};
    m_vCamForward = Vector3{v._13, v._23, v._33};
}

// Also resets the build budget, so it has to run before each build.
void KXEffectFx3D::ClearLists() {
    for (auto& rList : m_aVertexLists) {
        rList.clear();
    }
    m_uBuiltVertices = 0;
    m_uBuildWork = 0;
}

bool KXEffectFx3D::TakeBuildStep() {
    if (BuildSpent()) {
        return false;
    }
    // The step that passes the limit leaves the counter above it, so BuildSpent then answers true
    // and the message is written once per build.
    if (++m_uBuildWork > uint32_t(kFx3DMaxNodeWork)) {
        WriteLogLine("Effect %d: more than %d build steps in one frame, the rest is not built\r\n", m_nDefId,
                     kFx3DMaxNodeWork);
        return false;
    }
    return true;
}

size_t KXEffectFx3D::VertexCount() const {
    size_t u = 0;
    for (const auto& rList : m_aVertexLists) {
        u += rList.size();
    }
    return u;
}

void KXEffectFx3D::BuildAllLayers(const Fx3Def& rDef) {
    ClearLists();
    const float fScale = rDef.m_fScale * m_fEffectScale;
    for (const Fx3Layer& rLayer : rDef.m_vLayers) {
        if (!TakeBuildStep()) {
            break;
        }
        BuildLayer(rLayer, fScale);
    }
    // Runs the particle layers a second time, one duration later, so particles born near the end
    // of a cycle live on into the next. With a duration of 1000 and m_fTime 100, this pass builds
    // them at 1100. The time is put back afterwards.
    if (m_bLocalSpace && m_bParticleWrap) {
        m_fTime += float(rDef.m_nDuration);
        for (const Fx3Layer& rLayer : rDef.m_vLayers) {
            if (rLayer.m_nKind == kFx3DPart && TakeBuildStep()) {
                BuildLayer(rLayer, fScale);
            }
        }
        m_fTime -= float(rDef.m_nDuration);
    }
}

int KXEffectFx3D::Draw() {
    if (g_bReducedEffects == 1 || m_bInView != 1) {
        return 1;
    }
    const Fx3Def& rDef = GetDefinition();
    // Looked up afresh for each draw, because the object may have gone since the last one.
    m_pOwnerObject = nullptr;
    if (m_nOwnerId != 0 && g_pObjectManager != nullptr) {
        m_pOwnerObject = FindOwnerByValue(m_nOwnerId);
    }
    SetCameraAxes();
    if (m_bLocalSpace) {
        plat::D3DXMATRIX inv;
        // A matrix without an inverse yields null, and the node is then not drawn this frame.
        if (plat::D3DXMatrixInverse(&inv, nullptr, &m_matAttach) == nullptr) {
            return 1;
        }
        // Brings a world direction into the attachment's space with y and z swapped, then
        // normalizes it. The tiny addend keeps a zero vector from dividing by zero.
        auto Turn = [&](const Vector3& v) {
            const plat::D3DXVECTOR3 in{v.x, v.y, v.z};
            plat::D3DXVECTOR3 out;
            plat::D3DXVec3TransformNormal(&out, &in, &inv);
            const Vector3 w{out.x, out.z, out.y};
            return Mul(w, 1.0f / (Length(w) + 0.000000001f));
        };
        m_vCamRight = Turn(m_vCamRight);
        m_vCamUp = Turn(m_vCamUp);
        m_vLocalDown = Turn(Vector3{0.0f, -1.0f, 0.0f});
    }
    // Building comes before the device checks, so the lists are filled even when there is nothing
    // to draw with.
    BuildAllLayers(rDef);
    RenderDevice* p = g_pRenderDevice;
    if (p == nullptr || p->m_pDevice == nullptr || g_pTextureManager == nullptr) {
        return 1;
    }
    plat::D3DXMATRIX identity;
    plat::D3DXMatrixIdentity(&identity);
    // With an identity world matrix the lists must already hold final positions.
    p->m_pDevice->SetTransform(plat::D3DTS_WORLD, &identity);
    p->SetRenderState(plat::D3DRS_ALPHABLENDENABLE, 1);
    // Adds source color times alpha to what is on screen. The sum does not depend on drawing
    // order, so the quads need no sorting and write no depth.
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_SRCALPHA);
    p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_FOGENABLE, 0);
    p->SetRenderState(plat::D3DRS_LIGHTING, 0);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 0);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 0);
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_NONE);
    p->SetTextureStageState(0, plat::D3DTSS_COLOROP, plat::D3DTOP_MODULATE);
    p->SetTextureStageState(0, plat::D3DTSS_COLORARG1, plat::D3DTA_TEXTURE);
    p->SetTextureStageState(0, plat::D3DTSS_COLORARG2, plat::D3DTA_DIFFUSE);
    p->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_MODULATE);
    p->SetTextureStageState(0, plat::D3DTSS_ALPHAARG1, plat::D3DTA_TEXTURE);
    p->SetTextureStageState(0, plat::D3DTSS_ALPHAARG2, plat::D3DTA_DIFFUSE);
    p->m_pDevice->SetFVF(kEffectVertexFVF);
    for (int j = 0; j < 14; ++j) {
        const std::vector<EffectVertex>& rList = m_aVertexLists[j];
        // Lists 0 to 6 and 7 to 13 use the same seven atlases; list 9 takes atlas 2. The second
        // half ignores depth unless m_bGroundDepthTest is set.
        const int32_t nTexture = g_aFx3DAtlas[j % 7];
        if (rList.size() < 3 || nTexture < 0) {
            continue;
        }
        p->SetRenderState(plat::D3DRS_ZENABLE, (j < 7 || m_bGroundDepthTest) ? 1 : 0);
        p->SetTexture(0, g_pTextureManager->GetEffectTexture(nTexture, 5000));
        p->m_pDevice->DrawPrimitiveUP(plat::D3DPT_TRIANGLELIST, uint32_t(rList.size() / 3), rList.data(),
                                      sizeof(EffectVertex));
    }
    // These are fixed values, not ones saved on entry, so code that relied on other settings has
    // to set them again.
    p->SetRenderState(plat::D3DRS_ZENABLE, 1);
    p->SetRenderState(plat::D3DRS_CULLMODE, plat::D3DCULL_CCW);
    p->SetRenderState(plat::D3DRS_LIGHTING, 1);
    p->SetRenderState(plat::D3DRS_SRCBLEND, plat::D3DBLEND_ONE);
    p->SetRenderState(plat::D3DRS_DESTBLEND, plat::D3DBLEND_INVSRCALPHA);
    p->SetRenderState(plat::D3DRS_ALPHAFUNC, plat::D3DCMP_GREATEREQUAL);
    p->SetRenderState(plat::D3DRS_ALPHATESTENABLE, 1);
    p->SetRenderState(plat::D3DRS_ZWRITEENABLE, 1);
    p->SetTextureStageState(0, plat::D3DTSS_ALPHAOP, plat::D3DTOP_SELECTARG1);
    return 1;
}

// Samples the effect at 41 evenly spaced times and reports a radius and height around m_vPosition.
// It overwrites the camera axes and empties the lists, but restores m_fTime.
void KXEffectFx3D::MeasureExtent(float* pfRadius, float* pfHeight) {
    *pfRadius = 0.0f;
    *pfHeight = 0.0f;
    SetCameraAxes();
    const float fOldTime = m_fTime;
    const Fx3Def& rDef = GetDefinition();
    std::vector<float> vRadii;
    std::vector<float> vHeights;
    const float fScale = rDef.m_fScale * m_fEffectScale;
    for (int t = 0; t <= 40; ++t) {
        m_fTime = float(rDef.m_nDuration) * float(t) / 40.0f;
        // Clearing per sample gives each one a full build budget.
        ClearLists();
        for (const Fx3Layer& rLayer : rDef.m_vLayers) {
            if (!TakeBuildStep()) {
                break;
            }
            BuildLayer(rLayer, fScale);
        }
        for (const auto& rList : m_aVertexLists) {
            for (const EffectVertex& v : rList) {
                // Vertices with alpha below 70 of 255 are too faint to count towards the size.
                if ((v.m_dwColor >> 24) >= 70u) {
                    const float dx = v.m_vPosition.x - m_vPosition.x;
                    const float dz = v.m_vPosition.z - m_vPosition.z;
                    vRadii.push_back(std::sqrt(dx * dx + dz * dz));
                    vHeights.push_back(v.m_vPosition.y - m_vPosition.y);
                }
            }
        }
    }
    if (!vRadii.empty()) {
        std::sort(vRadii.begin(), vRadii.end());
        std::sort(vHeights.begin(), vHeights.end());
        // Takes the value 96 percent of the way up, so a few stray vertices do not set the size:
        // 11 entries give index 9, which leaves out the largest. Radii and heights are sorted
        // apart, so the two results may come from different vertices.
        const size_t uIndex = size_t(double(vRadii.size() - 1) * 0.96);
        *pfRadius = vRadii[uIndex];
        *pfHeight = std::max(0.0f, vHeights[uIndex]);
    }
    ClearLists();
    m_fTime = fOldTime;
}
