// The second password of the character-select scene on a small keypad layout: the shuffled keypad, the
// typed digits, every transition of the entry's state (a table), the request bytes, the mouse road and the
// automatic re-entry after a lost connection on a scripted clock.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "sampledata/sample_scenes_controls.h"
#include "scenes/select_char_password.h"
#include "scenes/select_char_scene.h"
#include "scenes_test_support.h"
#include "ui/s_button.h"
#include "ui/s_text.h"
#include "ui/ui_messages.h"

namespace {

using scenetest::MakeMessage;
using scenetest::NoticeText;
using scenetest::SceneTest;

constexpr uint32_t kWhite = 0xFFFFFFFF;

// The keypad panel with its text line, the ten digit buttons and confirm, close and change.
sampledata::Bytes BuildKeypadControls() {
    // The panel has to be written before its children, since the text and the buttons name it as
    // their parent.
    sampledata::ControlFileWriter w;
    w.Panel(kKeypadPanelId, 0, -1, 400, 300, 224, 260, kWhite, 4, 0);
    w.Text(kKeypadTextId, kKeypadPanelId, -2, 10, 10, 204, 16, kWhite, 0, 0, 1, 1, 0);
    for (int i = 0; i < kKeypadDigits; ++i) {
        // Three columns 70 apart and rows 40 apart: button 0 lies at (10, 40), button 5 at (150,
        // 80) and button 9 alone in the fourth row at (10, 160), ending at y 192, above the
        // confirm row at 210.
        w.Button(kKeypadFirstDigitId + i, kKeypadPanelId, -1, 10 + 70 * (i % 3), 40 + 40 * (i / 3), 60, 32, kWhite, 0,
                 0);
    }
    w.Button(kKeypadConfirmId, kKeypadPanelId, -1, 10, 210, 60, 32, kWhite, 0, 0);
    w.Button(kKeypadCloseId, kKeypadPanelId, -1, 80, 210, 60, 32, kWhite, 0, 0);
    w.Button(kKeypadChangeId, kKeypadPanelId, -1, 150, 210, 60, 32, kWhite, 0, 0);
    return w.GetBytes();
}

// The seed that the next shuffle will draw. A test sets it to know in advance which order the
// scene is going to show.
uint32_t g_uNextSeed = 0;
uint32_t ScriptedSeed() {
    // The old value is returned and the counter moves on: after setting 77 the next shuffle uses
    // 77 and the one after it 78, so two shuffles in a row do not share a seed.
    return g_uNextSeed++;
}

class SecondPassword : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The layout must be on disk before LoadControlFile below, which is given the .txt name
        // although the file written here is the .bin.
        qeltest::ScopedGameFolder::Write("UI/SelCharScene2.bin", BuildKeypadControls());
        g_uNextSeed = 1;
        // The seed source is global, so the previous one is kept and TearDown puts it back;
        // otherwise later tests would go on drawing scripted seeds.
        m_pOldSeed = SetKeypadSeedSource(ScriptedSeed);
        SetUIString(236, "enter password");
        SetUIString(238, "enter new password");
        SetUIString(239, "repeat new password");
        SetText(1894, "wrong password");
        SetText(1895, "reconnecting");
        SetText(1896, "wait");
        SetText(1956, "which character?");
        SetText(1957, "which password?");
        // The stored password and the entry's state are globals that outlive the scene. They are
        // cleared here and again in TearDown, so neither a test before nor a test after this one
        // sees leftovers.
        g_SecondPasswordStore.Clear();
        g_nSecondPasswordState = 0;
        // The scripted clock in milliseconds. It stands still unless a test adds to it, which is
        // what makes limits such as 499 against 500 ms exact.
        g_nGameTime = 100000;
        m_pScene = &Enter(std::make_unique<KXSelectCharScene>());
        ASSERT_EQ(m_pScene->LoadControlFile("UI\\SelCharScene2.txt"), 1);
        // Stops the setup when the layout did not load, because the next line and most helpers use
        // the panel without a null check.
        ASSERT_NE(Keypad(), nullptr);
        Keypad()->SetVisible(1);
        // Must follow the load, since the shuffle writes captions on the loaded buttons. Type
        // relies on it too: it looks digits up in the order produced here.
        m_pScene->ShuffleKeypad();
    }
    void TearDown() override {
        SetKeypadSeedSource(m_pOldSeed);
        g_SecondPasswordStore.Clear();
        g_nSecondPasswordState = 0;
        SceneTest::TearDown();
    }
    SControl* Keypad() { return m_pScene->m_pControlContainer->FindControl(kKeypadPanelId); }
    std::string KeypadText() {
        return dynamic_cast<SText*>(m_pScene->m_pControlContainer->FindControl(kKeypadTextId))->GetText();
    }
    std::string Caption(int i) {
        auto* p = dynamic_cast<SButton*>(m_pScene->m_pControlContainer->FindControl(kKeypadFirstDigitId + i));
        return p->m_Sprite.m_szText;
    }
    // Presses the buttons that show the digits of the text.
    void Type(const char* szDigits) {
        // Works through the shuffled order, as a player would. If the order begins 7, 3, 0, then
        // typing "3" finds index 1 and presses kKeypadFirstDigitId + 1. A digit missing from the
        // order ends this helper, not the calling test, because ASSERT returns from the current
        // function only.
        for (const char* p = szDigits; *p != '\0'; ++p) {
            const uint8_t* pAt = std::find(m_pScene->m_abyKeypadDigits, m_pScene->m_abyKeypadDigits + 10, *p - '0');
            ASSERT_NE(pAt, m_pScene->m_abyKeypadDigits + 10);
            EXPECT_EQ(m_pScene->OnPasswordControl(kKeypadFirstDigitId + int(pAt - m_pScene->m_abyKeypadDigits), 0), 1);
        }
    }
    std::string Stored() {
        // The buffer starts zeroed, so the result is an empty string if Get writes nothing into
        // it.
        char sz[ScrambledText::kCapacity] = {};
        g_SecondPasswordStore.Get(sz, sizeof(sz));
        return sz;
    }
    // The default of 12 bytes is the bare header, without a body. Each delivery also checks that
    // the keypad consumed the message, so it is not meant for types that the keypad passes on.
    void Deliver(uint16_t wType, size_t uSize = 12) {
        const std::vector<uint8_t> v = MakeMessage(wType, 0, uSize);
        EXPECT_EQ(m_pScene->OnPasswordPacket(wType, v.data()), 1);
    }
    // The second-password requests sent since the last call.
    std::vector<std::vector<uint8_t>> SentPasswords() {
        // Sent() hands over everything collected since its last call, so messages of other types
        // are dropped here and cannot be looked at afterwards.
        std::vector<std::vector<uint8_t>> v;
        for (auto& m : Sent()) {
            if (GetMsgType(m.data()) == MSG_SecondPassword) {
                v.push_back(m);
            }
        }
        return v;
    }
    static std::string PasswordOf(const std::vector<uint8_t>& v) {
        // The field takes 14 bytes at +12 and has no terminator when it is full, so the length
        // search is bounded at 14 instead of running on into the bytes behind it.
        return std::string(reinterpret_cast<const char*>(v.data() + 12), strnlen(reinterpret_cast<const char*>(v.data() + 12), 14));
    }

    KXSelectCharScene* m_pScene = nullptr;
    KeypadSeedSource m_pOldSeed = nullptr;
};

