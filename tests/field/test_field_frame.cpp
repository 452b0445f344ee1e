// The field scene's frame: the order of its parts, the ends after the timed commands, on a critical data
// error and at the portals, the casino index, the HUD placement by resolution type and the model rebuild.
#include <algorithm>

#include "field_frame_support.h"
#include "rules/map_attribute.h"
#include "ui/s_message_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldFrameTest;
using fieldtest::FullFrameOrder;

bool Contains(const std::vector<int32_t>& v, int32_t n) {
    return std::find(v.begin(), v.end(), n) != v.end();
}

// Fixture for the frame-order tests, where each test makes work due, runs a frame and then checks
// which effects happened.
class FieldFrame : public FieldFrameTest {
protected:
    // Work that four later steps would do on this frame: a keep-alive ping (step 43), the map settling
    // (13), the revive question going away (23) and the party row's colour (44).
    void ArrangeDueWork() {
        // With the last send at 0 and the clock at 300000, the keep-alive ping is long overdue.
        g_nLastSendTime = 0;
        SetNow(300000);
        m_pScene->m_bMapLoaded = 0;
        // The map settles once the clock is past this time plus 3000, so at 300000 it is due at
        // once.
        m_pScene->m_nTileLoadTime = 1000;
        // Code 11 marks the revive question. The frame hides the box only for this code, and only
        // while the character has hp left, hence the 10 hp below.
        m_pScene->m_pConfirmBox->Ask("revive?", 11, nullptr);
        m_pScene->m_pConfirmBox->SetVisible(1);
        g_pObjectManager->m_OwnCharacter.m_nHp = 10;
    }
    // Tells whether the ping, the map flag and the box change all happened. The two comparisons
    // make a partial result fail the test, so a plain false means none of them did. Use it only
    // where the frame runs to its end or stops before step 13. A stop between steps 13 and 43
    // gives mixed results, and those tests check each effect themselves.
    bool DueWorkDone() {
        const std::vector<uint16_t> vTypes = SentTypes();
        // Exactly one ping counts, so a frame that sent two would fail here as well.
        const bool bPing = std::count(vTypes.begin(), vTypes.end(), MSG_Ping) == 1;
        const bool bLoaded = m_pScene->m_bMapLoaded == 1;
        const bool bHidden = m_pScene->m_pConfirmBox->IsVisible() == 0;
        EXPECT_EQ(bPing, bLoaded);
        EXPECT_EQ(bPing, bHidden);
        return bPing && bLoaded && bHidden;
    }
};

TEST_F(FieldFrame, RunsEveryPartOnceInTheFramesOrder) {
    ArrangeDueWork();
    EXPECT_EQ(TracedFrame(), FullFrameOrder());
    EXPECT_TRUE(DueWorkDone());
}

TEST_F(FieldFrame, TheTimedCommandsEndingTheFrameLeaveOnlyTheHooksRun) {
    ArrangeDueWork();
    const std::vector<int32_t> vSteps = TracedFrame(kFrameStepTimedCommands);
    std::vector<int32_t> vExpected = FullFrameOrder();
    // Cuts the full order right after step 7. The + 1 keeps step 7 itself, and whatever stands
    // before it in the order, hooks included, stays expected.
    vExpected.resize(size_t(std::find(vExpected.begin(), vExpected.end(), 7) - vExpected.begin()) + 1);
    EXPECT_EQ(vSteps, vExpected);
    EXPECT_FALSE(DueWorkDone()) << "no ping, map flag or confirm box change after step 7";
    // The next frame does it all.
    EXPECT_EQ(TracedFrame(), FullFrameOrder());
    EXPECT_TRUE(DueWorkDone());
}

TEST_F(FieldFrame, ACriticalDataErrorFreezesEverythingAfterStepTwentyOneEveryFrame) {
    ArrangeDueWork();
    m_pScene->m_bCriticalDataError = 1;
    // The panel is put away before each frame, so finding it visible afterwards proves that this
    // very frame brought it up.
    m_pScene->m_pMessagePanel->Show(0, 0);
    // Steps up to 21 still run: a death return due now goes out.
    m_pOwn->m_bDead = 1;
    // A death at 100 is long past at clock 300000, so the return is due on the first frame.
    m_pScene->m_nDeathTime = 100;
    for (int nFrame = 0; nFrame < 2; ++nFrame) {
        const std::vector<int32_t> vSteps = TracedFrame();
        // This must be fatal, because back() on an empty vector is undefined.
        ASSERT_FALSE(vSteps.empty());
        EXPECT_EQ(vSteps.back(), kFrameStepCriticalError);
        // Hooks are traced as the base plus their number, so this entry is hook 26 and not step
        // 26.
        EXPECT_TRUE(Contains(vSteps, kFrameHookStepBase + 26));
        EXPECT_TRUE(Contains(vSteps, 21));
        EXPECT_STREQ(m_pScene->m_pMessagePanel->m_pTextLine->GetText(), "Critical Data Error In Client");
        EXPECT_EQ(m_pScene->m_pMessagePanel->IsVisible(), 1);
        EXPECT_EQ(m_pScene->m_pConfirmBox->IsVisible(), 1) << "step 23 never runs";
        m_pScene->m_pMessagePanel->Show(0, 0);
    }
    const std::vector<uint16_t> vTypes = SentTypes();
    // One message after two frames: the death return is not repeated on the second, and the ping
    // of step 43 is not reached on either.
    EXPECT_EQ(vTypes, (std::vector<uint16_t>{MSG_FieldRequest649})) << "the death return, never the ping";
    EXPECT_EQ(m_pScene->m_bMapLoaded, 1) << "step 13 runs before the freeze";
}

