// The prize machine window from scripted messages, clicks and clock steps: the state and its prize list,
// the Play buttons, the play cycle with its holds, the 36-step animation, single and multi results,
// refusals, the close and the sounds.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "../characters/human_fx_recorder.h"
#include "casino/gacha_state.h"
#include "casino_table_fixture.h"
#include "platform/base/scoped_game_folder.h"
#include "rules/item_defs.h"
#include "rules/string_table.h"
#include "sampledata/sample_sic_bo_gacha.h"
#include "ui/grid_item.h"
#include "ui/s_button.h"
#include "ui/s_flat_window.h"
#include "ui/s_grid_control.h"
#include "ui/s_panel.h"

namespace {

using casinotest::CasinoTableTest;
using sampledata::SampleGachaMachine;
using sampledata::SampleGachaMultiPlay;
using sampledata::SampleGachaPlay;

// Base click time in milliseconds. Later moments are written as offsets from it, so a hold of 500
// or 5000 ms can be read straight from a test's arguments.
constexpr uint32_t kT0 = 200000;

// Two clocks drive these tests: ClickAt sets the one that clicks are timed by, while Frame hands
// its time to the window update as an argument. They move apart freely, which lets a test run a
// whole animation while the click hold stands still. Item definitions and picture slots are
// globals, so SetUp and TearDown must leave them as they were found for later tests.
class Gacha : public CasinoTableTest {
protected:
    void SetUp() override {
        CasinoTableTest::SetUp();
        ClearFrames();
        // Full copies are taken before Name overwrites anything. A code that is renamed below but
        // missing from this list would keep its test name after the test.
        for (int nCode : {412, 752, 1201, 4801, 4802, 4803}) {
            m_vSavedDefs.emplace_back(nCode, g_aItemDefs[nCode]);
        }
        Name(412, "Healing Potion");
        Name(752, "Lantern");
        Name(1201, "Jade Ring");
        Name(4801, "Gacha Ticket");
        Name(4802, "Plush Bear");
        Name(4803, "Lucky Capsule");
        Scene().BuildGachaWindow();
    }
    void TearDown() override {
        for (const auto& [nCode, def] : m_vSavedDefs) {
            g_aItemDefs[nCode] = def;
        }
        ClearFrames();
        CasinoTableTest::TearDown();
    }
    // A name longer than the field is cut, and snprintf still ends it with a zero inside
    // kItemNameSize.
    static void Name(int nCode, const char* sz) { std::snprintf(g_aItemDefs[nCode].m_szName, kItemNameSize, "%s", sz); }
    // The slots cover both sets of frames that the tests check: the capsule pictures from 400 and
    // the claw pictures from 450. Clearing them before and after each test keeps a frame loaded by
    // one test from showing up in another that expects it to be missing.
    static void ClearFrames() {
        for (int i = 400; i < 500; ++i) {
            g_aExtraPictures[i] = CasinoPicture{};
        }
    }
    GachaWindowState& State() { return Scene().m_Gacha; }
    // Delivers a state message straight to its handler, past the size check of the packet path.
    // The ASSERT in this helper and the ones below ends only the helper, so the calling test still
    // runs on after a failure.
    void Machine(const SampleGachaMachine& m = {}) {
        ASSERT_EQ(Scene().OnReceiveGachaInfo(sampledata::BuildGachaStateMessage(m).data()), 1);
    }
    void Single(const SampleGachaPlay& r = {}) {
        ASSERT_EQ(Scene().OnReceiveGachaPlayResult(sampledata::BuildGachaResultMessage(r).data()), 1);
    }
    void Multi(const SampleGachaMultiPlay& r = {}) {
        ASSERT_EQ(Scene().OnReceiveGachaMultiPlayResult(sampledata::BuildGachaMultiResultMessage(r).data()), 1);
    }
    // Moves the click clock and presses a control by its id, the single play unless told
    // otherwise. The handler answers 1 for a held click too, so whether a request went out has to
    // be read from Sent().
    void ClickAt(uint32_t uNow, int32_t nId = kGachaPlayId) {
        SetClock(uNow);
        ASSERT_EQ(Scene().OnGachaControl(nId), 1);
    }
    void Frame(uint32_t uNow) { Scene().UpdateGachaWindow(uNow); }
    // Runs the animation from its start at uStart to its end.
    void Animate(uint32_t uStart) {
        // The loop covers 35 steps after the first one. With steps of 85 ms that is 2975 ms, and
        // as 85 is a multiple of 5 the last call lands exactly on the end. The animation counts
        // from the first frame call after the result, so uStart need not match the time of the
        // click.
        for (uint32_t t = uStart; t <= uStart + 35 * kGachaAnimStepMs; t += 5) {
            Frame(t);
        }
    }
    // A control that was never created counts as hidden instead of crashing the test.
    bool Visible(SControl* p) { return p != nullptr && p->IsVisible() != 0; }
    int32_t ShownPrizes() {
        int32_t n = 0;
        for (SGridControl* p : State().prizeCells) {
            n += Visible(p) ? 1 : 0;
        }
        return n;
    }
    int32_t ShownMultiCells() {
        int32_t n = 0;
        for (SGridControl* p : State().multiCells) {
            n += Visible(p) ? 1 : 0;
        }
        return n;
    }
    // Null stands for both a missing cell and an empty one, so tests that go on to read the item
    // check the pointer first where that is in doubt.
    static const ItemSlot* CellItem(SGridControl* p) {
        return p != nullptr && p->m_nItemCount > 0 ? p->m_apItems[0]->GetItem() : nullptr;
    }
    // The number tells which picture is up: -30310 minus the slot for a loaded frame, so -30710 is
    // capsule frame 0 in slot 400, and -2 for the plain colour used when the frame has no picture.
    int32_t MachinePicture() { return State().machinePicture->m_Sprite.m_nPicture; }
    static std::string Caption(SFlatButton* p) { return p->m_pCaption != nullptr ? p->m_pCaption->GetText() : ""; }

