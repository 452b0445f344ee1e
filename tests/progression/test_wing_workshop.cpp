// The wing workshop window on a field scene: receiving 4006 / 4030 (clamps, sizes, opening), the requests it
// sends (layout, echo value, 350 ms gap, two-press clear, skins), the look draw animation and the result texts.
#include <cmath>

#include "progression/wing_fixture.h"
#include "progression/wing_stat_bonus.h"

namespace {

using sampledata::SampleWingState;
using wingtest::WingTest;

// ---- receiving ----

struct ClampCase {
    const char* szName;
    // The same offset addresses the field in the message sent and in the state kept, so one number
    // serves for both writing and checking.
    size_t uOffset;
    int32_t nSent;
    int32_t nKept;
};

class WingClampTest : public WingTest, public testing::WithParamInterface<ClampCase> {};

// An out-of-range count becomes zero, not the nearest allowed value: 13 kinds are kept as none,
// not as 12. Code that loops up to a kept count can therefore rely on it to stay inside its array.
TEST_P(WingClampTest, CountOutsideItsArrayIsKeptAsZero) {
    const ClampCase& c = GetParam();
    sampledata::Bytes v = sampledata::BuildWingStateMessage(SampleWingState{});
    // The cast keeps the bit pattern, so -1 travels as 0xFFFFFFFF and has to be read back as
    // signed to be recognised as negative.
    SetMsgU32(v.data(), c.uOffset, uint32_t(c.nSent));
    Deliver(v);
    EXPECT_EQ(WingStateField(c.uOffset), c.nKept);
}

// Grade, kinds and abilities are tried at the last value kept and the first one refused: 2 and 3,
// 12 and 13, 8 and 9. The negative cases would slip through a check of the upper bound alone.
INSTANTIATE_TEST_SUITE_P(
    Counts, WingClampTest,
    testing::Values(ClampCase{"GradeTwo", kWingGrade, 2, 2}, ClampCase{"GradeThree", kWingGrade, 3, 0},
                    ClampCase{"GradeNegative", kWingGrade, -1, 0}, ClampCase{"KindsTwelve", kWingKindCount, 12, 12},
                    ClampCase{"KindsThirteen", kWingKindCount, 13, 0}, ClampCase{"LooksAll", kWingLookCount, 128, 128},
                    ClampCase{"LooksOver", kWingLookCount, 200, 0}, ClampCase{"LooksNegative", kWingLookCount, -5, 0},
                    ClampCase{"AbilitiesEight", kWingAbilityCount, 8, 8},
                    ClampCase{"AbilitiesNine", kWingAbilityCount, 9, 0}),
    [](const testing::TestParamInfo<ClampCase>& i) { return std::string(i.param.szName); });

TEST_F(WingTest, SkinCountOutsideItsArrayIsKeptAsZero) {
    std::vector<int32_t> vSkins(64, 7481);
    DeliverLooks(vSkins);
    EXPECT_EQ(WingSkinCount(), 64);
    sampledata::Bytes v = sampledata::BuildWingLooksMessage(vSkins, 0);
    // Only the count is changed, so the message keeps its proper size and reaches the count check
    // instead of being dropped for its length.
    SetMsgU32(v.data(), kWingSkinCount, 65);
    Deliver(v);
    EXPECT_EQ(WingSkinCount(), 0);
    // Item 7481 is still in the message's array, but a count of zero means that no entry may be
    // matched.
    EXPECT_FALSE(IsWingSkinItem(7481));
}

TEST_F(WingTest, WrongSizesAreDroppedWithALogLineAndTheKeptStateStays) {
    DeliverState(SampleWingState{});
    const int32_t nEcho = WingStateField(kWingEcho);
    // One byte below and one above the required 1156: a longer message is refused just as a
    // shorter one is.
    for (size_t uSize : {size_t(1155), size_t(1157)}) {
        SampleWingState s;
        // An echo value other than the kept one, so that a message accepted by mistake would show.
        s.nEcho = 99;
        sampledata::Bytes v = sampledata::BuildWingStateMessage(s);
        v.resize(uSize, 0);
        // The first two bytes carry the message's length. They are set to the new size so that the
        // record agrees with itself and the handler's exact size check is what drops it.
        SetMsgU16(v.data(), 0, uint16_t(uSize));
        EXPECT_EQ(Deliver(v), 1);
        EXPECT_EQ(WingStateField(kWingEcho), nEcho);
    }
    DeliverLooks({7481});
    sampledata::Bytes v = sampledata::BuildWingLooksMessage({7481, 7482}, 0);
    v.resize(319);
    SetMsgU16(v.data(), 0, 319);
    Deliver(v);
    // The shortened message announced two skins; one skin means the earlier list is untouched.
    EXPECT_EQ(WingSkinCount(), 1);
    EXPECT_NE(Log().find("Wrong size message 4006: 1155 bytes, needs exactly 1156"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Wrong size message 4030: 319 bytes"), std::string::npos);
}

// Without a window the state is not stored for later use either: the received flag stays false.
TEST_F(WingTest, StateBeforeTheWindowIsBuiltIsDropped) {
    ResetWingWorkshop();
    DeliverState(SampleWingState{});
    EXPECT_FALSE(g_WingMessages.m_bStateReceived);
}

// The window's controls go with their scene; a later scene without the window must not reach them.
TEST_F(WingTest, WindowOfAGoneSceneIsForgotten) {
    DeliverState(SampleWingState{});
    ASSERT_TRUE(IsWingWindowShown());
    m_pField = &Enter(std::make_unique<KXFieldScene>());
    EXPECT_EQ(W().Window(), nullptr);
    EXPECT_FALSE(IsWingWindowShown());
    SampleWingState s;
    s.nRefineLevel = 7;
    DeliverState(s);
    Frame(1000);
    Press(62105);
    // False tells the scene that the click was not handled. During a draw, by contrast, a click on
    // the look grid is ignored but still returns true.
    EXPECT_FALSE(m_pField->OnWingWorkshopGridClick(62108, 0, 0));
    EXPECT_TRUE(Requests().empty());
    // Level 7 was sent to a scene without the window and dropped, so the level of the first
    // delivery is still the kept one.
    EXPECT_EQ(WingStateField(kWingRefineLevel), 3);
    // The bonus still reads the last state the workshop kept.
    EXPECT_TRUE(IsWingInfoReady());
}

TEST_F(WingTest, OpenPagePlacesAndShowsPageZeroOnlyRedraws) {
    SampleWingState s;
    // Page 0 stores the state without opening a closed window. The server can so refresh the data
    // without bringing the window up.
    s.nOpenPage = 0;
    DeliverState(s);
    EXPECT_TRUE(g_WingMessages.m_bStateReceived);
    EXPECT_FALSE(IsWingWindowShown());

    s.nOpenPage = 1;
    DeliverState(s);
    ASSERT_TRUE(IsWingWindowShown());
    // 1024 x 768 render with the 1024 design width: x = 512 - 300, y = 12 % of 768.
    EXPECT_FLOAT_EQ(W().Window()->m_fX, 212.0f);
    EXPECT_FLOAT_EQ(W().Window()->m_fY, 92.16f);
    EXPECT_EQ(TextOf(W().m_pWingLine), "Workshop Wings +3");

    // The window is moved by hand to show that a page 0 update redraws the lines but does not put
    // the window back at its opening place.
    W().Window()->SetPosition(10, 20);
    s.nOpenPage = 0;
    s.nRefineLevel = 4;
    DeliverState(s);
    EXPECT_FLOAT_EQ(W().Window()->m_fX, 10.0f);
    EXPECT_FLOAT_EQ(W().Window()->m_fY, 20.0f);
    EXPECT_EQ(TextOf(W().m_pWingLine), "Workshop Wings +4");
}

TEST_F(WingTest, OpenOnAttributesWithoutThatPageFallsBackToRefine) {
    // The looks message says whether the Attributes page exists, so it has to arrive before the
    // state that asks for page 2.
    DeliverLooks({}, 0, /*bAttributesOff=*/true);
    SampleWingState s;
    s.nOpenPage = 2;
    DeliverState(s);
    EXPECT_EQ(W().m_nPage, 1);
    EXPECT_FALSE(Shown(W().m_apTabs[1]));
    EXPECT_TRUE(Shown(W().m_pRefineButton));
}

// ---- requests ----

TEST_F(WingTest, RefineRequestCarriesTheEchoValueAndTheOwnId) {
    DeliverState(SampleWingState{});
    PressLater(62105);
    const std::vector<wingtest::Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nOperation, 1);
    EXPECT_EQ(v[0].nValue, 0);
    // The echo value comes from the last state received and goes back unchanged, which lets the
    // server tie the request to the state it sent.
    EXPECT_EQ(v[0].nEcho, 0x5157);
    EXPECT_EQ(v[0].nZero, 0);
    EXPECT_EQ(v[0].wId, 0x0105);
    // The send time is kept because the gap before the next request is measured from it.
    EXPECT_EQ(W().m_dwLastRequestTime, g_nGameTime);
}

TEST_F(WingTest, RequestBeforeAnyStateEchoesZero) {
    // Moves the clock well past the request gap, so that the gap cannot be the reason for a
    // missing request.
    g_nGameTime += 1000;
    SendWingRequest(6, 0);
    const std::vector<wingtest::Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nEcho, 0);
}

TEST_F(WingTest, SecondRequestWithin350MsIsDropped) {
    DeliverState(SampleWingState{});
    PressLater(62105);
    g_nGameTime += 349;
    Press(62105);
    // Requests() hands over what was sent since it was last called, so this is the first press
    // alone: the one after 349 ms was dropped.
    EXPECT_EQ(Requests().size(), 1u);
    g_nGameTime += 1;
    Press(62105);
    // Again one request, and a new one: at exactly 350 ms after the first send the press is
    // accepted. The dropped press did not restart the gap.
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(WingTest, RequestGapHoldsAcrossTheClockWrap) {
    DeliverState(SampleWingState{});
    // The clock stands 256 ms before the 32-bit wrap. The third press comes at 94, and the
    // unsigned difference 94 - 0xFFFFFF00 is 350, so it is sent. Comparing the times directly
    // would take 94 for earlier than the last request and block the button.
    g_nGameTime = 0xFFFFFF00u;
    Press(62105);
    g_nGameTime = 0xFFFFFF00u + 349; // still before the wrap
    Press(62105);
    g_nGameTime = 0xFFFFFF00u + 350; // past it: 94
    Press(62105);
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(WingTest, ClearArmsOnTheFirstPressAndSendsOnTheSecondOfTheSameSlot) {
    SampleWingState s;
    s.nOpenPage = 2;
    DeliverState(s);
    // Control ids 62110 to 62112 are the Clear buttons of slots 0 to 2, so this press arms slot 1.
    PressLater(62111);
    EXPECT_EQ(W().m_nPendingClearSlot, 1);
    EXPECT_EQ(TextOf(W().m_pStatusLine), "Press Clear again to clear this line (its points are lost).");
    EXPECT_TRUE(HasColour(W().m_pStatusLine, 0xffff8a7a));
    // A press on another slot moves the armed state there and sends nothing. Otherwise a second
    // press meant for slot 2 could wipe out the points of a line that was never confirmed.
    PressLater(62112);
    EXPECT_EQ(W().m_nPendingClearSlot, 2);
    EXPECT_TRUE(Requests().empty());
    PressLater(62112);
    const std::vector<wingtest::Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nOperation, 3);
    EXPECT_EQ(v[0].nValue, 2);
    EXPECT_EQ(W().m_nPendingClearSlot, -1);
}

TEST_F(WingTest, PlusOneSendsTheKindCodeAndDisarmsClear) {
    SampleWingState s;
    s.nOpenPage = 2;
    DeliverState(s);
    // Arms Clear on slot 0, so that the +1 press that follows has something to disarm.
    PressLater(62110);
    PressLater(62120);
    PressLater(62120 + 5); // kind 5 is beyond the two kinds
    const std::vector<wingtest::Request> v = Requests();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].nOperation, 2);
    // The request carries the kind's code, not its row number, although the button id is 62120
    // plus the row.
    EXPECT_EQ(v[0].nValue, sampledata::kSampleWingKindPower);
    EXPECT_EQ(W().m_nPendingClearSlot, -1);
}

