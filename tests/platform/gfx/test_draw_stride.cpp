// A draw whose vertex layout ends past its stream's stride is refused with one log line; layouts that fit
// draw, whatever the draw call.
#include <cstring>
#include <vector>

#include "gfx_fixture.h"

namespace {

using namespace plat;

// Each test binds a vertex layout and a stride, draws one triangle twice and compares the result
// codes with the log. A table of cases feeds the first test, with the layout given as an FVF code
// and the draw made through one of four calls. The second test builds a declaration over two
// streams and corrects one stride between its two draws. Order matters in both: layout, buffers
// and strides are bound before the scene begins, because the draw call is what measures them.
enum class DrawKind { Primitive, Indexed, FromMemory, IndexedFromMemory };

// uStride is both the stride of stream 0 and the one handed to the two calls that read from
// memory. bDraws is true when the layout's size is at most uStride: 32 bytes draw in a stride of
// 36 but not in one of 28.
struct StrideCase {
    const char* szName;
    DWORD dwFVF;
    UINT uStride;
    DrawKind eDraw;
    bool bDraws;
};

class DrawStrideTest : public gfxtest::NullDeviceTest, public ::testing::WithParamInterface<StrideCase> {};

// Enough bytes for three vertices of any stride below and their indices.
constexpr UINT kBufferBytes = 3 * 64;

TEST_P(DrawStrideTest, RefusesALayoutThatEndsPastTheStride) {
    const StrideCase& c = GetParam();
    IDirect3DVertexBuffer9* pVertices = nullptr;
    IDirect3DIndexBuffer9* pIndices = nullptr;
    ASSERT_EQ(m_pDevice->CreateVertexBuffer(kBufferBytes, 0, 0, D3DPOOL_MANAGED, &pVertices, nullptr), D3D_OK);
    ASSERT_EQ(m_pDevice->CreateIndexBuffer(6, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &pIndices, nullptr), D3D_OK);
    const uint16_t aIndices[3] = {0, 1, 2};
    void* p = nullptr;
    ASSERT_EQ(pIndices->Lock(0, 0, &p, 0), D3D_OK);
    std::memcpy(p, aIndices, sizeof(aIndices));
    pIndices->Unlock();
    const std::vector<uint8_t> vMemory(kBufferBytes, 0);

    ASSERT_EQ(m_pDevice->SetFVF(c.dwFVF), D3D_OK);
    ASSERT_EQ(m_pDevice->SetStreamSource(0, pVertices, 0, c.uStride), D3D_OK);
    ASSERT_EQ(m_pDevice->SetIndices(pIndices), D3D_OK);
    ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
    // The return type is deduced, so the branches all have to return the same type. The two calls
    // from memory take their stride as an argument and not from SetStreamSource, so the check has
    // to cover that route as well.
    auto Draw = [&]() {
        switch (c.eDraw) {
        case DrawKind::Primitive:
            return m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
        case DrawKind::Indexed:
            return m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1);
        case DrawKind::FromMemory:
            return m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, vMemory.data(), c.uStride);
        default:
            return m_pDevice->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 3, 1, aIndices, D3DFMT_INDEX16,
                                                     vMemory.data(), c.uStride);
        }
    };
    // Both draws run before anything is compared: the second shows that a refusal repeats its
    // error but not its log line, and that accepted draws each reach the back end.
    const HRESULT hr = Draw();
    const HRESULT hrAgain = Draw();
    m_pDevice->EndScene();
    if (c.bDraws) {
        EXPECT_EQ(hr, D3D_OK);
        EXPECT_EQ(m_pNull->Draws().size(), 2u);
        EXPECT_EQ(m_Log.CountContaining("past its stride"), 0u);
    } else {
        EXPECT_EQ(hr, D3DERR_INVALIDCALL);
        EXPECT_EQ(hrAgain, D3DERR_INVALIDCALL);
        EXPECT_TRUE(m_pNull->Draws().empty());
        EXPECT_EQ(m_Log.CountContaining("past its stride"), 1u) << "one line, however often it is tried";
    }
    SafeRelease(pVertices);
    SafeRelease(pIndices);
}

// 274: position, normal, one pair (32 bytes); 530: the same with a second pair (40); 322: position, colour,
// one pair (24).
const StrideCase kStrideCases[] = {
    {"NormalMeshAtItsStride", 274, 32, DrawKind::Indexed, true},
    {"NormalMeshInALargerStride", 274, 36, DrawKind::Indexed, true},
    {"NormalMeshFourBytesShort", 274, 28, DrawKind::Indexed, false},
    {"WidenedMeshInTheOldStride", 530, 32, DrawKind::Indexed, false},
    {"WidenedMeshAtItsStride", 530, 40, DrawKind::Primitive, true},
    {"ColouredMeshOneByteShort", 322, 23, DrawKind::Primitive, false},
    {"FromMemoryShort", 322, 20, DrawKind::FromMemory, false},
    {"FromMemoryAtItsStride", 322, 24, DrawKind::FromMemory, true},
    {"IndexedFromMemoryShort", 274, 24, DrawKind::IndexedFromMemory, false},
};

INSTANTIATE_TEST_SUITE_P(Layouts, DrawStrideTest, ::testing::ValuesIn(kStrideCases),
                         [](const ::testing::TestParamInfo<StrideCase>& info) { return info.param.szName; });

// A declaration over two streams: each attribute is measured against its own stream's stride.
class DeclarationStrideTest : public gfxtest::NullDeviceTest {};

TEST_F(DeclarationStrideTest, EachStreamHasItsOwnStride) {
    const D3DVERTEXELEMENT9 aElements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
        {1, 0, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END(),
    };
    IDirect3DVertexDeclaration9* pDecl = nullptr;
    ASSERT_EQ(m_pDevice->CreateVertexDeclaration(aElements, &pDecl), D3D_OK);
    IDirect3DVertexBuffer9* pPositions = nullptr;
    IDirect3DVertexBuffer9* pCoords = nullptr;
    ASSERT_EQ(m_pDevice->CreateVertexBuffer(3 * 12, 0, 0, D3DPOOL_MANAGED, &pPositions, nullptr), D3D_OK);
    ASSERT_EQ(m_pDevice->CreateVertexBuffer(3 * 8, 0, 0, D3DPOOL_MANAGED, &pCoords, nullptr), D3D_OK);
    ASSERT_EQ(m_pDevice->SetVertexDeclaration(pDecl), D3D_OK);
    ASSERT_EQ(m_pDevice->SetStreamSource(0, pPositions, 0, 12), D3D_OK);
    // FLOAT2 takes 8 bytes, twice this stride, while the 12-byte position fits stream 0 exactly. A
    // check of stream 0 alone would let the draw through.
    ASSERT_EQ(m_pDevice->SetStreamSource(1, pCoords, 0, 4), D3D_OK);
    ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
    EXPECT_EQ(m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Log.CountContaining("ends at byte 8 of stream 1, past its stride of 4"), 1u);
    // Rebinding with a stride of 8 is enough to make the same draw pass, so a refusal must not
    // stick to the declaration or the device.
    ASSERT_EQ(m_pDevice->SetStreamSource(1, pCoords, 0, 8), D3D_OK);
    EXPECT_EQ(m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    m_pDevice->EndScene();
    SafeRelease(pDecl);
    SafeRelease(pPositions);
    SafeRelease(pCoords);
}

} // namespace
