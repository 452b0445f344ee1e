// The character-select tests' fixture: the scene fixture with the select scene's sample files, the sample
// character list, the second password taken as accepted, and a scene factory that makes a plain scene for
// the field so entering the world stays small.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "sampledata/sample_select_char.h"
#include "sampledata/sample_terrain.h"
#include "scenes/select_char_messages.h"
#include "scenes/select_char_scene.h"
#include "scenes_test_support.h"
#include "support/plain_scene.h"
#include "ui/s_editable_text.h"
#include "ui/s_text.h"

namespace scenetest {

inline SceneInterface* PlainSceneFactory(int32_t nCode) {
    if (nCode == kSceneCodeSelectChar) {
        return new KXSelectCharScene();
    }
    return new PlainScene(nCode == kSceneCodeField ? kSceneKindField : kSceneKindSelectServer);
}

class SelectCharTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ASSERT_TRUE(sampledata::WriteSelectCharFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteTerrainFiles(m_folder.Path()));
        m_nSavedPasswordState = g_nSecondPasswordState;
        m_nSavedFace = g_nLastFaceCode;
        g_nSecondPasswordState = 1;
        g_nLastFaceCode = 0;
        m_pfnOldFactory = SetSceneFactory(PlainSceneFactory);
        const sampledata::Bytes vList = sampledata::BuildSampleCharacterList();
        std::memcpy(m_pManager->m_abyCharacterList, vList.data(), vList.size());
        for (int n = 0; n < 4; ++n) {
            SetText(121 + n, n == 0 ? "Warrior" : "Class");
        }
    }
    void TearDown() override {
        LeaveScene();
        SetSceneFactory(m_pfnOldFactory);
        g_nSecondPasswordState = m_nSavedPasswordState;
        g_nLastFaceCode = m_nSavedFace;
        SceneTest::TearDown();
    }

    KXSelectCharScene& Start() {
        KXSelectCharScene& rScene = Enter(std::make_unique<KXSelectCharScene>());
        EXPECT_EQ(rScene.InitializeScene(), 1) << Log();
        m_backend.m_vSent.clear();
        return rScene;
    }

    // Slot s's equipment item k in the account's character list.
    void SetSlotItem(int nSlot, int nItem, int16_t nCode) {
        std::memcpy(m_pManager->m_abyCharacterList + kCharListItemsOffset +
                        kCharListItemBytes * (kCharListItemsPerSlot * static_cast<size_t>(nSlot) +
                                              static_cast<size_t>(nItem)),
                    &nCode, sizeof(nCode));
    }
    void ClearSlotName(int nSlot) {
        std::memset(m_pManager->m_abyCharacterList + kCharListNameOffset + kCharListNameBytes * static_cast<size_t>(nSlot),
                    0, kCharListNameBytes);
    }
    // Picks slot s as the mouse would have it: hovered and under the mouse, then the left button release.
    void Pick(KXSelectCharScene& rScene, int nSlot) {
        rScene.m_pPickedHuman = rScene.m_apSlotHumans[nSlot];
        rScene.m_apSlotHumans[nSlot]->m_bHovered = 1;
        EXPECT_EQ(rScene.PickSlotCharacter(), 1);
    }
    static void Type(KXSelectCharScene& rScene, int32_t nInputId, const char* szText) {
        auto* pInput = dynamic_cast<SEditableText*>(rScene.Find(nInputId));
        ASSERT_NE(pInput, nullptr);
        pInput->m_nMaxLength = 64;
        pInput->SetInputText(szText);
    }
    static std::string TextOf(KXSelectCharScene& rScene, int32_t nId) {
        auto* p = dynamic_cast<SText*>(rScene.Find(nId));
        return p != nullptr && p->GetText() != nullptr ? p->GetText() : "<none>";
    }
    // The list message of the given type with the character list at +16.
    std::vector<uint8_t> ListMessage(uint16_t wType, size_t uSize) const {
        std::vector<uint8_t> v = MakeMessage(wType, 0, uSize);
        const sampledata::Bytes vList = sampledata::BuildSampleCharacterList();
        std::memcpy(v.data() + 16, vList.data(), std::min(vList.size(), v.size() > 16 ? v.size() - 16 : 0));
        return v;
    }

private:
    int32_t m_nSavedPasswordState = 0;
    int32_t m_nSavedFace = 0;
    SceneFactory m_pfnOldFactory = nullptr;
};

} // namespace scenetest
