// The front end's shadow state on the null back end: defaults, dirty buckets, the viewport reset on
// SetRenderTarget, texture stages, draw checks and the refused (unimplemented) values.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx_fixture.h"
#include "platform/gfx/d3dx9_core.h"

namespace {

using namespace plat;
using gfxtest::NullDeviceTest;

// Drives a device through its public calls and checks the outcome in three places: the returned
// HRESULT, the getters, and the null back end's record of flushes and draws. State set on the
// device is expected to reach the back end only at the next draw, so tests about flushing draw a
// triangle after each change and then look back through the record. The refused values form a
// table run by a parameterized fixture, one test per row, while the FVF layout test needs no
// device at all. Tests that bind a resource drop their own references at the end, and where a
// binding would outlive the test's interest they unbind it first.
struct Vertex {
    float x, y, z, rhw;
    DWORD color;
};
// Must describe Vertex field for field: four floats for the transformed position, then one DWORD
// of colour, 20 bytes in all. The draws pass sizeof(Vertex) as the stride, so a new field needs a
// matching flag here.
constexpr DWORD kFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

// Adds to the null device a recording that lasts as long as the test, plus helpers to make a draw
// and to ask what was flushed for it.
class DeviceStateTest : public NullDeviceTest {
protected:
    // The flushes and draws are read from the back end's record.
    ScopedNullRecording m_Recording;

    // Draws from a local array, so no vertex buffer is needed, but the FVF must be set and a scene
    // open for it to succeed. The HRESULT is handed back unchecked because one test expects the
    // refusal. Like any draw from memory, it leaves stream 0 unbound.
    HRESULT DrawTriangle() {
        const Vertex v[3] = {{0, 0, 0, 1, 0xFFFFFFFF}, {10, 0, 0, 1, 0xFFFFFFFF}, {0, 10, 0, 1, 0xFFFFFFFF}};
        return m_pDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(Vertex));
    }
    // The dirty mask flushed just before the last draw (0 when that draw needed no flush).
    uint32_t LastFlushMask() const {
        // Reads the log from its newest entry backwards, and needs at least one draw in it. With
        // the log Flush A, Draw, Flush B, Draw, the first loop stops at the second Draw and the
        // next one returns B. With no flush between the two draws it meets the first Draw and
        // gives 0, so A is not mistaken for the last draw's flush.
        const auto& log = m_pNull->Log();
        auto it = log.rbegin();
        while (it != log.rend() && it->eEvent != NullEvent::Draw) {
            ++it;
        }
        // Starts one entry before the draw just found; without the increment the loop would end on
        // that same draw at once.
        for (++it; it != log.rend() && it->eEvent != NullEvent::Draw; ++it) {
            if (it->eEvent == NullEvent::Flush) {
                return it->dwValue;
            }
        }
        return 0;
    }
};

struct DefaultCase {
    D3DRENDERSTATETYPE eState;
    DWORD dwValue;
};

TEST_F(DeviceStateTest, NewDeviceHasDirect3DDefaults) {
    // Render states travel as DWORDs, so a float state holds the bits of the float: 0x3F800000 for
    // D3DRS_FOGEND is 1.0f.
    const DefaultCase kCases[] = {
        {D3DRS_ZENABLE, D3DZB_TRUE},      {D3DRS_FILLMODE, D3DFILL_SOLID},
        {D3DRS_CULLMODE, D3DCULL_CCW},    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
        {D3DRS_SRCBLEND, D3DBLEND_ONE},   {D3DRS_DESTBLEND, D3DBLEND_ZERO},
        {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS}, {D3DRS_LIGHTING, TRUE},
        {D3DRS_COLORVERTEX, TRUE},        {D3DRS_TEXTUREFACTOR, 0xFFFFFFFF},
        {D3DRS_COLORWRITEENABLE, 0xF},    {D3DRS_ALPHABLENDENABLE, FALSE},
        {D3DRS_FOGEND, 0x3F800000},       {D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1},
    };
    for (const DefaultCase& c : kCases) {
        // Starts from a value that no case expects, so a getter that reports success without
        // writing fails the comparison.
        DWORD dw = 0xDEAD;
        ASSERT_EQ(m_pDevice->GetRenderState(c.eState, &dw), D3D_OK);
        EXPECT_EQ(dw, c.dwValue) << "render state " << c.eState;
    }
    DWORD dw = 0;
    // Stage 0 starts out modulating while stage 1 is disabled, so both are read to catch a default
    // applied alike to all stages.
    m_pDevice->GetTextureStageState(0, D3DTSS_COLOROP, &dw);
    EXPECT_EQ(dw, static_cast<DWORD>(D3DTOP_MODULATE));
    m_pDevice->GetTextureStageState(1, D3DTSS_COLOROP, &dw);
    EXPECT_EQ(dw, static_cast<DWORD>(D3DTOP_DISABLE));
    // The default coordinate index is the stage's own number. Stage 3 shows this, where stage 0
    // could not be told from a plain zero.
    m_pDevice->GetTextureStageState(3, D3DTSS_TEXCOORDINDEX, &dw);
    EXPECT_EQ(dw, 3u);
    m_pDevice->GetSamplerState(0, D3DSAMP_MINFILTER, &dw);
    EXPECT_EQ(dw, static_cast<DWORD>(D3DTEXF_POINT));
    // The viewport starts at the full 640 by 480 of the fixture's back buffer, a size that later
    // tests rely on too.
    D3DVIEWPORT9 vp{};
    m_pDevice->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 640u);
    EXPECT_EQ(vp.Height, 480u);
}

