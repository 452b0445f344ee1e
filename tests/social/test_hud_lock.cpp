// The HUD lock: the code and toggle rules of the send button, the lock state, the HUD button's refresh,
// the fallback routes' scene codes and the layout reload of the message fallback.
#include <gtest/gtest.h>

#include <memory>

#include "core/new_app.h"
#include "render/sprite_desc.h"
#include "rules/string_table.h"
#include "social_windows_fixture.h"
#include "ui/s_message_box.h"

namespace {

using namespace socialtest;

// In a state reported by the server, the locked picture goes with the locked colour; after a click
// on a toggle the pairing is reversed.
constexpr uint32_t kLockedColour = 0xFFCCBCAA, kOpenColour = 0xFF964A35;

// Tests press controls with OnHudLockControl and deliver the server's state with ReceiveState,
// then check pictures, colours and requests. A click on a toggle is just a choice; the lock itself
// changes when a state arrives.
class HudLock : public SocialWindowTest {
protected:
    void SetUp() override {
        SocialWindowTest::SetUp();
        // The lock state is global, so a lock left by an earlier test would otherwise make the
        // toggles refuse here.
        ResetHudLockState();
        AddLockWindow();
        m_pWindow = m_pLockWindow;
        m_pCode = m_pLockCode;
        // Each text is different so that a test can tell which set is shown: 524 appears while
        // unlocked, 526 and 528 while locked.
        SetUIString(281, "Choose what to lock");
        SetUIString(524, "and a code");
        SetUIString(525, "of eight");
        SetUIString(526, "Locked");
        SetUIString(527, "type the code");
        SetUIString(528, "to unlock");
    }
    int32_t Control(int32_t nId, int32_t nValue = 0) { return OnHudLockControl(30000, nId, nValue); }
    void Type(const char* sz) { m_pCode->SetInputText(sz); }
    int32_t Picture(int32_t i) { return m_pField->m_apHudLockPairFirst[i]->GetSpriteDesc()->m_nPicture; }
    int32_t ButtonPicture() { return m_pField->m_apHudLockControls[0]->GetSpriteDesc()->m_nPicture; }
    uint32_t Caption(int32_t i) { return ColourOf(dynamic_cast<SText*>(m_pField->m_apHudLockPairSecond[i])); }
    // An empty result means that no message is up. A message stays until HideMessage, so a test
    // that looks for a second one has to hide the first.
    std::string Shown() {
        SMessagePanel* p = m_pField->GetMessagePanel();
        return p != nullptr && p->IsVisible() != 0 && p->m_pTextLine != nullptr ? TextOf(p->m_pTextLine) : "";
    }
    void HideMessage() { m_pField->GetMessagePanel()->SetVisible(0); }
    // The flags start at byte 12 and those beyond uSize are dropped: 19 bytes carry seven of them,
    // 20 carry all eight. The handler must return 1 even for a record that is too short.
    void ReceiveState(std::initializer_list<uint8_t> flags, size_t uSize = 24) {
        Message m(MSG_HudLock, uSize);
        size_t u = 12;
        for (uint8_t by : flags) {
            if (u < uSize) {
                m.U8(u, by);
            }
            ++u;
        }
        EXPECT_EQ(OnReceiveHudLockStatus(30000, m.Data()), 1);
    }

