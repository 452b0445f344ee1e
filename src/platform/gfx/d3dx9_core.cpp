// The D3DX buffer object and the early sprite: pre-transformed quads drawn from memory, with the
// device state the sprite changes saved at Begin and put back at End.
#include "platform/gfx/d3dx9_core.h"

#include <map>
#include <mutex>
#include <new>

#include "platform/gfx/gfx_log.h"

namespace plat {
namespace {

// Live buffers by address, so a shader created from one is never read past its end.
std::mutex g_BufferMutex;
// Maps the first byte of each registered buffer's storage to one past its last byte. The map is
// ordered so that a pointer into the middle of a buffer can still be matched to the range around
// it. Access it only with g_BufferMutex held.
std::map<const uint8_t*, const uint8_t*> g_mapBuffers;

} // namespace

// This body runs before m_vBytes is destroyed, so data() still returns the registered key. The
// entry is gone before the memory is freed; otherwise a new allocation at the same address could
// be matched against a stale range.
D3DXBuffer9::~D3DXBuffer9() {
    std::lock_guard<std::mutex> lock(g_BufferMutex);
    g_mapBuffers.erase(m_vBytes.data());
}

// Finds the last buffer that starts at or before p and checks that p lies inside it. With buffers
// at 1000 to 1040 and 2000 to 2016, p = 1036 yields 1040, while p = 1040 yields null because the
// end is exclusive. The lock covers only the lookup, so the caller must keep the buffer referenced
// while it uses the result.
const void* FindD3DXBufferEnd(const void* p) {
    const uint8_t* pByte = static_cast<const uint8_t*>(p);
    std::lock_guard<std::mutex> lock(g_BufferMutex);
    auto it = g_mapBuffers.upper_bound(pByte);
    if (it == g_mapBuffers.begin()) {
        return nullptr;
    }
    --it;
    return pByte < it->second ? it->second : nullptr;
}

// The output pointer is cleared before anything is allocated, so a caller that gets E_OUTOFMEMORY
// also sees null. A request for zero bytes succeeds: the storage then holds just the end tokens
// and GetBufferPointer returns null.
HRESULT D3DXCreateBuffer(DWORD dwNumBytes, D3DXBuffer9** ppBuffer) {
    if (ppBuffer == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    *ppBuffer = nullptr;
    try {
        D3DXBuffer9* p = new D3DXBuffer9(dwNumBytes);
        // Shader code is handed on as a bare pointer and scanned to its end token; a buffer filled from a
        // file without one still ends in end tokens past its reported size, so the scan stops there.
        const size_t uAligned = (static_cast<size_t>(dwNumBytes) + 3) & ~static_cast<size_t>(3);
        // For 10 requested bytes uAligned is 12 and the storage is 20 bytes, with tokens at
        // offsets 12 and 16. The zero fill matters twice: it clears the caller's bytes and
        // supplies the two upper zero bytes of each token.
        p->m_vBytes.resize(uAligned + 8, 0);
        // Writes FF FF 00 00 at each step, which a little-endian DWORD read sees as 0x0000FFFF,
        // the Direct3D shader end token. Starting at the rounded-up offset keeps the tokens on the
        // DWORD grid that a scan from the buffer's start follows.
        for (size_t i = uAligned; i < uAligned + 8; i += 4) {
            p->m_vBytes[i] = 0xFF;
            p->m_vBytes[i + 1] = 0xFF;
        }
        p->m_dwSize = dwNumBytes;
        {
            std::lock_guard<std::mutex> lock(g_BufferMutex);
            // Registered only after the resize, because growing the vector moves its storage. The
            // vector must keep this address for the buffer's whole life, since the destructor
            // looks the entry up by data() again.
            g_mapBuffers[p->m_vBytes.data()] = p->m_vBytes.data() + p->m_vBytes.size();
        }
        *ppBuffer = p;
        return D3D_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// ---- Sprite ----

namespace {

// The field order must follow the order Direct3D gives the parts of kSpriteFvf: position with rhw,
// diffuse colour, then one texture coordinate pair. Seven 4-byte fields make the 28 bytes asserted
// below, which is also the stride passed to the draw call.
struct SpriteVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};
static_assert(sizeof(SpriteVertex) == 28);

constexpr DWORD kSpriteFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

struct StateValue {
    D3DRENDERSTATETYPE eState;
    DWORD dwValue;
};
// SaveState reads, SaveState overwrites and RestoreState puts back the states listed here, with
// row i kept in aRender[i]. A new row is therefore covered in all three places, but a render state
// changed elsewhere in the sprite without a row would leak to the caller.
constexpr StateValue kRenderStates[] = {
    {D3DRS_ALPHABLENDENABLE, TRUE},
    {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_SEPARATEALPHABLENDENABLE, FALSE},
    {D3DRS_ALPHATESTENABLE, TRUE},
    {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
    {D3DRS_ALPHAREF, 0},
    {D3DRS_CULLMODE, D3DCULL_NONE},
    {D3DRS_ZENABLE, D3DZB_FALSE},
    {D3DRS_LIGHTING, FALSE},
    {D3DRS_FOGENABLE, FALSE},
    {D3DRS_STENCILENABLE, FALSE},
    {D3DRS_CLIPPING, TRUE},
    {D3DRS_COLORWRITEENABLE, 0xF},
    {D3DRS_FILLMODE, D3DFILL_SOLID},
    {D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {D3DRS_VERTEXBLEND, D3DVBF_DISABLE},
};

struct StageValue {
    DWORD dwStage;
    D3DTEXTURESTAGESTATETYPE eType;
    DWORD dwValue;
};
// Stage 0 outputs texture times vertex colour for both colour and alpha, so a colour of 0x80FFFFFF
// draws the texture at about half opacity. Disabling stage 1 ends the chain there, whatever the
// caller had set up on it.
constexpr StageValue kStageStates[] = {
    {0, D3DTSS_COLOROP, D3DTOP_MODULATE}, {0, D3DTSS_COLORARG1, D3DTA_TEXTURE},
    {0, D3DTSS_COLORARG2, D3DTA_DIFFUSE}, {0, D3DTSS_ALPHAOP, D3DTOP_MODULATE},
    {0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    {0, D3DTSS_TEXCOORDINDEX, 0},         {0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE},
    {1, D3DTSS_COLOROP, D3DTOP_DISABLE},  {1, D3DTSS_ALPHAOP, D3DTOP_DISABLE},
};

struct SamplerValue {
    D3DSAMPLERSTATETYPE eType;
    DWORD dwValue;
};
// Applied to sampler 0 only. Clamping keeps linear filtering at the texture's edges from blending
// in texels of the opposite edge.
constexpr SamplerValue kSamplerStates[] = {
    {D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP}, {D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP}, {D3DSAMP_MAGFILTER, D3DTEXF_LINEAR},
    {D3DSAMP_MINFILTER, D3DTEXF_LINEAR},   {D3DSAMP_MIPFILTER, D3DTEXF_NONE},
};

constexpr size_t kRenderCount = sizeof(kRenderStates) / sizeof(kRenderStates[0]);
constexpr size_t kStageCount = sizeof(kStageStates) / sizeof(kStageStates[0]);
constexpr size_t kSamplerCount = sizeof(kSamplerStates) / sizeof(kSamplerStates[0]);

} // namespace

// One snapshot of the caller's device state, with array sizes taken from the tables above. Its
// interface pointers carry references from SaveState until RestoreState releases them.
struct D3DXSprite9::SavedState {
    DWORD aRender[kRenderCount];
    DWORD aStage[kStageCount];
    DWORD aSampler[kSamplerCount];
    DWORD dwFVF;
    VertexDeclaration9* pDecl;
    VertexShader9* pVertexShader;
    PixelShader9* pPixelShader;
    BaseTexture9* pTexture;
    VertexBuffer9* pStream;
    UINT uStreamOffset;
    UINT uStreamStride;
};

// The snapshot is allocated in the initialiser list, before AddRef, so a failed allocation leaves
// no extra device reference behind.
D3DXSprite9::D3DXSprite9(Device9* pDevice) : m_pDevice(pDevice), m_pSaved(new SavedState{}) {
    m_pDevice->AddRef();
}

D3DXSprite9::~D3DXSprite9() {
    // A sprite destroyed between Begin and End still gives the caller's state back. This has to
    // come first, as RestoreState needs both the snapshot and the device.
    if (m_bBegun) {
        RestoreState();
    }
    delete m_pSaved;
    m_pDevice->Release();
}

HRESULT D3DXCreateSprite(Device9* pDevice, D3DXSprite9** ppSprite) {
    if (pDevice == nullptr || ppSprite == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    try {
        *ppSprite = new D3DXSprite9(pDevice);
        return D3D_OK;
    } catch (const std::bad_alloc&) {
        *ppSprite = nullptr;
        return E_OUTOFMEMORY;
    }
}

HRESULT D3DXSprite9::GetDevice(Device9** ppDevice) {
    if (ppDevice == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The caller receives its own reference and must release it.
    m_pDevice->AddRef();
    *ppDevice = m_pDevice;
    return D3D_OK;
}

// Reads the complete state before writing any of it, because one setting can change another: in
// Direct3D 9, SetFVF also replaces the current vertex declaration.
void D3DXSprite9::SaveState() {
    SavedState& s = *m_pSaved;
    for (size_t i = 0; i < kRenderCount; ++i) {
        m_pDevice->GetRenderState(kRenderStates[i].eState, &s.aRender[i]);
    }
    for (size_t i = 0; i < kStageCount; ++i) {
        m_pDevice->GetTextureStageState(kStageStates[i].dwStage, kStageStates[i].eType, &s.aStage[i]);
    }
    for (size_t i = 0; i < kSamplerCount; ++i) {
        m_pDevice->GetSamplerState(0, kSamplerStates[i].eType, &s.aSampler[i]);
    }
    m_pDevice->GetFVF(&s.dwFVF);
    m_pDevice->GetVertexDeclaration(&s.pDecl);
    m_pDevice->GetVertexShader(&s.pVertexShader);
    m_pDevice->GetPixelShader(&s.pPixelShader);
    m_pDevice->GetTexture(0, &s.pTexture);
    // Stream 0 is saved although the sprite never binds a vertex buffer: in Direct3D 9,
    // DrawPrimitiveUP leaves the stream 0 source unset.
    m_pDevice->GetStreamSource(0, &s.pStream, &s.uStreamOffset, &s.uStreamStride);

    for (const StateValue& v : kRenderStates) {
        m_pDevice->SetRenderState(v.eState, v.dwValue);
    }
    for (const StageValue& v : kStageStates) {
        m_pDevice->SetTextureStageState(v.dwStage, v.eType, v.dwValue);
    }
    for (const SamplerValue& v : kSamplerStates) {
        m_pDevice->SetSamplerState(0, v.eType, v.dwValue);
    }
    // With both shaders cleared, the fixed-function pipeline runs and the stage states set above
    // take effect.
    m_pDevice->SetVertexShader(nullptr);
    m_pDevice->SetPixelShader(nullptr);
    m_pDevice->SetFVF(kSpriteFvf);
}

void D3DXSprite9::RestoreState() {
    SavedState& s = *m_pSaved;
    for (size_t i = 0; i < kRenderCount; ++i) {
        m_pDevice->SetRenderState(kRenderStates[i].eState, s.aRender[i]);
    }
    for (size_t i = 0; i < kStageCount; ++i) {
        m_pDevice->SetTextureStageState(kStageStates[i].dwStage, kStageStates[i].eType, s.aStage[i]);
    }
    for (size_t i = 0; i < kSamplerCount; ++i) {
        m_pDevice->SetSamplerState(0, kSamplerStates[i].eType, s.aSampler[i]);
    }
    // Declaration and FVF are two ways of setting the same vertex format, and the later call wins.
    // The declaration is preferred, and the FVF serves only when no declaration was saved.
    if (s.pDecl != nullptr) {
        m_pDevice->SetVertexDeclaration(s.pDecl);
    } else {
        m_pDevice->SetFVF(s.dwFVF);
    }
    m_pDevice->SetVertexShader(s.pVertexShader);
    m_pDevice->SetPixelShader(s.pPixelShader);
    m_pDevice->SetTexture(0, s.pTexture);
    m_pDevice->SetStreamSource(0, s.pStream, s.uStreamOffset, s.uStreamStride);
    // Released after the Set calls, so the objects are still alive when they are handed back to
    // the device.
    SafeRelease(s.pDecl);
    SafeRelease(s.pVertexShader);
    SafeRelease(s.pPixelShader);
    SafeRelease(s.pTexture);
    SafeRelease(s.pStream);
}

HRESULT D3DXSprite9::Begin() {
    // A nested Begin is refused, since a second SaveState would overwrite the caller's snapshot
    // with the sprite's own state and lose the references in it.
    if (m_bBegun) {
        return D3DERR_INVALIDCALL;
    }
    SaveState();
    m_bBegun = true;
    return D3D_OK;
}

HRESULT D3DXSprite9::End() {
    if (!m_bBegun) {
        return D3DERR_INVALIDCALL;
    }
    RestoreState();
    m_bBegun = false;
    return D3D_OK;
}

// Quads are sent from memory on each draw, so there is no vertex buffer to give up here or to
// recreate in OnResetDevice.
HRESULT D3DXSprite9::OnLostDevice() {
    return D3D_OK;
}

HRESULT D3DXSprite9::OnResetDevice() {
    return D3D_OK;
}

HRESULT D3DXSprite9::Draw(Texture9* pSrcTexture, const RECT* pSrcRect, const D3DXVECTOR2* pScaling,
                          const D3DXVECTOR2* pRotationCenter, float fRotation, const D3DXVECTOR2* pTranslation,
                          D3DCOLOR dwColor) {
    D3DXMATRIX m;
    // No scaling centre is passed, so scaling grows the quad from its top-left corner.
    D3DXMatrixTransformation2D(&m, nullptr, 0.0f, pScaling, pRotationCenter, fRotation, pTranslation);
    return DrawQuad(pSrcTexture, pSrcRect, m, dwColor);
}

HRESULT D3DXSprite9::DrawTransform(Texture9* pSrcTexture, const RECT* pSrcRect, const D3DXMATRIX* pTransform,
                                   D3DCOLOR dwColor) {
    if (pTransform == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    return DrawQuad(pSrcTexture, pSrcRect, *pTransform, dwColor);
}

HRESULT D3DXSprite9::DrawQuad(Texture9* pTexture, const RECT* pSrcRect, const D3DXMATRIX& m, D3DCOLOR dwColor) {
    if (pTexture == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    D3DSURFACE_DESC desc{};
    // Empty sizes are rejected because the texture coordinates below divide by them.
    if (FAILED(pTexture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0) {
        return D3DERR_INVALIDCALL;
    }
    RECT rc{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    if (pSrcRect != nullptr) {
        rc = *pSrcRect;
    }
    const float fw = static_cast<float>(rc.right - rc.left);
    const float fh = static_cast<float>(rc.bottom - rc.top);
    const float fTexW = static_cast<float>(desc.Width);
    const float fTexH = static_cast<float>(desc.Height);
    // The corners run around the rectangle, so the fan's triangles 0-1-2 and 0-2-3 cover it
    // exactly. For a 256x128 texture and source rectangle (64, 32, 128, 64), the quad is 64x32 and
    // both u and v run from 0.25 to 0.5.
    const float aCorner[4][2] = {{0.0f, 0.0f}, {fw, 0.0f}, {fw, fh}, {0.0f, fh}};
    const float aUv[4][2] = {{static_cast<float>(rc.left) / fTexW, static_cast<float>(rc.top) / fTexH},
                             {static_cast<float>(rc.right) / fTexW, static_cast<float>(rc.top) / fTexH},
                             {static_cast<float>(rc.right) / fTexW, static_cast<float>(rc.bottom) / fTexH},
                             {static_cast<float>(rc.left) / fTexW, static_cast<float>(rc.bottom) / fTexH}};
    SpriteVertex aVertex[4];
    for (int i = 0; i < 4; ++i) {
        // Only the 2D part of the matrix is used, with the point as a row vector. Under a plain
        // translation by (100, 50), a 64x32 quad spans (99.5, 49.5) to (163.5, 81.5).
        const float x = aCorner[i][0], y = aCorner[i][1];
        // Pixel centres sit on whole coordinates, so corners move half a pixel up and left.
        aVertex[i] = SpriteVertex{x * m._11 + y * m._21 + m._41 - 0.5f,
                                  x * m._12 + y * m._22 + m._42 - 0.5f,
                                  0.0f,
                                  1.0f,
                                  dwColor,
                                  aUv[i][0],
                                  aUv[i][1]};
    }
    // Taken before Begin changes m_bBegun, so that End below runs only for a bracket opened here
    // and not for the caller's.
    const bool bBracket = !m_bBegun;
    if (bBracket) {
        Begin();
    }
    // Must follow Begin, which saves the caller's texture; set earlier, the sprite's texture would
    // be saved and restored instead.
    m_pDevice->SetTexture(0, pTexture);
    const HRESULT hr = m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, aVertex, sizeof(SpriteVertex));
    if (bBracket) {
        End();
    }
    return hr;
}

} // namespace plat
