// The sample server's friends, character lookup and HUD lock scenarios played against the client's own
// requests: what the rules send goes through the field scene's dispatcher as many bytes as each record has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/kx_human.h"
#include "social_windows_fixture.h"
#include "testserver/scenario.h"

namespace {

using namespace socialtest;
using Bytes = std::vector<uint8_t>;

// Each test works in the same order: Load a scenario, press controls so that the client queues
// requests, let AnswerAll play the server, then check the window state. Nothing is delivered until
// Answer runs, so a check placed before it sees the client's state without a reply.
class SocialScenario : public SocialWindowTest {
protected:
    // Returns void because ASSERT_TRUE leaves the function with a plain return. Answer gives back
    // a value and therefore has to use EXPECT_TRUE.
    void Load(const char* szFile) {
        // Starts from an empty scenario, so no rules of an earlier Load remain.
        m_Scenario = testserver::Scenario{};
        std::string strError;
        ASSERT_TRUE(testserver::ReadScenarioFile(std::string(QEL_SOURCE_DIR) + "/tools/testserver/scenarios/" + szFile,
                                                 m_Scenario, strError))
            << strError;
        // Rule conditions and record building both read m_vars, so the own id has to be there
        // before the first Answer.
        m_vars.wOwnId = kOwnId;
    }
    // Runs the rules that take the message and delivers what they send; the records delivered.
    std::vector<Bytes> Answer(const Bytes& vMessage) {
        // Records are gathered from all matching rules first and delivered afterwards, in rule and
        // step order. No handler runs while rules are still being matched.
        std::vector<Bytes> vRecords;
        for (const testserver::ScenarioRule& r : m_Scenario.vRules) {
            // Hello rules are not replies to a message and are passed over. More than one rule may
            // match, and each match adds its steps.
            if (r.bHello || r.wType != GetMsgType(vMessage.data()) ||
                !testserver::MeetsFields(r.vFields, m_vars, vMessage, vMessage)) {
                continue;
            }
            for (const testserver::ScenarioStep& s : r.vSteps) {
                // Only Send, Oversize and Sweep steps make records here; a step of another kind
                // adds nothing.
                if (s.eKind == testserver::ScenarioStep::Kind::Send ||
                    s.eKind == testserver::ScenarioStep::Kind::Oversize) {
                    Bytes v;
                    EXPECT_TRUE(testserver::BuildScenarioRecord(s, m_vars, vMessage, v)) << "line " << s.nLine;
                    vRecords.push_back(v);
                } else if (s.eKind == testserver::ScenarioStep::Kind::Sweep) {
                    // A sweep gives one zero-filled record for each size. A size has to be large
                    // enough for the type field that SetMsgType writes.
                    for (size_t uSize : testserver::SweepSizes(s)) {
                        Bytes v(uSize, 0);
                        SetMsgType(v.data(), s.wType);
                        // Byte 12 exists only from a size of 13 on, so a record of 12 bytes goes
                        // out without the field.
                        if (s.wType == MSG_HudLock && uSize > 12) {
                            v[12] = 1; // the sweep's own field, where it fits
                        }
                        vRecords.push_back(v);
                    }
                }
            }
        }
        for (const Bytes& v : vRecords) {
            // The length is written into a copy, so the returned records stay as they were built.
            // The dispatcher gets a bare pointer, and the first two bytes are how it learns the
            // record's real size.
            Bytes vCopy = v;
            SetMsgU16(vCopy.data(), 0, uint16_t(vCopy.size()));
            m_pField->OnPacketEvent(0, vCopy.data());
        }
        return vRecords;
    }
    // Every request the client sent since the last call, answered in order.
    void AnswerAll() {
        for (const Bytes& v : Sent()) {
            Answer(v);
        }
    }
    // The names of the current page from top to bottom. A row counts as shown when its background
    // is visible, so text left in a hidden row is not reported.
    std::vector<std::string> ShownNames() {
        std::vector<std::string> v;
        for (int32_t r = 0; r < kFriendRows; ++r) {
            if (Visible(g_FriendsWindowState.apRowBackgrounds[r])) {
                v.push_back(TextOf(g_FriendsWindowState.apNames[r]));
            }
        }
        return v;
    }

