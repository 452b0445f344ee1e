// The device's life on the null back end: loss and reset (with D3D9's rule that default-pool resources go
// first), reference counts, buffer locks, and the Direct3D object's adapter, format and caps answers.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx_fixture.h"
#include "platform/gfx/gfx_caps.h"

namespace {

using namespace plat;
using gfxtest::NullDeviceTest;

// These tests read the back end's record of uploads and calls.
class DeviceLifeTest : public NullDeviceTest {
protected:
    // gtest makes a new fixture object for each test, so recording is on before SetUp runs and
    // ends when that object is destroyed after TearDown.
    ScopedNullRecording m_Recording;
};

// Walks through the states in order: working, lost, ready to be reset, working again. Only a
// successful Reset leads back to the first state.
TEST_F(DeviceLifeTest, LostDeviceReportsUntilResetSucceeds) {
    ASSERT_EQ(m_pDevice->TestCooperativeLevel(), D3D_OK);
    m_pNull->LoseDevice();
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    // Still lost: a reset cannot succeed yet.
    EXPECT_EQ(m_pDevice->Reset(&m_pp), D3DERR_DEVICELOST);
    // From here TestCooperativeLevel must answer that a reset is needed, which tells the caller
    // that trying one now makes sense.
    m_pNull->AllowReset();
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // A failed reset must leave the device waiting for another try. The two failures are used up
    // by the next two calls, so the third goes through.
    m_pNull->FailNextResets(2, E_OUTOFMEMORY);
    EXPECT_EQ(m_pDevice->Reset(&m_pp), E_OUTOFMEMORY);
    EXPECT_EQ(m_pDevice->Reset(&m_pp), E_OUTOFMEMORY);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_pDevice->Reset(&m_pp), D3D_OK);
    EXPECT_EQ(m_pDevice->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // Reset was called four times. The refusal while lost and the two forced failures are not
    // counted.
    EXPECT_EQ(m_pNull->ResetCount(), 1u);
}

// Two things hold up the reset here, the render target and then a reference to the back buffer.
// They are released one at a time, so each refusal has a single new cause.
TEST_F(DeviceLifeTest, ResetNeedsTheDefaultPoolReleasedAndKeepsManagedResources) {
    Texture9* pTarget = nullptr;
    Texture9* pManaged = nullptr;
    ASSERT_EQ(
        m_pDevice->CreateTexture(64, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pManaged, nullptr), D3D_OK);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(pManaged->LockRect(0, &lr, nullptr, 0), D3D_OK);
    // A recognisable texel, looked for in the back end after the reset.
    static_cast<uint32_t*>(lr.pBits)[0] = 0xCAFEF00D;
    pManaged->UnlockRect(0);
    // Moves the state and the texture binding away from their defaults, so that the checks after
    // the reset can see them go back.
    m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    m_pDevice->SetTexture(0, pManaged);

    m_pNull->LoseDevice();
    m_pNull->AllowReset();
    // Emptied so that the count below covers this one Reset call.
    m_Log.Clear();
    EXPECT_EQ(m_pDevice->Reset(&m_pp), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_Log.CountContaining("Reset refused"), 1u);
    // A counted reference to the back buffer blocks it as well.
    pTarget->Release();
    Surface9* pBack = nullptr;
    m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack);
    EXPECT_EQ(m_pDevice->Reset(&m_pp), D3DERR_INVALIDCALL);
    pBack->Release();

