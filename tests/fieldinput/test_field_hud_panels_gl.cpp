// The compact HUD and the party list window drawn by the GL back end (Mesa, offscreen): the HUD over the
// sample sheet (UI texture 305 loaded from its ".qet", tall enough to count as large) with half-full HP
// and MP gauges and a third gauge, and the party list window's three parallel lists after a page.
#include <cstring>
#include <memory>
#include <vector>

#include "field/field_scene.h"
#include "field_gl_support.h"
#include "fieldinput/field_hud_panels.h"
#include "fieldinput/field_party_list_window.h"
#include "fieldinput/party_list_request.h"
#include "packs/settings.h"
#include "render/texture_manager.h"
#include "sampledata/sample_hud_panels.h"
#include "ui/s_cursor.h"
#include "ui/s_list_box.h"
#include "ui/s_panel.h"
#include "ui/s_progress_bar.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;

constexpr uint32_t kBackground = 0xFF283848;

class HudGl : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        ASSERT_TRUE(sampledata::WriteHudPanelsFiles(m_folder.Path()));
        m_nSavedStyle = GetSettings().m_nHUDStyle;
    }
    void TearDown() override {
        GetSettings().m_nHUDStyle = m_nSavedStyle;
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        g_ListaGrupoReply = {};
        FieldGlTest::TearDown();
    }
    // The background panel first: each addition goes to the head, so it is drawn last unless added last.
    // The mouse pointer is not part of these pictures.
    void AddBackground(int nWidth, int nHeight) {
        auto* p = new SPanel(-1, 0, 0, float(nWidth), float(nHeight), kBackground, 4);
        m_pScene->m_pControlContainer->AddControl(p);
        if (m_pScene->m_pControlContainer->m_pCursor != nullptr) {
            m_pScene->m_pControlContainer->m_pCursor->SetVisible(0);
        }
    }
    std::unique_ptr<KXFieldScene> m_pScene;
    int m_nSavedStyle = -1;
};

TEST_F(HudGl, TheSheetAnswersItsLevelQueryOnGl) {
    ASSERT_TRUE(OpenDevice(64, 64));
    ASSERT_NE(g_pTextureManager, nullptr);
    plat::IDirect3DTexture9* pSheet = g_pTextureManager->GetUITexture(kHudSheetTexture, 2000);
    ASSERT_NE(pSheet, nullptr) << Log();
    plat::D3DSURFACE_DESC desc{};
    ASSERT_EQ(pSheet->GetLevelDesc(0, &desc), plat::D3D_OK);
    // The loader may round the picture up to a power of two; the sheet never comes out smaller.
    EXPECT_GE(desc.Width, uint32_t(sampledata::kHudSheetWidth));
    EXPECT_GE(desc.Height, uint32_t(sampledata::kHudSheetHeight));
    EXPECT_GE(desc.Height, kHudLargeSheetHeight);
    EXPECT_NE(pSheet->GetLevelDesc(40, &desc), plat::D3D_OK) << "no such level";
}

