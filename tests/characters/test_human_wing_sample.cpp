// The sample wing through the real loaders: its skeleton is found for its look, the wing item dresses a
// character with the glow and sparks of the sample glow file, and the built wing is placed by the sample
// adjust file and drawn.
#include <cmath>

#include "characters/wing_lookup.h"
#include "packs/language.h"
#include "platform/win/keyboard.h"
#include "ui/s_message_box.h"
#include "rules/data_files.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_wings.h"
#include "test_human_draw_fixture.h"

namespace {

using namespace plat;

class WingSample : public drawtest::HumanDrawTest {
protected:
    void SetUp() override {
        HumanDrawTest::SetUp();
        ASSERT_TRUE(sampledata::WriteItemFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteWingFiles(m_folder.Path()));
        ASSERT_EQ(LoadItemList(), 1) << Log();
        m_pMeshes.reset();
        for (SkeletonDef& rDef : g_aSkeletonDefs) {
            rDef.Clear();
        }
        m_pMeshes = std::make_unique<MeshManager>();
        ASSERT_EQ(m_pMeshes->LoadBoneAnimations(), 1) << Log();
        ResetWingModelTypes();
    }
    void TearDown() override {
        ResetWingModelTypes();
        HumanDrawTest::TearDown();
    }
};

TEST_F(WingSample, TheWingLookHasItsOwnSkeleton) {
    EXPECT_EQ(FindWingModelType(sampledata::kSampleWingLook), sampledata::kSampleWingModelType);
    EXPECT_EQ(FindWingModelType(sampledata::kSampleWingLook + 1), -1); // no part file for that look
    EXPECT_STREQ(g_aSkeletonDefs[sampledata::kSampleWingModelType].m_szName, sampledata::kSampleWingSkeleton);
}

TEST_F(WingSample, TheWingItemDressesACharacterWithTheGlowFilesValues) {
    KXHuman* p = MakeHuman(1, 0);
    p->m_sWingItem = int16_t(sampledata::kSampleWingItem);
    p->m_cWingGlowCode = 4;
    p->ReloadWingModel();
    ASSERT_NE(p->m_pWingModel, nullptr);
    EXPECT_EQ(p->m_pWingModel->m_nModelType, sampledata::kSampleWingModelType);
    EXPECT_EQ(p->m_pWingModel->m_aParts[0].m_wMesh, sampledata::kSampleWingLook);
    EXPECT_EQ(p->m_pWingModel->m_nOrientationMode, 1); // placed by its owner's drawing
    // Level 4 of the glow file: glow 6, spark 2 in place of the item's hundreds digit (302 -> 202).
    EXPECT_EQ(p->m_pWingModel->m_aGlow[0], 6);
    EXPECT_EQ(p->m_cWingSparkRate, 2);
    EXPECT_EQ(p->m_cWingSparkColour, 2);
}

TEST_F(WingSample, TheBuiltWingIsPlacedByTheAdjustFileAndDrawn) {
    KXHuman* p = MakeHuman(1, 0);
    p->m_sWingItem = int16_t(sampledata::kSampleWingItem);
    p->InitObject();
    p->SetPosition(1.0f, 0.0f, 2.0f);
    ASSERT_NE(p->m_pModel, nullptr);
    ASSERT_NE(p->m_pWingModel, nullptr);
    p->m_pModel->UpdateAnimation();
    p->m_pWingModel->UpdateAnimation();
    const uint32_t uDrawsBefore = Backend()->DrawCount();
    EXPECT_EQ(p->Draw(), 1);
    EXPECT_GT(Backend()->DrawCount(), uDrawsBefore);
    D3DXMATRIX T, R;
    D3DXMatrixTranslation(&T, 0.0f, -0.10f, 0.45f);
    D3DXMatrixRotationYawPitchRoll(&R, 0.0f, 100.0f * 0.017453292f, 0.0f);
    const D3DXMATRIX want = GetAxisRotation(0) * T * R;
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR((&p->m_pWingModel->m_matFixed._11)[k], (&want._11)[k], 1e-5f) << k;
    }
    // The wing hangs at the body's frame 6.
    EXPECT_FLOAT_EQ(p->m_pWingModel->m_matBase._41, p->m_pModel->m_matAttach._41);
    EXPECT_FLOAT_EQ(p->m_pWingModel->m_matBase._43, p->m_pModel->m_matAttach._43);
}

TEST_F(WingSample, TheKeyChainOffersKeysToTheEditorForTheOwnWingedCharacter) {
    const std::string strCommandLine = GetCommandLineText();
    SetCommandLineText("qel.exe -wingedit");
    KXHuman* p = MakeHuman(1, 0);
    p->m_sWingItem = int16_t(sampledata::kSampleWingItem);
    p->InitObject();
    EXPECT_FALSE(OfferKeyToWingEditor(VK_NUMPAD0 + 3)); // not the own character
    m_pScene->m_pMyHuman = p;
    EXPECT_FALSE(OfferKeyToWingEditor(VK_NUMPAD0 - 1));
    EXPECT_TRUE(OfferKeyToWingEditor(VK_NUMPAD0 + 3));
    SMessagePanel* pPanel = m_pScene->GetMessagePanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_STREQ(pPanel->m_pTextLine->GetText(), "wing0103 R0 0.10 -0.10 0.45 1.00  (Num5 save)");
    EXPECT_EQ(pPanel->m_dwDuration, 4000u);
    EXPECT_EQ(pPanel->IsVisible(), 1);
    delete p->m_pWingModel;
    p->m_pWingModel = nullptr;
    EXPECT_FALSE(OfferKeyToWingEditor(VK_NUMPAD0 + 3)); // no wing, no editor
    m_pScene->m_pMyHuman = nullptr;
    SetCommandLineText(strCommandLine.c_str());
}

} // namespace
