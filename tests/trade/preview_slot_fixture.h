// The preview slot tests' fixture: a render device on the null back end with recording on, a game clock
// the test sets, and the five slots emptied before and after each test. Filled slots hold a character
// whose body model is made but not built, so a pass runs every step without drawing a mesh.
#pragma once
#include <gtest/gtest.h>

#include "core/game_clock.h"
#include "models/skinned_model.h"
#include "render/sprite_test_support.h"
#include "trade/preview_camera.h"
#include "trade/preview_human.h"
#include "trade/preview_slots.h"

namespace previewtest {

class PreviewSlotTest : public qeltest::SpriteDrawTest {
protected:
    void SetUp() override {
        qeltest::SpriteDrawTest::SetUp();
        EmptySlots();
        SetNow(10000);
    }
    void TearDown() override {
        EmptySlots();
        qeltest::SpriteDrawTest::TearDown();
    }

    static void SetNow(uint32_t dwNow) { g_nGameTime = dwNow; }

    static void EmptySlots() {
        for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
            ReleasePreviewTarget(static_cast<PreviewSlotId>(n));
            ReleasePreviewModel(static_cast<PreviewSlotId>(n));
            g_aPreviewSlots[n] = PreviewSlot{};
        }
    }

    static PreviewHuman* Fill(PreviewSlotId eSlot) {
        PreviewSlot& rSlot = GetPreviewSlot(eSlot);
        ReleasePreviewModel(eSlot);
        rSlot.m_pModel = new PreviewHuman();
        rSlot.m_pModel->m_pModel = new SkinnedModel(nullptr, nullptr, 1, 0, nullptr, 0, 0, 0);
        return rSlot.m_pModel;
    }
};

} // namespace previewtest
