// The sample server's second-generation scenario played against the client through the real buttons: the
// valued Doll page opens on the doll that is out, a shiny doll shows its multiplier, a pack opened from the
// stack fills a new slot, and a valued synthesis with three stack copies is sent and answered.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mercenaries/mercenary_pages_support.h"
#include "mercenaries/valued_dolls.h"
#include "testserver/scenario.h"

namespace {

using Bytes = std::vector<uint8_t>;
using mercpages::ShownButton;

// Plays both ends in one process. A press goes through the control handler, the test takes what
// the client sent, and Answer looks up the scenario rules for it and feeds their records back into
// the field's packet handler. Answer does not redraw, so a test must call RedrawMercenaryWindow
// before it reads the page again.
class ValuedScenarioTest : public mercpages::MercenaryPagesTest {
protected:
    void SetUp() override {
        MercenaryPagesTest::SetUp();
        ResetMercenaryStores();
        std::string strError;
        // A fatal failure in SetUp keeps the test body from running, so no test plays against an
        // unread scenario.
        ASSERT_TRUE(testserver::ReadScenarioFile(
            std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/valued_dolls.txt", m_Scenario, strError))
            << strError;
    }
    // Runs the rules that take the message and delivers what they send.
    size_t Answer(const Bytes& vMessage) {
        // Records are gathered from every matching rule and delivered only after the loop. The
        // result counts records, not rules, which is what the callers compare.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                // Steps of other kinds are passed over; only what the server would send matters
                // here.
                if (s.eKind == testserver::ScenarioStep::Kind::Send) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                }
            }
        }
        for (Bytes& v : vRecords) {
            // The first two bytes hold the whole record's length, header included, and are written
            // here once the size is known.
            SetMsgU16(v.data(), 0, uint16_t(v.size()));
            EXPECT_EQ(m_pField->OnPacketEvent(0, v.data()), 1);
        }
        return vRecords.size();
    }
    Bytes OneSent() {
        const std::vector<Bytes> v = Sent();
        EXPECT_EQ(v.size(), 1u);
        return v.empty() ? Bytes(40, 0) : v[0];
    }
    void Press(const std::string& strCaption) {
        for (int i = 0; i < g_MercenaryKit.m_nButtonsUsed; ++i) {
            SFlatButton* p = g_MercenaryKit.m_apButtons[i];
            // Some buttons, such as those for abilities, have no caption, hence the null check.
            // They are reached through PressCommand.
            if (p->m_pCaption != nullptr && strCaption == p->m_pCaption->GetText()) {
                m_pField->OnMercenaryControl(p->GetControlId());
                RedrawMercenaryWindow();
                return;
            }
        }
        ADD_FAILURE() << "no button " << strCaption;
    }
    // Presses the shown button that carries that command.
    void PressCommand(int32_t nKind, int32_t nValue) {
        for (int i = 0; i < g_MercenaryKit.m_nButtonsUsed; ++i) {
            // The commands lie in an array parallel to the buttons, so the same index gives the
            // control to press.
            const MercenaryCommand& c = g_MercenaryKit.m_aButtonCommands[i];
            if (c.m_nKind == nKind && c.m_nValue == nValue) {
                m_pField->OnMercenaryControl(g_MercenaryKit.m_apButtons[i]->GetControlId());
                RedrawMercenaryWindow();
                return;
            }
        }
        ADD_FAILURE() << "no button " << nKind << " " << nValue;
    }
    // Clicks the shown click area with that command.
    void Click(int32_t nKind, int32_t nValue) {
        for (int i = 0; i < g_MercenaryKit.m_nClickAreasUsed; ++i) {
            const MercenaryCommand& c = g_MercenaryKit.m_aClickAreaCommands[i];
            if (c.m_nKind == nKind && c.m_nValue == nValue) {
                // Click areas have consecutive control ids, so the index alone gives the id.
                m_pField->OnMercenaryControl(kMercenaryFirstClickAreaId + i);
                RedrawMercenaryWindow();
                return;
            }
        }
        ADD_FAILURE() << "no click area " << nKind << " " << nValue;
    }
    // Brings the client to an open window in the order it needs: the answer to message 1953
    // switches the second generation on, and only then is the open action sent and answered.
    void Opened() {
        Bytes v(16, 0);
        SetMsgType(v.data(), 1953);
        SetMsgU16(v.data(), 0, 16);
        ASSERT_EQ(Answer(v), 2u);
        ASSERT_TRUE(g_MercenaryFlags.m_bSecondGeneration);
        SendMercenaryAction(kMercenaryActionOpen, 0, 0);
        ASSERT_EQ(Answer(OneSent()), 1u);
        ASSERT_TRUE(IsMercenaryWindowShown());
    }
    void Tab(int32_t nTab) {
        m_pField->OnMercenaryControl(GetMercenaryTabControlId(nTab));
        RedrawMercenaryWindow();
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(ValuedScenarioTest, TheDollPageShowsTheOutAndTheShinyDollAndOpensAPack) {
    Opened();
    Tab(4);
    EXPECT_EQ(g_MercenaryWindow.m_nChosenValuedSlot, 1) << "the doll that is out";
    EXPECT_TRUE(HasLabel("Valued dolls 4 / 60"));
    EXPECT_EQ(Button("Following you"), (ShownButton{"Following you", 0, 0, 0, false, true}));
    // Slot 0 holds the shiny doll; slot 1 was chosen on opening because its doll is out.
    Click(51, 0);
    EXPECT_TRUE(HasLabel("Shiny x150%"));
    EXPECT_TRUE(HasLabel("2:HP  3:Attack  4:Defense  5:Critical"));
    EXPECT_TRUE(HasLabel("Tier 4 passive (half): Frenzy"));
    EXPECT_TRUE(HasLabel("Tier 5 passive: Soul Eater"));
    EXPECT_EQ(Button("Recycle").nKind, 57);
    Press("Tier 1  Krill  x2");
    EXPECT_EQ(g_MercenaryWindow.m_nChosenStackKind, 1);
    Press("Open pack");
    const Bytes v = OneSent();
    EXPECT_EQ(GetMsgU32(v.data(), 12), 26u);
    EXPECT_EQ(GetMsgU32(v.data(), 16), 1u);
    ASSERT_EQ(Answer(v), 1u);
    // The notice, the doll count and the shorter stack line all come from the answer, so the page
    // is drawn anew before they are read.
    RedrawMercenaryWindow();
    EXPECT_STREQ(g_MercenaryWindow.m_szNotice, "Opened 1 doll(s) into valued slots");
    EXPECT_TRUE(HasLabel("Valued dolls 5 / 60"));
    EXPECT_EQ(Button("Tier 1  Krill  x1").nKind, 52);
    // Four dolls were there before, so the new one is looked for at index 4.
    EXPECT_NE(GetValuedSlot(4), nullptr);
}

TEST_F(ValuedScenarioTest, AValuedSynthesisIsSentAndItsAnswerRaisesTheMain) {
    Opened();
    Tab(5);
    EXPECT_EQ(Button("Tier 1 > 2  60%").bSelected, true);
    // 1002 is the valued doll in slot 2, and the same number is expected in the message at offset
    // 24.
    Click(58, 1002);
    Click(60, 0);
    EXPECT_EQ(Button("Synthesize").bEnabled, false) << "no ability yet";
    PressCommand(61, 3); // Critical, a button without a caption
    EXPECT_TRUE(HasLabel("Success 60%, guaranteed after 5 fails (now 0)"));
    EXPECT_FALSE(HasLabelStartingWith("Shiny ")) << "tier 1";
    Press("Synthesize");
    const Bytes v = OneSent();
    EXPECT_EQ(GetMsgU32(v.data(), 12), 25u);
    EXPECT_EQ(GetMsgU32(v.data(), 16), 1u);
    // The ability starts at bit 12, so ability 3 gives 12288. Look 0 and the unset material bit
    // add nothing.
    EXPECT_EQ(GetMsgU32(v.data(), 20), uint32_t(3 << 12));
    EXPECT_EQ(GetMsgU32(v.data(), 24), 1002u);
    // The three materials are stack copies of kind 0, written as plain kinds without the 1000 that
    // marks a valued slot.
    EXPECT_EQ(GetMsgU32(v.data(), 28), 0u);
    EXPECT_EQ(GetMsgU32(v.data(), 32), 0u);
    EXPECT_EQ(GetMsgU32(v.data(), 36), 0u);
    ASSERT_EQ(Answer(v), 1u);
    RedrawMercenaryWindow();
    ASSERT_NE(GetValuedSlot(2), nullptr);
    // The main is raised in place: the doll stays in slot 2 and takes no new slot.
    EXPECT_EQ(GetValuedSlot(2)->m_byTier, 2);
    EXPECT_EQ(g_MercenaryWindow.m_nValuedMainChoice, -1) << "the main is no longer of tier 1";
    EXPECT_TRUE(HasLabel("Choose a main doll first."));
}

} // namespace