    // Item code and the definition it had before the test, written back in TearDown.
    std::vector<std::pair<int, ItemDef>> m_vSavedDefs;
};

TEST_F(Gacha, TheStateOpensTheWindowWithItsPrizesAndLines) {
    Machine();
    const GachaWindowState& s = State();
    EXPECT_TRUE(Scene().IsGachaWindowOpen());
    EXPECT_EQ(TextOf(s.title), "Gacha Machine - Lucky Capsules");
    EXPECT_EQ(TextOf(s.infoLines[0]), "Cost per play: Gacha Ticket x1 + 1,000 gold");
    EXPECT_EQ(TextOf(s.infoLines[1]), "Gacha Ticket: 12");
    EXPECT_EQ(ColourOf(s.infoLines[1]), 0xFFF2EEE6u);
    EXPECT_EQ(TextOf(s.infoLines[2]), "Today 0 / 20");
    EXPECT_EQ(TextOf(s.infoLines[3]), "A rare prize at the latest in 7 plays");
    EXPECT_EQ(ColourOf(s.infoLines[3]), 0xFF9CD8FFu);
    EXPECT_EQ(TextOf(s.heading), "Prizes and chances (point at a prize for its name)");
    EXPECT_EQ(ShownPrizes(), 6);
    EXPECT_EQ(TextOf(s.prizeLabels[0]), "1.50%");
    EXPECT_EQ(ColourOf(s.prizeLabels[0]), 0xFFF0C878u);
    // Prize 3 carries its amount in front of its chance, while prize 0 above shows the chance
    // alone.
    EXPECT_EQ(TextOf(s.prizeLabels[3]), "x5 30.00%");
    EXPECT_EQ(ColourOf(s.prizeLabels[3]), 0xFFE0E0E0u);
    EXPECT_TRUE(Visible(s.prizeFrames[1]));
    EXPECT_FALSE(Visible(s.prizeFrames[2]));
    // The sample lists six prizes, so index 6 is the first label without one and must stay hidden.
    EXPECT_FALSE(Visible(s.prizeLabels[6]));
    ASSERT_NE(CellItem(s.prizeCells[2]), nullptr);
    EXPECT_EQ(CellItem(s.prizeCells[2])->m_nItemCode, 4802);
    // The wide and the narrow button are two forms of the single play: the narrow one makes room
    // when a multi play is offered beside it.
    EXPECT_FALSE(Visible(s.playWide));
    EXPECT_TRUE(Visible(s.playNarrow));
    EXPECT_EQ(Caption(s.multiPlay), "Play x10");
    EXPECT_EQ(s.multiPlay->m_bEnabled, 1);
    EXPECT_FALSE(Visible(s.backdrop));
    EXPECT_FALSE(Visible(s.bars[0]));
    EXPECT_EQ(Scene().GetCasinoIndex(), -1) << "the prize machine is not a casino table";
}

// A zero switches off one part of the text each: no ticket and no gold read as Free, no daily
// limit leaves the bare count 4 instead of "4 / 20", and no pity threshold empties the last line.
// Kind 1 picks the claw machine's title.
TEST_F(Gacha, AStateWithoutTicketsOrLimitsReadsFreeAndTheSimpleLines) {
    SampleGachaMachine m;
    m.nKind = 1;
    m.nTicketItem = 0;
    m.nGoldPerPlay = 0;
    m.nDailyLimit = 0;
    m.nPlaysToday = 4;
    m.nPityThreshold = 0;
    m.strName = "";
    Machine(m);
    EXPECT_EQ(TextOf(State().title), "Claw Machine");
    EXPECT_EQ(TextOf(State().infoLines[0]), "Cost per play: Free");
    EXPECT_EQ(TextOf(State().infoLines[1]), "");
    EXPECT_EQ(TextOf(State().infoLines[2]), "Today 4");
    EXPECT_EQ(TextOf(State().infoLines[3]), "");
}

// One prize count as the message claims it, with the cells that should then be visible and whether
// the play button stays enabled.
struct CountCase {
    const char* szName;
    int32_t nPrizeCount;
    int32_t nShown;
    bool bCanPlay;
};

class GachaPrizeCounts : public Gacha, public ::testing::WithParamInterface<CountCase> {};

// A count outside 0 to 30 is treated as no prizes and is not cut to 30: 31 shows 0 cells, not 30.
// With nothing to win, playing is disabled as well.
TEST_P(GachaPrizeCounts, OnlyZeroToThirtyPrizesAreListedAndNoneDisablesPlaying) {
    const CountCase& c = GetParam();
    SampleGachaMachine m;
    m.nPrizeCount = c.nPrizeCount;
    // Without a multi play the wide button is the one on show, and that is the button checked
    // below.
    m.nMultiPlays = 0;
    // The list is filled to thirty entries whatever count is claimed, so the cases 31 and INT_MAX
    // differ from "thirty" only in the count.
    m.vPrizes.resize(30, {412, 1, 100, 0});
    Machine(m);
    EXPECT_EQ(ShownPrizes(), c.nShown);
    EXPECT_EQ(State().playWide->m_bEnabled, c.bCanPlay ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, GachaPrizeCounts,
                         ::testing::Values(CountCase{"thirty", 30, 30, true}, CountCase{"thirty_one", 31, 0, false},
                                           CountCase{"minus_one", -1, 0, false}, CountCase{"zero", 0, 0, false},
                                           CountCase{"largest", INT_MAX, 0, false}, CountCase{"one", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.szName); });

struct MultiCase {
    int32_t nMulti;
    bool bMultiButton;
};

class GachaMultiValues : public Gacha, public ::testing::WithParamInterface<MultiCase> {};

// Checks both layouts in every case: either the wide button alone, or the narrow one together with
// the multi play. 1 and 11 are the first values outside the range on either side.
TEST_P(GachaMultiValues, OnlyTwoToTenOfferAMultiPlay) {
    SampleGachaMachine m;
    m.nMultiPlays = GetParam().nMulti;
    Machine(m);
    EXPECT_EQ(Visible(State().playWide), !GetParam().bMultiButton);
    EXPECT_EQ(Visible(State().playNarrow), GetParam().bMultiButton);
    EXPECT_EQ(Visible(State().multiPlay), GetParam().bMultiButton);
}

INSTANTIATE_TEST_SUITE_P(Values, GachaMultiValues,
                         ::testing::Values(MultiCase{1, false}, MultiCase{11, false}, MultiCase{0, false},
                                           MultiCase{-2, false}, MultiCase{2, true}, MultiCase{10, true}));

TEST_F(Gacha, TheMultiPlayNeedsTicketsAndPlaysForAllOfItsRounds) {
    SampleGachaMachine m;
    // One play costs one ticket, so nine tickets pay for a single play but not for the ten rounds
    // of the multi play.
    m.nTicketsOwned = 9;
    Machine(m);
    EXPECT_EQ(State().playNarrow->m_bEnabled, 1);
    EXPECT_EQ(State().multiPlay->m_bEnabled, 0);
    m.nTicketsOwned = 10;
    m.nPlaysToday = 11;
    Machine(m);
    EXPECT_EQ(State().multiPlay->m_bEnabled, 0) << "11 + 10 is above the limit of 20";
    // 10 + 10 reaches the limit of 20 exactly, which is still allowed.
    m.nPlaysToday = 10;
    Machine(m);
    EXPECT_EQ(State().multiPlay->m_bEnabled, 1);
    // With no ticket left even the single play is disabled, and the ticket line turns from its
    // normal colour to red.
    m.nTicketsOwned = 0;
    Machine(m);
    EXPECT_EQ(State().playNarrow->m_bEnabled, 0);
    EXPECT_EQ(ColourOf(State().infoLines[1]), 0xFFFF8A7Au);
}

// Two separate rules block a click: an unanswered request, and 500 ms since the last request. The
// first part has both in force; the second part answers the request and ends the animation, so
// that only the time is left to hold the click.
TEST_F(Gacha, TwoClicks300MsApartSendOneRequestAndTheNextWaits500MsAfterIt) {
    Machine();
    ClickAt(kT0);
    std::vector<casinotest::Bytes> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), sizeof(MsgGachaPlay));
    MsgGachaPlay msg;
    std::memcpy(&msg, v[0].data(), sizeof(msg));
    EXPECT_EQ(msg.m_header.m_wType, MSG_GachaPlay);
    EXPECT_EQ(msg.m_header.m_wId, 0x0102);
    EXPECT_EQ(msg.m_nMode, 1);
    // The request names the machine by the two id numbers of its state message, 7 and 3 in the
    // sample.
    EXPECT_EQ(msg.m_anMachineId[0], 7);
    EXPECT_EQ(msg.m_anMachineId[1], 3);
    EXPECT_EQ(msg.m_nZero, 0);
    EXPECT_EQ(State().playNarrow->m_bEnabled, 0) << "a request is out";
    // This refused click must not restart the hold. If it did, the next one could go out only at
    // 800 ms, and the click at 500 ms below would fail.
    ClickAt(kT0 + 300);
    EXPECT_TRUE(Sent().empty());
    // The result and the whole animation arrive on the frame clock while the click clock stands still.
    Single();
    Animate(kT0 + 350);
    ASSERT_TRUE(State().resultShown);
    // The click clock jumps from 300 to 499 ms: one millisecond short of the hold, with the result
    // already shown, so nothing but the hold can stop it.
    ClickAt(kT0 + 499, kGachaMultiPlayId);
    EXPECT_TRUE(Sent().empty());
    ClickAt(kT0 + 500, kGachaMultiPlayId);
    v = Sent();
    ASSERT_EQ(v.size(), 1u);
    std::memcpy(&msg, v[0].data(), sizeof(msg));
    // Mode 2 asks for the multi play, where the single play sent 1.
    EXPECT_EQ(msg.m_nMode, 2);
    EXPECT_FALSE(State().resultShown) << "a new play clears the shown result";
}

