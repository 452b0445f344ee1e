// The sample character on the GL back end (Mesa, offscreen): built from its parts, animated over two
// motions and drawn through the skinning shaders; with a glow layer; and a second model placed at a
// mount's attachment matrix. Each picture is compared with its golden image.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "characters/kx_human.h"
#include "gl_fixture.h"
#include "models/normal_map.h"
#include "models_fixture.h"
#include "platform/gfx/device_gl.h"

namespace {

using namespace plat;

constexpr float kPi = 3.14159265358979f;
constexpr int kSize = 160;

class SkinnedPictures : public qeltest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        m_pWindow = std::make_unique<gltest::HiddenWindow>(kSize, kSize);
        ASSERT_TRUE(m_pWindow->IsOpen()) << m_pWindow->Error();
        ASSERT_TRUE(SelectGfxBackend(GfxBackendKind::OpenGL));
        m_pDevice = std::make_unique<RenderDevice>(kSize, kSize, 32, 0);
        ASSERT_EQ(m_pDevice->Init(m_pWindow->Handle()), 1) << Log();
        ASSERT_NE(GetGlBackendStats(m_pDevice->m_pDevice), nullptr);
        m_pManager = std::make_unique<MeshManager>();
        ASSERT_EQ(m_pManager->LoadMeshList(), 1) << Log();
        g_nGameTime = 1000;
    }
    void TearDown() override {
        m_pDevice.reset();
        ModelTest::TearDown();
        m_pWindow.reset();
    }
    // The sample character standing upright at the origin, facing the camera.
    std::unique_ptr<SkinnedModel> MakeCharacter(const uint8_t* pGlow = nullptr) {
        auto p = std::make_unique<SkinnedModel>(nullptr, pGlow, 0, 0, nullptr, 0, 0, 0);
        p->m_pOwnerObject = &m_human;
        p->m_aParts[6].m_wMesh = uint16_t(sampledata::kSampleWeaponMesh);
        EXPECT_EQ(p->Build(), S_OK) << Log();
        p->SetAngles(0.0f, kPi / 2, 0.0f);
        return p;
    }
    // One frame: clear, camera, the models, then the back buffer.
    gltest::Picture Draw(std::initializer_list<SkinnedModel*> models) {
        gltest::Picture picture;
        EXPECT_EQ(m_pDevice->BeginFrame(1), 1);
        m_pDevice->SetCameraView(0.0f, 1.1f, -3.2f, 0.0f, 0.95f, 0.0f);
        for (SkinnedModel* p : models) {
            // Fixed orientation scales by the second value.
            EXPECT_EQ(p->Render(0, p->m_nOrientationMode != 0 ? 1.0f : 0.0f, 0), 1);
        }
        Device()->EndScene();
        Surface9* pBack = nullptr;
        if (Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack) == D3D_OK) {
            const D3DSURFACE_DESC d = pBack->Desc();
            Surface9* pCopy = nullptr;
            if (Device()->CreateOffscreenPlainSurface(d.Width, d.Height, d.Format, D3DPOOL_SYSTEMMEM, &pCopy,
                                                      nullptr) == D3D_OK &&
                Device()->GetRenderTargetData(pBack, pCopy) == D3D_OK) {
                gltest::ReadSurface(pCopy, picture);
            }
            SafeRelease(pCopy);
            pBack->Release();
        }
        Device()->BeginScene();
        m_pDevice->EndFrame(0);
        return picture;
    }
    // Texels that differ from the clear colour.
    static size_t Covered(const gltest::Picture& p) {
        size_t n = 0;
        const uint32_t dwClear = p.At(0, 0);
        for (uint32_t t : p.vTexels) {
            n += (t & 0xFFFFFF) != (dwClear & 0xFFFFFF) ? 1 : 0;
        }
        return n;
    }
    std::unique_ptr<gltest::HiddenWindow> m_pWindow;
    KXHuman m_human;
};

