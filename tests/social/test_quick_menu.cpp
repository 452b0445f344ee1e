// The HUD quick menu on a field scene: when it is built, where the row goes (closing up over hidden entries),
// the mailbox badge, and what the clicks do (focus first, then the key handler or the chat command).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "field/field_scene.h"
#include "mercenaries/mercenary_state.h"
#include "packs/settings.h"
#include "rules/pet_bits.h"
#include "scenes/scenes_test_support.h"
#include "social/quick_menu.h"
#include "trade/auction_window.h"
#include "ui/s_button.h"
#include "ui/s_control_container.h"
#include "ui/s_editable_text.h"
#include "ui/s_panel.h"
#include "ui/ui_messages.h"

namespace {

// Builds the quick menu on a field scene that holds three hand-made anchor controls, then checks
// its layout, badge and clicks. Build creates the buttons hidden and Frame shows and places them,
// so a test that reads positions calls Build, then Frame, and Frame again after each change to a
// flag or size. Click tests call the scene's handler directly and look at the messages sent or the
// controls changed. The menu, the pet rule, the mercenary flags and the auction notice are
// globals, which SetUp sets and TearDown restores or clears.
constexpr int32_t kMenuPanelId = 65788;
constexpr int32_t kOriginId = 44001;
constexpr int32_t kSizeId = 65790;
constexpr int32_t kSkillWindowId = 65567;
// The origin's position inside the panel. The buttons are the origin's siblings, so their
// coordinates compare directly with these.
constexpr float kOx = 120.0f;
constexpr float kOy = 40.0f;

class QuickMenuTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        m_pManager->m_nOwnClientId = 0x0109;
        m_nSavedPetRule = g_bPetAptitudeRule;
        m_savedFlags = g_MercenaryFlags;
        m_bSavedMercenaryBuilt = g_bMercenaryWindowBuilt;
        // With the pet rule and the mercenary feature both on, all twelve entries show; tests
        // switch one off to make the row close up.
        g_bPetAptitudeRule = 1;
        SetMercenaryFeature(true);
        g_AuctionWindowControls.bNoticePending = 0;
        // The menu state is global and holds control pointers, so it is emptied before a new scene
        // exists.
        ResetQuickMenu();
        m_pField = &Enter(std::make_unique<KXFieldScene>());
        SControlContainer& r = *m_pField->m_pControlContainer;
        // The menu finds its anchors by id: the panel it lives in, the origin that gives the row
        // its place, and a control whose size becomes the button size.
        m_pPanel = new SPanel(-2, 0, 600, 1024, 120, 0xff202020, 4);
        m_pPanel->SetControlId(kMenuPanelId);
        r.AddControl(m_pPanel);
        m_pOrigin = new SPanel(-2, 0, 0, 10, 10, 0xff303030, 4);
        m_pOrigin->SetControlId(kOriginId);
        m_pOrigin->SetPosition(kOx, kOy);
        // The origin has to be a child of the panel; anywhere else in the container the menu is
        // not built.
        m_pPanel->AddChild(m_pOrigin);
        m_pSize = new SPanel(-2, 0, 0, 10, 10, 0xff303030, 4);
        m_pSize->SetControlId(kSizeId);
        m_pSize->SetSize(28, 30);
        m_pPanel->AddChild(m_pSize);
        // Drops whatever was sent while entering the scene, so a test sees only the messages of
        // its own clicks.
        Sent();
    }
    void TearDown() override {
        LeaveScene();
        ResetQuickMenu();
        g_bPetAptitudeRule = m_nSavedPetRule;
        g_MercenaryFlags = m_savedFlags;
        g_bMercenaryWindowBuilt = m_bSavedMercenaryBuilt;
        g_AuctionWindowControls.bNoticePending = 0;
        SceneTest::TearDown();
    }

    static void SetMercenaryFeature(bool bOn) {
        g_bMercenaryWindowBuilt = bOn;
        g_MercenaryFlags.m_bMercenaryPart = bOn ? 1 : 0;
        // Kept at 0 in both cases, so only the built flag and the mercenary part follow bOn.
        g_MercenaryFlags.m_bDollPart = 0;
    }
    void Build() { m_pField->BuildQuickMenuWindow(); }
    void Frame() { m_pField->UpdateQuickMenuWindow(); }
    SButton* Button(int32_t i) { return g_QuickMenu.m_apButtons[i]; }
    static std::string Caption(SButton* p) {
        // A missing button, hover text or string gives "", so a test fails on a text mismatch
        // instead of a null pointer.
        return p != nullptr && p->m_pHoverText != nullptr && p->m_pHoverText->GetText() != nullptr
                   ? p->m_pHoverText->GetText()
                   : "";
    }
    // The shown buttons' indexes from left to right.
    std::vector<int32_t> Row() {
        // Pairs sort by x first, and by index where x is equal, so the result shows real places.
        // Missing and hidden buttons are left out; the spacing between buttons is not checked
        // here.
        std::vector<std::pair<float, int32_t>> v;
        for (int32_t i = 0; i < kQuickMenuEntryCount; ++i) {
            if (Button(i) != nullptr && Button(i)->IsVisible() != 0) {
                v.emplace_back(Button(i)->m_fX, i);
            }
        }
        std::sort(v.begin(), v.end());
        std::vector<int32_t> vOut;
        for (const auto& [fX, i] : v) {
            vOut.push_back(i);
        }
        return vOut;
    }

    KXFieldScene* m_pField = nullptr;
    SPanel* m_pPanel = nullptr;
    SPanel* m_pOrigin = nullptr;
    SPanel* m_pSize = nullptr;

