// The preview slots on the null back end: target sizes and re-creation, the idle rule, a failed target,
// device loss, and what the per-frame pass changes and gives back.
#include <algorithm>
#include <cstring>

#include "trade/preview_slot_fixture.h"

using namespace plat;
using previewtest::PreviewSlotTest;

namespace {

// A panel size as the interface passes it, and the target size in whole pixels that must come out
// of it.
struct SizeCase {
    float fWidth;
    float fHeight;
    uint32_t uTargetWidth;
    uint32_t uTargetHeight;
};

// Joins the slot fixture with the size table, so that each row runs as a test of its own with
// fresh slots.
class PreviewTargetSize : public PreviewSlotTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(PreviewTargetSize, TheTargetHasThePanelsPixelSizeAndAtLeastSixteen) {
    const SizeCase& c = GetParam();
    Fill(PreviewSlotId::InspectSlot);
    // Drawing comes first because it tells the slot which size is wanted; the target itself is
    // made later, in RenderPreviewTargets.
    DrawInspectPreview(5.0f, 6.0f, c.fWidth, c.fHeight);
    RenderPreviewTargets();
    const PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::InspectSlot);
    ASSERT_NE(rSlot.m_pTarget, nullptr) << Log();
    EXPECT_EQ(rSlot.m_nTargetWidth, c.uTargetWidth);
    EXPECT_EQ(rSlot.m_nTargetHeight, c.uTargetHeight);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(rSlot.m_pTarget->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, c.uTargetWidth);
    EXPECT_EQ(desc.Height, c.uTargetHeight);
    EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
    EXPECT_EQ(desc.Usage, D3DUSAGE_RENDERTARGET);
    EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
    EXPECT_EQ(rSlot.m_pTarget->GetLevelCount(), 1u);

    // The depth surface takes the size and the format of the device's own depth buffer.
    IDirect3DSurface9* pDeviceDepth = nullptr;
    // GetDepthStencilSurface adds a reference, so the surface is released as soon as its
    // description is copied. The format is compared with the device's own and not with a constant,
    // so the test holds for whatever depth format the device was given.
    ASSERT_EQ(m_pRender->m_pDevice->GetDepthStencilSurface(&pDeviceDepth), D3D_OK);
    D3DSURFACE_DESC deviceDepth{};
    pDeviceDepth->GetDesc(&deviceDepth);
    pDeviceDepth->Release();
    ASSERT_NE(rSlot.m_pDepthSurface, nullptr);
    D3DSURFACE_DESC depth{};
    rSlot.m_pDepthSurface->GetDesc(&depth);
    EXPECT_EQ(depth.Width, c.uTargetWidth);
    EXPECT_EQ(depth.Height, c.uTargetHeight);
    EXPECT_EQ(depth.Format, deviceDepth.Format);
    // Direct3D 9 wants the colour and the depth surface to have the same multisample type, and a
    // render-target texture has none.
    EXPECT_EQ(depth.MultiSampleType, D3DMULTISAMPLE_NONE);
}

// The rows show the rule: fractions are cut, not rounded (120.7 gives 120), and each side is
// raised to 16 by itself. 10 x 8 becomes 16 x 16, 16 x 300 stays as it is, and a negative or zero
// side also ends at 16.
INSTANTIATE_TEST_SUITE_P(Sizes, PreviewTargetSize,
                         testing::Values(SizeCase{10.0f, 8.0f, 16, 16}, SizeCase{120.7f, 200.2f, 120, 200},
                                         SizeCase{16.0f, 300.0f, 16, 300}, SizeCase{-4.0f, 0.0f, 16, 16}));