TEST_F(WingTest, TabsResetTheStatusAndTheArmedClear) {
    SampleWingState s;
    s.nOpenPage = 2;
    DeliverState(s);
    // Page 0 leaves the Attributes page open while the result text is shown, so the tab press
    // below has both a status and an armed Clear to reset.
    s.nOpenPage = 0;
    s.nResult = 3;
    DeliverState(s);
    EXPECT_EQ(TextOf(W().m_pStatusLine), "Attribute +1.");
    PressLater(62110);
    Press(62104);
    EXPECT_EQ(W().m_nPage, 3);
    EXPECT_EQ(W().m_nPendingClearSlot, -1);
    EXPECT_EQ(TextOf(W().m_pStatusLine), "");
}

TEST_F(WingTest, WearSkinRechecksTheBagSlotAndTakeOffNeedsAWornSkin) {
    DeliverLooks({7481, 7482});
    DeliverState(SampleWingState{});
    CharacterRecord& r = GetOwnCharacterRecord();
    // Item 7482 is on the skin list sent above, so bag slot 4 appears as the first cell of the
    // skin grid. The click on cell 0, 0 then selects that bag slot.
    r.m_aInventory[4].m_nItemCode = 7482;
    Press(62117);
    ASSERT_EQ(W().m_nPage, 4);
    ASSERT_TRUE(m_pField->OnWingWorkshopGridClick(62114, 0, 0));
    EXPECT_EQ(W().m_nSelectedSkinSlot, 4);
    r.m_aInventory[4].m_nItemCode = 11; // left the bag since
    // Neither press may send: the selected bag slot no longer holds a skin, and no skin is worn
    // that could be taken off.
    PressLater(62115);
    PressLater(62116);
    EXPECT_TRUE(Requests().empty());
    r.m_aInventory[4].m_nItemCode = 7482;
    PressLater(62115);
    // This looks message names 7481 as the worn skin, which is what makes taking off possible.
    DeliverLooks({7481, 7482}, 7481);
    PressLater(62116);
    const std::vector<wingtest::Request> v = Requests();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].nOperation, 5);
    // The value is the bag slot, not the item code, so a slot whose content has changed would name
    // the wrong item. Hence the recheck before sending.
    EXPECT_EQ(v[0].nValue, 4);
    EXPECT_EQ(v[1].nOperation, 6);
    EXPECT_EQ(v[1].nValue, 0);
}