// The refusal ends the wait for an answer, but the 500 ms still count from the request and not
// from the reply.
TEST_F(Gacha, ARefusalWithin500MsOfTheRequestStillHoldsTheNextClick) {
    Machine();
    ClickAt(kT0);
    SampleGachaPlay r;
    r.nResult = -4;
    Single(r);
    EXPECT_EQ(TextOf(State().statusLine), "Not enough gold.");
    ClickAt(kT0 + 450);
    // Sent() hands over the messages since its last call. The one found here is the request from
    // kT0, so the click at 450 ms added nothing; the one found after the next click is that
    // click's own.
    EXPECT_EQ(Sent().size(), 1u);
    ClickAt(kT0 + 500);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(Gacha, TheAnimationRuns36StepsOf85MsThenShowsTheSinglePrize) {
    // Gives the fake picture source all 36 frames, capsule_00 to capsule_35, so that each step
    // shows a number of its own.
    for (int i = 0; i < 36; ++i) {
        char sz[40];
        std::snprintf(sz, sizeof(sz), "UI\\Gacha\\capsule_%02d.png", i);
        m_pictures.m_files.insert(sz);
    }
    Machine();
    EXPECT_EQ(MachinePicture(), -30310 - 400);
    ClickAt(kT0);
    Single();
    EXPECT_TRUE(State().animating);
    // The first frame comes a full second after the click. The steps are counted from this frame,
    // not from the request or the result.
    const uint32_t t = kT0 + 1000;
    Frame(t);
    EXPECT_EQ(MachinePicture(), -30310 - 401) << "the first step at once";
    Frame(t + 84);
    EXPECT_EQ(MachinePicture(), -30310 - 401);
    Frame(t + 85);
    EXPECT_EQ(MachinePicture(), -30310 - 402);
    // One call per step: the call at t + 85 * k shows frame k + 1, so k = 34 ends on frame 35,
    // slot 435.
    for (uint32_t k = 2; k <= 34; ++k) {
        Frame(t + 85 * k);
    }
    EXPECT_EQ(MachinePicture(), -30310 - 435);
    EXPECT_FALSE(State().resultShown);
    EXPECT_FALSE(Visible(State().singleCell));
    // The last frame also gets its full 85 ms. The result appears at 35 * 85 = 2975 ms and not a
    // millisecond earlier.
    Frame(t + 85 * 35 - 1);
    EXPECT_FALSE(State().resultShown);
    Frame(t + 85 * 35);
    EXPECT_TRUE(State().resultShown);
    EXPECT_FALSE(State().animating);
    EXPECT_EQ(MachinePicture(), -30310 - 435) << "the last frame stays";
    EXPECT_TRUE(Visible(State().singleCell));
    EXPECT_EQ(CellItem(State().singleCell)->m_nItemCode, 4802);
    EXPECT_EQ(TextOf(State().resultLine), "You got Plush Bear x1!");
    EXPECT_EQ(ColourOf(State().resultLine), 0xFFF2EEE6u);
    EXPECT_EQ(TextOf(State().statusLine), "");
    EXPECT_EQ(TextOf(State().infoLines[1]), "Gacha Ticket: 11") << "the counters come from the result";
    // The won prize's cell is framed by the four bars, two pixels outside it.
    SGridControl* pCell = State().prizeCells[2];
    SPanel* const* b = State().bars;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Visible(b[i])) << i;
    }
    // For a cell at x 100 that is 40 wide, the top bar starts at 98 and is 44 wide, covering both
    // corners, and the right bar starts at 140, directly at the cell's edge.
    EXPECT_FLOAT_EQ(b[0]->m_fX, pCell->m_fX - 2);
    EXPECT_FLOAT_EQ(b[0]->m_fY, pCell->m_fY - 2);
    EXPECT_FLOAT_EQ(b[0]->m_fWidth, pCell->m_fWidth + 4);
    EXPECT_FLOAT_EQ(b[0]->m_fHeight, 2);
    EXPECT_FLOAT_EQ(b[1]->m_fY, pCell->m_fY + pCell->m_fHeight);
    EXPECT_FLOAT_EQ(b[3]->m_fX, pCell->m_fX + pCell->m_fWidth);
    EXPECT_FLOAT_EQ(b[3]->m_fHeight, pCell->m_fHeight + 4);
}

