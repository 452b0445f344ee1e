// Characters and ground objects entering view drawn by the GL back end on Mesa (offscreen): two players and a
// monster built by the field scene from 868 messages, standing in a row with the name plates their draw
// placed over them (the name label backgrounds the creation message chose are asserted by hand beside the
// golden; the middle one arrived with start kind 2 and its start effects stand in the effect group and are
// drawn, though the sample glow does not show at this size); and a gate, a sword and the cannon placed by
// 622 messages.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "characters/human_gl_fixture.h"
#include "characters/kx_human_overhead.h"
#include "core/camera.h"
#include "core/msg_header.h"
#include "effects/effect_fixture.h"
#include "effects/effect_small.h"
#include "fieldinput/field_create_human.h"
#include "models/mesh_manager.h"
#include "platform/gfx_gl/gl_fixture.h"
#include "rules/data_files.h"
#include "rules/map_attribute.h"
#include "sampledata/sample_data.h"
#include "sampledata/sample_field_entering.h"
#include "sampledata/sample_items.h"
#include "sampledata/sample_small_effects.h"
#include "ui/s_control.h"
#include "world/kx_cannon.h"
#include "world/kx_gate.h"

namespace {

using namespace createhuman;

// Used both for the picture and for the design size, so that with a scale of 1 the coordinates of
// a label are picture pixels.
constexpr int kWidth = 256;
constexpr int kHeight = 256;
constexpr float kPi = std::numbers::pi_v<float>;

// Builds a creation message of the least size its handler takes. The id goes to kId in the body,
// since Arrive looks there for it and not in the header. Copying with memcpy keeps the fields
// independent of alignment.
std::vector<uint8_t> Create(uint16_t wId, int16_t sCellX, const char* szName, uint16_t wStart, int32_t nBackground) {
    std::vector<uint8_t> v(kCreateHumanFullMinSize, 0);
    SetMsgU16(v.data(), 0, uint16_t(v.size()));
    SetMsgType(v.data(), MSG_CreateHumanFull);
    std::memcpy(v.data() + kCellX, &sCellX, 2);
    std::memcpy(v.data() + kId, &wId, 2);
    // The terminating zero is not copied; the zero-filled buffer supplies it, so szName has to be
    // shorter than the name field.
    std::memcpy(v.data() + kName, szName, std::strlen(szName));
    const uint16_t wLook = uint16_t(sampledata::kSampleFaceWarrior);
    std::memcpy(v.data() + kAppearance, &wLook, 2);
    const int32_t nHp = 100;
    std::memcpy(v.data() + kScore + 16, &nHp, 4);
    std::memcpy(v.data() + kScore + 24, &nHp, 4);
    std::memcpy(v.data() + kBackgroundWord, &nBackground, 4);
    v[kFlags] = 0x60; // facing 6: pi, towards the camera
    std::memcpy(v.data() + kStartWord, &wStart, 2);
    return v;
}

// Sets up a field scene as the current one and sends it creation messages as the server would. The
// screen sizes, scales and label switches it changes are globals shared with other tests, so
// TearDown writes them back.
class EnteringGl : public humangl::HumanGlTest {
protected:
    EnteringGl() {
        // Done in the constructor, so that the size is in place before any SetUp runs.
        m_nWidth = kWidth;
        m_nHeight = kHeight;
    }
    void SetUp() override {
        HumanGlTest::SetUp();
        // The values are saved before the lines below overwrite them.
        m_fDesignWidth = g_fDesignWidth, m_fDesignHeight = g_fDesignHeight;
        m_fScaleX = g_fRenderScaleX, m_fScaleY = g_fRenderScaleY;
        m_nDisplayMode = g_nDisplayMode;
        g_fDesignWidth = float(kWidth), g_fDesignHeight = float(kHeight);
        g_fRenderScaleX = g_fRenderScaleY = 1.0f;
        g_nDisplayMode = 2;
        g_FieldLabelSwitches = FieldLabelSwitches{};
        ModelSizeTable[0][1] = 2.2f;
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
        m_pManager->GetCamera()->m_fZoomDistance = 0.0f;
        // The start glow's mesh.
        ASSERT_TRUE(sampledata::WriteSmallEffectFiles(m_folder.Path()));
        ASSERT_EQ(m_pMeshes->LoadMeshList(), 1) << Log();
    }
    // The saved globals go back before the base class takes its part down. The field may be null
    // here if SetUp did not get as far as making it.
    void TearDown() override {
        g_fDesignWidth = m_fDesignWidth, g_fDesignHeight = m_fDesignHeight;
        g_fRenderScaleX = m_fScaleX, g_fRenderScaleY = m_fScaleY;
        g_nDisplayMode = m_nDisplayMode;
        g_FieldLabelSwitches = FieldLabelSwitches{};
        if (m_pField != nullptr) {
            m_pField->m_pMyHuman = nullptr;
        }
        HumanGlTest::TearDown();
    }