TEST_F(WingTest, CloseHidesAndKeepsTheState) {
    DeliverState(SampleWingState{});
    Press(62101);
    EXPECT_FALSE(IsWingWindowShown());
    EXPECT_TRUE(g_WingMessages.m_bStateReceived);
    EXPECT_EQ(WingStateField(kWingItemCode), 7001);
}

// ---- the look draw ----

class WingDrawTest : public WingTest {
protected:
    // Ten looks in draw mode, index 8 selected, then a result 5 that drew the look at index 3.
    void StartDraw() {
        SampleWingState s = LookState(10, 1);
        DeliverState(s);
        // The draw runs on from the selected look, so setting the selection here fixes its
        // starting point.
        W().m_nSelectedLook = 8;
        PressLater(62106);
        const std::vector<wingtest::Request> v = Requests();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].nOperation, 4);
        // In draw mode the request names no look, since the server picks it and reports it in the
        // next state.
        EXPECT_EQ(v[0].nValue, 0);
        s.nOpenPage = 0;
        s.nResult = 5;
        // The worn wing changes in the same message as the result, so the window has to remember
        // the old wing while the draw runs.
        s.nWing = 7103;
        s.nDrawnLook = 7103;
        DeliverState(s);
    }
};

// Two rounds of ten looks plus the way forward from 8 to 3, which wraps past 9 and is 5 steps
// long: 20 + 5 = 25.
TEST_F(WingDrawTest, TenLooksFromEightToThreeTake25GrowingSteps) {
    NameItem(7103, "Look Three");
    StartDraw();
    ASSERT_TRUE(W().m_bDrawing);
    EXPECT_EQ(W().m_nDrawSteps, 25);
    EXPECT_EQ(W().m_nDrawStart, 8);
    EXPECT_EQ(W().m_nWingBeforeDraw, 7100);
    EXPECT_EQ(TextOf(W().m_pLookText), "Drawing...");
    // The result is held back until the last step, because its text would give the outcome away.
    EXPECT_EQ(TextOf(W().m_pStatusLine), "");
    EXPECT_EQ(W().m_pWingGrid->m_nItemCount, 1);

    std::vector<uint32_t> vWaits;
    std::vector<int32_t> vSelected;
    Frame(0);
    // The bound of 100 ends the loop if the draw never finishes; the count check after it then
    // fails instead of the test hanging.
    while (W().m_bDrawing && vWaits.size() < 100) {
        const uint32_t dwAt = W().m_dwNextDrawStepTime;
        vWaits.push_back(dwAt - g_nGameTime);
        vSelected.push_back(W().m_nSelectedLook);
        // The frame stops one millisecond short of the due time and the next one supplies it, so
        // each step is pinned to its exact time.
        Frame(dwAt - g_nGameTime - 1); // one ms early: nothing moves
        EXPECT_EQ(W().m_nSelectedLook, vSelected.back());
        Frame(1);
    }
    ASSERT_EQ(vWaits.size(), 25u);
    // trunc((6 t^2 + 1) x 40) for t = step / 25.
    for (size_t k = 0; k < vWaits.size(); ++k) {
        // The curve starts slow to grow and ends steep. Step 1 has t = 0.04 and 1.0096 x 40 =
        // 40.38, cut to 40 ms; step 25 has t = 1 and 7 x 40 = 280 ms.
        const float t = float(k + 1) / 25.0f;
        EXPECT_EQ(vWaits[k], uint32_t(std::trunc((6.0f * t * t + 1.0f) * 40.0f))) << k;
        // The selection moves before its wait begins, so the first wait already shows look 9. The
        // last one gives (8 + 25) % 10 = 3, the drawn look, which stays up for 280 ms before the
        // draw ends.
        EXPECT_EQ(vSelected[k], int32_t((8 + k + 1) % 10));
    }
    EXPECT_EQ(vWaits.front(), 40u);
    EXPECT_EQ(vWaits.back(), 280u);
    EXPECT_EQ(W().m_nSelectedLook, 3);
    EXPECT_EQ(W().m_nShownResult, 5);
    EXPECT_EQ(W().m_nPreviewLook, 7103);
    EXPECT_EQ(TextOf(W().m_pStatusLine), "The look of the wing changed.");
    EXPECT_EQ(TextOf(W().m_pLookText), "New look: Look Three");
}

