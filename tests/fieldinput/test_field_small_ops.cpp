// The field's small operations: the camera mode cycle with its skip flag and lock, the step lamps, auto
// hunt, the chat-mode pairs, the equipment grid kinds, the text-entry cancel, the 921 and 43761 requests,
// the status detail switch, the scroll macro key, the player menu's spacing, the mount potion's order and
// the naming request (972) with its item on the page of its bag slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "core/event_translator.h"
#include "field/field_bindings.h"
#include "field/field_skill_cast.h"
#include "field_window_fixture.h"
#include "fieldinput/field_small_ops.h"
#include "fieldinput/field_status_panel.h"
#include "rules/string_table.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

using windowtest::WindowFamilyTest;

// Base fixture for this family of tests. It gives the field a player character at a known
// position, and saves the attack-all and status-detail globals so that a toggle in one test does
// not leak into the next.
class SmallOpsTest : public WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        // Both coordinates carry a fraction on purpose: the naming request is expected to hold 517
        // and 300, so they are cut off there. Rounding would turn 517.6 into 518.
        m_Human.m_afPosition[0] = 517.6f;
        m_Human.m_afPosition[2] = 300.2f;
        // The field keeps a plain pointer to a member of this fixture, which is why TearDown has
        // to take it back.
        m_pField->m_pMyHuman = &m_Human;
        m_nOldAttackAll = g_bAttackAllMode;
        m_nOldDetail = g_bStatusDetail;
        // Attack-all starts from 0, so the first ToggleOption921 has to send 1. The status detail
        // is only saved here; its own test sets the value it starts from.
        g_bAttackAllMode = 0;
    }
    void TearDown() override {
        g_bAttackAllMode = m_nOldAttackAll;
        g_bStatusDetail = m_nOldDetail;
        // These pointers refer to humans that are members of the fixtures. They are cleared before
        // the base teardown so that the field is not left holding them while it is taken down.
        m_pField->m_pMyHuman = nullptr;
        m_pField->m_pPickedHuman = nullptr;
        m_pField->m_pMenuTarget = nullptr;
        WindowFamilyTest::TearDown();
    }
    // Builds the text entry the rename code reads its name from. The field is handed no pointer to
    // it, so the id 65889 has to be set for the code to find it among the container's controls.
    SEditableText* EntryField() {
        auto* p = new SEditableText(-1, "", 40, 0, 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
        p->m_nControlId = 65889;
        m_pField->m_pControlContainer->AddControl(p);
        return p;
    }

    KXHuman m_Human;
    int32_t m_nOldAttackAll = 0;
    int32_t m_nOldDetail = 1;
};

// One step of the cycle: the mode before the call, the skip flag, and the mode expected after it.
struct CameraCase {
    const char* szName;
    int32_t nFrom;
    int32_t bSkip;
    int32_t nTo;
};

class CameraCycleTest : public SmallOpsTest, public testing::WithParamInterface<CameraCase> {};

// Besides the mode itself, a step has to drop the view toggle together with its button and raise
// the changed flag.
TEST_P(CameraCycleTest, NextMode) {
    const CameraCase& c = GetParam();
    m_pField->m_nCameraMode = c.nFrom;
    m_pField->m_bCameraSkipMode1 = c.bSkip;
    SButton* pView = Button(308);
    // Button and toggle both start at 1, so the zeros expected below show that the cycle cleared
    // them rather than that they were never set.
    pView->SetSelected(1);
    m_pField->m_nViewToggle = 1;
    m_pField->CycleCameraMode();
    EXPECT_EQ(m_pField->m_nCameraMode, c.nTo);
    EXPECT_EQ(m_pField->m_nViewToggle, 0);
    EXPECT_EQ(pView->m_bSelected, 0);
    EXPECT_EQ(m_pField->m_bCameraChanged, 1);
}

