// The sample server's auction scenarios played against the client's own requests: each request that
// SendAuctionRequest sends picks the rules, and what the rules send (the sweeps of wrong sizes included)
// goes through the field scene's dispatcher, exactly as many bytes as the record has.
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "field/field_frame_support.h"
#include "fieldinput/field_dispatch.h"
#include "testserver/scenario.h"
#include "trade/auction_amounts.h"
#include "trade/auction_window.h"
#include "trade/auction_window_state.h"

namespace {

using Bytes = std::vector<uint8_t>;

// One report from the dispatcher: the message type and the step it reached. A test's request is
// sent by the client, matched to scenario rules in Answer and delivered record by record; the
// reports gathered on the way let Refused and Handled tell how the records fared.
struct Seen {
    uint16_t wType;
    FieldDispatchStep eStep;
};
// The probe is a plain function with no argument for a test object, so it reaches the running
// test's list through this pointer. It is null between tests.
std::vector<Seen>* g_pSeen = nullptr;
// Writes through g_pSeen without a null check, so the pointer must be set for as long as this
// function is installed as the probe.
void RecordSeen(uint16_t wType, FieldDispatchStep eStep, int32_t) {
    g_pSeen->push_back({wType, eStep});
}

// Holds the loaded scenario, the variables its fields are resolved with and the dispatcher's
// reports. The window state and the probe are global, so they are put back after a test.
class AuctionScenarioTest : public fieldtest::FieldFrameTest {
protected:
    // Returns void because ASSERT_TRUE needs it; a file that cannot be read is reported with the
    // reader's own text. The own id is set to the fixture's client id so that scenario fields
    // referring to it resolve to this client.
    void Load(const char* szFile) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
        m_vars.wOwnId = kOwnClientId;
    }
    // g_pSeen is set before the probe is installed, because RecordSeen uses it from the first
    // dispatch on.
    void SetUp() override {
        FieldFrameTest::SetUp();
        ResetAuctionWindowState();
        g_pSeen = &m_vSeen;
        SetFieldDispatchProbe(RecordSeen);
    }
    // Goes in the opposite order: the probe is removed first, so no dispatch can reach RecordSeen
    // once g_pSeen is null.
    void TearDown() override {
        SetFieldDispatchProbe(nullptr);
        g_pSeen = nullptr;
        ResetAuctionWindowState();
        g_AuctionWindowControls.Reset();
        FieldFrameTest::TearDown();
    }
    // Runs the rules that take the message and delivers what they send; the records delivered.
    std::vector<Bytes> Answer(const Bytes& vMessage) {
        // The records are built in full before the first is delivered, so delivery cannot affect
        // how a later one is built. The same list is returned for checks on types and sizes.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            // A rule is skipped if it is a hello rule, is for another message type or has field
            // conditions the message does not meet. There is no stop at the first match, so
            // several rules can answer one message, in file order.
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            // Send, Oversize and Sweep steps produce records; a step of another kind is passed
            // over.
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send ||
                    s.eKind == testserver::ScenarioStep::Kind::Oversize) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    // A sweep step gives one zero-filled record for each size in its list,
                    // carrying the type and those scenario fields that fit.
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        for (const testserver::ScenarioField& f : s.vFields) {
                            Bytes vField;
                            // A field is written when it fits as a whole. In a 12-byte form a
                            // 4-byte field at +12 would end at 16, so it is left out. The size
                            // test comes first, which spares resolving a field that has no room.
                            if (f.uOffset + f.uWidth <= uSize &&
                                testserver::ResolveField(f, m_vars, vMessage, vField)) {
                                std::memcpy(v.data() + f.uOffset, vField.data(), vField.size());
                            }
                        }
                        vRecords.push_back(v);
                    }
                }
            }
        }
        // Cleared just before delivery, so that Refused and Handled count the records of this
        // answer and not those of an earlier request in the same test.
        m_vSeen.clear();
        for (const Bytes& v : vRecords) {
            Deliver(v);
        }
        return vRecords;
    }
    void Deliver(const Bytes& v) {
        // Exactly the record's bytes: a receiver reading past a short form is caught by the sanitizer.
        auto* p = new uint8_t[v.size()];
        std::copy(v.begin(), v.end(), p);
        // Overwrites the length field with the real byte count, so the dispatcher sees a record
        // whose stated size and buffer agree, even for a swept size.
        SetMsgU16(p, 0, uint16_t(v.size()));
        // The result is 1 for a refused record too, so it says nothing about the outcome; the
        // tests read that from the probe's reports.
        EXPECT_EQ(m_pScene->OnPacketEvent(0, p), 1);
        delete[] p;
    }
    // The client's request, sent for real and answered by the scenario.
    std::vector<Bytes> Request(int32_t nKind, int32_t nA = 0) {
        // Exactly one message must come out of the call, also when a test makes several requests
        // in a row, so Sent has to hand over just the messages since its last call. With none sent
        // the answer is empty and v[0] is not touched.
        m_pScene->SendAuctionRequest(nKind, nA);
        const std::vector<Bytes> v = Sent();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? std::vector<Bytes>{} : Answer(v[0]);
    }
    // The same round trip through the second routine, with the arguments after nA zero and no
    // search text.
    std::vector<Bytes> BoardRequest(int32_t nKind, int32_t nA = 0) {
        m_pScene->SendAuctionBoardRequest(nKind, nA, 0, 0, 0, 0, nullptr);
        const std::vector<Bytes> v = Sent();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? std::vector<Bytes>{} : Answer(v[0]);
    }
    // Counts reports that ended at the size check, which come before a handler gets the record.
    size_t Refused() const {
        size_t n = 0;
        for (const Seen& s : m_vSeen) {
            n += s.eStep == FieldDispatchStep::SizeRefused ? 1 : 0;
        }
        return n;
    }
    size_t Handled() const {
        size_t n = 0;
        for (const Seen& s : m_vSeen) {
            n += s.eStep == FieldDispatchStep::Handler ? 1 : 0;
        }
        return n;
    }
    // Takes a copy of the state's raw bytes, so a later comparison notices a change in any field
    // without naming it.
    static std::vector<uint8_t> StateBytes() {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&g_AuctionWindowState);
        return std::vector<uint8_t>(p, p + sizeof(g_AuctionWindowState));
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
    std::vector<Seen> m_vSeen;
};