    // The new size differs from the old one, so a viewport or back buffer left over from before
    // the reset cannot pass the checks below.
    m_pp.BackBufferWidth = 800;
    m_pp.BackBufferHeight = 600;
    ASSERT_EQ(m_pDevice->Reset(&m_pp), D3D_OK);
    // Every state is back at its default, the viewport covers the new back buffer.
    DWORD dw = 0;
    m_pDevice->GetRenderState(D3DRS_LIGHTING, &dw);
    EXPECT_EQ(dw, static_cast<DWORD>(TRUE));
    // The pointer starts as a value that is not null, so finding null afterwards proves that
    // GetTexture wrote it. It is never dereferenced.
    BaseTexture9* pBound = reinterpret_cast<BaseTexture9*>(1);
    m_pDevice->GetTexture(0, &pBound);
    EXPECT_EQ(pBound, nullptr);
    D3DVIEWPORT9 vp{};
    m_pDevice->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 800u);
    EXPECT_EQ(vp.Height, 600u);
    ASSERT_EQ(m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack), D3D_OK);
    EXPECT_EQ(pBack->Desc().Width, 800u);
    pBack->Release();
    // The managed texture lived through it.
    const std::vector<uint8_t>* pBits = m_pNull->ImageBits(pManaged->BackendHandle(), 0);
    ASSERT_NE(pBits, nullptr);
    uint32_t u = 0;
    // Copied out because the bits are a vector of bytes, which should not be read through a
    // pointer to a wider type.
    std::memcpy(&u, pBits->data(), 4);
    EXPECT_EQ(u, 0xCAFEF00Du);
    pManaged->Release();
}

// A managed texture's texels live in the back end once uploaded; every lock still sees them as Direct3D 9
// says (a part of it, written, then the whole level read), and a level never written locks as zeros. The
// texture locked again keeps its copy, so one that changes is not read back at every change.
TEST_F(DeviceLifeTest, ManagedTexelsLiveInTheBackEndAndEveryLockSeesThem) {
    Texture9* pTexture = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(8, 4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
    // Level gives the surface without a reference for the caller to release, unlike
    // GetSurfaceLevel, so pLevel must not be used after the texture is gone.
    Surface9* pLevel = pTexture->Level(0);
    EXPECT_TRUE(pLevel->Bits().empty()) << "no copy before the first lock";
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(pTexture->LockRect(0, &lr, nullptr, 0), D3D_OK);
    // Eight texels of four bytes make 32 bytes a row. With no padding the whole level can be
    // walked as one array of 8 * 4 = 32 texels.
    EXPECT_EQ(lr.Pitch, 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[i], 0u) << "a level never written locks as zeros";
        // Every texel holds its own index, so a partial lock or upload that lands in the wrong
        // place shows up as a wrong number.
        static_cast<uint32_t*>(lr.pBits)[i] = 0xFF000000u + uint32_t(i);
    }
    ASSERT_EQ(pTexture->UnlockRect(0), D3D_OK);
    EXPECT_TRUE(pLevel->Bits().empty()) << "the copy goes once the back end holds the texels";
    EXPECT_TRUE(pTexture->Level(1)->Bits().empty()) << "an untouched level keeps none either";

    // A part of the level, written: it starts from the uploaded texels, and only it goes back.
    const RECT rc{2, 1, 4, 3};
    ASSERT_EQ(pTexture->LockRect(0, &lr, &rc, 0), D3D_OK);
    // A partial lock points at the corner of its rectangle. Column 2 of row 1 is texel 1 * 8 + 2 =
    // 10, and the next one is 11.
    EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[0], 0xFF000000u + 10u);
    EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[1], 0xFF000000u + 11u);
    static_cast<uint32_t*>(lr.pBits)[0] = 0x12345678u;
    ASSERT_EQ(pTexture->UnlockRect(0), D3D_OK);
    EXPECT_FALSE(pLevel->Bits().empty()) << "a texture locked again keeps its copy";
    const std::vector<uint8_t>* pBits = m_pNull->ImageBits(pTexture->BackendHandle(), 0);
    ASSERT_NE(pBits, nullptr);
    uint32_t u = 0;
    // Row 1 starts at byte 32 and column 2 lies 8 bytes further on, hence 40. The neighbour at 44
    // was locked but not changed, so it must keep its old value.
    std::memcpy(&u, pBits->data() + 40, 4);
    EXPECT_EQ(u, 0x12345678u);
    std::memcpy(&u, pBits->data() + 44, 4);
    EXPECT_EQ(u, 0xFF000000u + 11u);

    // A second lock while locked is refused, as before.
    ASSERT_EQ(pTexture->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    // The read-only lock is still open, and even a lock with other flags must fail until it is
    // closed.
    EXPECT_EQ(pTexture->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(pTexture->UnlockRect(0), D3D_OK);
    // Through a reset the back end and the copy keep them, and so the lock after it sees them.
    m_pNull->LoseDevice();
    m_pNull->AllowReset();
    ASSERT_EQ(m_pDevice->Reset(&m_pp), D3D_OK);
    ASSERT_EQ(pTexture->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (int i = 0; i < 32; ++i) {
        // All the texels keep their first value except number 10, the one changed through the
        // partial lock.
        EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[i], i == 10 ? 0x12345678u : 0xFF000000u + uint32_t(i)) << i;
    }
    pTexture->UnlockRect(0);
    pTexture->Release();
}

// Only a lock of the whole level makes the back end's texels complete; until then the copy stays, so the
// texels no lock wrote keep reading as zeros.
TEST_F(DeviceLifeTest, ManagedCopyStaysUntilTheWholeLevelWasWritten) {
    Texture9* pTexture = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
    D3DLOCKED_RECT lr{};
    // Covers 4 of the 16 texels, so the level is only partly written after the unlock.
    const RECT rc{0, 0, 2, 2};
    ASSERT_EQ(pTexture->LockRect(0, &lr, &rc, 0), D3D_OK);
    static_cast<uint32_t*>(lr.pBits)[0] = 7u;
    pTexture->UnlockRect(0);
    EXPECT_FALSE(pTexture->Level(0)->Bits().empty());
    ASSERT_EQ(pTexture->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[0], 7u);
    // Texel 15 is the bottom right corner, outside the written rectangle, so no lock has given it
    // a value.
    EXPECT_EQ(static_cast<uint32_t*>(lr.pBits)[15], 0u);
    pTexture->UnlockRect(0);
    // A system-memory texture has no back-end image: its texels stay here.
    Texture9* pSystem = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &pSystem, nullptr), D3D_OK);
    ASSERT_EQ(pSystem->LockRect(0, &lr, nullptr, 0), D3D_OK);
    static_cast<uint32_t*>(lr.pBits)[3] = 9u;
    pSystem->UnlockRect(0);
    ASSERT_FALSE(pSystem->Level(0)->Bits().empty());
    uint32_t u = 0;
    // Texel 3 starts at byte 3 * 4 = 12.
    std::memcpy(&u, pSystem->Level(0)->Bits().data() + 12, 4);
    EXPECT_EQ(u, 9u);
    pSystem->Release();
    pTexture->Release();
}

