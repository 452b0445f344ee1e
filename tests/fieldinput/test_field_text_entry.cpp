// The shared text-entry box: every input code's request bytes, "all", the '%' rule, the amount limits
// (the carried gold, 32 bits, 1999999999, 1..255), the party join password, the gold buttons, Enter and
// Cancel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/kx_human.h"
#include "characters/kx_human_item_msgs.h"
#include "core/game_clock.h"
#include "core/item_request_buffers.h"
#include "field/field_bindings.h"
#include "field_window_fixture.h"
#include "fieldinput/field_party_list_window.h"
#include "fieldinput/party_list_request.h"
#include "rules/string_table.h"
#include "ui/grid_item.h"
#include "ui/s_editable_text.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

using windowtest::WindowFamilyTest;
using Bytes = std::vector<uint8_t>;

// The two ids differ so that a swap shows up: the 820 messages are expected under the client id,
// the amount messages and the stack split under the human id.
constexpr uint16_t kOwnHumanId = 0x0233;
constexpr uint16_t kOwnClientId = 0x0102;
constexpr int32_t kCarriedGold = 1000;
// Kept apart from the carried gold so that the "all" tests can tell which balance filled the
// field: 5000 for a withdrawal, 1000 for a trade offer.
constexpr int32_t kStorageGold = 5000;