TEST_F(Gacha, TheClawMachineAnimatesItsOwnFramesAndMissingPicturesShowThePlainColour) {
    // Only the first two frames exist, so the third step has to fall back to the plain colour.
    m_pictures.m_files = {"UI\\Gacha\\claw_00.png", "UI\\Gacha\\claw_01.png"};
    SampleGachaMachine m;
    m.nKind = 1;
    Machine(m);
    EXPECT_EQ(MachinePicture(), -30310 - 450);
    ClickAt(kT0);
    SampleGachaPlay r;
    r.nKind = 1;
    Single(r);
    Frame(kT0 + 10);
    EXPECT_EQ(MachinePicture(), -30310 - 451);
    Frame(kT0 + 95);
    EXPECT_EQ(MachinePicture(), -2);
    EXPECT_EQ(State().machinePicture->m_Sprite.m_dwColor, 0xFF2A241Du);
    // Time 180 is the next step after 10 and 95, so the run carries on where the two single frames
    // left it.
    Animate(kT0 + 180);
    EXPECT_TRUE(State().resultShown) << "the animation runs without its pictures";
    // Frames outside 0..35 are clamped.
    Scene().SetGachaMachineFrame(-5);
    EXPECT_EQ(MachinePicture(), -30310 - 450);
    // 99 is cut to frame 35, which has no file here, hence the plain colour and not a frame
    // number.
    Scene().SetGachaMachineFrame(99);
    EXPECT_EQ(MachinePicture(), -2);
}

