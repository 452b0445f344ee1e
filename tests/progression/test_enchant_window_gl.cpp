// The enchant window's Overview page and the equipment loadouts window drawn by the GL back end (Mesa,
// offscreen): the odds bars over their backgrounds, the rule and the item frame; and one cell framed in gold
// (a worn item the saved set lacks) and one in red (the slot that made the put-on fail).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/core_services.h"
#include "core/game_clock.h"
#include "core/object_manager.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "progression/enchant_state.h"
#include "progression/loadout_state.h"
#include "rules/character_record.h"
#include "rules/item_defs.h"
#include "sampledata/sample_enchant.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class EnchantWindowGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        m_manager.m_nOwnClientId = 0x0107;
        std::memcpy(m_szSavedName, GetItemDef(1203).m_szName, kItemNameSize);
        std::snprintf(GetItemDef(1203).m_szName, kItemNameSize, "Test Sword");
        std::memcpy(m_aSavedWorn, GetOwnCharacterRecord().m_aEquipment, sizeof(m_aSavedWorn));
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        ResetEnchantWindow();
        ResetLoadoutWindow();
        std::memcpy(GetItemDef(1203).m_szName, m_szSavedName, kItemNameSize);
        std::memcpy(GetOwnCharacterRecord().m_aEquipment, m_aSavedWorn, sizeof(m_aSavedWorn));
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    KXFieldScene& Scene() {
        m_pScene = std::make_unique<KXFieldScene>();
        g_pCurrentScene = m_pScene.get();
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
        return *m_pScene;
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    char m_szSavedName[kItemNameSize] = {};
    ItemSlot m_aSavedWorn[kEquipmentSlots] = {};
};

TEST_F(EnchantWindowGl, OverviewPageBars) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Scene();
    r.BuildEnchantWindow();
    sampledata::SampleEnchantInfo info;
    info.vEntries = {{2, 0, 3, 0, 600000}, {26, 0, 1, 0, 400000}};
    std::vector<uint8_t> v = sampledata::BuildEnchantInfoMessage(info);
    ASSERT_EQ(r.OnPacketEvent(0, v.data()), 1);
    ASSERT_TRUE(r.IsEnchantWindowOpen());

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // Without an inventory the window stands at (800 - 620 - 8, 8 % of 600) = (172, 48).
    const uint32_t wx = 172;
    const uint32_t wy = 48;
    EXPECT_TRUE(Near(picture.At(wx + 600, wy + 300), 0xFF1E1A16, 2)) << std::hex << picture.At(wx + 600, wy + 300);
    // The rule under the tabs: (14, 128) 592 x 1.
    EXPECT_TRUE(Near(picture.At(wx + 300, wy + 128), 0xFF3A322A, 2)) << std::hex << picture.At(wx + 300, wy + 128);
    // The item frame (14, 40) 38 x 38 shows left of the preview grid at 18.
    EXPECT_TRUE(Near(picture.At(wx + 15, wy + 60), 0xFF7A5E36, 2)) << std::hex << picture.At(wx + 15, wy + 60);
    // Row 0, Damage at 60%: the fill (420, 156) 0.6 x 170 = 102 wide over its background 170 x 8.
    EXPECT_TRUE(Near(picture.At(wx + 420 + 50, wy + 160), 0xFF5E9A3C, 2)) << std::hex << picture.At(wx + 470, wy + 160);
    EXPECT_TRUE(Near(picture.At(wx + 420 + 101, wy + 160), 0xFF5E9A3C, 2));
    EXPECT_TRUE(Near(picture.At(wx + 420 + 103, wy + 160), 0xFF2E2822, 2))
        << std::hex << picture.At(wx + 523, wy + 160);
    EXPECT_TRUE(Near(picture.At(wx + 420 + 169, wy + 163), 0xFF2E2822, 2));
    EXPECT_TRUE(Near(picture.At(wx + 470, wy + 155), 0xFF1E1A16, 2)) << std::hex << picture.At(wx + 470, wy + 155);
    // Row 1, Attack speed at 40%: 68 wide at y 176.
    EXPECT_TRUE(Near(picture.At(wx + 420 + 67, wy + 180), 0xFF5E9A3C, 2)) << std::hex << picture.At(wx + 487, wy + 180);
    EXPECT_TRUE(Near(picture.At(wx + 420 + 69, wy + 180), 0xFF2E2822, 2)) << std::hex << picture.At(wx + 489, wy + 180);
    // Row 2 does not exist: no bar.
    EXPECT_TRUE(Near(picture.At(wx + 470, wy + 200), 0xFF1E1A16, 2)) << std::hex << picture.At(wx + 470, wy + 200);
    // The title, the names in the table and the summary are written.
    EXPECT_GT(CountBright(picture, wx + 10, wy + 8, wx + 400, wy + 24, 90), 20);
    EXPECT_GT(CountBright(picture, wx + 14, wy + 152, wx + 134, wy + 168, 120), 20);
    EXPECT_GT(CountBright(picture, wx + 14, wy + 336, wx + 414, wy + 352, 120), 20);
    EXPECT_TRUE(gltest::MatchesExpected("../progression/enchant_overview", picture, 24, 200));
}

