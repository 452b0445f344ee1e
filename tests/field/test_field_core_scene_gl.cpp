// The field scene core on the GL back end (Mesa, offscreen): a constructed field scene with a layout built
// here (the affect window 65788 with its icons, labels, boxes and tooltip, the notice list 65944, the chat
// list 65667, the quest window with its lists), the own character given the test server's own-affect
// messages (953, 822) as they follow the enter-world message, its guild emblem fetched from the test
// server's emblem responder onto its name plate, the quest windows built from the sample quest files (the
// level-1 line in the chat list), and one frame drawn.
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "characters/kx_human.h"
#include "core/game_clock.h"
#include "core/msg_header.h"
#include "field/field_affect_icons.h"
#include "field/field_scene.h"
#include "field/guild_emblem.h"
#include "field_gl_support.h"
#include "packs/settings.h"
#include "rules/data_files.h"
#include "sampledata/sample_field_texts.h"
#include "sampledata/sample_scenes.h"
#include "testserver/emblem_http.h"
#include "testserver/field_affects.h"
#include "testserver/select_road.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;
using sampledata::AffectIconFill;

constexpr uint32_t kArrival = 700000;
constexpr uint32_t kBackground = 0xFF283848;
constexpr float kWindowX = 10.0f;
constexpr float kWindowY = 40.0f;
constexpr float kIconSize = 28.0f;

// The quest window's lists (subject and detail) and controls, hidden as the layout has them.
constexpr int32_t kQuestWindowIds[] = {1054256, 1054259, 1054260, 1054261, 1054262, 1054263, 1054264,
                                       1054265, 1054266, 1054267, 1054268, 1054269, 1054271, 1054273};

class FieldCoreScene : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedScene = g_pCurrentScene;
    }
    void TearDown() override {
        WaitForGuildEmblemDownloads();
        ClearGuildEmblemResults();
        if (m_pScene != nullptr) {
            m_pScene->m_pMyHuman = nullptr;
        }
        m_pScene.reset();
        g_pCurrentScene = m_pSavedScene;
        m_pHuman.reset();
        FieldGlTest::TearDown();
    }

    // The layout's controls this frame reads, as InitializeScene would have made them.
    void BuildLayout() {
        KXFieldScene& r = *m_pScene;
        SControlContainer& rContainer = *r.m_pControlContainer;
        // The container walks its newest control first: what is added last is drawn below the rest.
        auto* pWindow = new SPanel(-1, kWindowX, kWindowY, 300, 60, 0x00000000, 4);
        pWindow->SetControlId(65788);
        rContainer.AddControl(pWindow);
        r.m_pAffectWindow = pWindow;
        auto* pTooltip = new SText(-1, "", 0xFFFFFFFF, 0, 0, 110, 16, 0, 0, 1, 0);
        pWindow->AddChild(pTooltip);
        r.m_pAffectTooltip = pTooltip;
        for (int i = 0; i < KXFieldScene::kAffectSlots; ++i) {
            auto* pIcon = new SPanel(-1, 0, 0, kIconSize, kIconSize, 0xFFFFFFFF, kSpriteKindStretched);
            auto* pLabel = new SText(-1, "", 0xFFFFFFFF, 0, 0, 40, 14, 0, 0, 1, 0);
            auto* pBox = new SPanel(-1, 0, 0, 30, 14, 0xFF00FF00, 4);
            pIcon->SetPosition(-100, -100);
            pLabel->SetVisible(0);
            pWindow->AddChild(pIcon);
            pWindow->AddChild(pLabel);
            pWindow->AddChild(pBox);
            r.m_apAffectIcon[i] = pIcon;
            r.m_apAffectTimeText[i] = pLabel;
            r.m_apAffectBox[i] = pBox;
        }

        auto* pNotices = new SListBox(-1, 100, 3, 10, 110, 300, 48, 0x00000000, 4, 1, 0, 0);
        pNotices->SetControlId(65944);
        rContainer.AddControl(pNotices);
        r.m_pNoticeList = pNotices;
        auto* pChat = new SListBox(-1, 100, 3, 10, 150, 300, 48, 0x00000000, 4, 1, 0, 0);
        pChat->SetControlId(kFieldChatListId);
        rContainer.AddControl(pChat);
        r.m_pChatList = pChat;
        for (int32_t nId : kQuestWindowIds) {
            SControl* p = nId == 1054256 || nId == 1054273
                              ? static_cast<SControl*>(new SPanel(-1, 0, 0, 200, 200, 0xFF000000, 4))
                              : static_cast<SControl*>(new SListBox(-1, 100, 10, 0, 0, 200, 160, 0, 4, 1, 0, 0));
            p->SetControlId(nId);
            p->SetVisible(0);
            rContainer.AddControl(p);
        }
        rContainer.AddControl(new SPanel(-1, 0, 0, 320, 200, kBackground, 4));
        // The pointer is not part of this picture.
        rContainer.m_pCursor->m_bVisible = 0;
    }

    // The own name plate where the label placement would put it: the name, and the emblem panel left of it.
    void PlaceNamePlate() {
        SMobNameText* pName = m_pHuman->m_pNameLabel.Get();
        ASSERT_NE(pName, nullptr);
        pName->SetText("QelWarrior", 0);
        pName->SetPosition(200, 60);
        pName->SetVisible(1);
        SPanel* pSign = m_pHuman->m_GroupSignPanelRef.Get();
        ASSERT_NE(pSign, nullptr);
        pSign->SetPosition(182, 62);
        pSign->SetVisible(1);
    }
    // Frames until no download runs and its result is drained (or the time is up).
    void RunEmblemFramesUntilIdle(int nMaxMs) {
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMaxMs);
        while (std::chrono::steady_clock::now() < tEnd) {
            const bool bIdle = GetActiveGuildEmblemDownloads() == 0;
            m_pScene->ProcessGuildEmblemResults();
            if (bIdle) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    std::unique_ptr<KXFieldScene> m_pScene;
    std::unique_ptr<KXHuman> m_pHuman;

private:
    SceneInterface* m_pSavedScene = nullptr;
};

