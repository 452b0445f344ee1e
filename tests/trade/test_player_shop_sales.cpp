// The player shop's trading roads: every request byte for byte as it leaves the socket, the price box's
// reading of a typed price, its OK road, and the visit, withdrawal and purchase confirmations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "player_shop_sales_fixture.h"
#include "trade/player_shop_sales.h"

namespace {

using salestest::Bytes;
using salestest::PlayerShopSalesTest;

constexpr uint16_t kOwnClient = confirmtest::kOwnClient;
constexpr const char* kFullName = "ABCDEFGHIJKLMNOPQRSTUVWX"; // 24 bytes, no end in its field

// A listing of another seller with every field distinct.
void FillListing(PlayerShopEntry& r) {
    // Copying 24 bytes leaves out the literal's own terminator, so the name has no end inside its
    // field. Code that treats it as a plain C string would read past the field.
    std::memcpy(r.m_szShopName, kFullName, 24);
    r.m_nPrice = 123456789;
    // The values differ from one another so that two swapped words in the purchase request would
    // show up in the byte comparison.
    r.m_nSellerId = 0x3344;
    r.m_nStorageSlot = 151;
    r.m_nSaleType = 3;
    r.m_nPassThrough = 0x0A0B0C0D;
    r.m_Item = PlayerShopSalesTest::CountingItem();
}

// SentMessageTest needs this name for its parameter type, and SentCase in turn takes a
// SentMessageTest in its function, so one of the two has to be declared ahead.
struct SentCase;

// The using-declarations make the fixture's helpers public here. The actions in kSentCases are
// lambdas outside the class and could not reach protected members; Price and Field open up the two
// pointers in the same way.
class SentMessageTest : public PlayerShopSalesTest, public testing::WithParamInterface<SentCase> {
public:
    using PlayerShopSalesTest::Confirm;
    using PlayerShopSalesTest::Control;
    using PlayerShopSalesTest::Entry;
    using PlayerShopSalesTest::Message;
    using PlayerShopSalesTest::PutI32;
    using PlayerShopSalesTest::PutSlot;
    SEditableText* Price() { return m_pPrice; }
    KXFieldScene& Field() { return *m_pField; }
};

// fnAct drives the controls as a player would and fnWant builds the expected message. Both are
// functions, so nothing runs while the table is being set up, before the fixture exists.
struct SentCase {
    const char* szName;
    std::function<void(SentMessageTest&)> fnAct;
    std::function<Bytes()> fnWant;
};

class PlayerShopSentMessages : public SentMessageTest {};

// The count is asserted first, so an action that sends nothing stops here instead of indexing an
// empty vector, and one that sends a second message fails too.
TEST_P(PlayerShopSentMessages, ByteForByte) {
    GetParam().fnAct(*this);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], GetParam().fnWant());
}

// The 56 bytes are three words at 12, the 24-byte name at 24 and the item at 48. The words are the
// sale type, the storage slot and the price, in that order.
Bytes ListingWanted() {
    Bytes v = SentMessageTest::Message(56, 14716, kOwnClient);
    SentMessageTest::PutI32(v, 12, 2);
    SentMessageTest::PutI32(v, 16, 47);
    SentMessageTest::PutI32(v, 20, 1999999999);
    std::memcpy(v.data() + 24, kFullName, 23); // the 24th byte stays the name's end
    SentMessageTest::PutSlot(v, 48, PlayerShopSalesTest::CountingItem());
    return v;
}

// Six words end at byte 35 and the item starts at 60. The 24 bytes between them stay 0, and the
// encoder test checks the same stretch as m_abyZero. The 9 at byte 20 is the index of the chosen
// entry, while 151 is the seller's storage slot.
Bytes BuyWanted() {
    Bytes v = SentMessageTest::Message(68, 920, kOwnClient);
    SentMessageTest::PutI32(v, 12, 3);
    SentMessageTest::PutI32(v, 16, 151);
    SentMessageTest::PutI32(v, 20, 9);
    SentMessageTest::PutI32(v, 24, 123456789);
    SentMessageTest::PutI32(v, 28, 0x0A0B0C0D);
    SentMessageTest::PutI32(v, 32, 0x3344);
    SentMessageTest::PutSlot(v, 60, PlayerShopSalesTest::CountingItem());
    return v;
}

