// The sample server's party board and help desk scenarios played against the client's own requests:
// what the rules send goes through the field scene's dispatcher as many bytes as each record has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fieldinput/party_list_request.h"
#include "social/help_desk.h"
#include "social/party_board.h"
#include "social_windows_fixture.h"
#include "testserver/scenario.h"
#include "ui/s_button.h"
#include "ui/ui_messages.h"

namespace {

using namespace socialtest;
using Bytes = std::vector<uint8_t>;
// Plays scripted server scenarios against a field scene and checks the text and visibility its
// windows end up with. A test loads a rule file, feeds the rules a field start message, then
// presses window controls by id; the requests the client sends go back through the same rules.
// Each record the rules produce is delivered to the scene's packet dispatcher. The loaded scenario
// and its variables live in the fixture, while the window states are globals that TearDown resets.
// Load has to run before EnterField, because without rules nothing is answered.
constexpr uint16_t kFieldStartType = 1953;

class PartyBoardScenario : public SocialWindowTest {
protected:
    void SetUp() override {
        SocialWindowTest::SetUp();
        // The board test expects the post by this name to have its own colour and no row button.
        std::strcpy(m_pManager->m_OwnCharacter.m_szName, "QelHero");
        m_pField->m_nPendingInputCode = 0;
        g_ListaGrupoReply = {};
        // Both windows exist before any record arrives, since the answers to EnterField can
        // already touch their controls.
        m_pField->BuildPartyBoardWindow();
        m_pField->BuildHelpDeskWindow();
    }
    void TearDown() override {
        SocialWindowTest::TearDown();
        // The window states are globals holding raw pointers to controls, so they are emptied here
        // to keep the next test from reading controls of this one.
        g_PartyBoardState = PartyBoardState{};
        g_HelpDeskWindowState = HelpDeskWindowState{};
        g_ListaGrupoReply = {};
    }
    void Load(const char* szFile) {
        m_Scenario = testserver::Scenario{};
        std::string strError;
        // A failed read returns from this helper only, as a gtest ASSERT does; the test body
        // carries on and wOwnId stays unset.
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
        m_vars.wOwnId = kOwnId;
    }
    // Runs the rules that take the message and delivers what they send, in order.
    void Answer(const Bytes& vMessage) {
        // Every matching rule contributes, not just the first. Records are collected over all
        // rules and delivered only afterwards, so no delivery happens while rules are still being
        // matched.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                // Step kinds other than the two here and the sweep below produce no record.
                if (s.eKind == testserver::ScenarioStep::Kind::Send ||
                    s.eKind == testserver::ScenarioStep::Kind::Oversize) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    // A sweep becomes one record per size, all zero except for the message type.
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        vRecords.push_back(v);
                    }
                }
            }
        }
        for (const Bytes& v : vRecords) {
            Bytes vCopy = v;
            // Offset 0 holds the length. Whatever the rule wrote there is replaced by the buffer's
            // real size, so for records up to 65535 bytes the dispatcher reads a length that
            // agrees with the buffer.
            SetMsgU16(vCopy.data(), 0, uint16_t(vCopy.size()));
            m_pField->OnPacketEvent(0, vCopy.data());
        }
    }
    void EnterField() {
        // This message goes to the rules and not to the scene; the scene sees only what the rules
        // send in reply.
        Bytes v(16, 0);
        SetMsgU16(v.data(), 0, 16);
        SetMsgType(v.data(), kFieldStartType);
        SetMsgU16(v.data(), 6, kOwnId);
        Answer(v);
    }
    // Every request the client sent since the last call, answered in order; their types.
    std::vector<uint16_t> AnswerAll() {
        std::vector<uint16_t> vTypes;
        // An answer can make the client send again, so the queue is read in rounds until it is
        // empty. Four rounds is the limit, which ends an exchange that would otherwise keep itself
        // going; requests left after that wait for the next call.
        for (int nRound = 0; nRound < 4; ++nRound) {
            const std::vector<Bytes> vSent = Sent();
            if (vSent.empty()) {
                break;
            }
            for (const Bytes& v : vSent) {
                vTypes.push_back(GetMsgType(v.data()));
                Answer(v);
            }
        }
        return vTypes;
    }
    int32_t ShownBoardRows() {
        int32_t n = 0;
        // A row counts as shown by its background panel, whatever its cells contain.
        for (SPanel* p : g_PartyBoardState.apRowBackgrounds) {
            n += Visible(p) ? 1 : 0;
        }
        return n;
    }
    int32_t ShownTickets() {
        int32_t n = 0;
        for (SFlatButton* p : g_HelpDeskWindowState.apView) {
            n += Visible(p) ? 1 : 0;
        }
        return n;
    }

    testserver::Scenario m_Scenario;
    testserver::ScenarioVariables m_vars;
};

