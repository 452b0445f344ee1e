// The hunting panel's reset and the three-state option buttons: the kept first look, the defaults the reset
// puts back, the "AutoHuntFix" switch's button B, a panel without one of its buttons, and the caption reader.
#include <cstring>
#include <string>

#include "field/field_hunt_panel.h"
#include "field/hunt_mode_globals.h"
#include "field/three_state_button.h"
#include "field_frame_support.h"
#include "packs/settings.h"
#include "packs/translation_text.h"
#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_point_shop.h"
#include "sampledata/sample_scenes.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_reconnect_panel.h"

namespace {

using fieldtest::FieldFrameTest;

// The panel tests put buttons and texts into the scene's control container, bind them, save the
// look of the buttons, change everything and then check what ResetHuntPanel puts back. Much of the
// hunting state lives in globals that outlast a test, so the fixture restores the kept look and
// the percentages and clears the modes. Picture and caption are checked together, because state 0
// has the same picture 463 as button B when built. Other tests cover the button setter, the
// caption reader and the sample files that supply the captions.
constexpr const char* kCaptionState0 = "Manual";
constexpr const char* kCaptionState1 = "Guard";
constexpr const char* kCaptionState2 = "Patrol";

class HuntPanelTest : public FieldFrameTest {
protected:
    void SetUp() override {
        FieldFrameTest::SetUp();
        // The captions come from two text tables: states 0 and 2 from UI strings 232 and 233,
        // state 1 from text 2065. Setting them here fixes what the later caption checks compare
        // with.
        SetUIString(232, kCaptionState0);
        SetText(2065, kCaptionState1);
        SetUIString(233, kCaptionState2);
        m_savedLook = g_HuntPanelSavedLook;
        m_nSavedPotion = g_nPotionPercent;
        m_nSavedMountCare = g_nMountCarePercent;
    }
    // The kept look and the two percentages get back the values read in SetUp, while the two modes
    // simply go to 0.
    void TearDown() override {
        g_HuntPanelSavedLook = m_savedLook;
        g_nPotionPercent = m_nSavedPotion;
        g_nMountCarePercent = m_nSavedMountCare;
        g_nAutoHuntMode = 0;
        g_nPatrolMode = 0;
        FieldFrameTest::TearDown();
    }

    // A plain (captioned) button at the id, as the layout makes the option buttons.
    SButton* AddButton(int32_t nId, int32_t nPicture, const char* szCaption) {
        // Constructed with -1 and given its picture afterwards, the button has a caption label.
        // One constructed with a picture number has none, as the caption reader test shows with
        // 470, so passing nPicture here would break Caption().
        auto* p = new SButton(-1, 10, 10, 60, 20, 0xFFFFFFFF, 0, szCaption);
        p->SetControlId(nId);
        p->SetPicture(nPicture);
        m_pScene->m_pControlContainer->AddControl(p);
        return p;
    }
    SText* AddText(int32_t nId, const char* szText) {
        auto* p = new SText(-1, szText, 0xFFFFFFFF, 0, 0, 40, 14, 0, 0, 1, 0);
        p->SetControlId(nId);
        m_pScene->m_pControlContainer->AddControl(p);
        return p;
    }
    // A button left out keeps its member pointer null, which DisturbEverything checks. The two
    // texts are added in either case.
    void BuildPanel(bool bWithA, bool bWithB) {
        if (bWithA) {
            m_pA = AddButton(kHuntOptionButtonAId, 458, "Cycle");
        }
        if (bWithB) {
            m_pB = AddButton(kHuntOptionButtonBId, 463, "Start");
        }
        m_pPotion = AddText(kHuntPotionPercentTextId, "70");
        m_pMountCare = AddText(kHuntMountCarePercentTextId, "90");
        // The order matters: binding needs the controls in the container under their ids, and
        // saving needs the bound buttons.
        m_pScene->BindHuntPanelControls();
        m_pScene->SaveHuntPanelButtons();
    }
    // What the hunting and the reconnect panel would have changed since the build.
    void DisturbEverything() {
        // The values set here differ from what the reset leaves, for example 70 and 90 against 30,
        // so a value the reset skipped would show up.
        g_nAutoHuntMode = 2;
        g_nPatrolMode = 1;
        g_nPotionPercent = 70;
        g_nMountCarePercent = 90;
        m_pScene->m_pHuntTarget.Set(&m_monster);
        m_pScene->m_nPatrolCenterX = 512;
        m_pScene->m_nPatrolCenterY = 640;
        for (int i = 0; i < 4; ++i) {
            // The slots get 10 to 13, so none of them is 0 before the reset.
            g_AutoReconnect.m_anSavedMacro[i] = 10 + i;
        }
        if (m_pA != nullptr) {
            SetThreeStateButton(m_pA, 2);
        }
        if (m_pB != nullptr) {
            // State 1 gives button B picture 464 and "Guard", which differs both from its built
            // look (463, "Start") and from state 0 (463, "Manual").
            SetThreeStateButton(m_pB, 1);
        }
    }
    // Only for buttons with a caption label: the pointer is used unchecked.
    static std::string Caption(SButton* p) { return p->m_pCaptionLabel->GetText(); }