// Shared by two requests whose words differ in meaning: a withdrawal sends the sale type and the
// entry index, a visit sends the seller's id and 0.
Bytes Pair(uint16_t wType, int32_t nFirst, int32_t nSecond) {
    Bytes v = SentMessageTest::Message(20, wType, kOwnClient);
    SentMessageTest::PutI32(v, 12, nFirst);
    SentMessageTest::PutI32(v, 16, nSecond);
    return v;
}

// The command word starts at byte 12 and the rest of the 288 bytes must be 0, so leftover bytes
// behind the word would fail the comparison.
Bytes Command(const char* szWord) {
    Bytes v = SentMessageTest::Message(288, 820, kOwnClient);
    std::memcpy(v.data() + 12, szWord, std::strlen(szWord));
    return v;
}

void Select9(SentMessageTest& t) {
    FillListing(t.Entry(9));
    g_nPlayerShopSelectedEntry = 9;
    g_nPlayerShopSaleType = 3;
}

const SentCase kSentCases[] = {
    {"Listing",
     [](SentMessageTest& t) {
         // Storage slot 47: page 1, column 2, row 1.
         const ItemSlot slot = PlayerShopSalesTest::CountingItem();
         // Slot 47 is 1 * 40 + 1 * 5 + 2, which gives grid 1, column 2, row 1. A failed ASSERT
         // leaves just this lambda; the test body then goes on and fails at the message count.
         ASSERT_EQ(t.Field().m_apCargoGrids[1]->AddItem(&slot, 2, 1), 1);
         std::memcpy(t.Entry(5).m_szShopName, kFullName, 24);
         g_nPlayerShopSelectedEntry = 5;
         g_nPlayerShopStorageSlot = 47;
         t.Field().m_nPendingInputCode = 4;
         // The order matters: this control picks sale type 2, the price is typed next, and 565886
         // is the OK that reads both and sends.
         t.Control(565812);
         t.Price()->SetInputText("1999999999");
         t.Control(565886);
     },
     ListingWanted},
    {"Withdraw",
     [](SentMessageTest& t) {
         Select9(t);
         t.Confirm(6400011, 0);
     },
     [] { return Pair(47858, 3, 9); }},
    {"Visit",
     [](SentMessageTest& t) {
         Select9(t);
         t.Confirm(6200011, 0);
     },
     [] { return Pair(2802, 0x3344, 0); }},
    {"Buy",
     [](SentMessageTest& t) {
         Select9(t);
         t.Confirm(6200012, 0);
     },
     BuyWanted},
    {"CloseShop",
     [](SentMessageTest& t) {
         g_bPlayerShopOpen = 1;
         t.Control(6002211);
     },
     [] { return Command("closeshop"); }},
    {"HideListings", [](SentMessageTest& t) { t.Control(665811); }, [] { return Command("hideshop"); }},
};

INSTANTIATE_TEST_SUITE_P(Requests, PlayerShopSentMessages, testing::ValuesIn(kSentCases),
                         [](const testing::TestParamInfo<SentCase>& i) { return std::string(i.param.szName); });

