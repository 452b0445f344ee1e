// The table of small scenes the image tests draw on the GL back end and run again on the null back
// end: each scene sets its states and draws through the Direct3D-shaped device only.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "platform/gfx/d3dx9.h"

namespace gltest {

// What a scene draws with: the device, the calls that failed, and the front end's state at each draw.
class SceneContext {
public:
    explicit SceneContext(plat::Device9* pDevice) : m_pDevice(pDevice) {}
    ~SceneContext();
    plat::Device9* operator->() const { return m_pDevice; }
    plat::Device9* Device() const { return m_pDevice; }

    // Records a failure when hr is not D3D_OK.
    void Check(plat::HRESULT hr, const char* szWhat);
    // Draws through the device, noting the state digest first.
    void DrawUp(plat::D3DPRIMITIVETYPE eType, plat::UINT uCount, const void* pVertices, plat::UINT uStride);
    void Draw(plat::D3DPRIMITIVETYPE eType, plat::UINT uStart, plat::UINT uCount);
    void DrawIndexed(plat::D3DPRIMITIVETYPE eType, plat::INT nBase, plat::UINT uMin, plat::UINT uVertices,
                     plat::UINT uStart, plat::UINT uCount);
    void DrawIndexedUp(plat::D3DPRIMITIVETYPE eType, plat::UINT uMin, plat::UINT uVertices, plat::UINT uCount,
                       const uint16_t* pIndices, const void* pVertices, plat::UINT uStride);
    // A managed texture filled from texel(x, y, level) = 0xAARRGGBB (packed to the format).
    plat::Texture9* Texture(plat::UINT uWidth, plat::UINT uHeight, plat::UINT uLevels, plat::D3DFORMAT eFormat,
                            const std::function<uint32_t(uint32_t, uint32_t, uint32_t)>& fnTexel);
    // A managed texture from DXT blocks of its one level.
    plat::Texture9* BlockTexture(plat::UINT uWidth, plat::UINT uHeight, plat::D3DFORMAT eFormat,
                                 const std::vector<uint8_t>& vBlocks);
    // Keeps an object to release when the scene ends.
    template <class T> T* Keep(T* p) {
        if (p != nullptr) {
            m_vKeep.push_back(p);
        }
        return p;
    }

    const std::vector<std::string>& Failures() const { return m_vFailures; }
    const std::vector<uint64_t>& DrawDigests() const { return m_vDigests; }

private:
    void NoteDraw();
    plat::Device9* m_pDevice;
    std::vector<std::string> m_vFailures;
    std::vector<uint64_t> m_vDigests;
    std::vector<plat::Unknown9*> m_vKeep;
};

// The digest of the state a draw runs with, from the front end's shadow or from a null draw record.
uint64_t DigestOfState(const plat::DeviceState& s);
uint64_t DigestOfNullDraw(const void* pNullDrawRecord);

struct Scene {
    const char* szName;
    void (*pfnDraw)(SceneContext& c);
    DeviceOptions options;
    int nTolerance;
};

const std::vector<Scene>& Scenes();
inline void PrintTo(const Scene& s, std::ostream* pOut) {
    *pOut << s.szName;
}

// Vertex layouts the scenes use.
struct ScreenVertex {
    float x, y, z, rhw;
    uint32_t dwColor;
    float u, v;
};
constexpr plat::DWORD kScreenFvf = plat::D3DFVF_XYZRHW | plat::D3DFVF_DIFFUSE | plat::D3DFVF_TEX1;

// A quad covering the pixels [x0, x1) x [y0, y1) exactly, Direct3D's way (corners half a pixel up-left).
void ScreenQuad(ScreenVertex aOut[4], float x0, float y0, float x1, float y1, uint32_t dwColor, float u0 = 0.0f,
                float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);
void DrawScreenQuad(SceneContext& c, float x0, float y0, float x1, float y1, uint32_t dwColor, float u0 = 0.0f,
                    float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f);

// Pixel-shader tokens that carry only a constant table with these names (the post-processing passes
// are recognised by them).
std::vector<plat::DWORD> ShaderWithConstantTable(const std::vector<std::string>& vNames);

// ---- Scene building blocks ----------------------------------------------------------------------

using namespace plat; // the scenes speak Direct3D

inline constexpr uint32_t kBackground = 0xFF202020;

inline void Begin(SceneContext& c, uint32_t dwClear = kBackground) {
    c.Check(c->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, dwClear, 1.0f, 0), "Clear");
    c.Check(c->BeginScene(), "BeginScene");
}

inline void End(SceneContext& c) {
    c.Check(c->EndScene(), "EndScene");
}

inline void Rs(SceneContext& c, D3DRENDERSTATETYPE e, DWORD v) {
    c.Check(c->SetRenderState(e, v), "SetRenderState");
}

inline void Ts(SceneContext& c, DWORD s, D3DTEXTURESTAGESTATETYPE e, DWORD v) {
    c.Check(c->SetTextureStageState(s, e, v), "SetTextureStageState");
}

inline void Ss(SceneContext& c, DWORD s, D3DSAMPLERSTATETYPE e, DWORD v) {
    c.Check(c->SetSamplerState(s, e, v), "SetSamplerState");
}

inline DWORD F(float f) {
    DWORD dw = 0;
    std::memcpy(&dw, &f, sizeof(dw));
    return dw;
}

inline uint32_t Checker(uint32_t x, uint32_t y, uint32_t a, uint32_t b) {
    return ((x + y) & 1) != 0 ? a : b;
}

// 16 x 16: red from x, green falling with x, blue 0x40, alpha from y.
inline Texture9* RampTexture(SceneContext& c) {
    return c.Texture(16, 16, 1, D3DFMT_A8R8G8B8, [](uint32_t x, uint32_t y, uint32_t) {
        return D3DCOLOR_ARGB(y * 17, x * 17, 255 - x * 17, 0x40);
    });
}

inline void SetProjection3D(SceneContext& c) {
    D3DXMATRIX view, proj;
    const D3DXVECTOR3 eye(0.0f, 0.0f, -5.0f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&proj, 3.14159265f / 3.0f, 1.0f, 1.0f, 100.0f);
    c.Check(c->SetTransform(D3DTS_VIEW, &view), "SetTransform");
    c.Check(c->SetTransform(D3DTS_PROJECTION, &proj), "SetTransform");
}

struct LitVertex {
    float x, y, z, nx, ny, nz, u, v;
};
} // namespace gltest