TEST(KeypadShuffle, EachSeedGivesAPermutationAndTheOrderFollowsTheSeedOnly) {
    uint8_t abyFirst[kKeypadDigits];
    uint8_t abyAgain[kKeypadDigits];
    uint8_t abyOther[kKeypadDigits];
    ShuffleKeypadDigits(42, abyFirst);
    ShuffleKeypadDigits(42, abyAgain);
    ShuffleKeypadDigits(43, abyOther);
    EXPECT_TRUE(std::equal(abyFirst, abyFirst + 10, abyAgain));
    EXPECT_FALSE(std::equal(abyFirst, abyFirst + 10, abyOther));
    // Includes the smallest and the largest seed. Sorting removes the order, so the comparison
    // fails exactly when a digit is missing or appears twice.
    for (uint32_t uSeed : {0u, 1u, 0xFFFFFFFFu, 123456789u}) {
        uint8_t aby[kKeypadDigits];
        ShuffleKeypadDigits(uSeed, aby);
        std::vector<int> v(aby, aby + 10);
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << uSeed;
    }
}

TEST(KeypadShuffle, TheSystemSourceGivesDifferentOrdersWithinOneMillisecond) {
    // A null source selects the system's own seeds. The scripted or earlier source is restored
    // before the expectation, so a failure leaves nothing changed.
    KeypadSeedSource pOld = SetKeypadSeedSource(nullptr);
    // Eight system seeds all equal would mean the clock, not the system source, seeds the order.
    std::vector<uint32_t> v;
    for (int i = 0; i < 8; ++i) {
        v.push_back(NextKeypadSeed());
    }
    SetKeypadSeedSource(pOld);
    // The count is 8 only if every seed equals the first. A chance duplicate among the eight is
    // tolerated.
    EXPECT_NE(std::count(v.begin(), v.end(), v[0]), 8);
}