TEST_F(SkinnedPictures, CharacterInTwoPosesOfTwoMotions) {
    auto pModel = MakeCharacter();
    struct Pose {
        int nMotion;
        uint32_t uElapsed;
        const char* szName;
    };
    const Pose aPoses[] = {{1, 0, "skinned_walk_0"},
                           {1, 4 * 40 * 2, "skinned_walk_2"},
                           {2, 4 * 40 * 1, "skinned_attack_1"},
                           {2, 4 * 40 * 3 + 80, "skinned_attack_3"}};
    pModel->m_nFrameTime = 40;
    size_t uFirst = 0;
    for (const Pose& r : aPoses) {
        if (pModel->m_nMotion != r.nMotion) {
            g_nGameTime += 5000;
            ASSERT_EQ(pModel->SetMotion(r.nMotion), 1);
        }
        g_nGameTime = uint32_t(pModel->m_nMotionStart) + r.uElapsed + 400; // past the fade
        pModel->UpdateAnimation();
        const gltest::Picture p = Draw({pModel.get()});
        ASSERT_EQ(p.uWidth, uint32_t(kSize));
        const size_t uCovered = Covered(p);
        EXPECT_GT(uCovered, 800u) << r.szName << " shows the character";
        EXPECT_LT(uCovered, size_t(kSize * kSize / 2)) << r.szName;
        if (uFirst == 0) {
            uFirst = uCovered;
        }
        EXPECT_TRUE(gltest::MatchesExpected(r.szName, p, 24, 60));
    }
}

TEST_F(SkinnedPictures, GlowLayerBrightensTheBody) {
    auto pPlain = MakeCharacter();
    uint8_t aGlow[16] = {};
    aGlow[1] = 9; // body part 2 glows, kind 0
    auto pGlow = MakeCharacter(aGlow);
    for (SkinnedModel* p : {pPlain.get(), pGlow.get()}) {
        p->UpdateAnimation();
    }
    const gltest::Picture plain = Draw({pPlain.get()});
    const gltest::Picture glow = Draw({pGlow.get()});
    EXPECT_TRUE(gltest::MatchesExpected("skinned_glow", glow, 24, 60));
    // The centre of the body: the glow layer adds to the part's own colour.
    uint32_t uPlainSum = 0, uGlowSum = 0;
    for (uint32_t y = 70; y < 80; ++y) {
        for (uint32_t x = 75; x < 85; ++x) {
            for (int s = 0; s < 24; s += 8) {
                uPlainSum += (plain.At(x, y) >> s) & 0xFF;
                uGlowSum += (glow.At(x, y) >> s) & 0xFF;
            }
        }
    }
    EXPECT_GT(uGlowSum, uPlainSum);
}

TEST_F(SkinnedPictures, RiderPlacedAtTheMountsAttachmentMatrix) {
    // The creature of model type 60 has no attachment rule: type 29's rule takes bone 5 of any tree.
    auto pMount = std::make_unique<SkinnedModel>(nullptr, nullptr, 0, 0, nullptr, 0, 0, 0);
    pMount->m_pOwnerObject = &m_human;
    ASSERT_EQ(pMount->Build(), S_OK);
    pMount->SetAngles(0.0f, kPi / 2, 0.0f);
    pMount->m_vScale = Vector3{0.6f, 0.6f, 0.6f};
    pMount->SetPosition(-0.4f, 0.0f, 0.0f);
    pMount->UpdateAnimation();
    Draw({pMount.get()}); // the pass writes the attachment matrix (bone 6, the neck)
    const D3DXMATRIX& A = pMount->m_matAttach;
    ASSERT_NE(A._44, 0.0f);
    // A second model drawn in fixed orientation whose base is the attachment matrix.
    auto pRider = MakeCharacter();
    pRider->m_nOrientationMode = 1;
    D3DXMatrixIdentity(&pRider->m_matFixed);
    D3DXMATRIX S;
    D3DXMatrixScaling(&S, 0.5f, 0.5f, 0.5f);
    pRider->m_matBase = S * A;
    pRider->UpdateAnimation();
    const gltest::Picture p = Draw({pMount.get(), pRider.get()});
    EXPECT_NEAR(pRider->m_pRoot->m_matLocal._41, A._41, 1e-4f);
    EXPECT_GT(Covered(p), 800u);
    EXPECT_TRUE(gltest::MatchesExpected("skinned_mount_attach", p, 24, 60));
}

