// The skill window's Effects page drawn by the GL back end (Mesa, offscreen) at the design size, so design units
// are pixels and the skill window's own 227 x 421 units are pixels too: cells 0 and 2 in, cell 1 bagged, cell 2
// selected, the normal-attack area with slash stone 1 and element stone 2 in. Opaque rectangles give their
// colours unblended, so their pixels are checked by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "effects/fx3d_def.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "progression/progression_grid_clicks.h"
#include "progression/skill_fx_state.h"
#include "rules/item_defs.h"
#include "sampledata/sample_skill_fx.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"
#include "ui/s_panel.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

class SkillFxGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_manager.m_nOwnClientId = 0x0107;
        m_bSavedFxLoaded = g_bFx3DLoaded;
        g_bFx3DLoaded = true;
        for (int n = 0; n < 24; ++n) {
            m_abSavedUsable[n] = g_aFx3Defs[128 + n].m_bUsable;
            g_aFx3Defs[128 + n].m_bUsable = false;
        }
        std::memcpy(m_aSavedDefs, &g_aItemDefs[5000], sizeof(m_aSavedDefs));
        std::memcpy(m_aSavedOrbs, &g_aItemDefs[sampledata::kSampleSkillFxFirstItem], sizeof(m_aSavedOrbs));
        for (int i = 0; i < 24; ++i) {
            std::snprintf(GetItemDef(5000 + i).m_szName, kItemNameSize, "Skill %d", i);
            std::snprintf(GetItemDef(sampledata::kSampleSkillFxFirstItem + i).m_szName, kItemNameSize, "Orb %d", i);
        }
        ResetSkillFxState();
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetSkillFxState();
        g_bFx3DLoaded = m_bSavedFxLoaded;
        for (int n = 0; n < 24; ++n) {
            g_aFx3Defs[128 + n].m_bUsable = m_abSavedUsable[n];
        }
        std::memcpy(&g_aItemDefs[5000], m_aSavedDefs, sizeof(m_aSavedDefs));
        std::memcpy(&g_aItemDefs[sampledata::kSampleSkillFxFirstItem], m_aSavedOrbs, sizeof(m_aSavedOrbs));
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    bool m_bSavedFxLoaded = false;
    bool m_abSavedUsable[24] = {};
    uint8_t m_aSavedDefs[24 * sizeof(ItemDef)] = {};
    uint8_t m_aSavedOrbs[24 * sizeof(ItemDef)] = {};
};