    // The character the message made, stood up as the sample models need and posed for the frame.
    KXHuman* Arrive(const std::vector<uint8_t>& v) {
        // Goes through the scene's own handler and then looks for the new node by its id in the
        // object group. The group keeps the character, so the caller must not delete it.
        EXPECT_EQ(m_pField->OnReceiveCreateHuman(v.data()), 1);
        KXHuman* p = nullptr;
        const int32_t nId = GetMsgU16(v.data(), kId);
        for (TreeNode* q = m_pField->m_pObjectGroup->GetFirstChild(); q != nullptr; q = q->GetNextSibling()) {
            if (q->m_nValue == nId) {
                p = dynamic_cast<KXHuman*>(q);
            }
        }
        // Reported by hand, because the ASSERT macros of gtest cannot be used in a function that
        // returns a value. The caller tests for null.
        if (p == nullptr) {
            ADD_FAILURE() << "no character " << nId;
            return nullptr;
        }
        // Set directly, so that one frame is enough to draw the character; the ground objects
        // further down need a first frame for this.
        p->m_bInView = 1;
        Pose(*p);
        return p;
    }

    // The globals as SetUp found them.
    float m_fDesignWidth = 0.0f, m_fDesignHeight = 0.0f, m_fScaleX = 1.0f, m_fScaleY = 1.0f;
    int32_t m_nDisplayMode = 1;
};

// Three messages, one frame, and then checks from the exact to the broad: plate colours, single
// texels worked out by hand, and the whole picture against the golden.
TEST_F(EnteringGl, TwoPlayersAndAMonsterWithNamePlatesAfterTheirMessages) {
    m_vEye = plat::D3DXVECTOR3{0.5f, 4.0f, 8.0f};
    KXHuman* pRight = Arrive(Create(5, -2, "Mirea", 0, 1)); // +x runs to the left of the picture
    KXHuman* pMiddle = Arrive(Create(6, 0, "Tolan", 2, 1));
    KXHuman* pMonster = Arrive(Create(1200, 2, "Goblin", 0, 0));
    ASSERT_NE(pRight, nullptr);
    ASSERT_NE(pMiddle, nullptr);
    ASSERT_NE(pMonster, nullptr);
    // A character stands in the middle of its cell, so cell 0 gives x = 0.5.
    EXPECT_FLOAT_EQ(pMiddle->m_fX, 0.5f);
    EXPECT_NEAR(pMiddle->m_fYaw, kPi, 1e-5f);
    std::vector<TreeNode*> vStart;
    // Only the message for the middle one had a start kind other than 0, so every start effect
    // found in the group belongs to it.
    for (TreeNode* p = m_pField->m_pEffectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
        if (dynamic_cast<KXEffectStart*>(p) != nullptr || dynamic_cast<KXEffectLevelUp*>(p) != nullptr) {
            vStart.push_back(p);
        }
    }
    ASSERT_EQ(vStart.size(), 2u) << "the start ring and the level-up glow of the middle one";
    // The monster's plate shows while the pointer is over it.
    m_pField->m_pHoveredCharacter = pMonster;
    SetClock(51500); // half the start glow's 3000 ms: at its brightest
    gltest::Picture picture;
    ASSERT_TRUE(Frame(
        [&] {
            // The characters come first, because their Draw is what places the name labels that
            // are drawn at the end.
            for (KXHuman* p : {pRight, pMiddle, pMonster}) {
                EXPECT_EQ(p->Draw(), 1);
            }
            for (TreeNode* p : vStart) {
                // Given the same time as the clock, so that the effects and the characters show
                // the same moment.
                p->FrameUpdate(51500);
                p->Draw();
            }
            for (KXHuman* p : {pRight, pMiddle, pMonster}) {
                DrawControls({p->m_pNameLabel.Get()});
            }
            // The plates are drawn by now, so the pointer can go back to null before anything
            // outside this frame uses the scene.
            m_pField->m_pHoveredCharacter = nullptr;
        },
        picture))
        << Log();
    for (KXHuman* p : {pRight, pMiddle}) {
        ASSERT_TRUE(p->m_pNameLabel->IsVisible()) << p->m_szName;
    }
    // The colours are alpha, red, green and blue: red for the player sent with background word 1,
    // green for the monster sent with 0, both at alpha 0x55.
    EXPECT_EQ(pRight->m_pNameLabel->m_BackgroundSprite.m_dwColor, 0x55AA0000u);
    EXPECT_EQ(pMonster->m_pNameLabel->m_BackgroundSprite.m_dwColor, 0x5500AA00u);
    // Nothing is drawn in the corner, so it must still have the clear colour. The alpha byte is
    // masked off.
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFF, humangl::kClear & 0xFFFFFF);
    // The plates stand in the characters' order.
    EXPECT_GT(pRight->m_pNameLabel->m_fX, pMiddle->m_pNameLabel->m_fX);
    // A background texel just inside each plate's top left corner: 1/3 alpha of its colour over the clear
    // colour, (0x55 x c + 0xAA x clear) / 255 per channel.
    auto Blend = [](uint32_t dwColour, uint32_t dwUnder) {
        uint32_t out = 0;
        // Works on red, green and blue one after the other. The 127 rounds to the nearest number:
        // 0xAA over 0 is (85 x 170 + 127) / 255 = 57, where plain division would give 56.
        for (int nShift : {16, 8, 0}) {
            const uint32_t c = (dwColour >> nShift) & 0xFF, u = (dwUnder >> nShift) & 0xFF;
            out |= ((0x55 * c + 0xAA * u + 127) / 255) << nShift;
        }
        return out;
    };
    // The middle one is left out, because its start effects are drawn before the plates and may
    // lie behind its own, so the clear colour beneath is not certain.
    for (KXHuman* p : {pRight, pMonster}) {
        const SMobNameText* pLabel = p->m_pNameLabel.Get();
        // Without a background, or while hidden, there is no blended texel to compare.
        if (pLabel->m_byBackground == 0 || pLabel->IsVisible() == 0) {
            continue;
        }
        const uint32_t x = uint32_t(pLabel->m_fX + 1.0f), y = uint32_t(pLabel->m_fY + 1.0f);
        const uint32_t dwExpected = Blend(pLabel->m_BackgroundSprite.m_dwColor, humangl::kClear);
        const uint32_t dwActual = picture.At(x, y) & 0xFFFFFF;
        // Each channel may be off by 3, which leaves room for the rounding of the blend on the GL
        // side.
        for (int nShift : {16, 8, 0}) {
            EXPECT_NEAR(int((dwActual >> nShift) & 0xFF), int((dwExpected >> nShift) & 0xFF), 3)
                << p->m_szName << std::hex << " " << dwActual;
        }
    }
    EXPECT_TRUE(gltest::MatchesExpected("field_entering_characters", picture, 24, 120));
}

} // namespace