struct IndexCase {
    int32_t nIndex;
};

class GachaPrizeIndexes : public Gacha, public ::testing::WithParamInterface<int32_t> {};

// The message reports success but names a prize that cannot exist; 30 is the first index past the
// thirty places. It is handled as a refusal with the positive code 1, which has no text and keeps
// the status line grey, and it still ends the wait for an answer.
TEST_P(GachaPrizeIndexes, AWonPrizeOutsideTheListIsARefusalWithCode1) {
    Machine();
    ClickAt(kT0);
    SampleGachaPlay r;
    r.nPrizeIndex = GetParam();
    Single(r);
    EXPECT_FALSE(State().animating);
    EXPECT_EQ(State().lastResult, 1);
    EXPECT_EQ(State().playPending, 0);
    EXPECT_EQ(TextOf(State().statusLine), "");
    EXPECT_EQ(ColourOf(State().statusLine), 0xFFA89F92u);
    // Running the frames through shows that no animation was left waiting to start.
    Animate(kT0 + 100);
    EXPECT_FALSE(State().resultShown);
    EXPECT_FALSE(Visible(State().bars[0]));
    EXPECT_FALSE(Visible(State().singleCell));
}

INSTANTIATE_TEST_SUITE_P(Indexes, GachaPrizeIndexes, ::testing::Values(30, -1, INT_MAX, INT_MIN));

// The window has ten cells, while the line of text repeats the count the server sent, 12. Cells
// are limited, the number is not.
TEST_F(Gacha, AMultiResultOfTwelveShowsTenCellsAndTheServersCount) {
    Machine();
    ClickAt(kT0, kGachaMultiPlayId);
    Multi();
    Animate(kT0 + 10);
    ASSERT_TRUE(State().resultShown);
    EXPECT_EQ(ShownMultiCells(), 10);
    EXPECT_EQ(TextOf(State().resultLine), "You got 12 prizes!");
    EXPECT_EQ(ColourOf(State().resultLine), 0xFFF0C878u) << "a rare prize is among them";
    EXPECT_EQ(TextOf(State().statusLine), "Pity prize!");
    EXPECT_TRUE(Visible(State().multiFrames[6]));
    EXPECT_FALSE(Visible(State().multiFrames[5]));
    EXPECT_FALSE(Visible(State().singleCell));
    // The four bars mark a single win in the prize list; a multi result uses the frames of its own
    // cells instead.
    EXPECT_FALSE(Visible(State().bars[0]));
    // A stack shows its amount in effect 61; a single item stays as sent.
    const ItemSlot* pPotion = CellItem(State().multiCells[1]);
    ASSERT_NE(pPotion, nullptr);
    EXPECT_EQ(pPotion->m_aEffects[0].m_byCode, 61);
    EXPECT_EQ(pPotion->m_aEffects[0].m_byValue, 5);
    EXPECT_EQ(CellItem(State().multiCells[0])->m_aEffects[0].m_byCode, 0);
    EXPECT_EQ(TextOf(State().infoLines[2]), "Today 10 / 20");
}