// Without the flag the modes run 0, 1, 2 and back to 0. With it, 0 goes straight to 2, while the
// wrap from 2 to 0 stays the same.
INSTANTIATE_TEST_SUITE_P(Table, CameraCycleTest,
                         testing::Values(CameraCase{"zero_to_one", 0, 0, 1}, CameraCase{"one_to_two", 1, 0, 2},
                                         CameraCase{"two_wraps_to_zero", 2, 0, 0},
                                         CameraCase{"skip_passes_over_one", 0, 1, 2},
                                         CameraCase{"skip_two_to_zero", 2, 1, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

// A locked camera refuses the step as a whole: the changed flag stays 0 too, so code that watches
// the flag sees no change.
TEST_F(SmallOpsTest, LockedCameraKeepsItsMode) {
    m_pField->m_nCameraMode = 1;
    m_pField->m_bCameraLocked = 1;
    m_pField->CycleCameraMode();
    EXPECT_EQ(m_pField->m_nCameraMode, 1);
    EXPECT_EQ(m_pField->m_bCameraChanged, 0);
}

// Checks the camera values that come with a mode. Entering mode 2 turns the yaw half a circle (pi)
// at distance 3.5; the wrap to mode 0 has to put back that mode's own pitch and yaw.
TEST_F(SmallOpsTest, CameraModeTwoLooksBackFromClose) {
    KXCamera* pCamera = m_pManager->GetCamera();
    ASSERT_NE(pCamera, nullptr);
    m_pField->m_nCameraMode = 1;
    m_pField->CycleCameraMode();
    EXPECT_FLOAT_EQ(pCamera->m_fPitch, 0.1f);
    EXPECT_FLOAT_EQ(pCamera->m_fDistance, 3.5f);
    EXPECT_NEAR(pCamera->m_fYaw, 3.14159265f, 1e-6);
    // The second step wraps from 2 to 0. The distance is left unchecked here; pitch and yaw are
    // what must not keep the values of mode 2.
    m_pField->CycleCameraMode();
    EXPECT_FLOAT_EQ(pCamera->m_fPitch, -0.77f);
    EXPECT_FLOAT_EQ(pCamera->m_fYaw, 0.8014267f);
}

// The count handed to SetStepLights and the number of lamps expected to show, which differ once
// the count leaves 0 to 10.
struct LampCase {
    int32_t nCount;
    int nShown;
};

class StepLampTest : public SmallOpsTest, public testing::WithParamInterface<LampCase> {};

// The lamps light from the first one up: a count of 7 shows lamps 0 to 6. They all start visible,
// so the ones past the count have to be hidden by the call.
TEST_P(StepLampTest, FirstLampsShown) {
    m_pField->m_pStepLampPanel = Window(65648, 1);
    for (int i = 0; i < 10; ++i) {
        m_pField->m_apStepLamps[i] = Window(65775 + i, 1);
    }
    m_pField->SetStepLights(GetParam().nCount);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(m_pField->m_apStepLamps[i]->IsVisible() != 0, i < GetParam().nShown) << "lamp " << i;
    }
    // The count is stored as given, not clamped: with 11 all ten lamps show and the field still
    // holds 11, and -3 is kept while no lamp shows.
    EXPECT_EQ(m_pField->m_nStepLampCount, GetParam().nCount);
}

INSTANTIATE_TEST_SUITE_P(Table, StepLampTest,
                         testing::Values(LampCase{0, 0}, LampCase{-3, 0}, LampCase{1, 1}, LampCase{7, 7},
                                         LampCase{10, 10}, LampCase{11, 10}));

// Two toggles in a row check both directions. The flag, the selection of button 312 and the lamp
// panel have to move together, and the panel starts hidden so that the first toggle must show it.
TEST_F(SmallOpsTest, AutoHuntOffClearsTheTargetAndHidesTheLamps) {
    SButton* pButton = Button(312);
    m_pField->m_pStepLampPanel = Window(65648, 0);
    m_pField->ToggleAutoHunt();
    EXPECT_EQ(m_pField->m_bAutoHunt, 1);
    EXPECT_EQ(pButton->m_bSelected, 1);
    EXPECT_TRUE(m_pField->m_pStepLampPanel->IsVisible());
    m_pField->ToggleAutoHunt();
    EXPECT_EQ(m_pField->m_bAutoHunt, 0);
    EXPECT_EQ(pButton->m_bSelected, 0);
    EXPECT_FALSE(m_pField->m_pStepLampPanel->IsVisible());
}

// Whisper and guild chat each have two buttons that must end up opposite after a toggle, while the
// trade toggle is checked on a single button. The modes are toggled one after another on the same
// field, so state carries over between the steps.
TEST_F(SmallOpsTest, ChatModePairsShowOpposites) {
    SButton* pWhisper = Button(65680);
    SButton* pWhisperPartner = Button(65676);
    SButton* pGuild = Button(65678);
    SButton* pGuildPartner = Button(65674);
    SButton* pTrade = Button(131074);
    m_pField->ToggleWhisperMode();
    EXPECT_EQ(pWhisper->m_bSelected, 1);
    EXPECT_EQ(pWhisperPartner->m_bSelected, 0);
    m_pField->ToggleWhisperMode();
    EXPECT_EQ(pWhisper->m_bSelected, 0);
    EXPECT_EQ(pWhisperPartner->m_bSelected, 1);
    m_pField->ToggleGuildChatMode();
    EXPECT_EQ(pGuild->m_bSelected, 1);
    EXPECT_EQ(pGuildPartner->m_bSelected, 0);
    // Whisper was switched off by its second toggle; switching guild chat on must not bring it
    // back.
    EXPECT_EQ(pWhisper->m_bSelected, 0);
    m_pField->ToggleTradeChatMode();
    EXPECT_EQ(pTrade->m_bSelected, 1);
}

// A flag for SetEquipmentGridKind, the equipment slot looked at, and the grid kind that slot
// should then have.
struct EquipmentKindCase {
    int32_t nFlag;
    int32_t nSlot;
    int32_t nKind;
};

class EquipmentKindTest : public SmallOpsTest, public testing::WithParamInterface<EquipmentKindCase> {};

TEST_P(EquipmentKindTest, KindOfTheSlotsGrid) {
    auto* pGrid = static_cast<SGridControl*>(Find(GetEquipmentGridId(GetParam().nSlot)));
    // 99 is a kind the call does not produce in this table, so an expected 0 proves that the grid
    // was really written.
    pGrid->m_nGridKind = 99;
    m_pField->SetEquipmentGridKind(GetParam().nFlag);
    EXPECT_EQ(pGrid->m_nGridKind, GetParam().nKind);
}

// Flag 1 gives kind 0 to the listed slots except slot 15, which gets 8; its neighbours 14 and 16
// pin that exception down. Flags 0 and 2 both give 8, so it takes exactly 1, not just a nonzero
// value, to get kind 0 here.
INSTANTIATE_TEST_SUITE_P(Table, EquipmentKindTest,
                         testing::Values(EquipmentKindCase{1, 1, 0}, EquipmentKindCase{1, 14, 0},
                                         EquipmentKindCase{1, 15, 8}, EquipmentKindCase{1, 16, 0},
                                         EquipmentKindCase{1, 19, 0}, EquipmentKindCase{0, 1, 8},
                                         EquipmentKindCase{0, 15, 8}, EquipmentKindCase{2, 3, 8}));

TEST_F(SmallOpsTest, ResetGridModeClearsThePendingModeAndRestoresTheKinds) {
    m_pField->m_nPendingGridMode = 4;
    // Flag 0 first puts the grids on kind 8, so the 0 read back from slot 5 has to come from the
    // reset.
    m_pField->SetEquipmentGridKind(0);
    m_pField->ResetGridMode();
    EXPECT_EQ(m_pField->m_nPendingGridMode, 0);
    EXPECT_EQ(static_cast<SGridControl*>(Find(GetEquipmentGridId(5)))->m_nGridKind, 0);
}

// Cancelling has to undo everything the prompt left behind: the window, the typed text, the
// highlight on the storage item and the remembered slot.
TEST_F(SmallOpsTest, CancelPetRenameClosesTheBoxAndUnmarksTheStorageItem) {
    DefineItem(400, 0);
    SControl* pPanel = Window(65885, 1);
    SEditableText* pField = EntryField();
    pField->SetInputText("Rex");
    m_pField->m_apCargoGrids[1] = FieldGrid(kCargoPageGridFirst + 1, 2, 8, 5);
    SGridControlItem* pItem = Put(m_pField->m_apCargoGrids[1], Slot(400), 2, 3);
    pItem->SetHighlighted(1);
    // A storage page has 5 columns and 8 rows, so 40 cells. Slot 57 is page 1 with 17 left over,
    // which is row 3, column 2: the cell the item was put in.
    m_pField->m_nMarkedStorageSlot = 40 + 3 * 5 + 2;
    m_pField->CancelPetRename();
    EXPECT_FALSE(pPanel->IsVisible());
    EXPECT_STREQ(pField->GetText(), "");
    EXPECT_EQ(pItem->IsHighlighted(), 0);
    EXPECT_EQ(m_pField->m_nMarkedStorageSlot, -1);
}

// Slot 5000 matches no storage page. The cancel must not look for an item there, yet it still has
// to reset the mark to -1, the value for no mark.
TEST_F(SmallOpsTest, CancelPetRenameWithAMarkOutsideStorageOnlyForgetsIt) {
    m_pField->m_nMarkedStorageSlot = 5000;
    m_pField->CancelPetRename();
    EXPECT_EQ(m_pField->m_nMarkedStorageSlot, -1);
}

// The toggle flips the global first and sends the new value, so 1 goes out on the first call and 0
// on the second. Button 306 follows the value and button 65786 shows its opposite.
TEST_F(SmallOpsTest, Option921SendsTheNewValueAndSetsBothButtons) {
    SButton* pInverse = Button(65786);
    SButton* pDirect = Button(306);
    m_pField->ToggleOption921();
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 16u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 921);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0102);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    EXPECT_EQ(g_bAttackAllMode, 1);
    EXPECT_EQ(pInverse->m_bSelected, 0);
    EXPECT_EQ(pDirect->m_bSelected, 1);
    m_pField->ToggleOption921();
    // Sent() returns what has gone out since it was last called, so the second toggle again counts
    // as one message.
    v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 0u);
    EXPECT_EQ(pInverse->m_bSelected, 1);
    EXPECT_EQ(pDirect->m_bSelected, 0);
}