TEST_F(DeviceLifeTest, ReferenceCountsFollowD3d9) {
    Texture9* pTexture = nullptr;
    // A level count of 0 asks for the full chain: 8, 4, 2 and 1 make four levels, and level 2 is 2
    // texels wide.
    ASSERT_EQ(m_pDevice->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
    EXPECT_EQ(pTexture->GetLevelCount(), 4u);
    Surface9* pLevel = nullptr;
    ASSERT_EQ(pTexture->GetSurfaceLevel(2, &pLevel), D3D_OK);
    EXPECT_EQ(pLevel->Desc().Width, 2u);
    // The level shares the texture's count.
    EXPECT_EQ(pTexture->AddRef(), 3u);
    EXPECT_EQ(pTexture->Release(), 2u);
    EXPECT_EQ(pLevel->Release(), 1u);
    Texture9* pContainer = nullptr;
    // The surface's own reference is gone, but the texture is still held, so pLevel stays usable.
    // GetContainer adds a reference, which is given back below.
    EXPECT_EQ(pLevel->GetContainer(&pContainer), D3D_OK);
    EXPECT_EQ(pContainer, pTexture);
    pContainer->Release();
    // Read just before the last release, so the difference of one belongs to the texture alone.
    const size_t uLive = m_pNull->LiveObjectCount();
    EXPECT_EQ(pTexture->Release(), 0u);
    EXPECT_EQ(m_pNull->LiveObjectCount(), uLive - 1); // its back-end image went with it
    // A resource keeps its device alive.
    VertexBuffer9* pVb = nullptr;
    ASSERT_EQ(m_pDevice->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &pVb, nullptr), D3D_OK);
    Device9* pDevice = m_pDevice;
    // One reference remains, the one the vertex buffer holds on its device.
    EXPECT_EQ(pDevice->Release(), 1u);
    // The fixture's reference has been given up above, so the fixture must no longer hold the
    // pointer.
    m_pDevice = nullptr;
    Device9* pOwner = nullptr;
    // Getting the device from the buffer proves that it is still alive and adds a reference, which
    // has to be released before the buffer.
    ASSERT_EQ(pVb->GetDevice(&pOwner), D3D_OK);
    EXPECT_EQ(pOwner, pDevice);
    pOwner->Release();
    pVb->Release(); // the last reference: the device goes too
}

