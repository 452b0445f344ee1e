// Off-screen pictures on the null back end: a render-target texture with its own depth surface, the
// device's depth surface described, the read-back into system memory with Direct3D's rows and a read-only
// lock, the projection constants c2..c5, PreLoad, and a 1568 x 1008 JPEG sheet kept at its own size.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "gfx_fixture.h"
#include "image_files.h"
#include "platform/gfx/d3dx9.h"

using namespace plat;

namespace {

// Takes the null device through drawing into pictures other than the back buffer, and through the
// calls that go with it. Targets and depth surfaces are created, bound, cleared and described,
// then the device's own are bound again before the temporary ones are released. A cleared target
// is copied into system memory and read row by row, and shader constants are written and read back
// to show which registers change. The last tests follow one texture preload into the log, and a
// JPEG from disk through the D3DX loader to its locked texels. Two fixtures are used because the
// preload test alone needs a device whose back end records.
class OffscreenTargets : public gfxtest::NullDeviceTest {};

// The device made in SetUp keeps the record of its calls.
class RecordedOffscreenTargets : public gfxtest::NullDeviceTest {
protected:
    // As a member it is constructed with the fixture object, before SetUp creates the device, so
    // the back end is made with recording on. It goes out of force when the fixture object is
    // destroyed.
    ScopedNullRecording m_Recording;
};

TEST_F(OffscreenTargets, ARenderTargetTextureWithItsOwnDepthSurface) {
    Texture9* pTarget = nullptr;
    ASSERT_EQ(
        m_pDevice->CreateTexture(48, 24, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    Surface9* pDepth = nullptr;
    ASSERT_EQ(
        m_pDevice->CreateDepthStencilSurface(48, 24, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &pDepth, nullptr),
        D3D_OK);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(pDepth->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Format, D3DFMT_D24S8);
    EXPECT_EQ(desc.Usage, D3DUSAGE_DEPTHSTENCIL);
    EXPECT_EQ(desc.MultiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_EQ(desc.Width, 48u);
    EXPECT_EQ(desc.Height, 24u);

    // The device's own depth surface describes itself; a set one is the one read back.
    Surface9* pCurrent = nullptr;
    // This call adds a reference, which keeps the device's own depth surface alive while another
    // is bound, so that it can be bound again below. The reference is given up at the end of the
    // test.
    ASSERT_EQ(m_pDevice->GetDepthStencilSurface(&pCurrent), D3D_OK);
    ASSERT_EQ(pCurrent->GetDesc(&desc), D3D_OK);
    EXPECT_EQ(desc.Format, m_pp.AutoDepthStencilFormat);
    EXPECT_EQ(desc.Width, m_pp.BackBufferWidth);
    Surface9* pLevel = nullptr;
    pTarget->GetSurfaceLevel(0, &pLevel);
    ASSERT_EQ(m_pDevice->SetRenderTarget(0, pLevel), D3D_OK);
    ASSERT_EQ(m_pDevice->SetDepthStencilSurface(pDepth), D3D_OK);
    Surface9* pRead = nullptr;
    ASSERT_EQ(m_pDevice->GetDepthStencilSurface(&pRead), D3D_OK);
    EXPECT_EQ(pRead, pDepth);
    // Gives back the reference added by GetDepthStencilSurface; pDepth still holds the one from
    // its creation.
    SafeRelease(pRead);
    EXPECT_EQ(m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF2E2820, 1.0f, 0), D3D_OK);
    // Back to the device's own.
    Surface9* pBack = nullptr;
    m_pDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &pBack);
    // The device's own surfaces are bound again before the temporary ones are released, so the
    // device is left with its usual target and depth.
    EXPECT_EQ(m_pDevice->SetRenderTarget(0, pBack), D3D_OK);
    EXPECT_EQ(m_pDevice->SetDepthStencilSurface(pCurrent), D3D_OK);
    SafeRelease(pBack);
    SafeRelease(pCurrent);
    SafeRelease(pLevel);
    SafeRelease(pDepth);
    SafeRelease(pTarget);
}

TEST_F(OffscreenTargets, TheReadBackKeepsDirect3DsRowsAndLocksReadOnly) {
    Texture9* pTarget = nullptr;
    ASSERT_EQ(
        m_pDevice->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &pTarget, nullptr),
        D3D_OK);
    Surface9* pLevel = nullptr;
    pTarget->GetSurfaceLevel(0, &pLevel);
    m_pDevice->SetRenderTarget(0, pLevel);
    m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF2E2820, 1.0f, 0);
    // The bottom edge is exclusive, so rows 0 and 1 turn red and row 2 keeps the first colour. A
    // picture stored upside down would have its red in rows 14 and 15 instead.
    const D3DRECT rcTop{0, 0, 16, 2};
    m_pDevice->Clear(1, &rcTop, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    Surface9* pCopy = nullptr;
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(16, 16, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &pCopy, nullptr),
              D3D_OK);
    // The copy goes from a render target to a system-memory surface, and both must have the same
    // size and format.
    ASSERT_EQ(m_pDevice->GetRenderTargetData(pLevel, pCopy), D3D_OK);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(pCopy->LockRect(&lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    const auto* pRows = static_cast<const uint8_t*>(lr.pBits);
    uint32_t dwTop = 0;
    uint32_t dwBelow = 0;
    // Rows are stepped by the pitch the lock returned, not by 16 * 4, since Direct3D may make a
    // row longer than its texels.
    std::memcpy(&dwTop, pRows + 1 * lr.Pitch, 4);
    std::memcpy(&dwBelow, pRows + 2 * lr.Pitch, 4);
    // The mask drops the top byte, which carries no colour in X8R8G8B8.
    EXPECT_EQ(dwTop & 0xFFFFFF, 0xFF0000u) << "row 1 is the second row from the top";
    EXPECT_EQ(dwBelow & 0xFFFFFF, 0x2E2820u);
    EXPECT_EQ(pCopy->UnlockRect(), D3D_OK);
    // A plain surface of another size is refused.
    Surface9* pSmall = nullptr;
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(8, 8, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &pSmall, nullptr),
              D3D_OK);
    EXPECT_NE(m_pDevice->GetRenderTargetData(pLevel, pSmall), D3D_OK);
    SafeRelease(pSmall);
    SafeRelease(pCopy);
    SafeRelease(pLevel);
    SafeRelease(pTarget);
}

TEST_F(OffscreenTargets, TheProjectionConstantsKeepTheirFourRegisters) {
    float afBefore[32];
    // Eight registers of four floats, each float with its own value, so an overwritten or moved
    // register can be told apart. Register n starts at float n * 4.
    for (int i = 0; i < 32; ++i) {
        afBefore[i] = float(i) * 0.5f;
    }
    ASSERT_EQ(m_pDevice->SetVertexShaderConstantF(0, afBefore, 8), D3D_OK);
    D3DXMATRIX m;
    D3DXMatrixPerspectiveFovLH(&m, D3DX_PI / 6.0f, 2.0f, 0.1f, 50.0f);
    D3DXMATRIX t;
    D3DXMatrixTranspose(&t, &m);
    m_pNull->ClearLog();
    // The matrix is 16 floats in a row starting at _11, so four registers from c2 cover floats 8
    // to 23 and leave 0 to 7 and 24 to 31 alone.
    ASSERT_EQ(m_pDevice->SetVertexShaderConstantF(2, &t._11, 4), D3D_OK);
    float afAfter[32] = {};
    ASSERT_EQ(m_pDevice->GetVertexShaderConstantF(0, afAfter, 8), D3D_OK);
    EXPECT_EQ(std::memcmp(afAfter, afBefore, 8 * sizeof(float)), 0) << "c0 and c1 stay";
    EXPECT_EQ(std::memcmp(afAfter + 8, &t._11, 16 * sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(afAfter + 24, afBefore + 24, 8 * sizeof(float)), 0) << "c6 and c7 stay";
    // Row 2 of the transposed matrix (c3) holds the projection's second column: the y scale.
    EXPECT_FLOAT_EQ(afAfter[3 * 4 + 1], m._22);
}

TEST_F(RecordedOffscreenTargets, PreLoadIsRecordedWithTheTexture) {
    Texture9* pTexture = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &pTexture, nullptr), D3D_OK);
    // Empties the log after the texture is created, so that what follows comes from PreLoad.
    m_pNull->ClearLog();
    pTexture->PreLoad();
    // Must hold before the loop runs: with no matching entry the loop would check nothing and
    // still pass.
    ASSERT_EQ(m_pNull->CountCalls(GfxCall::PreLoad), 1u);
    for (const NullLogEntry& e : m_pNull->Log()) {
        if (e.eEvent == NullEvent::Call && e.call.eCall == GfxCall::PreLoad) {
            EXPECT_EQ(e.call.a, pTexture->BackendHandle());
        }
    }
    pTexture->Release();
}