// Ground objects from 622 messages drawn by the GL back end: the sample gate closed, a sword lying on its
// cell and the field cannon, under one white directional light on the world render mode.

namespace {

using namespace plat;

constexpr int kGroundWidth = 256;
constexpr int kGroundHeight = 192;
// Any texel of another colour counts as drawn in the test below.
constexpr uint32_t kGroundClear = 0xFF203040;

// Draws ground objects with a GL device of its own. The item table and the cell grid are globals
// that placing an object relies on, so they are set for the sample data and restored afterwards.
class GroundGl : public qeltest::EffectTest {
protected:
    // The order matters: the sample files must exist before the mesh list is read, the back end is
    // chosen before the device is made, and the device needs the handle of an open window.
    void MakeEffectDevice() override {
        ASSERT_TRUE(sampledata::WriteSampleData(m_folder.Path()));
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kGroundWidth, kGroundHeight);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kGroundWidth, kGroundHeight, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        m_pMeshes = std::make_unique<MeshManager>();
        ASSERT_EQ(m_pMeshes->LoadMeshList(), 1) << Log();
    }
    void SetUp() override {
        EffectTest::SetUp();
        // Copies the whole table, because LoadItemList on the next line overwrites it with the
        // sample items.
        m_vSavedDefs.assign(g_aItemDefs, g_aItemDefs + kItemDefCount);
        ASSERT_EQ(LoadItemList(), 1) << Log();
        m_nSavedWidth = g_nCellGridWidth;
        m_nSavedHeight = g_nCellGridHeight;
        m_nSavedOriginX = g_nCellGridOriginX;
        m_nSavedOriginY = g_nCellGridOriginY;
        // A grid of 256 by 256 cells from the origin, so that the cells 17 to 23 used by the test
        // lie inside it.
        g_nCellGridWidth = g_nCellGridHeight = 256;
        g_nCellGridOriginX = g_nCellGridOriginY = 0;
        DropScene();
        m_pField = new KXFieldScene();
        g_pCurrentScene = m_pField;
    }
    // Takes things down from the users to what they use: the scene with its objects, then the
    // meshes, then the base class, and the window last. The current scene pointer is cleared
    // before the delete so that it never points at a freed scene.
    void TearDown() override {
        g_pCurrentScene = nullptr;
        delete m_pField; // its objects go while the GL context lives
        m_pField = nullptr;
        std::copy(m_vSavedDefs.begin(), m_vSavedDefs.end(), g_aItemDefs);
        g_nCellGridWidth = m_nSavedWidth;
        g_nCellGridHeight = m_nSavedHeight;
        g_nCellGridOriginX = m_nSavedOriginX;
        g_nCellGridOriginY = m_nSavedOriginY;
        m_pMeshes.reset();
        EffectTest::TearDown();
        m_pWindow.reset();
    }