TEST_F(SecondPassword, TheShuffleWritesEachDigitOnItsButtonAndEmptiesTheInput) {
    // Leaves two digits in the input, so that the check for an empty input after the shuffle
    // proves something.
    Type("12");
    g_uNextSeed = 77;
    m_pScene->ShuffleKeypad();
    uint8_t abyExpected[kKeypadDigits];
    // The free function gets the same seed the scene is about to have drawn, so its order is the
    // expected one for both the digit array and the captions.
    ShuffleKeypadDigits(77, abyExpected);
    for (int i = 0; i < kKeypadDigits; ++i) {
        EXPECT_EQ(m_pScene->m_abyKeypadDigits[i], abyExpected[i]);
        EXPECT_EQ(Caption(i), std::to_string(abyExpected[i]));
    }
    EXPECT_STREQ(m_pScene->m_szKeypadInput, "");
    // The same clock millisecond, the next seed: another order.
    m_pScene->ShuffleKeypad();
    // This second shuffle drew seed 78 while the clock did not move.
    EXPECT_FALSE(std::equal(abyExpected, abyExpected + 10, m_pScene->m_abyKeypadDigits));
}

TEST_F(SecondPassword, TheKeypadTakesSixDigitsAndShowsAStarForEach) {
    Type("9081");
    EXPECT_EQ(KeypadText(), "****");
    // Four digits are already in, so 7 and 2 fill the six places and the 6 is dropped. Type still
    // expects a 1 for that last press: a full input consumes the button without taking the digit.
    Type("726");
    EXPECT_STREQ(m_pScene->m_szKeypadInput, "908172");
    EXPECT_EQ(KeypadText(), "******");
}

// The first four press a control, with Other standing for one outside the keypad; the last three
// deliver a server message.
enum class Event { Confirm, Change, Close, Other, Answer4062, Reset4063, Wrong3875 };

// The fields up to eEvent set the scene up and the rest say what must hold afterwards. The
// expected flag and password are compared only when one request is expected, so rows without a
// request leave them at 0 and "".
struct TransitionCase {
    const char* szName;
    // 0 is not entered, 1 accepted and 2 sent. A password change runs through 3, old password
    // sent, then 4, new password asked, and 5, its repeat asked.
    int32_t nState;
    uint8_t bAuto;
    const char* szTyped;
    const char* szFirstNew; // the first entry of a new password
    const char* szPending;  // the old password sent with a change
    Event eEvent;
    int32_t nExpectedState;
    int nExpectedRequests;
    uint8_t byExpectedFlag;
    const char* szExpectedPassword; // of the request
    int nKeypadVisible;             // -1: not checked
    const char* szExpectedText;     // of 66447; null: not checked
    const char* szExpectedStore;    // null: not checked
};

