// The player shop's requests byte for byte, the listing page and flag replies at their sizes, local and
// server paging, the grid kind of a one-seller page, the in-shop tints, the balances and the 'b' key.
#include <string>

#include "fieldinput/field_control_routing.h"
#include "player_shop_fixture.h"

namespace shoptest {
namespace {

using Bytes = std::vector<uint8_t>;

// The expected bytes of a request: the header's type and own id, then little-endian words and text.
Bytes Request(uint16_t wType, size_t uSize, std::vector<int32_t> vWords, const std::string& strText = "") {
    // The three words fill bytes 12 to 23, right up to the text at 24, so a fourth word would
    // collide with it. Bytes 2, 3 and 8 to 11 stay 0, matching what Comparable leaves in a sent
    // message.
    Bytes v(uSize, 0);
    v[0] = uint8_t(uSize);
    v[1] = uint8_t(uSize >> 8);
    v[4] = uint8_t(wType);
    v[5] = uint8_t(wType >> 8);
    v[6] = uint8_t(kOwnId);
    v[7] = uint8_t(kOwnId >> 8);
    for (size_t i = 0; i < vWords.size(); ++i) {
        const auto u = uint32_t(vWords[i]);
        for (int b = 0; b < 4; ++b) {
            // Word i starts at byte 12 + 4 * i, lowest byte first. A page count of 7 as word 2
            // puts 07 00 00 00 at bytes 20 to 23, and a sale type of -1 becomes four ff bytes at
            // 12.
            v[12 + 4 * i + size_t(b)] = uint8_t(u >> (8 * b));
        }
    }
    // The buffer must hold 24 bytes plus the text. The 24-byte list request passes the empty
    // default, so nothing is copied. In the 48-byte search a 23-character text fills bytes 24 to
    // 46 and byte 47 stays 0 as its end.
    std::memcpy(v.data() + 24, strText.data(), strText.size());
    return v;
}

// The sent bytes, with the scrambling bytes (2, 3) and the send time (8..11) left out of the comparison.
Bytes Comparable(Bytes v) {
    v[2] = v[3] = 0;
    std::fill(v.begin() + 8, v.begin() + 12, 0);
    return v;
}

// A null szText picks SendPlayerShopPrice. An empty string is still a search and expects the full
// 48-byte request with a blank text field.
struct RequestCase {
    const char* szName;
    int32_t nSaleType;
    const char* szText; // null: the list request
    int32_t nPage;
    int32_t nPageCount;
    std::string strSent; // the text as it goes out
};

class PlayerShopRequestTest : public PlayerShopTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(PlayerShopRequestTest, GoesOutByteForByte) {
    const RequestCase& c = GetParam();
    // The send methods take just the sale type and the text. Words 1 and 2 of the request come
    // from these two globals, so they must be set before the call.
    g_nPlayerShopPage = c.nPage;
    g_nPlayerShopPageCount = c.nPageCount;
    const int32_t nResult = c.szText == nullptr ? m_pField->SendPlayerShopPrice(c.nSaleType)
                                                : m_pField->SendPlayerShopText(c.nSaleType, c.szText);
    EXPECT_EQ(nResult, 1);
    const std::vector<Bytes> v = Sent();
    ASSERT_EQ(v.size(), 1u);
    const Bytes expected = c.szText == nullptr
                               ? Request(MSG_ShopPage2801, 24, {c.nSaleType, c.nPage, c.nPageCount})
                               : Request(MSG_ShopRequest2812, 48, {c.nSaleType, c.nPage, c.nPageCount}, c.strSent);
    EXPECT_EQ(Comparable(v[0]), expected);
}

// The cut cases pin the longest text at 23 characters: A to X goes out as A to W, and the
// 30-character text loses seven. list_own shows that a sale type of -1 and a page of 0 pass
// through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerShopRequestTest,
    testing::Values(
        RequestCase{"list_donate", 1, nullptr, 1, 1, ""}, RequestCase{"list_gold", 2, nullptr, 3, 7, ""},
        RequestCase{"list_bars", 3, nullptr, 2, 2, ""}, RequestCase{"list_all", 0, nullptr, 1, 4, ""},
        RequestCase{"list_own", -1, nullptr, 0, 1, ""}, RequestCase{"search_short", 2, "gem", 4, 9, "gem"},
        RequestCase{"search_23_characters", 0, "ABCDEFGHIJKLMNOPQRSTUVW", 1, 1, "ABCDEFGHIJKLMNOPQRSTUVW"},
        RequestCase{"search_24_characters_cut", 0, "ABCDEFGHIJKLMNOPQRSTUVWX", 1, 1, "ABCDEFGHIJKLMNOPQRSTUVW"},
        RequestCase{"search_30_characters_cut", 1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 1, 1, "ABCDEFGHIJKLMNOPQRSTUVW"},
        RequestCase{"search_empty", 3, "", 5, 6, ""}),
    [](const auto& info) { return std::string(info.param.szName); });

// Each reply one byte short is dropped with one log line and changes nothing; one byte long is handled.
struct SizeCase {
    const char* szName;
    uint16_t wType;
    size_t uSize;
};

// Tells by a visible mark whether a reply was used. A further message type needs its own branch in
// Applied, whose default reads the listings flag.
class PlayerShopReplySizeTest : public PlayerShopTest, public testing::WithParamInterface<SizeCase> {
protected:
    Bytes Reply(size_t uSize) {
        const SizeCase& c = GetParam();
        if (c.wType == MSG_PlayerShop14715) {
            // Three listings are needed to put a seller into entry 2, the entry that Applied looks
            // at.
            return PageMessage(Listings(3, kOtherSeller), 2, 5, uSize);
        }
        // The flag word covers bytes 12 to 15, so even a 15-byte message has its low byte set. A
        // handler that read the flag without checking the size would turn it on, and the test
        // would notice.
        Bytes v = scenetest::MakeMessage(c.wType, 0, uSize);
        v[12] = 1; // the flag's low byte, in every size that reaches it
        return v;
    }
    // Whether the reply left its mark: the page's entries, or the flag it carries.
    bool Applied() {
        switch (GetParam().wType) {
        case MSG_PlayerShop14715:
            return GetPlayerShopTable().m_aEntries[2].m_nSellerId == kOtherSeller;
        case MSG_PlayerShop14706:
            return g_bPlayerShopOpen == 1;
        default:
            return g_bPlayerShopShowMyListings == 1;
        }
    }
};

TEST_P(PlayerShopReplySizeTest, ShortIsDroppedWithOneLineLongIsHandled) {
    const SizeCase& c = GetParam();
    ShowShop();
    EXPECT_EQ(Dispatch(Reply(c.uSize - 1)), 1) << "consumed";
    // This must be checked before the long reply goes in, because that one sets the mark for the
    // rest of the test.
    EXPECT_FALSE(Applied());
    const std::string strLine = "Short message " + std::to_string(c.wType) + ": " + std::to_string(c.uSize - 1) +
                                " bytes, needs " + std::to_string(c.uSize);
    const std::string strLog = Log();
    EXPECT_NE(strLog.find(strLine), std::string::npos) << strLog;
    // Equal first and last positions mean a single occurrence. The check above is needed too,
    // since find and rfind both give npos when the line is missing.
    EXPECT_EQ(strLog.find(strLine), strLog.rfind(strLine)) << "one line";
    EXPECT_EQ(Dispatch(Reply(c.uSize + 1)), 1);
    EXPECT_TRUE(Applied());
}

INSTANTIATE_TEST_SUITE_P(Table, PlayerShopReplySizeTest,
                         testing::Values(SizeCase{"page_14715", MSG_PlayerShop14715, 2516},
                                         SizeCase{"open_flag_14706", MSG_PlayerShop14706, 16},
                                         SizeCase{"listing_flag_14707", MSG_PlayerShop14707, 16}),
                         [](const auto& info) { return std::string(info.param.szName); });

// Unlike the page and flag replies, this message returns 0 whether it is used or too short, so it
// stays available to whoever reads it next.
TEST_F(PlayerShopTest, BalancesAreShownAndPassedOnEvenWhenShort) {
    Bytes v = scenetest::MakeMessage(MSG_ShopList3057, 0, 25);
    SetMsgU32(v.data(), 12, 350);
    SetMsgU32(v.data(), 16, 1234567);
    // -4 travels as 0xfffffffc and must be read back as signed. Taken as unsigned it would be
    // above 0 and show as a huge count.
    SetMsgU32(v.data(), 20, uint32_t(-4));
    EXPECT_EQ(m_pField->OnReceiveShopList3057(v.data()), 0) << "the next node of the walk reads them too";
    EXPECT_EQ(TextOf(m_pDonate), "350");
    EXPECT_EQ(TextOf(m_pGold), "1,234,567");
    EXPECT_EQ(ColourOf(m_pGold), 0xffffffa0u);
    EXPECT_EQ(TextOf(m_pBars), "0") << "gold bars not above 0 show 0";
    SetMsgU32(v.data(), 20, 12);
    EXPECT_EQ(Dispatch(v), 0);
    EXPECT_EQ(TextOf(m_pBars), "12");

    // Bytes 12 to 15 hold a complete 9, but the word at 20 lacks its last byte. The whole message
    // is then left unused, so the donate label keeps 350 instead of taking the part that arrived.
    Bytes vShort = scenetest::MakeMessage(MSG_ShopList3057, 0, 23);
    SetMsgU32(vShort.data(), 12, 9);
    EXPECT_EQ(Dispatch(vShort), 0) << "passed on";
    EXPECT_EQ(TextOf(m_pDonate), "350");
    EXPECT_NE(Log().find("Short message 3057: 23 bytes, needs 24"), std::string::npos);
}

TEST_F(PlayerShopTest, GroupedPricesPutACommaBeforeEveryThirdDigitFromTheEnd) {
    struct Case {
        int32_t nValue;
        const char* szText;
    };
    // The minus sign does not count as a digit, so -123 gets no comma after it. The smallest int32
    // has no positive counterpart in its type, so negating it as an int32 before formatting would
    // overflow.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                          Case{2147483647, "2,147,483,647"}, Case{-123, "-123"}, Case{-1234, "-1,234"},
                          Case{-2147483647 - 1, "-2,147,483,648"}}) {
        char sz[24];
        FormatGroupedPrice(c.nValue, sz, sizeof(sz));
        EXPECT_STREQ(sz, c.szText) << c.nValue;
    }
    // Four bytes hold three characters and the end, so the front of 1,234,567 survives as 1,2 and
    // is still terminated.
    char szSmall[4];
    FormatGroupedPrice(1234567, szSmall, sizeof(szSmall));
    EXPECT_STREQ(szSmall, "1,2") << "cut to the buffer";
}

