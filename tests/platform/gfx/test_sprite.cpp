// The early D3DX sprite on the null back end: the quad's corners and texture coordinates for source
// rectangles, scaling, rotation about a centre and translation, and the device state put back at End.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "gfx_fixture.h"
#include "platform/gfx/d3dx9.h"

namespace {

using namespace plat;

// Draws sprites through the D3DX interface and examines the quad that reaches the null back end.
// The fixture makes one sprite and one 64 x 32 texture per test, and this struct mirrors the
// vertex layout of the recorded draws so that their bytes can be read as corners. The tests
// compare corners and texture coordinates with values worked out by hand. The last one compares
// the whole device state before Begin and after End. Begin and End must pair up, and a Draw
// outside a pair is accepted too.
struct SpriteVertex {
    float x, y, z, rhw;
    DWORD color;
    float u, v;
};

class SpriteTest : public gfxtest::NullDeviceTest {
protected:
    void SetUp() override {
        // The base class goes first because it makes the device that the sprite and the texture
        // are created from.
        NullDeviceTest::SetUp();
        ASSERT_EQ(D3DXCreateSprite(m_pDevice, &m_pSprite), D3D_OK);
        ASSERT_EQ(m_pDevice->CreateTexture(64, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_pTexture, nullptr),
                  D3D_OK);
    }
    void TearDown() override {
        // Both are released while the device still stands, before the base class tears it down.
        SafeRelease(m_pTexture);
        SafeRelease(m_pSprite);
        NullDeviceTest::TearDown();
    }
    // Copies the vertices of the newest draw out of the record. At least one draw must have been
    // recorded, since back() on an empty list is undefined.
    std::vector<SpriteVertex> LastQuad() const {
        const std::vector<uint8_t>& v = m_pNull->Draws().back().vVertices;
        std::vector<SpriteVertex> q(v.size() / sizeof(SpriteVertex));
        std::memcpy(q.data(), v.data(), q.size() * sizeof(SpriteVertex));
        return q;
    }
    // The quads are read from the back end's record of draws.
    ScopedNullRecording m_Recording;
    D3DXSprite9* m_pSprite = nullptr;
    Texture9* m_pTexture = nullptr;
};

struct SpriteCase {
    const char* szName;
    RECT rcSource;
    D3DXVECTOR2 scaling;
    D3DXVECTOR2 centre;
    float fRotation;
    D3DXVECTOR2 translation;
    float aCorner[4][2]; // expected x, y of the four corners (before the half-pixel shift)
};

TEST_F(SpriteTest, QuadCornersFollowScalingRotationAndTranslation) {
    // The corners run top left, top right, bottom right, bottom left. In the quarter turn the
    // corner (0, 0) lies at (-8, -4) from the centre (8, 4); the turn takes (x, y) to (-y, x),
    // which gives (4, -8), and adding the centre back gives (12, -4).
    const SpriteCase kCases[] = {
        {"plain", {0, 0, 16, 8}, {1, 1}, {0, 0}, 0.0f, {100, 50}, {{100, 50}, {116, 50}, {116, 58}, {100, 58}}},
        {"scaled", {0, 0, 16, 8}, {2, 0.5f}, {0, 0}, 0.0f, {10, 10}, {{10, 10}, {42, 10}, {42, 14}, {10, 14}}},
        {"quarter turn about the centre",
         {0, 0, 16, 8},
         {1, 1},
         {8, 4},
         D3DX_PI / 2,
         {0, 0},
         {{12, -4}, {12, 12}, {4, 12}, {4, -4}}},
    };
    for (const SpriteCase& c : kCases) {
        SCOPED_TRACE(c.szName);
        ASSERT_EQ(m_pSprite->Begin(), D3D_OK);
        ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
        ASSERT_EQ(
            m_pSprite->Draw(m_pTexture, &c.rcSource, &c.scaling, &c.centre, c.fRotation, &c.translation, 0x80FFFFFF),
            D3D_OK);
        m_pDevice->EndScene();
        ASSERT_EQ(m_pSprite->End(), D3D_OK);
        const std::vector<SpriteVertex> q = LastQuad();
        ASSERT_EQ(q.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // The half pixel is taken off because Direct3D 9 puts pixel centres at whole
            // coordinates; with the shift, texels fall exactly on pixels.
            EXPECT_NEAR(q[i].x, c.aCorner[i][0] - 0.5f, 1e-4f) << "corner " << i;
            EXPECT_NEAR(q[i].y, c.aCorner[i][1] - 0.5f, 1e-4f) << "corner " << i;
            EXPECT_EQ(q[i].color, 0x80FFFFFFu);
            EXPECT_FLOAT_EQ(q[i].rhw, 1.0f);
        }
        EXPECT_EQ(m_pNull->Draws().back().dwFVF, static_cast<DWORD>(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1));
        EXPECT_EQ(m_pNull->Draws().back().aTexture[0], m_pTexture->BackendHandle());
    }
}

TEST_F(SpriteTest, SourceRectangleGivesTheTextureCoordinates) {
    // On the 64 x 32 texture this gives u from 16 / 64 = 0.25 to 48 / 64 = 0.75, and v from 8 / 32
    // = 0.25 to 24 / 32 = 0.75.
    const RECT rc{16, 8, 48, 24};
    m_pDevice->BeginScene();
    ASSERT_EQ(m_pSprite->Draw(m_pTexture, &rc, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFF), D3D_OK); // self-bracketed
    m_pDevice->EndScene();
    const std::vector<SpriteVertex> q = LastQuad();
    EXPECT_FLOAT_EQ(q[0].u, 0.25f);
    EXPECT_FLOAT_EQ(q[0].v, 0.25f);
    EXPECT_FLOAT_EQ(q[2].u, 0.75f);
    EXPECT_FLOAT_EQ(q[2].v, 0.75f);
    // With null for scaling, centre and translation the quad keeps the source size, 32 wide, and
    // starts at the origin.
    EXPECT_NEAR(q[2].x, 32.0f - 0.5f, 1e-4f);
    // Without a source rectangle: the whole texture.
    m_pDevice->BeginScene();
    m_pSprite->Draw(m_pTexture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFF);
    m_pDevice->EndScene();
    EXPECT_NEAR(LastQuad()[2].x, 64.0f - 0.5f, 1e-4f);
    EXPECT_NEAR(LastQuad()[2].y, 32.0f - 0.5f, 1e-4f);
    EXPECT_EQ(m_pSprite->Draw(nullptr, nullptr, nullptr, nullptr, 0.0f, nullptr, 0), D3DERR_INVALIDCALL);
}

TEST_F(SpriteTest, EndPutsBackEveryStateTheSpriteChanged) {
    Texture9* pOther = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pOther, nullptr), D3D_OK);
    // These give the device a state of its own before the sprite starts. Depth testing on, for
    // one, is the opposite of what the sprite draws with, so End has real work to do.
    m_pDevice->SetRenderState(D3DRS_ZENABLE, TRUE);
    m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
    m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_pDevice->SetRenderState(D3DRS_ALPHAREF, 221);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    m_pDevice->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    m_pDevice->SetTexture(0, pOther);
    // Has to be a copy: the sprite changes the device's state later, and a reference would change
    // along with it.
    const DeviceState before = m_pDevice->State();

    m_pDevice->BeginScene();
    ASSERT_EQ(m_pSprite->Begin(), D3D_OK);
    // A second Begin is refused while the first is open, and the End below must still restore the
    // state from before the first.
    EXPECT_EQ(m_pSprite->Begin(), D3DERR_INVALIDCALL);
    m_pSprite->Draw(m_pTexture, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFF);
    // Shows the state in force while the sprite draws. The reference points into the list of
    // draws, so it is read before another draw is added.
    const NullDrawRecord& draw = m_pNull->Draws().back();
    EXPECT_EQ(draw.aRender[D3DRS_ZENABLE], static_cast<DWORD>(D3DZB_FALSE));
    EXPECT_EQ(draw.aRender[D3DRS_ALPHABLENDENABLE], static_cast<DWORD>(TRUE));
    EXPECT_EQ(draw.aStage[0][D3DTSS_COLOROP], static_cast<DWORD>(D3DTOP_MODULATE));
    ASSERT_EQ(m_pSprite->End(), D3D_OK);
    m_pDevice->EndScene();

    const DeviceState& after = m_pDevice->State();
    // Compares the complete arrays and not just the states set above, so a state that the sprite
    // changed and forgot is caught as well.
    EXPECT_EQ(std::memcmp(before.aRender, after.aRender, sizeof(before.aRender)), 0);
    EXPECT_EQ(std::memcmp(before.aStage, after.aStage, sizeof(before.aStage)), 0);
    EXPECT_EQ(std::memcmp(before.aSampler, after.aSampler, sizeof(before.aSampler)), 0);
    EXPECT_EQ(after.layout.dwFVF, before.layout.dwFVF);
    EXPECT_EQ(after.aTexture[0], pOther->BackendHandle());
    EXPECT_EQ(m_pSprite->End(), D3DERR_INVALIDCALL);
    // Unbinds the texture before its release, so the device is not left with it on stage 0.
    m_pDevice->SetTexture(0, nullptr);
    pOther->Release();
}

} // namespace