TEST_F(PartyBoardScenario, TheBoardPagesPostsAnswersAnApplicationAndJoinsTheOpenParty) {
    Load("party_board.txt");
    PartyBoardState& st = g_PartyBoardState;
    EnterField();
    ASSERT_TRUE(st.available);
    m_pField->OpenPartyBoardWindow();
    EXPECT_EQ(AnswerAll(), (std::vector<uint16_t>{MSG_PartyBoardPage}));
    EXPECT_EQ(ShownBoardRows(), 3);
    // With ten posts to a page, 23 posts make 3 pages. The rows follow the page message and not
    // this total: the first page carries 3 posts, the last one 10.
    EXPECT_EQ(TextOf(st.pPageText), "23 posts   page 1/3");
    EXPECT_EQ(TextOf(st.apCells[2][0]), "QelHero");
    EXPECT_EQ(ColourOf(st.apCells[2][0]), 0xFF5CE1FFu);
    EXPECT_FALSE(Visible(st.apRowButtons[2]));
    EXPECT_EQ(TextOf(st.apCells[0][4]), "WR CJ");
    EXPECT_TRUE(Visible(st.pRemoveMine));
    // Both clicks come before any answer, so the second has to step on from the page already asked
    // for (1, 2, 3) and not from the last page received.
    m_pField->OnPartyBoardControl(62624);
    m_pField->OnPartyBoardControl(62624);
    AnswerAll();
    EXPECT_EQ(TextOf(st.pPageText), "23 posts   page 3/3");
    EXPECT_EQ(ShownBoardRows(), 10);
    EXPECT_EQ(TextOf(st.apCells[0][2]), "1-500");
    m_pField->OnPartyBoardControl(62625);
    EXPECT_EQ(st.postMinLevel, 40);
    EXPECT_TRUE(st.postAutoAccept);
    m_pField->OnPartyBoardControl(62645);
    EXPECT_EQ(AnswerAll(), (std::vector<uint16_t>{MSG_PartyBoardPost}));
    ASSERT_TRUE(Visible(st.pApplicationWindow));
    EXPECT_EQ(TextOf(st.pApplicantName), "Brenna");
    EXPECT_EQ(TextOf(st.pApplicantText), "CJ  Lv.33  wants to join: World Boss");
    m_pField->OnPartyBoardControl(62648);
    AnswerAll();
    EXPECT_FALSE(Visible(st.pApplicationWindow));
    EXPECT_EQ(ShownBoardRows(), 1);
    // From here the same rows list parties instead of posts, and column 1 tells whether a party is
    // open.
    m_pField->OnPartyBoardControl(62782);
    EXPECT_EQ(AnswerAll(), (std::vector<uint16_t>{MSG_ListaGrupo}));
    EXPECT_EQ(ShownBoardRows(), 2);
    EXPECT_EQ(TextOf(st.apCells[0][1]), "Free");
    EXPECT_EQ(TextOf(st.apCells[1][1]), "Private");
    m_pField->OnPartyBoardControl(62627);
    EXPECT_EQ(AnswerAll(), (std::vector<uint16_t>{MSG_ChatCommand}));
    EXPECT_EQ(TextOf(st.apCells[0][3]), "5/12") << "the server took the join";
    EXPECT_EQ(ShownBoardRows(), 1);
    m_pField->OnPartyBoardControl(62627);
    m_pField->OnPartyBoardControl(62782);
    AnswerAll();
    // Row buttons count up from 62627, so this is row 1, the private party. SetUp cleared the
    // pending code, so its value comes from a click in this test.
    m_pField->OnPartyBoardControl(62628);
    EXPECT_EQ(m_pField->m_nPendingInputCode, kPartyBoardPasswordInput) << "Bob's party asks for its password";
}