// Entry i keeps row i: the gaps at 3 and 4 are not closed up, so entries 5 to 7 stay in their own
// rows. Six of the first eight entries have both a seller and an item, hence the grid count of 6.
TEST_F(PlayerShopTest, APageFillsTheRowsOfTheFirstLocalPage) {
    ShowShop();
    std::vector<Listing> v = Listings(10, kOtherSeller);
    v[0] = Listing{.nSeller = kOtherSeller, .nCode = kGemCode, .nPrice = 1234567, .nSaleType = 2, .nAmount = 5};
    v[1].nSaleType = 3;
    v[3] = Listing{.nSeller = kOtherSeller, .nCode = 0}; // a seller without an item: no row
    v[4] = Listing{.nSeller = 0, .nCode = kSwordCode};   // no seller: the entry stays empty
    EXPECT_EQ(Dispatch(PageMessage(v, 2, 5)), 1);
    EXPECT_EQ(GetPlayerShopTable().m_aEntries[4].m_Item.m_nItemCode, 0);
    EXPECT_EQ(TextOf(Panel().m_apNameTexts[0]), "Gem x5");
    EXPECT_EQ(TextOf(Panel().m_apPriceTexts[0]), "1,234,567");
    EXPECT_EQ(ColourOf(Panel().m_apPriceTexts[0]), 0xffffffa0u);
    EXPECT_EQ(Panel().m_apNameTexts[0]->m_nAlignment, 3);
    // The icon follows the sale type: 2 gives 764 and 3 gives 765. Row 2 keeps the type that
    // Listings gave it and shows 763.
    EXPECT_EQ(Panel().m_apIcons[0]->m_Sprite.m_nPicture, 764);
    EXPECT_EQ(Panel().m_apIcons[1]->m_Sprite.m_nPicture, 765);
    EXPECT_EQ(Panel().m_apIcons[2]->m_Sprite.m_nPicture, 763);
    EXPECT_EQ(TextOf(Panel().m_apNameTexts[1]), "Sword");
    EXPECT_EQ(Panel().m_apRowPanels[1]->m_Sprite.m_dwColor, 0x25ffff00u);
    for (int i : {0, 1, 2, 5, 6, 7}) {
        EXPECT_EQ(Panel().m_apRowPanels[i]->IsVisible(), 1) << i;
        ASSERT_NE(RowItem(i), nullptr) << i;
    }
    for (int i : {3, 4, 8, 9}) {
        EXPECT_EQ(Panel().m_apRowPanels[i]->IsVisible(), 0) << i;
    }
    EXPECT_EQ(RowItem(3), nullptr);
    EXPECT_EQ(m_pSaleGrid->m_nItemCount, 6);
    EXPECT_EQ(g_nPlayerShopPage, 2);
    EXPECT_EQ(g_nPlayerShopPageCount, 5);
    // Ten entries need two local pages of 8, so the label counts those although the server's page
    // words are 2 and 5.
    EXPECT_EQ(TextOf(m_pPageLabel), "1/2");

    // The second local page shows entries 8 and 9 in rows 0 and 1; the others stay hidden.
    m_pField->PlayerShopNextPage();
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(TextOf(m_pPageLabel), "2/2");
    // Row panels are indexed by entry, so entry 8 has panel 8. RowItem counts the grid's rows,
    // which start again at 0 on the new local page, so entry 9 is RowItem(1).
    EXPECT_EQ(Panel().m_apRowPanels[8]->IsVisible(), 1);
    EXPECT_EQ(Panel().m_apRowPanels[0]->IsVisible(), 0);
    EXPECT_EQ(m_pSaleGrid->m_nItemCount, 2);
    ASSERT_NE(RowItem(1), nullptr);
    EXPECT_EQ(RowItem(1)->GetItem()->m_nItemCode, kSwordCode);
}

