// The skinning shaders of the sample data drawn on the OpenGL back end: the bone indices come from a
// D3DCOLOR element (normalised, red and blue swapped, turned into registers by 765.01 and a0), the lit
// colour goes through the fixed-function stage, and the shader's fog factor fogs a pixel shader's output.
// Each picture is compared with fixed-function vertices placed where the bones put them.
#include <cstring>

#include "gl_shader_fixture.h"

namespace {

using namespace plat;
using glshadertest::GlShaderTest;
using glshadertest::Picture;

constexpr D3DCOLOR kClear = 0x00102030u;

// Bone i moves the quad by kBoneOffset[i] (bone 0 far outside the picture: a wrong index shows).
constexpr float kBoneOffset[4][3] = {
    {5.0f, 5.0f, 0.0f}, {-0.25f, 0.0f, 0.5f}, {0.25f, 0.0f, 0.5f}, {0.0f, -0.3f, 0.3f}};

struct SkinCase {
    const char* szShader;
    int nWeights;       // blend weights stored per vertex
    float fWeight;      // the stored weight (the second bone gets 1 - weight)
    uint8_t abyLeft[2]; // bone indices of the left and right vertices (first, second)
    uint8_t abyRight[2];
};

const SkinCase kCases[] = {
    {"skinmesh1", 0, 1.0f, {1, 0}, {2, 0}},
    {"skinmesh2", 1, 0.5f, {1, 3}, {2, 3}},
    {"skinmesh2", 1, 0.25f, {2, 1}, {3, 2}},
};

// Lighting constants: N.L = 1 for the normals (0, 0, -1), so the colour is ambient + diffuse.
constexpr float kAmbient[4] = {0.1f, 0.2f, 0.3f, 0.0f};
constexpr float kDiffuse[4] = {0.5f, 0.4f, 0.2f, 1.0f};
constexpr D3DCOLOR kLitColor = 0xFF999980u; // (0.6, 0.6, 0.5, 1)

struct PlacedVertex {
    float x, y, z;
    D3DCOLOR dwColor;
};

class SkinnedQuad : public GlShaderTest, public testing::WithParamInterface<SkinCase> {
protected:
    // The model quad, its corners in strip order, z rising from left to right (so fog varies).
    static void Corner(int i, float* p) {
        static const float s_a[4][3] = {
            {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.4f}, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.4f}};
        std::memcpy(p, s_a[i], sizeof(float) * 3);
    }

    static bool IsRight(int i) { return i == 1 || i == 3; }

