// The auction house's amounts, times, texts, listing fields, the switches of the last pages and the
// screen scaling, over tables of their cases; and its notice in the scene's message panel.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "field/field_frame_support.h"
#include "render/render_device.h"
#include "rules/item_defs.h"
#include "rules/screen_projection.h"
#include "rules/small_rules.h"
#include "rules/string_table.h"
#include "trade/auction_texts.h"
#include "trade/auction_window_state.h"
#include "ui/s_message_box.h"
#include "ui/s_text.h"

namespace {

// Checks the auction house's helpers against tables of cases. In the parameterised suites a case
// struct, its table and one TEST_P body belong together, and the body runs once for each row, so a
// new case needs just a new row. The switch tests write the last list or board flags into
// g_AuctionWindowState and read them back through the query functions. Item names, string entries,
// scaling globals and window state outlive a test, so the tests that change them put them back or
// clear them at their end.
struct ParseCase {
    const char* szText;
    int64_t nValue;
    bool bOk;
};

// The limit counts digits, not size: ten digits pass, while eleven zeros fail although their value
// is 0. Commas and spaces may stand anywhere, but a tab, sign or point fails the whole text, and
// so does a text without a digit.
const ParseCase kParseCases[] = {
    {"1,000 000", 1000000, true},
    {"0", 0, true},
    {" 42 ", 42, true},
    {",,7,", 7, true},
    {"9,999,999,999", 9999999999LL, true},
    {"0000000001", 1, true},
    {"99999999999", 0, false},
    {"00000000000", 0, false},
    {"12a", 0, false},
    {"-5", 0, false},
    {"1.5", 0, false},
    {"1\t2", 0, false},
    {"", 0, false},
    {" , ,", 0, false},
    {nullptr, 0, false},
};

class AuctionParse : public testing::TestWithParam<ParseCase> {};

TEST_P(AuctionParse, ReadsDigitsCommasAndBlanksOnly) {
    const ParseCase& c = GetParam();
    // The flag starts as the opposite of the expected result, so a parser that never writes it
    // fails the test. A refused text must also give the value 0.
    bool bOk = !c.bOk;
    EXPECT_EQ(ParseAuctionAmount(c.szText, bOk), c.nValue);
    EXPECT_EQ(bOk, c.bOk);
}

INSTANTIATE_TEST_SUITE_P(Texts, AuctionParse, testing::ValuesIn(kParseCases));

struct FormatCase {
    int64_t nAmount;
    int64_t nQuantity; // 0: FormatAuctionAmount alone
    const char* szText;
};

// A quantity of 1 or less gives the whole amount without decimals; a larger one gives two
// decimals, cut and not rounded: 7 / 1000 is 0.007 and shows as 0.00. INT64_MIN is listed because
// its positive counterpart does not fit in int64_t. 92233720368547759 is the smallest amount whose
// hundredfold passes INT64_MAX, so computing cents by multiplying first would overflow there.
const FormatCase kFormatCases[] = {
    {-1234567, 0, "-1,234,567"},
    {999, 0, "999"},
    {1000, 0, "1,000"},
    {0, 0, "0"},
    {INT64_MIN, 0, "-9,223,372,036,854,775,808"},
    {1000, 3, "333.33"},
    {10, 4, "2.50"},
    {5, 1, "5"},
    {5, -2, "5"},
    {1, 3, "0.33"},
    {123456789, 2, "61,728,394.50"},
    {7, 100, "0.07"},
    {7, 1000, "0.00"},
    // Negative amounts carry one sign; amounts past 9.2e16 do not wrap.
    {-10, 4, "-2.50"},
    {-1, 3, "-0.33"},
    {-1000, 3, "-333.33"},
    {92233720368547759, 2, "46,116,860,184,273,879.50"},
    {INT64_MAX, 2, "4,611,686,018,427,387,903.50"},
    {INT64_MIN, 2, "-4,611,686,018,427,387,904.00"},
    {INT64_MIN, INT64_MAX, "-1.00"},
    {INT64_MAX, INT64_MAX, "1.00"},
};

class AuctionFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(AuctionFormat, GroupsAndDividesPerUnit) {
    const FormatCase& c = GetParam();
    const AuctionText text =
        c.nQuantity == 0 ? FormatAuctionAmount(c.nAmount) : FormatAuctionUnitPrice(c.nAmount, c.nQuantity);
    EXPECT_STREQ(text.m_sz, c.szText);
}

INSTANTIATE_TEST_SUITE_P(Amounts, AuctionFormat, testing::ValuesIn(kFormatCases));

TEST(AuctionTimeLeft, RoundsUpToWholeMinutes) {
    // A started minute counts as a full one: 61 seconds give 0:02, and 3601 seconds are 61
    // minutes, so 1:01. Hours do not wrap at a day: 359999 seconds round up to 6000 minutes, shown
    // as 100:00.
    const std::pair<int32_t, const char*> cases[] = {{3601, "1:01"}, {0, "0:00"},      {1, "0:01"},       {60, "0:01"},
                                                     {61, "0:02"},   {86400, "24:00"}, {359999, "100:00"}};
    for (const auto& [nSeconds, szText] : cases) {
        EXPECT_STREQ(FormatAuctionTimeLeft(nSeconds).m_sz, szText) << nSeconds;
    }
}

struct PickCase {
    const char* szText;
    int32_t nIndex;
    size_t uSize;
    const char* szField;
};

// An index below zero picks the first field and one past the last gives an empty text. Empty
// fields still count, so "c" in "a||c" has index 2. The size includes the terminator: size 4
// leaves room for "Nam", and size 1 for the terminator alone.
const PickCase kPickCases[] = {
    {"Name|Class|Price", 2, 32, "Price"},
    {"Name|Class|Price", 5, 32, ""},
    {"Name|Class|Price", 0, 4, "Nam"},
    {"Name|Class|Price", 1, 32, "Class"},
    {"Name|Class|Price", -1, 32, "Name"},
    {"a||c", 1, 32, ""},
    {"a||c", 2, 32, "c"},
    {"trailing|", 1, 32, ""},
    {"", 0, 32, ""},
    {nullptr, 0, 32, ""},
    {"Name", 0, 1, ""},
};

class AuctionPickField : public testing::TestWithParam<PickCase> {};

TEST_P(AuctionPickField, CopiesOneFieldCutToTheBuffer) {
    const PickCase& c = GetParam();
    char szOut[40];
    // The filler makes a stray write visible at szOut[uSize]. The largest size in the table is 32,
    // so that index stays inside the 40 bytes.
    std::memset(szOut, '#', sizeof(szOut));
    PickTextField(c.szText, c.nIndex, szOut, c.uSize);
    EXPECT_STREQ(szOut, c.szField);
    EXPECT_EQ(szOut[c.uSize], '#') << "written past the buffer's size";
}

INSTANTIATE_TEST_SUITE_P(Fields, AuctionPickField, testing::ValuesIn(kPickCases));

// With size 0 there is no room even for the terminator, so the function must not write at all.
TEST(AuctionPickField, AZeroSizeBufferIsLeftAlone) {
    char c = '#';
    PickTextField("Name", 0, &c, 0);
    EXPECT_EQ(c, '#');
}

TEST(AuctionCurrencyNames, EachCurrencyKeepsItsOwnBuffer) {
    // The three pointers are held together on purpose: with one shared buffer, the later calls
    // would overwrite the earlier names before they are compared.
    const char* szGold = GetAuctionCurrencyName(0);
    const char* szCash = GetAuctionCurrencyName(1);
    const char* szHonor = GetAuctionCurrencyName(2);
    EXPECT_STREQ(szGold, "Gold");
    EXPECT_STREQ(szCash, "Cash");
    EXPECT_STREQ(szHonor, "Honor");
    EXPECT_STREQ(GetAuctionCurrencyName(-1), "Gold");
    EXPECT_EQ(GetAuctionCurrencyName(-1), szGold) << "an index outside 0-2 writes the first buffer";
    // Index 3 has no name, and the empty result lands in the first buffer. That is why szGold,
    // which still points there, reads empty in the next check while szCash is untouched.
    EXPECT_STREQ(GetAuctionCurrencyName(3), "");
    EXPECT_STREQ(szGold, "") << "and so overwrites Gold's";
    EXPECT_STREQ(szCash, "Cash");
    // One string table entry holds all three names split by '|', in the order of the currency
    // index.
    SetStringTableEntry(2556, "Ouro|Dinheiro|Honra");
    EXPECT_STREQ(GetAuctionCurrencyName(1), "Dinheiro");
    SetStringTableEntry(2556, "");
}

TEST(AuctionTextMatch, ComparesBytesWithoutCase) {
    struct {
        const char* szHaystack;
        const char* szNeedle;
        // A null needle behaves like an empty one and is found, while a null haystack does not
        // contain "a". In "aab" the search for "ab" fails at the first 'a' and must start again
        // just one byte further on.
        bool bFound;
    } const cases[] = {
        {"Dragon Sword", "sword", true},
        {"Dragon Sword", "DRAGON S", true},
        {"Dragon", "dragons", false},
        {"abc", "", true},
        {"", "", true},
        {"", "a", false},
        {"aab", "ab", true},
        {nullptr, "a", false},
        {"abc", nullptr, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContainsTextNoCase(c.szHaystack, c.szNeedle), c.bFound)
            << (c.szHaystack ? c.szHaystack : "null") << " / " << (c.szNeedle ? c.szNeedle : "null");
    }
}

// Builds a listing of item 7 from its packed flags and first two effect pairs. The flags hold the
// item count from bit 8, the quantity from bit 16 and the class mask in the top four bits, as the
// cases below show.
AuctionListing Listing(uint32_t dwFlags, ItemEffectPair first = {}, ItemEffectPair second = {}) {
    AuctionListing r{};
    r.m_Item.m_nItemCode = 7;
    r.m_Item.m_aEffects[0] = first;
    r.m_Item.m_aEffects[1] = second;
    r.m_dwFlags = dwFlags;
    return r;
}

TEST(AuctionListingFields, ItemCountClassMaskAndQuantity) {
    struct {
        const char* szName;
        AuctionListing listing;
        int32_t nItems, nClassMask, nQuantity;
    } const cases[] = {
        {"Plain", Listing(0), 1, 0, 1},
        {"ThreeItems", Listing(3u << 8), 3, 0, 1},
        {"QuantityInFlags", Listing(250u << 16, {61, 9}), 1, 0, 250},
        {"StackOfTheItem", Listing(0, {61, 9}), 1, 0, 9},
        {"StackNotFirstPair", Listing(0, {2, 1}, {61, 4}), 1, 0, 4},
        {"ZeroStackSkipped", Listing(0, {61, 0}, {61, 6}), 1, 0, 6},
        {"ClassRG", Listing(8u << 28 | 7u), 1, 8, 1},
        {"AllFields", Listing(0xF0000000u | 0xFFFu << 16 | 15u << 8), 15, 15, 4095},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetListingItemCount(c.listing), c.nItems) << c.szName;
        EXPECT_EQ(GetListingClassMask(c.listing), c.nClassMask) << c.szName;
        EXPECT_EQ(GetListingQuantity(c.listing), c.nQuantity) << c.szName;
    }
}