// Local pages of 8, then the server's pages: what the label shows and what each button press sends.
struct PagingCase {
    const char* szName;
    int nEntries;
    int32_t nPage;      // the page's own page word
    int32_t nPageCount; // and page count
    int nNextPresses;
    const char* szLabel; // after the presses
    int32_t nSentPage;   // page of the 2801 the last press sent; -1 none
};

class PlayerShopPagingTest : public PlayerShopTest, public testing::WithParamInterface<PagingCase> {};

TEST_P(PlayerShopPagingTest, LabelsAndRequests) {
    const PagingCase& c = GetParam();
    ShowShop();
    // PlayerShopNextPage takes no sale type. Its request reads this global, which is why the word
    // at byte 12 is expected to be 2.
    g_nPlayerShopSaleType = 2;
    Dispatch(PageMessage(Listings(c.nEntries, kOtherSeller), c.nPage, c.nPageCount));
    std::vector<Bytes> vSent;
    // vSent is replaced on each press, so it ends up holding what the last press sent. With 17
    // entries the first two presses step locally to 2/3 and 3/3, and the third asks the server.
    for (int i = 0; i < c.nNextPresses; ++i) {
        m_pField->PlayerShopNextPage();
        vSent = SentOf(MSG_ShopPage2801);
    }
    EXPECT_EQ(TextOf(m_pPageLabel), c.szLabel);
    if (c.nSentPage < 0) {
        EXPECT_TRUE(vSent.empty());
    } else {
        ASSERT_EQ(vSent.size(), 1u);
        EXPECT_EQ(GetMsgU32(vSent[0].data(), 12), 2u) << "the list's sale type";
        EXPECT_EQ(int32_t(GetMsgU32(vSent[0].data(), 16)), c.nSentPage);
    }
}

