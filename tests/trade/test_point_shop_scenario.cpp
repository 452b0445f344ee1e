// The sample server's point shop and top-up scenarios played against the client's own requests: what the
// rules send goes through the field scene's dispatcher with exactly the record's bytes, and the records
// equal the sample data's builders.
#include <cstring>
#include <string>
#include <vector>

#include "field/field_frame_support.h"
#include "field/field_point_shop_list.h"
#include "fieldinput/field_dispatch.h"
#include "platform/win/shell_open.h"
#include "sampledata/sample_point_shop_window.h"
#include "testserver/scenario.h"
#include "trade/point_shop_state.h"
#include "trade/top_up.h"
#include "ui/s_control_container.h"
#include "ui/s_panel.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The dispatch probe is a plain function and carries no fixture pointer, so it reaches the running
// test's step list through this global. It is non-null only between SetUp and TearDown.
std::vector<FieldDispatchStep>* g_pSteps = nullptr;
// Keeps just the step and drops the other two arguments. It dereferences g_pSteps unchecked, so
// the pointer must be set before the probe is installed and cleared after it is removed.
void RecordStep(uint16_t, FieldDispatchStep eStep, int32_t) {
    g_pSteps->push_back(eStep);
}

class PointShopScenarioTest : public fieldtest::FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        // Saved before the balance is overwritten, because the list is global and would otherwise
        // carry over into later tests.
        m_SavedList = g_PointShopList;
        g_PointShopList.m_nPointBalance = 12500;
        ResetTopUpState();
        // A program name that should not exist, so a top-up test that gets as far as opening the
        // page starts no real browser.
        plat::SetShellOpenProgram("qel-test-no-such-opener");
        g_pSteps = &m_vSteps;
        SetFieldDispatchProbe(RecordStep);
        // The panel plays the HUD menu bar. It must be in place before the top-up buttons are
        // built, since the tests look those buttons up on it. The fixture hands it to the
        // container and never deletes it.
        m_pPanel = new SPanel(-2, 0, 0, 300, 400, 0xFF000000, 4);
        m_pScene->m_pControlContainer->AddControl(m_pPanel);
        m_pScene->m_pHudMenuBar = m_pPanel;
        m_pScene->BuildTopUpButtons();
        m_pScene->BuildPointShopWindow();
    }
    void TearDown() override {
        // The probe goes first; clearing g_pSteps while it is still installed would let a late
        // dispatch write through null.
        SetFieldDispatchProbe(nullptr);
        g_pSteps = nullptr;
        plat::SetShellOpenProgram(nullptr);
        ResetPointShopWindowState();
        ResetTopUpState();
        // Put back after the window state is reset, so the reset cannot disturb the restored
        // values.
        g_PointShopList = m_SavedList;
        FieldFrameTest::TearDown();
    }
    void Load(const char* szFile) {
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
        // Rules are matched and records built with these variables, so the own id has to be set
        // before the first Answer.
        m_vars.wOwnId = kOwnClientId;
    }
    // Runs the rules that take the message and delivers what they send; the records delivered.
    std::vector<Bytes> Answer(const Bytes& vMessage) {
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            // Rules that run on hello, rules for another message type and rules whose field
            // conditions fail are skipped. There is no break after a match, so several rules can
            // answer one message, in file order.
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                // Only Send and Sweep steps produce records here; a step of another kind is passed
                // over.
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    SetMsgU16(v.data(), 0, uint16_t(v.size())); // as the server frames it
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    // A sweep makes one zero-filled record per size. Its size word is not set
                    // here, so the returned copy lacks it; Deliver writes it into its own copy.
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        for (const testserver::ScenarioField& f : s.vFields) {
                            Bytes vField;
                            // A field is written only if it fits whole: two bytes at offset 12
                            // appear in a 14-byte record and are left out of a 13-byte one.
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
        // Delivery starts once all the records are built, so nothing the client does in response
        // can change which rules matched this message.
        for (const Bytes& v : vRecords) {
            Deliver(v);
        }
        return vRecords;
    }
    void Deliver(const Bytes& v) {
        // Exactly the record's bytes: a receiver reading past a short form is caught by the sanitizer.
        auto* p = new uint8_t[v.size()];
        std::copy(v.begin(), v.end(), p);
        SetMsgU16(p, 0, uint16_t(v.size()));
        // The handler is expected to return 1 even for a record it refuses: the hostile scenario
        // passes through here too. Refusals are seen through the recorded steps instead.
        EXPECT_EQ(m_pScene->OnPacketEvent(0, p), 1);
        // The buffer is gone as soon as the handler returns, so the client must have copied
        // whatever it keeps.
        delete[] p;
    }
    // Everything the client sent, answered in turn (answers that make it send more are answered too).
    std::vector<Bytes> AnswerAll() {
        std::vector<Bytes> vAll;
        // The limit of ten rounds ends the loop even if the client and the scenario keep answering
        // each other.
        for (int nRound = 0; nRound < 10; ++nRound) {
            // Each round relies on Sent() handing over only what is new since the last call; an
            // empty result means the exchange has settled.
            const std::vector<Bytes> vSent = Sent();
            if (vSent.empty()) {
                break;
            }
            for (const Bytes& v : vSent) {
                for (Bytes& r : Answer(v)) {
                    vAll.push_back(std::move(r));
                }
            }
        }
        return vAll;
    }
    size_t Count(FieldDispatchStep e) const {
        size_t n = 0;
        for (FieldDispatchStep s : m_vSteps) {
            n += s == e ? 1 : 0;
        }
        return n;
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
    std::vector<FieldDispatchStep> m_vSteps;
    SPanel* m_pPanel = nullptr;

private:
    // The global list as it was before the test, written back in TearDown.
    PointShopListState m_SavedList;
};

TEST_F(PointShopScenarioTest, BrowsingAndBuyingThroughTheSampleServer) {
    Load("point_shop.txt");
    m_pScene->OpenPointShopWindow();
    std::vector<Bytes> v = AnswerAll();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0], sampledata::BuildPointShopHomeMessage(true));
    EXPECT_TRUE(GetPointShopState().homeLoaded);

    // The first tab is the home page, so category c sits at the first id plus 1 plus c.
    m_pScene->OnPointShopControl(kPointShopTabFirstId + 1 + sampledata::kSampleShopConsumables);
    v = AnswerAll();
    ASSERT_EQ(v.size(), 6u); // three pages, each with its sale prices
    for (int p = 0; p < 3; ++p) {
        // Records come in pairs, page p at index 2p and its sale prices at 2p + 1; for p = 1 these
        // are v[2] and v[3].
        EXPECT_EQ(v[2 * p], sampledata::BuildPointShopCategoryPageMessage(sampledata::kSampleShopConsumables, p));
        EXPECT_EQ(v[2 * p + 1], sampledata::BuildPointShopSaleMessage(sampledata::kSampleShopConsumables, p));
    }
    const PointShopCategoryCache& r = g_aPointShopCache[sampledata::kSampleShopConsumables];
    ASSERT_TRUE(r.IsComplete());
    EXPECT_EQ(r.filled.size(), sampledata::SampleShopCategory(sampledata::kSampleShopConsumables).size());
    EXPECT_EQ(r.salePrice[sampledata::kSampleShopSaleSlot], sampledata::kSampleShopSalePrice);
    EXPECT_EQ(GetPointShopState().selected, 0);
    // Checked after the home page and all three page pairs, so it covers every record delivered so
    // far.
    EXPECT_EQ(Count(FieldDispatchStep::SizeRefused), 0u);

    m_pScene->OnPointShopControl(kPointShopBuyButtonId);
    // Buy alone does not complete the purchase; the confirmation has to follow before the answers
    // are collected.
    m_pScene->OnPointShopConfirm();
    v = AnswerAll();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_PointBalance);
    // SetUp gave 12500 points, so the balance record has taken 120 off.
    EXPECT_EQ(GetPointBalance(), 12380);
}

