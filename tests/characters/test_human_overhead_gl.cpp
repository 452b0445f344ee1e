// Two characters drawn by the GL back end on Mesa (offscreen) with the labels their draw placed over them:
// the own character with its name and a dark green HP bar at 60 %, another player with its name, a full
// red HP bar and a chat bubble. The picture is compared with its golden; the bars' fill colours, their last
// filled column and the first column after it are asserted by hand.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "characters/human_gl_fixture.h"
#include "characters/kx_human_overhead.h"
#include "core/camera.h"
#include "ui/s_control.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 256;
constexpr float kPi = std::numbers::pi_v<float>;

class OverheadGl : public humangl::HumanGlTest {
protected:
    OverheadGl() {
        m_nWidth = kWidth;
        m_nHeight = kHeight;
    }
    void SetUp() override {
        HumanGlTest::SetUp();
        m_fDesignWidth = g_fDesignWidth, m_fDesignHeight = g_fDesignHeight;
        m_fScaleX = g_fRenderScaleX, m_fScaleY = g_fRenderScaleY;
        m_nDisplayMode = g_nDisplayMode;
        // The labels are laid out for this screen at scale 1 and resolution type 2.
        g_fDesignWidth = float(kWidth), g_fDesignHeight = float(kHeight);
        g_fRenderScaleX = g_fRenderScaleY = 1.0f;
        g_nDisplayMode = 2;
        g_FieldLabelSwitches = FieldLabelSwitches{};
        ModelSizeTable[0][1] = 2.2f;
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        m_pManager->GetCamera()->m_fZoomDistance = 0.0f;
    }
    void TearDown() override {
        g_fDesignWidth = m_fDesignWidth, g_fDesignHeight = m_fDesignHeight;
        g_fRenderScaleX = m_fScaleX, g_fRenderScaleY = m_fScaleY;
        g_nDisplayMode = m_nDisplayMode;
        g_FieldLabelSwitches = FieldLabelSwitches{};
        if (m_pField != nullptr) {
            m_pField->m_pMyHuman = nullptr; // the fixture deletes the characters before the scene
        }
        HumanGlTest::TearDown();
    }

    KXHuman* MakeNamed(int32_t nId, const char* szName, float fX, int32_t nHp) {
        KXHuman* p = MakeDressed(kPi + 0.2f); // facing the camera
        p->m_nValue = nId;
        p->m_sPartyId = int16_t(nId);
        p->SetPosition(fX, 0.0f, 0.0f);
        std::snprintf(p->m_szName, sizeof(p->m_szName), "%s", szName);
        p->m_Score.m_nMaxHp = 100;
        p->m_Score.m_nHp = nHp;
        p->DrawNamePlate(0);
        p->m_bInView = 1;
        Pose(*p);
        return p;
    }
    void Labels(KXHuman& h) { DrawControls({h.m_pHpBar.Get(), h.m_pNameLabel.Get(), h.m_pChatBubble.Get()}); }

    float m_fDesignWidth = 0.0f, m_fDesignHeight = 0.0f, m_fScaleX = 1.0f, m_fScaleY = 1.0f;
    int32_t m_nDisplayMode = 1;
};

TEST_F(OverheadGl, NamePlatesBarsAndAChatBubble) {
    m_vEye = plat::D3DXVECTOR3{0.0f, 1.0f, 8.5f};
    KXHuman* pOwn = MakeNamed(1, "Mirea", -1.5f, 60);
    KXHuman* pOther = MakeNamed(2, "Tolan", 1.5f, 100);
    m_pField->m_pMyHuman = pOwn;
    pOther->SetChatBubble("Well met!");
    pOther->m_pChatBubble->SetVisible(1); // the chat lines show it; this draw only places it
    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        [&] {
            EXPECT_EQ(pOwn->Draw(), 1);
            EXPECT_EQ(pOther->Draw(), 1);
            Labels(*pOwn);
            Labels(*pOther);
        },
        picture))
        << Log();
    ASSERT_TRUE(pOwn->m_pHpBar->IsVisible());
    ASSERT_TRUE(pOther->m_pHpBar->IsVisible());
    ASSERT_TRUE(pOwn->m_pNameLabel->IsVisible());
    EXPECT_EQ(pOwn->m_pHpBar->m_BarSprite.m_dwColor, kBarDarkGreen);
    EXPECT_EQ(pOther->m_pHpBar->m_BarSprite.m_dwColor, kBarRed);
    // Names of five bytes: the bar's x is X - 5 x 14.8 / 2 = X - 37, a whole pixel.
    EXPECT_EQ(pOwn->m_pHpBar->m_fX, std::floor(pOwn->m_pHpBar->m_fX));
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFF, humangl::kClear & 0xFFFFFF);

    // The fill stands 2 inside the 70 x 7 frame, 3 rows high; 60 of 100 fills 42 - 4 = 38 columns.
    struct Expect {
        KXHuman* p;
        uint32_t dwFill;
        int nFilled;
    };
    for (const Expect& e : {Expect{pOwn, 0x1E821E, 38}, Expect{pOther, 0xFF0000, 66}}) {
        const int x = int(e.p->m_pHpBar->m_fX);
        const int y = int(e.p->m_pHpBar->m_fY);
        ASSERT_GE(x, 0);
        ASSERT_LT(x + 70, kWidth);
        ASSERT_GE(y, 0);
        ASSERT_LT(y + 7, kHeight);
        for (int row = y + 2; row < y + 5; ++row) {
            EXPECT_EQ(picture.At(uint32_t(x + 2), uint32_t(row)) & 0xFFFFFF, e.dwFill) << "first filled column";
            EXPECT_EQ(picture.At(uint32_t(x + 1 + e.nFilled), uint32_t(row)) & 0xFFFFFF, e.dwFill)
                << "last filled column";
            EXPECT_EQ(picture.At(uint32_t(x + 2 + e.nFilled), uint32_t(row)) & 0xFFFFFF, 0x000000u)
                << "the black frame after the fill";
        }
        EXPECT_EQ(picture.At(uint32_t(x), uint32_t(y)) & 0xFFFFFF, 0x000000u) << "the frame's corner";
        EXPECT_EQ(picture.At(uint32_t(x + 1 + e.nFilled), uint32_t(y + 1)) & 0xFFFFFF, 0x000000u)
            << "the frame's row above the fill";
    }
    // The bubble's translucent black darkens the clear colour behind it.
    const SText* pBubble = pOther->m_pChatBubble.Get();
    ASSERT_GE(pBubble->m_fX, 0.0f);
    ASSERT_GE(pBubble->m_fY, 0.0f);
    ASSERT_LT(pBubble->m_fX + 2.0f, float(kWidth));
    ASSERT_LT(pBubble->m_fY + 1.0f, float(kHeight));
    const uint32_t c = picture.At(uint32_t(pBubble->m_fX + 2.0f), uint32_t(pBubble->m_fY + 1.0f));
    EXPECT_LT((c >> 16) & 0xFF, (humangl::kClear >> 16) & 0xFF);
    EXPECT_TRUE(gltest::MatchesExpected("human_overhead_labels", picture, 24, 80));
}

} // namespace