TEST_F(Gacha, AMultiResultWithoutPrizesIsARefusalAndAFullBagIsNoted) {
    Machine();
    ClickAt(kT0, kGachaMultiPlayId);
    SampleGachaMultiPlay r;
    // Zero prizes in an otherwise good result start no animation. The second message below arrives
    // without a new click and is accepted all the same.
    r.nPrizeCount = 0;
    Multi(r);
    EXPECT_FALSE(State().animating);
    r.nPrizeCount = 3;
    r.nBagFull = 1;
    // Without pity marks the status line holds the bag note alone. With three prizes the result
    // line is plain too: place 6, framed in the test of twelve, is past the count.
    r.anPityBits.fill(0);
    Multi(r);
    Animate(kT0 + 10);
    EXPECT_EQ(ShownMultiCells(), 3);
    EXPECT_EQ(TextOf(State().resultLine), "You got 3 prizes!");
    EXPECT_EQ(ColourOf(State().resultLine), 0xFFF2EEE6u);
    EXPECT_EQ(TextOf(State().statusLine), "Your bag was full: the prize was sent to your mailbox (/mail).");
    EXPECT_EQ(ColourOf(State().statusLine), 0xFFFF8A7Au);
}

// Both notes share the status line, pity first and then the bag, with one space between them. The
// name in the result line comes from the item code in the result, 4803.
TEST_F(Gacha, ASinglePityPrizeInAFullBagNamesBothNotes) {
    Machine();
    ClickAt(kT0);
    SampleGachaPlay r;
    r.nPity = 1;
    r.nBagFull = 1;
    r.nRare = 1;
    r.nItem = 4803;
    r.nPrizeIndex = 0;
    Single(r);
    Animate(kT0 + 10);
    EXPECT_EQ(TextOf(State().resultLine), "You got Lucky Capsule x1!");
    EXPECT_EQ(ColourOf(State().resultLine), 0xFFF0C878u);
    EXPECT_EQ(TextOf(State().statusLine), "Pity prize! Your bag was full: the prize was sent to your mailbox (/mail).");
}

struct RefusalCase {
    int32_t nCode;
    const char* szText;
};

class GachaRefusals : public Gacha, public ::testing::WithParamInterface<RefusalCase> {};

// The first message opens the window; the second brings the refusal without asking to be shown, as
// happens when the player is already at the machine. Code -1 only shows its text here, whereas in
// a play result it closes the window.
TEST_P(GachaRefusals, AStateRefusalWhileIdleShowsItsTextInRed) {
    SampleGachaMachine m;
    m.nResultCode = GetParam().nCode;
    // Fills the number in the text of code -10, "Free 2 slots"; the other texts do not use it.
    m.nBagSlotsNeeded = 2;
    m.nShowNow = 0;
    Machine();
    Machine(m);
    EXPECT_EQ(TextOf(State().statusLine), GetParam().szText);
    // Any negative code is a refusal: red, even when it has no text.
    EXPECT_EQ(ColourOf(State().statusLine), GetParam().nCode < 0 ? 0xFFFF8A7Au : 0xFFA89F92u);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, GachaRefusals,
    ::testing::Values(RefusalCase{-1, "The machine is not open yet."}, RefusalCase{-2, "Go back to the machine."},
                      RefusalCase{-3, "Not enough tickets."}, RefusalCase{-5, "Today's plays are used up."},
                      RefusalCase{-6, "Please wait a moment."},
                      RefusalCase{-7, "You cannot play now (dead, trading or own shop)."},
                      RefusalCase{-9, "That cannot be done."}, RefusalCase{-10, "Free 2 slots in your bag first."},
                      RefusalCase{-11, ""}, RefusalCase{INT_MIN, ""}, RefusalCase{3, ""}));

