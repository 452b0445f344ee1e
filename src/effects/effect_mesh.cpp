#include "effects/effect_mesh.h"

// The least mesh effects: construction and the clock; drawing comes with the mesh-effect kinds.
KXEffectMesh::KXEffectMesh(int32_t nMesh, uint32_t dwColor, float fYaw, int32_t nKind)
    : m_nMesh(nMesh), m_fYaw(fYaw), m_nKind(nKind), m_nStartTime(EffectNow()) {
    m_nBlendMode = 1;
    SetColor(dwColor);
}

void KXEffectMesh::SetColor(uint32_t dwColor) {
    m_dwColor = dwColor;
    m_nAlpha = static_cast<int32_t>((dwColor >> 24) & 0xFF);
    m_nRed = static_cast<int32_t>((dwColor >> 16) & 0xFF);
    m_nGreen = static_cast<int32_t>((dwColor >> 8) & 0xFF);
    m_nBlue = static_cast<int32_t>(dwColor & 0xFF);
}

int KXEffectMesh::FrameUpdate(uint32_t) {
    const uint32_t uNow = EffectNow();
    UpdateVisibility();
    if (m_nPeriod != 0) {
        m_fPhase = static_cast<float>((uNow - m_nStartTime) % m_nPeriod) / static_cast<float>(m_nPeriod);
    }
    if (m_nLifeTime != 0 && uNow - m_nStartTime > m_nLifeTime) {
        m_bInView = 0;
        MarkEffectDead(this);
    }
    return 1;
}

int KXEffectMesh::Draw() { return 1; }

int KXEffectMesh::UpdateVisibility() { return KXEffect::UpdateVisibility(); }

KXEffectMeshRotate::KXEffectMeshRotate(float fX, float fHeight, float fZ, int32_t nKind, TreeNode* pOwner,
                                       int32_t, int32_t bFixed)
    : m_vCenter{fX, fHeight, fZ}, m_nStartTime(EffectNow()), m_nPeriod(nKind == 1 ? 2000u : 1000u),
      m_bFixed(bFixed), m_nKind(nKind) {
    m_pLink = pOwner;
    SetColor(0xFFFFFFFF);
}

KXEffectMeshRotate::~KXEffectMeshRotate() = default;

void KXEffectMeshRotate::SetColor(uint32_t dwColor) {
    m_nAlpha = static_cast<int32_t>((dwColor >> 24) & 0xFF);
    m_nRed = static_cast<int32_t>((dwColor >> 16) & 0xFF);
    m_nGreen = static_cast<int32_t>((dwColor >> 8) & 0xFF);
    m_nBlue = static_cast<int32_t>(dwColor & 0xFF);
}

int KXEffectMeshRotate::FrameUpdate(uint32_t) { return 1; }

int KXEffectMeshRotate::Draw() { return 1; }
