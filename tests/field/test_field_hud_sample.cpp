// The HUD buttons on the sample layout: the system menu opens and closes through its buttons and the
// auto-reconnect panel's buttons reach the panel's own labels and the chat list.
#include <gtest/gtest.h>

#include <string>

#include "field_bindings_support.h"
#include "sampledata/sample_hud_buttons.h"
#include "ui/s_list_box.h"
#include "ui/s_text.h"

namespace {

class HudSampleLayout : public fieldtest::FieldBindingTest {
protected:
    // The layout has to be loaded before BindAll, which ties the scene to the layout's controls.
    void SetUp() override {
        FieldBindingTest::SetUp();
        LoadSampleLayout();
        BindAll();
    }
    // True means that the scene took the id as one of its HUD buttons; the result value is
    // dropped.
    bool Press(int32_t nId) {
        int32_t nResult = 0;
        return m_pScene->OnHudButtonControl(nId, 0, &nResult);
    }
    // A missing control counts as not shown, so a test has to know that it exists before expecting
    // false.
    bool Shown(int32_t nId) { return Find(nId) != nullptr && Find(nId)->IsVisible() != 0; }
};

TEST_F(HudSampleLayout, SystemMenuOpensAndClosesThroughItsButtons) {
    for (int32_t nId : {65880, 65881, 65882, 65883, 65796, 66570}) {
        EXPECT_NE(Find(nId), nullptr) << nId;
    }
    // Hidden first, so that the button's press must be what shows the menu.
    Find(65879)->SetVisible(0);
    ASSERT_TRUE(Press(65796));
    EXPECT_TRUE(Shown(65879));
    ASSERT_TRUE(Press(65883));
    EXPECT_FALSE(Shown(65879));
}

TEST_F(HudSampleLayout, ReconnectPanelButtonsReachItsLabelsAndTheChatList) {
    for (int32_t nId : {66819, 66820, 65802, 65803, 65804, 267552}) {
        EXPECT_NE(Find(nId), nullptr) << nId;
    }
    ASSERT_NE(m_pScene->m_pChatList, nullptr);
    const int32_t nRows = m_pScene->m_pChatList->GetItemCount();
    // One press raises the value by 10, from 40 to 50, and the label shows it with a percent sign.
    g_MacroCc.m_nSecondPercent = 40;
    ASSERT_TRUE(Press(66819));
    auto* pLabel = dynamic_cast<SText*>(Find(66823));
    ASSERT_NE(pLabel, nullptr);
    EXPECT_STREQ(pLabel->GetText(), "50%");
    EXPECT_EQ(m_pScene->m_pChatList->GetItemCount(), nRows + 1);
    Find(66817)->SetVisible(0);
    ASSERT_TRUE(Press(66570));
    EXPECT_TRUE(Shown(66817));
}

} // namespace
