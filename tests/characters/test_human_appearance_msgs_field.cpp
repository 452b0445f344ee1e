// The look and presence messages that reach the field scene's windows: the challenge question with its
// mode label, the windows and the party list a removal closes.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "characters/kx_human_appearance_msgs.h"
#include "field/field_item_state.h"
#include "field/field_scene.h"
#include "rules/string_table.h"
#include "test_human_item_msgs_fixture.h"
#include "ui/grid_hooks.h"
#include "ui/s_list_box.h"
#include "ui/s_message_box.h"

namespace {

using humanitem::ChallengeMsg;
using humanitem::RemoveMsg;
using humantest::ItemMsgTest;

// The messages act on windows of the scene here, so the fixture holds the confirm box and puts it
// into a known state. m_pOwn receives the challenges, and m_pOther is the challenger or the one
// who leaves.
class FieldLookTest : public ItemMsgTest {
protected:
    void SetUp() override {
        ItemMsgTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        m_pBox = m_pField->GetConfirmBox();
        // Fatal on purpose: the next line and the tests use the pointer without checking it.
        ASSERT_NE(m_pBox, nullptr);
        // Marks "nothing asked", so a test can tell a refused challenge from an accepted one.
        m_pBox->m_nRequestCode = -1;
        m_pOther->m_nLifeState = -1;
    }
    // The box spreads its text over two lines. They are joined without a separator, so searches do
    // not depend on which line holds the name or the label.
    std::string Question() const {
        return std::string(m_pBox->m_pFirstLine->GetText()) + m_pBox->m_pSecondLine->GetText();
    }
    SMessageBox* m_pBox = nullptr;
};

struct ModeCase {
    const char* szName;
    int32_t nMode;
    const char* szLabel;
};
// The rows agree with a choice by the low two bits: 5 is binary 101 and gives 1, "5 : 5"; 6 gives
// 2, "10 : 10". Negative modes follow in two's complement, so -1 gives 3, "All : All", and INT_MIN
// gives 0, "1 : 1". A signed remainder would not, as -1 % 4 is -1.
const ModeCase kModeCases[] = {
    {"Mode0", 0, "1 : 1"},       {"Mode1", 1, "5 : 5"},          {"Mode3", 3, "All : All"},
    {"Mode5", 5, "5 : 5"},       {"Mode6", 6, "10 : 10"},        {"MinusOne", -1, "All : All"},
    {"MinusSix", -6, "10 : 10"}, {"Smallest", INT_MIN, "1 : 1"}, {"Largest", INT_MAX, "All : All"},
};

class ChallengeModeTest : public FieldLookTest, public ::testing::WithParamInterface<ModeCase> {};

// The label function is checked by itself first, then through the message. The box must also keep
// the challenger's id as its argument, not the id of the character that was asked.
TEST_P(ChallengeModeTest, QuestionNamesTheChallengerAndTheModeLabel) {
    const ModeCase& c = GetParam();
    EXPECT_STREQ(GetChallengeModeLabel(c.nMode), c.szLabel);
    EXPECT_EQ(Send(m_pOwn, ChallengeMsg(kOwnId, kOtherId, c.nMode)), 1);
    EXPECT_EQ(m_pBox->GetRequestCode(), kChallengeRequest);
    EXPECT_EQ(m_pBox->m_nRequestArgument, kOtherId);
    EXPECT_EQ(m_pBox->IsVisible(), 1);
    EXPECT_NE(Question().find("Rival"), std::string::npos) << Question();
    EXPECT_NE(Question().find(c.szLabel), std::string::npos) << Question();
}

INSTANTIATE_TEST_SUITE_P(Modes, ChallengeModeTest, ::testing::ValuesIn(kModeCases),
                         [](const ::testing::TestParamInfo<ModeCase>& i) { return std::string(i.param.szName); });

TEST_F(FieldLookTest, ChallengeFromAnUnknownIdOrANonCharacterNodeAsksNothing) {
    // A node that sits in the object group under id 4321 but is no character: finding the id is
    // not enough to ask. Id 999 belongs to nothing, and 0 is tried as well.
    auto* pNode = new TreeNode(0);
    pNode->m_nValue = 4321;
    m_pField->m_pObjectGroup->AddChild(pNode);
    Send(m_pOwn, ChallengeMsg(kOwnId, 4321, 0));
    Send(m_pOwn, ChallengeMsg(kOwnId, 999, 0));
    Send(m_pOwn, ChallengeMsg(kOwnId, 0, 0));
    EXPECT_EQ(m_pBox->GetRequestCode(), -1);
    EXPECT_EQ(m_pBox->IsVisible(), 0);
}

// A name that fills its 16 bytes is cut at the field's end in the question.
TEST_F(FieldLookTest, ChallengerNameThatFillsItsFieldStaysInsideIt) {
    // Sixteen letters leave no room for a terminating zero. The '#' at the start of the guild name
    // would appear in the question if the copy ran on past the name.
    std::memcpy(m_pOther->m_szName, "ABCDEFGHIJKLMNOP", 16);
    m_pOther->m_szGuildName[0] = '#';
    Send(m_pOwn, ChallengeMsg(kOwnId, kOtherId, 1));
    EXPECT_NE(Question().find("ABCDEFGHIJKLMNOP"), std::string::npos) << Question();
    EXPECT_EQ(Question().find("ABCDEFGHIJKLMNOP#"), std::string::npos) << Question();
}

TEST_F(FieldLookTest, RemovalClosesTheTargetWindowOfThisCharacterOnly) {
    SPanel* pTarget = Add(new SPanel(-1, 0, 0, 10, 10, 0, 4), kTargetWindowId);
    // The own character is the target first, so removing m_pOther must leave the window open. Only
    // the second send, with m_pOther as the target, closes it.
    m_pField->m_pAttackTarget = m_pOwn;
    Send(m_pOther, RemoveMsg(kOtherId, 0));
    EXPECT_EQ(pTarget->IsVisible(), 1);
    // The first removal wrote its reason 0 as the life state. It is put back to -1 so the second
    // removal starts as the first did.
    m_pOther->m_nLifeState = -1;
    m_pField->m_pAttackTarget = m_pOther;
    Send(m_pOther, RemoveMsg(kOtherId, 0));
    EXPECT_EQ(pTarget->IsVisible(), 0);
}

TEST_F(FieldLookTest, RemovalClosesTheNpcShopOfThisNpc) {
    SPanel* pShop = Add(new SPanel(-1, 0, 0, 10, 10, 0, 4), kNpcShopWindowId);
    auto* pShopGrid = Add(new SGridControl(-1, 2, 2, 0, 0, 60, 60, 0), 65694);
    m_pField->m_pNpcShopGrid = pShopGrid;
    // The shop is matched by the owner value of its grid. One above the leaving id keeps the
    // window open, and the exact id closes it.
    pShopGrid->m_nOwnerValue = kOtherId + 1;
    Send(m_pOther, RemoveMsg(kOtherId, 0));
    EXPECT_EQ(pShop->IsVisible(), 1);
    m_pOther->m_nLifeState = -1;
    pShopGrid->m_nOwnerValue = kOtherId;
    Send(m_pOther, RemoveMsg(kOtherId, 0));
    EXPECT_EQ(pShop->IsVisible(), 0);
}

TEST_F(FieldLookTest, RemovalOfTheLastOtherPartyMemberEndsTheParty) {
    auto* pList = Add(new SListBox(-1, 8, 8, 0, 0, 100, 100, 0, 4, 0, 0, 0), kPartyListId);
    // The single row is m_pOther, so the removal leaves no other member. The list is emptied, and
    // the own character loses its party flag as well.
    pList->AddItem(new SListBoxItem("Rival", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0));
    m_pOther->m_bPartyMember = 1;
    m_pOwn->m_bPartyMember = 1;
    Send(m_pOther, RemoveMsg(kOtherId, 0));
    EXPECT_EQ(pList->GetItemCount(), 0);
    EXPECT_EQ(m_pOther->m_bPartyMember, 0);
    EXPECT_EQ(m_pOwn->m_bPartyMember, 0);
    EXPECT_EQ(m_pOther->m_pMinimapDot.Get(), nullptr);
}

// With a second row the party goes on. The list keeps both rows, Rival's included; only the flag
// of the leaving character is cleared, and the own flag stays.
TEST_F(FieldLookTest, RemovalOfOneOfSeveralMembersKeepsTheParty) {
    auto* pList = Add(new SListBox(-1, 8, 8, 0, 0, 100, 100, 0, 4, 0, 0, 0), kPartyListId);
    pList->AddItem(new SListBoxItem("Rival", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0));
    pList->AddItem(new SListBoxItem("Third", 0xffffffff, 0, 0, 100, 16, 0, 0, 0, 0));
    m_pOther->m_bPartyMember = 1;
    m_pOwn->m_bPartyMember = 1;
    Send(m_pOther, RemoveMsg(kOtherId, 0));
    EXPECT_EQ(pList->GetItemCount(), 2);
    EXPECT_EQ(m_pOther->m_bPartyMember, 0);
    EXPECT_EQ(m_pOwn->m_bPartyMember, 1);
}

TEST_F(FieldLookTest, RemovalClosesTheHellStoreOfThisNpcThroughTheWindowTable) {
    SPanel* pStore = Add(new SPanel(-1, 0, 0, 10, 10, 0, 4), 6185);
    // The installer called below writes to global hook tables, so the three of them are saved here
    // and put back at the end; later tests would otherwise run with the field's hooks.
    const HumanFieldWindowHooks savedWindows = g_HumanFieldWindowHooks;
    const GridWindowHooks savedGrid = g_GridWindowHooks;
    const FieldItemHooks savedItem = g_FieldItemHooks;
    InstallFieldGridHooks(); // the field start's installer
    KXFieldScene* pField = CurrentFieldScene();
    ASSERT_NE(pField, nullptr);
    // Ties the open store to the leaving character; the removal must find this match through the
    // installed hooks.
    pField->m_nHellStoreValueA = kOtherId;
    Send(m_pOther, RemoveMsg(kOtherId, 0));
    EXPECT_EQ(pStore->IsVisible(), 0);
    g_HumanFieldWindowHooks = savedWindows;
    g_GridWindowHooks = savedGrid;
    g_FieldItemHooks = savedItem;
}

// The question's format comes from the text files: one that takes other arguments than (name, label) is
// replaced by the built-in one, so server values never become conversions.
struct QuestionTextCase {
    const char* szName;
    const char* szText;
    // Compared with the beginning of the question only, so the built-in wording after "you" can
    // change without touching the rows.
    const char* szExpectedStart;
};
// The first text takes two strings and is used as it is; mode 1 fills in "5 : 5". The others do
// not fit (name, label): %d expects a number, %n writes through its argument, and a third %s has
// no argument to read.
const QuestionTextCase kChallengeTexts[] = {
    {"DataTextUsed", "%s wants %s?", "Rival wants 5 : 5?"},
    {"NumberInsteadOfText", "%s wants %d?", "Rival challenges you"},
    {"WritesThroughN", "%s%n%s", "Rival challenges you"},
    {"OneArgumentTooMany", "%s %s %s", "Rival challenges you"},
};

class ChallengeTextTest : public FieldLookTest, public ::testing::WithParamInterface<QuestionTextCase> {
protected:
    // The string table is shared by the whole test program, so the entry is overwritten before the
    // base clears up.
    void TearDown() override {
        SetStringTableEntry(kChallengeText, "");
        FieldLookTest::TearDown();
    }
};

TEST_P(ChallengeTextTest, QuestionTakesTheDataTextOnlyWhenItsConversionsFit) {
    const QuestionTextCase& c = GetParam();
    SetStringTableEntry(kChallengeText, c.szText);
    Send(m_pOwn, ChallengeMsg(kOwnId, kOtherId, 1));
    // A reverse search limited to position 0 can match only at the start, which makes this a
    // prefix test.
    EXPECT_EQ(Question().rfind(c.szExpectedStart, 0), 0u) << Question();
}

INSTANTIATE_TEST_SUITE_P(Texts, ChallengeTextTest, ::testing::ValuesIn(kChallengeTexts),
                         [](const ::testing::TestParamInfo<QuestionTextCase>& i) {
                             return std::string(i.param.szName);
                         });

} // namespace