TEST_F(DeviceLifeTest, BoundObjectsDoNotKeepTheDeviceAlive) {
    // Everything stays bound while the caller lets go of it all; releasing the device then frees the lot
    // (the leak checker of this build would report a cycle).
    Texture9* pTexture = nullptr;
    Texture9* pTarget = nullptr;
    VertexBuffer9* pVb = nullptr;
    VertexShader9* pVs = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
    ASSERT_EQ(
        m_pDevice->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    ASSERT_EQ(m_pDevice->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &pVb, nullptr), D3D_OK);
    // The smallest shader the test needs: a version word and the end word, with no instructions.
    const DWORD aVs[] = {D3DVS_VERSION(1, 1), D3DSIO_END};
    ASSERT_EQ(m_pDevice->CreateVertexShader(aVs, &pVs), D3D_OK);
    Surface9* pTargetSurface = nullptr;
    pTarget->GetSurfaceLevel(0, &pTargetSurface);
    m_pDevice->SetTexture(0, pTexture);
    m_pDevice->SetRenderTarget(0, pTargetSurface);
    m_pDevice->SetStreamSource(0, pVb, 0, 16);
    m_pDevice->SetVertexShader(pVs);
    // The caller's count falls to zero, but the binding still holds the object, so it is not
    // destroyed yet.
    EXPECT_EQ(pTexture->Release(), 0u);
    // Released before the texture because both share one count; otherwise the texture's release
    // below could not return 0.
    pTargetSurface->Release();
    EXPECT_EQ(pTarget->Release(), 0u);
    pVb->Release();
    pVs->Release();
    // Still usable through the device, and revived by a getter.
    BaseTexture9* pBound = nullptr;
    ASSERT_EQ(m_pDevice->GetTexture(0, &pBound), D3D_OK);
    ASSERT_EQ(pBound, pTexture);
    // GetTexture raised the count from 0 to 1 and this brings it back to 0. The binding keeps the
    // texture throughout.
    EXPECT_EQ(pBound->Release(), 0u);
    // Reaching 0 shows that the bound objects hold no counted reference on the device. If they
    // did, device and objects would keep each other alive.
    EXPECT_EQ(m_pDevice->Release(), 0u);
    m_pDevice = nullptr;
}

