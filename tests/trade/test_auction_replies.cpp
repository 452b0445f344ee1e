// The auction house's replies through the field's dispatcher: each taken at its exact size only, one size
// less or more consumed with one log line and no change to the window; the receivers' own check; the
// askable tables of 3975; and the replies' 16-byte names read with their terminator.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "field/field_frame_support.h"
#include "fieldinput/field_dispatch.h"
#include "sampledata/sample_auction_messages.h"
#include "trade/auction_amounts.h"
#include "trade/auction_window.h"
#include "trade/auction_window_state.h"

namespace {

using Step = FieldDispatchStep;

// RecordStep is a plain function with no fixture to reach, so it finds the running test's vector
// through this pointer. SetUp points it at m_vSteps before installing the probe.
std::vector<Step>* g_pSteps = nullptr;
void RecordStep(uint16_t, FieldDispatchStep eStep, int32_t) {
    g_pSteps->push_back(eStep);
}

// uExact is the one size the dispatcher hands on to the handler. pfnBuild is a plain function
// pointer, so the lambdas in the table must not capture anything.
struct ReplyCase {
    const char* szName;
    uint16_t wType;
    size_t uExact;
    sampledata::Bytes (*pfnBuild)();
};
// GoogleTest finds PrintTo by argument type and prints the case's name on a failure instead of the
// struct's raw bytes.
void PrintTo(const ReplyCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Replies that would change the window's state at their size, so a refused size shows.
const ReplyCase kReplyCases[] = {
    {"List", 3969, 680, [] { return sampledata::BuildAuctionListMessage(1, 0, 3, 8); }},
    {"Result", 3970, 56, [] { return sampledata::BuildAuctionResultMessage(5, 0); }},
    {"Items", 3971, 100, [] { return sampledata::BuildAuctionItemsMessage(1003, 3); }},
    {"Board", 3973, 552, [] { return sampledata::BuildAuctionBoardMessage(30, 0, 8, 0x1u); }},
    {"PriceHistory", 3974, 456, [] { return sampledata::BuildAuctionPriceHistoryMessage(1500); }},
    {"AskableTable", 3975, 1268, [] { return sampledata::BuildAuctionAskableMessage(false, 10016, 0xFF); }},
    {"Offers", 3976, 320, [] { return sampledata::BuildAuctionOffersMessage(2001, 5); }},
    {"Open", 3995, 16, [] { return sampledata::BuildAuctionOpenMessage(); }},
};

class AuctionReplyTest : public fieldtest::FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        ResetAuctionWindowState();
        g_pSteps = &m_vSteps;
        SetFieldDispatchProbe(RecordStep);
    }
    void TearDown() override {
        // The probe goes first: RecordStep uses g_pSteps without a null check, so a message
        // dispatched between these two lines in the other order would write through null.
        SetFieldDispatchProbe(nullptr);
        g_pSteps = nullptr;
        ResetAuctionWindowState();
        g_AuctionWindowControls.Reset();
        FieldFrameTest::TearDown();
    }
    // The message with its size field saying uSize; the buffer holds every byte of either size.
    int Dispatch(sampledata::Bytes v, size_t uSize) {
        // The buffer outgrows both the built message and the claimed size. With 680 bytes built
        // and 681 claimed it becomes 689, so a receiver reading a whole record from a message that
        // claims to be short still reads memory the test owns.
        v.resize(std::max(v.size(), uSize) + 8, 0);
        // Only the 16-bit size at offset 0 is replaced; the content stays as built, so a refusal
        // can come from the size alone.
        SetMsgU16(v.data(), 0, uint16_t(uSize));
        // Steps of an earlier dispatch are dropped, so the vector describes this message only.
        m_vSteps.clear();
        return m_pScene->OnPacketEvent(0, v.data());
    }
    // A copy of the whole state, padding included, lets a test notice a change in any field
    // without naming it. A write that stores the value already there is not seen.
    static std::vector<uint8_t> StateBytes() {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&g_AuctionWindowState);
        return std::vector<uint8_t>(p, p + sizeof(g_AuctionWindowState));
    }
    // The search resumes one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa". strPart must not be empty, as an empty text matches at every position.
    static size_t Count(const std::string& strText, const std::string& strPart) {
        size_t n = 0;
        for (size_t u = strText.find(strPart); u != std::string::npos; u = strText.find(strPart, u + 1)) {
            ++n;
        }
        return n;
    }

    std::vector<Step> m_vSteps;
};