// Builds the box by hand inside the field's control container: panel 65885, prompt 65888 and entry
// 65889, plus a message panel for the notices. Tests set an input code and a text, press a control
// through the field's handler, then look at the sent bytes, the panel and the notice.
class TextEntryTest : public WindowFamilyTest {
protected:
    void SetUp() override {
        WindowFamilyTest::SetUp();
        m_Human.m_nValue = kOwnHumanId;
        m_pField->m_pMyHuman = &m_Human;
        m_pPanel = Window(65885, 1);
        m_pPrompt = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
        m_pPrompt->m_nControlId = 65888;
        m_pField->m_pControlContainer->AddControl(m_pPrompt);
        m_pEntry = new SEditableText(-1, "", 40, 0, 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
        m_pEntry->m_nControlId = 65889;
        m_pField->m_pControlContainer->AddControl(m_pEntry);
        m_pNotice = new SMessagePanel("", 0.0f, 0.0f, 200.0f, 30.0f, 0);
        m_pField->m_pControlContainer->AddControl(m_pNotice);
        m_pField->m_pMessagePanel = m_pNotice;
        // This amount is the ceiling for a deposit, code 0: 1000 is accepted and 1001 is refused.
        SetRecordGold(m_pManager->m_OwnCharacter, kCarriedGold);
        // The name goes into the request of code 8, in front of the typed text.
        std::strcpy(m_pManager->m_OwnCharacter.m_szName, "Aria");
        // The storage balance is read from m_nLoginValue; it is what "all" turns into for code 2.
        m_pManager->m_nLoginValue = kStorageGold;
        ResetTradeState(m_pManager->m_TradeStateMsg);
        // Known texts replace the table entries, so a notice or prompt can be traced back to its
        // index. Entry 143 keeps a %d because a number is formatted into it.
        std::strcpy(g_aStringTable[34], "bad amount");
        std::strcpy(g_aStringTable[143], "at most %d");
        std::strcpy(g_aStringTable[409], "not a number");
        std::strcpy(g_aStringTable[370], "bad name");
        std::strcpy(g_aStringTable[136], "deposit how much?");
        std::strcpy(g_aStringTable[137], "offer how much?");
        std::strcpy(g_aStringTable[138], "withdraw how much?");
        // The flag is a global, so its old value is kept for TearDown. With it off, closing the
        // box is tested without a chat input in the container.
        m_nOldChatOpen = g_bChatAlwaysOpen;
        g_bChatAlwaysOpen = 0;
    }
    void TearDown() override {
        g_bChatAlwaysOpen = m_nOldChatOpen;
        // StackSplitTest points this global at an item of its own grid; clearing it keeps a later
        // test from meeting that item.
        g_pPendingGridItem = nullptr;
        WipeListaGrupoPassword();
        std::memset(g_szListaGrupoLeader, 0, sizeof(g_szListaGrupoLeader));
        // The field's pointers are dropped before the base TearDown runs. m_Human is a member of
        // this fixture, so the field must not go on using it after the test.
        m_pField->m_pMessagePanel = nullptr;
        m_pField->m_pMyHuman = nullptr;
        WindowFamilyTest::TearDown();
    }
    // Calls the handler directly, as a control event would. It must report the id as taken, and
    // the -1 start value shows up in the caller's check if the handler never writes a result.
    int32_t Control(int32_t nId, int32_t nValue = 0) {
        int32_t nResult = -1;
        EXPECT_TRUE(m_pField->OnTextEntryControl(nId, nValue, &nResult));
        return nResult;
    }
    // Plays one full entry: choose the code, type the text, press OK (65886). It does not show the
    // panel again, so a test that calls it repeatedly works on a box that is already closed.
    int32_t Ok(int32_t nCode, const char* szText) {
        m_pField->m_nPendingInputCode = nCode;
        m_pEntry->SetInputText(szText);
        return Control(65886);
    }
    // An empty result means that no text is showing, which the tests use as proof that no notice
    // was raised.
    std::string Notice() const { return m_pNotice->m_pTextLine != nullptr ? m_pNotice->m_pTextLine->GetText() : ""; }
    // A request as sent: size, type and id, then the body; the key, check and time bytes are the socket's.
    static Bytes Request(uint16_t wSize, uint16_t wType, uint16_t wId) {
        // Bytes not written here stay zero, so comparing against a built request also checks that
        // the unused part of the body is zero.
        Bytes v(wSize, 0);
        SetMsgU16(v.data(), 0, wSize);
        SetMsgU16(v.data(), 4, wType);
        SetMsgU16(v.data(), 6, wId);
        return v;
    }
    // Copies the socket's bytes from the sent message into the expected one, so they always match
    // and the rest is compared exactly. The size check has to come first because the loop indexes
    // both buffers up to byte 11.
    static void Expect(const Bytes& got, Bytes want) {
        ASSERT_EQ(got.size(), want.size());
        for (int i : {2, 3, 8, 9, 10, 11}) {
            want[size_t(i)] = got[size_t(i)];
        }
        EXPECT_EQ(got, want);
    }

    KXHuman m_Human;
    SControl* m_pPanel = nullptr;
    SText* m_pPrompt = nullptr;
    SEditableText* m_pEntry = nullptr;
    SMessagePanel* m_pNotice = nullptr;
    int32_t m_nOldChatOpen = 0;
};

// Codes whose OK sends one 16-byte amount message and closes the box.
struct AmountCase {
    // Becomes the suffix of the test name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* szName;
    int32_t nCode;
    const char* szText;
    uint16_t wType; // 0: nothing is sent
    // Expected as 32 bits at offset 12, right after the 12-byte header; ignored when wType is 0.
    int32_t nAmount;
};

class AmountCodeTest : public TextEntryTest, public testing::WithParamInterface<AmountCase> {};

// Success has three visible marks besides the message: the panel is hidden, the entry is emptied
// and no notice appears.
TEST_P(AmountCodeTest, SendsTheAmountAndCloses) {
    const AmountCase& c = GetParam();
    EXPECT_EQ(Ok(c.nCode, c.szText), 1);
    auto v = Sent();
    if (c.wType == 0) {
        EXPECT_TRUE(v.empty());
    } else {
        // A fatal check, because v[0] is read below.
        ASSERT_EQ(v.size(), 1u);
        Bytes want = Request(16, c.wType, kOwnHumanId);
        SetMsgU32(want.data(), 12, uint32_t(c.nAmount));
        Expect(v[0], want);
    }
    EXPECT_FALSE(m_pPanel->IsVisible());
    EXPECT_STREQ(m_pEntry->GetText(), "");
    EXPECT_EQ(Notice(), "");
}

// The rows sit on the limits. Code 0 takes exactly the 1000 carried, while codes 2, 7 and 9 take
// 1001 and so are not held to the carried gold. Code 10 takes 2147483647, the largest signed
// 32-bit value. Codes 4 and 5 close the box without a message, code 4 at its highest accepted
// amount. "0007" is read as decimal 7.
INSTANTIATE_TEST_SUITE_P(
    Table, AmountCodeTest,
    testing::Values(AmountCase{"deposit", 0, "500", 904, 500}, AmountCase{"deposit_all_gold", 0, "1000", 904, 1000},
                    AmountCase{"withdraw", 2, "700", 903, 700},
                    AmountCase{"withdraw_above_carried", 2, "1001", 903, 1001},
                    AmountCase{"request977", 7, "1001", 977, 1001}, AmountCase{"request3799", 9, "1001", 3799, 1001},
                    AmountCase{"request3800", 10, "2147483647", 3800, 2147483647},
                    AmountCase{"plain4_at_cap", 4, "1999999999", 0, 0}, AmountCase{"plain5", 5, "12", 0, 0},
                    AmountCase{"leading_zeros", 0, "0007", 904, 7}),
    [](const auto& info) { return std::string(info.param.szName); });

// Amounts refused with the notice of text 34: the box stays open and nothing is sent.
struct RefusedCase {
    const char* szName;
    int32_t nCode;
    const char* szText;
    // Spelled out per row because two rows do not use text 34: code 4 above its cap shows text
    // 143, and code 12 with a non-number shows text 409.
    const char* szNotice;
};

class RefusedAmountTest : public TextEntryTest, public testing::WithParamInterface<RefusedCase> {};

// A refusal still returns 1, so the result alone does not tell it from a success; the open panel,
// the notice and the focus back on the entry do.
TEST_P(RefusedAmountTest, NoticeAndTheBoxStaysOpen) {
    const RefusedCase& c = GetParam();
    Window(90113, 1);
    EXPECT_EQ(Ok(c.nCode, c.szText), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pPanel->IsVisible());
    EXPECT_EQ(Notice(), c.szNotice);
    EXPECT_EQ(m_pNotice->m_dwDuration, 1000u);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pEntry);
}