// One state change and the dirty bit it has to raise.
struct BucketCase {
    D3DRENDERSTATETYPE eState;
    DWORD dwValue;
    uint32_t uBucket;
};

TEST_F(DeviceStateTest, ChangedStatesFlushTheirBucketOnceAndRedundantOnesNothing) {
    // Each value differs from the device's default, or the first set would itself be redundant and
    // raise nothing. The six cases use six different buckets, so an earlier case cannot raise the
    // bit a later one looks for.
    const BucketCase kCases[] = {
        {D3DRS_ALPHABLENDENABLE, TRUE, kDirtyBlend},  {D3DRS_ZFUNC, D3DCMP_ALWAYS, kDirtyDepthStencil},
        {D3DRS_FOGENABLE, TRUE, kDirtyFog},           {D3DRS_LIGHTING, FALSE, kDirtyLighting},
        {D3DRS_CULLMODE, D3DCULL_NONE, kDirtyRaster}, {D3DRS_WRAP0, D3DWRAP_U, kDirtySamplers},
    };
    m_pDevice->SetFVF(kFvf);
    ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
    // Gets the initial flush out of the way. Otherwise the first case could find its bit set by
    // the new device's state rather than by its own change.
    ASSERT_EQ(DrawTriangle(), D3D_OK);
    for (const BucketCase& c : kCases) {
        ASSERT_EQ(m_pDevice->SetRenderState(c.eState, c.dwValue), D3D_OK);
        ASSERT_EQ(DrawTriangle(), D3D_OK);
        // Only the case's own bit is tested, so other buckets flushed for the same draw do not
        // matter.
        EXPECT_NE(LastFlushMask() & c.uBucket, 0u) << "state " << c.eState;
        // The recorded draw carries the render states it was made with, indexed by the state's
        // number, which shows that the value arrived and not just the dirty bit.
        EXPECT_EQ(m_pNull->Draws().back().aRender[c.eState], c.dwValue);
        // The same value again changes nothing the back end has to redo.
        ASSERT_EQ(m_pDevice->SetRenderState(c.eState, c.dwValue), D3D_OK);
        ASSERT_EQ(DrawTriangle(), D3D_OK);
        // Holds both when the draw had no flush at all, which gives 0, and when a flush happened
        // for other buckets only.
        EXPECT_EQ(LastFlushMask() & c.uBucket, 0u) << "state " << c.eState;
    }
    m_pDevice->EndScene();
    // Every call is in the log, redundant or not.
    EXPECT_EQ(m_pNull->RenderStateCalls().size(), 2 * std::size(kCases));
}