TEST_F(PreviewSlotTest, ASmallPanelStretchesItsSixteenPixelTargetOpaque) {
    Fill(PreviewSlotId::DropListSlot);
    DrawDropListPreview(100.0f, 50.0f, 10.0f, 8.0f);
    RenderPreviewTargets();
    const PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::DropListSlot);
    ASSERT_EQ(rSlot.m_nTargetWidth, 16u);
    Backend()->ClearLog();
    // The draw before the pass had no image to show and served to ask for the target. This second
    // one puts the finished image on the panel, and the log was cleared in between so that it
    // stands alone.
    DrawDropListPreview(100.0f, 50.0f, 10.0f, 8.0f);
    ASSERT_EQ(Draws().size(), 1u);
    const NullDrawRecord& rDraw = Draws()[0];
    EXPECT_EQ(rDraw.aTexture[0], HandleOf(rSlot.m_pTarget));
    float fMinX = 1e9f, fMaxX = -1e9f, fMinY = 1e9f, fMaxY = -1e9f;
    for (const ScreenVertex& v : qeltest::DrawVertices(rDraw)) {
        fMinX = std::min(fMinX, v.x);
        fMaxX = std::max(fMaxX, v.x);
        fMinY = std::min(fMinY, v.y);
        fMaxY = std::max(fMaxY, v.y);
    }
    // The sprite covers the panel (within the half-pixel offset of screen quads).
    EXPECT_NEAR(fMaxX - fMinX, 10.0f, 0.01f);
    // The size must be exact even though the texture is 16 x 16; the position may be off by the
    // half pixel that screen quads are shifted by, hence the wider 0.6 below.
    EXPECT_NEAR(fMaxY - fMinY, 8.0f, 0.01f);
    EXPECT_NEAR(fMinX, 100.0f, 0.6f);
    EXPECT_NEAR(fMinY, 50.0f, 0.6f);
}

TEST_F(PreviewSlotTest, AResizedPanelGetsANewTargetAfterTheOldIsReleased) {
    Fill(PreviewSlotId::InspectSlot);
    DrawInspectPreview(0.0f, 0.0f, 40.0f, 30.0f);
    RenderPreviewTargets();
    const PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::InspectSlot);
    // The handle is kept as a plain number because the texture behind the pointer is released
    // during the resize, while the log can still be searched for the number.
    const GfxHandle hOld = HandleOf(rSlot.m_pTarget);
    ASSERT_NE(hOld, 0u);
    Backend()->ClearLog();
    RenderPreviewTargets();
    for (const NullLogEntry& e : Backend()->Log()) {
        EXPECT_NE(e.eEvent, NullEvent::Create) << "the same size keeps its target";
    }
    // The log is cleared after this draw, so the entries searched below come from the render pass
    // alone. The width grows from 40 to 50 and the height stays, so a change of one side is enough
    // for a new target.
    DrawInspectPreview(0.0f, 0.0f, 50.0f, 30.0f);
    Backend()->ClearLog();
    RenderPreviewTargets();
    EXPECT_EQ(rSlot.m_nTargetWidth, 50u);
    const GfxHandle hNew = HandleOf(rSlot.m_pTarget);
    // -1 means that the event was not found. The search notes where the old handle is destroyed
    // and where the new one is first created.
    int nDestroyAt = -1;
    int nCreateAt = -1;
    const std::vector<NullLogEntry>& vLog = Backend()->Log();
    for (int i = 0; i < int(vLog.size()); ++i) {
        if (vLog[i].eEvent == NullEvent::Destroy && vLog[i].dwValue == hOld) {
            nDestroyAt = i;
        }
        if (vLog[i].eEvent == NullEvent::Create && vLog[i].dwValue == hNew && nCreateAt < 0) {
            nCreateAt = i;
        }
    }
    // Needed before the order is compared: a missing Destroy would leave -1, which is smaller than
    // any index and would pass as "released first". With the right order the old and the new
    // target do not take up memory at the same time.
    ASSERT_GE(nDestroyAt, 0) << "the old target is gone";
    ASSERT_GE(nCreateAt, 0);
    EXPECT_LT(nDestroyAt, nCreateAt);
}

// A rendered slot clears its target once, so the number of Clear events tells how many slots the
// pass rendered.
size_t CountClears(NullBackend* pBackend) {
    size_t n = 0;
    for (const NullLogEntry& e : pBackend->Log()) {
        n += e.eEvent == NullEvent::Clear ? 1 : 0;
    }
    return n;
}

// The clock at the draw, the clock at the render pass, and whether the pass should still render
// the slot.
struct IdleCase {
    uint32_t dwDrawnAt;
    uint32_t dwRenderAt;
    bool bRenders;
};

class PreviewIdle : public PreviewSlotTest, public testing::WithParamInterface<IdleCase> {};