// The value travels as 32 raw bits after the 12-byte header. -2 goes out as 0xFFFFFFFE and has to
// come back as -2 once it is read as signed.
TEST_F(SmallOpsTest, FieldValue43761Bytes) {
    m_pField->SendFieldValue43761(-2);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 16u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 0), 16);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 43761);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 12)), -2);
}

// The mount state of the player's character, and whether the toggle is allowed to flip the detail
// global for it.
struct DetailCase {
    const char* szName;
    uint8_t bMounted;
    int32_t nKind;
    int16_t sForm;
    bool bFlips;
};

class StatusDetailTest : public SmallOpsTest, public testing::WithParamInterface<DetailCase> {};

// The detail starts at 1, so an accepted toggle leaves 0 and a refused one leaves 1.
TEST_P(StatusDetailTest, FlipsOnlyOnTheDetailMounts) {
    const DetailCase& c = GetParam();
    m_Human.m_bMounted = c.bMounted;
    m_Human.m_nMountModelType = c.nKind;
    m_Human.m_sMountModelNumber = c.sForm;
    g_bStatusDetail = 1;
    m_pField->ToggleStatusDetail();
    EXPECT_EQ(g_bStatusDetail, c.bFlips ? 0 : 1);
}

// Kinds 31, 39 and 40 flip whatever is in the form field, here 0. Kind 20 depends on its form: 3
// flips, 7 does not. The last row keeps kind 31 but clears the mounted flag, so a leftover model
// type is not enough.
INSTANTIATE_TEST_SUITE_P(Table, StatusDetailTest,
                         testing::Values(DetailCase{"kind_31", 1, 31, 0, true}, DetailCase{"kind_40", 1, 40, 0, true},
                                         DetailCase{"kind_39", 1, 39, 0, true},
                                         DetailCase{"kind_20_form_3", 1, 20, 3, true},
                                         DetailCase{"kind_20_form_7", 1, 20, 7, false},
                                         DetailCase{"kind_12", 1, 12, 0, false},
                                         DetailCase{"not_mounted", 0, 31, 0, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The return value tells whether the key was taken. Both cases of the letter count, and the zero
// key must be turned down like other keys.
TEST_F(SmallOpsTest, ScrollMacroKeyTakesOnlyA) {
    EXPECT_EQ(m_pField->OnScrollMacroKey('a'), 1);
    EXPECT_EQ(m_pField->OnScrollMacroKey('A'), 1);
    EXPECT_EQ(m_pField->OnScrollMacroKey('b'), 0);
    EXPECT_EQ(m_pField->OnScrollMacroKey(0), 0);
}

TEST_F(SmallOpsTest, ZoneLabelKeepsItsShowTime) {
    auto* pLabel = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 50.0f, 12.0f, 0, 0, 0, 0);
    m_pField->m_pControlContainer->AddControl(pLabel);
    m_pField->m_pZoneLabel = pLabel;
    pLabel->SetVisible(0);
    m_pField->ShowZoneLabel(1);
    EXPECT_TRUE(pLabel->IsVisible());
    // The time is compared with a second read of the UI clock, so this holds as long as that clock
    // does not move between the call and the check. Hiding sets the time back to 0.
    EXPECT_EQ(m_pField->m_dwZoneLabelShownAt, GetUITickCount());
    m_pField->ShowZoneLabel(0);
    EXPECT_FALSE(pLabel->IsVisible());
    EXPECT_EQ(m_pField->m_dwZoneLabelShownAt, 0u);
    m_pField->m_pZoneLabel = nullptr;
}

// Adds the player menu and another player, picked as its target. The child windows start in the
// state opposite to the one expected after opening, so that the checks see a real change.
class PlayerMenuTest : public SmallOpsTest {
protected:
    void SetUp() override {
        SmallOpsTest::SetUp();
        m_pMenu = Window(640);
        Window(916);
        // This group starts hidden and the next one visible. The first test looks at one of each:
        // 642 has to appear and 915 has to disappear.
        for (int32_t nId : {642, 641, 643, 620}) {
            Window(nId, 0);
        }
        for (int32_t nId : {816, 817, 862, 863, 639, 621, 622, 623, 912, 913, 914, 915}) {
            Window(nId, 1);
        }
        // Id 12 lies within the 1 to 1000 that the menu accepts as players.
        m_Other.m_nValue = 12;
        std::strcpy(m_Other.m_szName, "Mira");
        m_pField->m_pPickedHuman = &m_Other;
    }
    SControl* m_pMenu = nullptr;
    KXHuman m_Other;
};

// The wait runs from the last successful opening: 10400 is 400 ms after it and is ignored, 10500
// is exactly 500 ms after it and opens. The ignored call must not restart the wait, or 10500 would
// come only 100 ms later.
TEST_F(PlayerMenuTest, OpensOnceWithin500Ms) {
    m_pField->OpenPlayerMenu(10000);
    EXPECT_TRUE(m_pMenu->IsVisible());
    EXPECT_TRUE(Shown(642));
    EXPECT_FALSE(Shown(915));
    EXPECT_EQ(m_pField->m_pMenuTarget, &m_Other);
    EXPECT_EQ(m_pField->m_nPlayerMenuTargetId, 12);
    // Hidden by hand, because otherwise a menu left open would look like one that had been opened
    // again.
    m_pMenu->SetVisible(0);
    m_pField->OpenPlayerMenu(10400);
    EXPECT_FALSE(m_pMenu->IsVisible());
    m_pField->OpenPlayerMenu(10500);
    EXPECT_TRUE(m_pMenu->IsVisible());
}

// The table text is used as a format for the name, so its conversions have to be checked before
// use: a %d would read the name's pointer as a number.
TEST_F(PlayerMenuTest, TextSixtyTakesTheNameThroughItsFormat) {
    std::strcpy(g_aStringTable[60], "Trade with %s?");
    m_pField->OpenPlayerMenu(10000);
    EXPECT_STREQ(m_pField->m_szPlayerMenuText, "Trade with Mira?");
    // A table text with a foreign conversion falls back to the plain name.
    std::strcpy(g_aStringTable[60], "%d %s");
    // Called ten seconds later so that the 500 ms wait does not swallow this opening and leave the
    // first text in place.
    m_pField->OpenPlayerMenu(20000);
    EXPECT_STREQ(m_pField->m_szPlayerMenuText, "Mira");
}

// Id and menu flag of the picked human. The flag goes into m_nPickState, the id into m_nValue.
struct MenuTargetCase {
    const char* szName;
    int32_t nId;
    int32_t nMenuFlag;
    bool bOpens;
};

class PlayerMenuTargetTest : public PlayerMenuTest, public testing::WithParamInterface<MenuTargetCase> {};

TEST_P(PlayerMenuTargetTest, OnlyPlayerCharactersWithTheirMenuFlag) {
    m_Other.m_nValue = GetParam().nId;
    m_Other.m_nPickState = GetParam().nMenuFlag;
    m_pField->OpenPlayerMenu(10000);
    EXPECT_EQ(m_pMenu->IsVisible() != 0, GetParam().bOpens);
    // A refused opening must leave no target id behind, so 0 is expected there.
    EXPECT_EQ(m_pField->m_nPlayerMenuTargetId, GetParam().bOpens ? GetParam().nId : 0);
}

// Both ends of the id range are tried from either side, 0 and 1 as well as 1000 and 1001. The flag
// has to be exactly 1; 2 is refused like 0.
INSTANTIATE_TEST_SUITE_P(Table, PlayerMenuTargetTest,
                         testing::Values(MenuTargetCase{"id_1", 1, 1, true}, MenuTargetCase{"id_1000", 1000, 1, true},
                                         MenuTargetCase{"id_0", 0, 1, false}, MenuTargetCase{"id_1001", 1001, 1, false},
                                         MenuTargetCase{"flag_0", 12, 0, false},
                                         MenuTargetCase{"flag_2", 12, 2, false}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The items in the bag, the mount's health share and maximum, and the last use. The result is the
// bag slot whose potion should be used, or -1 if nothing may go out.
struct PotionCase {
    const char* szName;
    int nShare;
    int32_t nMaxHp;
    std::vector<std::pair<int32_t, int32_t>> items; // code, bag slot
    uint32_t uLastUse;                              // the clock is 50000
    int32_t nUsedSlot;                              // -1 none
};

class MountPotionTest : public SmallOpsTest, public testing::WithParamInterface<PotionCase> {};

TEST_P(MountPotionTest, FirstPotionInOrder) {
    const PotionCase& c = GetParam();
    for (int32_t nCode : {3315, 3316, 3317, 400}) {
        DefineItem(nCode, 0);
    }
    for (const auto& [nCode, nSlot] : c.items) {
        // Turns a bag slot into page, column and row, with 30 cells a page and 5 a row. Slot 95 is
        // page 3 with 5 left over, so column 0, row 1.
        Put(m_pField->m_apBagGrids[nSlot / 30], Slot(nCode), nSlot % 30 % 5, nSlot % 30 / 5);
    }
    // A copy, since the function takes the last use by reference and moves it to the current time,
    // but must leave it alone when no potion is used.
    uint32_t uLast = c.uLastUse;
    const bool bUsed = UseMountPotionForShare(*m_pField, c.nMaxHp, c.nShare, m_pField->m_apBagGrids, 50000, uLast);
    auto v = Sent();
    if (c.nUsedSlot < 0) {
        EXPECT_FALSE(bUsed);
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(uLast, c.uLastUse);
        return;
    }
    EXPECT_TRUE(bUsed);
    EXPECT_EQ(uLast, 50000u);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 36u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 883);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), 0x0102);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    // The request names the potion by its slot across the whole bag, not by its cell within a
    // page.
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 16)), c.nUsedSlot);
    EXPECT_EQ(GetMsgU16(v[0].data(), 32), 0);
}