TEST_F(SkillFxGl, EffectsPage) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    // The skill window with its own controls in a row where the info area goes (hidden by the page).
    auto* pSkill = new SPanel(-2, 0, 0, 227, 421, 0xFF101010, 4);
    pSkill->SetControlId(65567);
    for (int32_t i = 0; i < kSkillFxHiddenControlCount; ++i) {
        auto* p = new SPanel(-2, float(4 + 5 * i), 330, 4, 4, 0xFF20C020, 4);
        p->SetControlId(kSkillFxHiddenControls[i]);
        pSkill->AddChild(p);
    }
    r.m_pControlContainer->AddControl(pSkill);
    pSkill->SetVisible(0);
    r.BuildSkillFxWindow();
    sampledata::SampleSkillFxState s; // cells 0 and 2 in, 1 and 4 bagged; slash 1 and element 2 current
    g_aFx3Defs[128 + 1].m_bUsable = true;
    std::vector<uint8_t> v = sampledata::BuildSkillFxStateMessage(s);
    ASSERT_EQ(r.OnPacketEvent(0, v.data()), 1);
    ASSERT_TRUE(g_SkillFxWindow.m_bBuilt);
    ASSERT_EQ(g_SkillFxWindow.m_nPage, 1);
    ASSERT_TRUE(OnSkillFxGridClick(kSkillFxCellFirst + 2, 0x202, 1));

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // Showing the skill window put it at its place on the left.
    const auto kX0 = uint32_t(pSkill->m_fX);
    const auto kY0 = uint32_t(pSkill->m_fY);
    ASSERT_EQ(float(kX0), pSkill->m_fX);
    ASSERT_EQ(float(kY0), pSkill->m_fY);

    // The skill window's own fill where no control of the page lies.
    EXPECT_TRUE(Near(picture.At(kX0 + 5, kY0 + 200), 0xFF101010, 2)) << std::hex << picture.At(kX0 + 5, kY0 + 200);
    // The info area (8, 302) 211 x 92 with its rule on its top row; the hidden own controls at y 330 do not show.
    EXPECT_TRUE(Near(picture.At(kX0 + 210, kY0 + 392), 0xFF1E1A16, 2)) << std::hex << picture.At(kX0 + 210, kY0 + 392);
    EXPECT_TRUE(Near(picture.At(kX0 + 200, kY0 + 302), 0xFF3A322A, 2)) << std::hex << picture.At(kX0 + 200, kY0 + 302);
    EXPECT_FALSE(Near(picture.At(kX0 + 6, kY0 + 332), 0xFF20C020, 40)) << std::hex << picture.At(kX0 + 6, kY0 + 332);
    // The normal-attack frame (84, 89) 132 x 42 is a one-pixel border round its inside (85, 90) 130 x 40.
    EXPECT_TRUE(Near(picture.At(kX0 + 84, kY0 + 125), 0xFFB08A4A, 2)) << std::hex << picture.At(kX0 + 84, kY0 + 125);
    EXPECT_TRUE(Near(picture.At(kX0 + 165, kY0 + 100), 0xFF25201A, 2)) << std::hex << picture.At(kX0 + 165, kY0 + 100);
    // The slash slot (130, 91): the outer dot (134, 95) 16 x 16 white for a stone in, the inner dot
    // (135.5, 96.5) 13 x 13 in slash stone 1's colour; the element slot's inner dot in element stone 2's.
    EXPECT_TRUE(Near(picture.At(kX0 + 134, kY0 + 103), 0xFFFFFFFF, 2)) << std::hex << picture.At(kX0 + 134, kY0 + 103);
    EXPECT_TRUE(Near(picture.At(kX0 + 142, kY0 + 103), 0xFFFFC050, 2)) << std::hex << picture.At(kX0 + 142, kY0 + 103);
    EXPECT_TRUE(Near(picture.At(kX0 + 192, kY0 + 103), 0xFF9FE8FF, 2)) << std::hex << picture.At(kX0 + 192, kY0 + 103);
    // Cell 0 at (30, 61), its item in: outer dot (44, 75) 8 x 8 light gold, inner dot (45.5, 76.5) 5 x 5 orange.
    EXPECT_TRUE(Near(picture.At(kX0 + 44, kY0 + 78), 0xFFFFE0A0, 2)) << std::hex << picture.At(kX0 + 44, kY0 + 78);
    EXPECT_TRUE(Near(picture.At(kX0 + 48, kY0 + 79), 0xFFFF8A30, 2)) << std::hex << picture.At(kX0 + 48, kY0 + 79);
    // Cell 1 at (59, 61): a look of its own and its item in the bag: the dark gold outer and brown inner dot.
    EXPECT_TRUE(Near(picture.At(kX0 + 73, kY0 + 78), 0xFF7A5E36, 2)) << std::hex << picture.At(kX0 + 73, kY0 + 78);
    EXPECT_TRUE(Near(picture.At(kX0 + 77, kY0 + 79), 0xFF6A5030, 2)) << std::hex << picture.At(kX0 + 77, kY0 + 79);
    // Cell 3 at (117, 61) has neither: no dots.
    EXPECT_FALSE(Near(picture.At(kX0 + 131, kY0 + 78), 0xFF7A5E36, 20)) << std::hex << picture.At(kX0 + 131, kY0 + 78);
    // The selection frame round cell 2 (88, 61): its top bar (86, 59) 25 x 1.5 and its left bar.
    EXPECT_TRUE(Near(picture.At(kX0 + 98, kY0 + 59), 0xFFF0C878, 2)) << std::hex << picture.At(kX0 + 98, kY0 + 59);
    EXPECT_TRUE(Near(picture.At(kX0 + 86, kY0 + 72), 0xFFF0C878, 2)) << std::hex << picture.At(kX0 + 86, kY0 + 72);
    // "Put in" (24, 375) 72 x 18 stands over the info area at the NPC: its face is not the area's fill.
    EXPECT_FALSE(Near(picture.At(kX0 + 30, kY0 + 384), 0xFF1E1A16, 6)) << std::hex << picture.At(kX0 + 30, kY0 + 384);
    // The info lines are written (bright texels in the title and state rows).
    EXPECT_GT(CountBright(picture, kX0 + 12, kY0 + 306, kX0 + 217, kY0 + 322, 90), 10);
    EXPECT_GT(CountBright(picture, kX0 + 12, kY0 + 323, kX0 + 217, kY0 + 339, 90), 20);
    EXPECT_TRUE(gltest::MatchesExpected("../progression/skill_fx_effects_page", picture, 24, 200));
}

} // namespace