    // Vertices in the layout of the skinning declarations: position, weights, D3DCOLOR indices, normal,
    // texture coordinate.
    static std::vector<uint8_t> SkinVertices(const SkinCase& c, UINT* puStride) {
        *puStride = 12 + 4 * c.nWeights + 4 + 12 + 8;
        std::vector<uint8_t> v;
        for (int i = 0; i < 4; ++i) {
            float afPos[3];
            Corner(i, afPos);
            const uint8_t* pby = IsRight(i) ? c.abyRight : c.abyLeft;
            // The index bytes in memory order; byte 2 names bone 0 so a missing red/blue swap is seen.
            const D3DCOLOR dwIndices = D3DCOLOR(pby[0]) | (D3DCOLOR(pby[1]) << 8);
            const float afNormal[3] = {0.0f, 0.0f, -1.0f};
            const float afUv[2] = {0.0f, 0.0f};
            auto Put = [&v](const void* p, size_t n) {
                v.insert(v.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
            };
            Put(afPos, 12);
            if (c.nWeights > 0) {
                Put(&c.fWeight, 4);
            }
            Put(&dwIndices, 4);
            Put(afNormal, 12);
            Put(afUv, 8);
        }
        return v;
    }

    // Where the bones put each vertex, with the lit colour.
    static std::vector<PlacedVertex> PlacedVertices(const SkinCase& c) {
        std::vector<PlacedVertex> v;
        for (int i = 0; i < 4; ++i) {
            float afPos[3];
            Corner(i, afPos);
            const uint8_t* pby = IsRight(i) ? c.abyRight : c.abyLeft;
            const float fFirst = c.nWeights > 0 ? c.fWeight : 1.0f;
            PlacedVertex p{afPos[0], afPos[1], afPos[2], kLitColor};
            p.x += fFirst * kBoneOffset[pby[0]][0] + (1.0f - fFirst) * kBoneOffset[pby[1]][0];
            p.y += fFirst * kBoneOffset[pby[0]][1] + (1.0f - fFirst) * kBoneOffset[pby[1]][1];
            p.z += fFirst * kBoneOffset[pby[0]][2] + (1.0f - fFirst) * kBoneOffset[pby[1]][2];
            v.push_back(p);
        }
        return v;
    }

    std::vector<D3DVERTEXELEMENT9> SkinElements(int nWeights) {
        static const BYTE s_aWeightTypes[] = {0, D3DDECLTYPE_FLOAT1, D3DDECLTYPE_FLOAT2, D3DDECLTYPE_FLOAT3};
        std::vector<D3DVERTEXELEMENT9> v;
        v.push_back({0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0});
        WORD wOffset = 12;
        if (nWeights > 0) {
            v.push_back({0, 12, s_aWeightTypes[nWeights], D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BLENDWEIGHT, 0});
            wOffset = WORD(12 + 4 * nWeights);
        }
        v.push_back({0, wOffset, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_BLENDINDICES, 0});
        v.push_back({0, WORD(wOffset + 4), D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_NORMAL, 0});
        v.push_back({0, WORD(wOffset + 16), D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0});
        return v;
    }

    // The skinning constants: identity projection and view-to-world, bones that only move, fog from
    // view z between fFogStart and fFogEnd.
    void SetSkinConstants(float fFogStart, float fFogEnd) {
        const float c0[4] = {1.0f, 0.0f, 0.0f, 765.01f};
        const float c1[4] = {0.0f, 0.0f, -1.0f, 0.0f};
        const float c2[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        const float c6[4] = {1.0f, fFogEnd, 1.0f / (fFogEnd - fFogStart), 0.0f};
        m_pDevice->SetVertexShaderConstantF(0, c0, 1);
        m_pDevice->SetVertexShaderConstantF(1, c1, 1);
        m_pDevice->SetVertexShaderConstantF(2, c2, 4);
        m_pDevice->SetVertexShaderConstantF(6, c6, 1);
        m_pDevice->SetVertexShaderConstantF(7, kAmbient, 1);
        m_pDevice->SetVertexShaderConstantF(8, kDiffuse, 1);
        for (int i = 0; i < 4; ++i) {
            const float aBone[12] = {1, 0, 0, kBoneOffset[i][0], 0, 1, 0, kBoneOffset[i][1],
                                     0, 0, 1, kBoneOffset[i][2]};
            m_pDevice->SetVertexShaderConstantF(9 + 3 * i, aBone, 3);
        }
        m_pDevice->SetVertexShaderConstantF(92, c2, 3);
    }

    void SetFog(bool bOn, bool bVertexMode, float fStart, float fEnd) {
        m_pDevice->SetRenderState(D3DRS_FOGENABLE, bOn ? TRUE : FALSE);
        m_pDevice->SetRenderState(D3DRS_FOGCOLOR, 0x00E0A040u);
        m_pDevice->SetRenderState(D3DRS_FOGVERTEXMODE, bVertexMode ? D3DFOG_LINEAR : D3DFOG_NONE);
        m_pDevice->SetRenderState(D3DRS_FOGSTART, FloatBits(fStart));
        m_pDevice->SetRenderState(D3DRS_FOGEND, FloatBits(fEnd));
    }

    Picture DrawSkinned(const SkinCase& c, PixelShader9* pPs, bool bFog) {
        VertexShader9* pVs = VertexShader(c.szShader);
        VertexDeclaration9* pDecl = Declaration(SkinElements(c.nWeights));
        UINT uStride = 0;
        const std::vector<uint8_t> v = SkinVertices(c, &uStride);
        return Draw(kClear, [&] {
            ResetPipeline();
            SetFog(bFog, false, 0.2f, 1.2f);
            m_pDevice->SetVertexDeclaration(pDecl);
            m_pDevice->SetVertexShader(pVs);
            m_pDevice->SetPixelShader(pPs);
            SetSkinConstants(0.2f, 1.2f);
            EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), uStride), D3D_OK) << Lines();
        });
    }

    Picture DrawPlaced(const SkinCase& c, bool bFog) {
        const std::vector<PlacedVertex> v = PlacedVertices(c);
        return Draw(kClear, [&] {
            ResetPipeline();
            SetFog(bFog, true, 0.2f, 1.2f);
            m_pDevice->SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE);
            EXPECT_EQ(m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), sizeof(PlacedVertex)), D3D_OK)
                << Lines();
        });
    }

    void ExpectSame(const Picture& shaded, const Picture& reference) {
        const size_t uCovered = glshadertest::CountNot(reference, kClear);
        EXPECT_GT(uCovered, 800u) << "the reference quad covers too little of the picture";
        const glshadertest::Difference d = glshadertest::Compare(shaded, reference, 3);
        EXPECT_LE(d.uPixelsOver, uCovered / 100) << glshadertest::Describe(d) << "\n" << Lines();
    }
};

TEST_P(SkinnedQuad, BonesFromColourIndicesPlaceTheQuad) {
    const SkinCase& c = GetParam();
    ExpectSame(DrawSkinned(c, nullptr, false), DrawPlaced(c, false));
}

// D3D fogs after the pixel shader: the factor the vertex shader writes to oFog (vertex fog mode NONE)
// fogs the pixel shader's colour as linear vertex fog over view z fogs the fixed-function quad.
TEST_P(SkinnedQuad, ShaderFogFactorFogsThePixelShader) {
    const SkinCase& c = GetParam();
    PixelShader9* pPs = PixelShader("pseffect3");
    ASSERT_NE(pPs, nullptr);
    const Picture shaded = DrawSkinned(c, pPs, true);
    const Picture reference = DrawPlaced(c, true);
    ExpectSame(shaded, reference);
    // The fog shows: most of the quad differs from the unfogged picture.
    const glshadertest::Difference dFog = glshadertest::Compare(shaded, DrawPlaced(c, false), 8);
    EXPECT_GT(dFog.uPixelsOver, glshadertest::CountNot(reference, kClear) / 2) << glshadertest::Describe(dFog);
}

INSTANTIATE_TEST_SUITE_P(Shaders, SkinnedQuad, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SkinCase>& info) {
                             return std::string(info.param.szShader) + "_" + std::to_string(info.index);
                         });

} // namespace