private:
    int m_nSavedPetRule = 1;
    MercenaryFeatureFlags m_savedFlags{};
    bool m_bSavedMercenaryBuilt = false;
};

// Both edges are tested from both sides: 63170 to 63181 inclusive is twelve ids.
TEST(QuickMenuIds, TheTwelveIdsOnly) {
    EXPECT_FALSE(IsQuickMenuControl(63169));
    EXPECT_TRUE(IsQuickMenuControl(63170));
    EXPECT_TRUE(IsQuickMenuControl(63181));
    EXPECT_FALSE(IsQuickMenuControl(63182));
}

TEST_F(QuickMenuTest, SettingsKeyZeroBuildsNothing) {
    GetSettings().m_nMenuRow2 = 1; // "MenuRow2=0" in the settings file
    Build();
    // The update runs too, because it also has to do nothing when no menu was built.
    Frame();
    for (int32_t i = 0; i < kQuickMenuEntryCount; ++i) {
        EXPECT_EQ(m_pField->m_pControlContainer->FindControl(63170 + i), nullptr);
    }
    EXPECT_EQ(g_QuickMenu.m_pBadge, nullptr);
}

// One way of spoiling the anchors: an id taken away, or the origin moved out of the panel. An
// nMissingId of 0 leaves all ids alone.
struct AnchorCase {
    const char* szName;
    int32_t nMissingId; // an anchor whose id is changed away
    bool bOriginElsewhere;
};

class QuickMenuAnchorTest : public QuickMenuTest, public testing::WithParamInterface<AnchorCase> {};