TEST_F(HudGl, TheCompactHudWithItsGauges) {
    constexpr int kWidth = 320;
    constexpr int kHeight = 100;
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    GetSettings().m_nHUDStyle = 2;
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    CharacterRecord& r = m_manager.m_OwnCharacter;
    std::strcpy(r.m_szName, "Hero");
    r.m_nLevel = 41;
    r.m_nHp = 50;
    r.m_nMaxHp = 100;
    r.m_nMp = 45;
    r.m_nMaxMp = 60;
    auto* pThird = new SProgressBar(-1, 20, 80, -4000, 0, 10, 4, 0xFF00FF00, 0xFF000000, 1);
    pThird->SetControlId(65625);
    m_pScene->m_pControlContainer->AddControl(pThird);
    m_pScene->CreateHudPanels();
    ASSERT_NE(m_pScene->m_pHudFrame, nullptr);
    // Only the HUD in the picture: no class face set is in the sample, so the portrait stays out.
    m_pScene->m_pHudPortrait->SetVisible(0);
    AddBackground(kWidth, kHeight);
    ASSERT_EQ(m_pScene->m_pControlContainer->FindControl(65625), pThird);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(*m_pScene->m_pControlContainer, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));
    // Each fill cuts a plain row of the sheet: its own colour where it lies, the background row's beyond.
    // HP: half of 200 from x 80; MP: three quarters; the third gauge a quarter (rows 62..66).
    EXPECT_TRUE(Near(picture.At(82, 29), 0xFFE03030, 3)) << std::hex << picture.At(82, 29);
    EXPECT_TRUE(Near(picture.At(178, 29), 0xFFE03030, 3)) << std::hex << picture.At(178, 29);
    EXPECT_TRUE(Near(picture.At(182, 29), 0xFF301010, 3)) << std::hex << picture.At(182, 29);
    EXPECT_TRUE(Near(picture.At(278, 29), 0xFF301010, 3)) << std::hex << picture.At(278, 29);
    EXPECT_TRUE(Near(picture.At(82, 47), 0xFF3050E0, 3)) << std::hex << picture.At(82, 47);
    EXPECT_TRUE(Near(picture.At(228, 47), 0xFF3050E0, 3)) << std::hex << picture.At(228, 47);
    EXPECT_TRUE(Near(picture.At(278, 47), 0xFF101030, 3)) << std::hex << picture.At(278, 47);
    EXPECT_TRUE(Near(picture.At(82, 64), 0xFF30C050, 3)) << std::hex << picture.At(82, 64);
    EXPECT_TRUE(Near(picture.At(200, 64), 0xFF103010, 3)) << std::hex << picture.At(200, 64);
    // Outside the block the background stays; the frame's clear centre shows it too.
    EXPECT_TRUE(Near(picture.At(300, 90), kBackground, 2)) << std::hex << picture.At(300, 90);
    EXPECT_TRUE(Near(picture.At(40, 40), kBackground, 2)) << std::hex << picture.At(40, 40);
    // The level line's text in white above the gauges.
    EXPECT_GT(CountBright(picture, 84, 8, 314, 24, 0xC0), 10);
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../fieldinput/hud_compact", picture, 24, 200));
}

TEST_F(HudGl, ThePartyListWindowWithRows) {
    constexpr int kWidth = 340;
    constexpr int kHeight = 200;
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    SControlContainer& rControls = *m_pScene->m_pControlContainer;
    auto fnList = [&](int32_t nId) {
        auto* p = new SListBox(-1, 10, 10, 10, 10, 320, 180, 0x00000000, 4, 1, 0, 0);
        p->SetControlId(nId);
        rControls.AddControl(p);
        return p;
    };
    fnList(kListaGrupoLeaderListId);
    fnList(kListaGrupoStatusListId);
    fnList(kListaGrupoMembersListId);
    auto* pPage = new SText(-2, "", 0xFFFFFFFF, 150, 180, 40, 16, 0, 0, 1, 1);
    pPage->SetControlId(kListaGrupoPageTextId);
    rControls.AddControl(pPage);
    AddBackground(kWidth, kHeight);
    m_pScene->InitPartyListWindow();
    ASSERT_EQ(m_pScene->ReceiveListaGrupo(sampledata::BuildListaGrupoPage(3,
                                                                           {{"Anna", "pw", 1, 4},
                                                                            {"Bob", "", 0, 2},
                                                                            {"Carla", "", 1, 12}},
                                                                           2)
                                              .data()),
              1);

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(rControls, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));
    // Three rows of white text in each column: names from x 12, status from 125, members from 83 + 10.
    EXPECT_GT(CountBright(picture, 12, 10, 80, 60, 0xC0), 20);
    EXPECT_GT(CountBright(picture, 125, 10, 200, 60, 0xC0), 20);
    EXPECT_EQ(CountBright(picture, 0, 100, kWidth, 170, 0x80), 0) << "nothing below the rows";
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../fieldinput/party_list_rows", picture, 24, 200));
}

} // namespace