    SPanel* m_pWindow = nullptr;
    SEditableText* m_pCode = nullptr;
};

// An empty szMessage means that the panel must stay hidden.
struct CodeCase {
    const char* szName;
    const char* szCode;
    const char* szMessage;
    bool bSent;
};

class HudLockCodes : public HudLock, public testing::WithParamInterface<CodeCase> {};

TEST_P(HudLockCodes, OnlyACodeOfEightCharactersIsSent) {
    // A function is chosen first so that the length of the code is the only thing left that can
    // stop the request.
    Control(kHudLockFirstToggleId + 2);
    Type(GetParam().szCode);
    EXPECT_EQ(Control(kHudLockSendId), 1);
    EXPECT_EQ(Shown(), GetParam().szMessage);
    EXPECT_EQ(SentOf(MSG_HudLockSet).size(), GetParam().bSent ? 1u : 0u);
}

// An empty code is neither sent nor complained about, unlike one with a wrong length.
const CodeCase kCodeCases[] = {
    {"Empty", "", "", false},
    {"Seven", "1234567", "Seu codigo deve conter 8 caracteres", false},
    {"Eight", "12345678", "", true},
    {"Nine", "123456789", "Seu codigo deve conter 8 caracteres", false},
};
INSTANTIATE_TEST_SUITE_P(Lengths, HudLockCodes, testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HudLock, ChosenTogglesZeroAndFiveAreTheFlagsOfTheLockRequest) {
    EXPECT_EQ(Control(kHudLockFirstToggleId), 1);
    EXPECT_EQ(Control(kHudLockFirstToggleId + 5), 1);
    EXPECT_EQ(Picture(0), kHudLockLockedPicture);
    EXPECT_EQ(Caption(0), kOpenColour) << "a click pairs the pictures and colours the other way round";
    Type("abcdefgh");
    Control(kHudLockSendId);
    auto v = SentOf(MSG_HudLockSet);
    ASSERT_EQ(v.size(), 1u);
    ASSERT_EQ(v[0].size(), 32u);
    EXPECT_EQ(Field(v[0], 12, 8), "abcdefgh");
    // The vector stands for bytes 20 to 31 of the request. The code ends at byte 19, two zero
    // bytes follow, and the flag of toggle i is at 22 + i, so toggles 0 and 5 set bytes 22 and 27.
    std::vector<uint8_t> vExpected(32 - 20, 0);
    vExpected[22 - 20] = 1;
    vExpected[27 - 20] = 1;
    EXPECT_EQ(std::vector<uint8_t>(v[0].begin() + 20, v[0].end()), vExpected);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
    EXPECT_FALSE(Visible(m_pWindow)) << "the window waits for the server's state";
}

TEST_F(HudLock, ATogglePickedTwiceIsNotChosen) {
    Control(kHudLockFirstToggleId + 3);
    // The second click takes the choice back. It still uses the pairing of a click, so the open
    // picture comes with the locked colour.
    Control(kHudLockFirstToggleId + 3);
    EXPECT_EQ(Picture(3), kHudLockOpenPicture);
    EXPECT_EQ(Caption(3), kLockedColour);
    // The code is valid, so the refusal can only come from the missing choice.
    Type("abcdefgh");
    Control(kHudLockSendId);
    EXPECT_EQ(Shown(), "Selecione ao menos uma funcao a ser bloqueada");
    EXPECT_TRUE(SentOf(MSG_HudLockSet).empty());
}

TEST_F(HudLock, ALockStateWithFlagsTwoCountsAsUnlocked) {
    // A flag locks when it is exactly 1; testing for nonzero would lock everything here.
    ReceiveState({2, 2, 2, 2, 2, 2, 2, 2});
    EXPECT_FALSE(g_HudLockState.lockedAny);
    EXPECT_EQ(ButtonPicture(), kHudLockOpenPicture);
    for (int32_t i = 0; i < kHudLockFunctions; ++i) {
        EXPECT_EQ(Picture(i), kHudLockOpenPicture) << i;
        EXPECT_EQ(Caption(i), kOpenColour) << i;
    }
}

TEST_F(HudLock, WhileLockedTogglesRefuseAndSendUnlocksWithTheCode) {
    // The window is shown and the code filled in beforehand, so that the checks below can see the
    // state hide the one and empty the other.
    m_pWindow->SetVisible(1);
    Type("secret12");
    ReceiveState({0, 1, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(g_HudLockState.lockedAny);
    EXPECT_FALSE(Visible(m_pWindow));
    EXPECT_STREQ(m_pCode->m_szInput, "") << "the code box is emptied";
    EXPECT_EQ(ButtonPicture(), kHudLockLockedPicture);
    EXPECT_EQ(Picture(1), kHudLockLockedPicture);
    EXPECT_EQ(Caption(1), kLockedColour);
    // While locked a toggle changes nothing and asks for the code instead, so its picture stays as
    // the server reported it.
    Control(kHudLockFirstToggleId + 4);
    EXPECT_EQ(Shown(), "Digite a senha configurada para desbloquear");
    EXPECT_EQ(Picture(4), kHudLockOpenPicture);
    HideMessage();
    Type("secret12");
    Control(kHudLockSendId);
    // Sent() returns requests of every type, so a size of 1 also proves that no lock request went
    // out beside the unlock.
    auto v = Sent();
    ASSERT_EQ(v.size(), 1u) << "the unlock alone";
    // The unlock request has the same type as the state message from the server. Its code is in
    // bytes 12 to 19 and the last four bytes are zero.
    EXPECT_EQ(GetMsgType(v[0].data()), MSG_HudLock);
    ASSERT_EQ(v[0].size(), 24u);
    EXPECT_EQ(Field(v[0], 12, 8), "secret12");
    EXPECT_EQ(std::vector<uint8_t>(v[0].begin() + 20, v[0].end()), std::vector<uint8_t>(4, 0));
}

TEST_F(HudLock, TheCodeIsNeverLoggedAndTheCodeBoxIsMasked) {
    Control(kHudLockButtonId);
    EXPECT_EQ(m_pCode->m_bPassword, 1);
    Control(kHudLockFirstToggleId);
    Type("pw123456");
    Control(kHudLockSendId);
    // The lock makes the second send take the unlock path, so both requests that carry the code
    // are covered. The state also empties the box, so the code has to be typed again.
    ReceiveState({1});
    Type("pw123456");
    Control(kHudLockSendId);
    EXPECT_EQ(Log().find("pw123456"), std::string::npos) << Log();
}

TEST_F(HudLock, AShortLockStateIsTakenWithoutEffectAndLogged) {
    // Eight flags from byte 12 need 20 bytes. With 19 the first seven are present and set, yet
    // none may be applied: a short state is dropped as a whole.
    ReceiveState({1, 1, 1, 1, 1, 1, 1, 1}, 19);
    EXPECT_FALSE(g_HudLockState.lockedAny);
    EXPECT_EQ(ButtonPicture(), kHudLockOpenPicture);
    EXPECT_NE(Log().find("Short HUD lock state: 19 bytes"), std::string::npos) << Log();
    ReceiveState({0, 0, 0, 0, 0, 0, 0, 1}, 20);
    EXPECT_TRUE(g_HudLockState.lockedAny) << "20 bytes carry all eight flags";
}

TEST_F(HudLock, TheHudButtonOpensAndRefreshesFromTheReportedFlags) {
    // A choice and half a code are left behind on purpose, to show that opening the window
    // discards both.
    Control(kHudLockFirstToggleId + 2);
    Type("half");
    EXPECT_EQ(Control(kHudLockButtonId, 0), 1);
    EXPECT_TRUE(Visible(m_pWindow));
    EXPECT_EQ(Picture(2), kHudLockOpenPicture) << "choices are reset to the reported flags";
    EXPECT_STREQ(m_pCode->m_szInput, "");
    EXPECT_EQ(TextOf(dynamic_cast<SText*>(m_pField->m_apHudLockControls[3])), "and a code");
    Control(kHudLockButtonId, 0);
    EXPECT_FALSE(Visible(m_pWindow)) << "a click on the shown window closes it";
    ReceiveState({0, 0, 0, 1});
    // The last argument tells a click (0) from a hover (1).
    Control(kHudLockButtonId, 1);
    EXPECT_FALSE(Visible(m_pWindow)) << "a hover refreshes without showing";
    EXPECT_EQ(TextOf(dynamic_cast<SText*>(m_pField->m_apHudLockControls[2])), "Locked");
    EXPECT_EQ(TextOf(dynamic_cast<SText*>(m_pField->m_apHudLockControls[4])), "to unlock");
}

TEST_F(HudLock, OnlyTheFieldSceneCodeTakesControlsAndMessages) {
    EXPECT_EQ(OnHudLockControl(30001, kHudLockSendId, 0), 0);
    EXPECT_EQ(OnHudLockControl(30000, 78092, 0), 0);
    Message m(MSG_HudLock, 20);
    // The message is long enough and sets a flag, so the scene code alone is the reason it is
    // refused.
    m.U8(12, 1);
    EXPECT_EQ(OnReceiveHudLockStatus(30004, m.Data()), 0);
    EXPECT_FALSE(g_HudLockState.lockedAny);
    Message other(3887, 20);
    EXPECT_EQ(OnReceiveHudLockStatus(30000, other.Data()), 0);
}

struct KeyCase {
    int32_t nScene;
    bool bTaken;
};
class HudLockKeys : public testing::TestWithParam<KeyCase> {};
TEST_P(HudLockKeys, EveryCharacterEndsInTheFieldScenes) {
    // The characters differ in kind, down to the delete code 0x7F, because the answer may depend
    // on the scene and not on the key.
    for (int32_t nChar : {int32_t('a'), int32_t('Z'), int32_t(' '), 0x7F}) {
        EXPECT_EQ(OnHudLockKey(GetParam().nScene, nChar, 0), GetParam().bTaken) << nChar;
    }
}
INSTANTIATE_TEST_SUITE_P(Scenes, HudLockKeys,
                         testing::Values(KeyCase{30000, true}, KeyCase{30001, true}, KeyCase{30004, true},
                                         KeyCase{30002, false}, KeyCase{0, false}));

TEST_F(HudLock, TheLayoutIsReloadedOnceForEachResolutionTypeSeen) {
    // The global is put back at the end, since the app made here is destroyed with the test and
    // the pointer would be left dangling.
    NewApp* pSaved = g_pApp;
    auto pApp = std::make_unique<NewApp>();
    g_pApp = pApp.get();
    pApp->m_Resolution.m_nType = 2;
    qeltest::ScopedGameFolder::Write("Conf/Res2.bin", "1 2 3 4 5 6\n");
    Message other(3887, 20);
    // This message is of another type and for another scene, yet it loads the layout, so the
    // reload has to come before those checks.
    OnReceiveHudLockStatus(30001, other.Data());
    EXPECT_EQ(pApp->m_vLayout.size(), 1u) << "the first message reloads, whatever the scene";
    // The file now has two lines, so a reload would show at once as a size of 2.
    qeltest::ScopedGameFolder::Write("Conf/Res2.bin", "1 2 3 4 5 6\n7 8 9 10 11 12\n");
    OnReceiveHudLockStatus(30000, other.Data());
    OnReceiveHudLockStatus(30000, other.Data());
    EXPECT_EQ(pApp->m_vLayout.size(), 1u) << "the same type reloads nothing";
    pApp->m_Resolution.m_nType = 3; // read from the same file
    OnReceiveHudLockStatus(30000, other.Data());
    // Two entries and not three: a reload replaces the old layout and does not add to it.
    EXPECT_EQ(pApp->m_vLayout.size(), 2u);
    g_pApp = pSaved;
}

} // namespace
