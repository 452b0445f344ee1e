// Chat rows with item links: decoding, wrapping without cutting a label, the four coloured labels of a
// row, the joining of codes cut over two rows, and the bubble text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chat_link_rows_fixture.h"
#include "fieldtools/chat_link_code.h"
#include "fieldtools/chat_link_continuation.h"
#include "fieldtools/chat_link_flatten.h"
#include "rules/item_ability.h"
#include "rules/item_slot.h"

namespace chatlinkrowstest {
namespace {

const std::string kEsc(1, char(27));

struct DecodeCase {
    const char* szName;
    std::string strIn;
    std::string strOut;
    std::vector<ChatLinkRef> vLinks;
};

const DecodeCase kDecodeCases[] = {
    {"plain", "hello", "hello", {}},
    {"one_link", "a " + Code(0x12AB, kSword) + " b", "a [Sword] b", {{2, 7, 0x12AB, kSword}}},
    {"underscores_become_blanks", Code(5, kShield), "[Shield of Dawn]", {{0, 16, 5, kShield}}},
    {"two_links", Code(1, kSword) + Code(2, kSword), "[Sword][Sword]", {{0, 7, 1, kSword}, {7, 7, 2, kSword}}},
    {"not_hexadecimal", kEsc + "LGHIJKL0064", "LGHIJKL0064", {}},
    {"lowercase_digits", kEsc + "L0000ab0064", "L0000ab0064", {}},
    {"item_code_0", Code(7, 0), "L0000070000", {}},
    {"item_code_10000", Code(7, 10000), "L0000072710", {}},
    {"link_id_0", Code(0, kSword), "L0000000064", {}},
    {"second_byte_not_L", kEsc + "M0000070064", "M0000070064", {}},
    {"too_short", "x" + Code(7, kSword).substr(0, 11), "xL000007006", {}},
    // A double-byte character takes its trail byte whole, even when that byte is an ESC.
    {"double_byte_with_esc_trail", "\xB0" + kEsc + "L0000070064", "\xB0" + kEsc + "L0000070064", {}},
    {"lead_byte_at_the_end", "ab\xB0", "ab\xB0", {}},
    {"doll_link", Code((1 << 21) | 9, 7705), "[Doll]", {{0, 6, (1 << 21) | 9, 7705}}},
};

class DecodeTest : public ChatLinkRowsTest, public testing::WithParamInterface<DecodeCase> {};

TEST_P(DecodeTest, CodesBecomeLabelsAndInvalidCodesLoseTheirEscape) {
    const DecodeCase& c = GetParam();
    std::vector<ChatLinkRef> vLinks;
    EXPECT_EQ(DecodeChatLinkText(c.strIn.c_str(), &vLinks), c.strOut);
    ASSERT_EQ(vLinks.size(), c.vLinks.size());
    for (size_t i = 0; i < vLinks.size(); ++i) {
        EXPECT_EQ(vLinks[i].start, c.vLinks[i].start) << i;
        EXPECT_EQ(vLinks[i].length, c.vLinks[i].length) << i;
        EXPECT_EQ(vLinks[i].linkId, c.vLinks[i].linkId) << i;
        EXPECT_EQ(vLinks[i].itemCode, c.vLinks[i].itemCode) << i;
    }
    EXPECT_EQ(DecodeChatLinkText(c.strIn.c_str(), nullptr), c.strOut) << "the same text without a links list";
}

INSTANTIATE_TEST_SUITE_P(Texts, DecodeTest, testing::ValuesIn(kDecodeCases),
                         [](const auto& i) { return std::string(i.param.szName); });

struct WrapCase {
    const char* szName;
    std::string strText;
    std::vector<Shown> vRows;
};

const std::string k50(50, 'a');
const std::string k55(55, 'b');
const std::string kTwelveLabel = "[TwelveLetter]";
const std::string kLongLabel = "[" + std::string(60, 'N') + "]";

const WrapCase kWrapCases[] = {
    {"short_plain", "hello", {{"hello", {}}}},
    {"plain_cut_at_56",
     std::string(120, 'p'),
     {{std::string(56, 'p'), {}}, {std::string(56, 'p'), {}}, {"pppppppp", {}}}},
    // A 70-byte text with a label at bytes 50-63: the first row ends before the label.
    {"label_moves_to_the_next_row", k50 + Code(3, kTwelve) + "cccccc", {{k50, {}}, {kTwelveLabel + "cccccc", {0}}}},
    // A label longer than 56 bytes that starts a row stays whole in that row.
    {"long_label_stays_whole",
     Code(4, kLongName) + std::string(20, 'd'),
     {{kLongLabel, {0}}, {std::string(20, 'd'), {}}}},
    // A double-byte character that would end past byte 56 goes to the next row.
    {"double_byte_not_cut",
     k55 + "\xB0\xA1" + "e",
     {{k55, {}},
      {"\xB0\xA1"
       "e",
       {}}}},
    {"unfinished_code_dropped", "hi " + Code(5, kSword).substr(0, 8), {{"hi ", {}}}},
    {"link_inside_a_row", "x" + Code(6, kSword) + "y", {{"x[Sword]y", {1}}}},
};

class WrapTest : public ChatLinkRowsTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, RowsAreCutAt56BytesWithoutCuttingALabel) {
    const WrapCase& c = GetParam();
    AddChatLinkText(m_pChat, c.strText.c_str(), kRowColour);
    EXPECT_EQ(Rows(m_pChat), c.vRows);
}

INSTANTIATE_TEST_SUITE_P(Texts, WrapTest, testing::ValuesIn(kWrapCases),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(ChatLinkRowsTest, AddedLinksAreQueuedForTheirSnapshots) {
    AddChatLinkText(m_pChat, (Code(11, kSword) + Code(12, kSword) + Code(11, kSword)).c_str(), kRowColour);
    const ChatLinkState& s = GetChatLinkState();
    EXPECT_EQ(std::vector<int32_t>(s.fetchQueue, s.fetchQueue + s.fetchCount), (std::vector<int32_t>{11, 12}));
}

TEST_F(ChatLinkRowsTest, AFifthLinkIsPlainTextInTheRowColour) {
    const std::string strText =
        Code(1, kSword) + " " + Code(2, kSword) + " " + Code(3, kSword) + " " + Code(4, kSword) + " " + Code(5, kSword);
    AddChatLinkText(m_pChat, strText.c_str(), kRowColour);
    ASSERT_EQ(m_pChat->GetItemCount(), 1);
    auto* pLine = dynamic_cast<SChatLinkLine*>(m_pChat->GetItem(0));
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->m_nLinkCount, 4);
    ASSERT_EQ(pLine->m_nSegmentCount, 8);
    const uint32_t dwLabel = GetChatLinkColor(1, kSword);
    ASSERT_NE(dwLabel, kRowColour) << "the fixture's labels must differ from the row colour";
    for (int32_t i = 0; i < 8; ++i) {
        const ChatLinkSegment& s = pLine->m_aSegments[i];
        EXPECT_EQ(s.linkIndex, i % 2 == 0 ? i / 2 : -1) << i;
        EXPECT_EQ(s.sprite.m_dwColor, i % 2 == 0 ? dwLabel : kRowColour) << i;
        EXPECT_EQ(s.label.m_dwTextColor, s.sprite.m_dwColor) << i;
    }
    EXPECT_STREQ(pLine->m_aSegments[7].sprite.m_szText, " [Sword]");
    EXPECT_STREQ(pLine->GetText(), "") << "the row's own text is what comes before the first label";
}

TEST_F(ChatLinkRowsTest, RowsLeaveTheLiveListWhenTheChatListDropsThem) {
    SListBox* pSmall = new SListBox(-1, 2, 2, 0, 0, 300, 32, 0xffffffff, 2, 0, 0, 0);
    m_pField->m_pControlContainer->AddControl(pSmall);
    for (int32_t i = 1; i <= 3; ++i) {
        AddChatLinkText(pSmall, Code(i, kSword).c_str(), kRowColour);
    }
    ASSERT_EQ(g_apChatLinkLines.size(), 2u) << "the oldest row was deleted by the full list";
    for (SChatLinkLine* p : g_apChatLinkLines) {
        EXPECT_NE(p->m_aLinks[0].linkId, 1);
    }
}

TEST_F(ChatLinkRowsTest, ALabelIsRecolouredWhenItsSnapshotArrives) {
    constexpr int32_t kPlainCode = 753;
    AddChatLinkText(m_pChat, Code(40, kPlainCode).c_str(), kRowColour);
    auto* pLine = dynamic_cast<SChatLinkLine*>(m_pChat->GetItem(0));
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->m_aSegments[0].sprite.m_dwColor, 0xFFFFFFAAu) << "from the item code alone";
    ItemSlot item{};
    item.m_nItemCode = kPlainCode;
    item.m_aEffects[0] = {5, 3};
    StoreLinkSnapshot(40, item, 0, 0);
    EXPECT_EQ(pLine->m_aSegments[0].sprite.m_dwColor, GetItemLinkColor(item));
    EXPECT_NE(pLine->m_aSegments[0].sprite.m_dwColor, 0xFFFFFFAAu) << "an effect other than 59 ends the yellow";
}