// The body part rebuilt with a tangent of three floats per vertex (52-byte vertices): its picture has a
// normal map beside it, so it draws through the normal-map shaders.
TEST_F(SkinnedPictures, BodyWithANormalMap) {
    sampledata::SkinMeshDesc meshDesc = sampledata::BuildSkinBoxes({{1, 0.16f, 0.08f, 0.1f, 0, 0.99f, 0},
                                                                {2, 0.15f, 0.12f, 0.09f, 0, 1.22f, 0},
                                                                {3, 0.19f, 0.12f, 0.11f, 0, 1.45f, 0}},
                                                               sampledata::SampleHumanBones(), false);
    meshDesc.dwParentFrame = 2;
    meshDesc.dwFVF = (sampledata::kSampleSkinFVF & ~0xF00u) | 0x200u | 0x40000u; // two sets, the second of three floats
    meshDesc.dwVertexSize = 52;
    sampledata::Bytes vWide;
    const float aTangent[3] = {1.0f, 0.0f, 0.0f};
    const auto* pTangent = reinterpret_cast<const uint8_t*>(aTangent);
    for (size_t i = 0; i + 40 <= meshDesc.vVertices.size(); i += 40) {
        vWide.insert(vWide.end(), meshDesc.vVertices.begin() + long(i), meshDesc.vVertices.begin() + long(i + 40));
        vWide.insert(vWide.end(), pTangent, pTangent + 12);
    }
    meshDesc.vVertices = vWide;
    const auto vFile = sampledata::BuildSkinMeshFile(meshDesc);
    qeltest::ScopedGameFolder::Write("Mesh/ch010201.msh", std::string(vFile.begin(), vFile.end()));
    auto pModel = MakeCharacter();
    const SkeletonFrame* pBody = pModel->m_apFrames[2];
    ASSERT_NE(pBody->m_pMesh, nullptr) << Log();
    ASSERT_NE(pBody->m_pMesh->m_pBuffers, nullptr);
    EXPECT_EQ(pBody->m_pMesh->m_pBuffers->m_bHasTangents, 1);
    pModel->UpdateAnimation();
    const gltest::Picture p = Draw({pModel.get()});
    EXPECT_EQ(g_nBumpMapState, 1) << Log();
    EXPECT_EQ(CountInLog("BumpMap: normal map path ready (vs_2_0 / ps_2_0)\r\n"), 1u) << Log();
    EXPECT_GT(Covered(p), 800u);
    EXPECT_TRUE(gltest::MatchesExpected("skinned_normal_map", p, 24, 60));
    // The same frame with normal maps switched off in the settings: the body's texels change.
    GetSettings().m_nBumpMap = 1;
    ReleaseBumpMapResources();
    const gltest::Picture plain = Draw({pModel.get()});
    EXPECT_EQ(g_nBumpMapState, -1);
    size_t uChanged = 0;
    for (uint32_t y = 50; y < 90; ++y) {
        for (uint32_t x = 65; x < 95; ++x) {
            uChanged += (p.At(x, y) & 0xFFFFFF) != (plain.At(x, y) & 0xFFFFFF) ? 1 : 0;
        }
    }
    EXPECT_GT(uChanged, 100u) << "the normal map shows on the body";
    ReleaseBumpMapResources();
}

} // namespace