// The slot number is remembered from the multi result: its 4 is used again when the single play is
// refused with the same code.
TEST_F(Gacha, RefusalTenNamesTheLastMultiResultsSlotsAlsoAfterASinglePlay) {
    Machine();
    ClickAt(kT0, kGachaMultiPlayId);
    SampleGachaMultiPlay mr;
    mr.nResult = -10;
    mr.nBagSlotsNeeded = 4;
    Multi(mr);
    EXPECT_EQ(TextOf(State().statusLine), "Free 4 slots in your bag first.");
    // 1000 ms after the first click, so the 500 ms hold is over.
    ClickAt(kT0 + 1000);
    SampleGachaPlay r;
    r.nResult = -10;
    Single(r);
    EXPECT_EQ(TextOf(State().statusLine), "Free 4 slots in your bag first.");
}

TEST_F(Gacha, ResultMinusOneClosesTheWindow) {
    Machine();
    ClickAt(kT0);
    SampleGachaPlay r;
    r.nResult = -1;
    Single(r);
    EXPECT_FALSE(Scene().IsGachaWindowOpen());
    SampleGachaMachine m;
    m.nOpen = 0;
    // Opens the window again first; otherwise the check below would pass merely because the
    // refusal had already closed it.
    Machine();
    Machine(m);
    EXPECT_FALSE(Scene().IsGachaWindowOpen()) << "a closed machine closes the window";
}

TEST_F(Gacha, ClosingDuringTheAnimationStopsItAndTheNextOpeningShowsFrameZeroWithoutAResult) {
    // Frames 0 and 5 are the only ones looked at, so the steps between them may run without
    // pictures.
    m_pictures.m_files = {"UI\\Gacha\\capsule_00.png", "UI\\Gacha\\capsule_05.png"};
    Machine();
    ClickAt(kT0);
    Single();
    // Five steps from k = 0 to 4 show frames 1 to 5, which ends on slot 405.
    for (uint32_t k = 0; k < 5; ++k) {
        Frame(kT0 + 10 + 85 * k);
    }
    EXPECT_EQ(MachinePicture(), -30310 - 405);
    ASSERT_EQ(Scene().OnGachaControl(kGachaCloseId), 1);
    EXPECT_FALSE(Scene().IsGachaWindowOpen());
    EXPECT_FALSE(State().animating);
    // Frame calls go on while the window is closed. They must neither resume the animation nor
    // bring up the result it was heading for.
    Animate(kT0 + 1000);
    EXPECT_FALSE(State().resultShown);
    Machine();
    EXPECT_TRUE(Scene().IsGachaWindowOpen());
    EXPECT_EQ(MachinePicture(), -30310 - 400);
    EXPECT_FALSE(Visible(State().singleCell));
    EXPECT_FALSE(Visible(State().resultLine));
}

// What counts is the pair of id numbers: the sample's 7 and 3 again keeps the shown prize, while 7
// and 4 differs in one number and clears it.
TEST_F(Gacha, AStateForTheSameShownMachineKeepsTheResultAnotherMachineClearsIt) {
    Machine();
    ClickAt(kT0);
    Single();
    Animate(kT0 + 10);
    Machine();
    EXPECT_TRUE(Visible(State().singleCell));
    SampleGachaMachine m;
    m.anMachineId = {7, 4};
    Machine(m);
    EXPECT_FALSE(Visible(State().singleCell));
}

// The wait is measured from the click's time to the frame's time. At exactly 5000 ms the request
// still counts as open; at 5001 the buttons come back. Giving up does not close the door to the
// answer, which still plays its animation.
TEST_F(Gacha, AnUnansweredPlayIsGivenUpAfter5000MsAndALateResultIsStillShown) {
    Machine();
    ClickAt(kT0);
    Frame(kT0 + 5000);
    EXPECT_EQ(State().playPending, 1);
    Frame(kT0 + 5001);
    EXPECT_EQ(State().playPending, 0);
    EXPECT_EQ(State().playNarrow->m_bEnabled, 1);
    Single();
    Animate(kT0 + 6000);
    EXPECT_TRUE(State().resultShown);
}

// Of the 40 letters sent, 31 reach the title. A name that fills its whole field must not run on
// into the bytes that follow it.
TEST_F(Gacha, TheMachineNameIsCutAtItsLastByte) {
    SampleGachaMachine m;
    m.strName = std::string(40, 'N');
    Machine(m);
    EXPECT_EQ(TextOf(State().title), "Gacha Machine - " + std::string(31, 'N'));
}

// A scene whose window was never built still answers 1, so the message counts as handled, but it
// must leave its state untouched and send nothing.
TEST_F(Gacha, WithoutTheWindowEveryMessageIsConsumedAndNothingHappens) {
    KXFieldScene rScene;
    EXPECT_EQ(rScene.OnReceiveGachaInfo(sampledata::BuildGachaStateMessage({}).data()), 1);
    EXPECT_EQ(rScene.OnReceiveGachaPlayResult(sampledata::BuildGachaResultMessage({}).data()), 1);
    EXPECT_EQ(rScene.OnReceiveGachaMultiPlayResult(sampledata::BuildGachaMultiResultMessage({}).data()), 1);
    EXPECT_EQ(rScene.OnGachaControl(kGachaPlayId), 1);
    EXPECT_FALSE(rScene.m_Gacha.hasState);
    EXPECT_FALSE(rScene.IsGachaWindowOpen());
    EXPECT_TRUE(Sent().empty());
}