class SecondPasswordTransitions : public SecondPassword, public testing::WithParamInterface<TransitionCase> {};

TEST_P(SecondPasswordTransitions, FromEachStateOnEachEvent) {
    const TransitionCase& c = GetParam();
    g_nSecondPasswordState = c.nState;
    g_bAutoReconnect = c.bAuto;
    // A value that no row types, so the final check can tell a store that was kept ("4444") from
    // one overwritten or emptied.
    g_SecondPasswordStore.Set("4444");
    Type(c.szTyped);
    // The two remembered entries are written straight into the scene, which lets a row start in
    // the middle of a password change without playing the earlier steps.
    std::snprintf(m_pScene->m_szFirstNewPassword, sizeof(m_pScene->m_szFirstNewPassword), "%s", c.szFirstNew);
    std::snprintf(m_pScene->m_szPendingPassword, sizeof(m_pScene->m_szPendingPassword), "%s", c.szPending);
    // Throws away whatever was sent up to here, so that only requests caused by the event are
    // counted.
    Sent();
    switch (c.eEvent) {
    case Event::Confirm:
        EXPECT_EQ(m_pScene->OnPasswordControl(kKeypadConfirmId, 0), 1);
        break;
    case Event::Change:
        EXPECT_EQ(m_pScene->OnPasswordControl(kKeypadChangeId, 0), 1);
        break;
    case Event::Close:
        m_pScene->OnPasswordControl(kKeypadCloseId, 0);
        break;
    case Event::Other:
        // While the password is not entered, a foreign control is consumed and answered with the
        // prompt. In other states it returns 0, leaving it to the scene.
        EXPECT_EQ(m_pScene->OnPasswordControl(4612, 0), c.nState == 0 ? 1 : 0);
        break;
    case Event::Answer4062:
        Deliver(MSG_SecondPassword);
        break;
    case Event::Reset4063:
        Deliver(MSG_SecondPasswordReset);
        break;
    case Event::Wrong3875:
        Deliver(MSG_WrongPassword);
        break;
    }
    EXPECT_EQ(g_nSecondPasswordState, c.nExpectedState);
    const auto vRequests = SentPasswords();
    // Ends the test on a wrong count, which protects the access to the first request below.
    ASSERT_EQ(int(vRequests.size()), c.nExpectedRequests);
    if (c.nExpectedRequests == 1) {
        // The byte at +28 is 1 when the request carries a new password, and 0 when it carries the
        // entered or the old one.
        EXPECT_EQ(vRequests[0][28], c.byExpectedFlag);
        EXPECT_EQ(PasswordOf(vRequests[0]), c.szExpectedPassword);
    }
    if (c.nKeypadVisible >= 0) {
        EXPECT_EQ(Keypad()->IsVisible(), c.nKeypadVisible);
    }
    if (c.szExpectedText != nullptr) {
        EXPECT_EQ(KeypadText(), c.szExpectedText);
    }
    if (c.szExpectedStore != nullptr) {
        EXPECT_EQ(Stored(), c.szExpectedStore);
    }
}