TEST(AuctionListingName, ShowsTheCountOfAMultiItemListing) {
    ItemDef& rDef = GetItemDef(7);
    char szSaved[sizeof(rDef.m_szName)];
    std::memcpy(szSaved, rDef.m_szName, sizeof(szSaved));
    std::strcpy(rDef.m_szName, "Short Bow");
    EXPECT_STREQ(FormatListingName(Listing(0)).m_sz, "Short Bow");
    EXPECT_STREQ(FormatListingName(Listing(4u << 8)).m_sz, "Short Bow (4 items)");
    // The arguments are passed as name, then count. A text that expects the number first would
    // read them with the wrong types, so it is refused and the default is used.
    SetStringTableEntry(2609, "%d x %s");
    EXPECT_STREQ(FormatListingName(Listing(4u << 8)).m_sz, "Short Bow (4 items)") << "a text of other conversions";
    SetStringTableEntry(2609, "%s [%d]");
    EXPECT_STREQ(FormatListingName(Listing(4u << 8)).m_sz, "Short Bow [4]");
    SetStringTableEntry(2609, "");
    std::memcpy(rDef.m_szName, szSaved, sizeof(szSaved));
}

// Resets the window state on both sides of a test, since the flags live in a global that later
// tests would otherwise inherit.
class AuctionSwitches : public testing::Test {
protected:
    void SetUp() override { ResetAuctionWindowState(); }
    void TearDown() override { ResetAuctionWindowState(); }
    static void ListFlags(uint32_t dwFlags) {
        g_AuctionWindowState.m_LastList.m_dwFlags = dwFlags;
        // The flags count only with this mark set, so a test that leaves it out checks the state
        // before the first reply.
        g_AuctionWindowState.m_bLastListValid = 1;
    }
    static void BoardFlags(uint32_t dwFlags) {
        g_AuctionWindowState.m_LastBoard.m_dwFlags = dwFlags;
        g_AuctionWindowState.m_bLastBoardValid = 1;
    }
};