// Cuts the message or pads it with zeros and writes the new size into its first two bytes, low
// byte first. The header then agrees with the real length, so the message is turned away for its
// size alone. uSize must be at least 2 and fit in 16 bits.
casinotest::Bytes Sized(casinotest::Bytes v, size_t uSize) {
    v.resize(uSize);
    v[0] = uint8_t(uSize & 0xFF);
    v[1] = uint8_t(uSize >> 8);
    return v;
}

// Each kind of message is tried one byte short and one byte long around its true size: 80 for a
// result, 340 for a multi result and 716 for a state. The play stays pending throughout, which
// shows that none of them was taken for an answer.
TEST_F(Gacha, ThroughTheSceneMessagesOfAnotherSizeAreConsumedWithoutEffect) {
    Machine();
    ClickAt(kT0);
    const casinotest::Bytes vResult = sampledata::BuildGachaResultMessage({});
    for (size_t uSize : {size_t(79), size_t(81)}) {
        EXPECT_EQ(Scene().OnPacketEvent(MSG_GachaResult, Sized(vResult, uSize).data()), 1) << uSize;
    }
    const casinotest::Bytes vMulti = sampledata::BuildGachaMultiResultMessage({});
    for (size_t uSize : {size_t(339), size_t(341)}) {
        EXPECT_EQ(Scene().OnPacketEvent(MSG_GachaMultiResult, Sized(vMulti, uSize).data()), 1) << uSize;
    }
    SampleGachaMachine m;
    m.strName = "Other";
    const casinotest::Bytes vState = sampledata::BuildGachaStateMessage(m);
    for (size_t uSize : {size_t(715), size_t(717)}) {
        EXPECT_EQ(Scene().OnPacketEvent(MSG_GachaState, Sized(vState, uSize).data()), 1) << uSize;
    }
    EXPECT_EQ(State().playPending, 1);
    EXPECT_FALSE(State().animating);
    EXPECT_EQ(TextOf(State().title), "Gacha Machine - Lucky Capsules");
    // The same bytes at their true size do take effect, so the size was the only reason for
    // turning them away.
    EXPECT_EQ(Scene().OnPacketEvent(MSG_GachaResult, vResult.data()), 1);
    EXPECT_TRUE(State().animating);
    EXPECT_EQ(Scene().OnPacketEvent(MSG_GachaState, vState.data()), 1);
    EXPECT_EQ(TextOf(State().title), "Gacha Machine - Other");
}

TEST_F(Gacha, ListItemsUsedAsFormatsFallBackToTheSameItemOfTheDefault) {
    // An entry can hold several texts divided by a bar. The first fits its two numbers and is
    // used; the second asks for a string where a number is passed, so only that one falls back to
    // the default "Today 0".
    SetStringTableEntry(2669, "Plays %d of %d|Plays %s");
    SetStringTableEntry(2228, "%s prizes");
    Machine();
    EXPECT_EQ(TextOf(State().infoLines[2]), "Plays 0 of 20");
    SampleGachaMachine m;
    m.nDailyLimit = 0;
    Machine(m);
    EXPECT_EQ(TextOf(State().infoLines[2]), "Today 0");
    ClickAt(kT0, kGachaMultiPlayId);
    Multi();
    Animate(kT0 + 10);
    EXPECT_EQ(TextOf(State().resultLine), "You got 12 prizes!");
    // The string table outlives the test, so both entries are set again before it ends.
    SetStringTableEntry(2669, "");
    SetStringTableEntry(2228, "");
}

// Sound 370 belongs to the capsule machine, 371 to the claw machine and 43 to the prize being
// shown. Take() returns only what was played since the last call.
TEST_F(Gacha, TheSoundsOfEachKindAndOfThePrize) {
    qeltest::ScopedGameFolder folder;
    humanfx::SoundRecorder sounds;
    ASSERT_TRUE(sounds.Start());
    Machine();
    ClickAt(kT0);
    Single();
    EXPECT_EQ(sounds.Take(), std::vector<int32_t>{370});
    Animate(kT0 + 10);
    EXPECT_EQ(sounds.Take(), std::vector<int32_t>{43});
    SampleGachaMachine m;
    m.nKind = 1;
    Machine(m);
    // Well past the 500 ms hold, so the click on the claw machine goes through.
    ClickAt(kT0 + 5000);
    SampleGachaPlay r;
    r.nKind = 7; // not a kind: the state's stays
    Single(r);
    EXPECT_EQ(sounds.Take(), std::vector<int32_t>{371});
    sounds.Stop();
}

} // namespace