TEST_F(DeviceLifeTest, BufferLocksCheckRangesAndUploadTheChangedBytes) {
    VertexBuffer9* pVb = nullptr;
    ASSERT_EQ(
        m_pDevice->CreateVertexBuffer(256, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &pVb, nullptr),
        D3D_OK);
    void* p = nullptr;
    // Offset 200 plus 100 bytes ends at 300, beyond the 256 of the buffer. The refused lock must
    // also leave the pointer null.
    EXPECT_EQ(pVb->Lock(200, 100, &p, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(p, nullptr);
    ASSERT_EQ(pVb->Lock(16, 16, &p, D3DLOCK_DISCARD), D3D_OK);
    std::memset(p, 0xAB, 16);
    // Cleared after the lock, so the single event expected below can only come from Unlock.
    m_pNull->ClearLog();
    ASSERT_EQ(pVb->Unlock(), D3D_OK);
    // Each Unlock needs its own Lock; the first call has already closed this one.
    EXPECT_EQ(pVb->Unlock(), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pNull->Log().size(), 1u);
    EXPECT_EQ(m_pNull->Log()[0].eEvent, NullEvent::Upload);
    // A read-only lock hands nothing to the back end.
    ASSERT_EQ(pVb->Lock(0, 0, &p, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<uint8_t*>(p)[16], 0xAB);
    m_pNull->ClearLog();
    pVb->Unlock();
    EXPECT_TRUE(m_pNull->Log().empty());
    D3DVERTEXBUFFER_DESC desc{};
    pVb->GetDesc(&desc);
    EXPECT_EQ(desc.Size, 256u);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    pVb->Release();
    IndexBuffer9* pIb = nullptr;
    // An index buffer takes only the 16-bit and 32-bit index formats, so a colour format is
    // refused. The next call is refused because dynamic usage cannot go with the managed pool.
    EXPECT_EQ(m_pDevice->CreateIndexBuffer(64, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pIb, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pDevice->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC, 0, D3DPOOL_MANAGED, &pVb, nullptr),
              D3DERR_INVALIDCALL);
}

TEST_F(DeviceLifeTest, SceneBracketsAndPresent) {
    // EndScene without a BeginScene is an error, and so is Present between the two.
    EXPECT_EQ(m_pDevice->EndScene(), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pDevice->BeginScene(), D3D_OK);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pDevice->EndScene(), D3D_OK);
    EXPECT_EQ(m_pDevice->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // The Present refused inside the scene must not be counted.
    EXPECT_EQ(m_pNull->PresentCount(), 1u);
    EXPECT_EQ(m_pNull->CountCalls(GfxCall::BeginScene), 1u);
}

// ---- The Direct3D object against fake adapters ----

GfxAdapterInfo FakeAdapter(const char* szDescription, D3DFORMAT eDesktop) {
    GfxAdapterInfo a;
    std::strncpy(a.identifier.Description, szDescription, sizeof(a.identifier.Description) - 1);
    // The desktop mode has its own format, separate from the mode list below. Windowed checks go
    // by this format, full-screen checks by the list.
    a.desktop = D3DDISPLAYMODE{1280, 1024, 75, eDesktop};
    // Three modes are 32-bit and one is 16-bit. Two of them differ only in refresh rate, so a mode
    // has to be identified by its index within a format.
    a.vModes = {{640, 480, 60, D3DFMT_X8R8G8B8},
                {1024, 768, 60, D3DFMT_X8R8G8B8},
                {1024, 768, 85, D3DFMT_X8R8G8B8},
                {800, 600, 60, D3DFMT_R5G6B5}};
    // Only the hardware device type is listed, so asking this adapter for a reference or software
    // device must fail.
    a.vDeviceTypes.push_back(GfxDeviceTypeInfo{D3DDEVTYPE_HAL, DefaultCapsFacts()});
    return a;
}

// Sets up two adapters that differ on purpose: the first has the default abilities, the second
// fewer, plus a reference device. A test can then ask both the same question and expect different
// answers.
class Direct3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectGfxBackend(GfxBackendKind::Null);
        GfxAdapterInfo second = FakeAdapter("Radeon 9800 Pro", D3DFMT_R5G6B5);
        // f refers to an element inside vDeviceTypes. The push_back further down may move the
        // elements, so every change through f has to come before it.
        GfxCapsFacts& f = second.vDeviceTypes[0].facts;
        f.bHwTransformAndLight = false;
        f.uMaxVertexBlendMatrices = 0;
        f.dwPixelShaderVersion = D3DPS_VERSION(1, 4);
        f.vTextureFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8};
        f.vDepthFormats = {D3DFMT_D16};
        f.vMultiSample = {{D3DMULTISAMPLE_4_SAMPLES, 3}};
        GfxCapsFacts ref = DefaultCapsFacts();
        second.vDeviceTypes.push_back(GfxDeviceTypeInfo{D3DDEVTYPE_REF, ref});
        // The adapters are put in place before Direct3DCreate9, so the object starts out with
        // them. Their order here sets the adapter numbers, 0 and 1.
        SetNullAdapters({FakeAdapter("NVIDIA GeForce FX 5200", D3DFMT_X8R8G8B8), second});
        m_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
        ASSERT_NE(m_pD3D, nullptr);
    }
    // The fake adapters are global to the back end. Without the reset, a later test that expects
    // the default adapter would find these.
    void TearDown() override {
        SafeRelease(m_pD3D);
        ResetNullAdapters();
    }
    Direct3D9* m_pD3D = nullptr;
};