// Bits 0 to 2 stand for currencies 0 to 2, and other bits are ignored, so 0x100 is treated like no
// currency at all. Without a list, or with none of the three bits set, all three are allowed. The
// default is the lowest allowed currency: 0x6 gives 1.
TEST_F(AuctionSwitches, ListCurrencies) {
    struct {
        bool bReceived;
        uint32_t dwFlags;
        uint32_t uMask;
        int32_t nDefault;
        bool bSingle;
    } const cases[] = {
        {false, 0x4u, 7, 0, false}, {true, 0u, 7, 0, false},   {true, 0x100u, 7, 0, false},
        {true, 0x4u, 4, 2, true},   {true, 0x6u, 6, 1, false}, {true, 0x2u | 0xFFF8u, 2, 1, true},
        {true, 0x5u, 5, 0, false},
    };
    for (const auto& c : cases) {
        ResetAuctionWindowState();
        g_AuctionWindowState.m_LastList.m_dwFlags = c.dwFlags;
        g_AuctionWindowState.m_bLastListValid = c.bReceived ? 1 : 0;
        EXPECT_EQ(GetListCurrencyMask(), c.uMask) << c.dwFlags;
        EXPECT_EQ(GetDefaultListCurrency(), c.nDefault) << c.dwFlags;
        EXPECT_EQ(HasSingleListCurrency(), c.bSingle) << c.dwFlags;
    }
}