TEST_F(OffscreenTargets, ASheetOf1568By1008KeepsItsOwnSize) {
    // A writable array and not a string literal, because mkdtemp puts the real name over the X
    // characters in place.
    char szFolder[] = "/tmp/qelsheet_XXXXXX";
    ASSERT_NE(mkdtemp(szFolder), nullptr);
    const std::string strPath = std::string(szFolder) + "/skill_00.jpg";
    // Two cells of the 7 x 6 sheet of 224 x 168: cell 0 dark, cell 8 (row 1, column 1) bright.
    gfxtest::Picture sheet = gfxtest::Solid(1568, 1008, 0xFF202020);
    for (uint32_t y = 168; y < 336; ++y) {
        for (uint32_t x = 224; x < 448; ++x) {
            sheet.vTexels[y * 1568 + x] = 0xFFE0E0E0;
        }
    }
    const std::vector<uint8_t> vJpeg = gfxtest::MakeJpeg(sheet, 90);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the loader opens it.
    std::ofstream(strPath, std::ios::binary).write(reinterpret_cast<const char*>(vJpeg.data()), vJpeg.size());

    D3DXIMAGE_INFO info{};
    Texture9* p = nullptr;
    // D3DX_DEFAULT_NONPOW2 keeps the file's own size. Plain D3DX_DEFAULT would round each side up
    // to a power of two, 2048 x 1024 here. One mip level is asked for.
    ASSERT_EQ(D3DXCreateTextureFromFileExA(m_pDevice, strPath.c_str(), D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT_NONPOW2, 1, 0,
                                           D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DX_FILTER_LINEAR, D3DX_FILTER_LINEAR, 0,
                                           &info, nullptr, &p),
              D3D_OK);
    EXPECT_EQ(info.Width, 1568u);
    EXPECT_EQ(info.Height, 1008u);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(p->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 1568u);
    EXPECT_EQ(desc.Height, 1008u);
    EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
    EXPECT_EQ(p->GetLevelCount(), 1u);
    D3DLOCKED_RECT lr{};
    ASSERT_EQ(p->LockRect(0, &lr, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Reads through the locked pointer, so it may be called only until UnlockRect.
    auto At = [&](uint32_t x, uint32_t y) {
        uint32_t dw = 0;
        std::memcpy(&dw, static_cast<const uint8_t*>(lr.pBits) + y * lr.Pitch + x * 4, 4);
        return dw;
    };
    // The centres of cells 0 and 8 (JPEG keeps flat areas within a few levels).
    EXPECT_LT(At(112, 84) & 0xFF, 0x30u);
    // Cell 8 starts at (224, 168), and half a cell further is (336, 252). The bounds leave 16
    // levels for JPEG loss: 0x20 must stay below 0x30, and 0xE0 above 0xD0.
    EXPECT_GT(At(336, 252) & 0xFF, 0xD0u);
    // JPEG stores no alpha, so the loader has to fill it in as opaque.
    EXPECT_EQ(At(336, 252) >> 24, 0xFFu);
    p->UnlockRect(0);
    p->Release();
    std::filesystem::remove_all(szFolder);
}

} // namespace