TEST_F(Direct3DTest, AdaptersModesAndIdentifiers) {
    ASSERT_EQ(m_pD3D->GetAdapterCount(), 2u);
    D3DADAPTER_IDENTIFIER9 id{};
    ASSERT_EQ(m_pD3D->GetAdapterIdentifier(1, 0, &id), D3D_OK);
    EXPECT_STREQ(id.Description, "Radeon 9800 Pro");
    // Two adapters have the numbers 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(m_pD3D->GetAdapterIdentifier(2, 0, &id), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_pD3D->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 3u);
    EXPECT_EQ(m_pD3D->GetAdapterModeCount(0, D3DFMT_R5G6B5), 1u);
    EXPECT_EQ(m_pD3D->GetAdapterModeCount(0, D3DFMT_A2R10G10B10), 0u);
    D3DDISPLAYMODE m{};
    // The index counts only modes of the requested format. Number 2 is the third 32-bit mode, 1024
    // by 768 at 85 Hz, and number 3 is past the end.
    ASSERT_EQ(m_pD3D->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 2, &m), D3D_OK);
    EXPECT_EQ(m.RefreshRate, 85u);
    EXPECT_EQ(m_pD3D->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 3, &m), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pD3D->GetAdapterDisplayMode(1, &m), D3D_OK);
    EXPECT_EQ(m.Format, D3DFMT_R5G6B5);
}

// Does not use the fixture, because it needs the back end's own adapter and not the fake ones.
TEST(NullAdapter, DefaultDescriptionIsFixed) {
    SelectGfxBackend(GfxBackendKind::Null);
    Direct3D9* pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(pD3D, nullptr);
    D3DADAPTER_IDENTIFIER9 id{};
    ASSERT_EQ(pD3D->GetAdapterIdentifier(0, 0, &id), D3D_OK);
    EXPECT_STREQ(id.Description, "QEL Null Device");
    pD3D->Release();
    EXPECT_FALSE(SelectGfxBackend(GfxBackendKind::OpenGL)); // not built yet
    // A refused selection must leave the earlier choice in force.
    EXPECT_EQ(SelectedGfxBackend(), GfxBackendKind::Null);
}

struct DeviceTypeCase {
    UINT uAdapter;
    D3DDEVTYPE eType;
    D3DFORMAT eAdapter;
    D3DFORMAT eBack;
    BOOL bWindowed;
    HRESULT hr;
};

// Windowed rows need the adapter format to match the desktop; full-screen rows need a mode of that
// format. The back buffer may add alpha to the display format, as A8R8G8B8 does on X8R8G8B8, but
// R5G6B5 on a 32-bit display is refused. The device type must also be in the adapter's own list.
TEST_F(Direct3DTest, CheckDeviceTypeMatchesDisplayAndBackBufferFormats) {
    const DeviceTypeCase kCases[] = {
        {0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE, D3D_OK},
        {0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, FALSE, D3D_OK},
        {0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, FALSE, D3D_OK},             // has 565 modes
        {0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, TRUE, D3DERR_NOTAVAILABLE}, // desktop is 32-bit
        {0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, FALSE, D3DERR_NOTAVAILABLE},
        {0, D3DDEVTYPE_HAL, D3DFMT_X1R5G5B5, D3DFMT_X1R5G5B5, FALSE, D3DERR_NOTAVAILABLE}, // no such modes
        {0, D3DDEVTYPE_REF, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE, D3DERR_NOTAVAILABLE},
        {0, D3DDEVTYPE_SW, D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, TRUE, D3DERR_NOTAVAILABLE},
        {1, D3DDEVTYPE_REF, D3DFMT_R5G6B5, D3DFMT_R5G6B5, TRUE, D3D_OK},
        {0, D3DDEVTYPE_HAL, D3DFMT_A2R10G10B10, D3DFMT_A2R10G10B10, TRUE, D3DERR_NOTAVAILABLE},
    };
    for (const DeviceTypeCase& c : kCases) {
        EXPECT_EQ(m_pD3D->CheckDeviceType(c.uAdapter, c.eType, c.eAdapter, c.eBack, c.bWindowed), c.hr)
            << c.uAdapter << " " << c.eType << " " << c.eAdapter << " " << c.eBack << " " << c.bWindowed;
    }
}