// From share 10 code 3315 is preferred to 3317 even when it lies on a later page; at share 9 the
// order is reversed. Shares 0 and 31 use nothing, nor does a maximum of 0, which could not be
// divided by. The wait is 10500 ms: 50000 - 39501 is 10499 and too early, 50000 - 39500 is just
// enough.
INSTANTIATE_TEST_SUITE_P(Table, MountPotionTest,
                         testing::Values(PotionCase{"share_10_only_3317", 10, 500, {{3317, 95}}, 0, 95},
                                         PotionCase{"share_10_weakest_first", 10, 500, {{3317, 3}, {3315, 70}}, 0, 70},
                                         PotionCase{"share_9_strongest_first", 9, 500, {{3315, 1}, {3317, 64}}, 0, 64},
                                         PotionCase{"page_order_within_a_code", 20, 500, {{3316, 40}, {3316, 7}}, 0, 7},
                                         PotionCase{"no_potion", 10, 500, {{400, 0}}, 0, -1},
                                         PotionCase{"share_0", 0, 500, {{3315, 0}}, 0, -1},
                                         PotionCase{"share_31_full", 31, 500, {{3315, 0}}, 0, -1},
                                         PotionCase{"no_maximum", 10, 0, {{3315, 0}}, 0, -1},
                                         PotionCase{"within_10500_ms", 10, 500, {{3315, 0}}, 39501, -1},
                                         PotionCase{"at_10500_ms", 10, 500, {{3315, 0}}, 39500, 0}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Adds what sending a pet's name needs: the text entry, the three refusal texts and the message
// panel that shows them.
class PetRenameTest : public SmallOpsTest {
protected:
    void SetUp() override {
        SmallOpsTest::SetUp();
        m_pEntry = EntryField();
        std::strcpy(g_aStringTable[15], "too short");
        std::strcpy(g_aStringTable[16], "too long");
        std::strcpy(g_aStringTable[17], "refused");
        m_pPanel = new SMessagePanel("", 0.0f, 0.0f, 200.0f, 30.0f, 0);
        m_pField->m_pControlContainer->AddControl(m_pPanel);
        m_pField->m_pMessagePanel = m_pPanel;
    }
    void TearDown() override {
        // The panel pointer is dropped before the rest is torn down, so the field does not go on
        // using the panel.
        m_pField->m_pMessagePanel = nullptr;
        SmallOpsTest::TearDown();
    }
    // The kept request as the naming prompt leaves it: bag slot, and the item's cell.
    void Keep(int32_t nSlot, int16_t nColumn, int16_t nRow) {
        MsgFieldRequest972 msg{};
        msg.m_nOne = 1;
        msg.m_nBagSlot = nSlot;
        msg.m_nColumn = nColumn;
        msg.m_nRow = nRow;
        std::memcpy(m_pField->m_PetRenameMessage, &msg, sizeof(msg));
    }
    SEditableText* m_pEntry = nullptr;
    SMessagePanel* m_pPanel = nullptr;
};

TEST_F(PetRenameTest, SendsTheRequestAndRemovesTheItemFromPageThree) {
    DefineItem(3600, 0);
    // Slot 112: page 3, row 4, column 2. The same item lies in the same cell of page 0, so
    // removing by cell without working out the page would take the wrong one.
    const int32_t nSlot = 3 * 30 + 4 * 5 + 2;
    m_pManager->m_OwnCharacter.m_aInventory[nSlot] = Slot(3600);
    SGridControlItem* pFirstPageItem = Put(m_pField->m_apBagGrids[0], Slot(3600), 2, 4);
    Put(m_pField->m_apBagGrids[3], Slot(3600), 2, 4);
    Keep(nSlot, 2, 4);
    m_pEntry->SetInputText("Buddy");
    // Has to exist before the send. The send reaches it without being passed it and marks the
    // right press as consumed.
    EventTranslator translator;
    m_pField->SendPetRename();
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    // The expected message byte by byte: 1 at 12, the bag slot at 16, the character's position at
    // 28 and 30, the name from 34. The kept column 2 and row 4 appear nowhere in it.
    std::vector<uint8_t> want(52, 0);
    SetMsgU16(want.data(), 0, 52);
    SetMsgU16(want.data(), 4, 972);
    SetMsgU16(want.data(), 6, 0x0102);
    want[12] = 1;
    want[16] = uint8_t(nSlot);
    SetMsgU16(want.data(), 28, 517);
    SetMsgU16(want.data(), 30, 300);
    std::memcpy(want.data() + 34, "Buddy", 5);
    // The header's key, check and time bytes are the socket's.
    for (int i : {2, 3, 8, 9, 10, 11}) {
        want[size_t(i)] = v[0][size_t(i)];
    }
    EXPECT_EQ(v[0], want);
    EXPECT_EQ(m_pField->m_apBagGrids[3]->m_nItemCount, 0);
    EXPECT_EQ(m_pField->m_apBagGrids[0]->m_nItemCount, 1);
    // Compares the pointer too, so the item on page 0 must be the very same object and not one
    // taken out and put back.
    EXPECT_EQ(m_pField->m_apBagGrids[0]->m_apItems[0], pFirstPageItem);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[nSlot].m_nItemCode, 0);
    EXPECT_EQ(translator.m_nRightPressConsumed, 1);
}

// The grid's text prompt for a naming item keeps the request the typed name goes out with: the item's bag
// slot on page 1 is sent, and that item leaves its grid.
TEST_F(PetRenameTest, TheGridsTextPromptKeepsTheRequestTheNameGoesOutWith) {
    DefineItem(3600, 0);
    // Slot 43: page 1, row 2, column 3.
    const int32_t nSlot = 30 + 2 * 5 + 3;
    m_pManager->m_OwnCharacter.m_aInventory[nSlot] = Slot(3600);
    SGridControlItem* pItem = Put(m_pField->m_apBagGrids[1], Slot(3600), 3, 2);
    // The prompt is given just a column and a row, which fit a cell on any page. The current grid
    // tells it that page 1 is meant.
    m_pField->m_pCurrentBagGrid = m_pField->m_apBagGrids[1];
    m_pField->PromptPetRename(pItem, 3, 2);
    m_pEntry->SetInputText("Buddy");
    EventTranslator translator;
    m_pField->SendPetRename();
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 52u);
    EXPECT_EQ(GetMsgType(v[0].data()), 972);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 16), uint32_t(nSlot));
    EXPECT_STREQ(reinterpret_cast<const char*>(v[0].data() + 34), "Buddy");
    EXPECT_EQ(m_pField->m_apBagGrids[1]->m_nItemCount, 0);
    EXPECT_EQ(m_pManager->m_OwnCharacter.m_aInventory[nSlot].m_nItemCode, 0);
}

