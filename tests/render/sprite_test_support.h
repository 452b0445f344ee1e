// Helpers of the interface drawing tests: a render device on the null back end with textures put into
// the interface table and texture sets by hand, and readers of the recorded draws.
#pragma once
#include <cstring>
#include <vector>

#include "core/game_clock.h"
#include "platform/gfx/d3dx9.h"
#include "render/sprite_drawing.h"
#include "render_fixture.h"

namespace qeltest {

inline std::vector<ScreenVertex> DrawVertices(const plat::NullDrawRecord& rDraw) {
    std::vector<ScreenVertex> v(rDraw.vVertices.size() / sizeof(ScreenVertex));
    if (!v.empty()) {
        std::memcpy(v.data(), rDraw.vVertices.data(), v.size() * sizeof(ScreenVertex));
    }
    return v;
}

class SpriteDrawTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_pSavedTimer = g_pTimerManager;
        m_uSavedTime = g_nGameTime;
        g_pTimerManager = nullptr;
        g_nGameTime = 1000;
        m_pRender = MakeDevice(800, 600, 32);
        ASSERT_NE(m_pRender, nullptr);
        m_pRender->m_pDevice->BeginScene();
        Backend()->ClearLog();
    }
    void TearDown() override {
        if (m_pRender != nullptr && m_pRender->m_pDevice != nullptr) {
            m_pRender->m_pDevice->EndScene();
        }
        for (plat::IDirect3DTexture9* pTexture : m_vOwned) {
            pTexture->Release();
        }
        m_vOwned.clear();
        g_pTimerManager = m_pSavedTimer;
        g_nGameTime = m_uSavedTime;
        RenderTest::TearDown();
    }
    // A texture the test keeps (released in TearDown).
    plat::IDirect3DTexture9* MakeTexture(uint32_t uWidth, uint32_t uHeight,
                                         plat::D3DFORMAT eFormat = plat::D3DFMT_A8R8G8B8) {
        plat::IDirect3DTexture9* pTexture = nullptr;
        EXPECT_EQ(plat::D3DXCreateTexture(m_pRender->m_pDevice, uWidth, uHeight, 1, 0, eFormat, plat::D3DPOOL_MANAGED,
                                          &pTexture),
                  plat::D3D_OK);
        m_vOwned.push_back(pTexture);
        return pTexture;
    }
    // Puts a texture into an interface slot (the manager then owns that reference).
    plat::IDirect3DTexture9* PutUITexture(int nIndex, uint32_t uWidth, uint32_t uHeight) {
        plat::IDirect3DTexture9* pTexture = nullptr;
        EXPECT_EQ(plat::D3DXCreateTexture(m_pRender->m_pDevice, uWidth, uHeight, 1, 0, plat::D3DFMT_A8R8G8B8,
                                          plat::D3DPOOL_MANAGED, &pTexture),
                  plat::D3D_OK);
        plat::SafeRelease(Manager().m_apUITextures[nIndex]);
        Manager().m_apUITextures[nIndex] = pTexture;
        return pTexture;
    }
    // A texture set of one row.
    void PutTextureSet(int nSet, const UITextureSetRow& rRow) {
        UITextureSet& rSet = Manager().m_aUITextureSets[nSet];
        rSet.m_nRowCount = 1;
        rSet.m_pRows = std::make_unique<UITextureSetRow[]>(1);
        rSet.m_pRows[0] = rRow;
    }
    TextureManager& Manager() { return *m_pRender->m_pTextureManager; }
    const std::vector<plat::NullDrawRecord>& Draws() { return Backend()->Draws(); }
    plat::GfxHandle HandleOf(plat::IDirect3DTexture9* pTexture) const {
        return pTexture != nullptr ? pTexture->BackendHandle() : 0;
    }

    // The draws are read from the back end's record.
    plat::ScopedNullRecording m_Recording;
    RenderDevice* m_pRender = nullptr;

private:
    std::vector<plat::IDirect3DTexture9*> m_vOwned;
    TimerManager* m_pSavedTimer = nullptr;
    uint32_t m_uSavedTime = 0;
};

} // namespace qeltest
