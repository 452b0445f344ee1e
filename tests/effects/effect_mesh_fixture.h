// The headless fixture of the mesh, particle, dust, spark and trail effects: Effects I's fixture with the
// model sample files and a mesh manager that reads the sample mesh list, fixed view and projection
// matrices on the render device, helpers that read a shared mesh's vertex colours, and a character with a
// skinned model that carries a swing trail.
#pragma once
#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "effects/effect_fixture.h"
#include "models/mesh_manager.h"
#include "models/skinned_model.h"
#include "sampledata/sample_effects_mesh.h"
#include "sampledata/sample_models.h"

namespace qeltest {

class MeshEffectTest : public EffectTest {
protected:
    plat::ScopedNullRecording m_Recording;

    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        EffectTest::MakeEffectDevice();
    }
    void SetUp() override {
        EffectTest::SetUp();
        m_pMeshes = std::make_unique<MeshManager>();
        m_pMeshes->ReadMeshListText(sampledata::BuildMeshListText());
        // The eye 10 units south of the origin at height 2, looking north (+z).
        SetView(0.0f, 2.0f, -10.0f, 0.0f, 2.0f, 0.0f);
    }
    void TearDown() override {
        DropScene();
        m_pMeshes.reset();
        EffectTest::TearDown();
    }

    // Puts the camera's eye and look direction and the device's view and projection at a look-at.
    void SetView(float ex, float ey, float ez, float tx, float ty, float tz) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = ex;
        pCamera->m_afEye[1] = ey;
        pCamera->m_afEye[2] = ez;
        plat::D3DXVECTOR3 vDir(tx - ex, ty - ey, tz - ez);
        plat::D3DXVec3Normalize(&vDir, &vDir);
        pCamera->m_afDirection[0] = vDir.x;
        pCamera->m_afDirection[1] = vDir.y;
        pCamera->m_afDirection[2] = vDir.z;
        const plat::D3DXVECTOR3 vEye(ex, ey, ez), vAt(tx, ty, tz), vUp(0.0f, 1.0f, 0.0f);
        plat::D3DXMatrixLookAtLH(&m_pDevice->m_matView, &vEye, &vAt, &vUp);
        plat::D3DXMatrixPerspectiveFovLH(&m_pDevice->m_matProjection, 0.785398f, 1024.0f / 768.0f, 0.1f, 200.0f);
        plat::D3DXMatrixIdentity(&m_pDevice->m_matWorld);
        m_pDevice->m_pDevice->SetTransform(plat::D3DTS_VIEW, &m_pDevice->m_matView);
        m_pDevice->m_pDevice->SetTransform(plat::D3DTS_PROJECTION, &m_pDevice->m_matProjection);
    }

    KXMesh* Mesh(int nMesh) { return m_pMeshes->GetMesh(nMesh, 1, 180000); }
    // The colours of a format-322 mesh's vertices.
    static std::vector<uint32_t> VertexColors(KXMesh* pMesh) {
        std::vector<uint32_t> v;
        void* pData = nullptr;
        if (pMesh == nullptr || pMesh->m_pVertexBuffer == nullptr ||
            plat::FAILED(pMesh->m_pVertexBuffer->Lock(0, 0, &pData, 0))) {
            return v;
        }
        for (uint32_t i = 0; i < pMesh->m_uVertexCount; ++i) {
            uint32_t dw = 0;
            std::memcpy(&dw, static_cast<uint8_t*>(pData) + size_t(i) * pMesh->m_dwVertexSize + 12, 4);
            v.push_back(dw);
        }
        pMesh->m_pVertexBuffer->Unlock();
        return v;
    }
    static uint32_t FirstColor(KXMesh* pMesh) {
        const std::vector<uint32_t> v = VertexColors(pMesh);
        return v.empty() ? 0xDEADBEEFu : v[0];
    }
    const std::vector<plat::NullDrawRecord>& Draws() const { return Backend()->Draws(); }
    void ClearDraws() { Backend()->ClearLog(); }

    // The effect-group nodes of a class, in list order.
    template <class T> std::vector<T*> EffectsOf() const {
        std::vector<T*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* pT = dynamic_cast<T*>(p)) {
                v.push_back(pT);
            }
        }
        return v;
    }
    size_t EffectCount() const {
        size_t n = 0;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            ++n;
        }
        return n;
    }

    std::unique_ptr<MeshManager> m_pMeshes;
};

} // namespace qeltest
