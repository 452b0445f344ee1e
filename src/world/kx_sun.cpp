// KXSun: the flare table and its draw.
#include "world/kx_sun.h"

#include "core/camera.h"
#include "core/object_manager.h"
#include "render/texture_manager.h"

using namespace plat;

// Draws the sun as flare squares strung along the line from its projected position through the
// screen centre. Init has to run before the first Draw, because it scales the flare table to the
// screen and sets the quad's texture coordinates and rhw; Draw then changes just position and
// colour in that one shared quad. m_fFade scales the squares and also sets the sun's height for
// the next frame. The object starts hidden, so nothing appears until m_bHidden is cleared.
void ConstructQuadVertices(ScreenVertex* pVertices, int nCount) {
    for (int i = 0; i < nCount; ++i) {
        pVertices[i] = ScreenVertex{};
    }
}

KXSun::KXSun() {
    ConstructQuadVertices(m_aQuad, 4);
}

KXSun::~KXSun() = default;

int KXSun::Init() {
    // Sizes are half sides in pixels: at a scale of 1, a table size of 1.6 becomes 80, a square
    // 160 pixels wide. A changed render scale takes effect when Init runs again.
    const float S = g_fRenderScaleX * 50.0f;
    struct Row {
        int32_t nTexture;
        float fPosition;
        float fSize;
        uint32_t dwRgb;
    };
    static const Row kRows[kSunFlareCount] = {
        {206, -0.6f, 0.4f, 0xAA8888}, {212, -0.4f, 0.23f, 0xAAAA22}, {212, -0.3f, 0.09f, 0xAA22AA},
        {211, 0.0f, 1.6f, 0xFFFFFF},  {210, 0.0f, 0.93f, 0xAAAAAA},  {211, 0.0f, 2.81f, 0xAAAAAA},
        {212, 0.0f, 9.43f, 0xAAAAAA}, {213, 0.0f, 10.6f, 0xFFFFFF},  {210, 0.1f, 0.42f, 0xAAAAAA},
        {209, 0.2f, 0.64f, 0xAAAAAA}, {206, 0.3f, 0.73f, 0xAAAAAA},  {208, 0.6f, 1.56f, 0xAAAAAA},
    };
    for (int i = 0; i < kSunFlareCount; ++i) {
        m_aFlares[i] = SunFlare{kRows[i].nTexture, kRows[i].fPosition, kRows[i].fSize * S, kRows[i].dwRgb};
    }
    // With wrapping texture addressing, -1 to 0 shows the same full image as 0 to 1.
    static const float kUV[4][2] = {{-1.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}};
    for (int k = 0; k < 4; ++k) {
        m_aQuad[k].u = kUV[k][0];
        m_aQuad[k].v = kUV[k][1];
        m_aQuad[k].rhw = 1.0f;
    }
    return 1;
}

int KXSun::ReservedSlot15() {
    return 1;
}

int KXSun::Draw() {
    if (m_bHidden == 1) {
        return 1;
    }
    RenderDevice* pRender = g_pRenderDevice;
    KXCamera* pCamera = g_pObjectManager != nullptr ? g_pObjectManager->GetCamera() : nullptr;
    if (pRender == nullptr || pRender->m_pDevice == nullptr || pCamera == nullptr) {
        return 1;
    }
    // Adding the direction to the eye keeps the sun at a fixed bearing however far the camera
    // travels.
    const D3DXVECTOR3 vSun{pCamera->m_afEye[0] + m_vDirection.x, pCamera->m_afEye[1] + m_vDirection.y,
                           pCamera->m_afEye[2] + m_vDirection.z};
    D3DXVECTOR3 vScreen{};
    D3DXVec3Project(&vScreen, &vSun, &pRender->m_Viewport, &pRender->m_matProjection, &pRender->m_matView,
                    &pRender->m_matWorld);
    // A point behind the eye projects to a depth above 1. Leaving here, before any state is set,
    // leaves the device untouched.
    if (vScreen.z > 1.0f) {
        return 1;
    }
    const float fToCentreX = float(int32_t(pRender->m_Viewport.Width / 2)) - vScreen.x;
    const float fToCentreY = float(int32_t(pRender->m_Viewport.Height / 2)) - vScreen.y;

    pRender->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    pRender->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    pRender->SetRenderState(D3DRS_FOGENABLE, 0);
    pRender->SetRenderState(D3DRS_LIGHTING, 0);
    pRender->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_DESTALPHA);
    // The source factor is the colour itself, so the zero alpha byte of the table colours does not
    // matter.
    pRender->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    pRender->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    pRender->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
    pRender->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    // The projection above used the previous height: a fade shows in the sun's place one frame later.
    m_vDirection.y = m_fFade * 0.7f;

    for (int i = 0; i < kSunFlareCount; ++i) {
        const SunFlare& rFlare = m_aFlares[i];
        // With the sun at x = 200 and the centre at 512, position 0.6 lands at 387.2 and -0.4 at
        // 75.2, on the far side of the sun.
        const float cx = vScreen.x + fToCentreX * rFlare.m_fPosition;
        const float cy = vScreen.y + fToCentreY * rFlare.m_fPosition;
        const float h = rFlare.m_fSize * m_fFade;
        const float aCorners[4][2] = {{cx - h, cy - h}, {cx + h, cy - h}, {cx + h, cy + h}, {cx - h, cy + h}};
        for (int k = 0; k < 4; ++k) {
            m_aQuad[k].x = aCorners[k][0];
            m_aQuad[k].y = aCorners[k][1];
            // Depth runs from 0.8 for the first square to 0.36 for the last; with depth writes
            // off, they blend without hiding one another.
            m_aQuad[k].z = 0.8f - 0.04f * float(i);
            m_aQuad[k].dwColor = rFlare.m_dwColor;
        }
        pRender->SetTexture(0, g_pTextureManager != nullptr
                                   ? g_pTextureManager->GetEffectTexture(rFlare.m_nTexture, 5000)
                                   : nullptr);
        pRender->m_pDevice->SetFVF(kSunVertexFVF);
        pRender->m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, m_aQuad, sizeof(ScreenVertex));
    }
    return 1;
}