// The whole change road: "5678" in state 0 goes out with flag 0 and leads to 3; the answer leads
// to 4; "2468" is kept and leads to 5; the same "2468" again goes out with flag 1 and the state
// stays 5 until a reset returns it to 0. A different repeat falls back to 4. The store takes the
// pending "5678" only on the answer in state 3, so until then it still holds "4444". Confirm, by
// contrast, stores its password at once.
const TransitionCase kTransitions[] = {
    {"ConfirmSends", 0, 0, "1234", "", "", Event::Confirm, 2, 1, 0, "1234", 0, nullptr, "1234"},
    {"ConfirmNeedsFourDigits", 0, 0, "123", "", "", Event::Confirm, 0, 0, 0, "", 1, nullptr, "4444"},
    {"ConfirmAfterAcceptDoesNothing", 1, 0, "1234", "", "", Event::Confirm, 1, 0, 0, "", 1, nullptr, "4444"},
    {"ConfirmWhileSentDoesNothing", 2, 0, "1234", "", "", Event::Confirm, 2, 0, 0, "", -1, nullptr, nullptr},
    {"ChangeSendsTheOldPassword", 0, 0, "5678", "", "", Event::Change, 3, 1, 0, "5678", 0, nullptr, "4444"},
    {"ChangeNeedsFourDigits", 0, 0, "56", "", "", Event::Change, 0, 0, 0, "", 1, nullptr, nullptr},
    {"ChangeKeepsTheFirstNewEntry", 4, 0, "2468", "", "", Event::Change, 5, 0, 0, "", 1, "repeat new password",
     nullptr},
    {"ChangeSendsTheRepeatedNewPassword", 5, 0, "2468", "2468", "", Event::Change, 5, 1, 1, "2468", 0, nullptr,
     nullptr},
    {"ADifferentRepeatStartsTheNewPasswordAgain", 5, 0, "1357", "2468", "", Event::Change, 4, 0, 0, "", 1,
     "enter new password", nullptr},
    {"ChangeWhileAcceptedDoesNothing", 1, 0, "1234", "", "", Event::Change, 1, 0, 0, "", -1, nullptr, nullptr},
    {"ChangeWhileSentDoesNothing", 2, 0, "1234", "", "", Event::Change, 2, 0, 0, "", -1, nullptr, nullptr},
    {"ChangeWhileChangeRequestedDoesNothing", 3, 0, "1234", "", "", Event::Change, 3, 0, 0, "", -1, nullptr, nullptr},
    {"CloseHidesTheKeypad", 0, 0, "", "", "", Event::Close, 0, 0, 0, "", 0, nullptr, nullptr},
    {"TheGateShowsThePrompt", 0, 0, "12", "", "", Event::Other, 0, 0, 0, "", -1, "enter password", nullptr},
    {"NoGateOnceSent", 2, 0, "", "", "", Event::Other, 2, 0, 0, "", -1, nullptr, nullptr},
    {"TheAnswerAcceptsASentPassword", 2, 0, "", "", "", Event::Answer4062, 1, 0, 0, "", -1, nullptr, "4444"},
    {"TheAnswerToAChangeAsksTheNewPassword", 3, 0, "", "", "5678", Event::Answer4062, 4, 0, 0, "", 1,
     "enter new password", "5678"},
    {"TheAnswerInAnotherStateChangesNothing", 5, 0, "", "", "", Event::Answer4062, 5, 0, 0, "", -1, nullptr, "4444"},
    {"TheAnswerBeforeAnyRequestChangesNothing", 0, 0, "", "", "", Event::Answer4062, 0, 0, 0, "", -1, nullptr,
     nullptr},
    {"ResetFromAccepted", 1, 0, "", "", "", Event::Reset4063, 0, 0, 0, "", 1, "enter password", nullptr},
    {"ResetFromRepeat", 5, 0, "", "", "", Event::Reset4063, 0, 0, 0, "", 1, "enter password", nullptr},
    {"ResetFromSent", 2, 0, "", "", "", Event::Reset4063, 0, 0, 0, "", 1, "enter password", nullptr},
    {"AWrongPasswordUnderReconnectionForgetsIt", 1, 1, "", "", "", Event::Wrong3875, 0, 0, 0, "", 1,
     "enter password", ""},
    {"AWrongPasswordWithoutReconnectionChangesNothing", 1, 0, "", "", "", Event::Wrong3875, 1, 0, 0, "", -1, nullptr,
     "4444"},
};

// The row's name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(SecondPassword, SecondPasswordTransitions, testing::ValuesIn(kTransitions),
                         [](const testing::TestParamInfo<TransitionCase>& info) { return info.param.szName; });