TEST_P(PreviewIdle, ASlotRendersForHalfASecondAfterItsLastDraw) {
    const IdleCase& c = GetParam();
    Fill(PreviewSlotId::DropListSlot);
    SetNow(c.dwDrawnAt);
    DrawDropListPreview(0.0f, 0.0f, 32.0f, 32.0f);
    SetNow(c.dwRenderAt);
    // Cleared after the draw and right before the pass, so that the count covers this pass alone.
    Backend()->ClearLog();
    RenderPreviewTargets();
    EXPECT_EQ(CountClears(Backend()), c.bRenders ? 1u : 0u);
    EXPECT_NE(GetPreviewSlot(PreviewSlotId::DropListSlot).m_pModel, nullptr) << "an idle slot keeps its model";
}

// 500 ms after the draw still renders and 501 ms does not, from an even as from an odd start. The
// rows with equal times matter because the stored time can lie 1 ms ahead of the clock, as 12001
// for 12000 in the mercenary test. A clock that went back, 19000 after 20000, renders nothing.
INSTANTIATE_TEST_SUITE_P(Times, PreviewIdle,
                         testing::Values(IdleCase{20000, 20000, true}, IdleCase{20001, 20001, true},
                                         IdleCase{20000, 20500, true}, IdleCase{20000, 20501, false},
                                         IdleCase{20001, 20502, false}, IdleCase{20000, 19000, false}));

TEST_F(PreviewSlotTest, AnEmptyOrNeverDrawnSlotIsNotRendered) {
    // Two halves of one rule: the shop slot is drawn but holds no model, the inspect slot holds a
    // model but was never drawn. Neither may cost a target.
    DrawShopPreview(0.0f, 0.0f, 64.0f, 64.0f);
    Fill(PreviewSlotId::InspectSlot);
    RenderPreviewTargets();
    EXPECT_EQ(CountClears(Backend()), 0u);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::ShopSlot).m_pTarget, nullptr);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::InspectSlot).m_pTarget, nullptr);
}

TEST_F(PreviewSlotTest, AFailedTargetLogsOnceAndTheSlotStaysOff) {
    Fill(PreviewSlotId::InspectSlot);
    // Wider than any texture the device makes.
    DrawInspectPreview(0.0f, 0.0f, 9000.0f, 20.0f);
    RenderPreviewTargets();
    // The line names the size asked for, 9000x20, which shows that the width is not quietly cut
    // down to what the device can make.
    EXPECT_EQ(CountInLog("ShopPreview off: render target 9000x20 failed 8876086C\r\n"), 1u) << Log();
    const PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::InspectSlot);
    EXPECT_TRUE(rSlot.m_bTargetFailed);
    EXPECT_EQ(rSlot.m_pTarget, nullptr);
    EXPECT_EQ(rSlot.m_pDepthSurface, nullptr);
    // The recorded size goes back to 0 along with the pointers, so a failed slot does not claim a
    // size it has no target for.
    EXPECT_EQ(rSlot.m_nTargetWidth, 0u);

    // Asked again at a size that would work: still off, no second line, nothing drawn.
    Backend()->ClearLog();
    DrawInspectPreview(0.0f, 0.0f, 64.0f, 64.0f);
    RenderPreviewTargets();
    DrawInspectPreview(0.0f, 0.0f, 64.0f, 64.0f);
    // The count is still 1 after a second pass: the failed flag stops the attempt itself, so the
    // log does not gain a line with every frame.
    EXPECT_EQ(CountInLog("ShopPreview off"), 1u);
    EXPECT_EQ(CountClears(Backend()), 0u);
    EXPECT_TRUE(Draws().empty());
    // A lost device does not switch it back on.
    ReleasePreviewTargets();
    EXPECT_TRUE(GetPreviewSlot(PreviewSlotId::InspectSlot).m_bTargetFailed);
}

