// The pet breeding window drawn by the GL back end (Mesa, offscreen) on the Overview page of a worn mount:
// the frame, the tabs, the information column with its bars, the aptitude rows, the essence block and the
// recovery potions.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game_clock.h"
#include "field/field_gl_support.h"
#include "field/field_scene.h"
#include "progression/pet_breeding_window.h"
#include "progression/pet_rules.h"
#include "rules/item_defs.h"
#include "rules/item_slot.h"
#include "rules/pet_bits.h"
#include "ui/s_control_container.h"
#include "ui/s_cursor.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kMountCode = 2364; // kind 4: rarity 1

class PetWindowGl : public fieldtest::FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        g_pTimerManager = nullptr;
        g_nGameTime = 500000;
        for (size_t i = 0; i < std::size(kNamed); ++i) {
            std::memcpy(m_aSavedDefs[i], &g_aItemDefs[kNamed[i].nCode], sizeof(ItemDef));
            std::strcpy(GetItemDef(kNamed[i].nCode).m_szName, kNamed[i].szName);
        }
    }
    void TearDown() override {
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        for (size_t i = 0; i < std::size(kNamed); ++i) {
            std::memcpy(&g_aItemDefs[kNamed[i].nCode], m_aSavedDefs[i], sizeof(ItemDef));
        }
        g_pTimerManager = m_pSavedTimer;
        FieldGlTest::TearDown();
    }
    static constexpr struct {
        int nCode;
        const char* szName;
    } kNamed[] = {{kMountCode, "Tiger Mount"}, {kPetEssenceItem, "Pet Essence"}};
    std::unique_ptr<KXFieldScene> m_pScene;
    TimerManager* m_pSavedTimer = nullptr;
    uint8_t m_aSavedDefs[std::size(kNamed)][sizeof(ItemDef)] = {};
};

TEST_F(PetWindowGl, OverviewPageOfAMount) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    KXFieldScene& r = *m_pScene;
    if (r.m_pControlContainer->m_pCursor != nullptr) {
        r.m_pControlContainer->m_pCursor->SetVisible(0);
    }
    // Aptitudes 90, 99, 108, 117 and 126 %, level 57, full HP, one awakening and one inheritance.
    const int anCodes[5] = {10, 13, 16, 19, 22};
    uint64_t u = 0;
    for (int k = 0; k < 5; ++k) {
        u |= uint64_t(anCodes[k]) << (5 * k);
    }
    u |= uint64_t(57) << 25 | uint64_t(31) << 32 | uint64_t(1) << 37 | uint64_t(1) << 39;
    ItemSlot& rMount = m_manager.m_OwnCharacter.m_aEquipment[14];
    rMount.m_nItemCode = kMountCode;
    for (int i = 0; i < 6; ++i) {
        GetPetData(rMount)[i] = uint8_t(u >> (8 * i));
    }
    ItemSlot& rEssence = m_manager.m_OwnCharacter.m_aInventory[3];
    rEssence.m_nItemCode = kPetEssenceItem;
    SetItemAmount(rEssence, 25);
    m_manager.m_OwnCharacter.m_aInventory[4].m_nItemCode = 3316;

    r.BuildPetBreedingWindow();
    ASSERT_TRUE(r.OnPetBreedingKey(121));
    ASSERT_TRUE(r.IsPetBreedingWindowOpen());
    PetBreedingRoot* pRoot = GetPetBreedingRoot();
    // Centred: x = (800 - 640) x 0.5, y = (600 - 420) x 0.4.
    ASSERT_FLOAT_EQ(pRoot->m_fX, 80.0f);
    ASSERT_FLOAT_EQ(pRoot->m_fY, 72.0f);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*r.m_pControlContainer, picture)) << Log();

    // Design units are pixels here; every point below is window-relative plus (80, 72), in the middle of
    // a plain opaque panel, so the colour is the panel's own.
    const auto At = [&](uint32_t x, uint32_t y) { return picture.At(80 + x, 72 + y); };
    const struct {
        uint32_t x, y, dwColour;
        const char* szWhat;
    } kPoints[] = {
        {620, 400, 0xFF1E1A16, "window background below the status line"},
        {450, 15, 0xFF28221B, "title bar right of the title"},
        {100, 340, 0xFF25201A, "information column's fill below its texts"},
        {50, 140, 0xFF5E9A3C, "level bar filled to 57 / 120 of 188 = 89 px"},
        {150, 140, 0xFF2E2822, "level bar background past the fill"},
        {100, 174, 0xFFB04A3C, "full HP bar"},
        {320, 105, 0xFFE24B4A, "attack bar filled to (90 - 60) / 93 of 196 = 63 px from x 302"},
        {450, 105, 0xFF2E2822, "attack bar background"},
        {350, 157, 0xFF5CC46A, "evasion bar filled to 48 / 93 of 196 = 101 px"},
    };
    for (const auto& p : kPoints) {
        EXPECT_TRUE(Near(At(p.x, p.y), p.dwColour, 3)) << p.szWhat << ": " << std::hex << At(p.x, p.y);
    }
    // The bars end where their fraction says: the attack fill's last column and the first after it.
    EXPECT_TRUE(Near(At(302 + 62, 105), 0xFFE24B4A, 3)) << std::hex << At(364, 105);
    EXPECT_TRUE(Near(At(302 + 64, 105), 0xFF2E2822, 3)) << std::hex << At(366, 105);
    // Texts stand where they are placed: the mount's name in gold at (18, 76), the essence line at (230, 236).
    EXPECT_GT(CountBright(picture, 80 + 18, 72 + 76, 80 + 120, 72 + 92, 100), 10);
    EXPECT_GT(CountBright(picture, 80 + 230, 72 + 236, 80 + 360, 72 + 252, 100), 10);
    EXPECT_TRUE(gltest::MatchesExpected("../progression/pet_window_overview", picture, 24, 200));
}

} // namespace