// Same bits as for the list, but the fallback is mask 2, currency 1 alone. Flags 0x7 give that
// mask while no page is marked as received, and 7 once one is.
TEST_F(AuctionSwitches, BoardCurrenciesAreCashOnlyUntilAPageSaysOtherwise) {
    struct {
        bool bReceived;
        uint32_t dwFlags;
        uint32_t uMask;
        int32_t nDefault;
        bool bSingle;
    } const cases[] = {
        {false, 0x7u, 2, 1, true}, {true, 0u, 2, 1, true},    {true, 0x100u, 2, 1, true}, {true, 0x1u, 1, 0, true},
        {true, 0x4u, 4, 2, true},  {true, 0x6u, 6, 1, false}, {true, 0x7u, 7, 0, false},
    };
    for (const auto& c : cases) {
        ResetAuctionWindowState();
        g_AuctionWindowState.m_LastBoard.m_dwFlags = c.dwFlags;
        g_AuctionWindowState.m_bLastBoardValid = c.bReceived ? 1 : 0;
        EXPECT_EQ(GetBoardCurrencyMask(), c.uMask) << c.dwFlags;
        EXPECT_EQ(GetDefaultBoardCurrency(), c.nDefault) << c.dwFlags;
        EXPECT_EQ(HasSingleBoardCurrency(), c.bSingle) << c.dwFlags;
    }
}

TEST_F(AuctionSwitches, CategoriesCloseByTheirBitOnceAListCame) {
    const uint32_t dwClosed = AuctionCategoryClosedBit(6) | AuctionCategoryClosedBit(1);
    g_AuctionWindowState.m_LastList.m_dwFlags = dwClosed;
    EXPECT_TRUE(IsAuctionCategoryOpen(6)) << "no list received yet";
    // The low eight bits are set as well, to show that they do not close a category: 2 and 7 stay
    // open.
    ListFlags(dwClosed | 0xFFu);
    EXPECT_FALSE(IsAuctionCategoryOpen(6));
    EXPECT_FALSE(IsAuctionCategoryOpen(1));
    EXPECT_TRUE(IsAuctionCategoryOpen(2));
    EXPECT_TRUE(IsAuctionCategoryOpen(7));
    ListFlags(0xFFFFFFFFu);
    EXPECT_TRUE(IsAuctionCategoryOpen(0)) << "All never closes";
    EXPECT_FALSE(IsAuctionCategoryOpen(5));
    EXPECT_TRUE(IsAuctionCategoryOpen(40)) << "no bit names it";
}