TEST_F(PreviewSlotTest, ALostDeviceReleasesEveryModelTargetAndKey) {
    for (int32_t n = 0; n < kPreviewSlotCount; ++n) {
        Fill(static_cast<PreviewSlotId>(n));
        // A different value above zero for each slot, so that the 0 expected after the loss can
        // come from the reset alone.
        g_aPreviewSlots[n].m_nItem = 7703 + n;
        DrawPreviewSlot(static_cast<PreviewSlotId>(n), 0.0f, 0.0f, 40.0f, 40.0f);
    }
    RenderPreviewTargets();
    // The readback surface is made by the fit and not by the render pass, so one slot is fitted
    // here; without it the null check for m_pReadback below would prove nothing.
    FitPreviewToImage(PreviewSlotId::DropListSlot, 5.0f);
    ASSERT_NE(GetPreviewSlot(PreviewSlotId::DropListSlot).m_pReadback, nullptr);
    // The three keys are filled with nonzero patterns first, so that comparing them with zeros
    // later shows they were really cleared.
    std::memset(g_aShownModelKey, 0x4C, kModelKeySize);
    std::memset(g_aPendingModelKey, 0x11, kModelKeySize);
    std::memset(g_aFailedModelKey, 0xFF, kModelKeySize);
    const size_t uLiveBefore = Backend()->LiveObjectCount();

    // The loss is started through the render device and not by calling the preview functions, so
    // this also checks that the previews are tied into it. Direct3D 9 cannot reset a device while
    // resources in the default pool, such as these targets, are alive.
    ASSERT_EQ(m_pRender->InvalidateDeviceObjects(), D3D_OK);
    for (const PreviewSlot& rSlot : g_aPreviewSlots) {
        EXPECT_EQ(rSlot.m_pModel, nullptr);
        EXPECT_EQ(rSlot.m_pTarget, nullptr);
        EXPECT_EQ(rSlot.m_pTargetSurface, nullptr);
        EXPECT_EQ(rSlot.m_pDepthSurface, nullptr);
        EXPECT_EQ(rSlot.m_pReadback, nullptr);
        EXPECT_EQ(rSlot.m_nTargetWidth, 0u);
        EXPECT_EQ(rSlot.m_nItem, 0);
    }
    // Null pointers alone would also be seen if the objects were dropped without a release; the
    // lower count of live objects shows that some were really freed.
    EXPECT_LT(Backend()->LiveObjectCount(), uLiveBefore);
    const uint8_t aZero[kModelKeySize] = {};
    EXPECT_EQ(std::memcmp(g_aShownModelKey, aZero, kModelKeySize), 0);
    EXPECT_EQ(std::memcmp(g_aPendingModelKey, aZero, kModelKeySize), 0);
    EXPECT_EQ(std::memcmp(g_aFailedModelKey, aZero, kModelKeySize), 0);
}

TEST_F(PreviewSlotTest, DestroyingTheFieldEmptiesTheSlotsButKeepsAnOffSlotOff) {
    Fill(PreviewSlotId::ShopSlot);
    Fill(PreviewSlotId::MercenarySlot);
    Fill(PreviewSlotId::DropListNextSlot);
    // Set by hand in a slot without a model, so the flag can be checked without making a target
    // fail first. It must survive DestroyPreviews while the models and targets go.
    GetPreviewSlot(PreviewSlotId::InspectSlot).m_bTargetFailed = true;
    DrawPreviewSlot(PreviewSlotId::DropListNextSlot, 0.0f, 0.0f, 20.0f, 20.0f);
    RenderPreviewTargets();
    DestroyPreviews();
    for (const PreviewSlot& rSlot : g_aPreviewSlots) {
        EXPECT_EQ(rSlot.m_pModel, nullptr);
        EXPECT_EQ(rSlot.m_pTarget, nullptr);
    }
    EXPECT_TRUE(GetPreviewSlot(PreviewSlotId::InspectSlot).m_bTargetFailed);
}

TEST_F(PreviewSlotTest, TheShopPanelShowsTheMercenaryWhileItHoldsAModel) {
    Fill(PreviewSlotId::ShopSlot);
    DrawShopPreview(1.0f, 2.0f, 30.0f, 40.0f);
    EXPECT_FLOAT_EQ(GetPreviewSlot(PreviewSlotId::ShopSlot).m_fDrawY, 2.0f);
    // 0 is the value of a slot that was never drawn: without a mercenary model the call went to
    // the shop slot alone.
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::MercenarySlot).m_dwLastDraw, 0u);
    Fill(PreviewSlotId::MercenarySlot);
    SetNow(12000);
    DrawShopPreview(3.0f, 4.0f, 50.0f, 60.0f);
    const PreviewSlot& rMercenary = GetPreviewSlot(PreviewSlotId::MercenarySlot);
    // The clock says 12000 and the slot holds 12001, so code that compares draw times must not
    // expect the plain clock value.
    EXPECT_EQ(rMercenary.m_dwLastDraw, 12001u);
    EXPECT_EQ(rMercenary.m_nWantedWidth, 50);
    EXPECT_EQ(GetPreviewSlot(PreviewSlotId::ShopSlot).m_nWantedWidth, 30) << "the shop slot is not drawn";
}