TEST_F(PartyBoardScenario, HostileBoardMessagesLeaveOnlyTheGoodOnes) {
    Load("party_board_hostile.txt");
    PartyBoardState& st = g_PartyBoardState;
    EnterField();
    EXPECT_TRUE(st.available);
    EXPECT_TRUE(st.pageReceived);
    // The board has ten rows. A page of eleven posts is kept with none, not cut to ten, yet it
    // still counts as received, so the board opens empty.
    EXPECT_EQ(KeptPartyBoardPage().m_nPagePosts, 0) << "eleven posts on a page";
    // ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(st.applications.size(), 1u);
    EXPECT_STREQ(st.applications.front().name, "Far");
    EXPECT_EQ(TextOf(st.pApplicantText), "WR  Lv.9  wants to join: Other");
    m_pField->OpenPartyBoardWindow();
    EXPECT_EQ(ShownBoardRows(), 0);
}

TEST_F(PartyBoardScenario, TheHelpDeskListsTicketsAcknowledgesOnceAndShowsEachResult) {
    Load("help_desk.txt");
    HelpDeskWindowState& st = g_HelpDeskWindowState;
    EnterField();
    ASSERT_TRUE(st.serviceAvailable);
    m_pField->OnHelpDeskControl(62945);
    ASSERT_TRUE(Visible(st.pWindow));
    EXPECT_EQ(AnswerAll(), (std::vector<uint16_t>{MSG_HelpDeskRequest, MSG_HelpDeskRequest}))
        << "the list, then one acknowledgement";
    EXPECT_EQ(ShownTickets(), 3);
    EXPECT_EQ(TextOf(st.apRowTexts[1][2]), "Replied") << "acknowledged";
    EXPECT_EQ(TextOf(st.apRowTexts[2][2]), "Closed");
    m_pField->OnHelpDeskControl(62940);
    EXPECT_EQ(TextOf(st.apViewLines[3]), "Solmar Support replied:");
    struct Result {
        int32_t nCategoryId;
        const char* szStatus;
    };
    // The chosen category decides which result the rules send back. The accepted one has to stay
    // last: the checks after the loop expect an emptied draft and one more ticket.
    for (const Result& r :
         {Result{62933, "Please wait a moment before sending again."},
          Result{62934, "Daily limit reached, try again tomorrow."}, Result{62935, "Your message is too short."},
          Result{62936, "Could not send, try again later."}, Result{62932, "Sent. Solmar Support will reply here."}}) {
        m_pField->OnHelpDeskControl(r.nCategoryId);
        m_pField->OnHelpDeskControl(62937);
        m_pField->OnHelpDeskTextInput("Where is my horse?");
        m_pField->OnHelpDeskControl(62938);
        AnswerAll();
        EXPECT_EQ(TextOf(st.pStatus), r.szStatus);
    }
    EXPECT_EQ(std::string(st.draft), "");
    // The 3 listed tickets plus the accepted one; the new ticket takes row 0 and pushes the others
    // down.
    EXPECT_EQ(ShownTickets(), 4);
    EXPECT_EQ(TextOf(st.apRowTexts[0][0]), "#1204");
}

TEST_F(PartyBoardScenario, HostileHelpDeskListsEndWithTheWindowClosed) {
    Load("help_desk_hostile.txt");
    HelpDeskWindowState& st = g_HelpDeskWindowState;
    EnterField();
    EXPECT_FALSE(st.serviceAvailable);
    EXPECT_FALSE(Visible(st.pWindow));
    // Tells a list that arrived and was kept with no entries from one that never came.
    ASSERT_TRUE(st.hasList);
    EXPECT_EQ(KeptHelpDeskMessages().m_nCount, 0) << "the oversized list's count";
    // The rules leave the service off, so it is switched on by hand to see what the window shows
    // of the kept list.
    st.serviceAvailable = true;
    m_pField->OpenHelpDeskWindow();
    EXPECT_EQ(ShownTickets(), 0);
    EXPECT_EQ(TextOf(st.pStatus), "");
}

} // namespace
