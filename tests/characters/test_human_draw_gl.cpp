// Characters drawn by KXHuman::Draw on the GL back end (Mesa, offscreen) from the sample files: a dressed
// character with the sample wing, a character riding the sample mount, and a character under the mouse
// with its hover outline and its name plate. Each is compared with its picture; the clear colour where nothing is drawn
// and the outline's texture factor (drawn flat, unlit and unfogged) are asserted by hand.
#include <cmath>
#include <memory>
#include <numbers>

#include "characters/human_gl_fixture.h"
#include "characters/wing_lookup.h"
#include "field/field_scene.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "render/sprite_drawing.h"
#include "render/texture_manager.h"
#include "rules/data_files.h"
#include "rules/small_rules.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_wings.h"
#include "ui/sprite_queue.h"

namespace {

using namespace plat;

constexpr int kWidth = 192;
constexpr int kHeight = 192;
constexpr uint32_t kClear = humangl::kClear;
constexpr float kPi = std::numbers::pi_v<float>;

using HumanDrawGl = humangl::HumanGlTest;

bool IsWingTone(uint32_t c) {
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    return b > r + 8 && b > g + 8 && b > 120;
}

TEST_F(HumanDrawGl, ADressedCharacterWithWings) {
    KXHuman* p = MakeDressed(0.4f);
    ASSERT_NE(p->m_pModel, nullptr);
    ASSERT_NE(p->m_pWingModel, nullptr);
    Pose(*p);
    gltest::Picture picture;
    ASSERT_TRUE(Frame([&] { EXPECT_EQ(p->Draw(), 1); }, picture)) << Log();
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFF, kClear & 0xFFFFFF);
    EXPECT_EQ(picture.At(kWidth - 2, kHeight - 2) & 0xFFFFFF, kClear & 0xFFFFFF);
    EXPECT_GT(CountWhere(picture, [](uint32_t c) { return c != (kClear & 0xFFFFFF); }), 1500u);
    EXPECT_GT(CountWhere(picture, IsWingTone), 150u) << "the wing's picture shows";
    EXPECT_TRUE(gltest::MatchesExpected("human_dressed_with_wings", picture, 24, 80));
}

TEST_F(HumanDrawGl, AMountedCharacter) {
    KXHuman* p = MakeHuman(1, 0);
    p->m_bMounted = 1;
    p->m_nMountModelType = 0; // the sample set's one upright skeleton carries the rider
    p->m_fMountScale = 1.3f;
    p->InitObject();
    p->SetAngle(0.0f, 1.2f, 0.0f);
    p->SetPosition(0.0f, 0.0f, 0.0f);
    ASSERT_NE(p->m_pModel, nullptr);
    ASSERT_NE(p->m_pMountModel, nullptr) << "the sample mount builds";
    // The mount is placed freely from its position and angles, rather than by a mount class's fixed turn.
    p->m_pMountModel->m_nOrientationMode = 0;
    p->m_pMountModel->m_vScale = Vector3{0.8f, 0.8f, 0.8f};
    // A rider is placed by its owner at the mount's attach frame.
    p->m_pModel->m_nOrientationMode = 1;
    D3DXMatrixIdentity(&p->m_pModel->m_matFixed);
    Pose(*p);
    gltest::Picture picture;
    m_vEye = D3DXVECTOR3{0.0f, 1.6f, 4.2f};
    ASSERT_TRUE(Frame([&] { EXPECT_EQ(p->Draw(), 1); }, picture)) << Log();
    // The rider sits on the mount's attach frame.
    EXPECT_EQ(std::memcmp(&p->m_pModel->m_matBase, &p->m_pMountModel->m_matAttach, sizeof(D3DMATRIX)), 0);
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFF, kClear & 0xFFFFFF);
    EXPECT_GT(CountWhere(picture, [](uint32_t c) { return c != (kClear & 0xFFFFFF); }), 1500u);
    EXPECT_TRUE(gltest::MatchesExpected("human_mounted", picture, 24, 80));
}

TEST_F(HumanDrawGl, AHighlightedCharacterWithItsNamePlate) {
    m_pField = new KXFieldScene();
    g_pCurrentScene = m_pField;
    KXHuman* p = MakeDressed(kPi + 0.3f); // facing the camera
    std::snprintf(p->m_szName, sizeof(p->m_szName), "Aria");
    p->DrawNamePlate(0);
    p->m_dwOutlineColor = 0xFF20E040;
    m_pField->m_pHoveredCharacter = p;
    Pose(*p);
    // The plate drawn where the overhead labels put it: centred over the head, in screen units.
    const float fDesignWidth = g_fDesignWidth, fDesignHeight = g_fDesignHeight;
    const float fScaleX = g_fRenderScaleX, fScaleY = g_fRenderScaleY;
    g_fDesignWidth = float(kWidth), g_fDesignHeight = float(kHeight);
    g_fRenderScaleX = g_fRenderScaleY = 1.0f;
    SMobNameText* pName = p->m_pNameLabel.Get();
    ASSERT_NE(pName, nullptr);
    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        [&] {
            EXPECT_EQ(p->Draw(), 1);
            D3DXVECTOR3 vHead{0.0f, 2.05f, 0.0f}, v;
            const D3DXMATRIX m = m_pDevice->m_matView * m_pDevice->m_matProjection;
            D3DXVec3TransformCoord(&v, &vHead, &m);
            const float fX = (v.x + 1.0f) * 0.5f * float(kWidth), fY = (1.0f - v.y) * 0.5f * float(kHeight);
            pName->SetPosition(fX - pName->m_fWidth / 2.0f, fY - pName->m_fHeight);
            pName->m_bVisible = 1;
            DrawControls({pName});
        },
        picture))
        << Log();
    g_fDesignWidth = fDesignWidth, g_fDesignHeight = fDesignHeight;
    g_fRenderScaleX = fScaleX, g_fRenderScaleY = fScaleY;
    m_pField->m_pHoveredCharacter = nullptr;
    EXPECT_STREQ(p->m_pNameLabel.Get()->GetText(), "Aria");
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFF, kClear & 0xFFFFFF);
    // The outline is the texture factor itself: no light, no fog, no blending.
    const size_t uOutline = CountWhere(picture, [](uint32_t c) { return c == 0x20E040u; });
    EXPECT_GT(uOutline, 0u);
    // The plate's letters in the rows above the head, where no model is drawn.
    size_t uLetters = 0;
    for (uint32_t y = 0; y < 24; ++y) {
        for (uint32_t x = 0; x < uint32_t(kWidth); ++x) {
            const uint32_t c = picture.At(x, y);
            uLetters += ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) > 150 && (c & 0xFF) < 120 ? 1 : 0;
        }
    }
    EXPECT_GT(uLetters, 10u);
    EXPECT_TRUE(gltest::MatchesExpected("human_highlighted", picture, 24, 80));
}

} // namespace