// One request and the reply the scenario must give. nPage goes into the window state, not into the
// call; nAt28 is compared for type 3969 alone.
struct AnswerCase {
    const char* szName;
    int32_t nKind;
    int32_t nA;
    int32_t nPage;
    uint16_t wReply;
    size_t uSize;
    int32_t nAt12, nAt16, nAt28; // the reply's fields at +12, +16 and (list pages) +28
};
void PrintTo(const AnswerCase& c, std::ostream* pOut) {
    *pOut << c.szName;
}

// Pages count from 0: BrowsePage2 asks with page 1 and expects 1 at +16 and 2 at +28. In the 3969
// and 3970 replies +12 repeats the request kind. In a 3971 reply it holds the listing asked about,
// such as 1003 with 3 at +16, or zero when the listing is gone.
const AnswerCase kAnswerCases[] = {
    {"BrowsePage1", 1, 0, 0, 3969, 680, 1, 0, 8},      {"BrowsePage2", 1, 0, 1, 3969, 680, 1, 1, 2},
    {"BrowsePage3", 1, 0, 2, 3969, 680, 1, 2, 1},      {"MyListings", 2, 0, 0, 3969, 680, 2, 0, 2},
    {"CollectionBox", 3, 0, 0, 3969, 680, 3, 0, 3},    {"BidPlaced", 5, 1001, 0, 3970, 56, 5, 0, 0},
    {"BidRefused", 5, 1002, 0, 3970, 56, 5, 3, 0},     {"BoughtNow", 6, 1003, 0, 3970, 56, 6, 0, 0},
    {"BuyNowGone", 6, 1007, 0, 3970, 56, 6, 9, 0},     {"Removed", 7, 1005, 0, 3970, 56, 7, 0, 0},
    {"Collected", 8, 502, 0, 3970, 56, 8, 0, 0},       {"CollectAll", 8, 0, 0, 3970, 56, 8, 0, 0},
    {"ThreeItems", 9, 1003, 0, 3971, 100, 1003, 3, 0}, {"ListingGone", 9, 1009, 0, 3971, 100, 0, 0, 0},
};

class AuctionScenarioAnswers : public AuctionScenarioTest, public testing::WithParamInterface<AnswerCase> {};