// 17 entries make three local pages (8 + 8 + 1) and the label counts those. 8 entries fit on one,
// so the label shows the server's page, with 0 shown as 1. Past the last local page Next asks for
// page + 1, held at the page count: 1 of 4 asks for 2, 4 of 4 for 4. The label does not move while
// no reply has arrived.
INSTANTIATE_TEST_SUITE_P(Table, PlayerShopPagingTest,
                         testing::Values(PagingCase{"seventeen_entries_show_1_of_3", 17, 1, 4, 0, "1/3", -1},
                                         PagingCase{"seventeen_entries_third_local_page", 17, 1, 4, 2, "3/3", -1},
                                         PagingCase{"past_the_last_local_page_asks_the_next", 17, 1, 4, 3, "3/3", 2},
                                         PagingCase{"at_the_last_server_page_asks_it_again", 17, 4, 4, 3, "3/3", 4},
                                         PagingCase{"eight_entries_show_the_server_page", 8, 2, 5, 0, "2/5", -1},
                                         PagingCase{"server_page_0_shows_1", 8, 0, 5, 0, "1/5", -1},
                                         PagingCase{"eight_entries_next_asks_the_next_page", 8, 2, 5, 1, "2/5", 3}),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(PlayerShopTest, PreviousAtTheFirstPageAsksForPageZeroAgain) {
    ShowShop();
    g_nPlayerShopSaleType = 1;
    Dispatch(PageMessage(Listings(17, kOtherSeller), 1, 3));
    m_pField->PlayerShopNextPage();
    m_pField->PlayerShopPrevPage();
    EXPECT_TRUE(Sent().empty()) << "a local step back";
    EXPECT_EQ(g_nPlayerShopLocalPage, 0);
    // Page 1 less one is 0, and the second press asks for 0 again instead of -1. Finding exactly
    // one message in both rounds relies on SentOf handing over just what was sent since the
    // previous read.
    for (int32_t nExpected : {0, 0}) {
        m_pField->PlayerShopPrevPage();
        const std::vector<Bytes> v = SentOf(MSG_ShopPage2801);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 16)), nExpected);
    }
}