TEST_F(DeviceStateTest, SetRenderTargetResetsTheViewportToTheNewTarget) {
    // All six fields differ from what the reset should give, so a field that was left alone shows
    // up below.
    D3DVIEWPORT9 small{10, 20, 100, 50, 0.2f, 0.8f};
    ASSERT_EQ(m_pDevice->SetViewport(&small), D3D_OK);
    Texture9* pTarget = nullptr;
    // Width and height differ from each other and from the back buffer, so swapped or stale sizes
    // are noticed.
    ASSERT_EQ(m_pDevice->CreateTexture(256, 128, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget,
                                       nullptr),
              D3D_OK);
    Surface9* pSurface = nullptr;
    ASSERT_EQ(pTarget->GetSurfaceLevel(0, &pSurface), D3D_OK);
    Surface9* pBack = nullptr;
    // Keeps a reference to the original target so that it can be put back later; the getter adds
    // one that must be released.
    ASSERT_EQ(m_pDevice->GetRenderTarget(0, &pBack), D3D_OK);

    ASSERT_EQ(m_pDevice->SetRenderTarget(0, pSurface), D3D_OK);
    D3DVIEWPORT9 vp{};
    m_pDevice->GetViewport(&vp);
    EXPECT_EQ(vp.X, 0u);
    EXPECT_EQ(vp.Y, 0u);
    EXPECT_EQ(vp.Width, 256u);
    EXPECT_EQ(vp.Height, 128u);
    EXPECT_FLOAT_EQ(vp.MinZ, 0.0f);
    EXPECT_FLOAT_EQ(vp.MaxZ, 1.0f);
    // A viewport larger than the target is refused and leaves the old one.
    D3DVIEWPORT9 big{0, 0, 640, 480, 0.0f, 1.0f};
    EXPECT_EQ(m_pDevice->SetViewport(&big), D3DERR_INVALIDCALL);
    // Width 256 shows that the refused 640 was not stored, not even in part.
    m_pDevice->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 256u);

    // Going back also resets the viewport, to the back buffer's size and not to the small one set
    // at the start. It also unbinds the texture's surface before the test releases it.
    ASSERT_EQ(m_pDevice->SetRenderTarget(0, pBack), D3D_OK);
    m_pDevice->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 640u);
    EXPECT_EQ(vp.Height, 480u);
    pBack->Release();
    pSurface->Release();
    pTarget->Release();
}

TEST_F(DeviceStateTest, TextureStagesZeroToNineAreAcceptedAndTenIsNot) {
    Texture9* pTexture = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
    // Ten stages, 0 to 9, are accepted, and the same texture may sit in all of them at once.
    for (DWORD dwStage = 0; dwStage < 10; ++dwStage) {
        EXPECT_EQ(m_pDevice->SetTexture(dwStage, pTexture), D3D_OK) << dwStage;
        EXPECT_EQ(m_pDevice->SetTextureStageState(dwStage, D3DTSS_TEXCOORDINDEX, 0), D3D_OK) << dwStage;
    }
    EXPECT_EQ(m_pDevice->SetTexture(10, pTexture), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pDevice->SetTextureStageState(10, D3DTSS_COLOROP, D3DTOP_DISABLE), D3DERR_INVALIDCALL);
    BaseTexture9* pBound = nullptr;
    // Reads the highest valid stage, to show that it really stores the texture. GetTexture adds a
    // reference, hence the release after the check.
    ASSERT_EQ(m_pDevice->GetTexture(9, &pBound), D3D_OK);
    EXPECT_EQ(pBound, pTexture);
    pBound->Release();
    // The stages hold their references: the texture outlives the caller's release.
    pTexture->Release();
    ASSERT_EQ(m_pDevice->GetTexture(0, &pBound), D3D_OK);
    EXPECT_EQ(pBound, pTexture);
    pBound->Release();
    // Drops the references held by the stages, the last ones left now that the test has released
    // its own.
    for (DWORD dwStage = 0; dwStage < 10; ++dwStage) {
        m_pDevice->SetTexture(dwStage, nullptr);
    }
}

// One call that must fail and the error it must fail with. The call is a plain function pointer,
// so a lambda used here cannot capture and gets the device as its argument.
struct RefusedCase {
    const char* szName;
    HRESULT (*pfnCall)(Device9*);
    HRESULT hrExpected;
};