TEST_F(SecondPassword, TheRequestBytes) {
    Type("135790");
    ASSERT_EQ(m_pScene->OnPasswordControl(kKeypadConfirmId, 0), 1);
    const auto v = SentPasswords();
    ASSERT_EQ(v.size(), 1u);
    // Everything starts at zero, so stray bytes behind the six digits or around the flag make the
    // comparison fail.
    std::vector<uint8_t> vExpected(32, 0);
    SetMsgU16(vExpected.data(), 0, 32);
    SetMsgType(vExpected.data(), MSG_SecondPassword);
    std::memcpy(vExpected.data() + 12, "135790", 6);
    // The header's key index, check byte and time are the socket's; the rest must match byte for byte.
    EXPECT_EQ(std::vector<uint8_t>(v[0].begin() + 4, v[0].begin() + 8),
              std::vector<uint8_t>(vExpected.begin() + 4, vExpected.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(v[0].begin() + 12, v[0].end()),
              std::vector<uint8_t>(vExpected.begin() + 12, vExpected.end()));
    EXPECT_STREQ(m_pScene->m_szKeypadInput, "") << "the typed password is wiped once sent";
}

TEST(SecondPasswordRequest, LongPasswordsAreCutToFourteenCharactersAndTheFlagSits28) {
    const MsgSecondPasswordRequest msg = BuildSecondPasswordRequest("123456789012345678", true);
    const auto* p = reinterpret_cast<const uint8_t*>(&msg);
    // The 14 characters fill +12 to +25 without a terminator, hence the explicit length. The bytes
    // at 26 and 27 stay zero before the flag at 28.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p + 12), 14), "12345678901234");
    EXPECT_EQ(p[26], 0);
    EXPECT_EQ(p[27], 0);
    EXPECT_EQ(p[28], 1);
    EXPECT_EQ(GetMsgU16(p, 0), 32);
    EXPECT_EQ(GetMsgType(p), MSG_SecondPassword);
}

TEST_F(SecondPassword, TheReconnectPanelShowsSixStarsWhateverTheLength) {
    Type("1234");
    m_pScene->OnPasswordControl(kKeypadConfirmId, 0);
    // Four digits were typed and six stars are shown, so the panel does not give the length away.
    EXPECT_STREQ(m_pScene->m_pReconnectPanel->m_pPasswordText->GetText(), "******");
}

TEST_F(SecondPassword, AClickWithin500MsOfSendingDoesNotBringTheKeypadBack) {
    Type("1234");
    m_pScene->OnPasswordControl(kKeypadConfirmId, 0);
    // The server's reset puts the entry back to 0 with the keypad shown; close it and click.
    Deliver(MSG_SecondPasswordReset);
    m_pScene->OnPasswordControl(kKeypadCloseId, 0);
    // The clock has not moved since the request, so this is 499 ms after it. The click is still
    // consumed, but the keypad stays hidden.
    g_nGameTime += 499;
    EXPECT_EQ(m_pScene->OnPasswordMouse(plat::WM_LBUTTONDOWN, 1, 10, 10), 1);
    EXPECT_EQ(Keypad()->IsVisible(), 0);
    // Now exactly 500 ms have passed and the wait is over. The button's release still does not
    // count; the press that follows shows the keypad and its prompt.
    g_nGameTime += 1;
    EXPECT_EQ(m_pScene->OnPasswordMouse(plat::WM_LBUTTONUP, 0, 10, 10), 1) << "consumed, but not a press";
    EXPECT_EQ(Keypad()->IsVisible(), 0);
    EXPECT_EQ(m_pScene->OnPasswordMouse(plat::WM_LBUTTONDOWN, 1, 10, 10), 1);
    EXPECT_EQ(Keypad()->IsVisible(), 1);
    EXPECT_EQ(KeypadText(), "enter password");
}

TEST_F(SecondPassword, OnceSentTheMouseGoesToTheScene) {
    g_nSecondPasswordState = kPasswordSent;
    // A result of 0 means not consumed, so the click can reach the characters behind the keypad.
    EXPECT_EQ(m_pScene->OnPasswordMouse(plat::WM_LBUTTONDOWN, 1, 10, 10), 0);
}

TEST_F(SecondPassword, AShortResetIsConsumedWithoutChange) {
    g_nSecondPasswordState = kPasswordAccepted;
    // One byte below the 12 of a bare header. The message is consumed all the same, but it must
    // not throw the player back to the password prompt.
    const std::vector<uint8_t> v = MakeMessage(MSG_SecondPasswordReset, 0, 11);
    EXPECT_EQ(m_pScene->OnPasswordPacket(MSG_SecondPasswordReset, v.data()), 1);
    EXPECT_EQ(g_nSecondPasswordState, kPasswordAccepted);
    EXPECT_EQ(m_pScene->OnPasswordPacket(531, v.data()), 0) << "other types are not the keypad's";
}

TEST_F(SecondPassword, ThePasswordNeverReachesTheLog) {
    Type("864209");
    m_pScene->OnPasswordControl(kKeypadConfirmId, 0);
    // The answer is played as well, so that both the sending and the acceptance get a chance to
    // write to the log.
    Deliver(MSG_SecondPassword);
    EXPECT_EQ(Log().find("864209"), std::string::npos);
}

class AutomaticReentry : public SecondPassword {
protected:
    void SetUp() override {
        SecondPassword::SetUp();
        // Switched on after the base setup, so the scene is entered and the keypad shuffled
        // without a reconnection running.
        g_bAutoReconnect = 1;
        g_nReconnectStep = 1;
        g_SecondPasswordStore.Set("2580");
        // Names start at +16 and take 16 bytes each, so slot 2 begins at 16 + 32 = 48.
        std::snprintf(reinterpret_cast<char*>(m_pManager->m_abyCharacterList + 16 + 16 * 2), 16, "Cara");
        // Slot 2 now has both a name and a node and counts as occupied, which the entry on step
        // 100 needs.
        m_pScene->m_apSlotCharacters[2] = &m_slotCharacter;
        g_nReconnectSlot = 2;
        Sent();
    }
    void TearDown() override {
        // The node is a member of the fixture, so the scene must no longer point at it when the
        // base class takes the scene down.
        m_pScene->m_apSlotCharacters[2] = nullptr;
        SecondPassword::TearDown();
    }
    // One frame 16 ms later; the types sent on it.
    std::vector<uint16_t> Frame() {
        g_nGameTime += 16;
        m_pScene->RunAutomaticReentry(g_nGameTime);
        std::vector<uint16_t> v;
        for (auto& m : Sent()) {
            v.push_back(GetMsgType(m.data()));
        }
        return v;
    }

    TreeNode m_slotCharacter{0};
};

TEST_F(AutomaticReentry, TheStoredPasswordGoesOutAndTheEntryFollowsOnStep100NotCountingTheWait) {
    EXPECT_EQ(Frame(), std::vector<uint16_t>{MSG_SecondPassword});
    EXPECT_EQ(g_nSecondPasswordState, kPasswordSent);
    EXPECT_EQ(Keypad()->IsVisible(), 0);
    const int32_t nStepAfterSend = g_nReconnectStep;
    // 30 frames of 16 ms are 480 ms, well under the 10 seconds after which the request would be
    // repeated.
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(Frame().empty());
    }
    EXPECT_EQ(g_nReconnectStep, nStepAfterSend) << "frames spent waiting are not counted";
    Deliver(MSG_SecondPassword);
    EXPECT_EQ(g_nSecondPasswordState, kPasswordAccepted);
    int nFrames = 0;
    std::vector<uint16_t> vSent;
    // The bound of 300 frames ends the loop when nothing is ever sent; the comparison below then
    // reports the empty list.
    while (vSent.empty() && nFrames < 300) {
        vSent = Frame();
        ++nFrames;
    }
    EXPECT_EQ(vSent, std::vector<uint16_t>{MSG_SelectCharacter});
    EXPECT_EQ(g_nReconnectStep, 100);
    // After the acceptance each frame adds one step. If the counter stood at 1 after sending, the
    // entry goes out on the 99th frame.
    EXPECT_EQ(nFrames, 100 - nStepAfterSend);
    EXPECT_EQ(m_pManager->m_bySelectedCharacter, 2);
}

