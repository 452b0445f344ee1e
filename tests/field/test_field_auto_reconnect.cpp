// The auto reconnect toggle on the sample layout: its build beside the reference button, its looks with and
// without the extra pictures, the server's permission (4007's value), the click with a complete and an
// incomplete saved login, and the bytes of 2463.
#include <string>

#include "casino/casino_pictures.h"
#include "casino/extra_picture_load.h"
#include "field_services_fixture.h"
#include "scenes/login_state.h"

namespace {

using fieldtest::FieldServicesTest;

// Loads the sample layout and empties the two extra pictures, so the button starts with its plain
// colour looks. Tests of the picture looks fill them in themselves.
class AutoReconnectButton : public FieldServicesTest {
protected:
    void SetUp() override {
        FieldServicesTest::SetUp();
        LoadSampleLayout();
        // The picture table is global, so the entries are kept here and put back in TearDown for
        // the tests that follow.
        m_savedOn = g_aExtraPictures[kAutoReconnectOnPicture];
        m_savedOff = g_aExtraPictures[kAutoReconnectOffPicture];
        g_aExtraPictures[kAutoReconnectOnPicture] = CasinoPicture{};
        g_aExtraPictures[kAutoReconnectOffPicture] = CasinoPicture{};
    }
    void TearDown() override {
        g_aExtraPictures[kAutoReconnectOnPicture] = m_savedOn;
        g_aExtraPictures[kAutoReconnectOffPicture] = m_savedOff;
        FieldServicesTest::TearDown();
    }
    // Null until the button has been built, so tests check it before they use it. After a second
    // build it has to be asked for again.
    RbButton* Button() { return g_AutoReconnectButton.m_pButton.Get(); }
    static void SaveLogin(const char* szAccount, const char* szPassword) {
        std::snprintf(g_szSavedAccount, sizeof(g_szSavedAccount), "%s", szAccount);
        g_SavedPassword.Set(szPassword);
    }
    // The 2463 states sent since the last call.
    std::vector<uint32_t> States() {
        std::vector<uint32_t> v;
        for (const std::vector<uint8_t>& m : Sent()) {
            EXPECT_EQ(GetMsgType(m.data()), MSG_AutoReconnectState);
            EXPECT_EQ(m.size(), size_t(kAutoReconnectStateSize));
            EXPECT_EQ(GetMsgId(m.data()), kOwnClientId);
            v.push_back(GetMsgU32(m.data(), 12));
        }
        return v;
    }
    // Gives an empty text when there is no button or no hover text, so that a missing one fails
    // the comparison instead of crashing the test.
    std::string HoverText() {
        return Button() != nullptr && Button()->m_pHoverText != nullptr ? Button()->m_pHoverText->GetText() : "";
    }

