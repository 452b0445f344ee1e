// The large minimap on the GL back end (Mesa, offscreen): the sample field layout's minimap panel,
// compass, position text and server text with the sample "minimap.dat", the own character at the town
// start (1040, 1724) followed by the camera, the frame's minimap steps run once and the controls drawn.
#include <cstring>
#include <memory>
#include <set>

#include "characters/kx_human.h"
#include "core/camera.h"
#include "field/field_minimap.h"
#include "field/field_scene.h"
#include "field_gl_support.h"
#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_field_texts.h"
#include "sampledata/sample_minimap.h"
#include "sampledata/sample_scenes.h"
#include "ui/s_panel.h"
#include "ui/s_text.h"

namespace {

using fieldtest::FieldGlTest;
using namespace sampledata;

constexpr int kWidth = 1024;
constexpr int kHeight = 440;

class FieldMinimapPicture : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedScene = g_pCurrentScene;
        m_fSavedZoom = g_fMinimapScale;
        std::memcpy(m_aSavedNames, g_aServerShortNames, sizeof(m_aSavedNames));
        m_nSavedServer = m_manager.m_nCurrentServer;
        m_nSavedChannel = m_manager.m_anServerChoice[1];
    }
    void TearDown() override {
        m_manager.GetCamera()->SetFocus(nullptr);
        if (m_pScene != nullptr) {
            m_pScene->m_pMyHuman = nullptr;
        }
        m_pScene.reset();
        g_pCurrentScene = m_pSavedScene;
        m_pHuman.reset();
        g_fMinimapScale = m_fSavedZoom;
        std::memcpy(g_aServerShortNames, m_aSavedNames, sizeof(m_aSavedNames));
        m_manager.m_nCurrentServer = m_nSavedServer;
        m_manager.m_anServerChoice[1] = m_nSavedChannel;
        std::memset(g_aMinimapMarks, 0, sizeof(g_aMinimapMarks));
        FieldGlTest::TearDown();
    }
    // Screen point of a mark's dot centre on the large minimap around the own character.
    static void DotCentre(const SampleMinimapMark& r, int* pnX, int* pnY) {
        const MinimapMarkPlace p = PlaceMinimapMark(1040.0f - float(r.nX), 1724.0f - float(r.nY), 0, 0, 1.5f);
        *pnX = int(float(kFieldMinimapPanelX) + p.fU + 2.0f);
        *pnY = int(float(kFieldMinimapPanelY) + p.fV + 2.0f);
    }

    std::unique_ptr<KXFieldScene> m_pScene;
    std::unique_ptr<KXHuman> m_pHuman;

private:
    SceneInterface* m_pSavedScene = nullptr;
    float m_fSavedZoom = 0.0f;
    char m_aSavedNames[kServerGroupCount][kServerGroupNameSize] = {};
    int32_t m_nSavedServer = -1;
    int32_t m_nSavedChannel = 0;
};

