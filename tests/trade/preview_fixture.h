// The previews' fixture: the character fixture's field-kind scene with the sample models, an own character
// standing at (12, 3, 34), face items that build a player body, and the five slots and model keys emptied
// before and after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "characters/test_human_init_fixture.h"
#include "packs/settings.h"
#include "rules/item_slot.h"
#include "trade/droplist_preview.h"
#include "trade/inspect_preview.h"
#include "trade/preview_human.h"
#include "trade/preview_slots.h"
#include "trade/skill_fx_preview.h"

namespace previewtest {

// Face items the tests build with: model class 1 (a player body of the sample models).
constexpr int32_t kBodyFace = 45;
constexpr int32_t kSmallBodyFace = 39;

class PreviewTest : public qeltest::HumanInitTest {
protected:
    void SetUp() override {
        HumanInitTest::SetUp();
        m_savedSettings = GetSettings();
        ClearSlots();
        for (int32_t nFace : {kBodyFace, kSmallBodyFace, 40}) {
            MakeFaceItem(nFace, 1);
        }
        m_pOwn = MakeHuman(1, 0);
        m_pOwn->m_fX = 12.0f;
        m_pOwn->m_fHeight = 3.0f;
        m_pOwn->m_fZ = 34.0f;
        m_pScene->m_pMyHuman = m_pOwn;
    }
    void TearDown() override {
        ClearSlots();
        if (m_pScene != nullptr) {
            m_pScene->m_pMyHuman = nullptr;
        }
        ResetSkillFxPreviews();
        GetSettings() = m_savedSettings;
        HumanInitTest::TearDown();
    }
    static void ClearSlots() {
        for (int32_t i = 0; i < kPreviewSlotCount; ++i) {
            ReleasePreviewModel(PreviewSlotId(i));
            g_aPreviewSlots[i] = PreviewSlot{};
        }
        std::memset(g_aShownModelKey, 0, kModelKeySize);
        std::memset(g_aPendingModelKey, 0, kModelKeySize);
        std::memset(g_aFailedModelKey, 0, kModelKeySize);
        std::memset(g_aInspectedRecord, 0, sizeof(g_aInspectedRecord));
    }
    // An item whose class ability (18) gives the model class.
    static void MakeFaceItem(int32_t nCode, int16_t nClass) {
        ItemDef& r = g_aItemDefs[nCode];
        r.m_aEffects[0].m_nCode = kEffectClassMask;
        r.m_aEffects[0].m_nValue = nClass;
    }
    static PreviewSlot& Slot(PreviewSlotId e) { return GetPreviewSlot(e); }

    KXHuman* m_pOwn = nullptr;
    ClientSettings m_savedSettings;
};

} // namespace previewtest