    CasinoPicture m_savedOn;
    CasinoPicture m_savedOff;
    // Its address serves as a texture pointer that is not null. It marks a picture as loaded and
    // must not be used as a real texture.
    int m_nToken = 0;
};

TEST_F(AutoReconnectButton, TheBuildPlacesItBesideTheReferenceButtonInThePanel) {
    SControl* pPanel = Find(kAutoReconnectPanelId);
    SControl* pReference = Find(kAutoReconnectReferenceId);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_NE(pReference, nullptr);
    // The sample's spacing button lies right of the reference, so the spacing is the width + 1.
    SControl* pSpacing = Find(kAutoReconnectSpacingId);
    // The expected place below holds only if the spacing control is missing or not left of the
    // reference, so the layout is checked for that first.
    ASSERT_TRUE(pSpacing == nullptr || pSpacing->m_fX >= pReference->m_fX);
    m_pScene->BuildAutoReconnectButton();
    ASSERT_NE(Button(), nullptr);
    EXPECT_EQ(Find(kAutoReconnectButtonId), Button());
    EXPECT_EQ(Button()->GetParent(), pPanel);
    EXPECT_FLOAT_EQ(Button()->m_fX, pReference->m_fX + pReference->m_fWidth + 1.0f);
    EXPECT_FLOAT_EQ(Button()->m_fY, pReference->m_fY);
    EXPECT_FLOAT_EQ(Button()->m_fWidth, pReference->m_fWidth);
    EXPECT_FLOAT_EQ(Button()->m_fHeight, pReference->m_fHeight);
    EXPECT_GE(pPanel->m_fWidth, Button()->m_fX + Button()->m_fWidth) << "the panel widens to hold it";
    EXPECT_EQ(Button()->IsVisible(), 1);
    // Picture code -2 goes with the plain colour look; the colour alone then tells on from off.
    EXPECT_EQ(Button()->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(Button()->m_Sprite.m_dwColor, kAutoReconnectOffColour);
    EXPECT_EQ(HoverText(), "Auto reconnect: OFF (click to turn on)");
    EXPECT_EQ(g_AutoReconnectButton.m_nShownState, 0);
}

// The spacing is the reference's x less the neighbour's x. 30 to the left gives 30. 5 to the right
// gives -5, which is no usable spacing, so the width + 1 is taken instead.
TEST_F(AutoReconnectButton, ANeighbourGivesTheSpacing) {
    SControl* pReference = Find(kAutoReconnectReferenceId);
    auto* pNeighbour = new SButton(-1, 0, 0, 10, 10, 0xFFFFFFFF, 0, " ");
    pNeighbour->SetControlId(kAutoReconnectSpacingId);
    pNeighbour->SetPosition(pReference->m_fX - 30.0f, pReference->m_fY);
    m_pScene->m_pControlContainer->AddControl(pNeighbour);
    m_pScene->BuildAutoReconnectButton();
    ASSERT_NE(Button(), nullptr);
    EXPECT_FLOAT_EQ(Button()->m_fX, pReference->m_fX + 30.0f);
    pNeighbour->SetPosition(pReference->m_fX + 5.0f, pReference->m_fY);
    // Building again has to work the place out anew and not keep that of the first build.
    m_pScene->BuildAutoReconnectButton();
    EXPECT_FLOAT_EQ(Button()->m_fX, pReference->m_fX + pReference->m_fWidth + 1.0f) << "a spacing not above 0";
}

TEST_F(AutoReconnectButton, WithoutThePanelNothingIsBuiltAndClicksAreNotTaken) {
    // Giving the panel another id makes the search for it fail while the rest of the layout stays
    // as it is.
    Find(kAutoReconnectPanelId)->SetControlId(1);
    m_pScene->BuildAutoReconnectButton();
    EXPECT_EQ(Button(), nullptr);
    EXPECT_EQ(ToggleAutoReconnect(*m_pScene, kAutoReconnectButtonId), 0);
    // With no button there is nothing to refresh, and the call has to cope with that.
    m_pScene->RefreshAutoReconnectButton();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AutoReconnectButton, TurningItOnWithACompleteLoginSendsOne) {
    // Four characters are enough for a password; the three in kLoginCases are refused.
    SaveLogin("hero", "abcd");
    m_pScene->BuildAutoReconnectButton();
    // Any value but 0 would do here: it shows that turning on really clears the entry.
    g_AutoReconnect.m_abEnabledCopies[0] = 7;
    EXPECT_EQ(ToggleAutoReconnect(*m_pScene, kAutoReconnectButtonId), 1);
    EXPECT_EQ(States(), std::vector<uint32_t>{1});
    EXPECT_EQ(g_bAutoReconnect, 1);
    EXPECT_EQ(g_bAutoReconnectWanted, 1);
    EXPECT_EQ(g_AutoReconnect.m_bDisabledCopy, 0);
    EXPECT_EQ(g_AutoReconnect.m_abEnabledCopies[0], 0);
    EXPECT_EQ(PanelText(), "Auto reconexao ativada!");
    EXPECT_EQ(Button()->m_Sprite.m_dwColor, kAutoReconnectOnColour);
    EXPECT_EQ(HoverText(), "Auto reconnect: ON (click to turn off)");
}

struct LoginCase {
    const char* szName;
    const char* szAccount;
    const char* szPassword;
};

class IncompleteLogin : public AutoReconnectButton, public ::testing::WithParamInterface<LoginCase> {};

// The click is still answered with 1, as it was meant for this button, but the state stays off.
// The player sees the same notice as for turning it off.
TEST_P(IncompleteLogin, TurningItOnShowsTheNoticeAndSendsNothing) {
    SaveLogin(GetParam().szAccount, GetParam().szPassword);
    m_pScene->BuildAutoReconnectButton();
    EXPECT_EQ(ToggleAutoReconnect(*m_pScene, kAutoReconnectButtonId), 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(g_bAutoReconnect, 0);
    EXPECT_EQ(PanelText(), "Auto reconexao desativada!");
    EXPECT_TRUE(PanelShown());
    char szPassword[32] = {};
    g_SavedPassword.Get(szPassword, sizeof(szPassword));
    EXPECT_STREQ(szPassword, GetParam().szPassword) << "the saved login is only read";
}

const LoginCase kLoginCases[] = {
    {.szName = "NoAccount", .szAccount = "", .szPassword = "abcdef"},
    {.szName = "NoPassword", .szAccount = "hero", .szPassword = ""},
    {.szName = "ThreeCharacters", .szAccount = "hero", .szPassword = "abc"},
};
INSTANTIATE_TEST_SUITE_P(Logins, IncompleteLogin, ::testing::ValuesIn(kLoginCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// No login is saved in this test, since turning off does not ask for one. A reconnect that is
// already running is stopped along with the toggle.
TEST_F(AutoReconnectButton, TurningItOffAlwaysWorksAndStopsARunningReconnect) {
    m_pScene->BuildAutoReconnectButton();
    g_bAutoReconnect = 1;
    g_bReconnecting = 1;
    EXPECT_EQ(ToggleAutoReconnect(*m_pScene, kAutoReconnectButtonId), 1);
    EXPECT_EQ(States(), std::vector<uint32_t>{0}) << "no saved login is needed";
    EXPECT_EQ(g_bAutoReconnect, 0);
    EXPECT_EQ(g_bAutoReconnectWanted, 0);
    EXPECT_EQ(g_bReconnecting, 0);
    EXPECT_EQ(g_AutoReconnect.m_bDisabledCopy, 1);
    EXPECT_EQ(PanelText(), "Auto reconexao desativada!");
}

// The answer 0 leaves the click to others. The reference button is tried because it lies right
// beside the toggle.
TEST_F(AutoReconnectButton, OtherControlsAreNotTaken) {
    m_pScene->BuildAutoReconnectButton();
    EXPECT_EQ(ToggleAutoReconnect(*m_pScene, kAutoReconnectReferenceId), 0);
    EXPECT_EQ(ToggleAutoReconnect(*m_pScene, 0), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AutoReconnectButton, AServerRefusalHidesItAndSwitchesItOffUntilAllowedAgain) {
    // A complete login is saved so that the silence further down comes from the server's refusal
    // and not from a missing password.
    SaveLogin("hero", "abcd");
    m_pScene->BuildAutoReconnectButton();
    g_bAutoReconnect = 1;
    g_bAutoReconnectWanted = 1;
    g_bReconnecting = 1;
    EXPECT_EQ(m_pScene->OnReceiveAutoReconnectAllowed(0), 1);
    EXPECT_EQ(Button()->IsVisible(), 0);
    EXPECT_EQ(g_bAutoReconnectDisallowed, 1);
    EXPECT_EQ(g_bAutoReconnect, 0);
    EXPECT_EQ(g_bAutoReconnectWanted, 0);
    EXPECT_EQ(g_bReconnecting, 0);
    // The panel is hidden first, so that a notice raised by the next click could be noticed.
    HidePanel();
    EXPECT_EQ(ToggleAutoReconnect(*m_pScene, kAutoReconnectButtonId), 1) << "taken";
    EXPECT_TRUE(Sent().empty()) << "but nothing is sent";
    EXPECT_FALSE(PanelShown()) << "and nothing is said";
    // A negative value allows as well. The permission brings the button back but does not restore
    // the earlier on state, so the player has to turn it on again.
    EXPECT_EQ(m_pScene->OnReceiveAutoReconnectAllowed(-3), 1);
    EXPECT_EQ(Button()->IsVisible(), 1);
    EXPECT_EQ(Button()->m_Sprite.m_dwColor, kAutoReconnectOffColour) << "back in the off look";
}

TEST_F(AutoReconnectButton, TheExtraPicturesGiveTheLooksWhenLoaded) {
    g_aExtraPictures[kAutoReconnectOnPicture] =
        CasinoPicture{reinterpret_cast<plat::IDirect3DTexture9*>(&m_nToken), 32, 32};
    g_aExtraPictures[kAutoReconnectOffPicture] =
        CasinoPicture{reinterpret_cast<plat::IDirect3DTexture9*>(&m_nToken), 32, 32};
    m_pScene->BuildAutoReconnectButton();
    // An extra picture is addressed as the code base less its index. The colour is then full
    // white, which leaves the picture untinted.
    EXPECT_EQ(Button()->m_Sprite.m_nPicture, kExtraPictureCodeBase - kAutoReconnectOffPicture);
    EXPECT_EQ(Button()->m_Sprite.m_dwColor, 0xFFFFFFFFu);
    g_bAutoReconnect = 1;
    m_pScene->RefreshAutoReconnectButton();
    EXPECT_EQ(Button()->m_Sprite.m_nPicture, kExtraPictureCodeBase - kAutoReconnectOnPicture);
    EXPECT_EQ(Button()->m_Sprite.m_dwColor, 0xFFFFFFFFu);
}

TEST_F(AutoReconnectButton, WithoutTheExtraPicturesTheLooksArePlainColours) {
    m_pScene->BuildAutoReconnectButton();
    g_bAutoReconnect = 1;
    m_pScene->RefreshAutoReconnectButton();
    EXPECT_EQ(Button()->m_Sprite.m_nPicture, -2);
    EXPECT_EQ(Button()->m_Sprite.m_dwColor, kAutoReconnectOnColour);
}

// The colour and the text are changed by hand to values the code would not choose. They survive
// because the state shown is still the current one, so the refresh skips the look. The visibility
// is set regardless and undoes the hiding.
TEST_F(AutoReconnectButton, AnUnchangedStateKeepsTheLookAndReappliesOnlyTheVisibility) {
    m_pScene->BuildAutoReconnectButton();
    Button()->m_Sprite.m_dwColor = 0xFF123456;
    Button()->m_pHoverText->SetText("kept", 0);
    Button()->SetVisible(0);
    m_pScene->RefreshAutoReconnectButton();
    EXPECT_EQ(Button()->m_Sprite.m_dwColor, 0xFF123456u);
    EXPECT_EQ(HoverText(), "kept");
    EXPECT_EQ(Button()->IsVisible(), 1);
}

} // namespace