// The second page brings a seller but no item, so its 9/9 is not taken over and paging goes on
// from the last page that had items.
TEST_F(PlayerShopTest, APageWithoutItemsKeepsThePageWords) {
    ShowShop();
    Dispatch(PageMessage(Listings(3, kOtherSeller), 3, 6));
    Dispatch(PageMessage({Listing{.nSeller = kOtherSeller, .nCode = 0}}, 9, 9));
    EXPECT_EQ(g_nPlayerShopPage, 3);
    EXPECT_EQ(g_nPlayerShopPageCount, 6);
    EXPECT_EQ(TextOf(m_pPageLabel), "3/6");
}

// Kind 30 after a full page of one other seller; 29 for own pages, mixed pages and pages with a gap.
TEST_F(PlayerShopTest, AOneSellerPageSwitchesTheGridToVisiting) {
    struct Case {
        const char* szName;
        std::vector<Listing> vListings;
        int32_t nKind;
    };
    // A full page has 48 entries. The gap sits in the middle and the odd seller in the last entry,
    // so a check that stopped early would take these pages for a one-seller shop.
    std::vector<Listing> vGap = Listings(48, kOtherSeller);
    vGap[30].nSeller = 0;
    std::vector<Listing> vMixed = Listings(48, kOtherSeller);
    vMixed[47].nSeller = 78;
    const Case aCases[] = {{"one_other_seller", Listings(48, kOtherSeller), 30},
                           {"one_empty_entry", vGap, 29},
                           {"two_sellers", vMixed, 29},
                           {"own_shop", Listings(48, kOwnId), 29},
                           {"short_page", Listings(3, kOtherSeller), 29}};
    for (const Case& c : aCases) {
        // Each case starts from 30, so a result of 29 shows that the page itself moved the grid
        // back, not that an earlier case left it there.
        m_pSaleGrid->m_nGridKind = 30;
        Dispatch(PageMessage(c.vListings, 1, 1));
        EXPECT_EQ(m_pSaleGrid->m_nGridKind, c.nKind) << c.szName;
    }
    m_pSaleGrid->m_nGridKind = 31;
    Dispatch(PageMessage(Listings(3, kOtherSeller), 1, 1));
    EXPECT_EQ(m_pSaleGrid->m_nGridKind, 31) << "only a visiting grid goes back to browsing";
}