// The encoders alone: a name without an end in its 24 bytes leaves with one, and the purchase carries its
// own size word.
TEST(PlayerShopEncoders, NameEndsInsideItsFieldAndThePurchaseCarriesItsSize) {
    char szName[24];
    std::memcpy(szName, kFullName, 24);
    // The encoder passes a price of -5 through unchanged. Limits are applied by the price check
    // and the OK road before anything is encoded.
    const MsgPlayerShopList list = EncodePlayerShopList(7, 1, 159, -5, szName, ItemSlot{});
    EXPECT_EQ(list.m_szShopName[23], '\0');
    // Building a string from the field relies on the end checked just above; without it the read
    // would run on past the 24 bytes.
    EXPECT_EQ(std::string(list.m_szShopName), std::string(kFullName, 23));
    EXPECT_EQ(list.m_nPrice, -5);
    PlayerShopEntry entry{};
    FillListing(entry);
    const MsgShopBuy buy = EncodeShopBuy(7, entry, 47);
    EXPECT_EQ(buy.m_header.m_wSize, 68);
    EXPECT_EQ(buy.m_header.m_wType, 920);
    const uint8_t* p = buy.m_abyZero;
    EXPECT_TRUE(std::all_of(p, p + 24, [](uint8_t b) { return b == 0; }));
}

struct PriceCase {
    int32_t nPurpose;
    const char* szTyped;
    PlayerShopPriceCheck eWanted;
    int64_t nValue;      // checked when accepted
    const char* szAfter; // the edit box's text afterwards
};

// For purpose 4 the first refused price is 2000000000, and 20 digits count as over the limit even
// though they do not fit 64 bits. For purpose 0 the limit is the gold passed in, so 100 is
// accepted and 101 is not. A minus sign is refused for 4 but accepted for 6.
const PriceCase kPriceCases[] = {
    {4, "1999999999", PlayerShopPriceCheck::Accepted, 1999999999, "1999999999"},
    {4, "2000000000", PlayerShopPriceCheck::OverLimit, 0, "2000000000"},
    {4, "99999999999999999999", PlayerShopPriceCheck::OverLimit, 0, "99999999999999999999"},
    {4, "12a", PlayerShopPriceCheck::BadAmount, 0, "12a"},
    {4, "5%", PlayerShopPriceCheck::BadAmount, 0, "5!"},
    {4, "-5", PlayerShopPriceCheck::BadAmount, 0, "-5"},
    {4, "", PlayerShopPriceCheck::Empty, 0, ""},
    {4, "all", PlayerShopPriceCheck::All, 0, "all"},
    {4, "0", PlayerShopPriceCheck::Accepted, 0, "0"},
    {0, "100", PlayerShopPriceCheck::Accepted, 100, "100"}, // the own gold is 100
    {0, "101", PlayerShopPriceCheck::BadAmount, 0, "101"},
    {12, "x", PlayerShopPriceCheck::BadSplit, 0, "x"},
    {3, "Loja 1", PlayerShopPriceCheck::Accepted, 0, "Loja 1"}, // named texts are not amounts
    {6, "-1", PlayerShopPriceCheck::Accepted, -1, "-1"},
    {1, "3000000000", PlayerShopPriceCheck::Accepted, 3000000000LL, "3000000000"}, // the limit is the shop's
};

class PlayerShopPriceReading : public testing::TestWithParam<PriceCase> {};

TEST_P(PlayerShopPriceReading, ByPurpose) {
    const PriceCase& c = GetParam();
    char szText[32];
    // The check needs a writable copy because it can edit the text in place: "5%" comes back as
    // "5!".
    std::snprintf(szText, sizeof(szText), "%s", c.szTyped);
    // No case expects -77, so an accepted price that leaves the output untouched is caught.
    int64_t nValue = -77;
    EXPECT_EQ(CheckPlayerShopPrice(c.nPurpose, szText, 100, &nValue), c.eWanted);
    if (c.eWanted == PlayerShopPriceCheck::Accepted && c.nPurpose != 3) {
        EXPECT_EQ(nValue, c.nValue);
    }
    EXPECT_STREQ(szText, c.szAfter);
}

// The cases are named by index because typed texts such as "5%" or an empty string are not valid
// test names.
INSTANTIATE_TEST_SUITE_P(Typed, PlayerShopPriceReading, testing::ValuesIn(kPriceCases),
                         [](const testing::TestParamInfo<PriceCase>& i) { return std::to_string(i.index); });

