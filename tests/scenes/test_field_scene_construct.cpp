// The field scene's construction and destruction: its identity and starting values, what it resets
// outside itself, the attack circle, the message list and character value kept for the next scenes, the
// camera start, the field part of the tile loading by area kind, MacroMsg, and a stay on the sample map
// with the tiles streamed (LeakSanitizer checks that the scene takes everything with it).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/camera.h"
#include "effects/effect.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "field/hunt_mode_globals.h"
#include "field/macro_msg.h"
#include "render/render_device.h"
#include "rules/skill_rules.h"
#include "sampledata/sample_map.h"
#include "scene_tiles_support.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "world/terrain_zone.h"

namespace {

// Counts the calls that reach the status panel hook. It sits at namespace scope because the hook
// is a plain function pointer, so the lambda in SetUp can't capture a fixture member. SetUp zeroes
// it, so a count belongs to one test.
int g_nStatusRefreshes = 0;

using scenetest::TileSceneTest;

// Fixture for the field scene tests. It saves the terrain zone and the status refresh hook, swaps
// in a counting hook, and reads the byte blocks of the object manager at fixed offsets, because
// what the scene keeps can only be checked there once the scene is gone.
class FieldConstruct : public TileSceneTest {
protected:
    void SetUp() override {
        TileSceneTest::SetUp();
        g_nStatusRefreshes = 0;
        m_nSavedZone = g_nTerrainZone;
        m_pfnSavedRefresh = g_FieldItemHooks.RefreshStatusPanel;
        g_FieldItemHooks.RefreshStatusPanel = [](int32_t) { ++g_nStatusRefreshes; };
    }
    // The base teardown runs first, so a status refresh during it still lands in the counting
    // hook. The old zone and hook go back last; otherwise the next test in the process would start
    // with this test's values.
    void TearDown() override {
        TileSceneTest::TearDown();
        g_nAutoHuntMode = 0;
        g_nPatrolMode = 0;
        g_nTerrainZone = m_nSavedZone;
        g_FieldItemHooks.RefreshStatusPanel = m_pfnSavedRefresh;
    }
    // Ownership of the new scene moves into Enter, and the test gets a plain reference. After
    // LeaveScene the tests look at g_pObjectManager instead of this reference.
    KXFieldScene& EnterField() { return Enter(std::make_unique<KXFieldScene>()); }
    // The message list of the help window with the rows (value i, text "row i").
    static SListBox* AddMessageList(KXScene& rScene, int nRows) {
        auto* pList = new SListBox(-1, 200, 10, 0, 0, 280, 160, 0, 4, 1, 0, 0);
        // The id marks this box as the help window's message list. It is set before the box joins
        // the container, and the rows are added first too, so the scene never holds a half-built
        // list.
        pList->SetControlId(kFieldMessageListId);
        for (int i = 0; i < nRows; ++i) {
            auto* pRow = new SListBoxItem(("row " + std::to_string(i)).c_str(), 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0);
            // The value starts at 1000 so that it differs both from the row index and from the 0
            // of a cleared entry: row 0 stores 1000, row 2 stores 1002.
            pRow->m_nValue = 1000 + i;
            pList->AddItem(pRow);
        }
        rScene.m_pControlContainer->AddControl(pList);
        return pList;
    }
    // Reads the value of kept entry i. An entry takes 132 bytes, a 4-byte value followed by 128
    // bytes of text, so entry 2 starts at byte 264. The memcpy avoids reading an int through a
    // byte pointer.
    static int32_t BlockValue(int i) {
        int32_t n = 0;
        std::memcpy(&n, g_pObjectManager->m_abyFieldSceneBlock + size_t(i) * 132, 4);
        return n;
    }
    // Reads the text of entry i, which starts 4 bytes into it. A text that fills its 128 bytes has
    // no terminator, so strnlen stops at the field's end; strlen would run on into the next entry.
    static std::string BlockText(int i) {
        const char* p = reinterpret_cast<const char*>(g_pObjectManager->m_abyFieldSceneBlock + size_t(i) * 132 + 4);
        return std::string(p, strnlen(p, 128));
    }
    // Reads the amount kept for a character slot. The amounts are 8 bytes wide and start at byte
    // 936 of the character list, so slot 1 is at 944.
    static int64_t ListAmount(int nSlot) {
        int64_t n = 0;
        std::memcpy(&n, g_pObjectManager->m_abyCharacterList + 936 + 8 * nSlot, 8);
        return n;
    }

private:
    int32_t m_nSavedZone = 0;
    void (*m_pfnSavedRefresh)(int32_t) = nullptr;
};

// The globals get values other than the expected ones before the scene is made, so the checks pass
// only if entering the scene really writes them.
TEST_F(FieldConstruct, AFreshSceneHasItsIdentityAndResetsWhatThePreviousStayLeft) {
    g_nAutoHuntMode = 2;
    g_nPatrolMode = 1;
    g_nAttackCounter = 77;
    g_pObjectManager->m_bySkillBarSlot = 3;
    g_pRenderDevice->m_nFogEnable = 0;
    KXFieldScene& rScene = EnterField();
    EXPECT_EQ(rScene.m_nSceneId, 30000);
    EXPECT_EQ(rScene.m_nId, 30000);
    EXPECT_EQ(g_nAutoHuntMode, 0);
    EXPECT_EQ(g_nPatrolMode, 0);
    EXPECT_EQ(g_nAttackCounter, 0);
    EXPECT_EQ(g_pObjectManager->m_bySkillBarSlot, 0);
    EXPECT_EQ(g_pRenderDevice->m_nFogEnable, 1);
    EXPECT_NE(Log().find(">> New Field Scene\r\n"), std::string::npos);
}

TEST_F(FieldConstruct, StartingValuesAndEmptyPointers) {
    KXFieldScene& r = EnterField();
    for (int32_t n : r.m_anHudCaptionCache) {
        EXPECT_EQ(n, -1);
    }
    EXPECT_EQ(r.m_nSlotMachineSetting, -1);
    // The array is copied into a vector so that one comparison covers the three reels and a
    // failure prints them together.
    EXPECT_EQ(std::vector<int32_t>(r.m_anSlotMachineReels, r.m_anSlotMachineReels + 3),
              (std::vector<int32_t>{4, 4, 4}));
    const SicBoWindowState& rSicBo = r.m_SicBoWindowState;
    EXPECT_EQ(std::vector<int32_t>(rSicBo.lastDice, rSicBo.lastDice + 3), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(rSicBo.roundsLeft, -1);
    EXPECT_EQ(r.m_RouletteWindowState.roundsLeft, -1);
    EXPECT_EQ(r.m_Blackjack.m_nBlackjackPay, 250);
    EXPECT_EQ(r.m_Blackjack.m_nRoundsLeft, -1);
    EXPECT_EQ(r.m_nPendingGridValue, -1);
    // The bitwise AND of the four requests is -1 only when each of them is -1, since -1 has all
    // its bits set and a single 0 bit in one operand would show in the result.
    EXPECT_EQ(r.m_asPendingItemRequestA[0] & r.m_asPendingItemRequestA[1] & r.m_asPendingItemRequestB[0] &
                  r.m_asPendingItemRequestB[1],
              -1);
    EXPECT_EQ(r.m_nSkillBarRotationSlots, 4);
    EXPECT_EQ(r.m_nFieldObjectAmount, 1000);
    EXPECT_EQ(r.m_nHuntButtonState, 1);
    EXPECT_EQ(r.m_nFlightRoute, -1);
    EXPECT_EQ(r.m_nFlightStep, -1);
    EXPECT_FLOAT_EQ(r.m_fFlightSpeed, 0.6f);
    EXPECT_EQ(r.m_nLightningInterval, 2000);
    EXPECT_FLOAT_EQ(r.m_fFadeDuration, 2000.0f);
    // Two flags in one check: with values of 0 or 1 the sum is 2 only if both are set. The mouse
    // and control flags below are checked the same way.
    EXPECT_EQ(r.m_bFirstFramePending + r.m_bFrameFlag, 2);
    EXPECT_EQ(r.m_nFrameIndexA, -1);
    EXPECT_EQ(r.m_nFrameIndexB, -1);
    EXPECT_EQ(r.m_byFrameState, 255);
    EXPECT_EQ(r.m_bMouseFlag + r.m_bControlFlag, 2);
    EXPECT_EQ(r.m_bMapStartPending, 1);
    EXPECT_STREQ(r.m_szTextEntryA, "");
    EXPECT_EQ(r.m_nLastConfirmCode, -1);
    // Pointers of different types share this array as const void*, so one loop can check them.
    // From the slot and grid arrays only some elements are taken as samples.
    const void* apPointers[] = {r.m_pDropListWindow,
                                r.m_pChatList,
                                r.m_pChatModeButton,
                                r.m_pChatFilterText,
                                r.m_pHoveredCharacter,
                                r.m_pAttackTarget,
                                r.m_pMenuTarget,
                                r.m_pGiantBoss,
                                r.m_pCurrentBagGrid,
                                r.m_pCurrentCargoGrid,
                                r.m_pCargoWindow,
                                r.m_pNpcShopGrid,
                                r.m_pPlayerShopGrid,
                                r.m_pPickUpItem,
                                r.m_pRain,
                                r.m_pSnow,
                                r.m_pSnow2,
                                r.m_pCurrentGround,
                                r.m_pMyHuman,
                                r.m_pSky,
                                r.m_pSun,
                                r.m_pItemGroup,
                                r.m_apGroundSlots[0],
                                r.m_apGroundSlots[1],
                                r.m_apObjectSlots[0],
                                r.m_apObjectSlots[1],
                                r.m_apQuickUseGrids[0],
                                r.m_apQuickUseGrids[4],
                                r.m_apBagGrids[3],
                                r.m_apCargoGrids[3]};
    // A failure names just the index, counted from 0 in the order of the list above: pointer 0 is
    // m_pDropListWindow and pointer 4 is m_pHoveredCharacter. Inserting an entry shifts the
    // numbers after it.
    for (size_t i = 0; i < std::size(apPointers); ++i) {
        EXPECT_EQ(apPointers[i], nullptr) << "pointer " << i;
    }
}

// Twelve points on a full circle are 30 degrees apart. Point 0 lies on the positive x axis at (10,
// 0), point 3 is a quarter turn on at (0, 10), and point 6 is opposite the start at x = -10. The
// three fixed points pin the start and the direction of turn.
TEST_F(FieldConstruct, TheAttackCircleHasTwelvePointsOfRadiusTen) {
    KXFieldScene& r = EnterField();
    EXPECT_NEAR(r.m_avAttackCircle[0].x, 10.0f, 1e-5f);
    EXPECT_NEAR(r.m_avAttackCircle[0].y, 0.0f, 1e-5f);
    EXPECT_NEAR(r.m_avAttackCircle[3].x, 0.0f, 1e-5f);
    EXPECT_NEAR(r.m_avAttackCircle[3].y, 10.0f, 1e-5f);
    EXPECT_NEAR(r.m_avAttackCircle[6].x, -10.0f, 1e-5f);
    // This loop checks the radius of each point but not its angle. The tolerance is wider than
    // above because the rounding of both coordinates goes into the length.
    for (const Vector2& v : r.m_avAttackCircle) {
        EXPECT_NEAR(std::hypot(v.x, v.y), 10.0f, 1e-4f);
    }
}

struct KeptListCase {
    const char* szName;
    int nRows; // -1: no list
    // The smaller of nRows and 100. The case without a list returns before this value is used.
    int nKeptRows;
};
// FieldConstruct already brings in the gtest Test base, so the parameter comes through
// WithParamInterface. TestWithParam would add a second Test base.
class KeptMessageList : public FieldConstruct, public ::testing::WithParamInterface<KeptListCase> {};

TEST_P(KeptMessageList, LeavingTheWorldKeepsAtMostAHundredRows) {
    const KeptListCase& c = GetParam();
    // The fill byte tells an untouched block from a cleared one: a block nobody wrote still reads
    // 0x5A, while a cleared entry reads 0. It has to be in place before the scene is left, which
    // is when the block is written.
    std::memset(g_pObjectManager->m_abyFieldSceneBlock, 0x5A, sizeof(g_pObjectManager->m_abyFieldSceneBlock));
    KXFieldScene& rScene = EnterField();
    if (c.nRows >= 0) {
        AddMessageList(rScene, c.nRows);
    }
    LeaveScene();
    // Without a list the block isn't touched at all, not even cleared. Bytes 0 and 13199 are its
    // first and last, as 100 entries of 132 bytes make 13200.
    if (c.nRows < 0) {
        EXPECT_EQ(g_pObjectManager->m_abyFieldSceneBlock[0], 0x5A) << "the block keeps its old contents";
        EXPECT_EQ(g_pObjectManager->m_abyFieldSceneBlock[13199], 0x5A);
        return;
    }
    // The rows are kept from the top of the list. With 150 rows the entries 0 to 99 hold the
    // values 1000 to 1099, and rows 100 to 149 are dropped.
    for (int i = 0; i < c.nKeptRows; ++i) {
        ASSERT_EQ(BlockValue(i), 1000 + i) << i;
        ASSERT_EQ(BlockText(i), "row " + std::to_string(i));
    }
    // Entries past the last row must be zeroed, or the next scene would find stale rows there.
    // With three rows this covers entries 3 to 99; with an empty list it covers the whole block.
    for (int i = c.nKeptRows; i < 100; ++i) {
        ASSERT_EQ(BlockValue(i), 0) << "cleared entry " << i;
        ASSERT_EQ(BlockText(i), "");
    }
}

const KeptListCase kKeptListCases[] = {
    {.szName = "NoList", .nRows = -1, .nKeptRows = 0},
    {.szName = "EmptyList", .nRows = 0, .nKeptRows = 0},
    {.szName = "SomeRows", .nRows = 3, .nKeptRows = 3},
    {.szName = "HundredAndFiftyRows", .nRows = 150, .nKeptRows = 100},
};
// gtest builds the test names from these strings, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, KeptMessageList, ::testing::ValuesIn(kKeptListCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(FieldConstruct, ALongRowKeepsItsFirst128Characters) {
    KXFieldScene& rScene = EnterField();
    SListBox* pList = AddMessageList(rScene, 0);
    // 200 characters are longer than the 128-byte text field, so the kept copy fills it to the
    // last byte. The expected 128 characters also show that no byte is given up for a terminator.
    const std::string strLong(200, 'x');
    pList->AddItem(new SListBoxItem(strLong.c_str(), 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 1, 0));
    LeaveScene();
    EXPECT_EQ(BlockText(0), std::string(128, 'x'));
}

// One name for the player's own character, and the slot of the character list whose amount should
// change when the scene is left.
struct CharacterValueCase {
    const char* szName;
    const char* szOwnName;
    int nUpdatedSlot; // -1: none
};
class KeptCharacterValue : public FieldConstruct, public ::testing::WithParamInterface<CharacterValueCase> {};

// Four slots get names and distinct amounts, the own character gets a shown amount, and the scene
// is left. The slot with the same name must then hold the shown amount and the others their old
// one.
TEST_P(KeptCharacterValue, TheMatchingCharacterOfTheListTakesTheShownValue) {
    const CharacterValueCase& c = GetParam();
    const char* aszNames[] = {"alpha", "beta", "gamma", ""};
    for (int s = 0; s < 4; ++s) {
        // The whole 16-byte name field is zeroed first. The copy below brings no terminator, so
        // the tail of a longer earlier name would otherwise stay attached to a shorter one.
        std::memset(g_pObjectManager->m_abyCharacterList + 16 + 16 * s, 0, 16);
        std::memcpy(g_pObjectManager->m_abyCharacterList + 16 + 16 * s, aszNames[s], std::strlen(aszNames[s]));
        // The amounts 11, 12, 13 and 14 differ from slot to slot, so a write to the wrong slot or
        // a swap shows up.
        const int64_t nOld = 11 + s;
        std::memcpy(g_pObjectManager->m_abyCharacterList + 936 + 8 * s, &nOld, 8);
    }
    // The amount is larger than 32 bits can hold, so a copy that passed through a 32-bit integer
    // would fail the check.
    g_pObjectManager->m_OwnCharacter.m_nShownAmount = 9876543210LL;
    KXFieldScene& rScene = EnterField();
    // The fixture owns the human and the scene only borrows the pointer. The human must therefore
    // live until the scene has been left, because its name is needed at that moment.
    m_pHuman = std::make_unique<KXHuman>();
    std::snprintf(m_pHuman->m_szName, sizeof(m_pHuman->m_szName), "%s", c.szOwnName);
    rScene.m_pMyHuman = m_pHuman.get();
    LeaveScene();
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(ListAmount(s), s == c.nUpdatedSlot ? 9876543210LL : 11 + s) << s;
    }
}

