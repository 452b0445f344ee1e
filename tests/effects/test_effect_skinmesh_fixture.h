// The headless fixture of the skinned copies: Effects I's fixture with the sample model files, the sample
// character's skeleton, motions and parts also listed under the model kinds the copies use (20, 32 and 86),
// their actions in the animation table, and a fake static mesh 331 around the eye so every copy is in
// view. Draws are recorded.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "characters/kx_human.h"
#include "effects/effect_fixture.h"
#include "effects/effect_skinmesh.h"
#include "models/kx_mesh.h"
#include "models/mesh_manager.h"
#include "models/models_services.h"
#include "models/skinned_model.h"
#include "sampledata/sample_models.h"

namespace qeltest {

// Model kinds a copy is made of in these tests; each is the sample character under another number.
constexpr int32_t kCopyKinds[] = {20, 32, 86};
// The motion each action gives in these tests (the sample character has motions 0, 1 and 2).
struct ActionMotion {
    int32_t nAction;
    int32_t nMotion;
};
constexpr ActionMotion kCopyActions[] = {{0, 0}, {2, 1}, {3, 2}, {4, 1}, {14, 2}, {24, 1}};

class SkinMeshTest : public EffectTest {
protected:
    plat::ScopedNullRecording m_Recording;

    void MakeEffectDevice() override {
        WriteCopyModelFiles();
        EffectTest::MakeEffectDevice();
    }
    // The sample model files with the sample character listed under the copy kinds too.
    void WriteCopyModelFiles() {
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        std::string strList = sampledata::BuildBoneAniListText();
        for (int32_t nKind : kCopyKinds) {
            strList += std::to_string(nKind) + " 3 8 mesh\\ch01\r\n";
        }
        WriteFile("Mesh/BoneAni4.txt", strList.data(), strList.size());
        sampledata::Bytes vIndex = sampledata::BuildValidIndexFile();
        constexpr size_t kRow = 186 * 4;
        for (int32_t nKind : kCopyKinds) {
            std::memcpy(vIndex.data() + size_t(nKind) * kRow, vIndex.data(), kRow);
        }
        WriteFile("Mesh/ValidIndex.bin", vIndex.data(), vIndex.size());
    }
    void SetUp() override {
        EffectTest::SetUp();
        m_pMeshes = std::make_unique<MeshManager>();
        ASSERT_EQ(m_pMeshes->LoadBoneAnimations(), 1) << Log();
        s_pViewMesh = &m_viewMesh;
        m_viewMesh.m_fRadius = 1000.0f; // every copy lies within it
        m_pfnOldLookup = SetMeshLookup(LookupMesh);
        std::memcpy(m_aSavedMotions, g_aMotionTable, sizeof(g_aMotionTable));
        for (int32_t nKind : {0, 20, 32, 86}) {
            for (const ActionMotion& r : kCopyActions) {
                g_aMotionTable[nKind][r.nAction].m_nAnimation = r.nMotion;
            }
        }
    }
    void TearDown() override {
        DropScene();
        SetMeshLookup(m_pfnOldLookup);
        s_pViewMesh = nullptr;
        std::memcpy(g_aMotionTable, m_aSavedMotions, sizeof(g_aMotionTable));
        m_pMeshes.reset();
        for (SkeletonDef& rDef : g_aSkeletonDefs) {
            rDef.Clear();
        }
        std::memset(g_aAnimationBytes, 0, sizeof(g_aAnimationBytes));
        std::memset(g_aMotionSlots, 0, sizeof(g_aMotionSlots));
        EffectTest::TearDown();
    }

    // A copy as a creator makes it: the sample parts, its models built, placed at its start point.
    KXEffectSkinMesh* MakeCopy(int32_t nModelKind, Vector3 vStart, Vector3 vEnd, int32_t nKind, KXObject* pOwner,
                               uint32_t dwDuration, int32_t nMotion) {
        auto* p = new KXEffectSkinMesh(nModelKind, vStart, vEnd, nKind, pOwner);
        p->BuildModels(0);
        p->SetPosition(vStart.x, vStart.y, vStart.z);
        p->m_dwDuration = dwDuration;
        p->m_nMotion = nMotion;
        Effects()->AddChild(p);
        return p;
    }

    // Children of the effect group of one class.
    template <class T> std::vector<T*> EffectsOf() const {
        std::vector<T*> v;
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (auto* t = dynamic_cast<T*>(p); t != nullptr && !p->IsDead()) {
                v.push_back(t);
            }
        }
        return v;
    }
    bool InEffects(const TreeNode* pNode) const {
        for (TreeNode* p = Effects()->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (p == pNode) {
                return !p->IsDead();
            }
        }
        return false;
    }
    // The frames of a model that hold a mesh.
    static int MeshCount(const SkinnedModel* pModel) {
        int n = 0;
        for (const SkeletonFrame* pFrame : pModel->m_apFrames) {
            n += pFrame != nullptr && pFrame->m_pMesh != nullptr ? 1 : 0;
        }
        return n;
    }
    size_t DrawCount() const { return Backend()->Draws().size(); }
    plat::Device9* Device() const { return m_pDevice->m_pDevice; }

    std::unique_ptr<MeshManager> m_pMeshes;

private:
    void WriteFile(const char* szName, const void* pData, size_t uSize) {
        std::ofstream out(std::filesystem::path(m_folder.Path()) / szName, std::ios::binary | std::ios::trunc);
        out.write(static_cast<const char*>(pData), std::streamsize(uSize));
        ASSERT_TRUE(out.good()) << szName;
    }
    static KXMesh* LookupMesh(int32_t nMesh, int32_t bEffectTextures, uint32_t dwKeepTime) {
        if (nMesh == kSkinMeshTypeCode) {
            return s_pViewMesh;
        }
        return g_pMeshManager != nullptr ? g_pMeshManager->GetMesh(nMesh, bEffectTextures, dwKeepTime) : nullptr;
    }
    static inline KXMesh* s_pViewMesh = nullptr;
    KXMesh m_viewMesh;
    MeshLookup m_pfnOldLookup = nullptr;
    MotionEntry m_aSavedMotions[kModelKinds][kMotionRows]{};
};

} // namespace qeltest