// The price box's OK road around the check.
class PlayerShopPriceBoxTest : public PlayerShopSalesTest {
protected:
    // Prepares an OK that lacks just a sale type: the item lies in storage slot 47 and entry 5 is
    // selected. The base SetUp must run first, as it provides m_pField. m_pItem is kept so that
    // tests can look at the tint.
    void SetUp() override {
        PlayerShopSalesTest::SetUp();
        m_pField->m_nPendingInputCode = 4;
        ASSERT_EQ(m_pField->m_apCargoGrids[1]->AddItem(&m_Slot, 2, 1), 1);
        m_pItem = m_pField->m_apCargoGrids[1]->PickItemAt(2, 1);
        ASSERT_NE(m_pItem, nullptr);
        g_nPlayerShopSelectedEntry = 5;
        g_nPlayerShopStorageSlot = 47;
    }
    // The control returns 1 whether the price is sent or refused, so tests have to tell the
    // outcome from the notice, the sent messages and the box.
    void Ok(const char* szPrice) {
        m_pPrice->SetInputText(szPrice);
        EXPECT_EQ(Control(565886), 1);
    }
    ItemSlot m_Slot = CountingItem();
    SGridControlItem* m_pItem = nullptr;
};

// The price itself is fine here. The box stays open and the storage slot is kept, so the player
// can pick a sale type and press OK again.
TEST_F(PlayerShopPriceBoxTest, WithoutASaleTypeItAsksForOne) {
    Ok("100");
    EXPECT_EQ(NoticeText(), "Selecione qual tipo de venda para o item");
    EXPECT_EQ(m_pNotice->m_dwDuration, 5000u);
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(m_pField->m_pPlayerShopPriceBox->IsVisible());
    EXPECT_EQ(g_nPlayerShopStorageSlot, 47);
}

struct TextCase {
    const char* szTableText; // the text table's text (empty: none)
    const char* szShown;
};

TEST_F(PlayerShopPriceBoxTest, TheLimitTextIsFormattedWithTheLimitOrItsDefault) {
    const TextCase kCases[] = {
        {"", "Limite para definicao de valores e de ate 2000000000"},
        {"Max %d!", "Max 2000000000!"},
        {"Max %s!", "Limite para definicao de valores e de ate 2000000000"}, // a text string would read an int
    };
    g_nPlayerShopSaleType = 2;
    for (const TextCase& c : kCases) {
        SetStringTableEntry(1865, c.szTableText);
        if (c.szTableText[0] == '\0') {
            g_aStringTable[1865][0] = '\0';
        }
        // Focus is taken away in every round, so finding it on the price box afterwards shows that
        // the refusal put it there.
        m_pField->m_pControlContainer->SetFocus(nullptr);
        Ok("2000000000");
        EXPECT_EQ(NoticeText(), c.szShown) << c.szTableText;
        EXPECT_EQ(m_pNotice->m_dwDuration, 1000u);
        EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pPrice);
    }
    EXPECT_TRUE(Taken().empty());
    EXPECT_EQ(m_pItem->m_Sprite.m_dwColor, 0xffffffffu);
}

TEST_F(PlayerShopPriceBoxTest, ABadAmountShowsText34AndHidesTheChatSide) {
    SetStringTableEntry(34, "Valor invalido");
    SControl* pSide = Window(90113, 1);
    g_nPlayerShopSaleType = 1;
    Ok("5%");
    EXPECT_EQ(NoticeText(), "Valor invalido");
    EXPECT_EQ(m_pNotice->m_dwDuration, 1000u);
    EXPECT_STREQ(m_pPrice->GetText(), "5!");
    EXPECT_FALSE(pSide->IsVisible());
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pPrice);
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(m_pField->m_pPlayerShopPriceBox->IsVisible());
}

// The purpose word is shared with the amount box; whatever another road left in it, the price box sends only
// a price within the limit, never the low 32 bits of a larger number.
struct PurposeCase {
    const char* szName;
    int32_t nPurpose;
    const char* szTyped;
    int64_t nSent; // -1: nothing goes out
    const char* szNotice;
};