// A typed name and the notice it should raise, or no notice when the request should go out.
struct NameCase {
    const char* szName;
    const char* szText;
    const char* szNotice; // nullptr: sent
};

class PetRenameNameTest : public PetRenameTest, public testing::WithParamInterface<NameCase> {};

// A refused name sends nothing and shows its notice for 2000 ms. No item is placed in slot 4, so
// an accepted name goes out even without one to remove.
TEST_P(PetRenameNameTest, LengthAndCharacterRules) {
    Keep(4, 4, 0);
    m_pEntry->SetInputText(GetParam().szText);
    m_pField->SendPetRename();
    auto v = Sent();
    if (GetParam().szNotice == nullptr) {
        EXPECT_EQ(v.size(), 1u);
        return;
    }
    EXPECT_TRUE(v.empty());
    ASSERT_NE(m_pPanel->m_pTextLine, nullptr);
    EXPECT_STREQ(m_pPanel->m_pTextLine->GetText(), GetParam().szNotice);
    EXPECT_EQ(m_pPanel->m_dwDuration, 2000u);
}

// Length is counted in bytes, 4 to 12 inclusive. The last name has 6 bytes, so it is refused for
// its double-byte blank and not for its length. Its literal is split because the hex escape would
// otherwise swallow the letters c and d as further digits.
INSTANTIATE_TEST_SUITE_P(Table, PetRenameNameTest,
                         testing::Values(NameCase{"three_bytes", "Rex", "too short"},
                                         NameCase{"four_bytes", "Rexy", nullptr},
                                         NameCase{"twelve_bytes", "Abcdefghijkl", nullptr},
                                         NameCase{"thirteen_bytes", "Abcdefghijklm", "too long"},
                                         NameCase{"double_byte_blank",
                                                  "Ab\xA1\xA1"
                                                  "cd",
                                                  "refused"}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PetRenameTest, SlotOutsideTheBagTouchesNoGridOrRecord) {
    DefineItem(3600, 0);
    Put(m_pField->m_apBagGrids[0], Slot(3600), 0, 0);
    // Slot 500 is past the bag, but the kept cell 0, 0 matches the item on page 0. The request
    // still goes out, and that item has to stay.
    Keep(500, 0, 0);
    m_pEntry->SetInputText("Buddy");
    m_pField->SendPetRename();
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(m_pField->m_apBagGrids[0]->m_nItemCount, 1);
}

} // namespace