    SButton* m_pA = nullptr;
    SButton* m_pB = nullptr;
    SText* m_pPotion = nullptr;
    SText* m_pMountCare = nullptr;
    // A member, so that it is still alive when the reset is checked. A deleted target reads as
    // none by itself and would prove nothing.
    KXHuman m_monster;

private:
    HuntPanelSavedLook m_savedLook;
    int32_t m_nSavedPotion = 0;
    int32_t m_nSavedMountCare = 0;
};

// nState is the input; the picture and the caption are what the button must show afterwards.
struct ThreeStateCase {
    const char* szName;
    int32_t nState;
    int32_t nPicture;
    const char* szCaption;
};

class ThreeStateButtonTest : public HuntPanelTest, public ::testing::WithParamInterface<ThreeStateCase> {};

TEST_P(ThreeStateButtonTest, ShowsThePictureAndCaptionOfTheState) {
    const ThreeStateCase& c = GetParam();
    // Picture 100 and "Before" belong to no state, so even state 0 has to change both.
    SButton* p = AddButton(4242, 100, "Before");
    SetThreeStateButton(p, c.nState);
    EXPECT_EQ(p->m_Sprite.m_nPicture, c.nPicture);
    EXPECT_EQ(Caption(p), c.szCaption);
    // The caption is held twice, in the label and in the sprite's text, and both must follow the
    // state.
    EXPECT_STREQ(p->m_Sprite.m_szText, c.szCaption);
}

// Within 0 to 2 the picture is 463 plus the state, so state 2 gives 465. Other values fall back to
// state 0 and not to the nearest state: 5 gives 463, not 465.
const ThreeStateCase kThreeStateCases[] = {
    {.szName = "Zero", .nState = 0, .nPicture = 463, .szCaption = kCaptionState0},
    {.szName = "One", .nState = 1, .nPicture = 464, .szCaption = kCaptionState1},
    {.szName = "Two", .nState = 2, .nPicture = 465, .szCaption = kCaptionState2},
    {.szName = "ThreeCountsAsZero", .nState = 3, .nPicture = 463, .szCaption = kCaptionState0},
    {.szName = "FiveCountsAsZero", .nState = 5, .nPicture = 463, .szCaption = kCaptionState0},
    {.szName = "NegativeCountsAsZero", .nState = -1, .nPicture = 463, .szCaption = kCaptionState0},
};
INSTANTIATE_TEST_SUITE_P(States, ThreeStateButtonTest, ::testing::ValuesIn(kThreeStateCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(HuntPanelTest, ANullButtonOrAPictureButtonWithoutCaptionIsSafe) {
    SetThreeStateButton(nullptr, 1);
    auto* p = new SButton(470, 0, 0, 20, 20, 0xFFFFFFFF, 0, nullptr);
    m_pScene->m_pControlContainer->AddControl(p);
    ASSERT_EQ(p->m_pCaptionLabel, nullptr);
    SetThreeStateButton(p, 2);
    // Without a label there is no caption to set, but the picture still changes: 463 + 2 = 465.
    EXPECT_EQ(p->m_Sprite.m_nPicture, 465);
}

TEST_F(HuntPanelTest, TheResetPutsTheDefaultsAndTheKeptLookBack) {
    GetSettings().m_nAutoHuntFix = 1; // switched off: button B keeps its kept look
    BuildPanel(true, true);
    ASSERT_EQ(g_HuntPanelSavedLook.m_bSaved, 1);
    DisturbEverything();
    m_pScene->ResetHuntPanel();

    EXPECT_EQ(g_nAutoHuntMode, 0);
    EXPECT_EQ(g_nPatrolMode, 0);
    EXPECT_EQ(g_nPotionPercent, 30);
    EXPECT_EQ(g_nMountCarePercent, 30);
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr);
    EXPECT_EQ(m_pScene->m_nPatrolCenterX, 0);
    EXPECT_EQ(m_pScene->m_nPatrolCenterY, 0);
    for (int32_t n : g_AutoReconnect.m_anSavedMacro) {
        EXPECT_EQ(n, 0);
    }
    // DisturbEverything had moved button A to state 2, picture 465, so 458 can only come from the
    // kept look.
    EXPECT_EQ(m_pA->m_Sprite.m_nPicture, 458);
    EXPECT_EQ(Caption(m_pA), "Cycle");
    EXPECT_EQ(m_pB->m_Sprite.m_nPicture, 463);
    // The caption decides here: state 0 has picture 463 as well, but it would read "Manual"
    // instead of "Start".
    EXPECT_EQ(Caption(m_pB), "Start");
    // The texts were built as "70" and "90", so the reset has to rewrite them along with the two
    // globals.
    EXPECT_STREQ(m_pPotion->GetText(), "30");
    EXPECT_STREQ(m_pMountCare->GetText(), "30");
}

TEST_F(HuntPanelTest, WithTheFixOnButtonBShowsStateZero) {
    GetSettings().m_nAutoHuntFix = 0; // on unless turned off
    BuildPanel(true, true);
    // Picture 999 makes the kept look differ from state 0. With the built picture 463, the picture
    // check below could not tell the two apart.
    m_pB->SetPicture(999);
    m_pScene->SaveHuntPanelButtons(); // a look other than state 0 is kept
    DisturbEverything();
    m_pScene->ResetHuntPanel();
    EXPECT_EQ(m_pB->m_Sprite.m_nPicture, 463);
    EXPECT_EQ(Caption(m_pB), kCaptionState0);
    // The switch concerns button B alone; button A still returns to its kept look.
    EXPECT_EQ(m_pA->m_Sprite.m_nPicture, 458);
}

// The "AutoHuntFix" value as stored: 0 on, 1 turned off.
class HuntPanelWithoutA : public HuntPanelTest, public ::testing::WithParamInterface<int32_t> {};

// Without button A no look is kept, so nothing can be put back on button B. With the switch at 0
// it goes to state 0 (463, "Manual"), with 1 it stays at state 1 (464, "Guard"). The percentages
// and their texts are reset in both cases.
TEST_P(HuntPanelWithoutA, SavesNothingAndOnlyTheSwitchTouchesButtonB) {
    GetSettings().m_nAutoHuntFix = GetParam();
    BuildPanel(false, true);
    EXPECT_EQ(g_HuntPanelSavedLook.m_bSaved, 0);
    DisturbEverything();
    m_pScene->ResetHuntPanel();
    EXPECT_EQ(g_nPotionPercent, 30);
    EXPECT_EQ(g_nAutoHuntMode, 0);
    EXPECT_STREQ(m_pPotion->GetText(), "30");
    EXPECT_STREQ(m_pMountCare->GetText(), "30");
    // Off, button B keeps the state the hunting gave it.
    EXPECT_EQ(m_pB->m_Sprite.m_nPicture, GetParam() == 0 ? 463 : 464);
    EXPECT_EQ(Caption(m_pB), GetParam() == 0 ? kCaptionState0 : kCaptionState1);
}
INSTANTIATE_TEST_SUITE_P(FixSwitch, HuntPanelWithoutA, ::testing::Values(0, 1));

// No control is added, so bind, save and reset all run without the buttons and texts, and the
// globals must still return to their defaults.
TEST_F(HuntPanelTest, TheResetWithoutAnyPanelControlChangesOnlyTheSettings) {
    m_pScene->BindHuntPanelControls();
    m_pScene->SaveHuntPanelButtons();
    DisturbEverything();
    m_pScene->ResetHuntPanel();
    EXPECT_EQ(g_nAutoHuntMode, 0);
    EXPECT_EQ(g_nMountCarePercent, 30);
}

TEST_F(HuntPanelTest, ADeletedHuntTargetReadsAsNone) {
    auto pMonster = std::make_unique<KXHuman>();
    m_pScene->m_pHuntTarget.Set(pMonster.get());
    pMonster.reset();
    EXPECT_EQ(m_pScene->m_pHuntTarget.Get(), nullptr);
    // There is no check after this call: the test is that the reset gets through with a target
    // that no longer exists.
    m_pScene->ResetHuntPanel();
}

TEST_F(HuntPanelTest, TheCaptionReaderCutsAndIsEmptyWithoutALabel) {
    char sz[8] = "xxxxxxx";
    GetButtonCaption(sz, sizeof(sz), nullptr);
    EXPECT_STREQ(sz, "");
    auto* pPicture = new SButton(470, 0, 0, 20, 20, 0xFFFFFFFF, 0, "Ignored");
    m_pScene->m_pControlContainer->AddControl(pPicture);
    // Filled again, because the first call left the buffer empty and the next result would
    // otherwise prove nothing.
    std::strcpy(sz, "xxxxxxx");
    GetButtonCaption(sz, sizeof(sz), pPicture);
    EXPECT_STREQ(sz, "");
    SButton* p = AddButton(4243, 100, "LongerCaption");
    GetButtonCaption(sz, sizeof(sz), p);
    // Eight bytes hold seven characters and the terminator, so "LongerCaption" is cut to
    // "LongerC". A size of 1 leaves room for the terminator only.
    EXPECT_STREQ(sz, "LongerC");
    GetButtonCaption(sz, 1, p);
    EXPECT_STREQ(sz, "");
}

TEST_F(HuntPanelTest, TheSampleLayoutAndTextsGiveThePanelAndTheThreeCaptions) {
    ASSERT_TRUE(sampledata::WriteSceneFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteFieldLayoutFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WritePointShopFiles(m_folder.Path()));
    // The files must be written before this load, and the binding must follow it, since the
    // panel's controls come from the layout file.
    ASSERT_NE(m_pScene->LoadControlFile("UI\\FieldScene2.txt"), 0);
    m_pScene->BindHuntPanelControls();
    ASSERT_NE(m_pScene->m_pHuntOptionButtonA, nullptr);
    ASSERT_NE(m_pScene->m_pHuntOptionButtonB, nullptr);
    ASSERT_NE(m_pScene->m_pPotionPercentText, nullptr);
    ASSERT_NE(m_pScene->m_pMountCarePercentText, nullptr);
    EXPECT_NE(m_pScene->m_pHuntOptionButtonB->m_pCaptionLabel, nullptr);
    // SetUp already filled the three captions, so they are emptied first; otherwise the checks
    // could not show that the loaders supplied them.
    g_aUIStrings[232][0] = '\0';
    g_aUIStrings[233][0] = '\0';
    SetText(2065, "");
    LoadUIStrings();
    LoadStringDefText();
    EXPECT_STREQ(g_aUIStrings[232], sampledata::kSampleHuntCaption0);
    EXPECT_STREQ(GetStringById(2065, ""), sampledata::kSampleHuntCaption1);
    EXPECT_STREQ(g_aUIStrings[233], sampledata::kSampleHuntCaption2);
    // Written twice (a second writer run over the same folder), the texts stay readable.
    ASSERT_TRUE(sampledata::WritePointShopFiles(m_folder.Path()));
    LoadUIStrings();
    EXPECT_STREQ(g_aUIStrings[233], sampledata::kSampleHuntCaption2);
}

} // namespace
