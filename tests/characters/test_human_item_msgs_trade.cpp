// The trade messages: the partner's offer in the offer grids with its gold, the confirmation ticks that any
// change withdraws, the window's opening with the two name lines, the invitation question and the own
// buffer, the end of a trade and the own tick; partners found by server id only when they are characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game_clock.h"
#include "rules/string_table.h"
#include "test_human_item_msgs_fixture.h"
#include "ui/s_message_box.h"

namespace {

using humanitem::Item;
using humanitem::TradeMsg;
using humantest::ItemMsgTest;

class TradeTest : public ItemMsgTest {
protected:
    void SetUp() override {
        ItemMsgTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_pBox = m_pField->GetConfirmBox();
        ASSERT_NE(m_pBox, nullptr);
        // The tests read -1 as no question asked, so the code is set here, before any message
        // arrives.
        m_pBox->m_nRequestCode = -1;
    }
    // A trade that runs with the other character.
    void StartTrade() {
        // A partner in the buffer is what makes a trade run. With partner 0 the same message
        // counts as an invitation and leads to the question instead.
        SetMsgU16(OwnTrade(), kTradePartnerOffset, kOtherId);
        m_pTradeWindow->SetVisible(1);
    }
    // Joins both lines without a separator, so a test can search the text without knowing which
    // line holds a word.
    std::string Question() const {
        return std::string(m_pBox->m_pFirstLine->GetText()) + m_pBox->m_pSecondLine->GetText();
    }
    SMessageBox* m_pBox = nullptr;
};

TEST_F(TradeTest, OfferFillsTheOfferGridsAndTheGoldAndWithdrawsBothTicks) {
    StartTrade();
    // Both signs of the own confirmation, the tick and the flag in the buffer, are set beforehand
    // so that their withdrawal can be seen.
    m_pOwnTick->m_bChecked = 1;
    OwnTrade()[kTradeConfirmedOffset] = 1;
    g_nGameTime = 4242;
    std::vector<ItemSlot> vItems(15);
    // The first and the last of the 15 offer slots are filled, and the loop below checks that the
    // grids between them stay empty.
    vItems[0] = Item(2345, 4, 4);
    vItems[14] = Item(3000);
    EXPECT_EQ(Send(m_pOwn, TradeMsg(kOwnId, vItems, 1500, 1, kOtherId)), 1);
    EXPECT_EQ(CodeAt(m_apOffer[0], 0, 0), 2345);
    EXPECT_EQ(CodeAt(m_apOffer[14], 0, 0), 3000);
    for (int i = 1; i < 14; ++i) {
        EXPECT_EQ(m_apOffer[i]->m_nItemCount, 0) << i;
    }
    // The amount is right-aligned to ten characters: six blanks and four digits.
    EXPECT_STREQ(m_pPartnerGold->GetText(), "      1500");
    EXPECT_EQ(m_pOwnTick->m_bChecked, 0);
    // The received tick is set first, then withdrawn with the own one because the offer changed.
    EXPECT_EQ(m_pPartnerTick->m_bChecked, 0);
    EXPECT_EQ(OwnTrade()[kTradeConfirmedOffset], 0);
    EXPECT_EQ(m_pField->m_nTradeOfferTime, 4242u);
}

// The three bChange flags say how the second offer differs from the first; bTicksKept is the
// result expected for all the confirmation signs together.
struct RepeatCase {
    const char* szName;
    bool bChangeItem;
    bool bChangeEffect;
    bool bChangeGold;
    bool bTicksKept;
};
const RepeatCase kRepeatCases[] = {
    {"SameOfferKeepsTheTicks", false, false, false, true},
    {"OtherItemWithdraws", true, false, false, false},
    {"SameCodeOtherEffectWithdraws", false, true, false, false},
    {"OtherGoldWithdraws", false, false, true, false},
};

class TradeRepeatTest : public TradeTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(TradeRepeatTest, OnlyAChangedOfferWithdrawsTheConfirmations) {
    const RepeatCase& c = GetParam();
    StartTrade();
    std::vector<ItemSlot> vItems(15);
    vItems[3] = Item(2345, 4, 4);
    // The first offer is itself a change and would withdraw a confirmation, so the tick and the
    // flag are set after it.
    Send(m_pOwn, TradeMsg(kOwnId, vItems, 700, 0, kOtherId));
    m_pOwnTick->m_bChecked = 1;
    OwnTrade()[kTradeConfirmedOffset] = 1;
    // A time that the game clock does not show here, so that a new stamp can be told from none.
    m_pField->m_nTradeOfferTime = 1;
    if (c.bChangeItem) {
        vItems[3] = Item(2346, 4, 4);
    }
    if (c.bChangeEffect) {
        // The code stays 2345 and just the last value goes from 4 to 5: comparing item codes alone
        // would miss this change.
        vItems[3] = Item(2345, 4, 5);
    }
    // The partner's tick arrives as 1. It survives when the offer is the same and is taken back
    // when the item, its effect or the gold differs.
    Send(m_pOwn, TradeMsg(kOwnId, vItems, c.bChangeGold ? 701 : 700, 1, kOtherId));
    EXPECT_EQ(m_pOwnTick->m_bChecked, c.bTicksKept ? 1 : 0);
    EXPECT_EQ(m_pPartnerTick->m_bChecked, c.bTicksKept ? 1 : 0);
    EXPECT_EQ(OwnTrade()[kTradeConfirmedOffset], c.bTicksKept ? 1 : 0);
    EXPECT_EQ(m_pField->m_nTradeOfferTime != 1, !c.bTicksKept);
    // In every case one item is left: a repeated offer replaces the grid's content and does not
    // add to it.
    EXPECT_EQ(m_apOffer[3]->m_nItemCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Repeats, TradeRepeatTest, ::testing::ValuesIn(kRepeatCases),
                         [](const ::testing::TestParamInfo<RepeatCase>& i) { return std::string(i.param.szName); });

TEST_F(TradeTest, FirstOfferOpensTheWindowWithBothNamesAndTheirLengths) {
    // The partner is known but the window is still closed, which is the state in which an offer
    // has to open it.
    SetMsgU16(OwnTrade(), kTradePartnerOffset, kOtherId);
    EXPECT_EQ(Send(m_pOwn, TradeMsg(kOwnId, {}, 0, 0, kOtherId)), 1);
    EXPECT_EQ(m_pTradeWindow->IsVisible(), 1);
    // The number after the colon is the length of the name: 4 for Hero and 5 for Rival.
    EXPECT_STREQ(m_pOwnName->GetText(), "[Hero]:4");
    EXPECT_STREQ(m_pPartnerName->GetText(), "[Rival]:5");
}

// A name that fills its 16 bytes has no terminator of its own: the line stops at the field's end.
TEST_F(TradeTest, NameThatFillsItsFieldIsCutAtTheFieldsEnd) {
    std::memcpy(m_pOther->m_szName, "ABCDEFGHIJKLMNOP", 16);
    // If the line ran on into the guild name, this letter would show up and the length would
    // exceed 16.
    m_pOther->m_szGuildName[0] = 'Z';
    SetMsgU16(OwnTrade(), kTradePartnerOffset, kOtherId);
    Send(m_pOwn, TradeMsg(kOwnId, {}, 0, 0, kOtherId));
    EXPECT_STREQ(m_pPartnerName->GetText(), "[ABCDEFGHIJKLMNOP]:16");
}

// No character has the id 555, so there is no name to show and the window stays shut. The offer
// grids are filled all the same, as the last check shows.
TEST_F(TradeTest, UnknownPartnerLeavesTheWindowClosed) {
    SetMsgU16(OwnTrade(), kTradePartnerOffset, 555);
    Send(m_pOwn, TradeMsg(kOwnId, {Item(2345)}, 10, 0, 555));
    EXPECT_EQ(m_pTradeWindow->IsVisible(), 0);
    EXPECT_EQ(CodeAt(m_apOffer[0], 0, 0), 2345);
}

TEST_F(TradeTest, InvitationAsksWithThePartnersIdAndKeepsTheOfferWithoutPartnerOrGold) {
    std::vector<ItemSlot> vItems(15);
    vItems[2] = Item(2345);
    const std::vector<uint8_t> v = TradeMsg(kOwnId, vItems, 900, 1, kOtherId);
    EXPECT_EQ(Send(m_pOwn, v), 1);
    EXPECT_EQ(m_pBox->GetRequestCode(), kTradeInviteRequest);
    EXPECT_EQ(m_pBox->m_nRequestArgument, kOtherId);
    EXPECT_EQ(m_pBox->IsVisible(), 1);
    EXPECT_NE(Question().find("Rival"), std::string::npos) << Question();
    // The level is stored as 41 and shown as 42, one higher.
    EXPECT_NE(Question().find("42"), std::string::npos) << Question();
    // The buffer takes over the message byte for byte except for the partner and the gold. The
    // partner has to stay 0, because an id there would make the trade count as running before the
    // question is answered.
    std::vector<uint8_t> vExpected = v;
    SetMsgU16(vExpected.data(), kTradePartnerOffset, 0);
    SetMsgU32(vExpected.data(), kTradeGoldOffset, 0);
    EXPECT_EQ(std::vector<uint8_t>(OwnTrade(), OwnTrade() + kTradeRecordSize), vExpected);
    // The invitation neither shows the offer nor opens the window.
    EXPECT_EQ(m_apOffer[2]->m_nItemCount, 0);
    EXPECT_EQ(m_pTradeWindow->IsVisible(), 0);
}

// A ground item or placed object may carry the same server id: it is never taken for the partner.
TEST_F(TradeTest, InvitationFromAnIdOfANonCharacterNodeIsIgnored) {
    auto* pNode = new TreeNode(0);
    pNode->m_nValue = 4321;
    m_pField->m_pObjectGroup->AddChild(pNode);
    const std::vector<uint8_t> vBefore(OwnTrade(), OwnTrade() + kTradeRecordSize);
    Send(m_pOwn, TradeMsg(kOwnId, {Item(2345)}, 10, 0, 4321));
    // Still the value from SetUp: no question was asked, and the buffer was not overwritten
    // either.
    EXPECT_EQ(m_pBox->GetRequestCode(), -1);
    EXPECT_EQ(std::vector<uint8_t>(OwnTrade(), OwnTrade() + kTradeRecordSize), vBefore);
}

TEST_F(TradeTest, OfferAboutAnotherCharacterOrOutsideTheFieldDoesNothing) {
    StartTrade();
    Send(m_pOther, TradeMsg(kOtherId, {Item(2345)}, 10, 1, kOwnId));
    EXPECT_EQ(m_apOffer[0]->m_nItemCount, 0);
    EXPECT_EQ(m_pPartnerTick->m_bChecked, 0);
    g_pCurrentScene = nullptr;
    // Called directly because the handler's own scene check is meant. The temporary message lives
    // until the end of this statement, long enough for the call.
    m_pOwn->OnReceiveTradeOffer(TradeMsg(kOwnId, {Item(2345)}, 10, 1, kOtherId).data());
    g_pCurrentScene = m_pField;
    EXPECT_EQ(m_apOffer[0]->m_nItemCount, 0);
}

TEST_F(TradeTest, TradeEndClearsTheBufferAndClosesTheWindow) {
    StartTrade();
    OwnTrade()[kTradeConfirmedOffset] = 1;
    // The message is its 12-byte header and nothing more; whom it concerns is all it says.
    EXPECT_EQ(Send(m_pOwn, humanitem::Message(900, kOwnId, 12)), 1);
    EXPECT_EQ(GetMsgU16(OwnTrade(), kTradePartnerOffset), 0);
    EXPECT_EQ(OwnTrade()[kTradeConfirmedOffset], 0);
    EXPECT_EQ(m_pTradeWindow->IsVisible(), 0);
    // The end of a trade also runs the clean-up that replaces the marker 1234.
    EXPECT_EQ(g_sPickedItemCode, -1);
}

TEST_F(TradeTest, TradeEndAboutAnotherCharacterKeepsTheTrade) {
    StartTrade();
    Send(m_pOther, humanitem::Message(900, kOtherId, 12));
    EXPECT_EQ(GetMsgU16(OwnTrade(), kTradePartnerOffset), kOtherId);
    EXPECT_EQ(m_pTradeWindow->IsVisible(), 1);
}

TEST_F(TradeTest, OwnConfirmationTicksTheOwnBox) {
    EXPECT_EQ(Send(m_pOwn, humanitem::Message(902, kOwnId, 12)), 1);
    EXPECT_EQ(m_pOwnTick->m_bChecked, 1);
    EXPECT_EQ(m_pPartnerTick->m_bChecked, 0);
}

TEST_F(TradeTest, WindowHookTakesTheOpeningWhenTheFieldSceneFillsIt) {
    // Static so that the lambda can set it without a capture, and -1 so that a hook that was never
    // called differs from one called with 0 or 1.
    static int s_nShown = -1;
    g_HumanFieldWindowHooks.pfnShowTradeWindow = [](KXFieldScene&, int32_t bShow) { s_nShown = bShow; };
    SetMsgU16(OwnTrade(), kTradePartnerOffset, kOtherId);
    Send(m_pOwn, TradeMsg(kOwnId, {}, 0, 0, kOtherId));
    EXPECT_EQ(s_nShown, 1);
    // The hook replaces the fixture's own, which would have shown the window. That it stays hidden
    // proves that the handler leaves the opening entirely to the hook.
    EXPECT_EQ(m_pTradeWindow->IsVisible(), 0);
}

struct InviteTextCase {
    const char* szName;
    const char* szText;
    const char* szExpectedStart;
};
// The built-in text gives "Rival (Lv 42)", so that start shows that the data text was refused.
// Swapped conversions would print the name's pointer as a number and use the level as a string
// address, %n would write through its argument, and a lone %s would lose the level.
const InviteTextCase kInviteTexts[] = {
    {"DataTextUsed", "%s (%d) invites you", "Rival (42) invites you"},
    {"SwappedConversions", "%d %s", "Rival (Lv 42)"},
    {"WritesThroughN", "%s%n", "Rival (Lv 42)"},
    {"TooFewConversions", "%s only", "Rival (Lv 42)"},
};

class InviteTextTest : public TradeTest, public ::testing::WithParamInterface<InviteTextCase> {
protected:
    void TearDown() override {
        // The string table is global, so the entry is reset here to keep one case's text out of
        // the tests that follow.
        SetStringTableEntry(kTradeInviteText, "");
        TradeTest::TearDown();
    }
};

// The invitation's format from the text files is used only when it takes (name, level) as the built-in one.
TEST_P(InviteTextTest, InvitationTakesTheDataTextOnlyWhenItsConversionsFit) {
    const InviteTextCase& c = GetParam();
    SetStringTableEntry(kTradeInviteText, c.szText);
    Send(m_pOwn, TradeMsg(kOwnId, {}, 0, 0, kOtherId));
    // rfind with position 0 can match at the start alone, so this checks a prefix and leaves the
    // rest of the question open.
    EXPECT_EQ(Question().rfind(c.szExpectedStart, 0), 0u) << Question();
}

INSTANTIATE_TEST_SUITE_P(Texts, InviteTextTest, ::testing::ValuesIn(kInviteTexts),
                         [](const ::testing::TestParamInfo<InviteTextCase>& i) { return std::string(i.param.szName); });

} // namespace