TEST_F(WingDrawTest, ChangeAndGridClicksWaitForTheDrawToEnd) {
    StartDraw();
    PressLater(62106);
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(m_pField->OnWingWorkshopGridClick(62108, 1, 0));
    // The draw moves the selection itself, so the test asks only that it did not jump to the
    // clicked look.
    EXPECT_NE(W().m_nSelectedLook, 1);
    EXPECT_FALSE(Enabled(W().m_pChangeLook));
}

TEST_F(WingDrawTest, DrawRunsToItsEndWhileTheWindowIsHidden) {
    StartDraw();
    Press(62101);
    for (int i = 0; i < 30 && W().m_bDrawing; ++i) {
        // A frame of 400 ms is longer than the longest wait of 280 ms, so every frame completes a
        // step and 30 frames are enough for the 25 steps.
        Frame(400);
    }
    EXPECT_FALSE(W().m_bDrawing);
    EXPECT_EQ(W().m_nSelectedLook, 3);
    EXPECT_EQ(W().m_nShownResult, 5);
}

// The list holds 7100 to 7109, so 7999 gives the draw no place to stop at. The result text then
// appears at once, as no last step would come to show it.
TEST_F(WingTest, DrawnLookNotInTheListStartsNoDrawButShowsTheResult) {
    SampleWingState s = LookState(10, 1);
    DeliverState(s);
    s.nOpenPage = 0;
    s.nResult = 5;
    s.nDrawnLook = 7999;
    DeliverState(s);
    EXPECT_FALSE(W().m_bDrawing);
    EXPECT_EQ(TextOf(W().m_pStatusLine), "The look of the wing changed.");
    EXPECT_TRUE(HasColour(W().m_pStatusLine, 0xff8cd46a));
}