// The error tells two kinds of refusal apart. D3DERR_NOTAVAILABLE is for values that Direct3D 9
// defines but this device does not implement; D3DERR_INVALIDCALL is for values that do not exist,
// such as render state 5 or texture operation 99.
const RefusedCase kRefused[] = {
    {"phong shading", [](Device9* d) { return d->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_PHONG); },
     D3DERR_NOTAVAILABLE},
    {"w-buffer", [](Device9* d) { return d->SetRenderState(D3DRS_ZENABLE, D3DZB_USEW); }, D3DERR_NOTAVAILABLE},
    {"clip planes", [](Device9* d) { return d->SetRenderState(D3DRS_CLIPPLANEENABLE, 1); }, D3DERR_NOTAVAILABLE},
    {"tweening", [](Device9* d) { return d->SetRenderState(D3DRS_VERTEXBLEND, D3DVBF_TWEENING); }, D3DERR_NOTAVAILABLE},
    {"no such render state", [](Device9* d) { return d->SetRenderState(static_cast<D3DRENDERSTATETYPE>(5), 1); },
     D3DERR_INVALIDCALL},
    {"bump mapping", [](Device9* d) { return d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_BUMPENVMAP); },
     D3DERR_NOTAVAILABLE},
    {"bad texture op", [](Device9* d) { return d->SetTextureStageState(0, D3DTSS_COLOROP, 99); }, D3DERR_INVALIDCALL},
    {"sRGB sampling", [](Device9* d) { return d->SetSamplerState(0, D3DSAMP_SRGBTEXTURE, 1); }, D3DERR_NOTAVAILABLE},
    {"displacement sampler",
     [](Device9* d) { return d->SetSamplerState(D3DDMAPSAMPLER, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR); },
     D3DERR_NOTAVAILABLE},
    {"world matrix 4",
     [](Device9* d) {
         // The matrix contents play no part: the index 4 is what has to be refused.
         D3DMATRIX m{};
         return d->SetTransform(D3DTS_WORLDMATRIX(4), &m);
     },
     D3DERR_NOTAVAILABLE},
    {"light 8",
     [](Device9* d) {
         D3DLIGHT9 l{};
         // Type and direction are filled in so that the light itself is valid and only the index 8
         // can be the cause of the error.
         l.Type = D3DLIGHT_DIRECTIONAL;
         l.Direction = D3DVECTOR{0, 0, 1};
         return d->SetLight(8, &l);
     },
     D3DERR_NOTAVAILABLE},
    {"render target 1", [](Device9* d) { return d->SetRenderTarget(1, nullptr); }, D3DERR_NOTAVAILABLE},
    {"palette texture",
     [](Device9* d) {
         // Nothing is released here because the creation is expected to fail and hand out no
         // texture.
         Texture9* p = nullptr;
         return d->CreateTexture(4, 4, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &p, nullptr);
     },
     D3DERR_NOTAVAILABLE},
    {"mipmap generation",
     [](Device9* d) {
         Texture9* p = nullptr;
         return d->CreateTexture(4, 4, 0, D3DUSAGE_AUTOGENMIPMAP, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &p, nullptr);
     },
     D3DERR_NOTAVAILABLE},
};

// Googletest builds a new fixture object for each row, so one refused call is tested apart from
// the others.
class RefusedTest : public NullDeviceTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, ReturnsAnErrorAndLogsOneLinePerDistinctValue) {
    const RefusedCase& c = GetParam();
    // Drops whatever was logged during set-up, so the count below covers only the two calls.
    m_Log.Clear();
    EXPECT_EQ(c.pfnCall(m_pDevice), c.hrExpected);
    // The repeat must fail in the same way but add no second log line, which keeps a program that
    // sets the value every frame from flooding the log.
    EXPECT_EQ(c.pfnCall(m_pDevice), c.hrExpected);
    EXPECT_EQ(m_Log.Lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedTest, ::testing::ValuesIn(kRefused));

TEST_F(DeviceStateTest, ARefusedValueLeavesTheStoredOne) {
    // Flat is not the default shading mode, so the check below also catches a refusal that falls
    // back to the default instead of keeping the stored value.
    ASSERT_EQ(m_pDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_FLAT), D3D_OK);
    EXPECT_EQ(m_pDevice->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_PHONG), D3DERR_NOTAVAILABLE);
    DWORD dw = 0;
    m_pDevice->GetRenderState(D3DRS_SHADEMODE, &dw);
    EXPECT_EQ(dw, static_cast<DWORD>(D3DSHADE_FLAT));
}