struct FormatCase {
    UINT uAdapter;
    DWORD dwUsage;
    D3DRESOURCETYPE eType;
    D3DFORMAT eFormat;
    HRESULT hr;
};

// Support depends on the use as well as the format: A4R4G4B4 works as a texture but not as a
// render target. Adapter 1 lists only two texture formats and D16 for depth, so it refuses DXT1
// and D24S8, which adapter 0 accepts.
TEST_F(Direct3DTest, CheckDeviceFormatAnswersFromTheCapsTable) {
    const FormatCase kCases[] = {
        {0, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1, D3D_OK},
        {0, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT3, D3D_OK},
        {0, 0, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4, D3D_OK},
        {1, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT1, D3DERR_NOTAVAILABLE},
        {0, 0, D3DRTYPE_TEXTURE, D3DFMT_R8G8B8, D3DERR_NOTAVAILABLE},
        {0, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3D_OK},
        {0, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D32, D3DERR_NOTAVAILABLE},
        {1, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8, D3DERR_NOTAVAILABLE},
        {0, D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_X8R8G8B8, D3D_OK},
        {0, D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_A4R4G4B4, D3DERR_NOTAVAILABLE},
        {0, 0, D3DRTYPE_CUBETEXTURE, D3DFMT_A8R8G8B8, D3DERR_NOTAVAILABLE},
    };
    for (const FormatCase& c : kCases) {
        // Each adapter is asked about its own desktop format, so a refusal comes from the resource
        // format and not from the display.
        const D3DFORMAT eDisplay = c.uAdapter == 0 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
        EXPECT_EQ(m_pD3D->CheckDeviceFormat(c.uAdapter, D3DDEVTYPE_HAL, eDisplay, c.dwUsage, c.eType, c.eFormat), c.hr)
            << c.uAdapter << " usage " << c.dwUsage << " format " << c.eFormat;
    }
    EXPECT_EQ(m_pD3D->CheckDepthStencilMatch(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_D24S8),
              D3D_OK);
    EXPECT_EQ(m_pD3D->CheckDepthStencilMatch(1, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DFMT_R5G6B5, D3DFMT_D24S8),
              D3DERR_NOTAVAILABLE);
}

TEST_F(Direct3DTest, MultisampleTypesReportTheirQualityCounts) {
    DWORD dwQuality = 0;
    EXPECT_EQ(m_pD3D->CheckDeviceMultiSampleType(1, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, TRUE, D3DMULTISAMPLE_4_SAMPLES,
                                                 &dwQuality),
              D3D_OK);
    // The count comes straight from the 3 paired with four samples in SetUp. Two samples are not
    // listed there and so are refused.
    EXPECT_EQ(dwQuality, 3u);
    EXPECT_EQ(m_pD3D->CheckDeviceMultiSampleType(1, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, TRUE, D3DMULTISAMPLE_2_SAMPLES,
                                                 &dwQuality),
              D3DERR_NOTAVAILABLE);
    // No multisampling needs no entry in the list and has exactly one quality level.
    EXPECT_EQ(m_pD3D->CheckDeviceMultiSampleType(1, D3DDEVTYPE_HAL, D3DFMT_D16, TRUE, D3DMULTISAMPLE_NONE, &dwQuality),
              D3D_OK);
    EXPECT_EQ(dwQuality, 1u);
    // Four samples are listed, but D24S8 is not a depth format of this adapter, so the format
    // decides. The quality pointer may be null.
    EXPECT_EQ(
        m_pD3D->CheckDeviceMultiSampleType(1, D3DDEVTYPE_HAL, D3DFMT_D24S8, TRUE, D3DMULTISAMPLE_4_SAMPLES, nullptr),
        D3DERR_NOTAVAILABLE);
}