TEST_P(QuickMenuAnchorTest, WithoutItsAnchorsTheMenuIsAbsent) {
    const AnchorCase& c = GetParam();
    if (c.nMissingId != 0) {
        // The control stays in the tree; only the lookup by its old id fails.
        m_pField->m_pControlContainer->FindControl(c.nMissingId)->SetControlId(1);
    }
    if (c.bOriginElsewhere) {
        // Unlinked first because it still hangs in the panel. It keeps its id, so a lookup finds
        // it and only its parent is wrong.
        m_pOrigin->Unlink();
        m_pField->m_pControlContainer->AddControl(m_pOrigin);
    }
    Build();
    Frame();
    EXPECT_EQ(m_pField->m_pControlContainer->FindControl(63170), nullptr);
    // Nothing is half remembered: with only the size control missing, the panel and origin are
    // there, yet both pointers stay null.
    EXPECT_EQ(g_QuickMenu.m_pOrigin, nullptr);
    EXPECT_EQ(g_QuickMenu.m_pMenuPanel, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, QuickMenuAnchorTest,
                         testing::Values(AnchorCase{"NoPanel", kMenuPanelId, false},
                                         AnchorCase{"NoOrigin", kOriginId, false}, AnchorCase{"NoSize", kSizeId, false},
                                         AnchorCase{"OriginOutsideThePanel", 0, true}),
                         [](const testing::TestParamInfo<AnchorCase>& i) { return std::string(i.param.szName); });

TEST_F(QuickMenuTest, ButtonsFollowTheOriginInsideThePanelThenTheBadge) {
    Build();
    // Walks the siblings after the origin, which pins the buttons to index order with the badge
    // behind the last one.
    TreeNode* p = m_pOrigin->GetNextSibling();
    for (int32_t i = 0; i < kQuickMenuEntryCount; ++i) {
        ASSERT_EQ(p, Button(i)) << i;
        EXPECT_EQ(Button(i)->GetControlId(), 63170 + i);
        EXPECT_EQ(Button(i)->m_Sprite.m_nPicture, 814 + i);
        // Build leaves every button hidden until the first update.
        EXPECT_EQ(Button(i)->IsVisible(), 0);
        p = p->GetNextSibling();
    }
    EXPECT_EQ(p, g_QuickMenu.m_pBadge);
    EXPECT_EQ(g_QuickMenu.m_pBadge->m_Sprite.m_nPicture, 813);
    // The badge overlaps the mailbox button's corner, so it must not take the mouse from the
    // button.
    EXPECT_EQ(g_QuickMenu.m_pBadge->m_bTakesMouse, 0);
    EXPECT_EQ(Caption(Button(4)), "Friends (/friend)");
}

TEST_F(QuickMenuTest, RowSitsAboveTheOriginByTheHeightAndTwelvePercent) {
    Build();
    Frame();
    ASSERT_EQ(Row().size(), 12u);
    for (int32_t i = 0; i < kQuickMenuEntryCount; ++i) {
        EXPECT_FLOAT_EQ(Button(i)->m_fX, kOx + 28.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(Button(i)->m_fY, kOy - 33.0f) << i; // 0.12 x 30 = 3.6 drops to 3
        EXPECT_FLOAT_EQ(Button(i)->m_fWidth, 28.0f);
        EXPECT_FLOAT_EQ(Button(i)->m_fHeight, 30.0f);
    }
    // The update reads the size control again: button 11 moves to 11 x 40 = 440 along, and the row
    // to 50 + 6 = 56 up.
    m_pSize->SetSize(40, 50); // 0.12 x 50 = 6
    Frame();
    EXPECT_FLOAT_EQ(Button(11)->m_fX, kOx + 440.0f);
    EXPECT_FLOAT_EQ(Button(11)->m_fY, kOy - 56.0f);
}

TEST_F(QuickMenuTest, WithoutTheMercenaryFeatureThePetButtonTakesItsPlace) {
    SetMercenaryFeature(false);
    Build();
    Frame();
    EXPECT_EQ(Button(6)->IsVisible(), 0);
    // Places are counted over shown buttons only, so with button 6 hidden, button 7 gets place 6
    // at 120 + 168 = 288.
    EXPECT_FLOAT_EQ(Button(7)->m_fX, kOx + 6.0f * 28.0f);
    EXPECT_EQ(Row(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}));
    // No second Build: the update checks the feature itself, and button 7 returns to 120 + 196 =
    // 316.
    SetMercenaryFeature(true);
    Frame();
    EXPECT_EQ(Row().size(), 12u);
    EXPECT_FLOAT_EQ(Button(7)->m_fX, kOx + 7.0f * 28.0f);
}

TEST_F(QuickMenuTest, PetSwitchOffLeavesElevenEndingWithCharacterLookup) {
    g_bPetAptitudeRule = 0;
    Build();
    Frame();
    const std::vector<int32_t> v = Row();
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v.back(), 11);
    EXPECT_EQ(Caption(Button(v.back())), "Character lookup (F)");
    // Button 7 is the hidden one, so index 11 stands at place 10: 120 + 280 = 400.
    EXPECT_FLOAT_EQ(Button(11)->m_fX, kOx + 10.0f * 28.0f);
}

TEST_F(QuickMenuTest, ATableCaptionReplacesTheDefault) {
    // Set before Build, the only step that runs before the caption is read.
    SetText(4893, "Lookup");
    Build();
    EXPECT_EQ(Caption(Button(11)), "Lookup");
}

TEST_F(QuickMenuTest, BadgeFollowsThePendingAuctionNotice) {
    Build();
    Frame();
    SPanel* pBadge = g_QuickMenu.m_pBadge;
    EXPECT_EQ(pBadge->IsVisible(), 0);
    g_AuctionWindowControls.bNoticePending = 1;
    Frame();
    EXPECT_EQ(pBadge->IsVisible(), 1);
    // side 0.4 x 30 = 12 at (x + w - 0.85 s, y - 0.3 s) of the mailbox button
    EXPECT_FLOAT_EQ(pBadge->m_fWidth, 12.0f);
    // The mailbox is button 5, so x is 120 + 140 + 28 - 10.2 = 277.8 and y is 40 - 33 - 3.6 = 3.4.
    // The 3.6 keeps its fraction here, unlike the gap above the origin.
    EXPECT_FLOAT_EQ(pBadge->m_fX, kOx + 5.0f * 28.0f + 28.0f - 10.2f);
    EXPECT_FLOAT_EQ(pBadge->m_fY, kOy - 33.0f - 3.6f);
    g_AuctionWindowControls.bNoticePending = 0;
    Frame();
    EXPECT_EQ(pBadge->IsVisible(), 0);
}

