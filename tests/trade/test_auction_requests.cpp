// The auction house's two requests byte for byte: every kind of MSG_AuctionRequest with the window state
// it reads (filters, page, picks, system-mailbox mode), the board request and kind 30 sent through the
// first routine, the 23-character search text, and the time both routines keep for the throttle.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "field/field_frame_support.h"
#include "trade/auction_window_state.h"

namespace {

// Fixed clock value for these tests: SetUp sets it as the current time, Expected writes it at
// offset 8, and the tests look for it again in m_dwLastRequestTime. It is not zero, so a message
// sent without its time cannot match.
constexpr uint32_t kNow = 12345;

// The expected message, written by offset apart from the records.
class Expected {
public:
    // Starts from 80 zero bytes, so an offset that a case does not name is still checked: the
    // message must hold zero there. Bytes 2 and 3 stay zero to match what OneSent clears.
    Expected(uint16_t wType, uint16_t wId) : m_v(80, 0) {
        SetMsgU16(m_v.data(), 0, 80);
        SetMsgType(m_v.data(), wType);
        SetMsgId(m_v.data(), wId);
        SetMsgU32(m_v.data(), 8, kNow);
    }
    // Returns the object itself so a case can chain its fields in one expression. The cast keeps
    // the bit pattern, so -1 becomes four bytes of FF.
    Expected& I32(size_t uOffset, int32_t n) {
        SetMsgU32(m_v.data(), uOffset, uint32_t(n));
        return *this;
    }
    // Writes the low half first and the high half four bytes later. 5000000000 at offset 48 gives
    // 705032704 at 48 and 1 at 52, so an amount cut to 32 bits would fail the comparison.
    Expected& I64(size_t uOffset, int64_t n) {
        SetMsgU32(m_v.data(), uOffset, uint32_t(uint64_t(n)));
        SetMsgU32(m_v.data(), uOffset + 4, uint32_t(uint64_t(n) >> 32));
        return *this;
    }
    // The bytes must end within the 80 of the message, since the copy does not grow the vector.
    // Ten picks at 56 end before offset 66.
    Expected& Bytes(size_t uOffset, const std::vector<uint8_t>& v) {
        std::copy(v.begin(), v.end(), m_v.begin() + long(uOffset));
        return *this;
    }
    // Copies no terminator; the zero after the text comes from the constructor's fill. A
    // 23-character text at 56 ends at 78 and leaves byte 79 zero.
    Expected& Text(size_t uOffset, const char* sz) {
        std::memcpy(m_v.data() + uOffset, sz, std::strlen(sz));
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_v; }

private:
    std::vector<uint8_t> m_v;
};

// The fixture's own client id.
constexpr uint16_t kId = 321;

// A browsing window: category 3, any currency, per-unit price low to high, class CJ, page 2.
void BrowsingState(AuctionWindowState& st) {
    // In the browse case these values land at offset 16 (category), 20 (currency) and 28 (page).
    // Sort order and class mask are both 4, the number expected at 24 and at 32.
    st.m_nCategory = 3;
    st.m_nCurrencyFilter = -1;
    st.m_nSortOrder = 4;
    st.m_nClassMask = 4;
    std::strcpy(st.m_szSearchText, "Sword");
    st.m_nPage = 2;
}

// Keeps the browsing filters and changes the mode alone, so a case using it differs from its
// browsing twin by the message type: 3994 in place of 3968.
void MailboxState(AuctionWindowState& st) {
    BrowsingState(st);
    st.m_bMailboxMode = 1;
}

// The picks include slot 0 and slot 119, which go out as 1 and 120. Page 7 is set although the
// expected post has zero at offset 28, which proves that posting does not carry the page.
void TenPicksState(AuctionWindowState& st) {
    st.m_nPage = 7;
    st.m_nPickCount = 10;
    const int32_t anSlots[10] = {0, 5, 119, 30, 31, 60, 2, 89, 90, 7};
    std::copy(std::begin(anSlots), std::end(anSlots), st.m_anPickSlots);
}

// Slot 0 is the last pick on purpose: it goes out as 1, so it can be told from the zero of an
// unused byte. The three picks become 45, 13, 1, and the leftover 9 would show up as 10 at offset
// 59.
void ThreePicksState(AuctionWindowState& st) {
    st.m_nPickCount = 3;
    st.m_anPickSlots[0] = 44;
    st.m_anPickSlots[1] = 12;
    st.m_anPickSlots[2] = 0;
    // Leftovers past the count are not sent.
    st.m_anPickSlots[3] = 9;
}

// A search text longer than the field: the window's own field filled to its end, no terminator.
void LongSearchState(AuctionWindowState& st) {
    // The x bytes after the 23 letters reveal a cut in the wrong place, because the message must
    // have zero at offset 79. The currency filter is left as ResetAuctionWindowState sets it,
    // which is why the cases using this state expect -1 at offset 20.
    std::memset(st.m_szSearchText, 'x', sizeof(st.m_szSearchText));
    std::memcpy(st.m_szSearchText, "abcdefghijklmnopqrstuvw", 23);
}

// One call of SendAuctionRequest: pfnState fills the global window state first, nA to nE are
// passed as arguments, and expected is the whole message.
struct RequestCase {
    const char* szName;
    void (*pfnState)(AuctionWindowState&);
    int32_t nKind;
    int32_t nA, nB, nC;
    int64_t nD, nE;
    Expected expected;
};
// GoogleTest finds this overload by the argument's type and prints the case name on a failure in
// place of the raw bytes of the struct.
void PrintTo(const RequestCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// The arguments are chosen to show which source wins. Browsing passes 99, 98 and 97, yet offsets
// 16 to 24 hold the filters, while nD and nE still arrive at 40 and 48. The page appears at offset
// 28 for kinds 1, 2, 3 and 30 and stays zero for kinds 4 to 9, even where the state has a page.
std::vector<RequestCase> RequestCases() {
    return {
        {"BrowseTakesTheFiltersNotTheArguments", BrowsingState, 1, 99, 98, 97, 5, 6,
         Expected(3968, kId)
             .I32(12, 1)
             .I32(16, 3)
             .I32(20, -1)
             .I32(24, 4)
             .I32(28, 2)
             .I32(32, 4)
             .I64(40, 5)
             .I64(48, 6)
             .Text(56, "Sword")},
        {"BrowseInTheMailboxGoesAs3994", MailboxState, 1, 0, 0, 0, 0, 0,
         Expected(3994, kId).I32(12, 1).I32(16, 3).I32(20, -1).I32(24, 4).I32(28, 2).I32(32, 4).Text(56, "Sword")},
        {"BrowseCutsTheSearchTextTo23", LongSearchState, 1, 0, 0, 0, 0, 0,
         Expected(3968, kId).I32(12, 1).I32(20, -1).Text(56, "abcdefghijklmnopqrstuvw")},
        {"MyListingsPage", BrowsingState, 2, 11, 12, 13, 0, 0,
         Expected(3968, kId).I32(12, 2).I32(16, 11).I32(20, 12).I32(24, 13).I32(28, 2)},
        {"CollectionBoxInTheMailbox", MailboxState, 3, 0, 0, 0, 0, 0, Expected(3994, kId).I32(12, 3).I32(28, 2)},
        {"PostTenItemsSendsEachSlotPlusOne", TenPicksState, 4, 0, 2, 1, 1000, 5000000000LL,
         Expected(3968, kId)
             .I32(12, 4)
             .I32(16, 0)
             .I32(20, 2)
             .I32(24, 1)
             .I64(40, 1000)
             .I64(48, 5000000000LL)
             .Bytes(56, {1, 6, 120, 31, 32, 61, 3, 90, 91, 8})},
        {"PostThreeItemsWithoutBuyNow", ThreePicksState, 4, 44, 0, 2, 250, 0,
         Expected(3968, kId).I32(12, 4).I32(16, 44).I32(24, 2).I64(40, 250).Bytes(56, {45, 13, 1})},
        {"BidCarriesA64BitAmount", BrowsingState, 5, 1001, 1, 0, 9876543210LL, 0,
         Expected(3968, kId).I32(12, 5).I32(16, 1001).I32(20, 1).I64(40, 9876543210LL)},
        {"BuyNow", BrowsingState, 6, 1002, 2, 0, 5000, 0,
         Expected(3968, kId).I32(12, 6).I32(16, 1002).I32(20, 2).I64(40, 5000)},
        {"RemoveInTheMailbox", MailboxState, 7, 1003, 0, 0, 0, 0, Expected(3994, kId).I32(12, 7).I32(16, 1003)},
        {"CollectAll", BrowsingState, 8, 0, 0, 0, 0, 0, Expected(3968, kId).I32(12, 8)},
        {"ItemsOfAListing", BrowsingState, 9, 1004, 0, 0, 0, 0, Expected(3968, kId).I32(12, 9).I32(16, 1004)},
        {"BoardThroughTheFirstRoutineIsAlways3972", MailboxState, 30, 5, 5, 5, 5, 5,
         Expected(3972, kId).I32(12, 30).I32(20, -1).I32(28, 2).Text(56, "Sword")},
        {"BoardOwnRequests",
         [](AuctionWindowState& st) {
             // The own-requests flag turns kind 30 into 31 in the message. The 3 at offset 16 is
             // the board sort and not category 3: the previous case has the same category and
             // expects zero there.
             BrowsingState(st);
             st.m_bOwnRequestsOnly = 1;
             st.m_nBoardSort = 3;
         },
         30, 0, 0, 0, 0, 0, Expected(3972, kId).I32(12, 31).I32(16, 3).I32(20, -1).I32(28, 2).Text(56, "Sword")},
        {"BoardCutsTheSearchTextTo23", LongSearchState, 30, 0, 0, 0, 0, 0,
         Expected(3972, kId).I32(12, 30).I32(20, -1).Text(56, "abcdefghijklmnopqrstuvw")},
    };
}

// The window state is global, so it is reset on both sides of a test; otherwise one case's filters
// or picks would leak into the next message.
class AuctionRequestTest : public fieldtest::FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        ResetAuctionWindowState();
        SetNow(kNow);
    }
    void TearDown() override {
        ResetAuctionWindowState();
        FieldFrameTest::TearDown();
    }
    // The one message sent, with the key index and check byte (the socket's) left out.
    std::vector<uint8_t> OneSent() {
        // A count other than one is reported and gives an empty vector, so the caller's comparison
        // fails without indexing a message that is not there. EXPECT is used because ASSERT cannot
        // leave a function that returns a value.
        std::vector<std::vector<uint8_t>> v = Sent();
        EXPECT_EQ(v.size(), 1u);
        if (v.size() != 1u) {
            return {};
        }
        v[0][2] = v[0][3] = 0;
        return v[0];
    }
};