TEST_F(AutomaticReentry, TheCounterShowsItsNoticesAndStartsAgainAt200) {
    g_nSecondPasswordState = kPasswordAccepted;
    // From 0 the first frame reaches step 1, where the first notice appears. The counter runs
    // freely because the password is already accepted.
    g_nReconnectStep = 0;
    Frame();
    EXPECT_EQ(g_nReconnectStep, 1);
    EXPECT_EQ(NoticeText(*m_pScene), "reconnecting");
    while (g_nReconnectStep < 150) {
        Frame();
    }
    EXPECT_EQ(NoticeText(*m_pScene), "wait");
    while (g_nReconnectStep != 1) {
        Frame();
        // Step 200 itself may be seen, but nothing above it. The assertion also ends the loop if
        // the counter never returns to 1.
        ASSERT_LE(g_nReconnectStep, 200);
    }
}

TEST_F(AutomaticReentry, WithoutAnAnswerIn10SecondsTheRequestGoesAgain) {
    EXPECT_EQ(Frame(), std::vector<uint16_t>{MSG_SecondPassword});
    // Frame adds its own 16 ms, so 9984 here gives exactly 10000 ms since the request.
    g_nGameTime += 10000 - 16;
    EXPECT_TRUE(Frame().empty()) << "exactly 10000 ms is still waiting";
    EXPECT_EQ(g_nSecondPasswordState, kPasswordSent);
    g_nGameTime += 1;
    // The frame past the limit only puts the state back to not entered. The new request follows
    // one frame later, which is why the test needs two frames.
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(g_nSecondPasswordState, kPasswordNotEntered);
    EXPECT_EQ(Frame(), std::vector<uint16_t>{MSG_SecondPassword});
}