TEST_F(DeviceStateTest, DrawsAreCheckedBeforeTheyReachTheBackEnd) {
    // Set before the first draw, so that the missing scene is the only reason left for its
    // refusal.
    m_pDevice->SetFVF(kFvf);
    EXPECT_EQ(DrawTriangle(), D3DERR_INVALIDCALL); // outside a scene
    ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
    // Scenes do not nest: a second BeginScene without an EndScene is an error, and the first scene
    // stays open for the draws below.
    EXPECT_EQ(m_pDevice->BeginScene(), D3DERR_INVALIDCALL);

    VertexBuffer9* pVb = nullptr;
    // Room for exactly three vertices, so the range checks below fail by a single vertex.
    ASSERT_EQ(m_pDevice->CreateVertexBuffer(3 * sizeof(Vertex), 0, kFvf, D3DPOOL_MANAGED, &pVb, nullptr), D3D_OK);
    ASSERT_EQ(m_pDevice->SetStreamSource(0, pVb, 0, sizeof(Vertex)), D3D_OK);
    // One triangle from vertex 0 uses vertices 0 to 2 and just fits. Starting at 1 would need
    // vertex 3, and a strip of two triangles needs four vertices.
    EXPECT_EQ(m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL); // past the end
    EXPECT_EQ(m_pDevice->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3DERR_INVALIDCALL);

    // Indexed draws from memory: every index inside the declared vertex range.
    const Vertex v[4] = {};
    // Four vertices are declared, so 3 is the highest valid index. The second array differs only
    // in its last index, 4, which means that the check has to look at every index and not just the
    // first few.
    const uint16_t aGood[6] = {0, 1, 2, 2, 1, 3};
    const uint16_t aBad[6] = {0, 1, 2, 2, 1, 4};
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, aGood, D3DFMT_INDEX16, v, sizeof(Vertex)),
              D3D_OK);
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, 4, 2, aBad, D3DFMT_INDEX16, v, sizeof(Vertex)),
              D3DERR_INVALIDCALL);
    // The recorded indices are kept as bytes: six 16-bit indices make 12.
    EXPECT_EQ(m_pNull->Draws().back().vIndices.size(), sizeof(aGood));
    // A draw from memory leaves stream 0 unbound, as D3D9 does.
    VertexBuffer9* pStream = nullptr;
    UINT uOffset = 1, uStride = 1;
    ASSERT_EQ(m_pDevice->GetStreamSource(0, &pStream, &uOffset, &uStride), D3D_OK);
    EXPECT_EQ(pStream, nullptr);
    // The same call succeeded earlier; it fails now because the draw from memory took the vertex
    // buffer off stream 0.
    EXPECT_EQ(m_pDevice->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    m_pDevice->EndScene();
    pVb->Release();
}

TEST_F(DeviceStateTest, IndexedDrawsCarryTheBaseVertexIndex) {
    VertexBuffer9* pVb = nullptr;
    IndexBuffer9* pIb = nullptr;
    ASSERT_EQ(m_pDevice->CreateVertexBuffer(8 * sizeof(Vertex), D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &pVb, nullptr),
              D3D_OK);
    ASSERT_EQ(m_pDevice->CreateIndexBuffer(6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &pIb, nullptr),
              D3D_OK);
    m_pDevice->SetFVF(kFvf);
    m_pDevice->SetStreamSource(0, pVb, 0, sizeof(Vertex));
    m_pDevice->SetIndices(pIb);
    m_pDevice->BeginScene();
    // Base vertex 4 with a range of four vertices reaches vertices 4 to 7, the last of the eight
    // in the buffer. With base 5 the range would end at vertex 8, one past the end.
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2), D3D_OK);
    EXPECT_EQ(m_pDevice->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 5, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    m_pDevice->EndScene();
    // Stops the test here if nothing was drawn, since back() on an empty list is undefined.
    ASSERT_FALSE(m_pNull->Draws().empty());
    // Finding 4 and not 5 also shows that the refused draw never reached the record.
    EXPECT_EQ(m_pNull->Draws().back().call.nBaseVertexIndex, 4);
    EXPECT_TRUE(m_pNull->Draws().back().call.bIndexed);
    // Unbinds both buffers first, so that the releases below give up the last references the test
    // knows of.
    m_pDevice->SetIndices(nullptr);
    m_pDevice->SetStreamSource(0, nullptr, 0, 0);
    pIb->Release();
    pVb->Release();
}