// Storage slots run 40 to a page and 5 to a row: 87 is 2 * 40 + 1 * 5 + 2. An item is tinted when
// an own listing names both its slot and its item code.
TEST_F(PlayerShopTest, OwnListingsTintTheirRowsAndStorageItems) {
    SGridControlItem* pListed = Store(87, kSwordCode);    // page 2, column 2, row 1
    SGridControlItem* pOtherCode = Store(3, kGemCode);    // the listing names a sword
    SGridControlItem* pUnlisted = Store(159, kSwordCode); // the last storage slot
    pUnlisted->m_Sprite.m_dwColor = 0xffff0000;           // left from an earlier page
    m_pField->OpenPlayerShop(-1);
    // Slot 160 is one past the last, so no storage item may be looked up for it, yet its row is
    // still tinted as an own listing.
    std::vector<Listing> v = {Listing{.nSeller = kOwnId, .nCode = kSwordCode, .nStorageSlot = 87},
                              Listing{.nSeller = kOwnId, .nCode = kSwordCode, .nStorageSlot = 3},
                              Listing{.nSeller = kOwnId, .nCode = kSwordCode, .nStorageSlot = 160},
                              Listing{.nSeller = kOtherSeller, .nCode = kSwordCode, .nStorageSlot = 159}};
    Dispatch(PageMessage(v, 1, 1));
    EXPECT_EQ(pListed->m_Sprite.m_dwColor, 0xffff0000u);
    EXPECT_EQ(pOtherCode->m_Sprite.m_dwColor, 0xffffffffu) << "another item in that slot";
    // This item was red before the shop opened. White here means that the old tint was removed and
    // that the other seller's listing did not bring it back.
    EXPECT_EQ(pUnlisted->m_Sprite.m_dwColor, 0xffffffffu) << "another seller's slot number";
    for (int r : {0, 1, 2}) {
        EXPECT_EQ(RowItem(r)->m_Sprite.m_dwColor, 0xffff0000u) << r;
        EXPECT_EQ(Panel().m_apRowPanels[r]->m_Sprite.m_dwColor, 0x55ff0000u) << r;
    }
    EXPECT_EQ(RowItem(3)->m_Sprite.m_dwColor, 0xffffffffu);

    // Opening with the cargo window takes the tint off; the next list puts it back.
    m_pField->OpenPlayerShop(-1);
    EXPECT_EQ(pListed->m_Sprite.m_dwColor, 0xffffffffu);
    Dispatch(PageMessage(v, 1, 1));
    EXPECT_EQ(pListed->m_Sprite.m_dwColor, 0xffff0000u);
}

TEST_F(PlayerShopTest, TheFlagsSetTheToggleAndTheOpenShopCaption) {
    ShowShop();
    struct Case {
        uint16_t wType;
        int32_t nValue;
        const char* szLabel;
        int32_t nPicture;
        const char* szCaption;
    };
    // The cases build on each other, so their order matters. Each message changes its own control
    // and leaves the other alone: the third case switches the label back while the caption stays
    // at Fechar Lojinha from the second.
    for (const Case& c : {Case{MSG_PlayerShop14707, 1, "Nao quero ver meus Anuncios", 280, "Abrir Lojinha"},
                          Case{MSG_PlayerShop14706, 1, "Nao quero ver meus Anuncios", 280, "Fechar Lojinha"},
                          Case{MSG_PlayerShop14707, 0, "Quero ver meus Anuncios", 246, "Fechar Lojinha"},
                          Case{MSG_PlayerShop14706, 0, "Quero ver meus Anuncios", 246, "Abrir Lojinha"}}) {
        Bytes v = scenetest::MakeMessage(c.wType, 0, 16);
        SetMsgU32(v.data(), 12, uint32_t(c.nValue));
        EXPECT_EQ(Dispatch(v), 1);
        EXPECT_EQ(TextOf(m_pListingsLabel), c.szLabel);
        EXPECT_EQ(m_pListingsToggle->m_Sprite.m_nPicture, c.nPicture);
        // The window's own button took the layout's place.
        auto* pOpenShop = dynamic_cast<SButton*>(m_pField->m_pControlContainer->FindControl(6002211));
        ASSERT_NE(pOpenShop, nullptr);
        EXPECT_STREQ(pOpenShop->m_Sprite.m_szText, c.szCaption);
    }
}

// Hiding has to clear the table as well as the controls, since row clicks look their entry up
// there. The cargo grids return from the in-shop kind 10 to 2.
TEST_F(PlayerShopTest, HidingEmptiesTheTableAndTheRows) {
    ShowShop();
    Dispatch(PageMessage(Listings(5, kOtherSeller), 1, 1));
    ASSERT_EQ(Panel().m_apRowPanels[4]->IsVisible(), 1);
    m_pField->ShowPlayerShop(0, 0);
    EXPECT_EQ(m_pWindow->IsVisible(), 0);
    EXPECT_EQ(Panel().IsVisible(), 0);
    EXPECT_EQ(GetPlayerShopTable().m_aEntries[0].m_nSellerId, 0) << "a later row click finds no entry";
    EXPECT_EQ(Panel().m_apRowPanels[4]->IsVisible(), 0);
    EXPECT_EQ(TextOf(Panel().m_apNameTexts[4]), "");
    EXPECT_EQ(Panel().m_apIcons[4]->m_Sprite.m_nPicture, -1);
    for (SGridControl* p : m_apCargo) {
        EXPECT_EQ(p->m_nGridKind, 2);
    }
}