TEST_F(EnchantWindowGl, LoadoutsGoldAndRedFrames) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    KXFieldScene& r = Scene();
    r.BuildLoadoutWindow();
    // Worn: an item in slot 4 that the saved set lacks (gold); put-on failed at slot 9 (red).
    std::memset(GetOwnCharacterRecord().m_aEquipment, 0, sizeof(GetOwnCharacterRecord().m_aEquipment));
    GetOwnCharacterRecord().m_aEquipment[4].m_nItemCode = 1203;
    sampledata::SampleLoadoutList list;
    list.nCode = 9;
    list.nArgument = 9;
    list.aSets[0].wState = 1;
    std::vector<uint8_t> v = sampledata::BuildLoadoutListMessage(list);
    ASSERT_EQ(r.OnPacketEvent(0, v.data()), 1);
    ASSERT_TRUE(r.IsLoadoutWindowOpen());

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // Without an inventory the window stands at (0, 40).
    const uint32_t wx = 0;
    const uint32_t wy = 40;
    EXPECT_TRUE(Near(picture.At(wx + 220, wy + 230), 0xFF1E1A16, 2)) << std::hex << picture.At(wx + 220, wy + 230);
    // The separator (0, 62) 232 x 1.
    EXPECT_TRUE(Near(picture.At(wx + 160, wy + 62), 0xFF3A322A, 2)) << std::hex << picture.At(wx + 160, wy + 62);
    // Slot 4 at (55, 128): its gold frame (49, 160) 39 x 39 shows 2 units around the cell at (51, 162).
    EXPECT_TRUE(Near(picture.At(wx + 49, wy + 180), 0xFFF0C878, 2)) << std::hex << picture.At(wx + 49, wy + 180);
    EXPECT_TRUE(Near(picture.At(wx + 50, wy + 180), 0xFFF0C878, 2));
    EXPECT_TRUE(Near(picture.At(wx + 70, wy + 160), 0xFFF0C878, 2)) << std::hex << picture.At(wx + 70, wy + 160);
    EXPECT_TRUE(Near(picture.At(wx + 87, wy + 180), 0xFFF0C878, 2)) << std::hex << picture.At(wx + 87, wy + 180);
    EXPECT_TRUE(Near(picture.At(wx + 70, wy + 198), 0xFFF0C878, 2)) << std::hex << picture.At(wx + 70, wy + 198);
    EXPECT_TRUE(Near(picture.At(wx + 48, wy + 180), 0xFF1E1A16, 2)) << std::hex << picture.At(wx + 48, wy + 180);
    // Slot 9 at (183, 124): its red frame (177, 156).
    EXPECT_TRUE(Near(picture.At(wx + 177, wy + 175), 0xFFFF8A7A, 2)) << std::hex << picture.At(wx + 177, wy + 175);
    EXPECT_TRUE(Near(picture.At(wx + 196, wy + 157), 0xFFFF8A7A, 2)) << std::hex << picture.At(wx + 196, wy + 157);
    // Slot 1 at (98, 37) has no frame: the fill just outside its cell.
    EXPECT_TRUE(Near(picture.At(wx + 93, wy + 90), 0xFF1E1A16, 2)) << std::hex << picture.At(wx + 93, wy + 90);
    // The title is written. Without the grids' empty-cell picture in the data nothing covers a frame's
    // inside, so the cell shows the frame's colour through.
    EXPECT_TRUE(Near(picture.At(wx + 70, wy + 180), 0xFFF0C878, 2)) << std::hex << picture.At(wx + 70, wy + 180);
    EXPECT_GT(CountBright(picture, wx + 10, wy + 8, wx + 170, wy + 24, 90), 20);
    EXPECT_TRUE(gltest::MatchesExpected("../progression/loadouts_frames", picture, 24, 200));
}

} // namespace