class AuctionRequestKinds : public AuctionRequestTest, public testing::WithParamInterface<RequestCase> {};

TEST_P(AuctionRequestKinds, GoesOutByteForByte) {
    const RequestCase& c = GetParam();
    // The state has to be filled before the call, since the routine reads its filters, page, picks
    // and mode while building the message.
    c.pfnState(g_AuctionWindowState);
    m_pScene->SendAuctionRequest(c.nKind, c.nA, c.nB, c.nC, c.nD, c.nE);
    EXPECT_EQ(OneSent(), c.expected.Get());
    EXPECT_EQ(g_AuctionWindowState.m_dwLastRequestTime, kNow);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, AuctionRequestKinds, testing::ValuesIn(RequestCases()),
                         [](const auto& info) { return std::string(info.param.szName); });

// One call of SendAuctionBoardRequest. Unlike in RequestCase, nD is 32 bits wide and nE alone is
// 64. szText may be null or empty, and both leave the text field zero.
struct BoardCase {
    const char* szName;
    int32_t nKind;
    int32_t nA, nB, nC, nD;
    int64_t nE;
    const char* szText;
    Expected expected;
};
void PrintTo(const BoardCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Here the arguments themselves reach the message: nA to nD at offsets 16, 20, 24 and 28, nE at 40
// and the text at 56. The 30-character search stops after w, its 23rd letter.
std::vector<BoardCase> BoardCases() {
    return {
        {"PageWithAThirtyCharacterSearch", 30, 1, -1, 0, 4, 0, "abcdefghijklmnopqrstuvwxyz1234",
         Expected(3972, kId).I32(12, 30).I32(16, 1).I32(20, -1).I32(28, 4).Text(56, "abcdefghijklmnopqrstuvw")},
        {"PostAnItemRequest", 32, 1500, 1, 2, 20, 250, nullptr,
         Expected(3972, kId).I32(12, 32).I32(16, 1500).I32(20, 1).I32(24, 2).I32(28, 20).I64(40, 250)},
        {"SellToARequest", 33, 2001, 119, 3, 0, 0, nullptr,
         Expected(3972, kId).I32(12, 33).I32(16, 2001).I32(20, 119).I32(24, 3)},
        {"PriceHistory", 35, 1500, 0, 0, 0, 0, nullptr, Expected(3972, kId).I32(12, 35).I32(16, 1500)},
        {"PostAGearRequestWithA64BitCeiling", 37, 4, 2, 1, 15, 7000000000LL, nullptr,
         Expected(3972, kId).I32(12, 37).I32(16, 4).I32(20, 2).I32(24, 1).I32(28, 15).I64(40, 7000000000LL)},
        {"OfferToAGearRequest", 38, 2001, 0, 1, 0, 80000, nullptr,
         Expected(3972, kId).I32(12, 38).I32(16, 2001).I32(24, 1).I64(40, 80000)},
        {"AgreeToAnOffer", 40, 3001, 1, 0, 0, 79000, nullptr,
         Expected(3972, kId).I32(12, 40).I32(16, 3001).I32(20, 1).I64(40, 79000)},
        {"WithdrawAnOffer", 42, 3002, 0, 0, 0, 0, "", Expected(3972, kId).I32(12, 42).I32(16, 3002)},
    };
}

class AuctionBoardRequests : public AuctionRequestTest, public testing::WithParamInterface<BoardCase> {};

TEST_P(AuctionBoardRequests, GoOutByteForByte) {
    const BoardCase& c = GetParam();
    // The mailbox mode is the first request's only.
    g_AuctionWindowState.m_bMailboxMode = 1;
    m_pScene->SendAuctionBoardRequest(c.nKind, c.nA, c.nB, c.nC, c.nD, c.nE, c.szText);
    EXPECT_EQ(OneSent(), c.expected.Get());
    EXPECT_EQ(g_AuctionWindowState.m_dwLastRequestTime, kNow);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AuctionBoardRequests, testing::ValuesIn(BoardCases()),
                         [](const auto& info) { return std::string(info.param.szName); });

// Sends through the two routines in turn and checks that both write the same time field. The last
// step sends kind 30 through the first routine: it goes out as 3972 and moves the time on like the
// others.
TEST_F(AuctionRequestTest, BothRoutinesShareTheTimeOfTheLastRequest) {
    m_pScene->SendAuctionRequest(2);
    EXPECT_EQ(g_AuctionWindowState.m_dwLastRequestTime, kNow);
    SetNow(kNow + 390);
    m_pScene->SendAuctionBoardRequest(36, 0, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(g_AuctionWindowState.m_dwLastRequestTime, kNow + 390);
    SetNow(kNow + 800);
    m_pScene->SendAuctionRequest(30);
    EXPECT_EQ(g_AuctionWindowState.m_dwLastRequestTime, kNow + 800);
    EXPECT_EQ(SentTypes(), (std::vector<uint16_t>{3968, 3972, 3972}));
}

} // namespace