// The "gam" case guards against comparing just the length of the own name, which would wrongly
// match "gamma". With "delta" no slot may change, and that includes the slot with the empty name.
const CharacterValueCase kCharacterValueCases[] = {
    {.szName = "SecondSlot", .szOwnName = "beta", .nUpdatedSlot = 1},
    {.szName = "FirstSlot", .szOwnName = "alpha", .nUpdatedSlot = 0},
    {.szName = "NotInTheList", .szOwnName = "delta", .nUpdatedSlot = -1},
    {.szName = "APrefixIsNoMatch", .szOwnName = "gam", .nUpdatedSlot = -1},
};
INSTANTIATE_TEST_SUITE_P(Names, KeptCharacterValue, ::testing::ValuesIn(kCharacterValueCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The follow mode and the fog are set to other values first, so the checks show what
// StartFieldCamera itself writes. The yaw and pitch it sets are plus and minus a quarter of pi,
// that is 45 degrees each way.
TEST_F(FieldConstruct, StartFieldCameraSetsThePlayingViewAndStartsTheSweep) {
    KXFieldScene& rScene = EnterField();
    KXCamera* pCamera = g_pObjectManager->GetCamera();
    ASSERT_NE(pCamera, nullptr);
    pCamera->m_nFollowMode = 2;
    g_pRenderDevice->m_nFogEnable = 0;
    // An arbitrary clock value that must come back as the start time of the sweep.
    g_nGameTime = 4321;
    rScene.StartFieldCamera();
    EXPECT_EQ(pCamera->m_nFollowMode, 0);
    EXPECT_FLOAT_EQ(pCamera->m_fYaw, 0.7853982f);
    EXPECT_FLOAT_EQ(pCamera->m_fPitch, -0.7853982f);
    EXPECT_FLOAT_EQ(pCamera->m_fDistance, 20.0f);
    EXPECT_FLOAT_EQ(pCamera->m_fZoomDistance, 20.0f);
    EXPECT_FLOAT_EQ(pCamera->m_fHeightOffset, 0.33f);
    EXPECT_EQ(pCamera->m_nMotionKind, kCameraMotionSweep);
    EXPECT_EQ(pCamera->m_dwMotionStartTime, 4321u);
    EXPECT_EQ(g_pRenderDevice->m_nFogEnable, 1);
    // A fresh scene starts with this flag at 1, so the 0 shows that the call has used up the
    // pending start.
    EXPECT_EQ(rScene.m_bMapStartPending, 0);
}

TEST_F(FieldConstruct, MacroMsgIsOneObjectStartingAtMinusOne) {
    MacroMsg* pFirst = MacroMsg::Instance();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst, MacroMsg::Instance());
    // The object is shared by the whole process, so this check holds only as long as no earlier
    // test in the same run has changed the value.
    EXPECT_EQ(pFirst->m_nValue, -1);
}

// LoadFieldTile in the field scene by the area kind of the tile loaded last.
struct SkyCase {
    const char* szName;
    // Tile coordinates of the second tile, the one whose area kind is tested. The first tile is
    // 17,16 in each case.
    int nTileX;
    int nTileY;
    bool bSkyOff;   // every weather effect hidden, sky state 0
    bool bRainOnly; // the two snow effects hidden
};
class FieldTileSky : public FieldConstruct, public ::testing::WithParamInterface<SkyCase> {};

// Loads tile 17,16 as the start tile, then the tile of the case through LoadFieldTile, and looks
// at what the second load did to the overlay, the map panel, the weather effects, the sky state
// and the camera yaw.
TEST_P(FieldTileSky, TheAreaKindDecidesTheSkyAndTheWeather) {
    const SkyCase& c = GetParam();
    // Both tiles must be on disk before the loads. If the second were missing, the load would fail
    // and the field part under test would be skipped.
    WriteFakeTile(17, 16);
    WriteFakeTile(c.nTileX, c.nTileY);
    KXFieldScene& rScene = EnterField();
    auto* pOverlay = new SPanel(-1, 0, 0, 10, 10, 0, 4);
    pOverlay->SetControlId(kFieldMapOverlayControlId);
    pOverlay->SetOverlay(1);
    auto* pMapPanel = new SPanel(-1, 0, 0, 10, 10, 0xFF000000, 4);
    pMapPanel->SetControlId(kFieldWorldMapPanelId);
    rScene.m_pControlContainer->AddControl(pOverlay);
    rScene.m_pControlContainer->AddControl(pMapPanel);
    // The three effects are made here because a fresh scene has null weather pointers. They are
    // also added to the effect group, so the scene graph holds them and the test doesn't delete
    // them.
    KXEffect* apWeather[3] = {new KXEffect(), new KXEffect(), new KXEffect()};
    rScene.m_pRain = apWeather[0];
    rScene.m_pSnow = apWeather[1];
    rScene.m_pSnow2 = apWeather[2];
    for (KXEffect* p : apWeather) {
        rScene.m_pEffectGroup->AddChild(p);
    }
    ASSERT_EQ(rScene.LoadStartTile("env\\Field1716.trn", "env\\Field1716.dat"), 0);
    // The sky state and the yaw are set after the start tile, so the checks see the work of the
    // second load alone. A yaw of 1.0 differs from the 0.785 that open sky sets, which makes an
    // untouched camera recognisable.
    g_nSkyState = 2;
    g_pObjectManager->GetCamera()->m_fYaw = 1.0f;
    rScene.LoadFieldTile(c.nTileX, c.nTileY);
    ASSERT_TRUE(IsTile(rScene.m_pCurrentGround, c.nTileX, c.nTileY));
    EXPECT_EQ(pOverlay->m_nOverlay, 0);
    EXPECT_EQ(pMapPanel->GetSpriteDesc()->m_dwColor, 0x80FFFFFFu);
    EXPECT_EQ(rScene.m_bSkyOff, c.bSkyOff ? 1 : 0);
    // Sky state 2 is snow on open land (the first snow only) and rain where the area kind allows rain only.
    EXPECT_EQ(rScene.m_pRain->m_bEnabled, c.bRainOnly ? 1 : 0);
    // The condition groups as (bSkyOff || bRainOnly) ? 0 : 1, so the first snow shows on open land
    // only.
    EXPECT_EQ(rScene.m_pSnow->m_bEnabled, c.bSkyOff || c.bRainOnly ? 0 : 1);
    EXPECT_EQ(rScene.m_pSnow2->m_bEnabled, 0);
    EXPECT_EQ(g_nStatusRefreshes, c.bSkyOff ? 1 : 0);
    // Areas without sky reset the sky state to 0, refresh the status panel once and leave the
    // camera alone. Areas with sky keep the state, turn the camera back to 45 degrees and refresh
    // nothing.
    if (c.bSkyOff) {
        EXPECT_EQ(g_nSkyState, 0);
        EXPECT_FLOAT_EQ(g_pObjectManager->GetCamera()->m_fYaw, 1.0f);
    } else {
        EXPECT_EQ(g_nSkyState, 2) << "the open sky keeps the sky state";
        EXPECT_FLOAT_EQ(g_pObjectManager->GetCamera()->m_fYaw, 0.7853982f);
    }
}

const SkyCase kSkyCases[] = {
    {.szName = "OpenLand", .nTileX = 18, .nTileY = 16, .bSkyOff = false, .bRainOnly = false},
    {.szName = "KindThreeRains", .nTileX = 10, .nTileY = 12, .bSkyOff = false, .bRainOnly = true},
    {.szName = "KindFourRains", .nTileX = 5, .nTileY = 2, .bSkyOff = false, .bRainOnly = true},
    {.szName = "KindFiveHasNoSky", .nTileX = 28, .nTileY = 10, .bSkyOff = true, .bRainOnly = false},
    {.szName = "KindOneHasNoSky", .nTileX = 20, .nTileY = 28, .bSkyOff = true, .bRainOnly = false},
    {.szName = "KindTwoHasNoSky", .nTileX = 12, .nTileY = 27, .bSkyOff = true, .bRainOnly = false},
};
INSTANTIATE_TEST_SUITE_P(Kinds, FieldTileSky, ::testing::ValuesIn(kSkyCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Plays a short walk over three neighbouring tiles of the sample map and then leaves, so that
// loading, swapping and freeing of tiles run in one test.
TEST_F(FieldConstruct, AStayOnTheSampleMapStreamsItsTilesAndLeavesNothingBehind) {
    ASSERT_TRUE(sampledata::WriteSampleData("."));
    KXFieldScene& rScene = EnterField();
    m_pHuman = std::make_unique<KXHuman>();
    rScene.m_pMyHuman = m_pHuman.get();
    // Half a cell is added so that the character stands in the middle of its cell and not on a
    // border.
    const float fStartX = float(sampledata::kSampleStartCellX) + 0.5f;
    const float fStartZ = float(sampledata::kSampleStartCellY) + 0.5f;
    MoveTo(fStartX, fStartZ);
    char szTrn[48];
    char szDat[48];
    // A tile is 128 cells wide, so shifting right by 7 gives the tile number: cell 300 lies in
    // tile 2, which covers cells 256 to 383.
    const int nTileX = sampledata::kSampleStartCellX >> 7;
    const int nTileY = sampledata::kSampleStartCellY >> 7;
    FormatTileFileName(szTrn, sizeof(szTrn), "env\\", nTileX, nTileY, "trn");
    FormatTileFileName(szDat, sizeof(szDat), "env\\", nTileX, nTileY, "dat");
    ASSERT_EQ(rScene.LoadStartTile(szTrn, szDat), 0);
    EXPECT_GT(rScene.m_apObjectSlots[0]->m_nObjectCount, 0);
    // Walk west to the start tile's edge and on into the west tile, then east across both borders.
    const float fWestEdge = float(nTileX * 128);
    // Offsets from the start tile's west edge: 10 is inside it, -2 is in the west tile, 2 and 120
    // are back inside, and 130 and 250 lie in the east tile, which begins at 128. One frame runs
    // after each move so that the scene can react to the new place.
    for (float fX : {fWestEdge + 10, fWestEdge - 2, fWestEdge + 2, fWestEdge + 120, fWestEdge + 130, fWestEdge + 250}) {
        MoveTo(fX, fStartZ);
        rScene.FrameUpdate(0);
    }
    EXPECT_TRUE(IsTile(rScene.m_pCurrentGround, nTileX + 1, nTileY));
    EXPECT_EQ(rScene.m_bCriticalDataError, 0) << "every tile of the map has its object list";
    EXPECT_NE(rScene.m_apObjectSlots[0], nullptr);
    EXPECT_NE(rScene.m_apObjectSlots[1], nullptr);
    // The human belongs to the fixture, so the scene is left without a pointer to it.
    rScene.m_pMyHuman = nullptr;
    LeaveScene();
}

} // namespace

namespace {

// Counterpart of the sky test for a tile that doesn't exist. The overlay is switched off before
// the load result counts, so it changes even here. The panel colour, the sky flag and the status
// refresh come after a successful load and must stay as they were.
TEST_F(FieldConstruct, AFailedTileLoadSkipsTheFieldPartAfterTheOverlaySwitch) {
    WriteFakeTile(17, 16);
    KXFieldScene& rScene = EnterField();
    auto* pOverlay = new SPanel(-1, 0, 0, 10, 10, 0, 4);
    pOverlay->SetControlId(kFieldMapOverlayControlId);
    pOverlay->SetOverlay(1);
    auto* pMapPanel = new SPanel(-1, 0, 0, 10, 10, 0xFF000000, 4);
    pMapPanel->SetControlId(kFieldWorldMapPanelId);
    rScene.m_pControlContainer->AddControl(pOverlay);
    rScene.m_pControlContainer->AddControl(pMapPanel);
    ASSERT_EQ(rScene.LoadStartTile("env\\Field1716.trn", "env\\Field1716.dat"), 0);
    // Set after the start tile's load, so that 5 is the zone in force when the second load fails.
    // TearDown puts the old zone back.
    g_nTerrainZone = 5;
    rScene.LoadFieldTile(21, 21); // no such tile
    EXPECT_EQ(rScene.m_bCriticalDataError, 1);
    EXPECT_EQ(pOverlay->m_nOverlay, 0);
    EXPECT_EQ(pMapPanel->GetSpriteDesc()->m_dwColor, 0xFF000000u);
    EXPECT_EQ(rScene.m_bSkyOff, 0);
    EXPECT_EQ(g_nStatusRefreshes, 0);
}

} // namespace