// The large values catch narrowing before the range check: 4294967396 is 2^32 + 100 and would pass
// as 100 if cut to 32 bits. For code 4 the 32-bit check comes before the cap, so 3000000000 gets
// text 34 while 2000000000, one above the accepted 1999999999, gets text 143.
INSTANTIATE_TEST_SUITE_P(Table, RefusedAmountTest,
                         testing::Values(RefusedCase{"deposit_above_carried", 0, "1001", "bad amount"},
                                         RefusedCase{"negative", 2, "-5", "bad amount"},
                                         RefusedCase{"letters", 7, "12a", "bad amount"},
                                         RefusedCase{"above_32_bits_withdraw", 2, "2147483648", "bad amount"},
                                         RefusedCase{"above_32_bits_3800", 10, "4294967396", "bad amount"},
                                         RefusedCase{"beyond_64_bits", 9, "99999999999999999999999", "bad amount"},
                                         RefusedCase{"above_32_bits_plain4", 4, "3000000000", "bad amount"},
                                         RefusedCase{"plain4_one_above_cap", 4, "2000000000", "at most 2000000000"},
                                         RefusedCase{"split_not_a_number", 12, "x1", "not a number"}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The word is replaced by the number in the entry and the box waits. The player sees the amount
// first, and a second OK reads that number like typed text and sends it.
TEST_F(TextEntryTest, AllFillsTheFieldAndASecondOkDeposits) {
    EXPECT_EQ(Ok(0, "all"), 1);
    EXPECT_STREQ(m_pEntry->GetText(), "1000");
    EXPECT_TRUE(m_pPanel->IsVisible());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Control(65886), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 904);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), 1000u);
}

struct AllCase {
    const char* szName;
    int32_t nCode;
    // The text left in the entry after one OK.
    const char* szField;
};

class AllWordTest : public TextEntryTest, public testing::WithParamInterface<AllCase> {};

TEST_P(AllWordTest, FieldByCode) {
    EXPECT_EQ(Ok(GetParam().nCode, "all"), 1);
    EXPECT_STREQ(m_pEntry->GetText(), GetParam().szField);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pPanel->IsVisible());
}