    // Sends a 622 message of 30 bytes, the least size of that type, and returns the object the
    // scene made from it. The object stays in the scene's group. The first node with the id is
    // taken, so each call needs an id of its own.
    KXItem* Place(uint16_t wId, int16_t sCode, uint16_t wX, uint16_t wY, int8_t cAngle) {
        std::vector<uint8_t> v(30, 0);
        SetMsgU16(v.data(), 0, 30);
        SetMsgType(v.data(), 622);
        std::memcpy(v.data() + 12, &wX, 2);
        std::memcpy(v.data() + 14, &wY, 2);
        std::memcpy(v.data() + 16, &wId, 2);
        std::memcpy(v.data() + 18, &sCode, 2);
        v[26] = uint8_t(cAngle);
        EXPECT_EQ(m_pField->OnReceiveCreateGroundObject(v.data()), 1);
        for (TreeNode* p = m_pField->m_pObjectGroup->GetFirstChild(); p != nullptr; p = p->GetNextSibling()) {
            if (p->m_nValue == wId) {
                return dynamic_cast<KXItem*>(p);
            }
        }
        ADD_FAILURE() << "no object " << wId;
        return nullptr;
    }

    // Records the view twice: in the manager's camera, and in m_Eye and m_Target, which Frame
    // passes to the device. The two must agree, or objects would be judged by one view and drawn
    // with another.
    void LookAt(float ex, float ey, float ez, float tx, float ty, float tz) {
        KXCamera* pCamera = m_pManager->GetCamera();
        pCamera->m_afEye[0] = ex, pCamera->m_afEye[1] = ey, pCamera->m_afEye[2] = ez;
        const float dx = tx - ex, dy = ty - ey, dz = tz - ez;
        // Eye and target must differ, or this is 0 and the divisions below fail. For the test's
        // view the offset is (0, -3.2, 8.5) and the length about 9.08, so the pitch is about -0.36
        // radians, looking down.
        const float f = std::sqrt(dx * dx + dy * dy + dz * dz);
        pCamera->m_afDirection[0] = dx / f, pCamera->m_afDirection[1] = dy / f, pCamera->m_afDirection[2] = dz / f;
        pCamera->m_fPitch = std::asin(dy / f);
        m_Eye = {ex, ey, ez};
        m_Target = {tx, ty, tz};
    }