TEST_F(Direct3DTest, CapsFollowTheFacts) {
    D3DCAPS9 caps{};
    ASSERT_EQ(m_pD3D->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_NE(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
    EXPECT_EQ(caps.MaxVertexBlendMatrices, 4u);
    EXPECT_EQ(caps.VertexShaderVersion, D3DVS_VERSION(2, 0));
    EXPECT_EQ(caps.MaxTextureWidth, 4096u);
    EXPECT_EQ(caps.MaxAnisotropy, 16u);
    EXPECT_NE(caps.TextureFilterCaps & D3DPTFILTERCAPS_MINFANISOTROPIC, 0u);
    EXPECT_EQ(caps.PrimitiveMiscCaps & D3DPMISCCAPS_NULLREFERENCE, 0u);
    // The same structure is filled again, so the checks from here on describe adapter 1.
    ASSERT_EQ(m_pD3D->GetDeviceCaps(1, D3DDEVTYPE_HAL, &caps), D3D_OK);
    EXPECT_EQ(caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0u);
    EXPECT_EQ(caps.PixelShaderVersion, D3DPS_VERSION(1, 4));
    // Only adapter 1 was given a reference device.
    EXPECT_EQ(m_pD3D->GetDeviceCaps(0, D3DDEVTYPE_REF, &caps), D3DERR_NOTAVAILABLE);
}

TEST_F(Direct3DTest, CreateDeviceChecksBehaviourAndParameters) {
    D3DPRESENT_PARAMETERS pp = gfxtest::WindowedParameters(800, 600);
    pp.BackBufferFormat = D3DFMT_UNKNOWN; // windowed: the desktop's
    // D16 is the only depth format adapter 1 has, so the depth buffer cannot be what makes the
    // first calls fail.
    pp.AutoDepthStencilFormat = D3DFMT_D16;
    Device9* pDevice = nullptr;
    // Adapter 1 has no hardware transform and lighting.
    EXPECT_EQ(m_pD3D->CreateDevice(1, D3DDEVTYPE_HAL, nullptr, D3DCREATE_MIXED_VERTEXPROCESSING, &pp, &pDevice),
              D3DERR_INVALIDCALL);
    // The flags must name a way of processing vertices; 0 names none.
    EXPECT_EQ(m_pD3D->CreateDevice(1, D3DDEVTYPE_HAL, nullptr, 0, &pp, &pDevice), D3DERR_INVALIDCALL);
    ASSERT_EQ(m_pD3D->CreateDevice(1, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &pDevice),
              D3D_OK);
    // CreateDevice writes the format it chose back into the caller's parameters. Here that is the
    // 16-bit format of adapter 1's desktop.
    EXPECT_EQ(pp.BackBufferFormat, D3DFMT_R5G6B5);
    D3DDEVICE_CREATION_PARAMETERS params{};
    pDevice->GetCreationParameters(&params);
    EXPECT_EQ(params.AdapterOrdinal, 1u);
    EXPECT_EQ(params.BehaviorFlags, static_cast<DWORD>(D3DCREATE_SOFTWARE_VERTEXPROCESSING));
    Direct3D9* pOwner = nullptr;
    ASSERT_EQ(pDevice->GetDirect3D(&pOwner), D3D_OK);
    EXPECT_EQ(pOwner, m_pD3D);
    // GetDirect3D adds a reference for the caller, so it has to be given back.
    pOwner->Release();
    pDevice->Release();
    // A depth format the device lacks.
    pp.AutoDepthStencilFormat = D3DFMT_D24S8;
    // pp now holds the format filled in by the successful call, and the flags are the same as
    // there. The depth format is the one thing that has changed, so it must be the cause of the
    // refusal.
    EXPECT_EQ(m_pD3D->CreateDevice(1, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &pDevice),
              D3DERR_NOTAVAILABLE);
}

} // namespace