TEST_F(FieldMinimapPicture, TheLargeMinimapShowsTheTownMarksTheCompassAndThePosition) {
    ASSERT_TRUE(OpenDevice(kWidth, kHeight));
    ASSERT_TRUE(WriteSceneFiles(m_folder.Path()));
    ASSERT_TRUE(WriteFieldTextFiles(m_folder.Path()));
    ASSERT_TRUE(WriteAffectIconFiles(m_folder.Path()));
    ASSERT_TRUE(WriteFieldLayoutFiles(m_folder.Path()));
    ASSERT_TRUE(WriteMinimapFiles(m_folder.Path()));
    ASSERT_EQ(LoadStringTable(), 1) << Log();

    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    m_pHuman = std::make_unique<KXHuman>();
    m_pHuman->m_fX = 1040.0f;
    m_pHuman->m_fZ = 1724.0f;
    // Facing a half turn: the needle turns by a quarter of pi and stands as a diamond.
    m_pHuman->m_fYaw = 3.14159265f;
    m_pScene->m_pMyHuman = m_pHuman.get();
    m_manager.GetCamera()->SetFocus(m_pHuman.get());
    ASSERT_NE(m_pScene->LoadControlFile("UI\\FieldScene2.txt"), 0) << Log();
    SControlContainer& rContainer = *m_pScene->m_pControlContainer;
    // Only the minimap's controls stand in this picture.
    const std::set<int32_t> sMine = {kFieldMinimapPanelId, kFieldMinimapCompassId, kFieldMinimapCoordTextId,
                                     kFieldMinimapServerTextId};
    for (TreeNode* p = rContainer.m_pRootControl->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        auto* pControl = dynamic_cast<SControl*>(p);
        if (pControl != nullptr && sMine.count(pControl->GetControlId()) == 0) {
            pControl->SetVisible(0);
        }
    }
    rContainer.m_pCursor->m_bVisible = 0;
    m_pScene->m_pCompass = rContainer.FindControl(kFieldMinimapCompassId);
    m_pScene->m_pCoordText = dynamic_cast<SText*>(rContainer.FindControl(kFieldMinimapCoordTextId));
    m_pScene->m_pServerText = dynamic_cast<SText*>(rContainer.FindControl(kFieldMinimapServerTextId));
    ASSERT_NE(m_pScene->m_pCompass, nullptr);
    ASSERT_NE(m_pScene->m_pCoordText, nullptr);
    ASSERT_NE(m_pScene->m_pServerText, nullptr);
    std::memset(g_aServerShortNames[0], 0, kServerGroupNameSize);
    std::strcpy(g_aServerShortNames[0], "Qel");
    m_manager.m_nCurrentServer = 0;
    m_manager.m_anServerChoice[1] = 2;

    g_fMinimapScale = 1.5f;
    m_pScene->LoadMinimapData();
    m_pScene->BuildMinimapMarkControls();
    ASSERT_NE(m_pScene->m_pMinimapPanel, nullptr);
    // The frame's steps 24, 25 and 32.
    m_pScene->UpdateCompass();
    m_pScene->UpdateMinimapMarks();
    m_pScene->UpdatePositionText();
    EXPECT_STREQ(m_pScene->m_pCoordText->GetText(), "X: 1040  Y: 1724");
    EXPECT_STREQ(m_pScene->m_pServerText->GetText(), "Qel-2");

    gltest::Picture picture;
    ASSERT_TRUE(DrawContainer(rContainer, picture)) << Log();
    ASSERT_EQ(picture.uWidth, uint32_t(kWidth));
    const std::vector<SampleMinimapMark>& vMarks = SampleMinimapMarks();
    // The panel's own colour where no mark lies (its top left corner).
    const uint32_t uPanel = Rgb(picture.At(kFieldMinimapPanelX + 4, kFieldMinimapPanelY + 4));
    EXPECT_EQ(uPanel, Rgb(kFieldMinimapPanelColour));
    for (const SampleMinimapMark& r : vMarks) {
        int x = 0;
        int y = 0;
        DotCentre(r, &x, &y);
        const uint32_t uColour = MinimapMarkColorOfKind(r.nKind);
        if (uColour == 0) {
            // A mark of an unknown kind has no colour: nothing is drawn there.
            EXPECT_EQ(Rgb(picture.At(x, y)), uPanel) << r.szName;
        } else {
            EXPECT_EQ(Rgb(picture.At(x, y)), Rgb(uColour)) << r.szName << " at " << x << ", " << y;
        }
    }
    // Town_Hall: u = 256.91, v = 194.69; its 4 x 4 dot covers (872.9 .. 876.9, 202.7 .. 206.7).
    EXPECT_EQ(Rgb(picture.At(874, 204)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(picture.At(871, 204)), uPanel);
    // Its label in white, 6 right and 4 up of the dot.
    EXPECT_GT(CountBright(picture, 879, 199, 960, 214, 0xC0), 8);
    // The compass at (576, 8), 32 x 32, turned by pi / 4 around its centre: its centre shows the picture,
    // the corners of its square do not.
    EXPECT_NE(Rgb(picture.At(592, 24)), Rgb(picture.At(1, 1)));
    EXPECT_EQ(Rgb(picture.At(578, 10)), Rgb(picture.At(1, 1)));
    EXPECT_EQ(Rgb(picture.At(606, 38)), Rgb(picture.At(1, 1)));
    // The position text below the minimap, white.
    EXPECT_GT(CountBright(picture, 616, 412, 800, 430, 0xC0), 30);
    EXPECT_GT(CountBright(picture, 836, 412, 900, 430, 0xC0), 8);
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../field/field_minimap", picture, 24, 60));
}

} // namespace
