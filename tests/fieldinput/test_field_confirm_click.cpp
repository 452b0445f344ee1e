// The confirm box's OK by request code: one table from code and target value to the bytes sent, the
// feature windows' confirmations by name, the rows with more to do (skill 83's pace and mana, the trade
// offer, room for an item page by page, the drop list's bounds, the channel change), the party join by
// listed, prefix-listed and unlisted leader with the password in no output, and the unlisted codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <unistd.h>

#include "core/item_request_buffers.h"
#include "field/field_item_state.h"
#include "field_confirm_fixture.h"
#include "fieldinput/field_confirm_click_messages.h"
#include "fieldinput/party_list_request.h"
#include "rules/map_attribute.h"
#include "rules/skill_rules.h"
#include "rules/string_table.h"
#include "ui/s_grid_control.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"

namespace {

using confirmtest::Bytes;
using confirmtest::kNow;
using confirmtest::kOwnClient;
using confirmtest::kOwnObject;

// Target value with the high half 3 and the low half 7.
constexpr int32_t kValue = 0x00030007;

// One value to write into the expected message: where, what and how many bytes wide. A field that
// a case leaves out keeps what Message put there.
struct PutField {
    size_t uOffset;
    uint32_t uValue;
    int nBytes;
};

// Describes one confirm code and the single message it has to produce. wId is the id in the
// message header, which is the own object for some requests and the own client for others, so each
// row states it.
struct SendCase {
    const char* szName;
    int32_t nCode;
    uint16_t wType;
    size_t uSize;
    uint16_t wId;
    std::vector<PutField> vFields;
};

// Short printed names keep the test names free of addresses.
void PrintTo(const SendCase& c, std::ostream* pOut) {
    *pOut << c.szName << " " << c.nCode;
}

// Each row runs on a newly set up fixture, so a message left over from one code cannot satisfy the
// check of the next.
class ConfirmSendTest : public confirmtest::ConfirmTest, public testing::WithParamInterface<SendCase> {};

TEST_P(ConfirmSendTest, SendsTheCodesRequest) {
    const SendCase& c = GetParam();
    // The group sign and the NPC id below differ from each other and from kValue, so a request
    // that takes its field from the wrong source fails the byte comparison. The sign is expected
    // at offset 12 of 3598 and 3602, the NPC id at offset 12 of 655.
    g_pObjectManager->m_wOwnGroupSign = 0x0A0B;
    m_pField->m_nTalkNpcId = 0x4321;
    EXPECT_EQ(Confirm(c.nCode, kValue), 1);
    Bytes v = Message(c.uSize, c.wType, c.wId);
    for (const PutField& f : c.vFields) {
        Put(v, f.uOffset, f.uValue, f.nBytes);
    }
    const auto sent = Taken();
    ASSERT_EQ(sent.size(), 1u);
    // Compares the complete message, length included, so a stray byte in a field that the table
    // does not mention fails as well.
    EXPECT_EQ(sent[0], v);
    g_pObjectManager->m_wOwnGroupSign = 0;
}

std::vector<SendCase> SendCases() {
    // kValue is 0x00030007. Most rows expect it whole as four bytes, but the first splits it:
    // after the 2 at offset 12 come the high half 3 at offset 16 and the low half 7 at offset 18,
    // which fills the 20 bytes.
    std::vector<SendCase> v = {
        {"FieldRequest631", 4, 631, 20, kOwnObject, {{12, 2, 4}, {16, 3, 2}, {18, 7, 2}}},
        {"LeaveForReturn", 11, 942, 16, kOwnObject, {{12, 2, 4}}},
        {"TalkToNpc", 60, 655, 20, kOwnClient, {{12, 0x4321, 4}}},
        {"GuildRequest652", 816, 652, 16, kOwnObject, {{12, kValue, 4}}},
        {"GuildRequest3598", 817, 3598, 20, kOwnObject, {{12, 0x0A0B, 4}, {16, kValue, 4}}},
        {"GuildRequest3602", 862, 3602, 20, kOwnObject, {{12, 0x0A0B, 4}, {16, kValue, 4}}},
        {"TargetRequest", 927, 927, 20, kOwnObject, {{12, kValue, 4}, {16, 4, 4}}},
        {"PartyRequest894", 50001, 894, 16, kOwnObject, {{12, kValue, 4}}},
        {"MissionGiveUp", 62420, 841, 16, kOwnObject, {}},
    };
    // These codes and those of the loop below share message type 651 and differ in the word at
    // offset 16, which is 1 here and left unset there.
    for (int32_t n : {10, 15, 58, 233, 1742}) {
        v.push_back({"FieldRequest651With1", n, 651, 20, kOwnObject, {{12, kValue, 4}, {16, 1, 4}}});
    }
    for (int32_t n : {13, 51, 88, 271}) {
        v.push_back({"FieldRequest651With0", n, 651, 20, kOwnObject, {{12, kValue, 4}}});
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(Codes, ConfirmSendTest, testing::ValuesIn(SendCases()),
                         [](const testing::TestParamInfo<SendCase>& i) {
                             // The code is appended because the loops in SendCases reuse one name
                             // for several codes, and gtest needs unique names: the first of them
                             // becomes FieldRequest651With1_10.
                             return std::string(i.param.szName) + "_" + std::to_string(i.param.nCode);
                         });

struct Call {
    std::string strName;
    int32_t nCode;
};
// Global because the probe is a plain function pointer; the lambda in SetUp can turn into one just
// because it captures nothing.
std::vector<Call> g_vCalls;

struct HookCase {
    int32_t nCode;
    const char* szHook;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of HookCase.
// Without it gtest would print the raw bytes of the struct, pointer included.
void PrintTo(const HookCase& c, std::ostream* pOut) {
    *pOut << c.nCode << " " << c.szHook;
}

class ConfirmHookTest : public confirmtest::ConfirmTest, public testing::WithParamInterface<HookCase> {
protected:
    void SetUp() override {
        ConfirmTest::SetUp();
        g_vCalls.clear();
        // Installing a probe returns the one that was there, which TearDown puts back so later
        // tests do not write into g_vCalls.
        m_pfnOld = SetConfirmClickProbe([](const char* sz, int32_t n) { g_vCalls.push_back({sz, n}); });
    }
    void TearDown() override {
        SetConfirmClickProbe(m_pfnOld);
        ConfirmTest::TearDown();
    }
    ConfirmClickProbe m_pfnOld = nullptr;
};

TEST_P(ConfirmHookTest, HandsTheConfirmationToItsWindow) {
    const HookCase& c = GetParam();
    EXPECT_EQ(Confirm(c.nCode, kValue), 1);
    // Exactly one call is required, so a code that fell into two ranges and reached two windows
    // would fail here before the names are compared.
    ASSERT_EQ(g_vCalls.size(), 1u);
    EXPECT_EQ(g_vCalls[0].strName, c.szHook);
    EXPECT_EQ(g_vCalls[0].nCode, c.nCode);
}

// Codes that stand alone are listed first, then the ranges, whose loops include both ends: 61340
// to 61345 makes six cases. The codes just outside, such as 61339, 61346, 61843 and 62848, are
// covered by UnlistedCodesDoNothing, so widening a range means changing both places.
std::vector<HookCase> HookCases() {
    std::vector<HookCase> v = {{6434, "OnThreeSlotCombineConfirm"},   {62429, "OnPointShopConfirm"},
                               {62600, "OnEnchantConfirm"},           {63114, "OnMercenaryConfirmDismiss"},
                               {63115, "OnMercenaryConfirmBuyOut"},   {65859, "OnEightSlotCombineConfirm"},
                               {81923, "CItemMix::OnConfirm"},        {86019, "CMission::OnConfirm"},
                               {6200011, "OnPlayerShopConfirmVisit"}, {6200012, "OnPlayerShopConfirmBuy"},
                               {6400011, "OnPlayerShopConfirmRemove"}};
    for (int32_t n = 61340; n <= 61345; ++n) {
        v.push_back({n, "OnGuildConfirm"});
    }
    for (int32_t n = 61840; n <= 61842; ++n) {
        v.push_back({n, "OnAuctionConfirm"});
    }
    for (int32_t n : {62697, 62698}) {
        v.push_back({n, "OnLoadoutConfirm"});
    }
    for (int32_t n = 62840; n <= 62847; ++n) {
        v.push_back({n, "OnAuctionRequestConfirm"});
    }
    return v;
}

// The test name is the code alone, so a code may appear just once in HookCases.
INSTANTIATE_TEST_SUITE_P(Codes, ConfirmHookTest, testing::ValuesIn(HookCases()),
                         [](const testing::TestParamInfo<HookCase>& i) { return std::to_string(i.param.nCode); });

// Codes next to listed ones and inside no range: nothing sent, no window asked, the code kept, the
// confirmation still taken.
TEST_F(ConfirmHookTest, UnlistedCodesDoNothing) {
    for (int32_t n : {0, 5, 12, 85, 600, 6192, 6197, 7101, 19930, 61339, 61346, 61843, 62848, 6200013, -1}) {
        // Set back before each code so that the value read afterwards was stored by this round and
        // not by the one before.
        m_pField->m_nLastConfirmCode = -1;
        EXPECT_EQ(Confirm(n, kValue), 1) << n;
        EXPECT_EQ(m_pField->m_nLastConfirmCode, n);
    }
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(g_vCalls.empty());
    EXPECT_EQ(m_pField->m_nReturnPortalTime, 0u);
}

class ConfirmRowTest : public confirmtest::ConfirmTest {};

TEST_F(ConfirmRowTest, CountdownCodesStampTheirSlotsAndSendNothingYet) {
    EXPECT_EQ(Confirm(99, 0), 1);
    EXPECT_EQ(m_pField->m_bTimedSkillPending, 1);
    EXPECT_EQ(m_pField->m_nTimedSkillTime, kNow);
    EXPECT_EQ(Confirm(228, 0), 1);
    EXPECT_EQ(m_pField->m_nRelocateState, 1);
    EXPECT_EQ(m_pField->m_nRelocateTime, kNow);
    // Checked before codes 11 and 51 are confirmed, because those two also send a message at once;
    // the countdown codes 99 and 228 do not.
    EXPECT_TRUE(Taken().empty());
    // A value other than 0 is needed first, or the clearing by code 11 could not be seen.
    m_Human.m_nLifeState2 = 5;
    EXPECT_EQ(Confirm(11, 0), 1);
    EXPECT_EQ(m_Human.m_nLifeState2, 0) << "the return portal clears the own character's state word";
    EXPECT_EQ(m_pField->m_bReturnPortalPending, 1);
    EXPECT_EQ(m_pField->m_nReturnPortalTime, kNow);
    // Reset because the confirmations above may have touched the stamp; the kNow found afterwards
    // then has to come from code 51.
    m_pField->m_dwLastClickActionTime = 0;
    EXPECT_EQ(Confirm(51, 0), 1);
    EXPECT_EQ(m_pField->m_dwLastClickActionTime, kNow);
}

TEST_F(ConfirmRowTest, PortalRequestAsksOnlyOnAPortalTile) {
    // Index of the tile at x 517, y 300 in a map stored row by row: each coordinate is divided
    // down to a whole cell, then the row is multiplied by the side length and the column added.
    const int nIndex = (300 / kAttributeCellUnits) * kAttributeMapSide + 517 / kAttributeCellUnits;
    // The attribute map is global, so the byte changed here is kept and written back at the end
    // for the tests that follow.
    const uint8_t bySaved = g_aAttributeMap[nIndex];
    // With just this one bit set the request goes out, so no other attribute is needed for a tile
    // to count as a portal.
    g_aAttributeMap[nIndex] = 0x10;
    EXPECT_EQ(Confirm(16, 0), 1);
    EXPECT_EQ(m_pField->m_dwPortalRequestTime, kNow);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], Message(16, 656, kOwnObject));
    EXPECT_EQ(m_pField->m_pConfirmBox->IsVisible(), 0);
    g_aAttributeMap[nIndex] = 0x0F; // every other bit
    EXPECT_EQ(Confirm(16, 0), 1);
    EXPECT_TRUE(Taken().empty());
    g_aAttributeMap[nIndex] = bySaved;
}

TEST_F(ConfirmRowTest, GuildCodesHideTheGuildRequestWindow) {
    for (int32_t n : {816, 817, 818, 862}) {
        SControl* pWindow = Window(640, 1);
        EXPECT_EQ(Confirm(n, 1), 1);
        EXPECT_EQ(pWindow->IsVisible(), 0) << n;
        pWindow->m_nControlId = 0; // the next one is found first
    }
    // Nothing is taken inside the loop, so the messages of all four rounds are counted together:
    // one each for 816, 817 and 862.
    EXPECT_EQ(Taken().size(), 3u); // 818 sends nothing
}

// Two conditions are tried one after the other. A pending channel of 0 means none was chosen, and
// without an own character nothing is sent either; only when both are present does the 1984
// request leave, with the channel in four bytes at offset 12.
TEST_F(ConfirmRowTest, ChannelChangeGoesDirectlyOnlyWithAChosenChannel) {
    m_pField->m_nPendingChannel = 0;
    EXPECT_EQ(Confirm(7100, 0), 1);
    EXPECT_TRUE(Taken().empty());
    m_pField->m_nPendingChannel = 3;
    m_pField->m_pMyHuman = nullptr;
    EXPECT_EQ(Confirm(7100, 0), 1);
    EXPECT_TRUE(Taken().empty());
    m_pField->m_pMyHuman = &m_Human;
    EXPECT_EQ(Confirm(7100, 0), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    Bytes e = Message(16, 1984, kOwnObject);
    Put(e, 12, 3, 4);
    EXPECT_EQ(v[0], e);
}

TEST_F(ConfirmRowTest, GuildInvitationIsSentBackWithTheOwnClientIdAndForgotten) {
    // Gives each byte a value of its own, from 1 to 52, so a shifted or shortened copy shows up:
    // offset 12 has to hold 13 and offset 51 has to hold 52.
    for (int i = 0; i < 52; ++i) {
        m_pField->m_abyGuildInvite[i] = uint8_t(i + 1);
    }
    EXPECT_EQ(Confirm(60680, 0), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    // The first 12 bytes are the header and are made anew with the own client id, so the stored
    // header is not sent back; the 40 bytes after it return unchanged.
    Bytes e = Message(52, 1665, kOwnClient);
    for (int i = 12; i < 52; ++i) {
        e[size_t(i)] = uint8_t(i + 1);
    }
    EXPECT_EQ(v[0], e);
    // The buffer is cleared after sending, header included, so the same invitation cannot be
    // answered a second time with its old contents.
    for (uint8_t by : m_pField->m_abyGuildInvite) {
        ASSERT_EQ(by, 0);
    }
}

// Skill 83 on the own character: a cost of 10 (mastery 0), the request and the 724 that hands back the
// hovered ground item, at most once a second.
class SelfSkillTest : public confirmtest::ConfirmTest {
protected:
    void SetUp() override {
        ConfirmTest::SetUp();
        m_nSavedCost = g_aSkillDefs[83].m_nManaCostBase;
        // With the cost fixed at 10, the tests can stand on both sides of the limit: 10 mana is
        // enough and 9 is not. The skill table is global, so TearDown restores the old cost.
        g_aSkillDefs[83].m_nManaCostBase = 10;
        m_pField->m_nMoveCellX = 520;
        m_pField->m_nMoveCellY = 301;
        // A last request at 0 lies far enough back that the pace limit does not hold up the first
        // confirmation.
        m_pField->m_dwLastSkillRequest = 0;
        g_pObjectManager->m_OwnCharacter.m_nClass = 1;
    }
    void TearDown() override {
        g_aSkillDefs[83].m_nManaCostBase = m_nSavedCost;
        g_pObjectManager->m_OwnCharacter.m_nMp = 0;
        m_pField->m_nMoveCellX = 0;
        m_pField->m_nMoveCellY = 0;
        ConfirmTest::TearDown();
    }
    int32_t m_nSavedCost = 0;
};

TEST_F(SelfSkillTest, SendsTheRequestAndTheGroundItemHandBackOncePerSecond) {
    g_pObjectManager->m_OwnCharacter.m_nMp = 10;
    // The ground item is kept as two numbers, and the values differ in width on purpose: the first
    // goes into four bytes at offset 12 of the 724 message, the second into two bytes at offset
    // 16.
    m_pField->m_anHoveredGroundItem[0] = 0x11223344;
    m_pField->m_anHoveredGroundItem[1] = 0x5566;
    EXPECT_EQ(Confirm(84, 0), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 2u);
    Bytes e = Message(72, 925, kOwnObject);
    // The move cell 520, 301 is expected twice, at offsets 34 and 38, and the own object's id
    // follows at 42. Offset 56 holds skill 83, although the code confirmed is 84.
    Put(e, 34, 520, 2);
    Put(e, 36, 301, 2);
    Put(e, 38, 520, 2);
    Put(e, 40, 301, 2);
    Put(e, 42, kOwnObject, 2);
    e[46] = 0xFF;
    Put(e, 52, 0xFFFFFFFFu, 4);
    Put(e, 56, 83, 2);
    EXPECT_EQ(v[0], e);
    Bytes g = Message(20, 724, kOwnObject);
    Put(g, 12, 0x11223344, 4);
    Put(g, 16, 0x5566, 2);
    EXPECT_EQ(v[1], g);
    // Both numbers go to -1 once the item has been handed back, so the same item is not named
    // again by the next confirmation.
    EXPECT_EQ(m_pField->m_anHoveredGroundItem[0], -1);
    EXPECT_EQ(m_pField->m_anHoveredGroundItem[1], -1);
    EXPECT_EQ(m_pField->m_dwLastSkillRequest, kNow);
    EXPECT_EQ(m_pField->m_dwSkill83Time, kNow);

    // 999 ms after the first request is still too early, and 1000 ms is accepted, so the limit
    // itself already counts as a full second.
    g_nGameTime = kNow + 999; // within the second: nothing
    EXPECT_EQ(Confirm(84, 0), 1);
    EXPECT_TRUE(Taken().empty());
    g_nGameTime = kNow + 1000;
    // Cleared so that the time of the earlier sends plays no part in this round and the skill's
    // own pace is the thing being tested.
    g_nLastSendTime = 0;
    EXPECT_EQ(Confirm(84, 0), 1);
    // Two messages again, though the hovered item is now -1: the 724 goes out with the request
    // whether or not an item is hovered. Mana is still the 10 set at the start, so sending does
    // not deduct the cost locally.
    EXPECT_EQ(Taken().size(), 2u);
}

TEST_F(SelfSkillTest, TooLittleManaOnlyWarns) {
    g_pObjectManager->m_OwnCharacter.m_nMp = 9;
    auto* pList = new SListBox(-1, 50, 10, 0, 0, 300, 100, 0xFFFFFFFF, 0, 0, 0, 0);
    m_pField->m_pControlContainer->AddControl(pList);
    m_pField->m_pChatList = pList;
    EXPECT_EQ(Confirm(84, 0), 1);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(pList->GetItemCount(), 1);
    // A refusal does not stamp the pace, so the player can try again as soon as the mana is there,
    // without waiting out a second.
    EXPECT_EQ(m_pField->m_dwLastSkillRequest, 0u);
    m_pField->m_pChatList = nullptr;
}

// 883 uses the current bag page's item at (V.hi, V.lo) as a right press would; an empty cell sends nothing.
TEST_F(ConfirmRowTest, BagItemUseTakesTheCurrentPagesItemAtTheTargetCell) {
    ResetFieldItemState();
    DefineItem(3001, 0);
    ItemSlot s{};
    s.m_nItemCode = 3001;
    SGridControl* pPage = m_pField->m_apBagGrids[1];
    // The item goes to column 2, row 3. A target value carries the column in its high half and the
    // row in its low half, so 0x00020003 finds it and 0x00010001 points at an empty cell.
    ASSERT_EQ(pPage->AddItem(&s, 2, 3), 1);
    m_pField->m_pCurrentBagGrid = pPage;
    EXPECT_EQ(Confirm(883, 0x00010001), 1);
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(Confirm(883, 0x00020003), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 4), 883);
    EXPECT_EQ(U32(v[0], 12), 1u);                // the bag
    // A page has 5 columns and 6 rows, 30 cells in all, so the slot is 1 * 30 + 3 * 5 + 2 = 47.
    EXPECT_EQ(U32(v[0], 16), uint32_t(30 + 17)); // page 1, row 3, column 2
    EXPECT_EQ(pPage->m_nItemCount, 0);           // the one item used up
}

TEST_F(ConfirmRowTest, TradeOfferCarriesThePartnerWordAndOpensTheWindowWithBothNames) {
    TradeStateMsg& rTrade = g_pObjectManager->m_TradeStateMsg;
    ResetTradeState(rTrade);
    // A recognisable item code in the stored trade record; finding 77 at offset 12 of the sent
    // message shows that the offer is built from that record.
    rTrade.m_aOffered[0].m_nItemCode = 77;
    SControl* pWindow = Window(576, 0);
    Button(65790);
    Button(65791);
    for (int32_t nId : {619, 603}) {
        auto* pGold = new SText(-1, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0);
        pGold->m_nControlId = nId;
        m_pField->m_pControlContainer->AddControl(pGold);
    }
    auto* pOwn = new SText(-1, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0);
    pOwn->m_nControlId = 618;
    m_pField->m_pControlContainer->AddControl(pOwn);
    auto* pPartnerText = new SText(-1, "", 0xFFFFFFFF, 0, 0, 100, 16, 0, 0, 0, 0);
    pPartnerText->m_nControlId = 602;
    m_pField->m_pControlContainer->AddControl(pPartnerText);
    std::snprintf(m_Human.m_szName, sizeof(m_Human.m_szName), "Eu");
    // No partner known: text 37, the offer sent all the same.
    EXPECT_EQ(Confirm(601, 0x00010203), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 156u);
    EXPECT_EQ(U16(v[0], 4), 899);
    EXPECT_EQ(U16(v[0], 6), kOwnObject);
    EXPECT_EQ(U16(v[0], 12), 77); // the kept record's bytes
    // Just the low 16 bits of the target fit into this word, so 0x00010203 arrives as 0x0203. The
    // search for the partner further down uses the complete value.
    EXPECT_EQ(U16(v[0], 154), 0x0203);
    EXPECT_EQ(pWindow->IsVisible(), 0);
    EXPECT_STREQ(pOwn->GetText(), "");
    EXPECT_STREQ(m_pField->m_pMessagePanel->m_pTextLine->GetText(), GetStringById(37, ""));

    // The partner known by the whole target value: both names with their lengths + 1, the window shown.
    auto* pPartner = new KXHuman(m_pField.get());
    pPartner->m_nValue = 0x00010203;
    std::snprintf(pPartner->m_szName, sizeof(pPartner->m_szName), "Outro");
    // The partner is looked for among the objects of this group by m_nValue, so the same
    // confirmation that failed above now finds a name to show.
    m_pField->m_pObjectGroup->AddChild(pPartner);
    EXPECT_EQ(Confirm(601, 0x00010203), 1);
    EXPECT_EQ(Taken().size(), 1u);
    EXPECT_STREQ(pOwn->GetText(), "[Eu]:3");
    EXPECT_STREQ(pPartnerText->GetText(), "[Outro]:6");
    EXPECT_NE(pWindow->IsVisible(), 0);
    // An open window is left as it is.
    pOwn->SetText("kept", 0);
    EXPECT_EQ(Confirm(601, 0x00010203), 1);
    EXPECT_EQ(Taken().size(), 1u);
    EXPECT_STREQ(pOwn->GetText(), "kept");
}

TEST_F(ConfirmRowTest, DropListRequestsTheChosenEntryAndRefusesOneOutOfRange) {
    struct DropCase {
        int32_t nCode;
        int32_t nEntry;
        bool bSent;
        uint32_t uAction;
    };
    const DropCase cases[] = {{20589, 0, true, 1},
                              {20589, 10000, true, 1},
                              {20590, 42, true, 7},
                              {20589, 10001, false, 0},
                              {20590, -1, false, 0}};
    for (const DropCase& c : cases) {
        // The entry that belongs to the other code is set to 5, which is valid. If a code read the
        // wrong variable, the refused rows would send a message and the accepted ones would carry
        // the wrong entry.
        g_nDropFilterAddCode = c.nCode == 20589 ? c.nEntry : 5;
        g_nDropFilterRemoveCode = c.nCode == 20590 ? c.nEntry : 5;
        // Empties the message line first, so the refusal text found below was written by this
        // round.
        m_pField->m_pMessagePanel->ShowMessage("", 0);
        EXPECT_EQ(Confirm(c.nCode, 0), 1);
        auto v = Taken();
        if (!c.bSent) {
            EXPECT_TRUE(v.empty()) << c.nEntry;
            EXPECT_STREQ(m_pField->m_pMessagePanel->m_pTextLine->GetText(), "O item escolhido nao e valido.");
            EXPECT_EQ(m_pField->m_pMessagePanel->m_dwDuration, 2000u);
            continue;
        }
        ASSERT_EQ(v.size(), 1u) << c.nEntry;
        // Both codes produce message type 20589; adding and removing differ in the action at
        // offset 12, 1 for 20589 and 7 for 20590. Entries from 0 to 10000 are accepted, both ends
        // included, and go into two bytes at offset 18.
        Bytes e = Message(216, 20589, kOwnClient);
        Put(e, 12, c.uAction, 4);
        Put(e, 18, uint32_t(c.nEntry), 2);
        EXPECT_EQ(v[0], e) << c.nEntry;
    }
    g_nDropFilterAddCode = g_nDropFilterRemoveCode = 0;
}

// Room for an item: the four pages in order, the first with a free area of the code's size.
struct RoomCase {
    int32_t nCode;
    int32_t nPageFilledUpTo; // pages before this one are full
    // Tells the server which of the four codes was confirmed: 6193 to 6196 become 1 to 4.
    uint16_t wKind;
    // Counts through the pages at 30 cells each, so the first cell of page 2 is slot 60 and that
    // of page 3 is slot 90.
    uint16_t wSlot;
};

void PrintTo(const RoomCase& c, std::ostream* pOut) {
    *pOut << c.nCode << " after " << c.nPageFilledUpTo << " full pages";
}

class RoomTest : public confirmtest::ConfirmTest, public testing::WithParamInterface<RoomCase> {
protected:
    // Marks the cells as taken in the grid's cell map without adding items, which is enough
    // because the search for room goes by that map.
    void Fill(int32_t nPage) {
        SGridControl* pGrid = m_pField->m_apBagGrids[nPage];
        for (int r = 0; r < pGrid->m_nRows; ++r) {
            for (int c = 0; c < pGrid->m_nColumns; ++c) {
                pGrid->GetCellMap()[r * pGrid->m_nColumns + c] = 1;
            }
        }
    }
};

TEST_P(RoomTest, AsksAtTheFirstPageWithRoom) {
    const RoomCase& c = GetParam();
    for (int32_t n = 0; n < c.nPageFilledUpTo; ++n) {
        Fill(n);
    }
    EXPECT_EQ(Confirm(c.nCode, 0x00090005), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    Bytes e = Message(24, 701, kOwnObject);
    // Of the target 0x00090005 just the low half, 5, is expected in the message; the 9 from the
    // high half appears nowhere in it.
    Put(e, 12, 5, 2);
    Put(e, 14, c.wKind, 2);
    Put(e, 16, c.wSlot, 2);
    EXPECT_EQ(v[0], e);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RoomTest,
                         testing::Values(RoomCase{6193, 0, 1, 0}, RoomCase{6193, 1, 1, 30}, RoomCase{6194, 2, 2, 60},
                                         RoomCase{6195, 3, 3, 90}, RoomCase{6196, 0, 4, 0}));

TEST_F(RoomTest, OneFreeCellIsRoomOnlyForTheSmallestAsk) {
    for (int32_t n = 0; n < 4; ++n) {
        Fill(n);
    }
    // Index 29 in a grid of 5 columns and 6 rows, which is row 5, column 4. Nothing lies to the
    // right of it or below it, so an item larger than one cell cannot fit there.
    m_pField->m_apBagGrids[2]->GetCellMap()[5 * 5 + 4] = 0; // the last cell of page 2
    auto* pList = new SListBox(-1, 50, 10, 0, 0, 300, 100, 0xFFFFFFFF, 0, 0, 0, 0);
    m_pField->m_pControlContainer->AddControl(pList);
    m_pField->m_pChatList = pList;
    // These three codes ask for more than one cell, so each is refused with a chat line. The codes
    // do not rise with size: the smallest ask is 6195.
    for (int32_t nCode : {6193, 6194, 6196}) {
        EXPECT_EQ(Confirm(nCode, 0), 1);
        EXPECT_TRUE(Taken().empty()) << nCode;
    }
    EXPECT_EQ(pList->GetItemCount(), 3); // text 1 each time
    EXPECT_EQ(Confirm(6195, 0), 1);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    // Page 2 starts at slot 60, and row 5, column 4 adds 29, so the request has to name slot 89.
    EXPECT_EQ(U16(v[0], 16), 60 + 4 + 5 * 5);
    m_pField->m_pChatList = nullptr;
}

// The party join: a leader that one of the listed names begins with is accepted; the password is sent
// to the server alone, in no output line, and gone once the join is out.
class PartyJoinTest : public confirmtest::ConfirmTest {
protected:
    void SetUp() override {
        ConfirmTest::SetUp();
        std::memset(&g_ListaGrupoReply, 0, sizeof(g_ListaGrupoReply));
        // Both entries count as listed. Mariana stands second, so the search has to go past the
        // first entry to accept her.
        g_ListaGrupoReply.m_nCount = 2;
        std::snprintf(g_ListaGrupoReply.m_aEntries[0].m_szLeader, 16, "Zorro");
        std::snprintf(g_ListaGrupoReply.m_aEntries[1].m_szLeader, 16, "Mariana");
    }
    void TearDown() override {
        std::memset(&g_ListaGrupoReply, 0, sizeof(g_ListaGrupoReply));
        std::memset(g_szPartyJoinLeader, 0, sizeof(g_szPartyJoinLeader));
        // Leader and password are global buffers and would otherwise carry over into the next
        // test.
        WipeListaGrupoPassword();
        ConfirmTest::TearDown();
    }
    // Confirms 19931 with stdout and stderr captured; returns what they got.
    std::string JoinCapturingOutput() {
        testing::internal::CaptureStdout();
        // Both streams are captured, so a password written to either one is found by the searches
        // in the tests.
        testing::internal::CaptureStderr();
        Confirm(19931, 0);
        // stdout is buffered; flushing moves the text into the capture before it is read.
        std::fflush(stdout);
        std::string s = testing::internal::GetCapturedStdout();
        s += testing::internal::GetCapturedStderr();
        return s;
    }
};

TEST_F(PartyJoinTest, ListedAndPrefixListedLeadersJoinAndThePasswordStaysOutOfTheOutput) {
    // "Mari" is accepted because the listed "Mariana" begins with it. The comparison runs in that
    // direction alone, as the test with "Marianas" shows.
    for (const char* szLeader : {"Mariana", "Mari"}) {
        std::snprintf(g_szPartyJoinLeader, sizeof(g_szPartyJoinLeader), "%s", szLeader);
        std::snprintf(g_szPartyJoinPassword, sizeof(g_szPartyJoinPassword), "q7x9z");
        const std::string strOut = JoinCapturingOutput();
        EXPECT_NE(strOut.find(std::string("[OnClick] LeaderName : ") + szLeader + "\n"), std::string::npos);
        // The label is still printed, but with nothing after it, so the log keeps its shape
        // without holding the password.
        EXPECT_NE(strOut.find("[OnClick] LeaderPass : \n"), std::string::npos);
        EXPECT_EQ(strOut.find("q7x9z"), std::string::npos);
        auto v = Taken();
        ASSERT_EQ(v.size(), 1u) << szLeader;
        Bytes e = Message(288, 820, kOwnClient);
        std::memcpy(e.data() + 12, "join", 4);
        // The join is a chat command message: the word "join" at offset 12, then leader and
        // password in one text at offset 28, separated by a space, such as "Mari q7x9z".
        const std::string strText = std::string(szLeader) + " q7x9z";
        std::memcpy(e.data() + 28, strText.data(), strText.size());
        EXPECT_EQ(v[0], e);
        // Checks the entire buffer and not just its first byte, since a mere terminator at the
        // front would leave the rest of the password in memory.
        for (char ch : g_szPartyJoinPassword) {
            ASSERT_EQ(ch, 0);
        }
    }
}

TEST_F(PartyJoinTest, AnUnlistedLeaderSendsNothing) {
    // One letter longer than the listed "Mariana". It begins with a listed name, which is the
    // reverse of what is accepted.
    std::snprintf(g_szPartyJoinLeader, sizeof(g_szPartyJoinLeader), "Marianas");
    std::snprintf(g_szPartyJoinPassword, sizeof(g_szPartyJoinPassword), "q7x9z");
    const std::string strOut = JoinCapturingOutput();
    EXPECT_EQ(strOut.find("q7x9z"), std::string::npos);
    EXPECT_TRUE(Taken().empty());
    // Only a listed leader's join is a reason to lose the password.
    g_ListaGrupoReply.m_nCount = 0;
    // Zorro is still stored in the first entry, but the count is now 0, so the entries must not be
    // searched beyond the count.
    std::snprintf(g_szPartyJoinLeader, sizeof(g_szPartyJoinLeader), "Zorro");
    JoinCapturingOutput();
    EXPECT_TRUE(Taken().empty());
}

// A full-width leader and password (no terminator inside their fields) are read within their fields.
TEST_F(PartyJoinTest, FullWidthFieldsAreReadWithinTheirBounds) {
    std::memset(g_szPartyJoinLeader, 'A', sizeof(g_szPartyJoinLeader));
    std::memset(g_szPartyJoinPassword, 'p', sizeof(g_szPartyJoinPassword));
    // The listed name is made just as wide, with no terminator of its own, so the comparison has
    // to stop at 16 characters on both sides.
    std::memset(g_ListaGrupoReply.m_aEntries[0].m_szLeader, 'A', 16);
    const std::string strOut = JoinCapturingOutput();
    EXPECT_NE(strOut.find("[OnClick] LeaderName : " + std::string(16, 'A') + "\n"), std::string::npos);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    // The text has to be 16 letters, a space and 6 letters, 23 bytes in all. Reading either field
    // past its end would bring in further characters and break the match.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v[0].data() + 28)), std::string(16, 'A') + " pppppp");
}

} // namespace