// With row vectors the matrix in front is applied first, so the result is scale times translate.
// Its _41 is 1 times 5, which is 5; the other order would give 5 times 2, which is 10.
TEST_F(DeviceStateTest, MultiplyTransformPutsTheNewMatrixInFront) {
    D3DMATRIX scale{}, translate{};
    scale._11 = scale._22 = scale._33 = 2.0f;
    scale._44 = 1.0f;
    translate._11 = translate._22 = translate._33 = translate._44 = 1.0f;
    translate._41 = 5.0f;
    ASSERT_EQ(m_pDevice->SetTransform(D3DTS_WORLD, &translate), D3D_OK);
    ASSERT_EQ(m_pDevice->MultiplyTransform(D3DTS_WORLD, &scale), D3D_OK);
    D3DMATRIX m{};
    m_pDevice->GetTransform(D3DTS_WORLD, &m);
    EXPECT_FLOAT_EQ(m._11, 2.0f);
    EXPECT_FLOAT_EQ(m._41, 5.0f); // scale then translate: the translation is not scaled
}

TEST_F(DeviceStateTest, ShadersTakeAnyWellFormedTokenStream) {
    // vs_1_1, a comment whose payload holds the end token's value, a def, then the end.
    const DWORD aVs[] = {D3DVS_VERSION(1, 1), 0x0002FFFE, D3DSIO_END, 0x12345678, 0x00000051, 0xA00F0000,
                         D3DSIO_END,          0,          0,          0,          D3DSIO_END};
    VertexShader9* pVs = nullptr;
    ASSERT_EQ(m_pDevice->CreateVertexShader(aVs, &pVs), D3D_OK);
    // Without a buffer GetFunction only reports the size, in bytes: 11 tokens of four bytes, 44.
    // Stopping at the first end value, inside the comment, would give 12. The def's first constant
    // holds that value as well, so instruction operands must also be skipped by length.
    UINT uSize = 0;
    ASSERT_EQ(pVs->GetFunction(nullptr, &uSize), D3D_OK);
    EXPECT_EQ(uSize, sizeof(aVs));
    ASSERT_NE(m_pNull->ShaderTokens(pVs->BackendHandle()), nullptr);
    // The back end must get the whole stream too, counted here in tokens rather than bytes.
    EXPECT_EQ(m_pNull->ShaderTokens(pVs->BackendHandle())->size(), std::size(aVs));
    pVs->Release();

    const DWORD aPs30[] = {D3DPS_VERSION(3, 0), D3DSIO_END};
    // Well formed, but its version token marks a vertex shader, so the pixel shader call has to
    // refuse it.
    const DWORD aWrongKind[] = {D3DVS_VERSION(1, 1), D3DSIO_END};
    PixelShader9* pPs = nullptr;
    EXPECT_EQ(m_pDevice->CreatePixelShader(aPs30, &pPs), D3DERR_INVALIDCALL); // above the caps' 2.0
    EXPECT_EQ(m_pDevice->CreatePixelShader(aWrongKind, &pPs), D3DERR_INVALIDCALL);
    const DWORD aPs14[] = {D3DPS_VERSION(1, 4), D3DSIO_END};
    ASSERT_EQ(m_pDevice->CreatePixelShader(aPs14, &pPs), D3D_OK);
    pPs->Release();
}