TEST_F(FieldCoreScene, TheOwnAffectsFromTheServerShowWithTheirTimes) {
    ASSERT_TRUE(OpenDevice(320, 200));
    // The sample quest files and texts (the scene texts first: the others patch them).
    ASSERT_TRUE(sampledata::WriteSceneFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteFieldTextFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteAffectIconFiles(m_folder.Path()));
    ASSERT_EQ(LoadStringTable(), 1) << Log();
    testserver::EmblemHttpResponder responder;
    ASSERT_TRUE(responder.Start(0));
    std::snprintf(GetSettings().m_szGuildMarkURL, sizeof(GetSettings().m_szGuildMarkURL), "http://127.0.0.1:%u/guild/",
                  unsigned(responder.GetPort()));
    // A character at the first level.
    std::memset(&m_manager.m_OwnCharacter, 0, sizeof(m_manager.m_OwnCharacter));
    std::snprintf(g_aEffectStrings[9], kEffectStringSize, "Fire");
    std::snprintf(g_aEffectStrings[34], kEffectStringSize, "Haste");
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    m_pHuman = std::make_unique<KXHuman>();
    m_pHuman->m_nValue = testserver::kEnterWorldClientId;
    m_pScene->m_pMyHuman = m_pHuman.get();
    // The server's date notice of the day the dated affect was bought.
    m_pScene->m_nServerYear = testserver::kServerYear;
    m_pScene->m_nServerDayOfYear = testserver::kServerDayOfYear;
    BuildLayout();
    m_pScene->BuildHelpAndQuestWindows();

    // What the test server sends after the enter-world message, framed as the socket hands it on.
    testserver::SelectRoad road(testserver::SelectRoadOptions{});
    std::vector<std::vector<uint8_t>> vMessages = testserver::WithOwnAffects({road.BuildEnterWorld(0)});
    ASSERT_EQ(vMessages.size(), 3u);
    for (std::vector<uint8_t>& v : vMessages) {
        SetMsgU16(v.data(), 0, uint16_t(v.size()));
    }
    const std::vector<uint8_t>& v953 = vMessages[1];
    const std::vector<uint8_t>& v822 = vMessages[2];
    // They arrive at kArrival: the affect handler stamps each entry with the game time.
    const uint32_t uSavedTime = g_nGameTime;
    g_nGameTime = kArrival;
    EXPECT_EQ(m_pHuman->OnPacketEvent(0, v953.data()), 1);
    EXPECT_EQ(m_pHuman->OnPacketEvent(0, v822.data()), 1);
    g_nGameTime = uSavedTime;
    // The name plate where the label placement puts it after the status message.
    PlaceNamePlate();
    EXPECT_EQ(m_pHuman->m_sGroupSign, int16_t(GetMsgU16(v822.data(), 126)));
    RunEmblemFramesUntilIdle(8000);
    EXPECT_EQ(responder.GetEmblemsServed(), 1);
    EXPECT_EQ(GetActiveGuildEmblemDownloads(), 0);
    ASSERT_EQ(m_pHuman->m_aAffectTime[0].m_nType, testserver::kTimedAffectType);
    ASSERT_EQ(m_pHuman->m_aAffectTime[1].m_nType, testserver::kDatedAffectType);

    // Four seconds later: the affect steps of the frame, in the frame's order.
    const uint32_t now = kArrival + 4000;
    m_pScene->UpdateAffectIcons(now);
    m_pScene->UpdateAffectTimers(now);
    m_pScene->UpdateAffectIcons(now);
    EXPECT_STREQ(m_pScene->m_apAffectTimeText[0]->GetText(), "  100");
    EXPECT_STREQ(m_pScene->m_apAffectTimeText[1]->GetText(), "15D");
    EXPECT_EQ(m_pScene->m_apAffectTimeText[0]->IsVisible() + m_pScene->m_apAffectTimeText[1]->IsVisible(), 2);
    EXPECT_EQ(m_pScene->m_apAffectTimeText[2]->IsVisible(), 0);

    // The level-1 line of the sample quest messages heads the chat list.
    ASSERT_GE(m_pScene->m_pChatList->GetItemCount(), 1);
    EXPECT_STREQ(m_pScene->m_pChatList->GetItem(0)->GetText(), " Speak to the guard standing at the town gate.");

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*m_pScene->m_pControlContainer, picture)) << Log();
    ASSERT_EQ(picture.uWidth, 320u);
    // The icons at the window's x - 15 + 29 (k + 1), y - 20, their picture set 29's frames of the types.
    EXPECT_EQ(Rgb(picture.At(38, 34)), Rgb(AffectIconFill(GetAffectSkill(testserver::kTimedAffectType))));
    EXPECT_EQ(Rgb(picture.At(67, 34)), Rgb(AffectIconFill(GetAffectSkill(testserver::kDatedAffectType))));
    EXPECT_EQ(Rgb(picture.At(96, 34)), Rgb(kBackground));
    // "15D" in white under the second icon; the first label is black (type 34, under 120 s).
    EXPECT_GT(CountBright(picture, 48, 57, 81, 71, 0xC0), 8);
    EXPECT_EQ(CountBright(picture, 10, 57, 46, 71, 0xC0), 0);
    // The emblem on the name plate: the sample guild's red left half and white right half, 16 x 12.
    EXPECT_EQ(Rgb(picture.At(185, 68)), 0xFF0000u);
    EXPECT_EQ(Rgb(picture.At(195, 68)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(picture.At(185, 76)), Rgb(kBackground));
    // The chat list's line in white at (10, 150).
    EXPECT_GT(CountBright(picture, 10, 150, 250, 166, 0xC0), 30);
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../field/field_core_scene", picture, 24, 60));
    g_aEffectStrings[9][0] = '\0';
    g_aEffectStrings[34][0] = '\0';
}

} // namespace