// The accepting branches of the check are not enough on this road: it takes any text for purpose
// 3, yet "12a" and 2147483648 must be refused here too. As an int32, 2147483648 would turn
// negative and 9223372036854775807 would become -1.
const PurposeCase kPurposeCases[] = {
    {"PriceBoxLimit", 4, "2147483648", -1, "Limite para definicao de valores e de ate 2000000000"},
    {"NamePromptLimit", 3, "2147483648", -1, "Limite para definicao de valores e de ate 2000000000"},
    {"SplitLimit", 12, "2000000000", -1, "Limite para definicao de valores e de ate 2000000000"},
    {"OtherPurposeLimit", 7, "9223372036854775807", -1, "Limite para definicao de valores e de ate 2000000000"},
    {"PastSixtyFourBits", 11, "99999999999999999999", -1, "Limite para definicao de valores e de ate 2000000000"},
    {"NotANumber", 3, "12a", -1, "Valor invalido"},
    {"LargestPrice", 8, "1999999999", 1999999999, nullptr},
    {"LargestPriceAtFour", 4, "1999999999", 1999999999, nullptr},
};

class PlayerShopPricePurposeTest : public PlayerShopPriceBoxTest, public testing::WithParamInterface<PurposeCase> {};

TEST_P(PlayerShopPricePurposeTest, OnlyAPriceWithinTheLimitGoesOut) {
    const PurposeCase& c = GetParam();
    SetStringTableEntry(34, "Valor invalido");
    g_aStringTable[1865][0] = '\0';
    // This replaces the 4 from SetUp and has to come before Ok, which reads the purpose when the
    // button is pressed.
    m_pField->m_nPendingInputCode = c.nPurpose;
    g_nPlayerShopSaleType = 2;
    Ok(c.szTyped);
    auto v = Taken();
    if (c.nSent < 0) {
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(NoticeText(), c.szNotice);
        EXPECT_TRUE(m_pField->m_pPlayerShopPriceBox->IsVisible());
    } else {
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(U32(v[0], 20), uint32_t(c.nSent));
    }
}

INSTANTIATE_TEST_SUITE_P(Purposes, PlayerShopPricePurposeTest, testing::ValuesIn(kPurposeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PlayerShopPriceBoxTest, ASentListingResetsTheChoiceTintsTheItemAndClosesTheBox) {
    g_nChatLineLock = 1;
    Control(565813);
    // The choice is stored in the selected entry, and the same field must be back at -1 once the
    // listing has been sent.
    EXPECT_EQ(Entry(5).m_nSaleType, 3);
    Ok("250");
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U16(v[0], 4), 14716);
    EXPECT_EQ(U32(v[0], 12), 3u);
    EXPECT_EQ(U32(v[0], 20), 250u);
    EXPECT_EQ(g_nPlayerShopStorageSlot, -1);
    EXPECT_EQ(Entry(5).m_nSaleType, -1);
    EXPECT_EQ(m_pItem->m_Sprite.m_dwColor, 0xffff0000u);
    EXPECT_FALSE(m_pField->m_pPlayerShopPriceBox->IsVisible());
    EXPECT_STREQ(m_pPrice->GetText(), "");
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, m_pChatInput);
    // A second OK has no storage slot left: nothing more goes out.
    m_pField->m_pPlayerShopPriceBox->SetVisible(1);
    Ok("250");
    EXPECT_TRUE(Taken().empty());
    EXPECT_FALSE(m_pField->m_pPlayerShopPriceBox->IsVisible());
}