struct ColourCase {
    const char* szName;
    int32_t nLinkId;
    int32_t nItemCode;
    uint32_t dwColour;
};

const ColourCase kColourCases[] = {
    {"outside_1_to_9999", 3, 0, 0xFFAAAAFF},
    {"plain_blue_range", 3, 405, 0xFFAAAAFF},
    {"pale_yellow_code", 3, 4141, 0xFFFFFFAA},
    {"companion_unknown_code", (1 << 21) | 3, kSword, 0xFFAAAAFF},
    {"doll_tier_1", (1 << 21) | 3, 7712, 0xFFAAFFAA},
    {"second_set_doll", (1 << 21) | 3, 7871, 0xFFFF99DD},
    {"valued_doll_tier_4", (1 << 21) | 3, 7945, 0xFFFFDD66},
    {"mercenary", (1 << 21) | 3, 437, 0xFF99DDFF},
};

class ColourTest : public ChatLinkRowsTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(ColourTest, LabelColour) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(GetChatLinkColor(c.nLinkId, c.nItemCode), c.dwColour);
}

INSTANTIATE_TEST_SUITE_P(Links, ColourTest, testing::ValuesIn(kColourCases),
                         [](const auto& i) { return std::string(i.param.szName); });

// Rows as the senders add them, each after an optional continuation mark, then optionally a frame.
struct JoinStep {
    std::string strText;
    bool bContinues = false;
};
struct JoinCase {
    const char* szName;
    std::vector<JoinStep> vSteps;
    std::vector<Shown> vBeforeFrame;
    std::vector<Shown> vAfterFrame;
};

