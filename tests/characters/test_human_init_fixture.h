// The fixture of the character initialisation tests: the effect fixture with the sample character's
// model files, the skeletons loaded by the mesh manager, the item table restored after each test, and
// counts of the live nodes that a character's initialisation hangs under the scene's groups.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "characters/kx_human.h"
#include "core/reduced_effects.h"
#include "effects/effect_fixture.h"
#include "models/mesh_manager.h"
#include "models/skeleton_defs.h"
#include "models/skinned_model.h"
#include "rules/item_defs.h"
#include "sampledata/sample_models.h"
#include "sampledata/sample_models2.h"

namespace qeltest {

class HumanInitTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        ASSERT_TRUE(sampledata::WriteModelFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteModels2Files(m_folder.Path()));
        for (SkeletonDef& rDef : g_aSkeletonDefs) {
            rDef.Clear();
        }
        m_pMeshes = std::make_unique<MeshManager>();
        ASSERT_EQ(m_pMeshes->LoadBoneAnimations(), 1) << Log();
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        std::memcpy(m_aSizesAtStart, ModelSizeTable, sizeof(m_aSizesAtStart));
        SetClock(1000);
    }
    void TearDown() override {
        m_vHumans.clear();
        DropScene();
        m_pMeshes.reset();
        for (SkeletonDef& rDef : g_aSkeletonDefs) {
            rDef.Clear();
        }
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        std::memcpy(ModelSizeTable, m_aSizesAtStart, sizeof(m_aSizesAtStart));
        g_bReducedEffects = 0;
        EffectTest::TearDown();
    }

    // A living character of the scene, owned by the test (the scene's groups hold only its effects).
    KXHuman* MakeHuman(int32_t nModelClass, int32_t nModelType) {
        auto p = std::make_unique<KXHuman>(m_pScene);
        p->m_nModelClass = nModelClass;
        p->m_nModelType = nModelType;
        SetScoreHp(p.get(), 100);
        KXHuman* pHuman = p.get();
        m_vHumans.push_back(std::move(p));
        return pHuman;
    }
    static void SetScoreHp(KXHuman* p, int32_t nHp) { p->m_Score.m_nHp = nHp; }
    static void SetItem(int nCode, int16_t nMesh, int16_t nTexture) {
        g_aItemDefs[nCode].m_nMeshNumber = nMesh;
        g_aItemDefs[nCode].m_nTextureNumber = nTexture;
    }

    // Live (not dead) nodes of the type directly under a group.
    template <typename T> static int CountLive(const TreeNode* pGroup) {
        int n = 0;
        for (const TreeNode* p = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr; p != nullptr;
             p = p->GetNextSibling()) {
            n += (!p->IsDead() && dynamic_cast<const T*>(p) != nullptr) ? 1 : 0;
        }
        return n;
    }
    template <typename T, size_t N> static int CountFilled(T* const (&apSlots)[N]) {
        return static_cast<int>(std::count_if(apSlots, apSlots + N, [](const T* p) { return p != nullptr; }));
    }
    TreeNode* Shades() const { return m_pScene->m_pGroundEffectGroup; }

    std::unique_ptr<MeshManager> m_pMeshes;
    std::vector<std::unique_ptr<KXHuman>> m_vHumans;
    float m_aSizesAtStart[256][2];

private:
    std::vector<ItemDef> m_vSavedDefs;
};

} // namespace qeltest