TEST_F(AutomaticReentry, WithoutAStoredPasswordThePlayerIsAsked) {
    g_SecondPasswordStore.Clear();
    // Closes the panel, so the question checked below has to come from this frame.
    m_pScene->m_pMessagePanel->SetVisible(0);
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(NoticeText(*m_pScene), "which password?");
    EXPECT_EQ(g_nSecondPasswordState, kPasswordNotEntered);
}

TEST_F(AutomaticReentry, WithoutARememberedSlotStep100AsksWhichCharacter) {
    g_nReconnectSlot = -1;
    g_nSecondPasswordState = kPasswordAccepted;
    // The next frame reaches step 100 with the password accepted, so the missing slot is the one
    // thing that keeps the entry from being sent.
    g_nReconnectStep = 99;
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(NoticeText(*m_pScene), "which character?");
}

TEST_F(AutomaticReentry, AWrongStoredPasswordIsForgottenAndThePlayerAsked) {
    Frame();
    Deliver(MSG_WrongPassword);
    // The refused password must leave the store. If it stayed, the automatic entry would send the
    // same wrong password again.
    EXPECT_EQ(g_SecondPasswordStore.GetLength(), 0);
    EXPECT_EQ(g_nReconnectStep, 1);
    EXPECT_EQ(NoticeText(*m_pScene), "wrong password");
    EXPECT_EQ(Keypad()->IsVisible(), 1);
    // Closes the first notice, after which the empty store leads to the question instead of
    // another request.
    m_pScene->m_pMessagePanel->SetVisible(0);
    EXPECT_TRUE(Frame().empty()) << "nothing is retried";
    EXPECT_EQ(NoticeText(*m_pScene), "which password?");
}

TEST_F(AutomaticReentry, NothingRunsWhileTheReconnectionIsOff) {
    // The stored password and the remembered slot are still in place, so the switch alone is what
    // holds the request back.
    g_bAutoReconnect = 0;
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(g_nSecondPasswordState, kPasswordNotEntered);
}

} // namespace