const std::string kCode7 = Code(7, kSword);

const JoinCase kJoinCases[] = {
    {"code_cut_by_its_sender",
     {{"hi " + kCode7.substr(0, 6)}, {kCode7.substr(6) + " end", true}},
     {{"hi [Sword] end", {3}}},
     {{"hi [Sword] end", {3}}}},
    {"unfinished_code_joins_without_the_mark",
     {{"hi " + kCode7.substr(0, 6)}, {kCode7.substr(6) + " end"}},
     {{"hi [Sword] end", {3}}},
     {{"hi [Sword] end", {3}}}},
    {"whole_code_then_an_unrelated_row",
     {{"see " + kCode7}, {"other"}},
     {{"see [Sword]", {4}}, {"other", {}}},
     {{"see [Sword]", {4}}, {"other", {}}}},
    {"whole_code_then_its_continuation",
     {{"see " + kCode7}, {" and more", true}},
     {{"see [Sword] and more", {4}}},
     {{"see [Sword] and more", {4}}}},
    {"pending_row_shown_at_the_next_frame", {{"see " + kCode7}}, {}, {{"see [Sword]", {4}}}},
    {"two_link_rows_in_a_row", {{kCode7}, {Code(8, kSword)}}, {{"[Sword]", {0}}}, {{"[Sword]", {0}}, {"[Sword]", {0}}}},
    // The senders mark every cut line; a mark given while nothing was held back joins nothing later.
    {"a_mark_without_a_held_row_joins_nothing",
     {{"plain"}, {"second", true}, {"see " + kCode7}, {"other"}},
     {{"plain", {}}, {"second", {}}, {"see [Sword]", {4}}, {"other", {}}},
     {{"plain", {}}, {"second", {}}, {"see [Sword]", {4}}, {"other", {}}}},
    {"rows_without_codes_pass",
     {{"plain"}, {"second", true}},
     {{"plain", {}}, {"second", {}}},
     {{"plain", {}}, {"second", {}}}},
};