TEST_F(PointShopScenarioTest, CostumesComeInOnePage) {
    Load("point_shop.txt");
    m_pScene->OpenPointShopWindow();
    AnswerAll();
    m_pScene->OnPointShopControl(kPointShopTabFirstId + 1 + sampledata::kSampleShopCostumes);
    const std::vector<Bytes> v = AnswerAll();
    ASSERT_EQ(v.size(), 2u);
    // The costume category is filled from slot 0 to slot 2 by a single page pair.
    EXPECT_EQ(g_aPointShopCache[sampledata::kSampleShopCostumes].filled, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(PointShopScenarioTest, TheHostileFormsAreRefusedAndTheShortPageIsNotRead) {
    Load("point_shop_hostile.txt");
    m_pScene->OpenPointShopWindow();
    AnswerAll();
    // The answers to the home request alone bring twelve size refusals, and the checks below show
    // that none of them changed the home or top-up state.
    EXPECT_EQ(Count(FieldDispatchStep::SizeRefused), 12u);
    EXPECT_FALSE(GetPointShopState().homeLoaded);
    EXPECT_FALSE(IsTopUpEnabled());
    m_pScene->OnPointShopControl(kPointShopTabFirstId + 2);
    // Throws away the page request the client has just sent. The test builds the answers itself so
    // that it can look at the cache between the two deliveries.
    Sent();
    const Bytes vAsk = [] {
        Bytes b(16, 0);
        SetMsgU16(b.data(), 0, 16);
        SetMsgType(b.data(), MSG_PointShopPageRequest);
        SetMsgU16(b.data(), 12, 1);
        return b;
    }();
    std::vector<Bytes> v;
    for (testserver::ScenarioRule& rule : m_Scenario.vRules) {
        if (rule.wType == MSG_PointShopPageRequest) {
            // Steps are built without looking at their kind, so the page rule in this scenario may
            // hold only steps that BuildScenarioRecord can build.
            for (const testserver::ScenarioStep& s : rule.vSteps) {
                Bytes b;
                ASSERT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vAsk, b));
                v.push_back(b);
            }
        }
    }
    ASSERT_EQ(v.size(), 2u);
    ASSERT_EQ(v[0].size(), 1087u);
    Deliver(v[0]);
    // The 1087-byte record must leave no page marked as received; otherwise the full record after
    // it could not show that it completes the category by itself.
    EXPECT_EQ(g_aPointShopCache[1].receivedPages, 0u);
    Deliver(v[1]);
    EXPECT_TRUE(g_aPointShopCache[1].IsComplete());
}