struct DrawStepsCase {
    const char* szName;
    int32_t nLooks;
    // A value of -1 stands for no selection, and the draw then starts from look 0.
    int32_t nSelected;
    int32_t nDrawnIndex;
    int32_t nSteps;
};

class WingDrawStepsTest : public WingTest, public testing::WithParamInterface<DrawStepsCase> {};

// Two loops for lists of up to 24 looks, one above, plus the distance from the start to the drawn look.
TEST_P(WingDrawStepsTest, LoopsPlusDistance) {
    const DrawStepsCase& c = GetParam();
    SampleWingState s = LookState(c.nLooks, 1);
    DeliverState(s);
    W().m_nSelectedLook = c.nSelected;
    s.nOpenPage = 0;
    s.nResult = 5;
    // The sample looks are numbered upwards from 7100, so the index leads straight to the item
    // code.
    s.nDrawnLook = 7100 + c.nDrawnIndex;
    DeliverState(s);
    ASSERT_TRUE(W().m_bDrawing);
    EXPECT_EQ(W().m_nDrawSteps, c.nSteps);
    EXPECT_EQ(W().m_nDrawStart, c.nSelected < 0 ? 0 : c.nSelected);
    EXPECT_EQ(W().m_nDrawTarget, c.nDrawnIndex);
}