class JoinTest : public ChatLinkRowsTest, public testing::WithParamInterface<JoinCase> {};

TEST_P(JoinTest, RowsWithCodesAreHeldBackForOneRowOrOneFrame) {
    const JoinCase& c = GetParam();
    for (const JoinStep& s : c.vSteps) {
        if (s.bContinues) {
            FlagChatLinkContinuation();
        }
        AddChatRow(s.strText);
    }
    EXPECT_EQ(Rows(m_pChat), c.vBeforeFrame);
    UpdateChatLinks();
    EXPECT_EQ(Rows(m_pChat), c.vAfterFrame);
}

INSTANTIATE_TEST_SUITE_P(Rows, JoinTest, testing::ValuesIn(kJoinCases),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(ChatLinkRowsTest, OnlyTheFieldChatListHoldsRowsBack) {
    SListBox* pOther = new SListBox(-1, 20, 5, 0, 0, 300, 80, 0xffffffff, 2, 0, 0, 0);
    m_pField->m_pControlContainer->AddControl(pOther);
    AddChatRow("see " + kCode7, pOther);
    ASSERT_EQ(pOther->GetItemCount(), 1);
    EXPECT_EQ(pOther->GetItem(0)->GetText(), "see " + kCode7) << "added as it came";
    EXPECT_EQ(m_pChat->GetItemCount(), 0);
}

TEST_F(ChatLinkRowsTest, AHeldRowForAChatListThatWentAwayIsDropped) {
    AddChatRow("see " + kCode7);
    m_pField->m_pChatList = nullptr;
    UpdateChatLinks();
    m_pField->m_pChatList = m_pChat;
    UpdateChatLinks();
    EXPECT_EQ(m_pChat->GetItemCount(), 0);
}

struct BubbleCase {
    const char* szName;
    std::string strIn;
    std::string strOut;
};

const std::string k240(240, 'a');

const BubbleCase kBubbleCases[] = {
    {"no_code", "hello " + kEsc.substr(0, 0), "hello "},
    {"code_as_label", "look " + Code(3, kSword) + "!", "look [Sword]!"},
    {"unfinished_code_dropped", "look " + Code(3, kSword).substr(0, 9), "look "},
    {"invalid_code_loses_its_escape", "x" + kEsc + "Lzzzzzz0064", "xLzzzzzz0064"},
    // 240 + 16 bytes after decoding: cut to the buffer's 255.
    {"cut_at_255", k240 + Code(3, kShield), k240 + "[Shield of Dawn"},
    // 240 + 14 + 2 bytes: the double-byte character at 254-255 does not fit and goes whole.
    {"cut_before_a_double_byte_character", k240 + Code(3, kTwelve) + "\xB0\xA1", k240 + kTwelveLabel},
};

class BubbleTest : public ChatLinkRowsTest, public testing::WithParamInterface<BubbleCase> {};

TEST_P(BubbleTest, BubblesShowLabelsWithinTheirBuffer) {
    const BubbleCase& c = GetParam();
    char sz[256] = {};
    ASSERT_LT(c.strIn.size(), sizeof(sz));
    std::memcpy(sz, c.strIn.data(), c.strIn.size());
    FlattenChatLinks(sz, sizeof(sz));
    EXPECT_EQ(std::string(sz), c.strOut);
}

INSTANTIATE_TEST_SUITE_P(Texts, BubbleTest, testing::ValuesIn(kBubbleCases),
                         [](const auto& i) { return std::string(i.param.szName); });

TEST_F(ChatLinkRowsTest, BubbleFlatteningStaysInsideItsBuffer) {
    char sz[8];
    std::memcpy(sz, (kEsc + "L00000").data(), 7);
    sz[7] = 'x'; // no terminator inside the buffer
    FlattenChatLinks(sz, sizeof(sz));
    EXPECT_STREQ(sz, "");
    FlattenChatLinks(nullptr, 5);
    char szOne[1] = {27};
    FlattenChatLinks(szOne, 1);
    EXPECT_EQ(szOne[0], '\0');
}

} // namespace
} // namespace chatlinkrowstest