    testserver::Scenario m_Scenario;
    // Lasts for the whole test: Load sets only the own id and leaves the other variables as they
    // are.
    testserver::ScenarioVariables m_vars;
};

TEST_F(SocialScenario, RefreshOpensElevenFriendsAndAddingGrowsTheListToThirty) {
    Load("friends.txt");
    FriendsWindowState& st = g_FriendsWindowState;
    // The clock moves a full request gap before each friends control in this test, so that no
    // press comes too soon after the last.
    g_nGameTime += kFriendRequestGapMs;
    m_pField->OnFriendsControl(61903);
    AnswerAll();
    ASSERT_TRUE(Visible(st.pWindow));
    EXPECT_EQ(TextOf(st.pCountLine), "Friends: 11 / 30");
    // A page has ten rows, so the eleventh friend is counted in the line above but stands on page
    // 2.
    EXPECT_EQ(ShownNames().size(), 10u);
    EXPECT_EQ(TextOf(st.apStatus[3]), "Offline");
    EXPECT_EQ(TextOf(st.apStatus[4]), "Online CH2  Lv 24  WR") << "another channel";
    // Being online is not enough for the whisper button: row 4 is online on another channel and
    // has none, while row 0 has one.
    EXPECT_FALSE(Visible(st.apWhisper[4]));
    EXPECT_TRUE(Visible(st.apWhisper[0]));
    g_nGameTime += kFriendRequestGapMs;
    m_pField->OnFriendsControl(61902);
    m_pField->OnFriendsTextInput("Friend29");
    AnswerAll();
    EXPECT_EQ(TextOf(st.pCountLine), "Friends: 30 / 30");
    // Two presses go from page 1 to page 3. No answers are played in between, so paging works on
    // the list the client already holds. Page 3 starts at index 2 x 10 = 20.
    for (int i = 0; i < 2; ++i) {
        g_nGameTime += kFriendRequestGapMs;
        m_pField->OnFriendsControl(61905);
    }
    EXPECT_EQ(TextOf(st.pPageLine), "Page 3 / 3");
    EXPECT_EQ(ShownNames().front(), "Friend20");
    g_nGameTime += kFriendRequestGapMs;
    // After this answer the list fits on two pages, so page 3, which was open, no longer exists.
    m_pField->OnFriendsControl(61920);
    AnswerAll();
    EXPECT_EQ(TextOf(st.pPageLine), "Page 2 / 2") << "the shorter list moves to its last page";
}

TEST_F(SocialScenario, HostileFriendListsLeaveOnlyTheGoodOne) {
    Load("friends_hostile.txt");
    g_nGameTime += kFriendRequestGapMs;
    m_pField->OnFriendsControl(61903);
    // The checks run after all records are delivered, so they test the end state: the same 11
    // friends as in the plain scenario.
    AnswerAll();
    EXPECT_EQ(TextOf(g_FriendsWindowState.pCountLine), "Friends: 11 / 30");
    EXPECT_EQ(ShownNames().size(), 10u);
}

TEST_F(SocialScenario, ALookupByNameShowsTheRecordAndItsLiveDetails) {
    Load("character_lookup.txt");
    CharacterLookupWindowState& st = g_CharacterLookupWindowState;
    m_pField->PromptCharacterLookup();
    m_pField->OnCharacterLookupTextInput("Aldric");
    AnswerAll();
    ASSERT_TRUE(m_pField->IsCharacterLookupWindowOpen());
    EXPECT_EQ(TextOf(st.pName), "Aldric");
    EXPECT_EQ(TextOf(st.pLevel), "Lv.70  Ascendant");
    EXPECT_TRUE(st.replyReceived);
    EXPECT_EQ(TextOf(st.pStatus), "Online now");
    EXPECT_EQ(TextOf(st.apInfoValues[3]), "48210");
    EXPECT_TRUE(Visible(st.apForms[1]));
    EXPECT_EQ(TextOf(st.apEquipmentValues[0]), "+9.5");
    EXPECT_EQ(TextOf(st.apWingLabels[1]), "Swiftness");
    // A further request while the window is open: the level line has to follow the new answer
    // instead of keeping the first one.
    m_pField->OnCharacterLookupControl(63123);
    AnswerAll();
    EXPECT_EQ(TextOf(st.pLevel), "Lv.70  Sub ascendant");
}

TEST_F(SocialScenario, InspectShowsTheSelectedPlayer) {
    Load("character_lookup.txt");
    KXHuman human;
    human.m_nValue = 42;
    m_pField->m_pSelectedTarget = &human;
    m_pField->OnInspectControl(916);
    // The target is a local object, so the pointer is taken back before it can dangle. It also
    // shows that the window is filled from the reply and not from the selection.
    m_pField->m_pSelectedTarget = nullptr;
    AnswerAll();
    CharacterLookupWindowState& st = g_CharacterLookupWindowState;
    ASSERT_TRUE(m_pField->IsCharacterLookupWindowOpen());
    EXPECT_EQ(TextOf(st.pName), "Brenna");
    EXPECT_EQ(TextOf(st.apInfoValues[0]), "-");
    EXPECT_EQ(TextOf(st.pStatus), "") << "offline";
    EXPECT_EQ(TextOf(st.apEquipmentValues[2]), "2 / 4 pieces");
}

TEST_F(SocialScenario, HostileLookupAnswersEndOnTheGoodRecord) {
    Load("character_lookup_hostile.txt");
    m_pField->PromptCharacterLookup();
    m_pField->OnCharacterLookupTextInput("Aldric");
    AnswerAll();
    CharacterLookupWindowState& st = g_CharacterLookupWindowState;
    ASSERT_TRUE(m_pField->IsCharacterLookupWindowOpen());
    EXPECT_EQ(TextOf(st.pLevel), "Lv.70  Ascendant");
    EXPECT_FALSE(st.replyReceived) << "the last record waits for its live details";
    // The logged size proves that the 239-byte reply reached its handler and was turned down
    // there.
    EXPECT_NE(Log().find("Short inspect reply: 239 bytes"), std::string::npos);
}

TEST_F(SocialScenario, LockingAndUnlockingFollowTheServersState) {
    Load("hud_lock.txt");
    AddLockWindow();
    OnHudLockControl(30000, kHudLockButtonId, 0);
    // Toggle ids run in step with the flags: first id + 1 is lockFlags[1], first id + 6 is
    // lockFlags[6].
    OnHudLockControl(30000, kHudLockFirstToggleId + 1, 0);
    OnHudLockControl(30000, kHudLockFirstToggleId + 6, 0);
    m_pLockCode->SetInputText("abcd1234");
    OnHudLockControl(30000, kHudLockSendId, 0);
    AnswerAll();
    EXPECT_TRUE(g_HudLockState.lockedAny);
    EXPECT_EQ(g_HudLockState.lockFlags[1], 1);
    EXPECT_EQ(g_HudLockState.lockFlags[6], 1);
    EXPECT_EQ(g_HudLockState.lockFlags[0], 0);
    EXPECT_FALSE(Visible(m_pLockWindow));
    // The second round presses no toggle: the same code sent while locked is answered with the
    // unlocked state.
    OnHudLockControl(30000, kHudLockButtonId, 0);
    m_pLockCode->SetInputText("abcd1234");
    OnHudLockControl(30000, kHudLockSendId, 0);
    AnswerAll();
    EXPECT_FALSE(g_HudLockState.lockedAny);
}

TEST_F(SocialScenario, ShortLockStatesChangeNothing) {
    Load("hud_lock_hostile.txt");
    AddLockWindow();
    OnHudLockControl(30000, kHudLockFirstToggleId + 2, 0);
    m_pLockCode->SetInputText("abcd1234");
    OnHudLockControl(30000, kHudLockSendId, 0);
    const std::vector<Bytes> vSent = Sent();
    // Has to be fatal, because vSent[0] is read next.
    ASSERT_EQ(vSent.size(), 1u);
    std::vector<Bytes> vRecords = Answer(vSent[0]);
    // Four delivered records show that the short ones were really played. Without this count the
    // flag checks could pass on the good record alone.
    ASSERT_EQ(vRecords.size(), 4u);
    EXPECT_TRUE(g_HudLockState.lockedAny);
    EXPECT_EQ(g_HudLockState.lockFlags[2], 1);
    EXPECT_EQ(g_HudLockState.lockFlags[0], 0) << "neither the short states nor the flags of 2 lock function 0";
}

} // namespace