// Codes 1 and 7 fill in the carried gold and code 2 the storage gold. Code 4 has no balance to
// fill in, so the word stays as typed.
INSTANTIATE_TEST_SUITE_P(Table, AllWordTest,
                         testing::Values(AllCase{"trade", 1, "1000"}, AllCase{"request977", 7, "1000"},
                                         AllCase{"withdraw_storage", 2, "5000"}, AllCase{"plain4_unchanged", 4, "all"}),
                         [](const auto& info) { return std::string(info.param.szName); });

// The replacement is made in the entry itself, not in a copy, so the changed text is still there
// after the refusal. "5%0" becomes "5!0", which is no number.
TEST_F(TextEntryTest, PercentBecomesBangInTheFieldBeforeTheAmountIsRead) {
    EXPECT_EQ(Ok(0, "5%0"), 1);
    EXPECT_STREQ(m_pEntry->GetText(), "5!0");
    EXPECT_EQ(Notice(), "bad amount");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TextEntryTest, EmptyTextOnlyFocusesTheField) {
    // Focus is taken away first, otherwise the check below could pass without the handler doing
    // anything.
    m_pField->m_pControlContainer->SetFocus(nullptr);
    EXPECT_EQ(Ok(0, ""), 1);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pEntry);
    EXPECT_TRUE(m_pPanel->IsVisible());
    EXPECT_EQ(Notice(), "");
    EXPECT_TRUE(Sent().empty());
}

// An offer sends the whole 156-byte trade block with the gold at 148. It also withdraws any
// earlier agreement: the accept byte at 152 goes from 1 to 0 and both trade buttons, 617 and 601,
// are released. The partner id at 154 must survive from the block.
TEST_F(TextEntryTest, TradeOfferSetsTheBlockAndTheLabelShowsWhatIsSent) {
    auto* pLabel = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
    pLabel->m_nControlId = 619;
    m_pField->m_pControlContainer->AddControl(pLabel);
    SButton* pOwn = Button(617);
    SButton* pPartner = Button(601);
    pOwn->m_bPressed = 1;
    pPartner->m_bPressed = 1;
    TradeStateMsg& rTrade = m_pManager->m_TradeStateMsg;
    rTrade.m_byAccept = 1;
    rTrade.m_header.m_wId = kOwnHumanId;
    SetMsgU16(reinterpret_cast<uint8_t*>(&rTrade), kTradePartnerOffset, 77);
    EXPECT_EQ(Ok(1, "2147483647"), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 156u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 899);
    EXPECT_EQ(GetMsgU16(v[0].data(), 6), kOwnHumanId);
    EXPECT_EQ(GetMsgU32(v[0].data(), 148), 2147483647u);
    EXPECT_EQ(v[0][152], 0);
    EXPECT_EQ(GetMsgU16(v[0].data(), 154), 77);
    EXPECT_EQ(pOwn->m_bPressed, 0);
    EXPECT_EQ(pPartner->m_bPressed, 0);
    EXPECT_EQ(m_pField->m_dwTradeEndTime, GetGameTimeNow());
    // Ten digits fill the label's ten columns, so no padding appears here.
    EXPECT_STREQ(pLabel->GetText(), "2147483647");
    EXPECT_FALSE(m_pPanel->IsVisible());
}

