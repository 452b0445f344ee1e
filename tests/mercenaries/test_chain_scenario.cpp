// The sample server's doll scenario played against the client through the real buttons: a synthesis by hand
// that works with the shiny flag and one that fails, a chain of five tries with one "too fast" refusal paced
// on the game clock to its stop reason, and a recycle that is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain_test_support.h"
#include "testserver/scenario.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Plays a scenario file as the server: requests the client sends are matched against the file's
// rules, and the resulting records go back in through the field scene's packet handler. Press
// triggers a button by its caption in the last drawing, so the tests redraw between presses that
// change the screen. AnswerSent closes the loop by taking the one pending request, answering it
// and returning its action record. The scenario variables last for a whole test, so the answers
// can depend on earlier requests.
class DollScenarioTest : public chaintest::ChainTest {
protected:
    void SetUp() override {
        ChainTest::SetUp();
        ResetMercenaryStores();
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/mercenary_dolls.txt", m_Scenario, strError))
            << strError;
    }
    // Runs the rules that take the message and delivers what they send, with exactly the record's bytes.
    size_t Answer(const Bytes& vMessage) {
        // Records are collected from all matching rules first and delivered afterwards, so the
        // client's reactions can't mix with the matching.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            // Hello rules are no answers to a message, so they are passed over along with rules
            // for another type or with unmet field conditions.
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                }
            }
        }
        for (const Bytes& v : vRecords) {
            Bytes vCopy = v;
            // The length word at offset 0 is set from the real size, so it agrees with the bytes
            // delivered.
            SetMsgU16(vCopy.data(), 0, uint16_t(vCopy.size()));
            EXPECT_EQ(m_pField->OnPacketEvent(0, vCopy.data()), 1);
        }
        return vRecords.size();
    }
    // The one request sent since the last call, answered; its action record.
    MSG_MercenaryActionRecord AnswerSent() {
        const std::vector<Bytes> v = Sent();
        MSG_MercenaryActionRecord r{};
        EXPECT_EQ(v.size(), 1u);
        // With no request, several, or one of another size, the record stays zeroed and nothing is
        // answered, so the failure shows up without reading beyond a message.
        if (v.size() == 1 && v[0].size() == sizeof(r)) {
            std::memcpy(&r, v[0].data(), sizeof(r));
            EXPECT_EQ(Answer(v[0]), 1u) << "action " << r.m_nAction << " value2 " << r.m_nValue2;
        }
        return r;
    }
    void Press(const std::string& strCaption) {
        // The first used button with the caption wins, and its control id takes the same path as a
        // click. The button's enabled state is not looked at.
        for (int i = 0; i < g_MercenaryKit.m_nButtonsUsed; ++i) {
            SFlatButton* p = g_MercenaryKit.m_apButtons[i];
            if (p->m_pCaption != nullptr && strCaption == p->m_pCaption->GetText()) {
                m_pField->OnMercenaryControl(p->GetControlId());
                return;
            }
        }
        ADD_FAILURE() << "no button " << strCaption;
    }
    void Opened() {
        Bytes v(16, 0);
        // A bare 16-byte message of this type makes the scenario send two records; the open action
        // that follows is answered by one more, after which the window must be shown.
        SetMsgType(v.data(), 1953);
        SetMsgU16(v.data(), 0, 16);
        ASSERT_EQ(Answer(v), 2u);
        SendMercenaryAction(kMercenaryActionOpen, 0, 0);
        AnswerSent();
        ASSERT_TRUE(IsMercenaryWindowShown());
        m_pField->OnMercenaryControl(GetMercenaryTabControlId(5));
        RedrawMercenaryWindow();
    }
    void PutIn(std::initializer_list<int32_t> kinds) {
        // The first kind lands in slot 0, the main doll, and the rest fill the material slots in
        // order. Kinds may repeat.
        for (const int32_t n : kinds) {
            Command(15, n);
        }
        RedrawMercenaryWindow();
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(DollScenarioTest, ASynthesisByHandWorksOnceShinyAndThenFails) {
    Opened();
    PutIn({0, 0, 1, 2});
    Press("Synthesize");
    const MSG_MercenaryActionRecord r = AnswerSent();
    EXPECT_EQ(r.m_nAction, 12);
    // A synthesis by hand sends 4 alone; the requests of a chain add 256 to it.
    EXPECT_EQ(r.m_nValue2, 4);
    EXPECT_EQ(GetDollCount(10), 1);
    EXPECT_EQ(g_MercenaryWindow.m_dwNoticeColour, 0xFF8CD46Au);
    EXPECT_EQ(g_MercenarySynthesis.m_anSlots[0], -1) << "a success empties the slots";
    PutIn({1, 0, 2, 2});
    Press("Synthesize");
    AnswerSent();
    EXPECT_EQ(g_MercenaryWindow.m_dwNoticeColour, 0xFFFF8A7Au);
    EXPECT_EQ(g_MercenarySynthesis.m_anSlots[0], 1) << "a failure keeps the main doll";
    EXPECT_EQ(g_MercenarySynthesis.m_anSlots[1], -1);
    EXPECT_FALSE(g_ChainSynthesis.m_bRunning) << "replies to a synthesis by hand leave the chain alone";
}

TEST_F(DollScenarioTest, AChainOfFiveTriesIsPacedThroughATooFastRefusalToItsEnd) {
    Opened();
    PutIn({0, 0, 1, 2});
    Press("Synthesize");
    AnswerSent();
    PutIn({1, 0, 2, 2});
    Press("Synthesize");
    AnswerSent();
    // The failed try left kind 1 as the main doll, so the chain's main doll is set to kind 0 by
    // hand.
    g_MercenarySynthesis.m_anSlots[0] = 0;
    RedrawMercenaryWindow();
    Press("Chain");
    RedrawMercenaryWindow();
    Press("5 tries");
    RedrawMercenaryWindow();
    Press("Start");
    ASSERT_TRUE(g_ChainSynthesis.m_bRunning);
    uint32_t dwNow = g_nGameTime;
    uint32_t dwReply = dwNow;
    std::vector<int32_t> vFlags;
    std::vector<uint32_t> vWaits;
    // Each frame is 20 ms, so the limit of 400 frames ends the loop after 8 game seconds even if
    // the chain hangs.
    for (int nFrame = 0; nFrame < 400 && g_ChainSynthesis.m_bRunning; ++nFrame) {
        g_nGameTime = dwNow;
        StepChainSynthesis();
        // The answer is delivered within the same frame and ends the waiting, so a set flag here
        // means that this step has just sent a request.
        if (g_ChainSynthesis.m_bWaiting) {
            vWaits.push_back(dwNow - dwReply);
            vFlags.push_back(AnswerSent().m_nValue2);
            dwReply = dwNow;
        }
        dwNow += 20;
    }
    // 772 is 4 + 256 + 512 for the first try, 260 is 4 + 256, and 1284 is 4 + 256 + 1024 for the
    // last. Five tries need six requests because the fifth is refused and sent again with the same
    // flags.
    EXPECT_EQ(vFlags, (std::vector<int32_t>{772, 260, 260, 260, 1284, 1284}));
    ASSERT_EQ(vWaits.size(), 6u);
    for (size_t i = 1; i < 5; ++i) {
        // The wait is a multiple of the 20 ms frame, so 340 is hit after 17 frames; the upper
        // bound allows no extra frame. The first wait is left out as it follows no reply.
        EXPECT_GE(vWaits[i], 340u) << "the settings' 300 ms + 40";
        EXPECT_LT(vWaits[i], 360u);
    }
    EXPECT_GE(vWaits[5], 620u) << "500 + 80 + 40 after the refusal";
    EXPECT_LT(vWaits[5], 640u);
    EXPECT_EQ(g_ChainSynthesis.m_nStopReason, 4654);
    EXPECT_EQ(g_ChainSynthesis.m_nTries, 5);
    EXPECT_EQ(g_ChainSynthesis.m_nGoldSpent, 0);
    RedrawMercenaryWindow();
    EXPECT_TRUE(HasLabel("Stopped: all tries done."));
    EXPECT_TRUE(HasLabel("Done: 5 tries, 0 successes, 0 gold spent."));
    Press("Close");
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 0);
}

TEST_F(DollScenarioTest, ARecycleIsDoneAndClosesItsScreen) {
    Opened();
    m_pField->OnMercenaryControl(GetMercenaryTabControlId(4));
    g_MercenaryWindow.m_nChosenDoll = 1;
    RedrawMercenaryWindow();
    // This press opens the recycle screen, and the later one with the same caption confirms it and
    // sends the request.
    Press("Recycle");
    RedrawMercenaryWindow();
    ASSERT_EQ(g_MercenaryWindow.m_nOverlayMode, 3);
    Press("+");
    RedrawMercenaryWindow();
    // One press of "+" makes the amount 2, as the request shows below, at 5 coins a doll.
    EXPECT_TRUE(HasLabel("You get 10 mercenary coins."));
    Press("Recycle");
    const MSG_MercenaryActionRecord r = AnswerSent();
    EXPECT_EQ(r.m_nAction, 14);
    EXPECT_EQ(r.m_nValue2, 2);
    EXPECT_EQ(g_MercenaryWindow.m_nOverlayMode, 0);
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "Recycled 2 dolls, got 10 mercenary coins.");
    EXPECT_EQ(GetDollCount(1), 6);
}

} // namespace