class AuctionReplySizes : public AuctionReplyTest, public testing::WithParamInterface<ReplyCase> {};

// The refused sizes run before the exact one, because the accepted message changes the very state
// the loop compares.
TEST_P(AuctionReplySizes, OneByteLessOrMoreChangesNothingAndWritesOneLine) {
    const ReplyCase& c = GetParam();
    for (const size_t uSize : {c.uExact - 1, c.uExact + 1}) {
        const std::vector<uint8_t> vBefore = StateBytes();
        const std::string strLine = "Wrong size message " + std::to_string(c.wType) + ": " + std::to_string(uSize) +
                                    " bytes, needs exactly " + std::to_string(c.uExact);
        // The log may already hold the same line, so the test counts before and after and expects
        // a difference of one.
        const size_t uLinesBefore = Count(Log(), strLine);
        EXPECT_EQ(Dispatch(c.pfnBuild(), uSize), 1) << uSize << " bytes are consumed";
        // Comparing the whole vector also shows that no Handler step followed the refusal.
        EXPECT_EQ(m_vSteps, std::vector<Step>{Step::SizeRefused}) << uSize;
        EXPECT_EQ(StateBytes(), vBefore) << uSize << " bytes changed the window";
        EXPECT_EQ(Count(Log(), strLine) - uLinesBefore, 1u) << uSize;
    }
    // The same content at its exact size reaches the handler, which ties the refusals above to the
    // size and not to the content.
    EXPECT_EQ(Dispatch(c.pfnBuild(), c.uExact), 1);
    EXPECT_EQ(m_vSteps, std::vector<Step>{Step::Handler});
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replies, AuctionReplySizes, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(AuctionReplyTest, AtItsSizeTheBoardPageAndTheTableReachTheWindow) {
    m_pScene->BuildAuctionWindow(); // a board page is taken only while the auction's windows exist
    EXPECT_EQ(GetBoardCurrencyMask(), 2u) << "Cash only before any board page";
    EXPECT_FALSE(IsAskableItem(1500));
    Dispatch(sampledata::BuildAuctionBoardMessage(30, 0, 8, 0x5u), 552);
    EXPECT_EQ(GetBoardCurrencyMask(), 5u);
    // Index 7 is the eighth row, so this checks the far end of the page and not just its header.
    EXPECT_EQ(g_AuctionWindowState.m_LastBoard.m_aRows[7].m_nRequestId, 2008);
    Dispatch(sampledata::BuildAuctionAskableMessage(false, 10016, 0xFF), 1268);
    EXPECT_TRUE(IsAskableItem(1500));
    EXPECT_FALSE(IsAskableGearItem(1500)) << "the gear table has not come";
}

// Called without the dispatcher (another route to a receiver), a wrong size is still refused.
TEST_F(AuctionReplyTest, TheReceiversCheckTheSizeThemselves) {
    sampledata::Bytes v = sampledata::BuildAuctionAskableMessage(true, 16, 0xFF);
    // Only the claimed size drops to 1267; the buffer keeps its built length. The receiver has to
    // judge by the size field.
    SetMsgU16(v.data(), 0, 1267);
    EXPECT_EQ(m_pScene->OnReceiveAuctionReply3975(v.data()), 1);
    EXPECT_EQ(g_AuctionWindowState.m_bGearTableLoaded, 0);
    sampledata::Bytes vBoard = sampledata::BuildAuctionBoardMessage(30, 0, 1, 0x1u);
    // The buffer is made longer than the 553 bytes claimed next, so the claim never exceeds the
    // memory behind it.
    vBoard.resize(600);
    SetMsgU16(vBoard.data(), 0, 553);
    EXPECT_EQ(m_pScene->OnReceiveAuctionReply3973(vBoard.data()), 1);
    EXPECT_EQ(g_AuctionWindowState.m_bLastBoardValid, 0);
    EXPECT_EQ(Count(Log(), "Wrong size message 3975: 1267 bytes"), 1u);
    EXPECT_EQ(Count(Log(), "Wrong size message 3973: 553 bytes"), 1u);
    // A null message is answered with 1 as well, like a refused one.
    EXPECT_EQ(m_pScene->OnReceiveAuctionList(nullptr), 1);
}

// dwCount goes into the message unchanged, with the table choice in its high bits. uCopied is the
// number of table bytes expected from the message.
struct TableCase {
    const char* szName;
    uint32_t dwCount;
    bool bGear;
    size_t uCopied;
};
void PrintTo(const TableCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Bit 30 picks the gear table and the bits below it count table bits, rounded up to bytes: 17 bits
// take (17 + 7) / 8 = 3 bytes. A count past the table stops at 10016 / 8 = 1252 bytes. With bit 31
// set nothing is copied, yet bit 30 still picks the table, so 0xC0000010 clears the gear table.
const TableCase kTableCases[] = {
    {"GearSixteenBits", 0x40000000u | 16u, true, 2},
    {"ItemOneBit", 1u, false, 1},
    {"ItemSeventeenBits", 17u, false, 3},
    {"ItemFullTable", 10016u, false, 1252},
    {"ItemCountBeyondTheTable", 0x3FFFFFFFu, false, 1252},
    {"ItemNoBits", 0u, false, 0},
    {"GearNegativeCount", 0xC0000010u, true, 0},
    {"ItemNegativeCount", 0x80000000u, false, 0},
};

class AuctionAskableTables : public AuctionReplyTest, public testing::WithParamInterface<TableCase> {};

TEST_P(AuctionAskableTables, TheChosenTableIsClearedThenFilledAndTheOtherKept) {
    const TableCase& c = GetParam();
    AuctionWindowState& st = g_AuctionWindowState;
    // 0x5A differs from the 0x00 of a cleared byte and the 0xFF of a copied one, so each byte
    // tells which of the three happened to it.
    std::memset(st.m_abyItemTable, 0x5A, sizeof(st.m_abyItemTable));
    std::memset(st.m_abyGearTable, 0x5A, sizeof(st.m_abyGearTable));
    sampledata::Bytes v = sampledata::BuildAuctionAskableMessage(false, 0, 0xFF);
    // The count at offset 12 is overwritten after building, which lets the cases send values such
    // as a negative count.
    SetMsgU32(v.data(), 12, c.dwCount);
    EXPECT_EQ(Dispatch(v, 1268), 1);
    const uint8_t* pChosen = c.bGear ? st.m_abyGearTable : st.m_abyItemTable;
    const uint8_t* pOther = c.bGear ? st.m_abyItemTable : st.m_abyGearTable;
    for (size_t i = 0; i < size_t(kAuctionAskableTableBytes); ++i) {
        // For ItemSeventeenBits bytes 0 to 2 must be 0xFF and the rest 0x00. ASSERT stops at the
        // first wrong byte instead of reporting the whole table.
        ASSERT_EQ(pChosen[i], i < c.uCopied ? 0xFF : 0x00) << "byte " << i;
        ASSERT_EQ(pOther[i], 0x5A) << "other table, byte " << i;
    }
    // The chosen table counts as loaded even when no byte was copied, as in ItemNoBits.
    EXPECT_EQ(c.bGear ? st.m_bGearTableLoaded : st.m_bItemTableLoaded, 1);
    EXPECT_EQ(c.bGear ? st.m_bItemTableLoaded : st.m_bGearTableLoaded, 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, AuctionAskableTables, testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Seller, buyer and note fields use all 16 bytes; what follows them in the record is never part of the name.
TEST(AuctionNames, AFullWidthNameEndsAfterItsSixteenBytes) {
    const sampledata::Bytes vList = sampledata::BuildAuctionListMessage(1, 0, 1, 2);
    MsgAuctionList page;
    // Copying into a real struct avoids reading the byte buffer through a pointer of another type,
    // which could be misaligned.
    std::memcpy(&page, vList.data(), sizeof(page));
    const AuctionName seller = ReadAuctionName(page.m_aRows[0].m_szSellerName);
    EXPECT_EQ(std::string(seller.m_sz), "ABCDEFGHIJKLMNOP");
    const sampledata::Bytes vBoard = sampledata::BuildAuctionBoardMessage(30, 0, 1, 0);
    MsgAuctionReply3973 board;
    std::memcpy(&board, vBoard.data(), sizeof(board));
    EXPECT_EQ(std::strlen(ReadAuctionName(board.m_aRows[0].m_szBuyerName).m_sz), 16u);
    MsgAuctionReply3976 offers{};
    // The text is exactly 16 bytes with a zero after "Kim", and the literal's own terminator is
    // not copied. Reading must stop at the inner zero and ignore the filler.
    std::memcpy(offers.m_aOffers[0].m_szSellerName, "Kim\0junk-after-N", 16);
    EXPECT_EQ(std::string(ReadAuctionName(offers.m_aOffers[0].m_szSellerName).m_sz), "Kim");
}

} // namespace