TEST_F(PreviewSlotTest, APreloadingSlotDrawsNothingNotEvenAStaleImage) {
    Fill(PreviewSlotId::InspectSlot);
    DrawInspectPreview(0.0f, 0.0f, 32.0f, 32.0f);
    RenderPreviewTargets();
    // The flag is raised after a pass has already filled the target, so there is an old image that
    // could be drawn by mistake.
    GetPreviewSlot(PreviewSlotId::InspectSlot).m_bTexturesPending = true;
    Backend()->ClearLog();
    DrawInspectPreview(0.0f, 0.0f, 32.0f, 32.0f);
    EXPECT_TRUE(Draws().empty());
}

// Fills the matrix with sixteen different values in row order, for a base of 1 the numbers 1 to
// 16. A swapped, transposed or partly restored matrix is then noticed, and whole numbers this
// small are exact in a float, so memcmp can compare them.
D3DXMATRIX MakeMatrix(float fBase) {
    D3DXMATRIX m;
    float* p = &m._11;
    for (int i = 0; i < 16; ++i) {
        p[i] = fBase + float(i);
    }
    return m;
}

TEST_F(PreviewSlotTest, ThePassDrawsIntoItsTargetAndGivesTheDeviceBack) {
    IDirect3DDevice9* pDevice = m_pRender->m_pDevice;
    Fill(PreviewSlotId::InspectSlot);
    DrawInspectPreview(0.0f, 0.0f, 48.0f, 24.0f);
    // An offset viewport unlike the 48 x 24 target. In Direct3D 9 SetRenderTarget resets the
    // viewport to the whole new target, so giving back the surface is not enough; the viewport has
    // to be set again after it.
    const D3DVIEWPORT9 viewport{3, 4, 700, 500, 0.0f, 1.0f};
    pDevice->SetViewport(&viewport);
    const D3DXMATRIX matView = MakeMatrix(1.0f);
    const D3DXMATRIX matProjection = MakeMatrix(100.0f);
    ApplyPreviewTransforms(matView, matProjection);
    // The fog switch is set before render mode 1, because that mode sends it to the device; the
    // pass must end with the same state.
    m_pRender->m_nFogEnable = 1;
    m_pRender->SetRenderMode(1);
    IDirect3DSurface9* pBackBuffer = nullptr;
    IDirect3DSurface9* pDepth = nullptr;
    // Both getters add a reference. The surfaces are held through the pass for comparison and
    // released near the end of the surface checks.
    pDevice->GetRenderTarget(0, &pBackBuffer);
    pDevice->GetDepthStencilSurface(&pDepth);
    // From here on the log holds the calls of the pass alone, so the exact counts below do not
    // include the set-up.
    Backend()->ClearLog();

    RenderPreviewTargets();

    const PreviewSlot& rSlot = GetPreviewSlot(PreviewSlotId::InspectSlot);
    ASSERT_NE(rSlot.m_pTargetSurface, nullptr);
    // Target, then the device's own back; the same for depth.
    const std::vector<GfxCallRecord> vTargets = qeltest::CallsOf(Backend(), GfxCall::SetRenderTarget);
    // Exactly two calls: one to the preview's target and one back. The asserted size also protects
    // the two index accesses that follow.
    ASSERT_EQ(vTargets.size(), 2u);
    EXPECT_EQ(vTargets[0].b, HandleOf(rSlot.m_pTarget));
    EXPECT_EQ(vTargets[1].b, pBackBuffer->BackendHandle());
    const std::vector<GfxCallRecord> vDepths = qeltest::CallsOf(Backend(), GfxCall::SetDepthStencilSurface);
    ASSERT_EQ(vDepths.size(), 2u);
    EXPECT_EQ(vDepths[0].a, rSlot.m_pDepthSurface->BackendHandle());
    EXPECT_EQ(vDepths[1].a, pDepth->BackendHandle());

    // The target was cleared to the background colour (X8R8G8B8 bytes B, G, R, X).
    const std::vector<uint8_t>* pBits = Backend()->ImageBits(HandleOf(rSlot.m_pTarget), 0);
    ASSERT_NE(pBits, nullptr);
    ASSERT_GE(pBits->size(), 4u);
    EXPECT_EQ((*pBits)[0], 0x20);
    EXPECT_EQ((*pBits)[1], 0x28);
    EXPECT_EQ((*pBits)[2], 0x2E);

    IDirect3DSurface9* pAfter = nullptr;
    pDevice->GetRenderTarget(0, &pAfter);
    EXPECT_EQ(pAfter, pBackBuffer);
    SafeRelease(pAfter);
    pDevice->GetDepthStencilSurface(&pAfter);
    EXPECT_EQ(pAfter, pDepth);
    SafeRelease(pAfter);
    SafeRelease(pBackBuffer);
    SafeRelease(pDepth);
    D3DVIEWPORT9 after{};
    pDevice->GetViewport(&after);
    EXPECT_EQ(after.X, 3u);
    EXPECT_EQ(after.Y, 4u);
    EXPECT_EQ(after.Width, 700u);
    EXPECT_EQ(after.Height, 500u);

    D3DMATRIX m{};
    pDevice->GetTransform(D3DTS_VIEW, &m);
    EXPECT_EQ(std::memcmp(&m, &matView, sizeof(m)), 0);
    pDevice->GetTransform(D3DTS_PROJECTION, &m);
    EXPECT_EQ(std::memcmp(&m, &matProjection, sizeof(m)), 0);
    // The render device keeps its own copies of the matrices next to the ones in the Direct3D
    // device. Both must be given back, or later code would work with a different camera depending
    // on which it reads.
    EXPECT_EQ(std::memcmp(&m_pRender->m_matView, &matView, sizeof(m)), 0);
    EXPECT_EQ(std::memcmp(&m_pRender->m_matProjection, &matProjection, sizeof(m)), 0);
    float afConstants[16] = {};
    // Reads four registers from number 2 on, sixteen floats in all. They hold the projection
    // transposed, so the expected matrix is transposed before the bytes are compared.
    pDevice->GetVertexShaderConstantF(2, afConstants, 4);
    D3DXMATRIX matTransposed;
    D3DXMatrixTranspose(&matTransposed, &matProjection);
    EXPECT_EQ(std::memcmp(afConstants, &matTransposed, sizeof(afConstants)), 0);
    // In between, the constants held the preview's own projection.
    bool bPreviewConstants = false;
    for (const GfxCallRecord& r : qeltest::CallsOf(Backend(), GfxCall::SetVertexShaderConstantF)) {
        bPreviewConstants = bPreviewConstants || (r.a == 2 && r.b == 4);
    }
    EXPECT_TRUE(bPreviewConstants);

    // The model is drawn without fog and with depth; nothing gives fog back but the closing render mode 1,
    // which sets the world's fog switch again.
    std::vector<uint32_t> vFog;
    for (const auto& [uState, uValue] : Backend()->RenderStateCalls()) {
        if (uState == D3DRS_FOGENABLE) {
            vFog.push_back(uValue);
        }
    }
    // The whole sequence is compared, so a further fog write in the pass fails the test even if
    // the last value is right.
    EXPECT_EQ(vFog, (std::vector<uint32_t>{0u, 1u}));
    // Starts at 9 so that a call that writes nothing cannot pass for the expected 1.
    DWORD dwValue = 9;
    pDevice->GetRenderState(D3DRS_ZENABLE, &dwValue);
    EXPECT_EQ(dwValue, 1u);
    // Render mode 1 last: a repeat of it sends only its own tail again, the tail the pass ended with.
    const std::vector<std::pair<uint32_t, uint32_t>> vPass = Backend()->RenderStateCalls();
    // The state calls of the pass were copied by value just above, so clearing the log here does
    // not lose them.
    Backend()->ClearLog();
    m_pRender->SetRenderMode(1);
    const std::vector<std::pair<uint32_t, uint32_t>> vMode = Backend()->RenderStateCalls();
    // An empty list would make the comparison below pass without checking anything, and a list
    // longer than vPass would put its start before the first element; the two asserts rule out
    // both.
    ASSERT_FALSE(vMode.empty());
    ASSERT_GE(vPass.size(), vMode.size());
    EXPECT_TRUE(std::equal(vMode.begin(), vMode.end(), vPass.end() - std::ptrdiff_t(vMode.size())))
        << "the pass ended with render mode 1";
}

} // namespace