TEST_F(PointShopScenarioTest, TopUpIsOfferedThenTheSafeAddressOnlyReachesTheShell) {
    Load("top_up.txt");
    Bytes vLanguage(16, 0);
    SetMsgU16(vLanguage.data(), 0, 16);
    SetMsgType(vLanguage.data(), 1953);
    Answer(vLanguage);
    EXPECT_TRUE(IsTopUpEnabled());
    EXPECT_EQ(FindTopUpButton(m_pPanel, kTopUpButtonId)->IsVisible(), 1);
    Bytes vAsk(12, 0);
    SetMsgU16(vAsk.data(), 0, 12);
    SetMsgType(vAsk.data(), MSG_TopUpRequest);
    std::vector<Bytes> v = Answer(vAsk);
    ASSERT_EQ(v.size(), 1u);
    // The extra zeroed byte ends the string even when the address fills its whole field.
    char szAddress[kTopUpAddressBytes + 1] = {};
    std::memcpy(szAddress, v[0].data() + kTopUpAddressAt, kTopUpAddressBytes);
    EXPECT_TRUE(IsSafeTopUpAddress(szAddress));
    // The log is checked as well, because the predicate alone would not show that the client's own
    // handler let the address through.
    EXPECT_EQ(Log().find("Top-up page address refused"), std::string::npos);
}

TEST_F(PointShopScenarioTest, AnAddressWithATabIsRefused) {
    Load("top_up_tab.txt");
    Bytes vAsk(12, 0);
    SetMsgU16(vAsk.data(), 0, 12);
    SetMsgType(vAsk.data(), MSG_TopUpRequest);
    const std::vector<Bytes> v = Answer(vAsk);
    ASSERT_EQ(v.size(), 1u);
    char szAddress[kTopUpAddressBytes + 1] = {};
    std::memcpy(szAddress, v[0].data() + kTopUpAddressAt, kTopUpAddressBytes);
    // Makes sure the tab survived the scenario file and the record building, so the refusal below
    // really concerns an address with a tab in it.
    EXPECT_STREQ(szAddress, "https://pay.example.invalid/a\tb");
    EXPECT_NE(Log().find("Top-up page address refused"), std::string::npos);
    EXPECT_EQ(scenetest::NoticeText(*m_pScene), "Could not open the top-up page.");
}

TEST_F(PointShopScenarioTest, WithoutTopUpTheButtonsStayHidden) {
    Load("top_up_off.txt");
    // Top-up is switched on first; without this the final checks would also pass if the server's
    // answer did nothing.
    m_pScene->OnReceiveTopUpResult(1);
    Bytes vLanguage(16, 0);
    SetMsgU16(vLanguage.data(), 0, 16);
    SetMsgType(vLanguage.data(), 1953);
    Answer(vLanguage);
    EXPECT_FALSE(IsTopUpEnabled());
    EXPECT_EQ(FindTopUpButton(m_pPanel, kTopUpButtonId)->IsVisible(), 0);
}

} // namespace