TEST_F(PlayerShopTest, ShowingWithOrWithoutTheCargoWindow) {
    SControl* pCargo = m_pField->m_pControlContainer->FindControl(kFieldCargoWindowId);
    m_pField->ShowPlayerShop(1, 1);
    EXPECT_EQ(m_pWindow->IsVisible(), 1);
    EXPECT_EQ(pCargo->IsVisible(), 1);
    EXPECT_EQ(m_pField->m_nPlayerShopActionTime, 100000u);
    for (SGridControl* p : m_apCargo) {
        EXPECT_EQ(p->m_nGridKind, 10);
    }
    // The cargo window is already open here, so this shows that a second argument of 0 hides it
    // and does not merely leave it unopened.
    m_pField->ShowPlayerShop(1, 0);
    EXPECT_EQ(pCargo->IsVisible(), 0);
}

void RecordRoute(const char* szHandler, int32_t nControlId);
// RecordRoute is a free function with no object to write to, so the routes land in this global,
// which the test clears before use.
std::vector<std::pair<std::string, int32_t>> g_vRoutes;
void RecordRoute(const char* szHandler, int32_t nControlId) {
    g_vRoutes.emplace_back(szHandler, nControlId);
}

TEST_F(PlayerShopTest, TheBKeyReloadsTheAllListingsTabAndNeverCloses) {
    ShowShop();
    g_vRoutes.clear();
    // The earlier probe is put back after the key presses. Otherwise later tests in the same
    // process would go on recording into g_vRoutes.
    const ControlRouteProbe pfnOld = SetControlRouteProbe(RecordRoute);
    for (int32_t nChar : {'b', 'B'}) {
        EXPECT_TRUE(m_pField->OnPlayerShopKey(nChar, 0));
    }
    EXPECT_FALSE(m_pField->OnPlayerShopKey('n', 0));
    SetControlRouteProbe(pfnOld);
    int nReached = 0;
    for (const auto& r : g_vRoutes) {
        // Other handlers may be recorded too, so entries are picked by name. Two hits from three
        // key presses fit 'b' and 'B' reaching the tab and 'n' not.
        if (r.first == "OnPlayerShopControl") {
            EXPECT_EQ(r.second, 6000063);
            ++nReached;
        }
    }
    EXPECT_EQ(nReached, 2);
    EXPECT_EQ(m_pWindow->IsVisible(), 1) << "the key never closes the shop";
}

// The layout's button gives up its id by taking 0, so looking up 6002211 yields the flat button
// built in its place. Were both to keep the id, the lookup could return the hidden one.
TEST_F(PlayerShopTest, TheBuildRetiresTheLayoutButtonsAndReshapesTheGrid) {
    EXPECT_EQ(m_pOpenShop->m_nControlId, 0) << "retired";
    EXPECT_EQ(m_pOpenShop->IsVisible(), 0);
    SControl* pFlat = m_pField->m_pControlContainer->FindControl(6002211);
    ASSERT_NE(pFlat, nullptr);
    EXPECT_NE(dynamic_cast<SFlatButton*>(pFlat), nullptr);
    EXPECT_EQ(pFlat->GetParent(), m_pWindow);
    EXPECT_EQ(m_pField->m_pControlContainer->FindControl(6000163), nullptr) << "no close button in this layout";
    // One column of eight rows matches the local pages of 8 entries.
    EXPECT_EQ(m_pSaleGrid->m_nColumns, 1);
    EXPECT_EQ(m_pSaleGrid->m_nRows, 8);
    EXPECT_EQ(m_pSaleGrid->m_nGridKind, 29);
    EXPECT_EQ(m_pWindow->GetNextSibling(), m_pField->m_pPlayerShopPanel) << "drawn and hit after the window";
}

} // namespace
} // namespace shoptest