TEST_F(DeviceStateTest, ShaderCodeInAD3dxBufferIsNeverReadPastTheBuffer) {
    // A file whose comment claims far more tokens than the file holds.
    D3DXBuffer9* pBuffer = nullptr;
    // Eight bytes hold two tokens: the version and a comment header that claims 0x7FFF more, with
    // none left in the buffer.
    ASSERT_EQ(D3DXCreateBuffer(8, &pBuffer), D3D_OK);
    const DWORD aBad[2] = {D3DVS_VERSION(1, 1), 0x7FFFFFFE};
    std::memcpy(pBuffer->GetBufferPointer(), aBad, sizeof(aBad));
    VertexShader9* pVs = nullptr;
    // The call takes a pointer and no length, so the bound must be found from the pointer alone.
    // Trusting the comment's length would read far past the allocation.
    EXPECT_EQ(m_pDevice->CreateVertexShader(static_cast<const DWORD*>(pBuffer->GetBufferPointer()), &pVs),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(pVs, nullptr);
    pBuffer->Release();
    // A file without its end token ends at the buffer's end.
    ASSERT_EQ(D3DXCreateBuffer(6, &pBuffer), D3D_OK);
    EXPECT_EQ(pBuffer->GetBufferSize(), 6u);
    // Only the first six of these eight bytes are copied: the version token and half of the next.
    const DWORD aShort[2] = {D3DVS_VERSION(1, 1), 0};
    std::memcpy(pBuffer->GetBufferPointer(), aShort, 6);
    ASSERT_EQ(m_pDevice->CreateVertexShader(static_cast<const DWORD*>(pBuffer->GetBufferPointer()), &pVs), D3D_OK);
    UINT uSize = 0;
    pVs->GetFunction(nullptr, &uSize);
    // Twelve bytes are three tokens, which fits the six bytes filled up to two whole tokens with
    // an end token added.
    EXPECT_EQ(uSize, 12u);
    pVs->Release();
    pBuffer->Release();
}

TEST_F(DeviceStateTest, DeclarationsBecomeLayoutsAndMalformedOnesAreRefused) {
    // The offsets follow from the sizes: three floats take 12 bytes and the colour 4, so the
    // texture coordinates start at 16.
    const D3DVERTEXELEMENT9 aGood[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                       {0, 12, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_BLENDINDICES, 0},
                                       {0, 16, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
                                       D3DDECL_END()};
    // The two elements do not overlap; what makes this malformed is that position with usage index
    // 0 appears twice.
    const D3DVERTEXELEMENT9 aTwice[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                        {0, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                        D3DDECL_END()};
    VertexDeclaration9* pDecl = nullptr;
    ASSERT_EQ(m_pDevice->CreateVertexDeclaration(aGood, &pDecl), D3D_OK);
    // The layout counts the three real elements, while GetDeclaration below counts the end marker
    // as well and reports four.
    EXPECT_EQ(pDecl->Layout().uCount, 3u);
    EXPECT_EQ(pDecl->Layout().aAttr[2].wOffset, 16);
    UINT uCount = 0;
    pDecl->GetDeclaration(nullptr, &uCount);
    EXPECT_EQ(uCount, 4u);
    ASSERT_EQ(m_pDevice->SetVertexDeclaration(pDecl), D3D_OK);
    // Starts at 1 so that the getter must really write the 0, which says that a declaration and
    // not an FVF is in force.
    DWORD dwFvf = 1;
    m_pDevice->GetFVF(&dwFvf);
    EXPECT_EQ(dwFvf, 0u);
    m_pDevice->SetVertexDeclaration(nullptr);
    pDecl->Release();
    VertexDeclaration9* pBad = nullptr;
    EXPECT_EQ(m_pDevice->CreateVertexDeclaration(aTwice, &pBad), D3DERR_INVALIDCALL);
    EXPECT_EQ(pBad, nullptr);
}

struct FvfCase {
    DWORD dwFvf;
    uint32_t uStride;
    uint32_t uAttributes;
};

TEST(FvfLayout, StridesAndAttributesOfTheFormatsInUse) {
    // Strides are sums of the parts. XYZ, normal, a 2D and a 3D coordinate set give 12 + 12 + 8 +
    // 12 = 44. With XYZB5 the five betas add 20 bytes, and the last one counts as an attribute of
    // its own, the indices, hence 12 + 20 + 12 + 8 = 52 and five attributes. With XYZB1 the only
    // beta is the indices, so there are no weights and the count is three.
    const FvfCase kCases[] = {
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1, 24, 3},
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, 3},
        {D3DFVF_XYZRHW | D3DFVF_TEX1, 24, 2},
        {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1), 44, 4},
        {D3DFVF_XYZB5 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_NORMAL | D3DFVF_TEX1, 52, 5},
        {D3DFVF_XYZB1 | D3DFVF_LASTBETA_UBYTE4 | D3DFVF_TEX1, 24, 3},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR, 20, 3},
    };
    for (const FvfCase& c : kCases) {
        // A new layout for each case, so nothing carries over from the one before.
        GfxVertexLayout layout;
        ASSERT_TRUE(LayoutFromFVF(c.dwFvf, layout)) << std::hex << c.dwFvf;
        EXPECT_EQ(layout.uFvfStride, c.uStride) << std::hex << c.dwFvf;
        EXPECT_EQ(layout.uCount, c.uAttributes) << std::hex << c.dwFvf;
    }
    GfxVertexLayout layout;
    EXPECT_FALSE(LayoutFromFVF(D3DFVF_DIFFUSE, layout)); // no position
    // Refused because the flag turns the last beta into indices, and plain XYZ has no beta.
    EXPECT_FALSE(LayoutFromFVF(D3DFVF_XYZ | D3DFVF_LASTBETA_UBYTE4, layout));
}

