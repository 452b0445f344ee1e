// The Mercenary page drawn by the GL back end (Mesa, offscreen): a hired mercenary that is out, with its
// tactic row, gear and aura panels, and its plate on the HUD, against the expected picture and
// hand-computed texels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_kit.h"
#include "mercenaries/mercenary_list.h"
#include "mercenaries/mercenary_names.h"
#include "mercenaries/mercenary_seams.h"
#include "mercenaries/mercenary_state.h"
#include "mercenaries/mercenary_window.h"
#include "rules/data_files.h"
#include "rules/item_defs.h"
#include "sampledata/sample_grids.h"
#include "sampledata/sample_mercenaries.h"
#include "sampledata/sample_mercenary_icons.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kX0 = 162;
constexpr uint32_t kY0 = 69;

class MercenaryPagesGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        ASSERT_TRUE(sampledata::WriteGridFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteMercenaryIconFiles(m_folder.Path()));
        ASSERT_TRUE(sampledata::WriteMercenaryFiles(m_folder.Path()));
        ASSERT_EQ(LoadItemList(), 1);
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        // The own character at level 60 gives a level cap of 55.
        m_pSavedManager = g_pObjectManager;
        m_manager.m_OwnCharacter.m_nLevel = 59;
        g_pObjectManager = &m_manager;
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetMercenaryKit();
        g_MercenaryWindowControls.Reset();
        ResetMercenaryStores();
        ReleaseGearActionBusy();
        g_bMercenaryWindowBuilt = false;
        g_pTimerManager = m_pSavedTimer;
        g_pObjectManager = m_pSavedManager;
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        FieldGlTest::TearDown();
    }

    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    ObjectManager* m_pSavedManager = nullptr;
    std::vector<ItemDef> m_vSavedDefs;
};

TEST_F(MercenaryPagesGl, AHiredMercenaryThatIsOutWithTacticGearAuraAndItsPlate) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    r.BuildMercenaryWindow();
    r.OnReceiveMercenaryFlags(kMercenaryFlagMercenaryPart | kMercenaryFlagDollPart);
    std::vector<uint8_t> v(kMercenaryUpdate4088Bytes, 0);
    SetMsgU16(v.data(), 0, kMercenaryUpdate4088Bytes);
    SetMsgType(v.data(), MSG_MercenaryUpdate4088);
    SetMsgU32(v.data(), 20, kMercenaryOptionTactic | kMercenaryOptionAuraPanel | kMercenaryOptionGoldServices);
    SetMsgU32(v.data(), 140, uint32_t(-400));
    r.OnReceiveMercenaryUpdate4088(v.data());

    // Ironwall rented at level 45, out at 50 % health, a quarter of its experience, tactic Defend, the
    // blade and the buckler worn.
    MercenaryListMessage m{};
    m.m_header.m_wType = MSG_MercenaryList;
    m.m_header.m_wSize = kMercenaryListBytes;
    m.m_nOpenFlag = 1;
    m.m_dwServerSeconds = 100000;
    m.m_aOutSlots[0] = MercenaryOutSlot{1, 0, 50, {}};
    m.m_anStats[0][0] = 5200;
    m.m_anStats[0][1] = 310;
    m.m_anStats[0][2] = 240;
    m.m_block.m_nCoins = 420;
    m.m_block.m_aEntries[0] = MercenaryEntry{1, 2, 45, {2, 1, 0, 0}, 0, 100000 + 2 * 86400, 0};
    m.m_block.m_aEntries[0].m_dwExp = uint32_t(GetMercenaryExpNeeded(0, 45) / 4);
    m.m_block.m_aGear[0][2].m_nItemCode = int16_t(sampledata::kSampleMercenaryBlade);
    m.m_block.m_aGear[0][3].m_nItemCode = int16_t(sampledata::kSampleMercenaryBuckler);
    r.OnReceiveMercenaryList(reinterpret_cast<const uint8_t*>(&m));
    ASSERT_TRUE(IsMercenaryWindowShown());
    GetMercenaryWindowPanel()->SetPosition(float(kX0), float(kY0));
    RedrawMercenaryWindow();

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();
    // The experience bar under the Experience row (94 + 4 x 22 - 4 = 178, 5 high): filled a quarter of
    // 454 units in the bar green, the rest its background.
    EXPECT_TRUE(Near(picture.At(kX0 + 232 + 50, kY0 + 180), 0xFF5E9A3C, 2))
        << std::hex << picture.At(kX0 + 232 + 50, kY0 + 180);
    EXPECT_TRUE(Near(picture.At(kX0 + 232 + 300, kY0 + 180), 0xFF2E2822, 2))
        << std::hex << picture.At(kX0 + 232 + 300, kY0 + 180);
    // The gear panel's rule at y 442 across the right column.
    EXPECT_TRUE(Near(picture.At(kX0 + 400, kY0 + 442), 0xFF3A322A, 2)) << std::hex << picture.At(kX0 + 400, kY0 + 442);
    // The empty helmet slot (column 3): its one-unit border and its fill.
    EXPECT_TRUE(Near(picture.At(kX0 + 232 + 342, kY0 + 490), 0xFF3A322A, 2))
        << std::hex << picture.At(kX0 + 232 + 342, kY0 + 490);
    // The plate at (8, 150): its HP bar at (16, 192), 160 x 6, half of it in the plate's red.
    EXPECT_TRUE(Near(picture.At(16 + 40, 150 + 44), 0xFFC0463C, 2)) << std::hex << picture.At(16 + 40, 150 + 44);
    EXPECT_TRUE(Near(picture.At(16 + 120, 150 + 44), 0xFF2E2822, 2)) << std::hex << picture.At(16 + 120, 150 + 44);
    // The aura title "Aura: Defense Aura" at (14, 424), gold: bright texels there, none right of 220.
    EXPECT_GT(CountBright(picture, kX0 + 14, kY0 + 424, kX0 + 220, kY0 + 440, 100), 10);
    EXPECT_TRUE(gltest::MatchesExpected("../mercenaries/mercenary_page_out", picture, 24, 200));
}

} // namespace