// The worked lengths are 2 x 10 + 0 = 20 for the same look, 2 x 24 + 23 = 71 at the limit of two
// loops, and 25 + 24 = 49 just above it. A single look still takes its two loops, which gives 2
// steps.
INSTANTIATE_TEST_SUITE_P(Lengths, WingDrawStepsTest,
                         testing::Values(DrawStepsCase{"TenFromEightToThree", 10, 8, 3, 25},
                                         DrawStepsCase{"SameLook", 10, 8, 8, 20},
                                         DrawStepsCase{"TwentyFourLooks", 24, -1, 23, 48 + 23},
                                         DrawStepsCase{"TwentyFiveLooks", 25, -1, 24, 25 + 24},
                                         DrawStepsCase{"OneLook", 1, -1, 0, 2}),
                         [](const testing::TestParamInfo<DrawStepsCase>& i) { return std::string(i.param.szName); });

TEST_F(WingTest, DrawnLookListedTwiceTargetsItsLastPlace) {
    SampleWingState s = LookState(6, 1);
    // Look 7101 is now at index 1 and at index 4, and the later place becomes the target.
    s.vLooks[4] = 7101;
    DeliverState(s);
    s.nOpenPage = 0;
    s.nResult = 5;
    s.nDrawnLook = 7101;
    DeliverState(s);
    EXPECT_EQ(W().m_nDrawTarget, 4);
}

// ---- result texts ----

struct ResultCase {
    int32_t nCode;
    const char* szText;
};

class WingResultTest : public WingTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(WingResultTest, CodeGivesItsText) {
    EXPECT_STREQ(GetWingResultText(GetParam().nCode), GetParam().szText);
}

// Codes outside the known results, such as 0, 8 and -12, give an empty string and not a null
// pointer, so the text can be shown without a check.
INSTANTIATE_TEST_SUITE_P(
    Codes, WingResultTest,
    testing::Values(ResultCase{1, "Refine succeeded!"}, ResultCase{5, "The look of the wing changed."},
                    ResultCase{6, "The skin is on."}, ResultCase{7, "The skin went back to your bag."},
                    ResultCase{-10, "No room in the bag: free one slot first."},
                    ResultCase{-11, "Wing attributes are not open yet."},
                    ResultCase{-1, "There is no wing in the wing slot."}, ResultCase{-9, "The wing system is closed."},
                    ResultCase{0, ""}, ResultCase{8, ""}, ResultCase{-12, ""}),
    [](const testing::TestParamInfo<ResultCase>& i) {
        // Test names allow no minus sign, so -10 is named "Minus10", which also keeps -1 apart
        // from 1.
        return (i.param.nCode < 0 ? "Minus" : "Code") +
               std::to_string(i.param.nCode < 0 ? -i.param.nCode : i.param.nCode);
    });

// Results 6, 7 and -10 are the first, second and third part of text 2637. A data text with only
// two parts leaves the third result empty instead of bringing back its default.
TEST_F(WingTest, SkinResultsArePartsOfOneDataText) {
    SetText(2637, "On|Back");
    EXPECT_STREQ(GetWingResultText(6), "On");
    EXPECT_STREQ(GetWingResultText(7), "Back");
    EXPECT_STREQ(GetWingResultText(-10), "");
}

TEST_F(WingTest, DelimitedPartNeverEndsInsideADoubleByteCharacter) {
    // Room for three bytes and the terminator. "ab" and the lead byte 0xC4 would fit, but that is
    // half a character, so the copy stops after "ab".
    char sz[4];
    GetDelimitedPart("ab\xC4\xE3|x", 0, sz, sizeof(sz));
    EXPECT_STREQ(sz, "ab");
    GetDelimitedPart("a|b", 2, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
    // Two bars in a row enclose an empty part that still counts. If it were skipped, "c" would
    // move up to index 1 and the later parts would answer to the wrong codes.
    GetDelimitedPart("a||c", 1, sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
    GetDelimitedPart("a||c", 2, sz, sizeof(sz));
    EXPECT_STREQ(sz, "c");
}

} // namespace
