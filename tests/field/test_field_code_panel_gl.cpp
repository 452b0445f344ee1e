// The code confirmation panel drawn by the GL back end (Mesa, offscreen): the sample layout's panel given
// the server's 5269 with code "0427" shows the digit pictures 0, 4, 2, 7 (picture 139, the seven-segment
// glyphs), and the typed answer goes out as 28 bytes.
#include <memory>
#include <vector>

#include "core/fake_socket_backend.h"
#include "core/game_socket.h"
#include "core/message_framing.h"
#include "core/protocol_profile.h"
#include "field/field_code_panel.h"
#include "field/field_scene.h"
#include "field_gl_support.h"
#include "sampledata/sample_field_layout.h"
#include "sampledata/sample_hit_text.h"
#include "sampledata/sample_point_shop.h"
#include "ui/s_editable_text.h"
#include "ui/s_panel.h"

namespace {

using fieldtest::FieldGlTest;

constexpr uint32_t kBackground = 0xFF283848;
constexpr float kPanelX = 20.0f;
constexpr float kPanelY = 20.0f;

class CodePanelGl : public FieldGlTest {
protected:
    void SetUp() override {
        FieldGlTest::SetUp();
        m_pSavedSocket = g_pMainSocket;
        m_savedCode = g_CodePanel;
    }
    void TearDown() override {
        g_pMainSocket = m_pSavedSocket;
        m_socket.Close();
        g_CodePanel = m_savedCode;
        g_pCurrentScene = nullptr;
        m_pScene.reset();
        FieldGlTest::TearDown();
    }
    // The one whole message sent since the connection, unscrambled.
    std::vector<uint8_t> SentMessage() {
        std::vector<uint8_t> v = m_backend.m_vSent;
        if (v.size() >= 4 && GetMsgU32(v.data(), 0) == GetProtocolProfile().m_dwHello) {
            v.erase(v.begin(), v.begin() + 4);
        }
        if (v.size() < kMsgHeaderSize || GetMsgSize(v.data()) != v.size()) {
            ADD_FAILURE() << "not one whole message: " << v.size() << " bytes";
            return {};
        }
        UnscrambleMessageBytes(GetProtocolProfile(), v.data(), GetMsgSize(v.data()), v[2]);
        return v;
    }

    std::unique_ptr<KXFieldScene> m_pScene;
    FakeSocketBackend m_backend;
    GameSocket m_socket;

private:
    GameSocket* m_pSavedSocket = nullptr;
    CodePanelState m_savedCode;
};

TEST_F(CodePanelGl, TheServersCodeShowsAsDigitPicturesAndTheAnswerGoesBack) {
    ASSERT_TRUE(sampledata::WriteHitTextFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WritePointShopFiles(m_folder.Path()));
    ASSERT_TRUE(sampledata::WriteFieldLayoutFiles(m_folder.Path()));
    ASSERT_TRUE(OpenDevice(240, 160));
    m_pScene = std::make_unique<KXFieldScene>();
    g_pCurrentScene = m_pScene.get();
    ASSERT_NE(m_pScene->LoadControlFile("UI\\FieldScene2.txt"), 0) << Log();
    m_pScene->BindCodePanelControls();
    SControl* pPanel = m_pScene->m_pCodePanel;
    ASSERT_NE(pPanel, nullptr);
    pPanel->SetVisible(0);
    pPanel->SetPosition(kPanelX, kPanelY);
    m_manager.m_nOwnClientId = 4321;
    ASSERT_NE(m_socket.Connect("127.0.0.1", 5000, 0, kMainSocketMessage), 0u);
    m_backend.m_vSent.clear();
    g_pMainSocket = &m_socket;

    const std::vector<uint8_t> vCode = sampledata::BuildFieldFeature5269Message(0, 1, sampledata::kSampleCode);
    EXPECT_EQ(m_pScene->OnReceiveFieldFeature5269(vCode.data()), 1);
    ASSERT_TRUE(pPanel->IsVisible());

    SPanel background(-1, 0, 0, 240, 160, kBackground, 4);
    std::vector<Placed> vDraw = {{&background, 0, 0}, {pPanel, 0, 0}};
    for (int i = 0; i < kCodePanelDigits; ++i) {
        auto* pDigit = dynamic_cast<SPanel*>(m_pScene->m_pControlContainer->FindControl(kCodePanelFirstDigitId + i));
        ASSERT_NE(pDigit, nullptr);
        vDraw.push_back({pDigit, kPanelX, kPanelY});
    }
    auto* pEdit = dynamic_cast<SEditableText*>(m_pScene->m_pControlContainer->FindControl(kCodePanelEditId));
    ASSERT_NE(pEdit, nullptr);
    vDraw.push_back({pEdit, kPanelX, kPanelY});
    vDraw.push_back({m_pScene->m_pControlContainer->FindControl(kCodePanelConfirmId), kPanelX, kPanelY});

    gltest::Picture picture;
    ASSERT_TRUE(DrawFrame(vDraw, picture)) << Log();
    ASSERT_EQ(picture.uWidth, 240u);
    // Picture 548 fills the panel; the background stays outside it.
    EXPECT_TRUE(Near(picture.At(30, 75), 0xFF302828, 2)) << std::hex << picture.At(30, 75);
    EXPECT_TRUE(Near(picture.At(10, 10), kBackground, 2));
    // The emptied edit box: its dark background at (40, 100), 100 x 20.
    EXPECT_TRUE(Near(picture.At(60, 110), 0xFF101010, 2)) << std::hex << picture.At(60, 110);
    // The confirm button, picture 464, at (150, 100).
    EXPECT_TRUE(Near(picture.At(170, 110), 0xFF30A040, 2)) << std::hex << picture.At(170, 110);
    // Each digit is the 16 x 24 glyph drawn 32 x 48 at (40 + 40 i, 36): the top bar at glyph y 1..3, the
    // middle bar at y 10..13, both x 3..12, in the red of glyph set 139.
    const uint32_t dwLit = sampledata::HitGlyphTint(kCodePanelDigitPicture);
    const bool abTop[4] = {true, false, true, true}; // 0, 4, 2, 7
    const bool abMiddle[4] = {false, true, true, false};
    for (int i = 0; i < kCodePanelDigits; ++i) {
        SCOPED_TRACE(i);
        const uint32_t x = 40 + 40 * uint32_t(i) + 16;
        EXPECT_EQ(Near(picture.At(x, 36 + 5), dwLit, 8), abTop[i]) << std::hex << picture.At(x, 41);
        EXPECT_EQ(Near(picture.At(x, 36 + 24), dwLit, 8), abMiddle[i]) << std::hex << picture.At(x, 60);
    }
    EXPECT_EQ(CountInLog("not available"), 0u) << Log();
    EXPECT_TRUE(gltest::MatchesExpected("../field/code_panel_0427", picture, 24, 60));

    // The typed answer: six digits typed, four sent, in 28 bytes.
    pEdit->SetInputText("042799");
    m_pScene->OnCodePanelControl(kCodePanelConfirmId);
    const std::vector<uint8_t> v = SentMessage();
    ASSERT_EQ(v.size(), 28u);
    EXPECT_EQ(GetMsgType(v.data()), MSG_FieldFeature5269);
    EXPECT_EQ(GetMsgId(v.data()), 4321);
    EXPECT_EQ(GetMsgU32(v.data(), 16), 1u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(v.data() + 20)), "0427");
}

} // namespace