// Slot 48 is a valid position with nothing in it. The box and the slot number are kept, and the
// report goes to standard output, which is why capturing starts before the OK.
TEST_F(PlayerShopPriceBoxTest, AStorageItemThatIsGoneIsReportedAndNothingIsSent) {
    g_nPlayerShopStorageSlot = 48; // page 1, column 3, row 1: empty
    g_nPlayerShopSaleType = 2;
    testing::internal::CaptureStdout();
    Ok("10");
    const std::string strOut = testing::internal::GetCapturedStdout();
    EXPECT_NE(strOut.find("Item no Cargo nao encontrado!\n"), std::string::npos) << strOut;
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(m_pField->m_pPlayerShopPriceBox->IsVisible());
    EXPECT_EQ(g_nPlayerShopStorageSlot, 48);
}

// The confirmations' own effects beyond their requests.
TEST_F(PlayerShopSalesTest, AVisitNamesTheShopWithinItsFieldAndLeavesTheTalk) {
    FillListing(Entry(9));
    g_nPlayerShopSelectedEntry = 9;
    SControl* pMenu = Window(640, 1);
    m_pField->m_nTalkNpcId = 55;
    // A table text is used if its placeholder suits a string. "%d" does not, so the built-in
    // sentence appears. In each result the name stops at W, because just 23 of its 24 bytes are
    // taken.
    const TextCase kCases[] = {
        {"", "Acesso confirmado com sucesso. Anuncios da loja ABCDEFGHIJKLMNOPQRSTUVW"},
        {"Loja %s aberta", "Loja ABCDEFGHIJKLMNOPQRSTUVW aberta"},
        {"Loja %d", "Acesso confirmado com sucesso. Anuncios da loja ABCDEFGHIJKLMNOPQRSTUVW"},
    };
    for (const TextCase& c : kCases) {
        SetStringTableEntry(1948, c.szTableText);
        if (c.szTableText[0] == '\0') {
            g_aStringTable[1948][0] = '\0';
        }
        EXPECT_EQ(Confirm(6200011, 0), 1);
        EXPECT_EQ(NoticeText(), c.szShown);
        EXPECT_EQ(m_pNotice->m_dwDuration, 5000u);
    }
    EXPECT_FALSE(pMenu->IsVisible());
    EXPECT_EQ(m_pField->m_nTalkNpcId, 0);
    EXPECT_EQ(Taken().size(), 3u);
}

TEST_F(PlayerShopSalesTest, AWithdrawalReturnsTheGridToBrowsing) {
    FillListing(Entry(2));
    g_nPlayerShopSelectedEntry = 2;
    // FillListing gave the entry sale type 3, so the 1 expected in the request shows that the word
    // comes from this global and not from the listing.
    g_nPlayerShopSaleType = 1;
    m_pField->m_pPlayerShopGrid->m_nGridKind = 31;
    EXPECT_EQ(Confirm(6400011, 0), 1);
    EXPECT_EQ(m_pField->m_pPlayerShopGrid->m_nGridKind, 29);
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U32(v[0], 12), 1u) << "the sale type the click chose";
    EXPECT_EQ(U32(v[0], 16), 2u);
}

TEST_F(PlayerShopSalesTest, APurchaseWritesItsLineFirstAndNeedsAListing) {
    // Entry 47 is the last of the 48, so together with -1 and 48 below the test covers both edges
    // of the valid range.
    FillListing(Entry(47));
    g_nPlayerShopSelectedEntry = 47;
    testing::internal::CaptureStdout();
    m_pField->OnPlayerShopConfirmBuy();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Pacote de inicio de negociacao preparado.\n");
    auto v = Taken();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(U32(v[0], 20), 47u);
    // A selection outside the table: the line, a log line, no request.
    for (int32_t n : {-1, 48}) {
        // The range must be checked before the entry is read, as both indexes lie outside the
        // table. The exact match on the output also shows that the log line does not go to
        // standard output.
        g_nPlayerShopSelectedEntry = n;
        testing::internal::CaptureStdout();
        m_pField->OnPlayerShopConfirmBuy();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Pacote de inicio de negociacao preparado.\n");
        EXPECT_TRUE(Taken().empty()) << n;
    }
}

} // namespace