// Two digits in ten columns leave eight leading spaces.
TEST_F(TextEntryTest, TradeLabelIsRightAlignedInTenColumns) {
    auto* pLabel = new SText(-1, "", 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
    pLabel->m_nControlId = 619;
    m_pField->m_pControlContainer->AddControl(pLabel);
    Ok(1, "42");
    EXPECT_STREQ(pLabel->GetText(), "        42");
}

// The request is the player shop's kept table: what the text does not cover goes out as the list left it.
TEST_F(TextEntryTest, TextRequestWritesEveryEntryAndTheOwnIdWord) {
    // The pattern gives a byte a value that depends on its offset, from 0xA0 to 0xA6, so bytes the
    // request leaves alone can be recognised in the sent message.
    auto* pTable = reinterpret_cast<uint8_t*>(&m_pField->m_PlayerShopTable);
    for (size_t i = 0; i < sizeof(m_pField->m_PlayerShopTable); ++i) {
        pTable[i] = uint8_t(0xA0 + i % 7);
    }
    EXPECT_EQ(Ok(3, "Cheap swords"), 1);
    // The entry's limit is 10 after this OK, yet the 12 characters already in it go out whole.
    EXPECT_EQ(m_pEntry->m_nMaxLength, 10);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    // 20 bytes come before the entries, and 48 entries of 52 bytes follow: 20 + 2496 = 2516.
    ASSERT_EQ(v[0].size(), 2516u);
    EXPECT_EQ(GetMsgU16(v[0].data(), 4), 919);
    for (int i = 0; i < 48; ++i) {
        const uint8_t* pEntry = v[0].data() + 20 + i * 52;
        if (i != 0) { // entry 0 carries the own id word at +48 over its bytes 28..31
            EXPECT_STREQ(reinterpret_cast<const char*>(pEntry), "Cheap swords") << i;
        }
        // Bytes 22 and 23 are cleared in every entry, although "Cheap swords" ends long before
        // them.
        EXPECT_EQ(pEntry[22], 0) << i;
        EXPECT_EQ(pEntry[23], 0) << i;
        // What the text does not cover stays as the table held it.
        EXPECT_EQ(pEntry[24], uint8_t(0xA0 + (20 + i * 52 + 24) % 7)) << i;
    }
    EXPECT_EQ(GetMsgU32(v[0].data(), 48), uint32_t(kOwnHumanId));
    EXPECT_FALSE(m_pPanel->IsVisible());
    std::memset(pTable, 0, sizeof(m_pField->m_PlayerShopTable));
}

// Of the 26 letters the first 21 are copied, bytes 0 to 20, so a long text still ends before the
// cleared bytes at 22 and 23.
TEST_F(TextEntryTest, TextRequestCopyStopsBeforeTheClearedBytes) {
    Ok(3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    // Entry 1 is used because entry 0 also carries the own id word.
    const uint8_t* pEntry = v[0].data() + 20 + 52;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pEntry)), "ABCDEFGHIJKLMNOPQRSTU");
    EXPECT_EQ(pEntry[22], 0);
}