TEST_F(DeviceStateTest, ClearFillsTheViewportOfTheTarget) {
    // The left half of the 640 by 480 back buffer, so the clear has an edge inside the image to
    // check.
    D3DVIEWPORT9 vp{0, 0, 320, 480, 0.0f, 1.0f};
    m_pDevice->SetViewport(&vp);
    ASSERT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF336699, 1.0f, 0), D3D_OK);
    Surface9* pBack = nullptr;
    Surface9* pCopy = nullptr;
    ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack), D3D_OK);
    // The pixels are read through a system memory copy, which must match the back buffer in size
    // and format for GetRenderTargetData.
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(640, 480, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &pCopy, nullptr),
              D3D_OK);
    ASSERT_EQ(m_pDevice->GetRenderTargetData(pBack, pCopy), D3D_OK);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(pCopy->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Pitch is in bytes and the pointer steps in 32-bit texels, hence the division by 4. Row 100
    // lies well inside the viewport.
    const uint32_t* pRow = static_cast<const uint32_t*>(lr.pBits) + 100 * lr.Pitch / 4;
    EXPECT_EQ(pRow[10], 0xFF336699u);
    // Column 319 is the last one inside the viewport and 320 the first outside, so an error of one
    // column either way is caught.
    EXPECT_EQ(pRow[319], 0xFF336699u);
    EXPECT_EQ(pRow[320], 0u); // outside the viewport
    pCopy->UnlockRect();
    pCopy->Release();
    pBack->Release();
}

TEST_F(DeviceStateTest, StretchRectCopiesTheBackBufferIntoATargetTexture) {
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204080, 1.0f, 0);
    Texture9* pScene = nullptr;
    // The same size as the back buffer, so the copy needs no scaling and each texel keeps its
    // place.
    ASSERT_EQ(m_pDevice->CreateTexture(640, 480, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pScene,
                                       nullptr),
              D3D_OK);
    Surface9* pSceneSurface = nullptr;
    Surface9* pBack = nullptr;
    pScene->GetSurfaceLevel(0, &pSceneSurface);
    m_pDevice->GetRenderTarget(0, &pBack);
    ASSERT_EQ(m_pDevice->StretchRect(pBack, nullptr, pSceneSurface, nullptr, D3DTEXF_NONE), D3D_OK);
    // Looks straight into the null back end's storage for level 0, with no lock or copy on the
    // device's side that could hide a missing transfer.
    const std::vector<uint8_t>* pBits = m_pNull->ImageBits(pScene->BackendHandle(), 0);
    ASSERT_NE(pBits, nullptr);
    uint32_t uTexel = 0;
    // The texel at column 320 of row 240, with rows packed without padding: (240 * 640 + 320) * 4
    // is byte 615680. The copy through memcpy avoids reading a byte array through a uint32_t
    // pointer.
    std::memcpy(&uTexel, pBits->data() + (240 * 640 + 320) * 4, 4);
    EXPECT_EQ(uTexel, 0xFF204080u);
    // A managed texture is not a StretchRect destination.
    Texture9* pManaged = nullptr;
    Surface9* pManagedSurface = nullptr;
    m_pDevice->CreateTexture(64, 64, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, &pManaged, nullptr);
    pManaged->GetSurfaceLevel(0, &pManagedSurface);
    EXPECT_EQ(m_pDevice->StretchRect(pBack, nullptr, pManagedSurface, nullptr, D3DTEXF_NONE), D3DERR_INVALIDCALL);
    // GetSurfaceLevel and GetRenderTarget each added a reference, so the surfaces are released as
    // well as the textures.
    pManagedSurface->Release();
    pManaged->Release();
    pBack->Release();
    pSceneSurface->Release();
    pScene->Release();
}

} // namespace