TEST_F(FieldFrame, ACriticalDataErrorWithoutAMessagePanelStillFreezes) {
    ArrangeDueWork();
    m_pScene->m_bCriticalDataError = 1;
    SMessagePanel* pPanel = m_pScene->m_pMessagePanel;
    m_pScene->m_pMessagePanel = nullptr;
    const std::vector<int32_t> vSteps = TracedFrame();
    // Put back before the checks, so the scene has its panel again however they turn out.
    m_pScene->m_pMessagePanel = pPanel;
    EXPECT_EQ(vSteps.back(), kFrameStepCriticalError);
    // No death return is arranged here, so nothing at all may go out.
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(FieldFrame, ThePortalsEndingTheFrameSkipStepsFortyTwoToFortyFive) {
    ArrangeDueWork();
    // The portals come after steps 13 and 23 but before 43, so the map has settled and the box is
    // hidden while the ping is still missing.
    const std::vector<int32_t> vSteps = TracedFrame(kFrameStepPortals);
    EXPECT_EQ(vSteps.back(), kFrameStepPortals);
    EXPECT_FALSE(Contains(vSteps, 42));
    EXPECT_TRUE(SentTypes().empty()) << "no keep-alive ping";
    EXPECT_EQ(m_pScene->m_bMapLoaded, 1);
    EXPECT_EQ(m_pScene->m_pConfirmBox->IsVisible(), 0);
}

TEST_F(FieldFrame, TheReviveQuestionStaysWhileTheCharacterIsDeadOrTheBoxAsksSomethingElse) {
    struct Case {
        int32_t nCode;
        int32_t nHp;
        int32_t bHidden;
    };
    // Only code 11 with hp above zero hides the box: 1 hp is enough, 0 and -5 count as dead, and
    // code 12 stays up even at 50 hp.
    for (const Case& c : {Case{11, 1, 1}, Case{11, 0, 0}, Case{11, -5, 0}, Case{12, 50, 0}}) {
        // Asked and shown afresh for each case, since the first case leaves the box hidden.
        m_pScene->m_pConfirmBox->Ask("?", c.nCode, nullptr);
        m_pScene->m_pConfirmBox->SetVisible(1);
        g_pObjectManager->m_OwnCharacter.m_nHp = c.nHp;
        Frame();
        EXPECT_EQ(m_pScene->m_pConfirmBox->IsVisible() == 0, c.bHidden != 0) << c.nCode << " hp " << c.nHp;
    }
}

TEST_F(FieldFrame, AsksTheOwnCharacterWhetherItStandsInASafeZone) {
    // The map is stored row by row: 700 divided by the cell size picks the row and 500 the column.
    // The reference lets the test change that one cell in place.
    uint8_t& rCell = g_aAttributeMap[(700 / kAttributeCellUnits) * kAttributeMapSide + 500 / kAttributeCellUnits];
    // The attribute map is global, so the cell's old value has to go back for later tests.
    const uint8_t bySaved = rCell;
    rCell = kAttributeSafeZone;
    Frame();
    EXPECT_EQ(m_pScene->m_bInSafeZone, 1);
    rCell = kAttributePvp;
    Frame();
    EXPECT_EQ(m_pScene->m_bInSafeZone, 0);
    rCell = bySaved;
    m_pScene->m_pMyHuman = nullptr;
    // Set to 1 first, so that a 0 afterwards must have been written by the frame.
    m_pScene->m_bInSafeZone = 1;
    Frame();
    EXPECT_EQ(m_pScene->m_bInSafeZone, 0) << "no own character: not in a safe zone";
    m_pScene->m_pMyHuman = m_pOwn.get();
}

TEST_F(FieldFrame, DoesNothingWhileAnotherSceneIsCurrent) {
    // The scene runs its frame only while it is the current one, and null stands in for any other
    // scene. The pointer is put back below.
    g_pCurrentScene = nullptr;
    EXPECT_TRUE(TracedFrame().empty());
    g_pCurrentScene = m_pScene;
}

TEST_F(FieldFrame, TheModelRebuildIsAskedForOnce) {
    g_bRebuildPlayerModel = 1;
    g_pObjectManager->m_OwnCharacter.m_aEquipment[0].m_nItemCode = 32000; // not an item: cleared by the rebuild
    Frame();
    EXPECT_EQ(g_bRebuildPlayerModel, 0);
    EXPECT_EQ(g_pObjectManager->m_OwnCharacter.m_aEquipment[0].m_nItemCode, 0);
    // The same bad code again: a second rebuild would clear it to 0, so its survival shows that
    // the frame took the request flag down.
    g_pObjectManager->m_OwnCharacter.m_aEquipment[0].m_nItemCode = 32000;
    Frame();
    EXPECT_EQ(g_pObjectManager->m_OwnCharacter.m_aEquipment[0].m_nItemCode, 32000) << "no second rebuild";
}

TEST_F(FieldFrame, EveryStepSeesTheClockReadAtTheFrameStart) {
    // The map settles on the frame whose clock is past the load time + 3000, whatever the passed time says.
    m_pScene->m_bMapLoaded = 0;
    m_pScene->m_nTileLoadTime = 5000;
    // Exactly 5000 + 3000, which is not yet past the limit. The huge argument below would settle
    // the map if the frame used it as its clock.
    SetNow(8000);
    m_pScene->FrameUpdate(999999);
    EXPECT_EQ(m_pScene->m_bMapLoaded, 0);
    // One more millisecond is past the limit, even though the passed time is 0.
    SetNow(8001);
    m_pScene->FrameUpdate(0);
    EXPECT_EQ(m_pScene->m_bMapLoaded, 1);
}

// --- casino index ---

struct CasinoCase {
    const char* szName;
    bool abVisible[5]; // Tui Tong Zi, slot machine, Sic Bo, roulette, blackjack
    // A window that is not built leaves a null pointer in the scene.
    bool abBuilt[5];
    // The position of the first visible window in the order above, or -1 when none is visible.
    int32_t nIndex;
};

class FieldCasinoIndex : public FieldFrameTest, public testing::WithParamInterface<CasinoCase> {};

TEST_P(FieldCasinoIndex, TheFirstVisibleTableGivesTheIndex) {
    const CasinoCase& c = GetParam();
    // Addresses of the scene's own pointers, in index order, so that one loop counter serves the
    // pointers and both flag arrays.
    SControl** appRoots[] = {&m_pScene->m_pTuiTongZiWindow, &m_pScene->m_pSlotMachineWindow, &m_pScene->m_pSicBoWindow,
                             &m_pScene->m_pRouletteWindow, &m_pScene->m_pBlackjackWindow};
    // Owns the panels, while the scene only borrows them. The vector may grow freely, because
    // moving a unique_ptr does not move its panel.
    std::vector<std::unique_ptr<SPanel>> vPanels;
    for (int i = 0; i < 5; ++i) {
        if (c.abBuilt[i]) {
            vPanels.push_back(std::make_unique<SPanel>(-1, 0.0f, 0.0f, 10.0f, 10.0f, 0xFFFFFFFF, 4));
            vPanels.back()->SetVisible(c.abVisible[i] ? 1 : 0);
            *appRoots[i] = vPanels.back().get();
        }
    }
    // Neither a table index nor -1, so the frame must write the result even when no table is open.
    m_pScene->m_nCasinoIndex = 99;
    Frame();
    EXPECT_EQ(m_pScene->m_nCasinoIndex, c.nIndex);
    // The panels die with the vector at the end of the test, so the scene must let go of them
    // first.
    for (SControl** pp : appRoots) {
        *pp = nullptr;
    }
}

// Where several are open the lowest position wins: Sic Bo (2) and roulette (3) give 2. The case
// with blackjack alone also shows that null windows before it are passed over.
const CasinoCase kCasinoCases[] = {
    {"none_built", {}, {}, -1},
    {"all_built_none_open", {}, {true, true, true, true, true}, -1},
    {"slot_machine", {false, true, false, false, false}, {true, true, true, true, true}, 1},
    {"blackjack_alone", {false, false, false, false, true}, {false, false, false, false, true}, 4},
    {"sic_bo_and_roulette_lower_wins", {false, false, true, true, false}, {true, true, true, true, true}, 2},
    {"all_open_tui_tong_zi", {true, true, true, true, true}, {true, true, true, true, true}, 0},
};
INSTANTIATE_TEST_SUITE_P(Tables, FieldCasinoIndex, testing::ValuesIn(kCasinoCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// --- HUD placement ---

struct HudCase {
    int32_t nType;
    // False for types that leave everything in place; their coordinates are not used.
    bool bMoves;
    float fPrizeX, fPrizeY, fAX, fAY, fBX, fBY; // design units
};

class FieldHudPlacement : public FieldFrameTest, public testing::WithParamInterface<HudCase> {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        // 1280 wide: the width scaling is 1.25; the UI scales differ so x and y cannot be swapped unseen.
        MakeDevice(1280, 720);
        g_fRenderScaleX = 2.0f;
        g_fRenderScaleY = 0.5f;
        m_pPrize = std::make_unique<SText>(-1, "", 0xFFFFFFFF, 0, 0, 50, 12, 0, 0, 1, 0);
        // No placement in the table is negative, so -1 afterwards means the frame did not move the
        // control.
        m_pPrize->SetPosition(-1.0f, -1.0f);
        m_pScene->m_pPrizeCountdownText = m_pPrize.get();
    }
    void TearDown() override {
        // The scene's pointer is cleared before the text it borrows is destroyed with the fixture.
        m_pScene->m_pPrizeCountdownText = nullptr;
        FieldFrameTest::TearDown();
    }
    // Hands a small panel to the scene's container under the id the frame looks it up by. The
    // caller keeps a plain pointer for its checks.
    SPanel* AddHudControl(int32_t nId) {
        auto* p = new SPanel(-1, 0.0f, 0.0f, 10.0f, 10.0f, 0xFFFFFFFF, 4);
        p->SetControlId(nId);
        p->SetPosition(-1.0f, -1.0f);
        m_pScene->m_pControlContainer->AddControl(p);
        return p;
    }
    std::unique_ptr<SText> m_pPrize;
};

TEST_P(FieldHudPlacement, PlacesTheCountdownWithTheWidthScalingAndTheControlsWithout) {
    const HudCase& c = GetParam();
    g_nDisplayMode = c.nType;
    SPanel* pA = AddHudControl(177566);
    SPanel* pB = AddHudControl(22200);
    Frame();
    if (!c.bMoves) {
        for (SControl* p :
             {static_cast<SControl*>(m_pPrize.get()), static_cast<SControl*>(pA), static_cast<SControl*>(pB)}) {
            EXPECT_FLOAT_EQ(p->m_fX, -1.0f);
            EXPECT_FLOAT_EQ(p->m_fY, -1.0f);
        }
        return;
    }
    // For type 1 the countdown lands at 700 * 1.25 * 2 = 1750 and 575 * 1.25 * 0.5 = 359.375,
    // while control A gets 50 * 2 = 100 and 515 * 0.5 = 257.5 without the 1.25.
    EXPECT_FLOAT_EQ(m_pPrize->m_fX, c.fPrizeX * 1.25f * 2.0f);
    EXPECT_FLOAT_EQ(m_pPrize->m_fY, c.fPrizeY * 1.25f * 0.5f);
    EXPECT_FLOAT_EQ(pA->m_fX, c.fAX * 2.0f);
    EXPECT_FLOAT_EQ(pA->m_fY, c.fAY * 0.5f);
    EXPECT_FLOAT_EQ(pB->m_fX, c.fBX * 2.0f);
    EXPECT_FLOAT_EQ(pB->m_fY, c.fBY * 0.5f);
}

// The two controls move only as a pair, while the countdown does not depend on them.
TEST_P(FieldHudPlacement, OneMissingControlLeavesBothWhereTheyAreButTheCountdownMoves) {
    const HudCase& c = GetParam();
    g_nDisplayMode = c.nType;
    SPanel* pA = AddHudControl(177566);
    Frame();
    EXPECT_FLOAT_EQ(pA->m_fX, -1.0f);
    EXPECT_EQ(m_pPrize->m_fX != -1.0f, c.bMoves);
}

// Types 1 to 5 place the controls; 0 and 6, just outside that range, must leave them alone.
const HudCase kHudCases[] = {
    {1, true, 700, 575, 50, 515, 15, 515}, {2, true, 700, 555, 70, 585, 15, 585}, {3, true, 630, 520, 70, 685, 15, 685},
    {4, true, 730, 440, 70, 525, 15, 525}, {5, true, 750, 520, 70, 685, 15, 685}, {6, false, 0, 0, 0, 0, 0, 0},
    {0, false, 0, 0, 0, 0, 0, 0},
};
INSTANTIATE_TEST_SUITE_P(Types, FieldHudPlacement, testing::ValuesIn(kHudCases),
                         [](const auto& info) { return "type" + std::to_string(info.param.nType); });

} // namespace