// The command word sits at 12 and its argument at 28, here the own name, a space and the typed
// text. That same argument is put into the whisper history; after one send, slots 0 and 4 both
// hold it.
TEST_F(TextEntryTest, SubGuildSendsOwnNameAndTextAndKeepsTheWhisperWord) {
    EXPECT_EQ(Ok(8, "Blades"), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    Bytes want = Request(288, 820, kOwnClientId);
    std::memcpy(want.data() + 12, "subcreate", 9);
    std::memcpy(want.data() + 28, "Aria Blades", 11);
    Expect(v[0], want);
    EXPECT_STREQ(m_pField->m_szWhisperHistory[0], "Aria Blades");
    EXPECT_STREQ(m_pField->m_szWhisperHistory[4], "Aria Blades");
    EXPECT_FALSE(m_pPanel->IsVisible());
}

// "Aria " takes five bytes, so the three names make words of 14, 15 and 16 bytes. The 16-byte word
// is cut to 14, not 15, and ends up equal to the first one. The newest word goes to slot 0 and
// pushes the previous one to slot 1.
TEST_F(TextEntryTest, SubGuildWhisperWordLongerThanFifteenIsCutToFourteen) {
    Ok(8, "Swordsmen");
    EXPECT_STREQ(m_pField->m_szWhisperHistory[0], "Aria Swordsmen"); // 14 bytes kept whole
    Ok(8, "Swordsmenx");
    EXPECT_STREQ(m_pField->m_szWhisperHistory[0], "Aria Swordsmenx"); // 15 bytes kept whole
    Ok(8, "Swordsmenxy");
    EXPECT_STREQ(m_pField->m_szWhisperHistory[0], "Aria Swordsmen");
    EXPECT_STREQ(m_pField->m_szWhisperHistory[1], "Aria Swordsmenx");
}

// Code 11 clears the kept text on OK even when no grid is there to take it, so neither "old" nor
// the new text is left behind.
TEST_F(TextEntryTest, PlacingTextReachesNoGridWithoutOneAndIsCleared) {
    std::strcpy(m_pField->m_szPlacingText, "old");
    EXPECT_EQ(Ok(11, "A sign text that is long"), 1);
    EXPECT_STREQ(m_pField->m_szPlacingText, "");
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(m_pPanel->IsVisible());
}

// Code 13 finishes a message that was filled in beforehand: the amount is written as 16 bits at 18
// and the rest, such as the 9 at byte 12, goes out as prepared.
TEST_F(TextEntryTest, PreparedRequestCarriesTheAmountAtEighteen) {
    Bytes prepared = Request(24, 1234, kOwnHumanId);
    prepared[12] = 9;
    std::memcpy(m_pField->m_PreparedRequest, prepared.data(), prepared.size());
    EXPECT_EQ(Ok(13, "255"), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    Bytes want = prepared;
    SetMsgU16(want.data(), 18, 255);
    Expect(v[0], want);
    EXPECT_FALSE(m_pPanel->IsVisible());
}

struct RangeCase {
    const char* szText;
    bool bSent;
};

class PreparedRangeTest : public TextEntryTest, public testing::WithParamInterface<RangeCase> {};

// The panel closes exactly when the message is sent; an amount out of range leaves the box open.
TEST_P(PreparedRangeTest, OneTo255) {
    SetMsgU16(m_pField->m_PreparedRequest, 4, 1234);
    EXPECT_EQ(Ok(13, GetParam().szText), 1);
    EXPECT_EQ(Sent().size(), GetParam().bSent ? 1u : 0u);
    EXPECT_EQ(m_pPanel->IsVisible() != 0, !GetParam().bSent);
}

// Both ends and their neighbours are tried. 4294967297 is 2^32 + 1 and would pass as 1 if it were
// cut to 32 bits before the check.
INSTANTIATE_TEST_SUITE_P(Table, PreparedRangeTest,
                         testing::Values(RangeCase{"0", false}, RangeCase{"1", true}, RangeCase{"255", true},
                                         RangeCase{"256", false}, RangeCase{"4294967297", false}),
                         [](const auto& info) { return std::string("amount_") + info.param.szText; });

// Puts a stack of 10 of item 3100 at column 3, row 4 of the bag grid with index 2 and marks it as
// the pending item, which is what code 12 splits.
class StackSplitTest : public TextEntryTest {
protected:
    void SetUp() override {
        // The base SetUp must run first, since the lines below use the field it prepares.
        TextEntryTest::SetUp();
        DefineItem(3100, 0);
        ItemSlot slot = Slot(3100);
        SetItemEffect(slot, kEffectAmount, 10);
        m_pBag = m_pField->m_apBagGrids[2];
        m_pField->m_pCurrentBagGrid = m_pBag;
        g_pPendingGridItem = Put(m_pBag, slot, 3, 4);
    }
    SGridControl* m_pBag = nullptr;
};

TEST_F(StackSplitTest, BelowTheStackSendsTheSlotOfItsPage) {
    EXPECT_EQ(Ok(12, "4"), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    Bytes want = Request(24, 741, kOwnHumanId);
    // Five slots make a row and this page starts at 60, so the slot is 3 + 20 + 60 = 83. The item
    // index and the split amount follow.
    SetMsgU32(want.data(), 12, 3 + 4 * 5 + 60);
    SetMsgU32(want.data(), 16, 3100);
    SetMsgU32(want.data(), 20, 4);
    Expect(v[0], want);
    EXPECT_FALSE(m_pPanel->IsVisible());
}

// Splitting off all 10 would leave nothing behind, so the box just closes. The result is 0 here,
// unlike the 1 of a split that is sent.
TEST_F(StackSplitTest, TheWholeStackClosesWithoutSending) {
    EXPECT_EQ(Ok(12, "10"), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(m_pPanel->IsVisible());
}

TEST_F(StackSplitTest, AGridOutsideTheBagPagesCountsFromSlotZero) {
    // The page start follows from the grid's control id, not from its place in m_apBagGrids. With
    // an unknown id it is 0 and the slot is 3 + 20 = 23.
    m_pBag->m_nControlId = 4000;
    Ok(12, "1");
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgU32(v[0].data(), 12), uint32_t(3 + 4 * 5));
}

TEST_F(StackSplitTest, ACargoGridSendsNothing) {
    // The grid kind is checked as well as the pending item: with kind 2 the OK is taken but no
    // message goes out.
    m_pBag->m_nGridKind = 2;
    EXPECT_EQ(Ok(12, "1"), 1);
    EXPECT_TRUE(Sent().empty());
}

// Prepares a group list with one leader, "Boss", and selects that leader. The join depends on the
// selected name being found in the list reply.
class PartyPasswordTest : public TextEntryTest {
protected:
    void SetUp() override {
        TextEntryTest::SetUp();
        MsgListaGrupoReply reply{};
        reply.m_nCount = 1;
        std::strcpy(reply.m_aEntries[0].m_szLeader, "Boss");
        g_ListaGrupoReply = reply;
        std::strcpy(g_szListaGrupoLeader, "Boss");
        // Hidden typing is switched on by hand so the tests can see that closing the box switches
        // it off again.
        m_pEntry->m_bPassword = 1;
    }
    void TearDown() override {
        // The reply is a global and is emptied here; the base TearDown clears the selected leader
        // and the password.
        g_ListaGrupoReply = {};
        TextEntryTest::TearDown();
    }
};

// The argument is the leader, a space and the first five characters of the password, so "abcdefg"
// goes out as "abcde". The password buffer is compared over its full size, because clearing just
// its first byte would leave the rest in memory.
TEST_F(PartyPasswordTest, JoinSendsLeaderAndFiveCharactersThenWipesThePassword) {
    EXPECT_EQ(Ok(kListaGrupoLeaderListId, "abcdefg"), 1);
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u);
    Bytes want = Request(288, 820, kOwnClientId);
    std::memcpy(want.data() + 12, "join", 4);
    std::memcpy(want.data() + 28, "Boss abcde", 10);
    Expect(v[0], want);
    EXPECT_FALSE(m_pPanel->IsVisible());
    EXPECT_STREQ(m_pEntry->GetText(), "");
    EXPECT_EQ(m_pEntry->m_bPassword, 0);
    EXPECT_EQ(std::memcmp(g_szListaGrupoPassword, "\0\0\0\0\0\0", sizeof(g_szListaGrupoPassword)), 0);
}

// The password is stored before the leader is looked up, so it is still held after the failed join
// while the box stays open. Cancel (65887) must therefore wipe it too.
TEST_F(PartyPasswordTest, AnUnlistedLeaderSendsNothingAndCancelWipes) {
    std::strcpy(g_szListaGrupoLeader, "Other");
    EXPECT_EQ(Ok(kListaGrupoLeaderListId, "abc"), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(m_pPanel->IsVisible());
    EXPECT_STREQ(g_szListaGrupoPassword, "abc");
    EXPECT_EQ(Control(65887), 1);
    EXPECT_FALSE(m_pPanel->IsVisible());
    EXPECT_STREQ(g_szListaGrupoPassword, "");
    EXPECT_EQ(m_pEntry->m_bPassword, 0);
}

// Enter arrives as the entry's own id with value 0. An ignored Enter returns 0 and keeps the text,
// so the same "3" is finally sent as a deposit once the code is 0 and the character is alive.
TEST_F(TextEntryTest, EnterActsAsOkExceptForCodeFiveOrWhenDead) {
    m_pField->m_nPendingInputCode = 5;
    m_pEntry->SetInputText("3");
    EXPECT_EQ(Control(65889, 0), 0);
    EXPECT_TRUE(m_pPanel->IsVisible());
    m_pField->m_nPendingInputCode = 0;
    m_Human.m_bDead = 1;
    EXPECT_EQ(Control(65889, 0), 0);
    EXPECT_TRUE(Sent().empty());
    m_Human.m_bDead = 0;
    EXPECT_EQ(Control(65889, 0), 1);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_FALSE(m_pPanel->IsVisible());
}

// Needs both the global flag and a control with id 65671 in the container; the focus then moves
// from the closed box to the chat input.
TEST_F(TextEntryTest, CloseGivesTheChatInputTheFocusWhenKeptOpen) {
    auto* pChat = new SEditableText(-1, "", 40, 0, 0xFFFFFFFF, 0.0f, 0.0f, 100.0f, 12.0f, 0, 0, 0, 0);
    pChat->m_nControlId = 65671;
    m_pField->m_pControlContainer->AddControl(pChat);
    g_bChatAlwaysOpen = 1;
    Ok(0, "1");
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, pChat);
}

// An id the box does not own must return false and leave the result alone, so the 7 has to
// survive.
TEST_F(TextEntryTest, OtherIdsAreNotTaken) {
    int32_t nResult = 7;
    EXPECT_FALSE(m_pField->OnTextEntryControl(65890, 0, &nResult));
    EXPECT_EQ(nResult, 7);
}

// The gold buttons by the windows shown.
struct GoldCase {
    const char* szName;
    int32_t nButton;
    bool bShop;
    bool bCargo;
    bool bTrade;
    // Gold already in the trade block, at the same offset 148 that the trade request sends.
    int32_t nOfferedGold;
    int32_t nCode; // -1: unchanged
    const char* szPrompt;
    bool bShown;
};

class GoldButtonTest : public TextEntryTest, public testing::WithParamInterface<GoldCase> {};

// The code starts at -1 and the prompt is empty, so rows where nothing should open can show that
// neither was touched.
TEST_P(GoldButtonTest, OpensThePromptOfTheWindow) {
    const GoldCase& c = GetParam();
    Window(65692, c.bShop ? 1 : 0);
    Window(65686, c.bCargo ? 1 : 0);
    Window(576, c.bTrade ? 1 : 0);
    // Stands for a side window that is showing; opening the box must hide it.
    SControl* pSide = Window(90113, 1);
    m_pPanel->SetVisible(0);
    SetMsgU32(reinterpret_cast<uint8_t*>(&m_pManager->m_TradeStateMsg), 148, uint32_t(c.nOfferedGold));
    m_pField->m_nPendingInputCode = -1;
    EXPECT_EQ(Control(c.nButton), 1);
    EXPECT_EQ(m_pField->m_nPendingInputCode, c.nCode);
    EXPECT_STREQ(m_pPrompt->GetText(), c.szPrompt);
    EXPECT_EQ(m_pPanel->IsVisible() != 0, c.bShown);
    if (c.bShown) {
        EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pEntry);
        EXPECT_FALSE(pSide->IsVisible());
    }
}

// Button 65563 looks for the cargo window before the trade window, and the trade prompt opens only
// while no gold has been offered. With the shop alone the code and prompt are set but the panel
// ends up hidden. Button 65688 needs the cargo window.
INSTANTIATE_TEST_SUITE_P(
    Table, GoldButtonTest,
    testing::Values(GoldCase{"cargo_deposit", 65563, false, true, false, 0, 0, "deposit how much?", true},
                    GoldCase{"trade_offer", 65563, false, false, true, 0, 1, "offer how much?", true},
                    GoldCase{"trade_gold_already_offered", 65563, false, false, true, 5, -1, "", false},
                    GoldCase{"cargo_before_trade", 65563, false, true, true, 0, 0, "deposit how much?", true},
                    GoldCase{"shop_alone_hides_again", 65563, true, false, false, 0, 0, "deposit how much?", false},
                    GoldCase{"nothing_open", 65563, false, false, false, 0, -1, "", false},
                    GoldCase{"withdraw", 65688, false, true, false, 0, 2, "withdraw how much?", true},
                    GoldCase{"withdraw_without_cargo", 65688, false, false, true, 0, -1, "", false}),
    [](const auto& info) { return std::string(info.param.szName); });

// The cargo window is open, so both buttons would otherwise open a prompt. The clicks still count
// as handled and return 1.
TEST_F(TextEntryTest, GoldButtonsDoNothingWhileDead) {
    Window(65686, 1);
    m_pPanel->SetVisible(0);
    m_Human.m_bDead = 1;
    m_pField->m_nPendingInputCode = -1;
    EXPECT_EQ(Control(65563), 1);
    EXPECT_EQ(Control(65688), 1);
    EXPECT_EQ(m_pField->m_nPendingInputCode, -1);
    EXPECT_FALSE(m_pPanel->IsVisible());
}

} // namespace