// The page is set before the request because kind 1 takes it from the window state, and the
// scenario can then tell the three browse pages apart. The count is asserted before v[0] is read.
TEST_P(AuctionScenarioAnswers, EachRequestGetsItsOneReplyAtItsSize) {
    const AnswerCase& c = GetParam();
    Load("auction.txt");
    g_AuctionWindowState.m_nPage = c.nPage;
    const std::vector<Bytes> v = Request(c.nKind, c.nA);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgType(v[0].data()), c.wReply);
    EXPECT_EQ(v[0].size(), c.uSize);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 12)), c.nAt12);
    EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 16)), c.nAt16);
    if (c.wReply == 3969) {
        EXPECT_EQ(int32_t(GetMsgU32(v[0].data(), 28)), c.nAt28);
    }
    EXPECT_EQ(Handled(), 1u);
    EXPECT_EQ(Refused(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Requests, AuctionScenarioAnswers, testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// Copies the reply into the record type and stores it as the last list, since GetListCurrencyMask
// takes no page and has to find it in the window state. Its result of 3 has bits 0 and 1 set.
TEST_F(AuctionScenarioTest, TheFirstBrowsePageReadsAsTheWindowShowsIt) {
    Load("auction.txt");
    const std::vector<Bytes> v = Request(1);
    ASSERT_EQ(v.size(), 1u);
    MsgAuctionList page;
    std::memcpy(&page, v[0].data(), sizeof(page));
    g_AuctionWindowState.m_LastList = page;
    g_AuctionWindowState.m_bLastListValid = 1;
    EXPECT_EQ(GetListCurrencyMask(), 3u);
    EXPECT_FALSE(IsAuctionCategoryOpen(4));
    EXPECT_TRUE(IsAuctionCategoryOpen(6));
    EXPECT_STREQ(ReadAuctionName(page.m_aRows[0].m_szSellerName).m_sz, "Alvaro");
    EXPECT_STREQ(ReadAuctionName(page.m_aRows[7].m_szSellerName).m_sz, "Hugo");
    EXPECT_EQ(GetListingQuantity(page.m_aRows[1]), 2) << "the flags' quantity before the item's stack";
    EXPECT_EQ(GetSlotStackAmount(page.m_aRows[1].m_Item), 5);
    EXPECT_EQ(GetListingItemCount(page.m_aRows[2]), 3);
    EXPECT_EQ(GetListingClassMask(page.m_aRows[3]), 1);
    EXPECT_EQ(page.m_aRows[4].m_dwFlags & kAuctionListingOwn, kAuctionListingOwn);
    EXPECT_STREQ(FormatAuctionAmount(page.m_anBalance[0]).m_sz, "1,234,567");
    EXPECT_STREQ(FormatAuctionTimeLeft(page.m_aRows[0].m_nSecondsLeft).m_sz, "1:01");
}

TEST_F(AuctionScenarioTest, TheFieldStartOpensTheMailboxWhoseBoxIsAsked3994) {
    Load("auction.txt");
    // No window request starts this exchange, so a bare 16-byte message of type 1953 is made by
    // hand and given to the rules directly.
    Bytes vLanguage(16, 0);
    SetMsgType(vLanguage.data(), 1953);
    const std::vector<Bytes> vOpen = Answer(vLanguage);
    ASSERT_EQ(vOpen.size(), 1u);
    EXPECT_EQ(GetMsgType(vOpen[0].data()), 3995);
    EXPECT_EQ(vOpen[0].size(), 16u);
    EXPECT_EQ(Handled(), 1u);
    // The mode has to be set before the request: it changes the type of kind 3 from 3968 to 3994,
    // and the rules are picked by type.
    g_AuctionWindowState.m_bMailboxMode = 1;
    const std::vector<Bytes> vBox = Request(3);
    ASSERT_EQ(vBox.size(), 1u);
    MsgAuctionList page;
    std::memcpy(&page, vBox[0].data(), sizeof(page));
    EXPECT_EQ(page.m_nKind, 3);
    EXPECT_EQ(page.m_nRows, 1);
    EXPECT_EQ(page.m_aRows[0].m_nCurrency, 2) << "a Cash entry";
    EXPECT_EQ(page.m_aRows[0].m_nBids, 6) << "status Refund";
}

// Every reply of the hostile scenario comes first at its size less and more by one (and as a bare
// header), each refused without a change; the full-size forms after them do no harm.
TEST_F(AuctionScenarioTest, TheHostileFormsAreRefusedOrSurvived) {
    Load("auction_hostile.txt");
    m_pScene->BuildAuctionWindow(); // a board page is taken only while the auction's windows exist
    // bBoard picks the routine that sends the request. Between them the rows draw out the reply
    // types 3969 to 3971 and 3973 to 3976.
    struct {
        bool bBoard;
        int32_t nKind;
        int32_t nA;
        uint16_t wReply;
    } const requests[] = {{false, 1, 0, 3969},    {false, 5, 1001, 3970}, {false, 9, 1003, 3971}, {true, 30, 0, 3973},
                          {true, 35, 1500, 3974}, {true, 36, 0, 3975},    {true, 39, 2001, 3976}};
    for (const auto& r : requests) {
        const std::vector<Bytes> v = r.bBoard ? BoardRequest(r.nKind, r.nA) : Request(r.nKind, r.nA);
        // Three swept forms plus at least one full-size form make four. With five records, three
        // must be refused and two must reach a handler, so none may go missing in between.
        ASSERT_GE(v.size(), 4u) << r.wReply;
        EXPECT_EQ(Refused(), 3u) << r.wReply << ": 12 bytes, one less, one more";
        EXPECT_EQ(Handled(), v.size() - 3) << r.wReply;
    }
    // The board's full-width buyer names and its row count of -1.
    AuctionWindowState& st = g_AuctionWindowState;
    // These checks run after the whole loop, so they see what outlived the later records as well.
    // Both names fill 16 characters, so reading them correctly means stopping at the field's
    // width.
    ASSERT_EQ(st.m_bLastBoardValid, 1) << "the eight-row page was kept";
    EXPECT_EQ(st.m_LastBoard.m_nRows, 8) << "the page of -1 rows was dropped";
    EXPECT_STREQ(ReadAuctionName(st.m_LastBoard.m_aRows[0].m_szBuyerName).m_sz, "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(ReadAuctionName(st.m_LastBoard.m_aRows[7].m_szBuyerName).m_sz, "GGGGGGGGGGGGGGGG");
    // 7 has bits 0, 1 and 2 set, one more than the mask of the plain browse page.
    EXPECT_EQ(GetBoardCurrencyMask(), 7u);
    // The askable tables: the 'A'-filled form counts far beyond the table and picks the gear table; the
    // negative count after it clears that table again.
    EXPECT_EQ(st.m_bGearTableLoaded, 1);
    EXPECT_EQ(st.m_bItemTableLoaded, 0);
    EXPECT_FALSE(IsAskableGearItem(1)) << "cleared by the negative count";
    EXPECT_FALSE(IsAskableGearItem(10015));
    // The window-opening message gets the same treatment: of its four records, the three wrong
    // sizes are refused and the last is handled.
    Bytes vStart(16, 0);
    SetMsgType(vStart.data(), 1953);
    const std::vector<Bytes> vOpen = Answer(vStart);
    EXPECT_EQ(vOpen.size(), 4u);
    EXPECT_EQ(Refused(), 3u);
    EXPECT_EQ(Handled(), 1u);
}

// The refused forms change nothing: each sweep alone, against the state the full forms left.
TEST_F(AuctionScenarioTest, AHostileSweepAloneChangesNothing) {
    Load("auction_hostile.txt");
    // Walks the rules directly and sends no request, because a swept form needs nothing more than
    // its type and size here. Other steps are skipped, so no full-size reply changes the state in
    // between.
    for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
        for (const testserver::ScenarioStep& s : r.vSteps) {
            if (s.eKind != testserver::ScenarioStep::Kind::Sweep) {
                continue;
            }
            for (size_t uSize : testserver::SweepSizes(s)) {
                // Filled with 0x41 and not zero, so bytes copied from a refused record would stand
                // out in a state that was reset. The type is written after the fill, and Deliver
                // puts in the length.
                Bytes v(uSize, 0x41);
                SetMsgType(v.data(), s.wType);
                // The snapshot is taken anew for each size, so a failure names the very record
                // that changed something. Clearing the reports makes the expected refusal count
                // one per delivery.
                const std::vector<uint8_t> vBefore = StateBytes();
                m_vSeen.clear();
                Deliver(v);
                EXPECT_EQ(StateBytes(), vBefore) << s.wType << " at " << uSize;
                EXPECT_EQ(Refused(), 1u) << s.wType << " at " << uSize;
            }
        }
    }
}

} // namespace