TEST_F(AuctionSwitches, AskableItemsFollowTheirTable) {
    AuctionWindowState& st = g_AuctionWindowState;
    // With each bit set, the refusals of 0, -3 and 10016 below can come just from the range check
    // and not from a clear bit.
    std::memset(st.m_abyItemTable, 0xFF, sizeof(st.m_abyItemTable));
    EXPECT_FALSE(IsAskableItem(5)) << "not loaded";
    st.m_bItemTableLoaded = 1;
    EXPECT_TRUE(IsAskableItem(5));
    EXPECT_TRUE(IsAskableItem(10015));
    EXPECT_FALSE(IsAskableItem(10016));
    EXPECT_FALSE(IsAskableItem(0));
    EXPECT_FALSE(IsAskableItem(-3));
    EXPECT_FALSE(IsAskableGearItem(5)) << "the gear table is its own";
    std::memset(st.m_abyGearTable, 0, sizeof(st.m_abyGearTable));
    // The table has one bit per item: 1500 is bit 4 of byte 187. Its neighbours 1499 and 1501
    // share that byte, so a wrong bit order would show.
    st.m_abyGearTable[1500 / 8] = uint8_t(1u << (1500 % 8));
    st.m_bGearTableLoaded = 1;
    EXPECT_TRUE(IsAskableGearItem(1500));
    EXPECT_FALSE(IsAskableGearItem(1501));
    EXPECT_FALSE(IsAskableGearItem(1499));
}

TEST(AuctionScaling, DesignUnitsToTheBackBuffer) {
    RenderDevice* pSaved = g_pRenderDevice;
    const float fSavedWidth = g_fDesignWidth;
    const float fSavedHeight = g_fDesignHeight;
    g_pRenderDevice = nullptr;
    EXPECT_FLOAT_EQ(ScaleAuctionX(560.0f), 560.0f);
    {
        RenderDevice device(1280, 960, 32, 0);
        g_pRenderDevice = &device;
        g_fDesignWidth = 1024.0f;
        g_fDesignHeight = 768.0f;
        // 560 x 1280 / 1024 = 700, and 432 x 960 / 768 = 540.
        EXPECT_FLOAT_EQ(ScaleAuctionX(560.0f), 700.0f);
        EXPECT_FLOAT_EQ(ScaleAuctionY(432.0f), 540.0f);
        // Changing the design height alone must move just the Y scale: 30 x 960 / 600 = 48, while
        // X stays at 30 x 1.25 = 37.5.
        g_fDesignHeight = 600.0f;
        EXPECT_FLOAT_EQ(ScaleAuctionY(30.0f), 48.0f);
        EXPECT_FLOAT_EQ(ScaleAuctionX(30.0f), 37.5f);
    }
    // The device was local to the block above, so the global pointer must be replaced before other
    // code uses it.
    g_pRenderDevice = pSaved;
    g_fDesignWidth = fSavedWidth;
    g_fDesignHeight = fSavedHeight;
}

class AuctionNotice : public fieldtest::FieldFrameTest {};

TEST_F(AuctionNotice, ShowsTheTextForThreeSecondsWithItsSound) {
    SMessagePanel* pPanel = m_pScene->GetMessagePanel();
    ASSERT_NE(pPanel, nullptr);
    pPanel->Show(0, 0);
    SetNow(5000);
    char szText[32] = "Bid placed";
    m_pScene->ShowAuctionNotice(szText);
    // The caller's buffer changes after the call, so the check below passes only if the panel kept
    // its own copy of the text.
    szText[0] = 'X';
    EXPECT_EQ(pPanel->m_dwDuration, 3000u);
    EXPECT_NE(pPanel->m_bVisible, 0);
    EXPECT_STREQ(pPanel->m_pTextLine->GetText(), "Bid placed");
    m_pScene->ShowAuctionNotice(nullptr);
    EXPECT_STREQ(pPanel->m_pTextLine->GetText(), "");
}

} // namespace