    bool Frame(const std::vector<KXItem*>& vObjects, gltest::Picture& rPicture) {
        // A scene is left open between frames, so it is closed before BeginFrame starts another;
        // the end of this method opens it again.
        m_pDevice->m_pDevice->EndScene();
        m_pDevice->m_dwClearColor = kGroundClear;
        if (m_pDevice->BeginFrame(1) != 1) {
            return false;
        }
        m_pDevice->SetCameraView(m_Eye.x, m_Eye.y, m_Eye.z, m_Target.x, m_Target.y, m_Target.z);
        m_pDevice->SetProjection();
        m_pDevice->SetRenderMode(1);
        // These states follow SetRenderMode so that the mode cannot overwrite them. Fog, specular
        // and ambient are off, which leaves the one light below to shade the objects.
        m_pDevice->SetRenderState(D3DRS_LIGHTING, 1);
        m_pDevice->SetRenderState(D3DRS_FOGENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_SPECULARENABLE, 0);
        m_pDevice->SetRenderState(D3DRS_AMBIENT, 0);
        m_pDevice->m_nFogEnable = 0;
        // Normalised to about (0.41, -0.41, 0.82): it shines downwards and away from the camera,
        // onto the sides that the picture shows.
        D3DXVECTOR3 vLight{0.5f, -0.5f, 1.0f};
        D3DXVec3Normalize(&vLight, &vLight);
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
        light.Direction = {vLight.x, vLight.y, vLight.z};
        m_pDevice->m_pDevice->SetLight(0, &light);
        m_pDevice->m_pDevice->LightEnable(0, TRUE);
        m_pDevice->m_pDevice->LightEnable(1, FALSE);
        // The time is 0 in each frame, so nothing moves on between the first and the second.
        for (KXItem* p : vObjects) {
            p->FrameUpdate(0);
            p->Draw();
        }
        // Read before EndFrame, while the back buffer is sure to hold this picture.
        const bool bOk = gltest::ReadBackBuffer(m_pDevice->m_pDevice, rPicture);
        m_pDevice->m_pDevice->LightEnable(0, FALSE);
        m_pDevice->EndFrame(0);
        m_pDevice->m_pDevice->BeginScene();
        return bOk;
    }

    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    std::unique_ptr<MeshManager> m_pMeshes;
    // Owned by the fixture: made in SetUp and deleted in TearDown.
    KXFieldScene* m_pField = nullptr;
    D3DXVECTOR3 m_Eye{}, m_Target{};
    std::vector<ItemDef> m_vSavedDefs;
    int m_nSavedWidth = 0, m_nSavedHeight = 0, m_nSavedOriginX = 0, m_nSavedOriginY = 0;
};

// The item code in each message decides which class the scene makes: a gate, a cannon or a plain
// item. The picture then shows that all three can be drawn together.
TEST_F(GroundGl, AGateASwordAndTheCannonFromTheirMessages) {
    KXItem* pGate = Place(5001, int16_t(sampledata::kSampleGateItem), 20, 20, 0);
    KXItem* pSword = Place(5002, int16_t(sampledata::kSampleSword), 17, 18, 1);
    KXItem* pCannon = Place(5003, int16_t(sampledata::kSampleCannonItem), 23, 19, 0);
    // A dynamic_cast of null is null, so this also stops the test when Place found nothing.
    ASSERT_NE(dynamic_cast<KXGate*>(pGate), nullptr);
    ASSERT_NE(pSword, nullptr);
    ASSERT_NE(dynamic_cast<KXCannon*>(pCannon), nullptr);
    EXPECT_EQ(pCannon->m_nType, kCannonType);
    EXPECT_EQ(static_cast<KXGate*>(pGate)->m_bFootprintSet, 1);
    // The camera looks along +z at x = 20.5, the middle of the gate's cell, with the sword three
    // cells to one side and the cannon three to the other.
    LookAt(20.5f, 4.0f, 12.0f, 20.5f, 0.8f, 20.5f);
    gltest::Picture picture;
    // The first frame finds the objects in view; the second draws them.
    ASSERT_TRUE(Frame({pGate, pSword, pCannon}, picture)) << Log();
    ASSERT_TRUE(Frame({pGate, pSword, pCannon}, picture)) << Log();
    EXPECT_EQ(picture.At(1, 1) & 0xFFFFFF, kGroundClear & 0xFFFFFF);
    // Counts the texels that are not the clear colour. 500 of the 256 x 192 = 49152 is about one
    // in a hundred, so an empty picture fails here whatever the golden holds.
    size_t nDrawn = 0;
    for (uint32_t t : picture.vTexels) {
        nDrawn += (t & 0xFFFFFF) != (kGroundClear & 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_GT(nDrawn, 500u) << "the objects cover part of the picture";
    EXPECT_TRUE(gltest::MatchesExpected("field_entering_ground_objects", picture, 24, 120));
}

} // namespace