TEST_F(QuickMenuTest, AHiddenPanelLeavesTheRowAsItWas) {
    Build();
    Frame();
    // While the panel is hidden the update changes nothing: the new size and the switched-off
    // feature are both ignored. IsVisible reports a button's own flag, so button 6 still gives 1
    // inside a hidden panel.
    m_pPanel->SetVisible(0);
    m_pSize->SetSize(50, 50);
    SetMercenaryFeature(false);
    Frame();
    EXPECT_FLOAT_EQ(Button(0)->m_fWidth, 28.0f);
    EXPECT_EQ(Button(6)->IsVisible(), 1);
}

TEST_F(QuickMenuTest, AButtonShownAgainForgetsItsHover) {
    Build();
    Frame();
    // Button 7 goes and returns with the pet rule. Its hover is cleared on the way from hidden to
    // shown; button 8 stays shown throughout and proves that an ordinary update leaves the hover
    // alone.
    Button(7)->m_bHovered = 1;
    g_bPetAptitudeRule = 0;
    Frame();
    g_bPetAptitudeRule = 1;
    Frame();
    EXPECT_EQ(Button(7)->m_bHovered, 0);
    Button(8)->m_bHovered = 1;
    Frame();
    EXPECT_EQ(Button(8)->m_bHovered, 1);
}

struct ChatCase {
    int32_t nId;
    const char* szWord;
};

class QuickMenuChatTest : public QuickMenuTest, public testing::WithParamInterface<ChatCase> {};

TEST_P(QuickMenuChatTest, SendsTheCommandWordAndNothingElse) {
    // No update is run, so the buttons are still hidden; the handler goes by the id alone.
    Build();
    EXPECT_EQ(m_pField->OnQuickMenuControl(GetParam().nId), 1);
    const std::vector<std::vector<uint8_t>> vSent = Sent();
    ASSERT_EQ(vSent.size(), 1u);
    const std::vector<uint8_t>& v = vSent[0];
    // The message has a fixed size whatever the word: the own id at offset 6, the text from 12.
    // For "mail" the bytes 16 to 287 must all be zero, so no stray data follows the word.
    ASSERT_EQ(v.size(), 288u);
    EXPECT_EQ(GetMsgType(v.data()), MSG_ChatCommand);
    EXPECT_EQ(GetMsgU16(v.data(), 6), 0x0109);
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data() + 12), GetParam().szWord);
    for (size_t i = 12 + std::strlen(GetParam().szWord); i < v.size(); ++i) {
        ASSERT_EQ(v[i], 0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, QuickMenuChatTest, testing::Values(ChatCase{63174, "friend"}, ChatCase{63175, "mail"}));

TEST_F(QuickMenuTest, AClickDropsTheKeyboardFocusFirst) {
    Build();
    auto* pEdit = new SPanel(-2, 0, 0, 10, 10, 0xff000000, 4);
    m_pField->m_pControlContainer->AddControl(pEdit);
    // The focus is set directly, so a plain panel can stand for a text field.
    m_pField->m_pControlContainer->m_pFocus = pEdit;
    m_pField->OnQuickMenuControl(63174);
    EXPECT_EQ(m_pField->m_pControlContainer->m_pFocus, nullptr);
}

TEST_F(QuickMenuTest, SkillsRunsTheSkillKey) {
    auto* pSkill = new SPanel(-2, 0, 0, 227, 421, 0xff101010, 4);
    // The skill key finds its window by this id, so a bare panel carrying it is enough. The first
    // click shows it, the second hides it, and neither sends a message.
    pSkill->SetControlId(kSkillWindowId);
    pSkill->SetVisible(0);
    m_pField->m_pControlContainer->AddControl(pSkill);
    Build();
    EXPECT_EQ(m_pField->OnQuickMenuControl(63170), 1);
    EXPECT_EQ(pSkill->IsVisible(), 1);
    m_pField->OnQuickMenuControl(63170);
    EXPECT_EQ(pSkill->IsVisible(), 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(QuickMenuTest, OtherIdsAreNotTaken) {
    Build();
    // A result of 0 tells the caller that the id was not handled, here for the neighbours on
    // either side of the range.
    EXPECT_EQ(m_pField->OnQuickMenuControl(63182), 0);
    EXPECT_EQ(m_pField->OnQuickMenuControl(63169), 0);
}

} // namespace
